// The wizard's pages: the window prepared at creation, the agreement gating "下一步", the page
// changes with the installation on page 2, and the finishing actions on the last click.
#include <string>

#include "installer/install_files.h"
#include "installer/installer_window.h"
#include "runtime/properties.h"
#include "runtime/registry_write.h"
#include "runtime/shell.h"

namespace {

constexpr const char* kDefaultFolder = "C:\\Program Files\\Velmo菜单";
constexpr const char* kProgramTail = "\\DarskMenu.exe";
constexpr const char* kRunValue = "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Velmo菜单";
constexpr int kCurrentUserRoot = 3;
constexpr int kLastPage = 3;

bool IsTicked(Control checkBox) { return rt::ReadInt(checkBox, property::kChecked) == 1; }

void SetNextDisabled(bool disabled) {
  rt::WriteInt(按钮_下一步, property::kButtonDisabled, disabled ? 1 : 0);
}

std::string InstalledProgram() {
  return rt::ReadText(编辑框EX1, property::kEditContent) + kProgramTail;
}

// The options of the last page, each only when ticked, then the window's destruction.
void Finish() {
  if (IsTicked(选择框EX112)) {
    rt::CreateShortcut(rt::SpecialFolderPath(rt::SpecialFolder::Desktop) + "Velmo菜单",
                       InstalledProgram(), "Velmo快捷菜单");
  }
  if (IsTicked(选择框EX113)) {
    rt::WriteRegistryText(kCurrentUserRoot, kRunValue, "\"" + InstalledProgram() + "\"");
  }
  if (IsTicked(选择框EX114)) rt::OpenFile(InstalledProgram());
  rt::RequestWindowDestruction();
}

// Sets the state that belongs to the page now shown; page 2 runs the installation.
void UpdatePage() {
  switch (rt::ReadInt(选择夹EX1, property::kCurrentPage)) {
    case 2:
      rt::WriteInt(选择框EX1, property::kCheckBoxVisible, 0);
      rt::WriteInt(标签EX1, property::kLabelVisible, 0);
      SetNextDisabled(true);
      InstallFiles();
      break;
    case 3:
      rt::WriteInt(按钮_下一步, property::kButtonVisible, 1);
      rt::WriteText(按钮_下一步, property::kButtonCaption, "完成");
      break;
    default:
      break;
  }
}

}  // namespace

void OnWindowCreated() {
  rt::WriteText(窗口, property::kWindowCaption, rt::ReadText(窗口EX1, property::kFrameTitle));
  rt::WriteBytes(图片框EX2, property::kPicture, rt::ReadBytes(图片框EX1, property::kPicture));
  UpdatePage();
  SetNextDisabled(true);
  rt::WriteText(编辑框EX1, property::kEditContent, kDefaultFolder);
}

void OnAgreeClicked() { SetNextDisabled(!IsTicked(选择框EX1)); }

void OnNextClicked() {
  const int page = rt::ReadInt(选择夹EX1, property::kCurrentPage);
  if (page < kLastPage) {
    rt::WriteInt(选择夹EX1, property::kCurrentPage, page + 1);
    UpdatePage();
  } else {
    Finish();
  }
}
