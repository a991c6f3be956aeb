// Whole-installation benchmark: the real installer led through one installation with its real
// pauses, measured from outside. Prints the wall time against the 22.8 s of pauses, the process's
// CPU time, the longest stretch in which its window answered no message (timed probes every
// 20 ms) and its peak working set.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "installer/window_description.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/system_state.h"

namespace {

constexpr double kPausesMs = 22800;

double NowMs() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double CpuMs(HANDLE process) {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(process, &created, &exited, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           10000.0;
  };
  return ms(kernel) + ms(user);
}

struct Figures {
  double wallMs = 0, longestSilenceMs = 0;
  int probes = 0;
  bool ended = false;
};

// Probes the window until "下一步" is enabled again, which ends the installation.
Figures ProbeInstallation(const e2e::Installer& installer, double start) {
  Figures figures;
  double lastAnswer = start;
  while (NowMs() - start < 180000) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(installer.Form(), WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) {
      const double now = NowMs();
      figures.longestSilenceMs = std::max(figures.longestSilenceMs, now - lastAnswer);
      lastAnswer = now;
      ++figures.probes;
    }
    if (installer.Enabled(按钮_下一步)) {
      figures.wallMs = NowMs() - start;
      figures.ended = true;
      break;
    }
    Sleep(20);
  }
  return figures;
}

}  // namespace

int main() {
  e2e::DeleteUninstallEntry();
  e2e::Installer installer;
  if (!installer.HasWindow()) {
    std::fprintf(stderr, "install_bench: the installer showed no window\n");
    return 1;
  }
  installer.Click(选择框EX1, {12, 13});
  if (!e2e::WaitUntil([&] { return installer.Enabled(按钮_下一步); })) {
    std::fprintf(stderr, "install_bench: the agreement did not enable \"下一步\"\n");
    return 1;
  }
  const double cpuBefore = CpuMs(installer.Process());
  installer.Click(按钮_下一步);
  const double start = NowMs();
  if (!e2e::WaitUntil([&] { return installer.Page() == 2; })) {
    std::fprintf(stderr, "install_bench: the installation did not start (page %d, exit code %lu)\n",
                 installer.Page(), installer.WaitForExit(0));
    return 1;
  }
  const Figures figures = ProbeInstallation(installer, start);
  const double cpuTotal = CpuMs(installer.Process());
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(installer.Process(), &memory, sizeof memory);
  const bool installed = e2e::DifferencesFromPayload(e2e::kDefaultFolder).empty();

  installer.ClickForm({500, 16});
  installer.WaitForExit(15000);
  support::RemoveTree(e2e::kDefaultFolder);
  e2e::DeleteUninstallEntry();
  if (!figures.ended || !installed) {
    std::fprintf(stderr, "install_bench: the installation did not end as it must\n");
    return 1;
  }

  const double cpuInstall = cpuTotal - cpuBefore;
  std::printf("one whole installation (default folder, real pauses)\n");
  std::printf("  wall time          %8.0f ms   pauses %.0f ms   ratio %.3f\n", figures.wallMs,
              kPausesMs, figures.wallMs / kPausesMs);
  std::printf("  CPU time           %8.0f ms   (%.1f%% of the wall time; %.0f ms since start-up)\n",
              cpuInstall, 100.0 * cpuInstall / figures.wallMs, cpuTotal);
  std::printf("  longest silence    %8.0f ms   between answered probes (%d probes, one every 20 ms)\n",
              figures.longestSilenceMs, figures.probes);
  std::printf("  peak working set   %8.1f MB\n",
              static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0));
  return 0;
}
