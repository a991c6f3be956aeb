// The run time's life cycle: the program's end routine, the end processing and the fatal error.
#pragma once

#include <string>

namespace rt {

using Routine = void (*)();

// The one slot for the program's end routine; a later registration replaces the earlier one.
void RegisterEndRoutine(Routine routine);

// Steps of the run time itself that run at the end after the program's end routine, latest first
// (libraries told of the end, bound DLLs unloaded, OLE uninitialised).
void AddShutdownStep(Routine step);

// Runs once: the end routine (the slot is emptied first), then the shutdown steps.
void RunEndProcessing();

// The text of the fatal error box.
std::string FatalErrorText(int number, const char* message);

// Shows the fatal error box, removes the end routine, runs the end processing without it and
// ends the process with exit code -1.
[[noreturn]] void FatalError(int number, const char* message);

}  // namespace rt
