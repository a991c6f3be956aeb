// Test support: child processes and the windows they show.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>

namespace support {

// A child process started from a command line; killed when still running at destruction.
class ChildProcess {
 public:
  explicit ChildProcess(const std::string& commandLine, const std::string& folder = "");
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  HANDLE Handle() const { return process_; }
  // The exit code, or STILL_ACTIVE when it did not end in time (plus the slack, for any wait
  // at all).
  DWORD WaitForExit(DWORD milliseconds);

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// How long a process takes to start and end on this machine, in milliseconds: measured once, with
// a child of the running test program that runs no test. A fraction of a second natively, tens of
// seconds under emulation.
DWORD ProcessStartTime();

// True in that child. A program that shares this support but is no test program (a benchmark)
// must end at once then, or the child would do the program's whole work.
bool IsStartMeasure();

// Extra time for every wait on another program: twice ProcessStartTime, so that the waits hold
// where programs run slowly, as under emulation.
DWORD Slack();

// The first visible top-level window of the process that `accept` takes; null when there is none.
HWND FindTopWindow(DWORD processId, const std::function<bool(HWND)>& accept);

// True for a dialog window (class "#32770"), such as a message box.
bool IsDialog(HWND window);

// The first visible top-level window of the process whose caption equals `title`, waiting up to
// `milliseconds` (plus the slack) for it; null when none appeared.
HWND WaitForWindow(DWORD processId, const std::string& title, DWORD milliseconds);

// The first visible dialog (such as a message box) of the child, waiting up to `milliseconds`
// (plus the slack); null when none appeared or the child ended first.
HWND WaitForDialog(const ChildProcess& child, DWORD milliseconds);

// The first window below `parent`, at any depth, of the window class (and with the text, when
// one is given); null when there is none.
HWND FindDescendant(HWND parent, const std::string& className, const std::string& text = "");

// The text of a message box.
std::string MessageBoxText(HWND box);

// The folder of the running test program, with a trailing backslash.
std::string ProgramFolder();

// A new empty folder below the temporary folder, and its removal with everything in it.
std::string MakeTempFolder(const std::string& tag);
void RemoveTree(const std::string& path);

// Calls `visit` for every entry of the folder but "." and "..".
void ForEachEntry(const std::string& folder,
                  const std::function<void(const WIN32_FIND_DATAA& entry)>& visit);

// The names in a folder; with `markFolders`, folders get a trailing "/".
std::set<std::string> NamesIn(const std::string& folder, bool markFolders = false);

// A file's whole content, or the empty text when it cannot be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace support
