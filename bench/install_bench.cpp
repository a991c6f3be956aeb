// Whole-installation benchmark: the real installer led through installations with its real pauses,
// measured from outside. Three are probed every 5 ms with a message that the window must answer,
// for the longest stretch without an answer, each followed by a plain window probed alike for as
// long; the last is left alone, for its CPU time (from /proc, as a whole and by thread). The peak
// working set is the largest of them all.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/process_cpu.h"
#include "installer/window_description.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/system_state.h"
#include "tests/support/process.h"

namespace {

constexpr double kPausesMs = 22800;

double NowMs() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Figures {
  bool ended = false;
  double longestSilenceAt = 0;  // ms from the click to the answer that ended it
  double wallMs = 0, longestSilenceMs = 0, cpuMs = 0, windowThreadMs = 0, otherThreadsMs = 0;
  int probes = 0;
  double peakWorkingSetMb = 0;
};

// CPU of each thread of the process so far, by thread id, from /proc/<pid>/task.
void SampleThreads(const std::string& statPath, std::map<std::string, double>& threads) {
  const std::string task = statPath.substr(0, statPath.rfind('\\')) + "\\task\\";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((task + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string tid = found.cFileName;
    if (tid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = bench::ReadWholeFile(task + tid + "\\stat");
    std::size_t at = stat.rfind(')');
    if (at == std::string::npos) continue;
    at += 2;
    for (int field = 3; field < 14; ++field) at = stat.find(' ', at) + 1;
    char* end = nullptr;
    const double user = std::strtod(stat.c_str() + at, &end);
    const double system = std::strtod(end, nullptr);
    threads[tid] = (user + system) * 10.0;
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// One installation into the default folder, from the click on "下一步" until it is enabled again.
Figures Install(bool probe) {
  Figures figures;
  e2e::DeleteUninstallEntry();
  e2e::Installer installer;
  if (!installer.HasWindow()) {
    std::fprintf(stderr, "install_bench: the installer showed no window\n");
    return figures;
  }
  installer.Activate();
  installer.Click(选择框EX1, {12, 13});
  if (!e2e::WaitUntil([&] { return installer.Enabled(按钮_下一步); })) {
    std::fprintf(stderr, "install_bench: the agreement did not enable \"下一步\"\n");
    return figures;
  }
  bench::ProcessCpu cpu("VelmoSetup.exe");
  const std::string statPath = cpu.StatPath();
  std::map<std::string, double> before, after;
  SampleThreads(statPath, before);
  const double cpuBefore = cpu.Milliseconds();
  installer.Click(按钮_下一步);
  const double start = NowMs();
  double lastAnswer = start;
  bool left = false;  // "下一步" was disabled: the installation has begun
  while (NowMs() - start < 120000) {
    const bool enabled = installer.Enabled(按钮_下一步);
    if (!enabled) left = true;
    if (left && enabled) {
      figures.wallMs = NowMs() - start;
      figures.ended = true;
      break;
    }
    if (probe) {
      DWORD_PTR result = 0;
      if (SendMessageTimeoutA(installer.Form(), WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) {
        const double now = NowMs();
        if (now - lastAnswer > figures.longestSilenceMs) {
          figures.longestSilenceMs = now - lastAnswer;
          figures.longestSilenceAt = now - start;
        }
        lastAnswer = now;
        ++figures.probes;
      }
      const double next = lastAnswer + 5;
      while (NowMs() < next) Sleep(1);
    } else {
      SampleThreads(statPath, after);  // the file work's threads end: catch them while they run
      Sleep(20);
    }
  }
  figures.cpuMs = cpu.Milliseconds() - cpuBefore;
  SampleThreads(statPath, after);
  const std::string mainThread = cpu.Pid();  // the first thread's id is the process's
  for (const auto& [tid, ms] : after) {
    const double used = ms - (before.count(tid) ? before[tid] : 0);
    (tid == mainThread ? figures.windowThreadMs : figures.otherThreadsMs) += used;
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(installer.Process(), &memory, sizeof memory);
  figures.peakWorkingSetMb = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
  const bool installed = e2e::DifferencesFromPayload(e2e::kDefaultFolder).empty();
  installer.ClickForm({500, 16});
  installer.WaitForExit(15000);
  support::RemoveTree(e2e::kDefaultFolder);
  e2e::DeleteUninstallEntry();
  if (!installed) {
    std::fprintf(stderr, "install_bench: the installation did not install the payload\n");
    figures.ended = false;
  }
  return figures;
}

// The same probes sent to a plain window that does nothing for as long as an installation lasts:
// what the machine and Wine alone cost an answer.
double PlainWindowLongestSilence(double durationMs) {
  support::ChildProcess plain("\"" + support::ProgramFolder() + "plain_window.exe\"");
  HWND window = support::WaitForWindow(plain.Id(), "Plain window", 30000);
  if (!window) return -1;
  double longest = 0;
  const double start = NowMs();
  double lastAnswer = start;
  while (NowMs() - start < durationMs) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) {
      const double now = NowMs();
      longest = std::max(longest, now - lastAnswer);
      lastAnswer = now;
    }
    const double next = lastAnswer + 5;
    while (NowMs() < next) Sleep(1);
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
  plain.WaitForExit(10000);
  return longest;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  if (support::IsStartMeasure()) return 0;
  // The probed installations alternate with a plain window probed alike for as long, so that both
  // meet the same conditions; the medians of each are compared.
  constexpr int kRounds = 3;
  std::vector<double> stalls, plainStalls, walls;
  double peakMb = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Figures probed = Install(true);
    if (!probed.ended) {
      std::fprintf(stderr, "install_bench: an installation did not end as it must\n");
      return 1;
    }
    stalls.push_back(probed.longestSilenceMs);
    walls.push_back(probed.wallMs);
    peakMb = std::max(peakMb, probed.peakWorkingSetMb);
    plainStalls.push_back(PlainWindowLongestSilence(probed.wallMs));
    std::printf("  round %d: installation probed every 5 ms: wall %.0f ms, %d probes, longest "
                "stretch without an answer %.0f ms (ended %.0f ms after the click); a plain window "
                "probed alike for as long: %.0f ms\n",
                round + 1, probed.wallMs, probed.probes, probed.longestSilenceMs,
                probed.longestSilenceAt, plainStalls.back());
  }
  const Figures quiet = Install(false);
  if (!quiet.ended) {
    std::fprintf(stderr, "install_bench: an installation did not end as it must\n");
    return 1;
  }
  peakMb = std::max(peakMb, quiet.peakWorkingSetMb);
  std::printf("whole installations (default folder, real pauses)\n");
  std::printf("  probed, median of %d: wall %.0f ms, longest stretch without an answer %.0f ms; "
              "the plain window's %.0f ms\n",
              kRounds, Median(walls), Median(stalls), Median(plainStalls));
  std::printf("  left alone:        wall %.0f ms (pauses %.0f ms), CPU %.0f ms = %.2f %% of the wall "
              "time\n",
              quiet.wallMs, kPausesMs, quiet.cpuMs, 100.0 * quiet.cpuMs / quiet.wallMs);
  std::printf("    by thread: window thread (rows, bar, pauses) %.0f ms; file work threads %.0f ms "
              "(sampled every 20 ms)\n",
              quiet.windowThreadMs, quiet.otherThreadsMs);
  std::printf("  peak working set   %.1f MB\n", peakMb);
  std::printf("figure: longest stall ms = %.0f\n", Median(stalls));
  std::printf("figure: plain longest stall ms = %.0f\n", Median(plainStalls));
  std::printf("figure: install cpu percent = %.2f\n", 100.0 * quiet.cpuMs / quiet.wallMs);
  std::printf("figure: peak working set MB = %.1f\n", peakMb);
  return 0;
}
