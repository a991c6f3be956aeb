#include "kit/edit_box.h"

#include "base/gbk_text.h"
#include "kit/resources.h"
#include "kit/theme.h"

namespace kit {
namespace {

constexpr int kTextIndent = 10;

}  // namespace

bool EditBox::Create(HWND parent, int id, const Settings& settings, Listener& listener) {
  // Unicode, so that every character typed or composed arrives as itself; the program's texts
  // stay in the ANSI code page and are converted where they pass property 8.
  if (!CreateWindowFor(parent, id, settings, listener,
                       {"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, 0, settings.text, true}))
    return false;
  accepted_ = WideText();
  SendMessageA(hwnd(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  // The padding of WM_NCCALCSIZE takes effect.
  SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

PropertyList<EditBox> EditBox::Properties() {
  static const PropertyEntry<EditBox> kEntries[] = {
      TextProperty<EditBox>(property::edit_box::kContent, &EditBox::Content,
                            &EditBox::ReplaceContent),
  };
  return ListOf(kEntries);
}

std::string EditBox::Content() const {
  std::string text;
  rt::Narrow(WideText(), text);  // exact: the box holds no character that the code page lacks
  return text;
}

void EditBox::ReplaceContent(const std::string& text) {
  if (!hwnd()) return;
  accepted_ = rt::Widen(text);
  SetWindowTextW(hwnd(), accepted_.c_str());
}

std::wstring EditBox::WideText() const {
  if (!hwnd()) return {};
  const int length = GetWindowTextLengthW(hwnd());
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd(), &text[0], length + 1)));
  return text;
}

void EditBox::KeepToCodePage() {
  const std::wstring now = WideText();
  if (now == accepted_) return;
  std::string narrow;
  if (rt::Narrow(now, narrow)) {
    accepted_ = now;
    return;
  }
  // Whatever put it there (a key, an input method, a paste), the change is refused as a whole:
  // the text is what it was, the caret where the change began.
  std::size_t same = 0;
  while (same < now.size() && same < accepted_.size() && now[same] == accepted_[same]) ++same;
  SetWindowTextW(hwnd(), accepted_.c_str());
  SendMessageW(hwnd(), EM_SETSEL, same, same);
  MessageBeep(MB_OK);
}

bool EditBox::OnReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_COMMAND) {
    if (HIWORD(wParam) != EN_CHANGE) return false;
    KeepToCodePage();
    result = 0;
    return true;
  }
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return false;
  auto dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, theme::Gdi(Enabled() ? theme::kText : theme::kTextDisabled));
  SetBkColor(dc, theme::Gdi(theme::kField));
  result = reinterpret_cast<LRESULT>(SolidBrush(theme::Gdi(theme::kField)));
  return true;
}

LRESULT EditBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: {
      LRESULT result = CallOriginal(message, wParam, lParam);
      RECT window{};
      GetWindowRect(hwnd(), &window);
      // The one line of text sits in the middle of the box.
      int padY = (window.bottom - window.top - FontHeight(FontRole::kControl)) / 2;
      PadClient(lParam, kTextIndent, padY > 0 ? padY : 0);
      return result;
    }
    case WM_NCPAINT:
      PaintOwnFrame();
      return 0;
    case WM_NCHITTEST:
      // The padding belongs to the box: a click there places the caret as well.
      return HTCLIENT;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
      LRESULT result = CallOriginal(message, wParam, lParam);
      PaintOwnFrame();
      return result;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      if (TrackHover(message)) PaintOwnFrame();
      break;
    default:
      break;
  }
  return CallOriginal(message, wParam, lParam);
}

void EditBox::PaintOwnFrame() {
  bool focused = GetFocus() == hwnd();
  gdip::Argb edge = focused ? theme::kAccent : Hot() ? theme::kFieldEdgeHot : theme::kFieldEdge;
  PaintFrame(theme::kField, edge, focused ? 1.5f : 1.0f, theme::kFieldRadius);
}

}  // namespace kit
