/*
 * Forwards each trace mark to the one listener set for tests; with none, marks are dropped.
 */
#include "base/trace.h"

namespace rt {
namespace {

testing::TraceListener g_listener = nullptr;

}  // namespace

void Trace(const char* what) {
  if (g_listener) g_listener(what);
}

namespace testing {

void ListenToTrace(TraceListener listener) { g_listener = listener; }

}  // namespace testing
}  // namespace rt
