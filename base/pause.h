// The pause of the window thread.
#pragma once

namespace rt {

// Waits the given milliseconds of the tick count while handling every window message that
// arrives (repaint, input, moves); a quit message stays in the queue. Sleeps between messages.
void Pause(unsigned milliseconds);

}  // namespace rt
