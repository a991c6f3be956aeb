// A program without the installer's DLL search restriction: it loads GDI+ by name, as a
// load-time import or a plain LoadLibrary would.
#include <windows.h>

int main() { return LoadLibraryA("gdiplus.dll") ? 0 : 1; }
