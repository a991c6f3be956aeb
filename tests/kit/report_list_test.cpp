// The report list's commands, read back as a screen reader would.
#include "tests/kit/window_fixture.h"

#include <commctrl.h>

namespace kit_test {
namespace {

class ReportListTest : public WindowTest {
 protected:
  // Every check below reads the list only through list-view messages sent to its window handle, so
  // the results are what any outside program would see.
  void SetUp() override {
    WindowTest::SetUp();
    window_.pages.SetInt(8, 2);
    list_ = window_.list.Window();
  }
  // Reads one cell with LVM_GETITEMTEXTA, where index and subItem are zero-based. The buffer
  // starts empty, so a cell the message does not fill comes back as "".
  std::string Cell(int index, int subItem) const {
    char text[256] = "";
    LVITEMA item{};
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list_, LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
  }
  int Rows() const { return static_cast<int>(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0)); }

  HWND list_ = nullptr;
};

TEST_F(ReportListTest, RowsAreAppendedAndNumberedFromOne) {
  window_.list.InsertColumn(430);
  EXPECT_EQ(SendMessageA(list_, LVM_GETCOLUMNWIDTH, 0, 0), 430);
  EXPECT_EQ(Rows(), 0);
  // InsertRow returns the new row's 1-based number, so three inserts into an empty list give 1, 2
  // and 3.
  for (int expected = 1; expected <= 3; ++expected) EXPECT_EQ(window_.list.InsertRow(), expected);
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(Cell(0, 0), "");

  const std::string row = "创建目录：\"C:\\Program Files\\Velmo菜单\\icon\"";
  // SetCellText counts rows and columns from 1, so (2, 1) is the cell that Cell(1, 0) reads back.
  window_.list.SetCellText(2, 1, row);
  EXPECT_EQ(Cell(1, 0), row);
  window_.list.SetCellText(2, 1, "安装完成");
  EXPECT_EQ(Cell(1, 0), "安装完成");
  EXPECT_EQ(Cell(0, 0), "");
  EXPECT_EQ(Cell(2, 0), "");

  // Cells that do not exist are left alone.
  window_.list.SetCellText(0, 1, "x");
  // Row 4 of three rows, column 0, and column 2 of a one-column list all fall outside the 1-based
  // range.
  window_.list.SetCellText(4, 1, "x");
  window_.list.SetCellText(1, 0, "x");
  window_.list.SetCellText(1, 2, "x");
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(Cell(0, 0), "");

  // Only once a second column exists does column 2 become writable: SetCellText(3, 2) lands in
  // Cell(2, 1).
  window_.list.InsertColumn(100);
  EXPECT_EQ(SendMessageA(list_, LVM_GETCOLUMNWIDTH, 1, 0), 100);
  window_.list.SetCellText(3, 2, "右");
  EXPECT_EQ(Cell(2, 1), "右");
}

TEST_F(ReportListTest, ElevenRowsFitAndLaterRowsScrollIntoView) {
  window_.list.InsertColumn(430);
  for (int i = 1; i <= 11; ++i) window_.list.SetCellText(window_.list.InsertRow(), 1, "行");
  // The pump lets the list handle its pending messages before its top index and style are read.
  Pump();
  EXPECT_EQ(SendMessageA(list_, LVM_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(GetWindowLongA(list_, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);

  for (int i = 12; i <= 30; ++i) EXPECT_EQ(window_.list.InsertRow(), i);
  Pump();
  auto top = SendMessageA(list_, LVM_GETTOPINDEX, 0, 0);
  auto perPage = SendMessageA(list_, LVM_GETCOUNTPERPAGE, 0, 0);
  // After 30 rows the list has scrolled: a top index above 0 and a top index plus rows per page of
  // at least 30 put row 30 in view.
  EXPECT_GT(top, 0);
  EXPECT_GE(top + perPage, 30);
}

}  // namespace
}  // namespace kit_test
