// Everything on screen is the kit's drawing: the system controls never draw themselves, not even
// when they repaint at once on a change of state, and the fonts have the Chinese glyphs.
#include <cstdlib>
#include <functional>

#include "kit/resources.h"
#include "tests/kit/window_fixture.h"

namespace kit_test {
namespace {

bool Near(COLORREF color, BYTE red, BYTE green, BYTE blue) {
  return std::abs(GetRValue(color) - red) + std::abs(GetGValue(color) - green) +
             std::abs(GetBValue(color) - blue) <= 12;
}
bool White(COLORREF color) { return Near(color, 255, 255, 255); }
bool DisabledFill(COLORREF color) { return Near(color, 226, 232, 240); }

class PaintingTest : public WindowTest {
 protected:
  // After the change, and before the window has handled any further message, the point shows
  // one of the kit's colours for it (that of the state before or after the change).
  void ExpectKitColour(HWND window, POINT probe, const char* what,
                       const std::function<void()>& change,
                       const std::function<bool(COLORREF)>& kitColour) {
    Pump();
    change();
    HDC dc = GetDC(window);
    COLORREF shown = GetPixel(dc, probe.x, probe.y);
    ReleaseDC(window, dc);
    EXPECT_TRUE(kitColour(shown)) << what << ": " << std::hex << shown;
  }
};

TEST_F(PaintingTest, StateChangesShowOnlyTheKitsDrawing) {
  // The button's body beside its caption is the accent colour, or grey-blue when disabled.
  HWND choose = window_.choose.Window();
  POINT body{10, 16};
  auto accent = [](COLORREF color) { return Bluish(color); };
  auto accentOrDisabled = [](COLORREF color) { return Bluish(color) || DisabledFill(color); };
  ExpectKitColour(choose, body, "focus", [&] { SetFocus(choose); }, accent);
  ExpectKitColour(choose, body, "pushed", [&] { SendMessageA(choose, BM_SETSTATE, TRUE, 0); }, accent);
  ExpectKitColour(choose, body, "released", [&] { SendMessageA(choose, BM_SETSTATE, FALSE, 0); },
                  accent);
  ExpectKitColour(choose, body, "caption", [&] { SetWindowTextA(choose, "完成"); }, accent);
  ExpectKitColour(choose, body, "disabled", [&] { EnableWindow(choose, FALSE); }, accentOrDisabled);
  ExpectKitColour(choose, body, "enabled", [&] { EnableWindow(choose, TRUE); }, accentOrDisabled);

  // The box of a check box is filled with the accent colour when checked, white when not (a
  // shade darker while pressed).
  window_.pages.SetInt(8, 3);
  HWND box = window_.autoStart.Window();
  POINT inside{7, 12};
  auto checkedOrNot = [](COLORREF color) {
    return Bluish(color) || White(color) || Near(color, 248, 250, 252);
  };
  ExpectKitColour(box, inside, "unchecked", [&] { SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0); },
                  checkedOrNot);
  ExpectKitColour(box, inside, "focus", [&] { SetFocus(box); }, checkedOrNot);
  ExpectKitColour(box, inside, "pushed", [&] { SendMessageA(box, BM_SETSTATE, TRUE, 0); },
                  checkedOrNot);
  ExpectKitColour(box, inside, "released", [&] { SendMessageA(box, BM_SETSTATE, FALSE, 0); },
                  checkedOrNot);
  ExpectKitColour(box, inside, "checked", [&] { SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0); },
                  checkedOrNot);
  Pump();
  HDC dc = GetDC(box);
  EXPECT_TRUE(Bluish(GetPixel(dc, inside.x, inside.y)));
  ReleaseDC(box, dc);
}

TEST(KitFonts, HaveChineseGlyphs) {
  HDC screen = GetDC(nullptr);
  for (kit::FontRole role : {kit::FontRole::kControl, kit::FontRole::kInline, kit::FontRole::kTitle}) {
    HGDIOBJ previous = SelectObject(screen, kit::Font(role));
    WORD glyphs[4] = {};
    ASSERT_EQ(GetGlyphIndicesW(screen, L"安装程序", 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS), 4u);
    for (WORD glyph : glyphs) EXPECT_NE(glyph, 0xFFFF) << static_cast<int>(role);
    SelectObject(screen, previous);
  }
  ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace kit_test
