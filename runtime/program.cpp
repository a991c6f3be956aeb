/*
 * Starts the program in a fixed order: Initialize checks and records the start window's
 * description and starts the kit and OLE; LoadStartWindow then builds, initialises and shows that
 * window; RunMessageLoop dispatches until a quit message, whose value RunProgram returns after the
 * entry and the end processing.
 */
#include "runtime/program.h"

#include <windows.h>
#include <ole2.h>

#include <memory>
#include <string>

#include "base/lifecycle.h"
#include "base/messages.h"
#include "base/trace.h"
#include "kit/kit.h"
#include "runtime/loaded_window.h"

namespace rt {
namespace {

const WindowDescription* g_startWindow = nullptr;
std::unique_ptr<LoadedWindow> g_loaded;
int g_exitCode = 0;
bool g_oleStarted = false;

void SetCurrentFolderToProgramFolder() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // Zero means failure and MAX_PATH a cut-off path; either leaves the current folder unchanged.
  if (length == 0 || length >= MAX_PATH) return;
  std::string folder(path, length);
  // The backslash stays: C:\app\x.exe gives C:\app\.
  folder.erase(folder.find_last_of('\\') + 1);
  SetCurrentDirectoryA(folder.c_str());
}

bool IsLoadable(const WindowDescription& window) {
  // Refuses what Create could not build: an empty size, a negative count, or no array behind a
  // positive count.
  if (window.width <= 0 || window.height <= 0 || window.controlCount < 0) return false;
  if (window.controlCount > 0 && !window.controls) return false;
  if (window.bindingCount > 0 && !window.bindings) return false;
  for (int i = 0; i < window.controlCount; ++i) {
    // A row out of order would give every later control, and every binding, another's id.
    if (window.controls[i].id != i) return false;
    int parent = window.controls[i].parent;  // a parent is always created before its children
    // For control 2, for example, the parent must be kWindowItself, 0 or 1.
    if (parent != kWindowItself && (parent < 0 || parent >= i)) return false;
  }
  for (int i = 0; i < window.bindingCount; ++i) {
    const EventBinding& binding = window.bindings[i];
    // Raise calls handlers without a check, so a null one is refused; a binding's control runs
    // from kWindowItself to the last control id.
    if (!binding.handler || binding.control < kWindowItself || binding.control >= window.controlCount)
      return false;
  }
  return true;
}

}  // namespace

int RunProgram(Entry entry) {
  entry();
  RunEndProcessing();
  return g_exitCode;
}

void Initialize(const WindowDescription& startWindow) {
  AddShutdownStep([] {  // the last step of all, as OLE was the first thing started
    if (g_oleStarted) OleUninitialize();
    g_oleStarted = false;
  });
  SetCurrentFolderToProgramFolder();
  if (!IsLoadable(startWindow)) FatalError(0, "载入窗口模板数据段出错!");
  g_startWindow = &startWindow;
  kit::StartDrawing();
  kit::Initialize();
  // A failure to start OLE is not fatal; the flag keeps the shutdown step from undoing what never
  // started.
  g_oleStarted = SUCCEEDED(OleInitialize(nullptr));
  Trace("OLE start");
}

int InitializeControlKitModule() { return 0; }

int InitializeArchiveModule() { return 0; }

void LoadStartWindow() {
  if (!g_startWindow) FatalError(0, "载入启动窗口失败");
  g_loaded = std::make_unique<LoadedWindow>(*g_startWindow);
  if (!g_loaded->Create()) FatalError(0, "载入启动窗口失败");
  Trace("creation of the controls");
  // The creation handler may destroy the window, which is then never shown.
  g_loaded->Raise(kWindowItself, kCreated);
  Trace("created handler");
  if (!g_loaded->Destroyed()) g_loaded->Show();
  Trace("first paint");
}

void RunMessageLoop() {
  LoadedWindow* window = CurrentWindow();
  if (!window || window->Destroyed()) return;
  EnterMessageLoop();
  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) DispatchOne(msg);
  // GetMessageW gives -1 on error, which ends the loop too but leaves the exit code unchanged; 0
  // means WM_QUIT, whose wParam carries the code.
  if (got == 0) g_exitCode = static_cast<int>(msg.wParam);
}

}  // namespace rt
