// The wizard view: the window's controls in the roles the procedures speak of. It is the one place
// besides the window description that names the description's controls; every read and write goes
// through the run time's numbered property interface, at the moment of the call.
#pragma once

#include <string>

#include "installer/window_description.h"
#include "kit/kinds.h"
#include "runtime/properties.h"

namespace view {

namespace property = kit::property;

// The installation folder: the content of the folder edit box, read afresh at every use.
inline std::string InstallationFolder() {
  return rt::ReadText(编辑框EX1, property::edit_box::kContent);
}
inline void SetInstallationFolder(const std::string& folder) {
  rt::WriteText(编辑框EX1, property::edit_box::kContent, folder);
}

// Prepared once, when the window is created: the window's caption is the frame's title, and the
// last page shows the first page's picture.
inline void PrepareWindow() {
  rt::WriteText(窗口, property::form::kCaption,
                rt::ReadText(窗口EX1, property::skin_frame::kTitle));
  rt::WriteBytes(图片框EX2, property::picture_box::kPicture,
                 rt::ReadBytes(图片框EX1, property::picture_box::kPicture));
}

inline int CurrentPage() { return rt::ReadInt(选择夹EX1, property::tab_control::kCurrentPage); }
inline void ShowPage(int page) {
  rt::WriteInt(选择夹EX1, property::tab_control::kCurrentPage, page);
}

inline bool AgreementTicked() { return rt::ReadInt(选择框EX1, property::check_box::kChecked) == 1; }
// The agreement box and its label leave once the installation begins.
inline void HideAgreement() {
  rt::WriteInt(选择框EX1, property::check_box::kVisible, 0);
  rt::WriteInt(标签EX1, property::label::kVisible, 0);
}

inline void SetNextEnabled(bool enabled) {
  rt::WriteInt(按钮_下一步, property::button::kDisabled, enabled ? 0 : 1);
}
// "下一步" becomes the finishing button "完成".
inline void ShowFinishButton() {
  rt::WriteInt(按钮_下一步, property::button::kVisible, 1);
  rt::WriteText(按钮_下一步, property::button::kCaption, "完成");
}

// The report of the installation: one column, then one row per step.
inline void PrepareReport() { rt::InsertColumn(超级列表框EX1, 430); }
inline void AddReportRow(const std::string& text) {
  rt::SetCellText(超级列表框EX1, rt::InsertRow(超级列表框EX1), 1, text);
}
inline void SetProgress(int position) {
  rt::WriteInt(进度条EX1, property::progress_bar::kPosition, position);
}

// The finishing options of the last page.
struct FinishingOptions {
  bool desktopShortcut;
  bool startWithWindows;
  bool startNow;
};
inline FinishingOptions TickedOptions() {
  auto ticked = [](int box) { return rt::ReadInt(box, property::check_box::kChecked) == 1; };
  return {ticked(选择框EX112), ticked(选择框EX113), ticked(选择框EX114)};
}

}  // namespace view
