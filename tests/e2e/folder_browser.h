// The shell's folder browser as the installer opens it: found among the installer's windows,
// an item chosen in its tree by a click, and closed with its OK or Cancel button.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/e2e/driver.h"

namespace e2e {

class FolderBrowser {
 public:
  // Waits for the browser that the installer opened.
  explicit FolderBrowser(const Installer& installer, DWORD milliseconds = 10000);
  bool IsOpen() const { return dialog_ != nullptr && IsWindow(dialog_); }
  HWND Dialog() const { return dialog_; }
  std::string Prompt() const;

  // Clicks the item of the folder: a drive root such as "C:\" or a folder below it. False when
  // the tree has no such item or the click did not select it.
  bool Choose(const std::string& folder);
  void PressOk() const { ClickAt(CentreOf(GetDlgItem(dialog_, IDOK))); }
  void PressCancel() const { ClickAt(CentreOf(GetDlgItem(dialog_, IDCANCEL))); }

 private:
  std::vector<HTREEITEM> Children(HTREEITEM parent) const;
  std::string ItemText(HTREEITEM item) const;
  HTREEITEM Drive(char letter) const;
  HTREEITEM Child(HTREEITEM parent, const std::string& name) const;
  bool Select(HTREEITEM item) const;

  HANDLE process_;
  HWND dialog_ = nullptr;
  HWND tree_ = nullptr;
};

}  // namespace e2e
