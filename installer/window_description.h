// The installer window as data: its controls by the names of its description, its pages, and the
// handlers its events are bound to. Besides the wizard view (installer/wizard_view.h), nothing of
// the program names a control of this description.
#pragma once

#include "installer/payload/payload.h"
#include "runtime/window_description.h"

// Control ids, in creation order: a parent comes before its children. Each row below carries its
// own id, and loading refuses a row out of this order.
enum ControlId : int {
  窗口 = rt::kWindowItself,
  窗口EX1,
  选择夹EX1,
  外形框EX1,
  ZIP压缩1,
  图片框EX1,
  标签EX2,
  编辑框EX1,
  按钮选择,
  超级列表框EX1,
  进度条EX1,
  图片框EX2,
  选择框EX113,
  选择框EX114,
  选择框EX112,
  选择框EX1,
  标签EX1,
  按钮_下一步,
  kControlCount
};

// The pages of 选择夹EX1, in the order of its page titles.
enum Page : int {
  kOptionsPage = 1,  // "安装选项"
  kInstallingPage,   // "正在安装"
  kFinishedPage,     // "安装完成"
  kLastPage = kFinishedPage
};

// Event handlers bound below.
void OnWindowCreated();
void OnAgreeClicked();
void OnNextClicked();
void OnChooseFolderClicked();

namespace window_description {

using rt::ControlKind;
constexpr int W = rt::kWindowItself;
constexpr int kNone = rt::kNoPage;

// id, kind, parent, page, x, y, width, height, text, value, maximum, picture
inline constexpr rt::ControlDescription kControls[] = {
    {窗口EX1, ControlKind::SkinFrame, W, kNone, 0, 0, 60, 60, "Velmo菜单—安装程序", 0, 0,
     &payload::BackgroundPicture},
    {选择夹EX1, ControlKind::TabControl, W, kNone, 25, 35, 465, 320,
     "安装选项\n正在安装\n安装完成", kOptionsPage, 0, nullptr},
    {外形框EX1, ControlKind::Panel, W, kNone, 25, 358, 465, 45, "", 0, 0, nullptr},
    {ZIP压缩1, ControlKind::Component, W, kNone, 312, 24, 26, 26, "", 0, 0, nullptr},
    {图片框EX1, ControlKind::PictureBox, 选择夹EX1, kOptionsPage, 13, 13, 440, 240, "", 0, 0,
     &payload::PagePicture},
    {标签EX2, ControlKind::Label, 选择夹EX1, kOptionsPage, 8, 282, 79, 24, "安装路径：", 0, 0,
     nullptr},
    {编辑框EX1, ControlKind::EditBox, 选择夹EX1, kOptionsPage, 88, 280, 287, 32, "", 0, 0, nullptr},
    {按钮选择, ControlKind::Button, 选择夹EX1, kOptionsPage, 384, 280, 72, 32, "选择", 0, 0,
     nullptr},
    {超级列表框EX1, ControlKind::ReportList, 选择夹EX1, kInstallingPage, 13, 7, 440, 272, "", 0, 0,
     nullptr},
    {进度条EX1, ControlKind::ProgressBar, 选择夹EX1, kInstallingPage, 13, 289, 440, 26, "", 0, 100,
     nullptr},
    {图片框EX2, ControlKind::PictureBox, 选择夹EX1, kFinishedPage, 8, 9, 453, 256, "", 0, 0,
     nullptr},
    {选择框EX113, ControlKind::CheckBox, 选择夹EX1, kFinishedPage, 16, 269, 113, 26, "开机启动", 1,
     0, nullptr},
    {选择框EX114, ControlKind::CheckBox, 选择夹EX1, kFinishedPage, 168, 268, 113, 26,
     "立即启动该软件", 1, 0, nullptr},
    {选择框EX112, ControlKind::CheckBox, 选择夹EX1, kFinishedPage, 15, 296, 152, 26,
     "添加桌面快捷方式", 1, 0, nullptr},
    {选择框EX1, ControlKind::CheckBox, 外形框EX1, kNone, 15, 10, 200, 26, "确定并同意", 0, 0,
     nullptr},
    {标签EX1, ControlKind::Label, 外形框EX1, kNone, 88, 11, 120, 24, "《该软件使用条款》", 0, 0,
     nullptr},
    {按钮_下一步, ControlKind::Button, 外形框EX1, kNone, 359, 10, 96, 26, "下一步", 0, 0, nullptr},
};

constexpr bool InCreationOrder() {
  int id = 0;
  for (const rt::ControlDescription& row : kControls) {
    if (row.id != id++) return false;
  }
  return id == kControlCount;
}
static_assert(InCreationOrder(), "a row of the description is out of the order of ControlId");

inline constexpr rt::EventBinding kBindings[] = {
    {窗口, rt::kCreated, OnWindowCreated},
    {按钮_下一步, rt::kClicked, OnNextClicked},
    {选择框EX1, rt::kClicked, OnAgreeClicked},
    {按钮选择, rt::kClicked, OnChooseFolderClicked},
};
constexpr int kBindingCount = static_cast<int>(sizeof kBindings / sizeof kBindings[0]);

}  // namespace window_description

inline constexpr rt::WindowDescription kInstallerWindow = {
    512, 420, window_description::kControls, kControlCount, window_description::kBindings,
    window_description::kBindingCount};
