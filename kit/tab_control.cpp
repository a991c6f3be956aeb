/*
 * Splits the settings text into page titles, keeps one list of registered controls per page, and
 * shows only the current page's controls. Pages are numbered from 1 inside the class, while the
 * TCM_* answers use the system's zero-based indices. Create must run before AddToPage, because the
 * title count fixes the number of pages and every later page check.
 */
#include "kit/tab_control.h"

#include <commctrl.h>

#include <cstring>

namespace kit {
namespace {

// Splits at each '\n' and drops one trailing '\r', so "A\r\nB\n" gives {"A", "B"}, "A\n\nB" keeps
// the empty middle line, and an empty text gives no pages.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool TabControl::Create(HWND parent, int id, const Settings& settings, Listener& listener) {
  titles_ = Lines(settings.text);
  pages_.assign(titles_.size(), {});
  // No pages leaves page 0, which no valid page number matches; otherwise page 1, unless the given
  // value is in range (three titles with value 5 still start on page 1).
  current_ = PageCount() == 0 ? 0 : 1;
  if (settings.value >= 1 && settings.value <= PageCount()) current_ = settings.value;
  // The pages' controls lie down to the bottom edge, some even reach past it.
  return CreateContainer(parent, id, settings, listener, "VelmoKit.Pages", true);
}

void TabControl::AddToPage(int page, Control& control) {
  if (page < 1 || page > PageCount()) return;
  pages_[page - 1].push_back(&control);
  SetOnScreen(&control, page == current_);
}

PropertyList<TabControl> TabControl::Properties() {
  static const PropertyEntry<TabControl> kEntries[] = {
      IntProperty<TabControl>(property::tab_control::kCurrentPage, &TabControl::CurrentPage,
                              &TabControl::SetCurrentPage),
  };
  return ListOf(kEntries);
}

void TabControl::SetCurrentPage(int page) {
  if (page >= 1 && page <= PageCount() && page != current_) ShowPage(page);
}

void TabControl::ShowPage(int page) {
  // Swapped out of sight and drawn once, so neither page's controls flash on their own.
  SendMessageA(hwnd(), WM_SETREDRAW, FALSE, 0);
  // current_ is always in 1..page count here, because SetCurrentPage is the only caller and it
  // rejects a tab control without pages.
  for (Control* control : pages_[current_ - 1]) SetOnScreen(control, false);
  current_ = page;
  for (Control* control : pages_[current_ - 1]) SetOnScreen(control, true);
  SendMessageA(hwnd(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

void TabControl::SetOnScreen(Control* control, bool shown) {
  // Kit child windows keep their own shown state; other controls with a window are shown without
  // being activated, and controls without one are left alone.
  if (auto* child = dynamic_cast<ChildWindow*>(control)) {
    child->SetPageShown(shown);
  } else if (HWND window = control->Window()) {
    ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
  }
}

LRESULT TabControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // With no pages current_ is 0, so the answer is -1.
    case TCM_GETCURSEL: return current_ - 1;
    case TCM_GETITEMCOUNT: return PageCount();
    case TCM_GETITEMA: return CopyTitle(static_cast<int>(wParam), lParam);
    default: return Container::HandleMessage(message, wParam, lParam);
  }
}

LRESULT TabControl::CopyTitle(int index, LPARAM item) const {
  auto* tab = reinterpret_cast<TCITEMA*>(item);
  if (!tab || index < 0 || index >= PageCount()) return FALSE;
  // lstrcpynA stops at cchTextMax - 1 bytes and always ends with a NUL; a request without
  // TCIF_TEXT still gets TRUE.
  if ((tab->mask & TCIF_TEXT) && tab->pszText && tab->cchTextMax > 0)
    lstrcpynA(tab->pszText, titles_[index].c_str(), tab->cchTextMax);
  return TRUE;
}

}  // namespace kit
