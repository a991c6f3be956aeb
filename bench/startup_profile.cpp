// Start-up profile: the installer's own start-up run in this program, with a listener on its
// trace marks, from process creation to the end of the first paint of page 1. The window is
// closed a moment later; then the stretches are printed as a timeline, with the working set at the
// end of each, and summed by kind.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "installer/program.h"
#include "base/trace.h"

namespace {

struct Mark {
  const char* what;
  ULONGLONG at;  // FILETIME units
  double workingSetMb;
};

double WorkingSetMb() {
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  return static_cast<double>(memory.WorkingSetSize) / (1024.0 * 1024.0);
}

std::vector<Mark> g_marks;

ULONGLONG Now() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

void CALLBACK CloseWindowLater(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PostMessageA(FindWindowA("VelmoKit.Form", nullptr), WM_CLOSE, 0, 0);
}

DWORD g_windowThread = GetCurrentThreadId();

void Record(const char* what) {
  if (GetCurrentThreadId() != g_windowThread) return;  // work done ahead shows where it is taken
  const ULONGLONG at = Now();
  g_marks.push_back({what, at, WorkingSetMb()});
  if (std::string(what) == "first paint") {
    SetTimer(nullptr, 0, 500, CloseWindowLater);
  }
}

}  // namespace

int main() {
  rt::testing::ListenToTrace(Record);
  Record("loader, DLLs and C++ start-up");
  RunInstaller();
  rt::testing::ListenToTrace(nullptr);

  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  ULONGLONG last = (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
  std::map<std::string, std::pair<double, int>> byKind;
  std::vector<std::string> order;
  std::printf("start-up profile (ms from process creation; each line is the stretch that ended, "
              "and the working set then)\n");
  for (const Mark& mark : g_marks) {
    const double ms = static_cast<double>(mark.at - last) / 10000.0;
    last = mark.at;
    std::printf("  %8.1f  %7.1f  %6.1f MB  %s\n",
                static_cast<double>(mark.at - ((static_cast<ULONGLONG>(created.dwHighDateTime) << 32) |
                                               created.dwLowDateTime)) / 10000.0,
                ms, mark.workingSetMb, mark.what);
    auto& entry = byKind[mark.what];
    if (entry.second == 0) order.push_back(mark.what);
    entry.first += ms;
    ++entry.second;
    if (std::string(mark.what) == "first paint") break;
  }
  std::printf("by kind:\n");
  for (const std::string& kind : order)
    std::printf("  %7.1f ms  %-32s x%d\n", byKind[kind].first, kind.c_str(), byKind[kind].second);
  return 0;
}
