// For test programs only: replaces the pause, so that procedures with long pauses run quickly, and
// holds up work run aside, so that the window can be watched while it waits for it.
#pragma once

namespace rt::testing {

using PauseFunction = void (*)(unsigned milliseconds);

// Returns the previous replacement; null restores the real pause.
PauseFunction ReplacePause(PauseFunction replacement);

using WorkHook = void (*)();

// Called on the work's own thread before each work that RunAside runs; null for none.
void SetBeforeWork(WorkHook hook);

}  // namespace rt::testing
