/*
 * Builds the installer window in a fixed order. First comes the form, with the skin frame attached
 * to it. Next are the tab control and the bottom panel, then the page controls as children of the
 * tab window, each added to its page. The three panel controls come last. Build stops at the first
 * Create that fails and returns false, leaving the controls already made in place.
 */
#include "tests/kit/window_layout.h"

namespace kit_test {
namespace {

// Fills only position, size, text and value; callers set picture or maximum on the result
// afterwards.
kit::Settings At(int x, int y, int width, int height, const char* text = "", int value = 0) {
  kit::Settings settings;
  settings.x = x;
  settings.y = y;
  settings.width = width;
  settings.height = height;
  settings.text = text;
  settings.value = value;
  return settings;
}

}  // namespace

bool WindowLayout::Build(kit::Listener& listener, kit::Picture background, kit::Picture picture) {
  if (!form.Create(512, 420, listener)) return false;
  HWND window = form.Window();
  kit::Settings frameSettings = At(0, 0, 60, 60, "Velmo菜单—安装程序");
  frameSettings.picture = background;
  if (!frame.Create(window, kFrame, frameSettings, listener)) return false;
  form.SetFrame(&frame);
  // The tab's text carries its page titles separated by newlines.
  if (!pages.Create(window, kPages, At(25, 35, 465, 320, "安装选项\n正在安装\n安装完成", 1),
                    listener) ||
      !panel.Create(window, kPanel, At(25, 358, 465, 45), listener))
    return false;
  HWND tab = pages.Window();
  kit::Settings pictureSettings = At(13, 13, 440, 240);
  pictureSettings.picture = picture;
  kit::Settings progressSettings = At(13, 289, 440, 26);
  progressSettings.maximum = 100;
  // Each entry holds a reference, so the loop creates the layout's own members rather than copies.
  struct OnPage {
    kit::Control& control;
    int id;
    int page;
    kit::Settings settings;
  };
  OnPage onPages[] = {
      {picture1, kPicture1, 1, pictureSettings},
      {pathLabel, kPathLabel, 1, At(8, 282, 79, 24, "安装路径：")},
      {path, kPath, 1, At(88, 280, 287, 32)},
      {choose, kChoose, 1, At(384, 280, 72, 32, "选择")},
      {list, kList, 2, At(13, 7, 440, 272)},
      {progress, kProgress, 2, progressSettings},
      {picture3, kPicture3, 3, At(8, 9, 453, 256)},
      {autoStart, kAutoStart, 3, At(16, 269, 113, 26, "开机启动", 1)},
      {launch, kLaunch, 3, At(168, 268, 113, 26, "立即启动该软件", 1)},
      {shortcut, kShortcut, 3, At(15, 296, 152, 26, "添加桌面快捷方式", 1)},
  };
  for (OnPage& entry : onPages) {
    // Page controls are children of the tab window, so their coordinates are relative to the tab
    // control.
    if (!entry.control.Create(tab, entry.id, entry.settings, listener)) return false;
    pages.AddToPage(entry.page, entry.control);
  }
  HWND box = panel.Window();
  // The && chain creates agree, terms and next in that order and stops at the first failure.
  return agree.Create(box, kAgree, At(15, 10, 200, 26, "确定并同意"), listener) &&
         terms.Create(box, kTerms, At(88, 11, 120, 24, "《该软件使用条款》"), listener) &&
         next.Create(box, kNext, At(359, 10, 96, 26, "下一步"), listener);
}

}  // namespace kit_test
