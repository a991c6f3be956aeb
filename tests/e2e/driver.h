// The real installer program driven from outside, as a user and a screen reader meet it: its
// window found by its title, control state read through the standard messages of each control's
// class, and real mouse and keyboard input at the controls' places on the screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace e2e {

constexpr const char* kTitle = "Velmo菜单—安装程序";
constexpr const char* kDefaultFolder = "C:\\Program Files\\Velmo菜单";

// Polls the condition every 20 ms; true as soon as it holds, false when the time (plus
// support::Slack) ran out.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = 10000);

// True for a 32-bit program on 64-bit Windows; the installer, built alike, then writes its
// uninstall entry below Wow6432Node.
bool UnderWow64();

// The build and the prefix this program runs in: "x86_64-win64", "i686-win64" or "i686-win32".
std::string RunName();

// Real input, in screen coordinates.
void MouseMoveTo(POINT point);
// Presses or releases the left button where MouseMoveTo last put the cursor.
void MouseButton(bool down);
void ClickAt(POINT point);
// Drags the window by the screen point (its title bar), the distance in a few steps, and lets go
// once the window has followed all of it. Holding is false when the window never took the mouse;
// following is false when it did not end up moved by the whole distance.
struct Drag {
  bool held = false;
  bool followed = false;
};
Drag DragWindow(HWND window, POINT from, POINT distance);
void PressKey(WORD virtualKey);
void PressKeys(std::initializer_list<WORD> chord);  // held in order, released in reverse
// Types the text (GBK) as Unicode characters.
void TypeText(const std::string& text);

POINT CentreOf(HWND window);
POINT ScreenPoint(HWND window, POINT client);
// The text through WM_GETTEXT, which Wine carries across processes.
std::string TextOf(HWND window);

// Bytes in another process, for messages whose pointers Wine does not carry across processes.
// Under qemu-user emulation the system reads and writes another process's memory at a fixed
// distance from the addresses that process uses itself; the buffer finds that distance once per
// process (AccessOffset) and reads and writes there, while messages get the process's own address.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, std::size_t size);
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  ~RemoteBuffer();

  // The address in the other process of the byte at `offset`.
  LPARAM At(std::size_t offset = 0) const;
  bool Write(const void* data, std::size_t size, std::size_t offset = 0) const;
  bool Read(void* data, std::size_t size, std::size_t offset = 0) const;
  std::string ReadText(std::size_t offset, std::size_t capacity) const;

 private:
  HANDLE process_;
  void* address_ = nullptr;
  std::uintptr_t accessOffset_ = 0;
};

// The distance between another process's addresses and where ReadProcessMemory and
// WriteProcessMemory reach them: 0 but under emulation. Found from the process's program image,
// the first distance at which its headers read back as they stand in the file.
std::uintptr_t AccessOffset(HANDLE process);

// A 32-bit image of a screen area.
class ScreenImage {
 public:
  explicit ScreenImage(RECT area);
  int Width() const { return width_; }
  int Height() const { return height_; }
  COLORREF At(int x, int y) const;
  // Share of pixels that are the same in both images of equal size.
  double SameShare(const ScreenImage& other) const;
  int CountColour(COLORREF colour) const;
  int DistinctColours() const;
  // Saves a BMP for review below build/screenshots; the name gets the prefix's arch.
  bool SaveForReview(const std::string& name) const;

 private:
  int width_, height_;
  std::vector<DWORD> pixels_;  // 0x00RRGGBB, top row first
};

// A window of this program in one colour over a screen area: what it hid must be painted again
// by its owner once it is gone.
class Cover {
 public:
  static constexpr COLORREF kColour = RGB(255, 0, 255);
  explicit Cover(RECT area);
  Cover(const Cover&) = delete;
  Cover& operator=(const Cover&) = delete;
  ~Cover();
  // Waits until the screen shows the cover over its whole area.
  bool WaitShown();

 private:
  RECT area_;
  HWND window_ = nullptr;
};

// Handles this thread's messages for a moment.
void PumpOwnMessages();

RECT WindowArea(HWND window);
RECT Union(RECT a, RECT b);

// The started installer program and its window.
class Installer {
 public:
  // Starts build/installer/VelmoSetup.exe and waits for its window.
  Installer();
  bool HasWindow() const { return form_ != nullptr; }
  HWND Form() const { return form_; }
  HANDLE Process() const { return process_.Handle(); }
  DWORD ProcessId() const { return process_.Id(); }
  DWORD WaitForExit(DWORD milliseconds) { return process_.WaitForExit(milliseconds); }

  // The control window of the given index in the window description.
  HWND Control(int id) const;

  int Page() const;  // 1-based, from TCM_GETCURSEL
  int Progress() const;
  bool Checked(int id) const;
  bool Enabled(int id) const;
  bool Visible(int id) const;
  std::string Text(int id) const;
  std::vector<std::string> Rows() const;

  // Real clicks: at a control's centre or a point of its client area, or at a point of the
  // window's client area.
  void Click(int id) const;
  void Click(int id, POINT client) const;
  void ClickForm(POINT client) const;
  // DragWindow by a point of the form's client area.
  Drag DragForm(POINT client, POINT distance) const;
  // The installer's active and focused windows, as its GUI thread holds them.
  HWND ActiveWindow() const;
  HWND FocusedWindow() const;
  // Brings the window to the front with a click on a place that has no action.
  void Activate() const;
  // Presses Tab until the control has the focus; false when it never got it.
  bool TabTo(int id) const;

 private:
  void ClickOwnAt(POINT point) const;

  support::ChildProcess process_;
  HWND form_ = nullptr;
};

}  // namespace e2e
