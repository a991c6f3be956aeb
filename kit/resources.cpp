/*
 * Hands out GDI fonts and brushes from one process-wide store, each created on its first request
 * and kept until the store is destroyed at exit. Fonts are keyed by role and brushes by colour, so
 * every caller gets the same handle for the same key and must not delete it. The font face is
 * searched for once, by asking the screen for each candidate face in turn, and all fonts share it.
 */
#include "kit/resources.h"

#include <map>
#include <string>

#include "base/trace.h"

namespace kit {
namespace {

struct FontShape {
  int height;
  int weight;
};

FontShape ShapeOf(FontRole role) {
  switch (role) {
    // A negative height asks for that character height in pixels, not counting internal leading.
    case FontRole::kControl: return {-12, FW_NORMAL};
    case FontRole::kInline: return {-11, FW_NORMAL};
    case FontRole::kTitle: return {-13, FW_NORMAL};
  }
  // Covers values outside the enum's cases.
  return {-12, FW_NORMAL};
}

struct Store {
  std::map<FontRole, HFONT> fonts;
  std::map<COLORREF, HBRUSH> brushes;
  std::string face;
  bool faceChosen = false;

  ~Store() {
    for (auto& entry : fonts) DeleteObject(entry.second);
    for (auto& entry : brushes) DeleteObject(entry.second);
  }
};

Store& Resources() {
  // Built on the first call; its destructor deletes every cached handle when the process exits.
  static Store store;
  return store;
}

int CALLBACK NoteFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Returning 0 stops the enumeration at the first match; the flag is all that is needed.
  return 0;
}

bool FaceExists(HDC dc, const char* face) {
  LOGFONTA query{};
  // Only faces enumerated with the GB2312 character set count as present.
  query.lfCharSet = GB2312_CHARSET;
  lstrcpynA(query.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  EnumFontFamiliesExA(dc, &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// Microsoft YaHei where Windows has it; the CJK faces that other systems (and Wine) bring
// otherwise. Left to the font mapper when none is there.
const std::string& Face() {
  Store& store = Resources();
  // The flag, not store.face, records that the search ran, so a search that found nothing is not
  // repeated.
  if (!store.faceChosen) {
    static const char* const kFaces[] = {"Microsoft YaHei", "微软雅黑", "WenQuanYi Micro Hei",
                                         "文泉驿微米黑", "SimSun", "宋体"};
    HDC screen = GetDC(nullptr);
    // The list's order is the preference: the first face found wins.
    for (const char* face : kFaces) {
      if (FaceExists(screen, face)) {
        store.face = face;
        break;
      }
    }
    ReleaseDC(nullptr, screen);
    store.faceChosen = true;
    rt::Trace("font face search");
  }
  return store.face;
}

}  // namespace

HFONT Font(FontRole role) {
  Store& store = Resources();
  auto found = store.fonts.find(role);
  if (found != store.fonts.end()) return found->second;
  FontShape shape = ShapeOf(role);
  HFONT font = CreateFontA(shape.height, 0, 0, 0, shape.weight, FALSE, FALSE, FALSE, GB2312_CHARSET,
                           OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, Face().c_str());
  store.fonts[role] = font;
  rt::Trace("font creation");
  return font;
}

int FontHeight(FontRole role) {
  // The font is selected into the screen's DC only to read its metrics and the old object is put
  // back before the DC is released; tmHeight is ascent plus descent.
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, Font(role));
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

HBRUSH SolidBrush(COLORREF color) {
  Store& store = Resources();
  auto found = store.brushes.find(color);
  if (found != store.brushes.end()) return found->second;
  // Every distinct colour keeps its own brush until exit.
  HBRUSH brush = CreateSolidBrush(color);
  store.brushes[color] = brush;
  return brush;
}

}  // namespace kit
