/*
 * Holds one end-routine slot and a stack of shutdown steps; RunEndProcessing runs both, and
 * FatalError reaches it after showing its box.
 */
#include "base/lifecycle.h"

#include <windows.h>

#include <vector>

namespace rt {
namespace {

Routine g_endRoutine = nullptr;

std::vector<Routine>& ShutdownSteps() {
  static std::vector<Routine> steps;
  return steps;
}

}  // namespace

void RegisterEndRoutine(Routine routine) { g_endRoutine = routine; }

void AddShutdownStep(Routine step) { ShutdownSteps().push_back(step); }

void RunEndProcessing() {
  // The slot is emptied before the call, so a nested or later run never repeats the routine.
  if (Routine routine = g_endRoutine) {
    g_endRoutine = nullptr;
    routine();
  }
  auto& steps = ShutdownSteps();
  // Each step is popped before it runs, latest first; a step that adds another still gets it run.
  while (!steps.empty()) {
    Routine step = steps.back();
    steps.pop_back();
    step();
  }
}

std::string FatalErrorText(int number, const char* message) {
  std::string text = "运行时出错!\r\n\r\n";
  if (number != 0) text += "错误代码：" + std::to_string(number) + "\r\n\r\n";
  if (message) text += std::string("错误信息：") + message + "\r\n";
  return text;
}

void FatalError(int number, const char* message) {
  MessageBoxA(nullptr, FatalErrorText(number, message).c_str(), "错误", MB_ICONERROR);
  g_endRoutine = nullptr;
  RunEndProcessing();
  ExitProcess(static_cast<UINT>(-1));
}

}  // namespace rt
