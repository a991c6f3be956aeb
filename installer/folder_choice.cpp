// The installation folder chosen in the folder browser: always a folder "Velmo菜单" inside the
// folder that the user picked.
#include <string>

#include "installer/window_description.h"
#include "installer/wizard_view.h"
#include "runtime/shell.h"

namespace {

// The browser gives a drive root as "D:\", so appending the suffix doubles the backslash.
void ApplyDriveRootRule() {
  const std::string content = view::InstallationFolder();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string drive = std::string(1, letter) + ":";
    if (content == drive + "\\\\Velmo菜单") {
      view::SetInstallationFolder(drive + "\\Velmo菜单");
      return;
    }
  }
}

}  // namespace

void OnChooseFolderClicked() {
  const std::string chosen = rt::BrowseForFolder("请选择安装目录");
  if (chosen.empty()) return;  // cancelled, or an item without a file-system path
  view::SetInstallationFolder(chosen + "\\Velmo菜单");
  ApplyDriveRootRule();
}
