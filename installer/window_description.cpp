/*
 * Describes the installer window as data: one row per control with its name, kind, parent, page
 * and geometry, then the bindings of events to handlers, both joined into kInstallerWindow at 512
 * by 420. Page 1 holds the picture, the folder field and its button; page 2 holds the report list
 * and a bar running to 100; page 3 holds three boxes ticked by default. The agreement box, the
 * terms label and the next button sit in the panel below the tabs.
 */
#include "installer/installer_window.h"
#include "installer/payload/payload.h"

namespace {

using rt::ControlKind;
constexpr int kNone = 0;
// Parent value for controls placed directly on the window.
constexpr int W = rt::kWindowItself;

// name, kind, parent, page, x, y, width, height, text, value, maximum, picture
const rt::ControlDescription kControls[] = {
    {"窗口EX1", ControlKind::SkinFrame, W, kNone, 0, 0, 60, 60, "Velmo菜单—安装程序", 0, 0,
     &payload::BackgroundPicture},
    {"选择夹EX1", ControlKind::TabControl, W, kNone, 25, 35, 465, 320,
     "安装选项\n正在安装\n安装完成", 1, 0, nullptr},
    {"外形框EX1", ControlKind::Panel, W, kNone, 25, 358, 465, 45, "", 0, 0, nullptr},
    {"ZIP压缩1", ControlKind::ZipArchive, W, kNone, 312, 24, 26, 26, "", 0, 0, nullptr},
    {"图片框EX1", ControlKind::PictureBox, 选择夹EX1, 1, 13, 13, 440, 240, "", 0, 0,
     &payload::PagePicture},
    {"标签EX2", ControlKind::Label, 选择夹EX1, 1, 8, 282, 79, 24, "安装路径：", 0, 0, nullptr},
    {"编辑框EX1", ControlKind::EditBox, 选择夹EX1, 1, 88, 280, 287, 32, "", 0, 0, nullptr},
    {"按钮选择", ControlKind::Button, 选择夹EX1, 1, 384, 280, 72, 32, "选择", 0, 0, nullptr},
    {"超级列表框EX1", ControlKind::ReportList, 选择夹EX1, 2, 13, 7, 440, 272, "", 0, 0, nullptr},
    {"进度条EX1", ControlKind::ProgressBar, 选择夹EX1, 2, 13, 289, 440, 26, "", 0, 100, nullptr},
    {"图片框EX2", ControlKind::PictureBox, 选择夹EX1, 3, 8, 9, 453, 256, "", 0, 0, nullptr},
    {"选择框EX113", ControlKind::CheckBox, 选择夹EX1, 3, 16, 269, 113, 26, "开机启动", 1, 0, nullptr},
    {"选择框EX114", ControlKind::CheckBox, 选择夹EX1, 3, 168, 268, 113, 26, "立即启动该软件", 1, 0,
     nullptr},
    {"选择框EX112", ControlKind::CheckBox, 选择夹EX1, 3, 15, 296, 152, 26, "添加桌面快捷方式", 1, 0,
     nullptr},
    {"选择框EX1", ControlKind::CheckBox, 外形框EX1, kNone, 15, 10, 200, 26, "确定并同意", 0, 0,
     nullptr},
    {"标签EX1", ControlKind::Label, 外形框EX1, kNone, 88, 11, 120, 24, "《该软件使用条款》", 0, 0,
     nullptr},
    {"按钮_下一步", ControlKind::Button, 外形框EX1, kNone, 359, 10, 96, 26, "下一步", 0, 0, nullptr},
};
// The table must have exactly one row per control id.
static_assert(sizeof kControls / sizeof kControls[0] == kControlCount);

// Binds window creation and the three clicks to the page-flow and folder handlers.
const rt::EventBinding kBindings[] = {
    {窗口, 0, OnWindowCreated},
    {按钮_下一步, 0, OnNextClicked},
    {选择框EX1, 0, OnAgreeClicked},
    {按钮选择, 0, OnChooseFolderClicked},
};

}  // namespace

const rt::WindowDescription kInstallerWindow = {
    "窗口", 512, 420, kControls, kControlCount, kBindings,
    static_cast<int>(sizeof kBindings / sizeof kBindings[0])};
