/*
 * Drives the installer under test from outside, through synthesized input and window messages.
 * Mouse and key helpers send SendInput events and wait until the system has applied them, with
 * WaitUntil polling under a Slack allowance. Installer starts the program, finds its controls by
 * id and reads their state by messages; Rows reads list text through a RemoteBuffer in the
 * installer's process. ScreenImage captures and compares screen pixels, and Cover lays a solid
 * topmost window over an area.
 */
#include "tests/e2e/driver.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "installer/window_description.h"
#include "tests/support/input.h"

namespace e2e {
namespace {

void SendOne(INPUT input) { SendInput(1, &input, sizeof input); }

// Where this program last put the cursor. A program of the session that handles its display's
// events late (a slow one, under emulation) may move the system's cursor back for a moment to
// where it saw it last; each button event therefore carries this point with it.
POINT g_cursor{};

// With a character the virtual key is 0 and the character goes in wScan with KEYEVENTF_UNICODE;
// without one the virtual key is sent.
INPUT KeyInput(WORD virtualKey, WORD unicode, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = unicode;
  input.ki.dwFlags = (unicode ? KEYEVENTF_UNICODE : 0) | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

struct IdSearch {
  int id;
  HWND found;
};

// Returning FALSE stops at the first window with the id; EnumChildWindows walks all descendants,
// so a nested control is found too.
BOOL CALLBACK MatchId(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<IdSearch*>(search);
  if (GetDlgCtrlID(window) != s->id) return TRUE;
  s->found = window;
  return FALSE;
}

// When the query fails the fields stay zero, so capture, focus and active window read as null.
GUITHREADINFO ThreadInfo(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

}  // namespace

// The limit is the requested time plus support::Slack(); the condition is tested before each
// timeout check, so one already true returns at once even with 0 ms, and DWORD subtraction stays
// right across the tick counter's wrap.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  const DWORD limit = milliseconds + support::Slack();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start > limit) return false;
    Sleep(20);
  }
}

bool UnderWow64() {
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

// Screenshot names carry it, telling a 64-bit build, a 32-bit build under WOW64 and a 32-bit build
// on a 32-bit system apart.
std::string RunName() {
  if (sizeof(void*) == 8) return "x86_64-win64";
  return UnderWow64() ? "i686-win64" : "i686-win32";
}

void MouseMoveTo(POINT point) {
  // g_cursor is set before the wait, so later button events use this point even when the wait
  // times out.
  g_cursor = point;
  SendOne(support::MouseInputAt(point, MOUSEEVENTF_MOVE));
  // The cursor is where the next button event happens; wait until the system has it there.
  WaitUntil([&] {
    POINT at{};
    GetCursorPos(&at);
    // Within one pixel on each axis counts as arrived; past 1000 ms plus slack the move is left as
    // it is.
    return std::abs(at.x - point.x) <= 1 && std::abs(at.y - point.y) <= 1;
  }, 1000);
}

// The move flag puts the cursor back at g_cursor in the same event as the press or release.
void MouseButton(bool down) {
  SendOne(support::MouseInputAt(
      g_cursor, MOUSEEVENTF_MOVE | (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)));
}

void ClickAt(POINT point) {
  MouseMoveTo(point);
  MouseButton(true);
  MouseButton(false);
}

// held tells whether the window captured the mouse or entered a move loop after the press;
// followed, whether it ended exactly distance from its start and let the capture go.
Drag DragWindow(HWND window, POINT from, POINT distance) {
  Drag drag;
  const RECT before = WindowArea(window);
  const auto moved = [&] {
    const RECT now = WindowArea(window);
    return now.left == before.left + distance.x && now.top == before.top + distance.y;
  };
  MouseMoveTo(from);
  MouseButton(true);
  // Until the window has captured the mouse, the release would go to whatever lies under the
  // cursor then, and the window would go on following the cursor.
  drag.held = WaitUntil([window] {
    const GUITHREADINFO info = ThreadInfo(window);
    return info.hwndCapture == window || (info.flags & GUI_INMOVESIZE) != 0;
  }, 5000);
  // For distance {100, 40} from {0, 0} the intermediate points are {25, 10}, {50, 20} and {75,
  // 30}; the last point is given below.
  constexpr int kSteps = 4;
  for (int i = 1; i < kSteps; ++i)
    MouseMoveTo({from.x + distance.x * i / kSteps, from.y + distance.y * i / kSteps});
  // The display reports each move back to the window's thread later, and a late report can put an
  // earlier position back, after which the system sees no move in the last one given again (the
  // cursor is there already). So the last position is given again by way of a neighbouring point
  // until the window has followed it and stays there for a while.
  const POINT to{from.x + distance.x, from.y + distance.y};
  drag.followed = WaitUntil([&] {
    if (!moved()) {
      MouseMoveTo({to.x + 1, to.y});
      MouseMoveTo(to);
      return false;
    }
    // The window must still be in place 200 ms later, so a late report that moves it back is
    // caught before the release.
    Sleep(200);
    return moved();
  }, 5000);
  MouseButton(false);
  // After the release the capture and the move loop must both end, and the window must still be at
  // the target.
  drag.followed = drag.followed && WaitUntil([window] {
    const GUITHREADINFO info = ThreadInfo(window);
    return info.hwndCapture != window && (info.flags & GUI_INMOVESIZE) == 0;
  }, 5000) && moved();
  return drag;
}

void PressKey(WORD virtualKey) { PressKeys({virtualKey}); }

// Keys go down in order and up in reverse: {VK_CONTROL, 'A'} presses Ctrl, presses A, releases A,
// releases Ctrl.
void PressKeys(std::initializer_list<WORD> chord) {
  for (WORD key : chord) SendOne(KeyInput(key, 0, false));
  for (auto key = std::rbegin(chord); key != std::rend(chord); ++key)
    SendOne(KeyInput(*key, 0, true));
}

// The ANSI text is converted to UTF-16 and each unit goes as a Unicode key press and release; a
// character outside the BMP goes as its two surrogates, and empty text sends nothing.
void TypeText(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  for (wchar_t c : wide) {
    SendOne(KeyInput(0, static_cast<WORD>(c), false));
    SendOne(KeyInput(0, static_cast<WORD>(c), true));
  }
}

// In screen coordinates, rounded down: the rectangle {10, 10, 21, 21} gives {15, 15}.
POINT CentreOf(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

POINT ScreenPoint(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}

// At most 1023 characters and the terminator are read; a negative length counts as no text.
std::string TextOf(HWND window) {
  char text[1024] = "";
  auto length = SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return std::string(text, static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
}

// Finds how far the process's image lies from the image base its file declares, comparing the
// file's first 512 bytes with process memory at that base plus each multiple of 0x1000 up to
// 0x10000. The result, 0 when nothing matched or the file could not be read, is cached per process
// id.
std::uintptr_t AccessOffset(HANDLE process) {
  static std::map<DWORD, std::uintptr_t> known;
  const DWORD id = GetProcessId(process);
  auto found = known.find(id);
  if (found != known.end()) return found->second;

  char path[MAX_PATH] = "";
  DWORD length = MAX_PATH;
  std::string file;
  if (QueryFullProcessImageNameA(process, 0, path, &length)) file = support::ReadFileBytes(path);
  // The image base from the PE headers: a 32-bit or a 64-bit optional header.
  constexpr std::size_t kCompared = 512;
  std::uintptr_t base = 0;
  // A file shorter than 512 bytes or without the MZ mark leaves base 0, and the search below is
  // skipped.
  if (file.size() >= kCompared && file.compare(0, 2, "MZ") == 0) {
    std::uint32_t pe = 0;
    // The dword at 0x3C gives the PE signature's offset; past the 4-byte signature and the 20-byte
    // file header lies the optional header.
    std::memcpy(&pe, &file[0x3C], sizeof pe);
    const std::size_t optional = pe + 24;
    std::uint16_t magic = 0;
    // The magic is read only when the optional header's first 32 bytes lie in the file; the base
    // is at 28 in a PE32 header and at 24 in a PE32+ one.
    if (optional + 32 <= file.size()) std::memcpy(&magic, &file[optional], sizeof magic);
    if (magic == 0x10B) {
      std::uint32_t value = 0;
      std::memcpy(&value, &file[optional + 28], sizeof value);
      base = value;
    } else if (magic == 0x20B) {
      std::uint64_t value = 0;
      std::memcpy(&value, &file[optional + 24], sizeof value);
      base = static_cast<std::uintptr_t>(value);
    }
  }
  std::uintptr_t offset = 0;
  // 17 candidates, 0 to 0x10000 inclusive; the first that reads back all 512 bytes equal to the
  // file's wins.
  for (std::uintptr_t candidate = 0; base && candidate <= 0x10000; candidate += 0x1000) {
    char image[kCompared];
    SIZE_T read = 0;
    if (ReadProcessMemory(process, reinterpret_cast<void*>(base + candidate), image, kCompared,
                          &read) && read == kCompared && file.compare(0, kCompared, image, kCompared) == 0) {
      offset = candidate;
      break;
    }
  }
  // Misses are cached too, so each process is searched once.
  known[id] = offset;
  return offset;
}

// A failed allocation leaves address_ null, and Write and Read then return false.
RemoteBuffer::RemoteBuffer(HANDLE process, std::size_t size)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)),
      accessOffset_(AccessOffset(process)) {}

RemoteBuffer::~RemoteBuffer() {
  if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

// This is the address handed to the target in messages; Write and Read add accessOffset_ to it,
// while At itself does not.
LPARAM RemoteBuffer::At(std::size_t offset) const {
  return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset);
}

bool RemoteBuffer::Write(const void* data, std::size_t size, std::size_t offset) const {
  SIZE_T done = 0;
  return address_ && WriteProcessMemory(process_, reinterpret_cast<void*>(At(offset) + accessOffset_),
                                        data, size, &done) && done == size;
}

bool RemoteBuffer::Read(void* data, std::size_t size, std::size_t offset) const {
  SIZE_T done = 0;
  return address_ && ReadProcessMemory(process_, reinterpret_cast<void*>(At(offset) + accessOffset_),
                                       data, size, &done) && done == size;
}

// The text ends at the first NUL, or at capacity when there is none; a failed read gives the empty
// text.
std::string RemoteBuffer::ReadText(std::size_t offset, std::size_t capacity) const {
  std::string text(capacity, '\0');
  if (!Read(&text[0], capacity, offset)) return {};
  text.resize(text.find('\0') == std::string::npos ? capacity : text.find('\0'));
  return text;
}

// The area is copied into a top-down 32-bit DIB section, and each pixel is kept as 0x00RRGGBB with
// its top byte cleared.
ScreenImage::ScreenImage(RECT area)
    : width_(area.right - area.left), height_(area.bottom - area.top),
      pixels_(static_cast<std::size_t>(width_) * height_) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width_, height_, screen, area.left, area.top, SRCCOPY);
  // Makes sure the BitBlt has finished writing into the DIB before its bits are read.
  GdiFlush();
  const DWORD* source = static_cast<const DWORD*>(bits);
  for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = source[i] & 0x00FFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// x must lie in [0, width_) and y in [0, height_); a stored 0x00112233 comes back as RGB(0x11,
// 0x22, 0x33).
COLORREF ScreenImage::At(int x, int y) const {
  DWORD p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// The share of positions holding equal pixels: 3 equal out of 4 gives 0.75; a size mismatch or an
// empty image gives 0.
double ScreenImage::SameShare(const ScreenImage& other) const {
  if (other.pixels_.size() != pixels_.size() || pixels_.empty()) return 0;
  std::size_t same = 0;
  for (std::size_t i = 0; i < pixels_.size(); ++i) same += pixels_[i] == other.pixels_[i];
  return static_cast<double>(same) / static_cast<double>(pixels_.size());
}

int ScreenImage::CountColour(COLORREF colour) const {
  DWORD wanted = (static_cast<DWORD>(GetRValue(colour)) << 16) |
                 (static_cast<DWORD>(GetGValue(colour)) << 8) | GetBValue(colour);
  return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), wanted));
}

int ScreenImage::DistinctColours() const {
  return static_cast<int>(std::set<DWORD>(pixels_.begin(), pixels_.end()).size());
}

// The file goes to a screenshots folder beside the program folder, named after the image and the
// run: start in a 64-bit build gives start-x86_64-win64.bmp; a folder already there is fine.
bool ScreenImage::SaveForReview(const std::string& name) const {
  const std::string folder = support::ProgramFolder() + "..\\screenshots";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "\\" + name + "-" + RunName() + ".bmp";
  const DWORD imageSize = static_cast<DWORD>(pixels_.size() * 4);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + imageSize;
  // The negative height keeps the rows top-down, the order they were captured in, so the pixels
  // are written unchanged.
  BITMAPINFOHEADER header{sizeof header, width_, -height_, 1, 32, BI_RGB, imageSize, 0, 0, 0, 0};
  HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(out, &file, sizeof file, &written, nullptr) &&
            WriteFile(out, &header, sizeof header, &written, nullptr) &&
            WriteFile(out, pixels_.data(), imageSize, &written, nullptr);
  // The handle is closed even after a failed write; both the writes and the close must succeed.
  return CloseHandle(out) && ok;
}

Cover::Cover(RECT area) : area_(area) {
  // Registered once per process, on the first Cover, with a kColour brush that DefWindowProcA
  // paints the background with.
  static const ATOM kClass = [] {
    WNDCLASSA type{};
    type.lpfnWndProc = DefWindowProcA;
    type.hInstance = GetModuleHandleA(nullptr);
    type.hbrBackground = CreateSolidBrush(kColour);
    type.lpszClassName = "E2E.Cover";
    return RegisterClassA(&type);
  }();
  // Topmost, kept off the taskbar and never activated, so showing it leaves the focus where it
  // was.
  window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                            MAKEINTATOM(kClass), "", WS_POPUP, area.left, area.top,
                            area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

Cover::~Cover() {
  DestroyWindow(window_);
  PumpOwnMessages();
}

bool Cover::WaitShown() {
  // Shown means every pixel of the area has kColour; messages are pumped each round because the
  // cover belongs to this thread and is painted only when its messages are handled.
  const int all = (area_.right - area_.left) * (area_.bottom - area_.top);
  return WaitUntil([&] {
    PumpOwnMessages();
    return ScreenImage(area_).CountColour(kColour) == all;
  }, 5000);
}

void PumpOwnMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

RECT WindowArea(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  return area;
}

RECT Union(RECT a, RECT b) {
  RECT both{};
  UnionRect(&both, &a, &b);
  return both;
}

Installer::Installer()
    : process_("\"" + support::ProgramFolder() + "..\\installer\\VelmoSetup.exe\"") {
  // When the process does not start, no window is looked for, and Control finds nothing while
  // form_ is null.
  if (!process_.Started()) return;
  form_ = support::WaitForWindow(process_.Id(), kTitle, 30000);
  // The window shows before the program has painted it and waits for input: input sent earlier
  // waits in its queue behind the start-up, and a test would judge its effect too soon.
  if (form_) WaitForInputIdle(process_.Handle(), 30000 + support::Slack());
}

HWND Installer::Control(int id) const {
  IdSearch search{id, nullptr};
  if (form_) EnumChildWindows(form_, MatchId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int Installer::Page() const {
  // TCM_GETCURSEL counts from 0 and gives -1 with none selected, so pages are reported from 1 and
  // no page as 0.
  return static_cast<int>(SendMessageA(Control(选择夹EX1), TCM_GETCURSEL, 0, 0)) + 1;
}

int Installer::Progress() const {
  return static_cast<int>(SendMessageA(Control(进度条EX1), PBM_GETPOS, 0, 0));
}

bool Installer::Checked(int id) const {
  return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Installer::Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }

bool Installer::Visible(int id) const { return IsWindowVisible(Control(id)) != FALSE; }

std::string Installer::Text(int id) const { return TextOf(Control(id)); }

// The text lives in the list's own process: each row's first column is read by writing an LVITEMA
// to a RemoteBuffer, pszText pointing to the 1024 bytes after it, and letting LVM_GETITEMTEXTA
// fill them.
std::vector<std::string> Installer::Rows() const {
  HWND list = Control(超级列表框EX1);
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  constexpr std::size_t kCapacity = 1024;
  RemoteBuffer remote(Process(), sizeof(LVITEMA) + kCapacity);
  std::vector<std::string> rows;
  for (int row = 0; row < count; ++row) {
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = reinterpret_cast<char*>(remote.At(sizeof item));
    item.cchTextMax = static_cast<int>(kCapacity);
    remote.Write(&item, sizeof item);
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), remote.At());
    rows.push_back(remote.ReadText(sizeof item, kCapacity));
  }
  return rows;
}

void Installer::Click(int id) const { ClickOwnAt(CentreOf(Control(id))); }

void Installer::Click(int id, POINT client) const {
  ClickOwnAt(ScreenPoint(Control(id), client));
}

void Installer::ClickForm(POINT client) const { ClickOwnAt(ScreenPoint(form_, client)); }

void Installer::ClickOwnAt(POINT point) const {
  // A window of another program that is still closing may lie over the place for a moment.
  WaitUntil([&] {
    DWORD owner = 0;
    GetWindowThreadProcessId(WindowFromPoint(point), &owner);
    return owner == ProcessId();
  }, 5000);
  // The click goes ahead even when the wait timed out.
  ClickAt(point);
}

Drag Installer::DragForm(POINT client, POINT distance) const {
  return DragWindow(form_, ScreenPoint(form_, client), distance);
}

// Both read the installer thread's own state, so they hold even while another program is in front.
HWND Installer::ActiveWindow() const { return ThreadInfo(form_).hwndActive; }

HWND Installer::FocusedWindow() const { return ThreadInfo(form_).hwndFocus; }

void Installer::Activate() const {
  ClickForm({10, 200});  // the background left of the pages
  // The wait's result is not checked; after 5 s plus slack the caller goes on regardless.
  WaitUntil([this] { return GetForegroundWindow() == form_; }, 5000);
}

bool Installer::TabTo(int id) const {
  HWND target = Control(id);
  // At most 12 Tab presses; true once the target holds the focus, false when it never does within
  // them.
  for (int i = 0; i < 12; ++i) {
    if (FocusedWindow() == target) return true;
    HWND before = FocusedWindow();
    PressKey(VK_TAB);
    // Every Tab moves the focus. A busy program may take long to handle it; a second Tab sent
    // before the first one was handled would move the focus past the control.
    WaitUntil([&] { return FocusedWindow() != before; }, 30000);
  }
  return FocusedWindow() == target;
}

}  // namespace e2e
