#include "installer/install_files.h"

#include <functional>
#include <string>

#include "base/files.h"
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
constexpr int kFirstStepWithArchive = 5;  // from here on a cancel removes "icon.zip"

constexpr const char* kTitle = "Velmo菜单—安装程序";
constexpr const char* kDoneRow = "安装完成：\"Velmo快捷菜单已安装完成，您可以尽情使用了！\"";
constexpr const char* kFailedRow = "安装失败：\"Velmo快捷菜单未能安装完成。\"";

// Forms the step's paths from the folder read now, on the window's thread, and runs the file work
// off it while the window keeps answering.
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
      if (!rt::IsFullPath(path)) return false;
      work = [&path] { return rt::CreateFolder(path); };
      break;
    case Operation::CreateFolder:
      work = [&path] { return rt::CreateFolder(path); };
      break;
    case Operation::WriteFile:
      work = [&path, &step] { return rt::WriteFileBytes(path, step.block->data, step.block->size); };
      break;
    case Operation::Extract:
      work = [&archive, &destination] {
        return zip::ExtractArchive(archive, destination) == 1;
      };
      break;
  }
  return rt::RunAside(work);
}

std::string FailureMessage(const Step& step) {
  return std::string(step.action) + "失败：\r\n\"" + view::InstallationFolder() + step.tail +
         "\"\r\n\r\n请检查该位置是否可以写入，然后选择“重试”；选择“取消”将停止安装。";
}

// Runs the step's operation again for as long as it fails and the user chooses Retry; Installed
// once the step's operation is done.
InstallOutcome RunUntilDone(const Step& step) {
  for (;;) {
    const bool done = RunOperation(step);
    if (!rt::WindowLoaded()) return InstallOutcome::WindowClosed;  // closed while the work ran
    if (done) return InstallOutcome::Installed;
    const bool retry = rt::AskRetry(kTitle, FailureMessage(step));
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

// Deletes "icon.zip" off the window's thread; false when the window was closed meanwhile.
bool DeleteArchive() {
  const std::string archive = view::InstallationFolder() + "\\icon.zip";
  rt::RunAside([&archive] { return rt::DeleteFileAt(archive); });
  return rt::WindowLoaded();
}

void StopAfterCancel(int stepIndex) {
  if (stepIndex >= kFirstStepWithArchive && !DeleteArchive()) return;
  view::AddReportRow(kFailedRow);
}

}  // namespace

InstallOutcome InstallFiles() {
  view::PrepareReport();
  for (int i = 0; i < static_cast<int>(sizeof kSteps / sizeof kSteps[0]); ++i) {
    const Step& step = kSteps[i];
    view::AddReportRow(std::string(step.action) + "：\"" + view::InstallationFolder() + step.tail +
                       "\"");
    const InstallOutcome outcome = RunUntilDone(step);
    if (outcome == InstallOutcome::Cancelled) StopAfterCancel(i);
    if (outcome != InstallOutcome::Installed) return outcome;
    if (!PlayBeats(step)) return InstallOutcome::WindowClosed;
  }
  if (!DeleteArchive()) return InstallOutcome::WindowClosed;
  RegisterUninstall();
  if (!rt::WindowLoaded()) return InstallOutcome::WindowClosed;
  view::AddReportRow(kDoneRow);
  rt::Pause(650);
  if (!rt::WindowLoaded()) return InstallOutcome::WindowClosed;
  view::SetProgress(100);
  return InstallOutcome::Installed;
}
