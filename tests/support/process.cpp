/*
 * Helpers the tests share for driving child processes and their windows. ChildProcess owns a
 * process handle from start to destruction and ends a child still running then. Waits are
 * stretched by Slack, twice the once-measured time this test program takes to start, list no tests
 * and end, so slower machines get longer timeouts. Window lookups enumerate top-level or child
 * windows with a callback that fills a search record and stops at the first match, and the file
 * helpers list, read and delete folder trees.
 */
#include "tests/support/process.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>

namespace support {
namespace {

struct WindowSearch {
  DWORD processId;
  const std::function<bool(HWND)>* accept;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<WindowSearch*>(search);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Returning TRUE keeps EnumWindows going; the first visible window of the process that accept
  // takes ends the search by returning FALSE.
  if (owner != s->processId || !IsWindowVisible(window) || !(*s->accept)(window)) return TRUE;
  s->found = window;
  return FALSE;
}

struct DescendantSearch {
  const std::string* className;
  const std::string* text;
  HWND found;
};

BOOL CALLBACK MatchDescendant(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<DescendantSearch*>(search);
  char className[64] = "", text[256] = "";
  GetClassNameA(window, className, sizeof className);
  // Class names compare without regard to case; an empty text matches any caption.
  if (lstrcmpiA(className, s->className->c_str()) != 0) return TRUE;
  GetWindowTextA(window, text, sizeof text);
  if (!s->text->empty() && *s->text != text) return TRUE;
  s->found = window;
  return FALSE;
}

// What the child that measures a process start is given: a test program lists no test and ends.
constexpr char kStartMeasureArguments[] = "--gtest_list_tests --gtest_filter=-*";

}  // namespace

ChildProcess::ChildProcess(const std::string& commandLine, const std::string& folder) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  // CreateProcessA may write into its command line buffer, so it gets a modifiable copy.
  std::string line = commandLine;
  if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0,
                     nullptr,
                     folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
    // Only the process handle is kept; process_ stays null if creation failed, which the
    // destructor and WaitForExit check.
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
  }
}

ChildProcess::~ChildProcess() {
  if (!process_) return;
  // A child still running at destruction is killed with exit code 1 and given up to five seconds
  // to end.
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

DWORD ChildProcess::WaitForExit(DWORD milliseconds) {
  // 0 and INFINITE keep their meaning, any other wait gets Slack added; a timeout or a missing
  // process gives STILL_ACTIVE.
  if (milliseconds != 0 && milliseconds != INFINITE) milliseconds += Slack();
  if (!process_ || WaitForSingleObject(process_, milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

DWORD ProcessStartTime() {
  // The function-local static runs the measurement once per process; later calls return the cached
  // value.
  static const DWORD measured = [] {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const DWORD start = GetTickCount();
    {
      ChildProcess child("\"" + std::string(path, length) + "\" " + kStartMeasureArguments);
      WaitForSingleObject(child.Handle(), 300000);
    }
    const DWORD took = GetTickCount() - start;
    std::fprintf(stderr, "a process starts and ends in %lu ms on this machine\n",
                 static_cast<unsigned long>(took));
    return took;
  }();
  return measured;
}

bool IsStartMeasure() {
  const char* arguments = std::strstr(GetCommandLineA(), kStartMeasureArguments);
  // The arguments must end the command line, so a command line with more after them is not the
  // measuring run.
  return arguments && arguments[sizeof kStartMeasureArguments - 1] == '\0';
}

DWORD Slack() { return 2 * ProcessStartTime(); }

HWND FindTopWindow(DWORD processId, const std::function<bool(HWND)>& accept) {
  WindowSearch search = {processId, &accept, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool IsDialog(HWND window) {
  char className[16] = "";
  GetClassNameA(window, className, sizeof className);
  return lstrcmpA(className, "#32770") == 0;
}

HWND WaitForWindow(DWORD processId, const std::string& title, DWORD milliseconds) {
  milliseconds += Slack();
  const DWORD start = GetTickCount();
  for (;;) {
    HWND found = FindTopWindow(processId, [&](HWND window) {
      char caption[256] = "";
      GetWindowTextA(window, caption, sizeof caption);
      return title == caption;
    });
    if (found) return found;
    // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
    if (GetTickCount() - start > milliseconds) return nullptr;
    Sleep(50);
  }
}

HWND WaitForDialog(const ChildProcess& child, DWORD milliseconds) {
  milliseconds += Slack();
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND found = FindTopWindow(child.Id(), IsDialog)) return found;
    if (GetTickCount() - start > milliseconds) return nullptr;
    // Waiting on the process handle paces the loop at 50 ms and stops early once the child has
    // exited.
    if (WaitForSingleObject(child.Handle(), 50) == WAIT_OBJECT_0) return nullptr;
  }
}

HWND FindDescendant(HWND parent, const std::string& className, const std::string& text) {
  DescendantSearch search = {&className, &text, nullptr};
  EnumChildWindows(parent, MatchDescendant, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string MessageBoxText(HWND box) {
  char text[2048] = "";
  // 0xFFFF is the id of the static control holding a standard message box's text; text beyond 2047
  // bytes is cut.
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, giving an empty folder.
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string MakeTempFolder(const std::string& tag) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  static int counter = 0;
  std::string folder = std::string(temp) + "velmo-" + tag + "-" +
                       std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
  RemoveTree(folder);
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void RemoveTree(const std::string& path) {
  // The explicit NUL plus the string's own terminator give the double-NUL list pFrom requires.
  std::string from = path + '\0';  // a double-NUL terminated list
  SHFILEOPSTRUCTA op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NO_UI;
  SHFileOperationA(&op);
}

void ForEachEntry(const std::string& folder,
                  const std::function<void(const WIN32_FIND_DATAA& entry)>& visit) {
  // A folder already ending in a backslash, such as C:\, takes only the wildcard.
  const bool rooted = !folder.empty() && folder.back() == '\\';
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + (rooted ? "*" : "\\*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") visit(found);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

std::set<std::string> NamesIn(const std::string& folder, bool markFolders) {
  std::set<std::string> names;
  ForEachEntry(folder, [&](const WIN32_FIND_DATAA& entry) {
    const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    names.insert(std::string(entry.cFileName) + (markFolders && isFolder ? "/" : ""));
  });
  return names;
}

std::string ReadFileBytes(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  // GetFileSize returns only the low 32 bits; resizing to read keeps just the bytes actually read.
  std::string content(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  if (!content.empty()) ReadFile(file, &content[0], static_cast<DWORD>(content.size()), &read, nullptr);
  CloseHandle(file);
  content.resize(read);
  return content;
}

}  // namespace support
