// A report list: the system's list view in report view, which keeps the rows and answers
// LVM_GETITEMCOUNT and LVM_GETITEMTEXTA, its rows drawn by the kit through custom draw. It only
// shows: clicks neither select nor take the focus.
#pragma once

#include <string>

#include "kit/child_window.h"

namespace kit {

class ReportList : public ChildWindow {
 public:
  bool Create(HWND parent, int id, const Settings& settings, Listener& listener) override;

  // Appends a column of the width, without a title.
  void InsertColumn(int width);
  // Appends an empty row, scrolls it into view and returns its index, counted from 1.
  int InsertRow();
  // Replaces a cell's text (row and column counted from 1) and redraws it; a cell that does not
  // exist is left alone.
  void SetCellText(int row, int column, const std::string& text);

  bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintContent(HDC dc, int width, int height) override;

 private:
  int RowCount() const;
  void PaintRow(HDC dc, int row);
  std::string CellText(int row, int column) const;

  int columns_ = 0;
};

}  // namespace kit
