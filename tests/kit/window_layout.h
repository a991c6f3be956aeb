// The installer's window built from the kit: the form and its controls with their rectangles,
// texts and states, for the tests and the gallery.
#pragma once

#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/edit_box.h"
#include "kit/form.h"
#include "kit/label.h"
#include "kit/panel.h"
#include "kit/picture_box.h"
#include "kit/progress_bar.h"
#include "kit/report_list.h"
#include "kit/skin_frame.h"
#include "kit/tab_control.h"

namespace kit_test {

// Control ids: the order of the window's description.
enum Id {
  kFrame, kPages, kPanel, kArchive, kPicture1, kPathLabel, kPath, kChoose, kList, kProgress,
  kPicture3, kAutoStart, kLaunch, kShortcut, kAgree, kTerms, kNext
};

struct WindowLayout {
  kit::Form form;
  kit::SkinFrame frame;
  kit::TabControl pages;
  kit::Panel panel;
  kit::PictureBox picture1, picture3;
  kit::Label pathLabel, terms;
  kit::EditBox path;
  kit::Button choose, next;
  kit::ReportList list;
  kit::ProgressBar progress;
  kit::CheckBox autoStart, launch, shortcut, agree;

  // Creates everything in its stored state (page 1, "下一步" enabled); false when anything fails.
  bool Build(kit::Listener& listener, kit::Picture background, kit::Picture picture);
};

}  // namespace kit_test
