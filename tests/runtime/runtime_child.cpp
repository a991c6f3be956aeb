// A small program on the run time, started by the start-up tests in one of several modes. It
// records its end routine in a log file so the tests can tell whether and when it ran.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/heap.h"
#include "base/lifecycle.h"
#include "base/registry_write.h"
#include "runtime/program.h"
#include "runtime/properties.h"

namespace {

std::string g_mode;
std::string g_log;

void Log(const char* line) {
  if (FILE* file = std::fopen(g_log.c_str(), "ab")) {
    std::fprintf(file, "%s\n", line);
    std::fclose(file);
  }
}

void EndRoutine() { Log(rt::WindowLoaded() ? "end routine, window open" : "end routine, window gone"); }

void OnCreated() {
  if (g_mode == "normal") rt::RequestWindowDestruction();
  if (g_mode == "fatal-while-open") rt::WriteRegistryText(6, "Software\\x", "x");
}

const rt::ControlDescription kLabel[] = {
    {0, rt::ControlKind::Label, rt::kWindowItself, 0, 10, 10, 100, 20, "label", 0, 0, nullptr},
};
// A page control whose parent is no tab control cannot be loaded.
const rt::ControlDescription kMisplaced[] = {
    {0, rt::ControlKind::Label, rt::kWindowItself, 0, 10, 10, 100, 20, "label", 0, 0, nullptr},
    {1, rt::ControlKind::Label, 0, 2, 10, 10, 100, 20, "orphan", 0, 0, nullptr},
};
// Rows out of order: the second row carries the first one's id.
const rt::ControlDescription kReordered[] = {
    {1, rt::ControlKind::Label, rt::kWindowItself, 0, 10, 10, 100, 20, "second", 0, 0, nullptr},
    {0, rt::ControlKind::Label, rt::kWindowItself, 0, 10, 40, 100, 20, "first", 0, 0, nullptr},
};
const rt::EventBinding kBindings[] = {{rt::kWindowItself, rt::kCreated, OnCreated}};
// A binding to a control that does not exist makes the description unloadable.
const rt::EventBinding kBrokenBindings[] = {{5, rt::kCreated, OnCreated}};

const rt::WindowDescription kGood = {300, 200, kLabel, 1, kBindings, 1};
const rt::WindowDescription kUnloadable = {300, 200, kLabel, 1, kBrokenBindings, 1};
const rt::WindowDescription kUncreatable = {300, 200, kMisplaced, 2, kBindings, 1};
const rt::WindowDescription kOutOfOrder = {300, 200, kReordered, 2, kBindings, 1};

int Entry() {
  const rt::WindowDescription& window = g_mode == "bad-description" ? kUnloadable
                                        : g_mode == "rows-out-of-order" ? kOutOfOrder
                                        : g_mode == "bad-window"    ? kUncreatable
                                                                    : kGood;
  rt::Initialize(window);
  rt::RegisterEndRoutine(EndRoutine);
  if (g_mode == "no-memory") rt::Allocate(SIZE_MAX / 2 - 15);  // more than any process can have
  rt::LoadStartWindow();
  rt::RunMessageLoop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  g_mode = argv[1];
  g_log = argv[2];
  return rt::RunProgram(Entry);
}
