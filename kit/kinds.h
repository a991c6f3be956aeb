// The kinds of control the kit makes, and the numbers of each kind's properties: the one table
// that the kit's controls and the programs on the kit address properties by. A number means
// something only together with its kind (8 is a button's caption but a tab control's page).
#pragma once

namespace kit {

enum class ControlKind {
  SkinFrame,    // paints the whole window: background picture and title bar
  TabControl,
  Panel,        // a frame that holds other controls
  Component,    // not drawn and without properties: a place in the description, nothing more
  PictureBox,
  Label,
  EditBox,
  Button,
  CheckBox,
  ReportList,
  ProgressBar,
};

namespace property {

namespace form {
constexpr int kCaption = 8;      // text: the window's own caption
}
namespace skin_frame {
constexpr int kTitle = 33;       // text, read only: the title drawn in the title bar
}
namespace tab_control {
constexpr int kCurrentPage = 8;  // 1-based; a page outside 1..page count is ignored
}
namespace picture_box {
constexpr int kPicture = 12;     // bytes: the image file as stored
}
namespace label {
constexpr int kVisible = 15;
}
namespace edit_box {
constexpr int kContent = 8;      // text, including what the user typed
}
namespace button {
constexpr int kCaption = 8;
constexpr int kVisible = 12;
constexpr int kDisabled = 15;    // 1 disabled, 0 enabled
}
namespace check_box {
constexpr int kChecked = 10;     // 1 or 0
constexpr int kVisible = 14;
}
namespace progress_bar {
constexpr int kPosition = 8;     // clamped to 0..maximum
constexpr int kMaximum = 10;     // read only; the minimum is 0
}

}  // namespace property
}  // namespace kit
