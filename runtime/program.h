// The run time's start-up: what the program entry calls, and the process around it.
#pragma once

#include "runtime/window_description.h"

namespace rt {

using Entry = int (*)();

// Runs the program entry once, then the end processing; returns the process exit code, the value
// of the quit message that ended the message loop.
int RunProgram(Entry entry);

// Initialises the run time for the program: OLE on this thread, the current folder set to the
// program's own, the window description checked, the control kit started.
void Initialize(const WindowDescription& startWindow);

// The module initialisers of the two support libraries that have one; neither has anything to
// prepare in this program, and each returns 0.
int InitializeControlKitModule();
int InitializeArchiveModule();

// Creates the start window and its controls, runs the window's creation handler, shows it.
void LoadStartWindow();

// Runs the message loop until the last window is gone; returns at once when none exists.
void RunMessageLoop();

}  // namespace rt
