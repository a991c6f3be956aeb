// Start-up benchmark: time from process start to the installer's window on the screen, against
// a plain Win32 window started the same way; then the installer's CPU time while it sits idle on
// its first page.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace {

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double CpuMilliseconds(HANDLE process) {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(process, &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    return ((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

// Milliseconds from CreateProcess to a visible window with the title; the process is closed.
double TimeToWindow(const std::string& program, const std::string& title, double* idleCpu) {
  const double start = Now();
  support::ChildProcess child("\"" + program + "\"");
  HWND window = support::WaitForWindow(child.Id(), title, 60000);
  const double elapsed = Now() - start;
  if (!window) return -1;
  if (idleCpu) {
    Sleep(1000);  // let the first paint settle
    const double before = CpuMilliseconds(child.Handle());
    Sleep(5000);
    *idleCpu = CpuMilliseconds(child.Handle()) - before;
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
  child.WaitForExit(20000);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const std::string folder = support::ProgramFolder();
  const std::string installer = folder + "..\\installer\\VelmoSetup.exe";
  const std::string plain = folder + "plain_window.exe";
  constexpr int kRuns = 5;
  std::vector<double> installerTimes, plainTimes;
  TimeToWindow(installer, "Velmo菜单—安装程序", nullptr);  // warm the file cache once
  for (int i = 0; i < kRuns; ++i) {
    installerTimes.push_back(TimeToWindow(installer, "Velmo菜单—安装程序", nullptr));
    plainTimes.push_back(TimeToWindow(plain, "Plain window", nullptr));
  }
  double idleCpu = 0;
  TimeToWindow(installer, "Velmo菜单—安装程序", &idleCpu);
  const double installerMedian = Median(installerTimes), plainMedian = Median(plainTimes);
  std::printf("start-up to window, median of %d runs\n", kRuns);
  std::printf("  installer      %8.1f ms\n", installerMedian);
  std::printf("  plain window   %8.1f ms\n", plainMedian);
  std::printf("  ratio          %8.2f\n", installerMedian / plainMedian);
  std::printf("idle on page 1 for 5 s: %.1f ms CPU (%.2f%% of one core)\n", idleCpu,
              idleCpu / 50.0);
  return 0;
}
