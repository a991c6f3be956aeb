/*
 * Drives the shell folder browser that the installer opens, from outside its process. The
 * constructor waits for a dialog of the installer holding a tree view. Choose then walks a path
 * such as "C:\a\b" down the tree: it finds the drive item, then each folder by case-insensitive
 * name, expanding items as it goes. Finally it clicks the item and waits until the tree reports it
 * as the selection.
 */
#include "tests/e2e/folder_browser.h"

#include "tests/support/process.h"

namespace e2e {
namespace {

// Wraps TVM_GETNEXTITEM; the null handle it returns after the last sibling ends the walk in
// Children.
HTREEITEM NextItem(HWND tree, UINT relation, HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

}  // namespace

FolderBrowser::FolderBrowser(const Installer& installer, DWORD milliseconds)
    : process_(installer.Process()) {
  // The browser: a dialog of the installer's process with a folder tree.
  WaitUntil([&] {
    // Only the window handle is kept inside the poll; the tree is looked up once, after the wait.
    dialog_ = support::FindTopWindow(installer.ProcessId(), [](HWND window) {
      return support::IsDialog(window) && support::FindDescendant(window, WC_TREEVIEWA);
    });
    return dialog_ != nullptr;
  }, milliseconds);
  // When no dialog appeared in time, dialog_ and tree_ both stay null and IsOpen reports false.
  if (dialog_) tree_ = support::FindDescendant(dialog_, WC_TREEVIEWA);
}

std::string FolderBrowser::Prompt() const {
  // The prompt is the one static text of the dialog that is not empty.
  HWND child = nullptr;
  // Passing the previous child continues the search after it, so each static is visited in turn
  // and empty ones are skipped.
  while ((child = FindWindowExA(dialog_, child, "Static", nullptr)) != nullptr) {
    std::string text = TextOf(child);
    if (!text.empty()) return text;
  }
  return {};
}

bool FolderBrowser::Choose(const std::string& folder) {
  // Only paths starting with a drive letter, colon and backslash are accepted: "C:" or "a\b"
  // return false at once.
  if (folder.size() < 3 || folder[1] != ':' || folder[2] != '\\') return false;
  HTREEITEM item = Drive(folder[0]);
  std::size_t start = 3;
  // Each pass takes one backslash-separated name: for "C:\a\b", start goes 3, 5, 7 while "a" and
  // then "b" are looked up. A trailing backslash ends the loop without an empty name; a doubled
  // one yields an empty name that no child matches, so item becomes null.
  while (item && start < folder.size()) {
    std::size_t end = folder.find('\\', start);
    if (end == std::string::npos) end = folder.size();
    item = Child(item, folder.substr(start, end - start));
    start = end + 1;
  }
  return item && Select(item);
}

std::vector<HTREEITEM> FolderBrowser::Children(HTREEITEM parent) const {
  // The browser fills an item's children when it is first expanded.
  SendMessageA(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
  std::vector<HTREEITEM> children;
  for (HTREEITEM child = NextItem(tree_, TVGN_CHILD, parent); child;
       child = NextItem(tree_, TVGN_NEXT, child))
    children.push_back(child);
  return children;
}

std::string FolderBrowser::ItemText(HTREEITEM item) const {
  constexpr std::size_t kCapacity = 512;
  // One block in the installer's process holds the TVITEMA followed by kCapacity bytes for its
  // text, and pszText points at that tail, because the tree can only write into its own process's
  // memory.
  RemoteBuffer remote(process_, sizeof(TVITEMA) + kCapacity);
  TVITEMA query{};
  query.mask = TVIF_TEXT | TVIF_HANDLE;
  query.hItem = item;
  query.pszText = reinterpret_cast<char*>(remote.At(sizeof query));
  query.cchTextMax = static_cast<int>(kCapacity);
  remote.Write(&query, sizeof query);
  // A failed query yields an empty string, which matches no drive mark and no folder name.
  if (!SendMessageA(tree_, TVM_GETITEMA, 0, remote.At())) return {};
  return remote.ReadText(sizeof query, kCapacity);
}

HTREEITEM FolderBrowser::Drive(char letter) const {
  // Drives sit one level below the desktop, in the computer's item; their names end with "(C:)".
  const std::string mark = std::string("(") + letter + ":)";
  for (HTREEITEM top : Children(NextItem(tree_, TVGN_ROOT, nullptr))) {
    for (HTREEITEM drive : Children(top)) {
      const std::string text = ItemText(drive);
      // Suffix match: for letter 'C', a name such as "Local Disk (C:)" ends with the four
      // characters "(C:)".
      if (text.size() >= mark.size() && text.compare(text.size() - mark.size(), mark.size(), mark) == 0)
        return drive;
    }
    // A top item that held no matching drive is collapsed again before the next one is tried.
    SendMessageA(tree_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(top));
  }
  return nullptr;
}

HTREEITEM FolderBrowser::Child(HTREEITEM parent, const std::string& name) const {
  for (HTREEITEM child : Children(parent)) {
    if (lstrcmpiA(ItemText(child).c_str(), name.c_str()) == 0) return child;
  }
  return nullptr;
}

bool FolderBrowser::Select(HTREEITEM item) const {
  // The item is scrolled into view first, so its rectangle lies within the tree and the click
  // lands on it.
  SendMessageA(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  RemoteBuffer remote(process_, sizeof(RECT));
  // TVM_GETITEMRECT takes the item in the rectangle's place.
  remote.Write(&item, sizeof item);
  RECT area{};
  // TRUE asks for the rectangle of the item's text only; the same remote bytes then hold the RECT.
  if (!SendMessageA(tree_, TVM_GETITEMRECT, TRUE, remote.At()) || !remote.Read(&area, sizeof area))
    return false;
  ClickAt(ScreenPoint(tree_, {(area.left + area.right) / 2, (area.top + area.bottom) / 2}));
  // The choice counts only once the caret item is this one within 5 s.
  return WaitUntil([&] { return NextItem(tree_, TVGN_CARET, nullptr) == item; }, 5000);
}

}  // namespace e2e
