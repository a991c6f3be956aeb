/*
 * Loads and starts GDI+ at most once per process: Start fills the shared entry-point table g_api,
 * starts GDI+ and registers Shutdown, while g_tried makes every later call return the first result
 * and g_running gates Shutdown.
 */
#include "kit/gdiplus.h"

#include "base/lifecycle.h"
#include "base/system_library.h"

namespace kit::gdip {
namespace {

Api g_api;
ULONG_PTR g_token = 0;
bool g_tried = false;
bool g_running = false;

template <typename Function>
bool Resolve(HMODULE module, const char* name, Function& function) {
  function = rt::ProcAddress<Function>(module, name);
  return function != nullptr;
}

bool ResolveAll(HMODULE module) {
  bool all = true;
// Resolve is evaluated before `&& all`, so every name is still looked up after one fails.
#define KIT_GDIPLUS_RESOLVE(name, result, parameters) all = Resolve(module, #name, g_api.name) && all;
  KIT_GDIPLUS_FUNCTIONS(KIT_GDIPLUS_RESOLVE)
#undef KIT_GDIPLUS_RESOLVE
  return all;
}

void Shutdown() {
  if (!g_running) return;
  g_running = false;
  g_api.GdiplusShutdown(g_token);
}

}  // namespace

bool Start() {
  if (g_tried) return g_running;
  g_tried = true;
  HMODULE module = rt::LoadSystemLibrary("gdiplus.dll");
  // A failure here leaves g_tried set, so later calls return false without trying again.
  if (!module || !ResolveAll(module)) return false;
  StartupInput input;
  if (g_api.GdiplusStartup(&g_token, &input, nullptr) != kOk) return false;
  g_running = true;
  // Registered after the library's unload step, so it runs before it.
  rt::AddShutdownStep(Shutdown);
  return true;
}

bool Running() { return g_running; }

const Api& api() { return g_api; }

}  // namespace kit::gdip
