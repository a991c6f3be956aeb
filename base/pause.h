// The pause of the window thread, and the wait for work done off it.
#pragma once

#include <functional>

namespace rt {

// Waits the given milliseconds of the tick count while handling every window message that
// arrives (repaint, input, moves); a quit message stays in the queue. Sleeps between messages.
void Pause(unsigned milliseconds);

// Runs the work on the program's work thread and waits for it the way Pause waits, handling every
// window message meanwhile; returns the work's result, and leaves its last error. The work must
// not touch the window.
bool RunAside(const std::function<bool()>& work);

}  // namespace rt
