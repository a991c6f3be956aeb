// The installer window: its controls, by the names of its description, and the property numbers
// through which the handlers read and write them.
#pragma once

#include "runtime/window_description.h"

// In creation order: a parent comes before its children.
enum Control : int {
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

namespace property {
constexpr int kWindowCaption = 8;
constexpr int kFrameTitle = 33;
constexpr int kCurrentPage = 8;
constexpr int kChecked = 10;
constexpr int kCheckBoxVisible = 14;
constexpr int kLabelVisible = 15;
constexpr int kButtonCaption = 8;
constexpr int kButtonVisible = 12;
constexpr int kButtonDisabled = 15;
constexpr int kEditContent = 8;
constexpr int kProgressPosition = 8;
constexpr int kPicture = 12;
}  // namespace property

extern const rt::WindowDescription kInstallerWindow;

// Event handlers bound in the description.
void OnWindowCreated();
void OnAgreeClicked();
void OnNextClicked();
void OnChooseFolderClicked();
