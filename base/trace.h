// Marks along the start-up, for a profiler: each names the stretch of work that has just ended.
// Nothing listens in the installer itself; a mark costs one test then.
#pragma once

namespace rt {

void Trace(const char* what);

namespace testing {

using TraceListener = void (*)(const char* what);

// Null stops listening.
void ListenToTrace(TraceListener listener);

}  // namespace testing
}  // namespace rt
