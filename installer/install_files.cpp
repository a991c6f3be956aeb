#include "installer/install_files.h"

#include <windows.h>

#include <functional>
#include <string>

#include "base/files.h"
#include "base/gbk_text.h"
#include "base/pause.h"
#include "installer/payload/payload.h"
#include "installer/uninstall_registration.h"
#include "installer/wizard_view.h"
#include "runtime/dialogs.h"
#include "runtime/properties.h"
#include "zip/zip_archive.h"

namespace {

enum class Operation {
  None,
  CreateInstallationFolder,  // also refuses a folder that is not a full path
  CreateFolder,
  WriteFile,
  Extract,
};

// One beat of a step's timeline: a pause in milliseconds, or a progress position.
struct Beat {
  enum Kind { End, Wait, Bar } kind;
  int value;
};
constexpr Beat Wait(int milliseconds) { return {Beat::Wait, milliseconds}; }
constexpr Beat Bar(int position) { return {Beat::Bar, position}; }

struct Step {
  const char* action;
  const char* tail;              // appended to the folder for the row and the operation
  Operation operation;
  const payload::Block* block;   // the file's bytes, for WriteFile
  Beat beats[10];                // in order; ends at the first End
};

// The archive's own step writes below the folder and reads "\icon.zip" although its row names
// "\icon"; the deletion that "删除图标" announces runs after the uninstaller is written.
const Step kSteps[] = {
    {"创建目录", "", Operation::CreateInstallationFolder, nullptr, {Wait(650), Bar(3)}},
    {"创建目录", "\\icon", Operation::CreateFolder, nullptr, {Wait(650), Bar(7)}},
    {"输出配置", "\\coofig.ini", Operation::WriteFile, &payload::CoofigIniDefault,
     {Wait(650), Bar(11)}},
    {"输出配置", "\\Quick.ini", Operation::WriteFile, &payload::QuickIniDefault,
     {Wait(650), Bar(17)}},
    {"输出程序", "\\DarskMenu.exe", Operation::WriteFile, &payload::MenuProgramPayload,
     {Bar(22), Wait(100), Bar(26), Wait(100), Bar(34), Wait(100), Bar(39), Wait(3750), Bar(44)}},
    {"输出图标", "\\icon.zip", Operation::WriteFile, &payload::IconArchivePayload,
     {Wait(5000), Bar(46), Wait(100), Bar(50), Wait(100), Bar(53), Wait(100), Bar(57)}},
    {"解压图标", "\\icon", Operation::Extract, nullptr,
     {Wait(100), Bar(59), Wait(100), Bar(64), Wait(100), Bar(78), Wait(4650), Bar(82), Wait(500)}},
    {"解压完成", "\\icon", Operation::None, nullptr,
     {Wait(1650), Bar(84), Wait(1650), Bar(87)}},
    {"删除图标", "\\icon.zip", Operation::None, nullptr,
     {Wait(850), Bar(89), Wait(100), Bar(90), Wait(100), Bar(91), Wait(100)}},
    {"输出文件", "\\Uninstall.exe", Operation::WriteFile, &payload::UninstallerPayload,
     {Bar(93), Wait(100), Bar(96), Wait(100), Bar(97), Wait(100), Bar(99)}},
};
constexpr int kArchiveStep = 5;  // from here on, stopping early removes "icon.zip"

constexpr const char* kTitle = "Velmo菜单—安装程序";
constexpr const char* kDoneRow = "安装完成：\"Velmo快捷菜单已安装完成，您可以尽情使用了！\"";
constexpr const char* kFailedRow = "安装失败：\"Velmo快捷菜单未能安装完成。\"";

// Forms the step's paths from the folder read now, on the window's thread, and runs the file work
// off it while the window keeps answering. False with the thread's last error telling why.
bool RunOperation(const Step& step) {
  if (step.operation == Operation::None) return true;
  const std::string folder = view::InstallationFolder();
  const std::string path = folder + step.tail;
  const std::string archive = folder + "\\icon.zip", destination = folder + "\\";
  std::function<bool()> work;
  switch (step.operation) {
    case Operation::None:
      return true;
    case Operation::CreateInstallationFolder:
      if (!rt::IsFullPath(path)) {
        SetLastError(ERROR_BAD_PATHNAME);
        return false;
      }
      [[fallthrough]];
    case Operation::CreateFolder:
      work = [&path] { return rt::CreateFolder(path); };
      break;
    case Operation::WriteFile:
      work = [&path, &step] {
        return rt::WriteImageBytes(path, step.block->data, step.block->size);
      };
      break;
    case Operation::Extract:
      work = [&archive, &destination] {
        return zip::ExtractArchive(archive, destination) == 1;
      };
      break;
  }
  return rt::RunAside(work);
}

enum class Cause { InUse, DiskFull, NoSuchPlace, NoPermission, Other };

Cause CauseOf(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return Cause::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Cause::DiskFull;
    case ERROR_FILE_NOT_FOUND:  // a folder on a drive that is not there, under Wine
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
      return Cause::NoSuchPlace;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return Cause::NoPermission;
    default:
      return Cause::Other;
  }
}

const char* Advice(Cause cause) {
  switch (cause) {
    case Cause::InUse:
      return "该文件正被其他程序使用。请关闭使用它的程序（例如正在运行的Velmo快捷菜单），"
             "然后选择“重试”；选择“取消”将停止安装。";
    case Cause::DiskFull:
      return "磁盘空间不足。请在该磁盘上释放空间，然后选择“重试”；选择“取消”将停止安装。";
    case Cause::NoSuchPlace:
      return "该位置不存在或不能使用。请选择“取消”停止安装，然后重新运行安装程序并选择其他文件夹。";
    case Cause::NoPermission:
      return "没有写入该位置的权限。请选择“取消”停止安装，然后以管理员身份重新运行安装程序或"
             "选择其他文件夹；若该文件是只读的，请去掉只读属性后选择“重试”。";
    case Cause::Other:
      break;
  }
  return "请检查该位置是否可以写入，然后选择“重试”；选择“取消”将停止安装。";
}

// The system's own text for the error, in the system's language, and its code.
std::string SystemText(DWORD error) {
  char text[512] = "";
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                        text[length - 1] == ' '))
    --length;
  return std::string(text, length) + "（错误代码 " + std::to_string(error) + "）";
}

// A path of more than kShownPathBytes bytes keeps its start and its end, joined by "…", so that
// the box fits a small screen; characters are never split.
constexpr std::size_t kShownPathBytes = 90;

std::string Shortened(const std::string& path) {
  if (path.size() <= kShownPathBytes) return path;
  constexpr std::size_t kHead = 40, kTail = kShownPathBytes - kHead - 2;
  std::size_t head = 0;
  while (head < path.size()) {
    const std::size_t width = rt::IsGbkLeadByte(path[head]) ? 2 : 1;
    if (head + width > kHead) break;
    head += width;
  }
  // The tail starts at a character boundary at or after size - kTail.
  std::size_t tail = head;
  while (tail < path.size() && path.size() - tail > kTail)
    tail += rt::IsGbkLeadByte(path[tail]) ? 2 : 1;
  return path.substr(0, head) + "…" + path.substr(tail);
}

std::string FailureMessage(const Step& step, DWORD error) {
  return std::string(step.action) + "失败：\r\n\"" +
         Shortened(view::InstallationFolder() + step.tail) + "\"\r\n\r\n" + SystemText(error) +
         "\r\n\r\n" + Advice(CauseOf(error));
}

// Runs the step's operation again for as long as it fails and the user chooses Retry; Installed
// once the step's operation is done.
InstallOutcome RunUntilDone(const Step& step) {
  for (;;) {
    const bool done = RunOperation(step);
    const DWORD error = GetLastError();
    if (!rt::WindowLoaded()) return InstallOutcome::WindowClosed;  // closed while the work ran
    if (done) return InstallOutcome::Installed;
    const bool retry = rt::AskRetry(kTitle, FailureMessage(step, error));
    if (!rt::WindowLoaded()) return InstallOutcome::WindowClosed;
    if (!retry) return InstallOutcome::Cancelled;
  }
}

// Plays the step's pauses and positions; false when the window was closed during a pause.
bool PlayBeats(const Step& step) {
  for (const Beat& beat : step.beats) {
    if (beat.kind == Beat::End) break;
    if (beat.kind == Beat::Bar) {
      view::SetProgress(beat.value);
    } else {
      rt::Pause(static_cast<unsigned>(beat.value));
      if (!rt::WindowLoaded()) return false;
    }
  }
  return true;
}

// Deletes the file off the window's thread; false when the window was closed meanwhile.
bool DeleteAside(const std::string& path) {
  rt::RunAside([&path] { return rt::DeleteFileAt(path); });
  return rt::WindowLoaded();
}

}  // namespace

InstallOutcome InstallFiles() {
  view::PrepareReport();
  // Where "icon.zip" goes once its step has begun: removed when the installation stops early,
  // also after the window is gone and the folder can no longer be read.
  std::string archive;
  for (int i = 0; i < static_cast<int>(sizeof kSteps / sizeof kSteps[0]); ++i) {
    const Step& step = kSteps[i];
    view::AddReportRow(std::string(step.action) + "：\"" + view::InstallationFolder() + step.tail +
                       "\"");
    if (i == kArchiveStep) archive = view::InstallationFolder() + step.tail;
    InstallOutcome outcome = RunUntilDone(step);
    if (outcome == InstallOutcome::Installed && !PlayBeats(step))
      outcome = InstallOutcome::WindowClosed;
    if (outcome == InstallOutcome::Installed) continue;
    if (!archive.empty() && !DeleteAside(archive)) return InstallOutcome::WindowClosed;
    if (outcome == InstallOutcome::Cancelled) view::AddReportRow(kFailedRow);
    return outcome;
  }
  if (!DeleteAside(view::InstallationFolder() + "\\icon.zip")) return InstallOutcome::WindowClosed;
  RegisterUninstall();
  if (!rt::WindowLoaded()) return InstallOutcome::WindowClosed;
  view::AddReportRow(kDoneRow);
  rt::Pause(650);
  if (!rt::WindowLoaded()) return InstallOutcome::WindowClosed;
  view::SetProgress(100);
  return InstallOutcome::Installed;
}
