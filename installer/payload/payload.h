// The byte blocks the installer carries: read-only, alive for the whole process, written to files
// exactly as they are.
#pragma once

#include "base/bytes.h"

namespace payload {

// Bytes with their exact length; no terminating NUL is counted.
using Block = rt::ByteView;

// Default texts of "coofig.ini" and "Quick.ini": GBK, CR LF line ends.
extern const Block CoofigIniDefault, QuickIniDefault;
// Build inputs, laid out by the assembler under these C names: "DarskMenu.exe", "icon.zip" and
// "Uninstall.exe", and the two pictures.
extern "C" const Block MenuProgramPayload, IconArchivePayload, UninstallerPayload;
extern "C" const Block BackgroundPicture;  // 1920 x 1080 JPEG, the window background
extern "C" const Block PagePicture;        // 1000 x 510 JPEG, the picture of pages 1 and 3

}  // namespace payload
