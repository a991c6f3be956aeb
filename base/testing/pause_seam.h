// For test programs only: replaces the pause, so that procedures with long pauses run quickly.
#pragma once

namespace rt::testing {

using PauseFunction = void (*)(unsigned milliseconds);

// Returns the previous replacement; null restores the real pause.
PauseFunction ReplacePause(PauseFunction replacement);

}  // namespace rt::testing
