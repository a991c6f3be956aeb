#include "kit/common_controls.h"

#include "base/system_library.h"

namespace kit {
namespace {

using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
using CreateImageListFunction = HIMAGELIST(WINAPI*)(int, int, UINT, int, int);

HMODULE g_module = nullptr;
bool g_loaded = false;

}  // namespace

bool LoadCommonControls() {
  if (g_loaded) return true;
  // A full path would bypass the side-by-side redirection to version 6.
  g_module = LoadLibraryExA("comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!g_module && GetLastError() == ERROR_INVALID_PARAMETER) {
    // Systems without the search-path update: the manifest's redirection still applies first.
    g_module = LoadLibraryExA("comctl32.dll", nullptr, 0);
  }
  auto init = rt::ProcAddress<InitFunction>(g_module, "InitCommonControlsEx");
  if (!init) return false;
  INITCOMMONCONTROLSEX classes{sizeof classes,
                               ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  g_loaded = init(&classes) != FALSE;
  return g_loaded;
}

HIMAGELIST CreateImageList(int width, int height) {
  auto create = rt::ProcAddress<CreateImageListFunction>(g_module, "ImageList_Create");
  return create ? create(width, height, ILC_COLOR32, 1, 0) : nullptr;
}

}  // namespace kit
