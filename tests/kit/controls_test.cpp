// The controls' properties, clicks and keyboard use, read through the standard messages.
#include "tests/kit/window_fixture.h"

#include <commctrl.h>

#include <cstring>
#include <string>

namespace kit_test {
namespace {

using ControlsTest = WindowTest;

// IsWindowVisible also needs every parent to be visible, so a control on a hidden tab page counts
// as not shown.
bool Shown(kit::Control& control) { return IsWindowVisible(control.Window()) != FALSE; }

TEST_F(ControlsTest, TabControlShowsOnePageAndIgnoresPagesOutOfRange) {
  HWND tab = window_.pages.Window();
  // Three pages, and the second one's title is read back through the tab control's own messages.
  EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 3);
  char title[32] = "";
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = title;
  item.cchTextMax = sizeof title;
  ASSERT_TRUE(SendMessageA(tab, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(title, "正在安装");

  // Property 8 of the tab control is compared with the page (1-based), TCM_GETCURSEL with page - 1
  // (0-based), and each control's visibility with the page it belongs to.
  auto expectPage = [&](int page) {
    int current = 0;
    ASSERT_TRUE(window_.pages.GetInt(8, current));
    EXPECT_EQ(current, page);
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), page - 1);
    EXPECT_EQ(Shown(window_.picture1), page == 1);
    EXPECT_EQ(Shown(window_.path), page == 1);
    EXPECT_EQ(Shown(window_.list), page == 2);
    EXPECT_EQ(Shown(window_.progress), page == 2);
    EXPECT_EQ(Shown(window_.picture3), page == 3);
    EXPECT_EQ(Shown(window_.shortcut), page == 3);
    EXPECT_TRUE(Shown(window_.agree));  // outside the tab control
  };
  expectPage(1);
  // Out-of-range values are accepted without failure, but the shown page does not change.
  for (int outside : {0, 4, -1}) {
    EXPECT_TRUE(window_.pages.SetInt(8, outside));
    expectPage(1);
  }
  window_.pages.SetInt(8, 2);
  expectPage(2);
  window_.pages.SetInt(8, 3);
  expectPage(3);
  // From page 3, writing 4 leaves page 3 in place.
  window_.pages.SetInt(8, 4);
  expectPage(3);
}

TEST_F(ControlsTest, ProgressPositionIsClampedAndShownAsPartOfTheBar) {
  HWND bar = window_.progress.Window();
  window_.pages.SetInt(8, 2);
  int maximum = 0;
  ASSERT_TRUE(window_.progress.GetInt(10, maximum));
  EXPECT_EQ(maximum, 100);
  // PBM_GETRANGE with FALSE returns the upper bound, which must match the kit's maximum of 100.
  EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 100);
  struct Case {
    int written, read;
  };
  // Values above 100 read back as 100 and negative ones as 0, through both the property and
  // PBM_GETPOS.
  for (Case c : {Case{120, 100}, Case{-5, 0}, Case{60, 60}, Case{100, 100}, Case{0, 0}}) {
    ASSERT_TRUE(window_.progress.SetInt(8, c.written));
    int position = -1;
    ASSERT_TRUE(window_.progress.GetInt(8, position));
    EXPECT_EQ(position, c.read) << "written " << c.written;
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), c.read) << "written " << c.written;
    // The bar runs across the 440-pixel width, through the middle of the 26-pixel height.
    EXPECT_EQ(Bluish(Printed(bar, 20, 13)), c.read > 0) << "written " << c.written;
    // At 60 the fill reaches about 264 of the 440 pixels (60 percent), past x = 250. Pixel 430
    // lies beyond 97 percent, so only a full bar colours it.
    EXPECT_EQ(Bluish(Printed(bar, 250, 13)), c.read >= 60) << "written " << c.written;
    EXPECT_EQ(Bluish(Printed(bar, 430, 13)), c.read == 100) << "written " << c.written;
  }
}

TEST_F(ControlsTest, CheckBoxTogglesBeforeItsClickIsReported) {
  HWND agree = window_.agree.Window();
  EXPECT_EQ(SendMessageA(agree, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // The click lands on the box part of the control. The report already sees it checked, so the
  // state changes before the handler runs.
  ClickAt(agree, {6, 13});
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_EQ(reported_[0].id, kAgree);
  EXPECT_EQ(reported_[0].event, 0);
  EXPECT_EQ(reported_[0].agreeChecked, 1);
  // The check box's own state agrees with what the report saw.
  EXPECT_EQ(SendMessageA(agree, BM_GETCHECK, 0, 0), BST_CHECKED);
  // A click on the caption toggles as well: the second report sees it unchecked.
  ClickAt(agree, {40, 13});  // on the caption
  ASSERT_EQ(reported_.size(), 2u);
  EXPECT_EQ(reported_[1].agreeChecked, 0);

  // Set by the program: no event.
  ASSERT_TRUE(window_.agree.SetInt(10, 1));
  // The value written through property 10 shows as the box's check state and reads back the same.
  EXPECT_EQ(SendMessageA(agree, BM_GETCHECK, 0, 0), BST_CHECKED);
  int checked = 0;
  window_.agree.GetInt(10, checked);
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(reported_.size(), 2u);
}

TEST_F(ControlsTest, DisabledOrHiddenControlsReportNoClick) {
  struct Case {
    const char* what;
    kit::Control& control;
    int property, value;  // the state written before the click
    POINT at;             // where the mouse clicks; the terms label covers the box's right part
    std::size_t events;
  };
  // For the button, 15 is the disabled state and 12 visibility. For the check box, 14 is
  // visibility. Each case lists how many clicks it should report.
  const Case cases[] = {
      {"enabled button", window_.next, 15, 0, {48, 13}, 1},
      {"disabled button", window_.next, 15, 1, {48, 13}, 0},
      {"hidden button", window_.next, 12, 0, {48, 13}, 0},
      {"hidden check box", window_.agree, 14, 0, {6, 13}, 0},
      {"visible check box", window_.agree, 14, 1, {6, 13}, 1},
  };
  for (const Case& c : cases) {
    reported_.clear();
    // Every round first restores a visible, enabled button and a visible box, so the cases do not
    // affect one another.
    window_.next.SetInt(12, 1);
    window_.next.SetInt(15, 0);
    window_.agree.SetInt(14, 1);
    ASSERT_TRUE(c.control.SetInt(c.property, c.value));
    int checkedBefore = 0;
    window_.agree.GetInt(10, checkedBefore);
    ClickAt(c.control.Window(), c.at);
    SendMessageA(c.control.Window(), BM_CLICK, 0, 0);
    Pump();
    // Each round clicks twice, once with the mouse and once with BM_CLICK, so an active control
    // reports two events.
    EXPECT_EQ(reported_.size(), 2 * c.events) << c.what;
    int checkedAfter = 0;
    window_.agree.GetInt(10, checkedAfter);
    // A disabled or hidden check box must not change its check state either.
    if (&c.control == &window_.agree && c.events == 0) {
      EXPECT_EQ(checkedAfter, checkedBefore) << c.what;
    }
  }
  int disabled = 0, visible = 0;
  window_.next.SetInt(15, 1);
  window_.next.GetInt(15, disabled);
  EXPECT_EQ(disabled, 1);
  // Property 15 also disables the real window.
  EXPECT_FALSE(IsWindowEnabled(window_.next.Window()));
  window_.next.SetInt(12, 0);
  window_.next.GetInt(12, visible);
  EXPECT_EQ(visible, 0);
}

TEST_F(ControlsTest, LabelsAndPicturesTakeClicksWithoutEffect) {
  // The terms label lies over the agreement box's right part: a click there is the label's.
  Click(window_.terms.Window());
  Click(window_.pathLabel.Window());
  Click(window_.picture1.Window());
  EXPECT_TRUE(reported_.empty());
  EXPECT_EQ(SendMessageA(window_.agree.Window(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  int visible = 0;
  // For the label, property 15 reads as visible. Writing 0 hides the window.
  ASSERT_TRUE(window_.terms.GetInt(15, visible));
  EXPECT_EQ(visible, 1);
  window_.terms.SetInt(15, 0);
  EXPECT_FALSE(IsWindowVisible(window_.terms.Window()));
}

TEST_F(ControlsTest, TextsRoundTripAsGbk) {
  // The caption is written and read back as GBK bytes, and the window shows the same text.
  ASSERT_TRUE(window_.next.SetText(8, "完成"));
  EXPECT_EQ(TextOf(window_.next.Window()), "完成");
  std::string caption;
  ASSERT_TRUE(window_.next.GetText(8, caption));
  EXPECT_EQ(caption, "完成");
  EXPECT_EQ(TextOf(window_.terms.Window()), "《该软件使用条款》");
  EXPECT_EQ(TextOf(window_.agree.Window()), "确定并同意");

  const std::string folder = "C:\\Program Files\\Velmo菜单";
  ASSERT_TRUE(window_.path.SetText(8, folder));
  EXPECT_EQ(TextOf(window_.path.Window()), folder);
  // What the user types is part of the content.
  Click(window_.path.Window());
  // Puts the caret at the end of the text. The Backspace removes the whole character "单", then 'X'
  // without Shift types "x" and '2' types "2", giving "菜x2".
  SendMessageA(window_.path.Window(), EM_SETSEL, folder.size(), folder.size());
  for (WORD key : {WORD{VK_BACK}, WORD{'X'}, WORD{'2'}}) Key(key);
  std::string content;
  ASSERT_TRUE(window_.path.GetText(8, content));
  EXPECT_EQ(content, "C:\\Program Files\\Velmo菜x2");
}

// Characters as the keyboard's Unicode events and input methods deliver them, and pastes: those
// the code page (GBK) holds join the content, and a change with any other leaves the text as it
// was, never with a '?' in its place.
TEST_F(ControlsTest, TypedAndPastedCharactersJoinOnlyWhenTheCodePageHoldsThem) {
  HWND box = window_.path.Window();
  ASSERT_TRUE(window_.path.SetText(8, "C:\\"));
  Click(box);
  SendMessageW(box, EM_SETSEL, 3, 3);
  // Sends each UTF-16 unit as a Unicode key press and release. A character outside the BMP, such
  // as U+1F600, goes as its two surrogates.
  auto type = [](const std::wstring& text) {
    for (wchar_t unit : text) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = static_cast<WORD>(unit);
      input.ki.dwFlags = KEYEVENTF_UNICODE;
      SendInput(1, &input, sizeof input);
      input.ki.dwFlags |= KEYEVENTF_KEYUP;
      SendInput(1, &input, sizeof input);
    }
    Pump();
  };
  // Places the text on the clipboard as CF_UNICODETEXT, then presses Ctrl+V through SendInput so
  // the edit box pastes it as a user paste would.
  auto paste = [&](const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(box));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    INPUT keys[4] = {};
    for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[3].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = keys[2].ki.wVk = 'V';
    keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof keys[0]);
    Pump();
  };
  struct Case {
    const char* what;
    bool pasted;
    std::wstring input;
    std::string content;  // GBK, as property 8 gives it
  };
  // Thai and U+1F600 have no GBK form, so those changes are refused and the content stays the
  // same. The last case checks that the caret is still at the end after a refusal.
  const Case cases[] = {
      {"Chinese typed", false, L"测试目录", "C:\\测试目录"},
      {"Thai typed", false, L"\u0e01", "C:\\测试目录"},
      {"U+1F600 typed", false, L"\xd83d\xde00", "C:\\测试目录"},
      {"Chinese pasted", true, L"\\Velmo安装", "C:\\测试目录\\Velmo安装"},
      {"Thai pasted", true, L"\\\u0e01", "C:\\测试目录\\Velmo安装"},
      {"typed after a refusal, where the caret was", false, L"2", "C:\\测试目录\\Velmo安装2"},
  };
  for (const Case& c : cases) {
    if (c.pasted) paste(c.input);
    else type(c.input);
    std::string content;
    ASSERT_TRUE(window_.path.GetText(8, content));
    EXPECT_EQ(content, c.content) << c.what;
    EXPECT_EQ(TextOf(box), c.content) << c.what;
  }
}

TEST_F(ControlsTest, KeyboardMovesFocusTogglesAndPresses) {
  SetFocus(window_.path.Window());
  Key(VK_TAB);
  // Tab order on page 1 runs from the path box to the choose button, then to the agreement box and
  // the next button.
  EXPECT_EQ(GetFocus(), window_.choose.Window());
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), window_.agree.Window());

  // Space toggles the focused check box and reports one click, already seen as checked.
  Key(VK_SPACE);
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_EQ(reported_[0].id, kAgree);
  EXPECT_EQ(reported_[0].agreeChecked, 1);
  Key(VK_RETURN);  // Enter is no click for a check box
  EXPECT_EQ(reported_.size(), 1u);

  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), window_.next.Window());
  // Enter and Space each press the focused button, giving two reports for the next button.
  Key(VK_RETURN);
  Key(VK_SPACE);
  ASSERT_EQ(reported_.size(), 3u);
  EXPECT_EQ(reported_[1].id, kNext);
  EXPECT_EQ(reported_[2].id, kNext);

  Key(VK_TAB);  // round to the first control of the page
  EXPECT_EQ(GetFocus(), window_.path.Window());
  // Enter in the edit box reports nothing.
  Key(VK_RETURN);  // nor in the edit box
  EXPECT_EQ(reported_.size(), 3u);

  // Disabled while it has the focus, a button leaves the keys to the form, and Tab goes on.
  SetFocus(window_.next.Window());
  window_.next.SetInt(15, 1);
  // Disabling the focused button moves the focus to the form itself, and the next Tab starts again
  // from the path box.
  EXPECT_EQ(GetFocus(), window_.form.Window());
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), window_.path.Window());
}

TEST_F(ControlsTest, ButtonsAndCheckBoxesArePaintedByTheKit) {
  HWND next = window_.next.Window();
  // Pixel (48, 4) of the next button is blue only while the button is enabled.
  EXPECT_TRUE(Bluish(Printed(next, 48, 4)));
  window_.next.SetInt(15, 1);
  EXPECT_FALSE(Bluish(Printed(next, 48, 4)));
  HWND agree = window_.agree.Window();
  // Pixel (4, 8) of the agreement box is blue only once it is checked.
  EXPECT_FALSE(Bluish(Printed(agree, 4, 8)));
  window_.agree.SetInt(10, 1);
  EXPECT_TRUE(Bluish(Printed(agree, 4, 8)));
}

}  // namespace
}  // namespace kit_test
