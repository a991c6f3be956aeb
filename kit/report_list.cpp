/*
 * Builds a display-only list on the system list view in report view. The rows and their texts stay
 * in the list view; the class counts only the columns it inserted and turns its public 1-based row
 * and column numbers into the list view's 0-based ones. PaintContent fills the field colour and
 * lets the list view paint into the same dc; the custom-draw notifications this causes come back
 * through OnReflected, which hands each row to PaintRow and skips the list view's own row drawing.
 * The non-client area gets padding and a rounded frame, and mouse button presses never reach the
 * list view.
 */
#include "kit/report_list.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "kit/canvas.h"
#include "kit/common_controls.h"
#include "kit/resources.h"
#include "kit/theme.h"

namespace kit {
namespace {

constexpr int kRowHeight = 22;
constexpr int kPadX = 4;
constexpr int kPadY = 6;
constexpr int kTextIndent = 24;
constexpr float kFrameRadius = 8;

}  // namespace

bool ReportList::Create(HWND parent, int id, const Settings& settings, Listener& listener) {
  DWORD style = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_NOSORTHEADER;
  if (!CreateWindowFor(parent, id, settings, listener, {WC_LISTVIEWA, style, 0, ""})) return false;
  // No fills of the list's own: the kit's row drawing goes onto the kit's background.
  SendMessageA(hwnd(), LVM_SETBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
  SendMessageA(hwnd(), LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
  // The list view makes a row as high as its small images (plus a pixel); the list owns them.
  if (HIMAGELIST rows = CreateImageList(1, kRowHeight - 1))
    SendMessageA(hwnd(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(rows));
  // SWP_FRAMECHANGED makes the list view compute its non-client area again, so the padding from
  // WM_NCCALCSIZE applies straight after creation.
  SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

void ReportList::InsertColumn(int width) {
  if (!hwnd()) return;
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  column.cx = width;
  // Inserting at index columns_ appends; the list view returns -1 on failure, so only inserted
  // columns are counted.
  if (SendMessageA(hwnd(), LVM_INSERTCOLUMNA, static_cast<WPARAM>(columns_),
                   reinterpret_cast<LPARAM>(&column)) >= 0)
    ++columns_;
}

int ReportList::InsertRow() {
  if (!hwnd()) return 0;
  // pszText takes a writable pointer, hence a local array rather than a literal.
  char empty[] = "";
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = RowCount();
  item.pszText = empty;
  auto index = static_cast<int>(
      SendMessageA(hwnd(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  if (index < 0) return 0;
  // The latest row is the one to see.
  SendMessageA(hwnd(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
  // 0 means no row was added; otherwise the first row returns 1.
  return index + 1;
}

void ReportList::SetCellText(int row, int column, const std::string& text) {
  // With no columns inserted, column 1 is still accepted, as the row's own text; with 3 columns, 1
  // to 3 are.
  if (!hwnd() || row < 1 || row > RowCount() || column < 1 || column > std::max(columns_, 1))
    return;
  // Copied into a writable, null-terminated buffer because pszText is not const.
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  LVITEMA item{};
  item.iSubItem = column - 1;
  item.pszText = copy.data();
  SendMessageA(hwnd(), LVM_SETITEMTEXTA, static_cast<WPARAM>(row - 1),
               reinterpret_cast<LPARAM>(&item));
  // Redraws only that row, which reaches PaintRow through custom draw.
  SendMessageA(hwnd(), LVM_REDRAWITEMS, static_cast<WPARAM>(row - 1), row - 1);
}

int ReportList::RowCount() const {
  return static_cast<int>(SendMessageA(hwnd(), LVM_GETITEMCOUNT, 0, 0));
}

// Unlike the public methods, row and column here are 0-based; longer texts come back cut to fit
// the 1024-byte buffer.
std::string ReportList::CellText(int row, int column) const {
  char text[1024] = "";
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(hwnd(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

bool ReportList::OnReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  // Other reflected messages return false and are left to other handling.
  if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != NM_CUSTOMDRAW)
    return false;
  const auto* draw = reinterpret_cast<const NMLVCUSTOMDRAW*>(lParam);
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      // Asks the list view for one notification per row.
      result = CDRF_NOTIFYITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT:
      PaintRow(draw->nmcd.hdc, static_cast<int>(draw->nmcd.dwItemSpec));
      // CDRF_SKIPDEFAULT leaves the whole row to PaintRow; dwItemSpec is the row's 0-based index.
      result = CDRF_SKIPDEFAULT;
      break;
    default:
      result = CDRF_DODEFAULT;
      break;
  }
  return true;
}

LRESULT ReportList::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandlePainting(message, wParam, [this](HDC dc) { Paint(dc); })) return 0;
  switch (message) {
    case WM_NCCALCSIZE: {
      // The padding is taken after the list view has set aside room for its scroll bars.
      LRESULT result = CallOriginal(message, wParam, lParam);
      PadClient(lParam, kPadX, kPadY);
      return result;
    }
    case WM_NCPAINT: {
      LRESULT result = CallOriginal(message, wParam, lParam);  // the scroll bars, if any
      // Drawn after the list view's own non-client painting so the frame lies over its border.
      PaintFrame(theme::kField, theme::kFieldEdge, 1, kFrameRadius);
      return result;
    }
    // Swallowing presses keeps rows from being selected and the list from taking the focus.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return 0;
    default:
      return CallOriginal(message, wParam, lParam);
  }
}

void ReportList::PaintContent(HDC dc, int width, int height) {
  RECT client{0, 0, width, height};
  // The list view's background colour is CLR_NONE, so this fill is the only one under the rows.
  FillRect(dc, &client, SolidBrush(theme::Gdi(theme::kField)));
  // The list view lays the visible rows out into dc and asks for each through custom draw.
  CallOriginal(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
}

void ReportList::PaintRow(HDC dc, int row) {
  RECT bounds{};
  // LVM_GETITEMRECT reads the kind of rectangle from left; LVIR_BOUNDS asks for the whole row. A
  // row that does not exist returns FALSE and is not drawn.
  bounds.left = LVIR_BOUNDS;
  if (!SendMessageA(hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&bounds)))
    return;
  Canvas canvas(dc);
  auto top = static_cast<float>(bounds.top);
  auto rowHeight = static_cast<float>(bounds.bottom - bounds.top);
  // A 6-pixel dot centred on the row: a row at top 0 and 22 high puts it at y 8 to 14.
  canvas.FillEllipse({static_cast<float>(bounds.left) + 10, top + rowHeight / 2 - 3, 6, 6},
                     theme::kAccentLight);
  int left = bounds.left;
  for (int column = 0; column < std::max(columns_, 1); ++column) {
    // Without columns one cell spans the whole row.
    int width = columns_ == 0 ? bounds.right - bounds.left
                              : static_cast<int>(SendMessageA(hwnd(), LVM_GETCOLUMNWIDTH,
                                                              static_cast<WPARAM>(column), 0));
    // The first cell starts 24 pixels in, past the dot, which ends 16 pixels in; others start 8
    // in, and each stops 4 short. Columns of 100 and 80 at left 0 give cells 24 to 96 and 108 to
    // 176.
    RECT cell{left + (column == 0 ? kTextIndent : 8), bounds.top, left + width - 4, bounds.bottom};
    canvas.Text(CellText(row, column), cell, Font(FontRole::kControl), theme::kText,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    left += width;
  }
}

}  // namespace kit
