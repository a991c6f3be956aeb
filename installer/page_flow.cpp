// The wizard's pages: the window prepared at creation, the agreement gating "下一步", the page
// changes with the installation on page 2, and the finishing actions on the last click. The state
// of "下一步" is decided here alone.
#include <string>

#include "base/registry_write.h"
#include "installer/install_files.h"
#include "installer/window_description.h"
#include "installer/wizard_view.h"
#include "runtime/properties.h"
#include "runtime/shell.h"

namespace {

constexpr const char* kDefaultFolder = "C:\\Program Files\\Velmo菜单";
constexpr const char* kProgramTail = "\\DarskMenu.exe";
constexpr const char* kRunValue = "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Velmo菜单";
constexpr int kCurrentUserRoot = 3;

std::string InstalledProgram() { return view::InstallationFolder() + kProgramTail; }

// The options of the last page, each only when ticked, then the window's destruction.
void Finish() {
  const view::FinishingOptions options = view::TickedOptions();
  if (options.desktopShortcut) {
    rt::CreateShortcut(rt::SpecialFolderPath(rt::SpecialFolder::Desktop) + "Velmo菜单",
                       InstalledProgram(), "Velmo快捷菜单");
  }
  if (options.startWithWindows) {
    rt::WriteRegistryText(kCurrentUserRoot, kRunValue, "\"" + InstalledProgram() + "\"");
  }
  if (options.startNow) rt::OpenFile(InstalledProgram());
  rt::RequestWindowDestruction();
}

// Sets the state that belongs to the page now shown; the installing page runs the installation,
// and "下一步" comes back only when it has installed everything.
void UpdatePage() {
  switch (view::CurrentPage()) {
    case kInstallingPage:
      view::HideAgreement();
      view::SetNextEnabled(false);
      if (InstallFiles() == InstallOutcome::Installed) view::SetNextEnabled(true);
      break;
    case kFinishedPage:
      view::ShowFinishButton();
      break;
    default:
      break;
  }
}

}  // namespace

void OnWindowCreated() {
  view::PrepareWindow();
  UpdatePage();
  view::SetNextEnabled(false);
  view::SetInstallationFolder(kDefaultFolder);
}

void OnAgreeClicked() { view::SetNextEnabled(view::AgreementTicked()); }

void OnNextClicked() {
  const int page = view::CurrentPage();
  if (page < kLastPage) {
    view::ShowPage(page + 1);
    UpdatePage();
  } else {
    Finish();
  }
}
