// Shows the installer's window with realistic contents on one page, for screenshots:
//   kit_gallery.exe BACKGROUND.jpg PICTURE.jpg PAGE
// Page 1 is the first display, 2 the installation under way, 3 the last page.
#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/kit.h"
#include "base/bytes.h"
#include "base/lifecycle.h"
#include "base/messages.h"
#include "tests/kit/window_layout.h"

namespace {

// The agreement gates "下一步", as in the installer; closing ends the program.
class Wizard final : public kit::Listener {
 public:
  // The listener owns the layout, so the controls live exactly as long as the wizard.
  kit_test::WindowLayout window;

  void ControlEvent(int id, int) override {
    int agreed = 0;
    // Property 15 of the next button is set to the opposite of the check state: checked (1) sets
    // 0, unchecked (0) sets 1.
    if (id == kit_test::kAgree && window.agree.GetInt(10, agreed)) window.next.SetInt(15, !agreed);
  }
  // Posting the quit message makes GetMessageW in main return 0 and end the loop.
  void FormDestroyed() override { PostQuitMessage(0); }
};

// Reads the whole file in 64 KiB chunks; a file that cannot be opened gives empty bytes rather
// than an error.
rt::Bytes ReadFile(const char* path) {
  rt::Bytes bytes;
  if (FILE* file = std::fopen(path, "rb")) {
    unsigned char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
      bytes.insert(bytes.end(), buffer, buffer + count);
    std::fclose(file);
  }
  return bytes;
}

kit::Picture PictureOf(const rt::Bytes& bytes) {
  return {bytes.data(), static_cast<std::uint32_t>(bytes.size())};
}

void FillInstallation(kit_test::WindowLayout& window) {
  const std::string folder = "C:\\Program Files\\Velmo菜单";
  const char* const rows[][2] = {
      {"创建目录", ""},           {"创建目录", "\\icon"},          {"输出配置", "\\coofig.ini"},
      {"输出配置", "\\Quick.ini"}, {"输出程序", "\\DarskMenu.exe"}, {"输出图标", "\\icon.zip"},
      {"解压图标", "\\icon"},      {"解压完成", "\\icon"},          {"删除图标", "\\icon.zip"},
      {"输出文件", "\\Uninstall.exe"}};
  // A single 430-wide column; rows are written into cell column 1, each a step name followed by
  // the quoted path.
  window.list.InsertColumn(430);
  for (const auto& row : rows) {
    int index = window.list.InsertRow();
    window.list.SetCellText(index, 1, std::string(row[0]) + "：\"" + folder + row[1] + "\"");
  }
  int last = window.list.InsertRow();
  window.list.SetCellText(last, 1, "安装完成：\"Velmo快捷菜单已安装完成，您可以尽情使用了！\"");
  // A last row announces completion and the progress bar is left at 60.
  window.progress.SetInt(8, 60);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kit_gallery BACKGROUND.jpg PICTURE.jpg PAGE\n");
    return 2;
  }
  OleInitialize(nullptr);
  kit::Initialize();
  rt::Bytes background = ReadFile(argv[1]);
  rt::Bytes picture = ReadFile(argv[2]);
  // atoi gives 0 for text that is no number, which shows the first page.
  int page = std::atoi(argv[3]);
  int code = 1;
  {
    Wizard wizard;
    kit_test::WindowLayout& window = wizard.window;
    if (!window.Build(wizard, PictureOf(background), PictureOf(picture))) return 1;
    window.form.SetText(8, "Velmo菜单—安装程序");
    window.picture3.SetBytes(12, picture);
    window.path.SetText(8, "C:\\Program Files\\Velmo菜单");
    window.next.SetInt(15, 1);
    // Pages build on each other: page 3 also gets the filled list of page 2.
    if (page >= 2) {
      window.pages.SetInt(8, 2);
      window.agree.SetInt(14, 0);
      window.terms.SetInt(15, 0);
      FillInstallation(window);
    }
    if (page >= 3) {
      window.pages.SetInt(8, 3);
      window.next.SetInt(15, 0);
      window.next.SetText(8, "完成");
    }
    window.form.Show();
    rt::SetKeyboardWindow(window.form.Window());
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) rt::DispatchOne(msg);
    code = 0;
  }
  rt::RunEndProcessing();
  OleUninitialize();
  return code;
}
