// The CPU time of another Wine process, read from its Linux /proc entry through drive Z:. Wine's
// GetProcessTimes on another process returns the caller's own times; /proc counts every thread of
// the process, those that have ended included, at the kernel's clock tick (10 ms).
#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>

namespace bench {

inline std::string ReadWholeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  CloseHandle(file);
  return text;
}

// Finds the Linux process of a program started in this Wine prefix by the name of its file; the
// most recently started one when there are several.
class ProcessCpu {
 public:
  explicit ProcessCpu(const std::string& imageName) {
    const std::string comm = imageName.substr(0, 15);  // the kernel keeps 15 characters
    char prefix[MAX_PATH] = "";
    GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH);
    const std::string ours = std::string("WINEPREFIX=") + prefix + '\0';
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    unsigned long long newest = 0;
    do {
      const std::string pid = found.cFileName;
      if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string stat = ReadWholeFile("Z:\\proc\\" + pid + "\\stat");
      const std::size_t open = stat.find('('), close = stat.rfind(')');
      if (open == std::string::npos || close == std::string::npos ||
          stat.substr(open + 1, close - open - 1) != comm)
        continue;
      const std::string environment = ReadWholeFile("Z:\\proc\\" + pid + "\\environ") + '\0';
      if (*prefix && environment.find(ours) == std::string::npos) continue;
      const unsigned long long started = std::strtoull(Field(stat, 22).c_str(), nullptr, 10);
      if (statPath_.empty() || started >= newest) {
        newest = started;
        statPath_ = "Z:\\proc\\" + pid + "\\stat";
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }

  bool Found() const { return !statPath_.empty(); }
  // "Z:\proc\<pid>\stat"
  const std::string& StatPath() const { return statPath_; }
  std::string Pid() const { return statPath_.substr(8, statPath_.size() - 8 - 5); }

  // User and system time of the whole process so far; -1 once it is gone.
  double Milliseconds() const {
    const std::string stat = ReadWholeFile(statPath_);
    if (stat.empty()) return -1;
    const double ticks = std::strtod(Field(stat, 14).c_str(), nullptr) +
                         std::strtod(Field(stat, 15).c_str(), nullptr);
    return ticks * 10.0;  // USER_HZ is 100 on Linux
  }

 private:
  // Field n (from 1) of /proc/<pid>/stat; the name in parentheses may hold spaces.
  static std::string Field(const std::string& stat, int n) {
    std::size_t at = stat.rfind(')') + 2;  // field 3 starts here
    for (int field = 3; field < n && at != std::string::npos; ++field) at = stat.find(' ', at) + 1;
    if (at == std::string::npos || at == 0) return "";
    return stat.substr(at, stat.find(' ', at) - at);
  }

  std::string statPath_;
};

}  // namespace bench
