// Start-up benchmark: from process creation to the first complete paint of the window (the first
// screen image that holds 99.5 % of the pixels it settles on), for the installer against a plain
// Win32 window started the same way, and against the floor of a plain window that starts GDI+ and
// shows the installer's two pictures; the working sets; the installer's CPU while it sits idle on
// page 1; and a check that the CPU measure sees a child that spins.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/process_cpu.h"
#include "tests/e2e/driver.h"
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

double Megabytes(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

struct Run {
  double visible = -1, painted = -1;  // ms from CreateProcess
  double workingSet = 0, peakWorkingSet = 0;  // MB, once settled
};

// Starts the program, watches its window on the screen for 1.5 s after it shows, and closes it.
Run Watch(const std::string& program, const std::string& title, double* idleCpu = nullptr) {
  Run run;
  const double start = Now();
  support::ChildProcess child("\"" + program + "\"");
  HWND window = nullptr;
  while (Now() - start < 30000) {
    window = FindWindowA(nullptr, title.c_str());
    if (window && IsWindowVisible(window)) break;
    window = nullptr;
    Sleep(1);
  }
  if (!window) return run;
  run.visible = Now() - start;
  struct Frame {
    double at;
    std::unique_ptr<e2e::ScreenImage> image;
  };
  std::vector<Frame> frames;
  const RECT area = e2e::WindowArea(window);
  while (Now() - start < run.visible + 1500)
    frames.push_back({Now() - start, std::make_unique<e2e::ScreenImage>(area)});
  const e2e::ScreenImage& settled = *frames.back().image;
  for (const Frame& frame : frames) {
    if (frame.image->SameShare(settled) >= 0.995) {
      run.painted = frame.at;
      break;
    }
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(child.Handle(), &memory, sizeof memory);
  run.workingSet = Megabytes(memory.WorkingSetSize);
  run.peakWorkingSet = Megabytes(memory.PeakWorkingSetSize);
  if (idleCpu) {
    bench::ProcessCpu cpu(program.substr(program.rfind('\\') + 1));
    const double before = cpu.Milliseconds();
    Sleep(5000);
    *idleCpu = cpu.Found() ? cpu.Milliseconds() - before : -1;
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
  child.WaitForExit(20000);
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <class Field>
double MedianOf(const std::vector<Run>& runs, Field field) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(run.*field);
  return Median(values);
}

// Whether the /proc measure sees the CPU of a child that spins for a second.
void CheckCpuMeasure(const std::string& folder) {
  support::ChildProcess spin("\"" + folder + "spin.exe\" 1000");
  Sleep(200);
  bench::ProcessCpu cpu("spin.exe");
  double read = 0;
  for (int i = 0; i < 40 && cpu.Found(); ++i) {  // until it has spun its second
    read = cpu.Milliseconds();
    if (read >= 1000) break;
    Sleep(50);
  }
  FILETIME created, exited, kernel, user;
  GetProcessTimes(spin.Handle(), &created, &exited, &kernel, &user);
  const double reported =
      static_cast<double>(((static_cast<ULONGLONG>(kernel.dwHighDateTime) << 32) | kernel.dwLowDateTime) +
                          ((static_cast<ULONGLONG>(user.dwHighDateTime) << 32) | user.dwLowDateTime)) /
      10000.0;
  spin.WaitForExit(10000);
  std::printf("CPU measure, a child that spins 1000 ms: /proc reads %.0f ms%s; GetProcessTimes on "
              "the child reads %.0f ms\n",
              read, cpu.Found() ? "" : " (process not found)", reported);
}

}  // namespace

int main() {
  if (support::IsStartMeasure()) return 0;
  const std::string folder = support::ProgramFolder();
  const std::string installer = folder + "..\\installer\\VelmoSetup.exe";
  const std::string plain = folder + "plain_window.exe";
  const std::string pictures = folder + "picture_window.exe";
  const std::string title = "Velmo菜单—安装程序";
  constexpr int kRuns = 7;
  CheckCpuMeasure(folder);
  Watch(installer, title);  // warm the file cache once
  Watch(plain, "Plain window");
  std::vector<Run> ours, plainRuns, pictureRuns;
  for (int i = 0; i < kRuns; ++i) {
    ours.push_back(Watch(installer, title));
    plainRuns.push_back(Watch(plain, "Plain window"));
    pictureRuns.push_back(Watch(pictures, "Picture window"));
  }
  double idleCpu = 0;
  Watch(installer, title, &idleCpu);
  std::printf("start-up, median of %d runs (ms from CreateProcess)\n", kRuns);
  std::printf("                 window visible   first complete paint   working set   peak\n");
  std::printf("  installer      %8.1f         %8.1f               %6.1f MB    %6.1f MB\n",
              MedianOf(ours, &Run::visible), MedianOf(ours, &Run::painted),
              MedianOf(ours, &Run::workingSet), MedianOf(ours, &Run::peakWorkingSet));
  std::printf("  plain window   %8.1f         %8.1f               %6.1f MB    %6.1f MB\n",
              MedianOf(plainRuns, &Run::visible), MedianOf(plainRuns, &Run::painted),
              MedianOf(plainRuns, &Run::workingSet), MedianOf(plainRuns, &Run::peakWorkingSet));
  std::printf("  floor: plain window with GDI+ and the two pictures\n");
  std::printf("                 %8.1f         %8.1f               %6.1f MB    %6.1f MB\n",
              MedianOf(pictureRuns, &Run::visible), MedianOf(pictureRuns, &Run::painted),
              MedianOf(pictureRuns, &Run::workingSet), MedianOf(pictureRuns, &Run::peakWorkingSet));
  std::printf("  ratios to the plain window: installer %.2f, floor %.2f; peak working set over the "
              "plain window's: installer %+.1f MB, floor %+.1f MB\n",
              MedianOf(ours, &Run::painted) / MedianOf(plainRuns, &Run::painted),
              MedianOf(pictureRuns, &Run::painted) / MedianOf(plainRuns, &Run::painted),
              MedianOf(ours, &Run::peakWorkingSet) - MedianOf(plainRuns, &Run::peakWorkingSet),
              MedianOf(pictureRuns, &Run::peakWorkingSet) - MedianOf(plainRuns, &Run::peakWorkingSet));
  std::printf("idle on page 1 for 5 s: %.0f ms CPU (from /proc)\n", idleCpu);
  std::printf("figure: start-up ratio = %.2f\n",
              MedianOf(ours, &Run::painted) / MedianOf(plainRuns, &Run::painted));
  std::printf("figure: plain peak working set MB = %.1f\n", MedianOf(plainRuns, &Run::peakWorkingSet));
  return 0;
}
