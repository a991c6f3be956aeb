// The two default configuration texts. The other blocks are laid out by the generated blocks.S.
#include "installer/payload/payload.h"

#include <cstddef>

namespace payload {
namespace {

// Given byte for byte as the quick-menu program ships them, irregular lines included: Quick.ini's
// group 2 ends with "Focus Color3" and a stray "Focus Color2" line follows group 7; coofig.ini has
// no line end after its last line.
const unsigned char kCoofigIni[] =
    "[config]\r\n"
    "ico1=\r\nTitle1=默认标题\r\nLink1=\r\nColor1=15992879\r\nFocus Color1=2295541\r\n\r\n"
    "ico2=\r\nTitle2=默认标题\r\nLink2=\r\nColor2=15992879\r\nFocus Color2=2295541\r\n\r\n"
    "ico3=\r\nTitle3=默认标题\r\nLink3=\r\nColor3=15992879\r\nFocus Color3=2295541\r\n\r\n"
    "ico4=\r\nTitle4=默认标题\r\nLink4=\r\nColor4=15992879\r\nFocus Color4=2295541\r\n\r\n"
    "ico5=\r\nTitle5=默认标题\r\nLink5=\r\nColor5=15992879\r\nFocus Color5=2295541\r\n\r\n"
    "ico6=\r\nTitle6=默认标题\r\nLink6=\r\nColor6=15992879\r\nFocus Color6=2295541\r\n\r\n"
    "ico7=\r\nTitle7=默认标题\r\nLink7=\r\nColor7=15992879\r\nFocus Color7=2295541\r\n\r\n"
    "ico8=\r\nTitle8=默认标题\r\nLink8=\r\nColor8=15992879\r\nFocus Color8=2295541\r\n\r\n"
    "ico9=\r\nTitle9=默认标题\r\nLink9=\r\nColor9=15992879\r\nFocus Color9=2295541\r\n\r\n"
    "ico10=\r\nTitle10=默认标题\r\nLink10=\r\nColor10=15992879\r\nFocus Color10=2295541\r\n\r\n"
    "ico11=\r\nTitle11=默认标题\r\nLink11=\r\nColor11=15992879\r\nFocus Color11=2295541\r\n\r\n"
    "ico12=\r\nTitle12=默认标题\r\nLink12=\r\nColor12=15992879\r\nFocus Color12=2295541";

const unsigned char kQuickIni[] =
    "[config]\r\n"
    "Title1=默认标题\r\nico1=\r\nLink1=\r\nColor1=15992879\r\nFocus Color1=2295541\r\n\r\n"
    "Title2=默认标题\r\nico2=\r\nLink2=\r\nColor2=15992879\r\nFocus Color3=2295541\r\n\r\n"
    "Title3=默认标题\r\nico3=\r\nLink3=\r\nColor3=15992879\r\nFocus Color3=2295541\r\n\r\n"
    "Title4=默认标题\r\nico4=\r\nLink4=\r\nColor4=15992879\r\nFocus Color4=2295541\r\n\r\n"
    "Title5=默认标题\r\nico5=\r\nLink5=\r\nColor5=15992879\r\nFocus Color5=2295541\r\n\r\n"
    "Title6=默认标题\r\nico6=\r\nLink6=\r\nColor6=15992879\r\nFocus Color6=2295541\r\n\r\n"
    "Title7=默认标题\r\nico7=\r\nLink7=\r\nColor7=15992879\r\nFocus Color7=2295541\r\n"
    "Focus Color2=2295541\r\n";

}  // namespace

const Block CoofigIniDefault{kCoofigIni, sizeof kCoofigIni - 1};
const Block QuickIniDefault{kQuickIni, sizeof kQuickIni - 1};

// blocks.S writes each Block as a pointer-sized data address, then a 32-bit size.
static_assert(offsetof(Block, size) == sizeof(void*) && sizeof(Block) == 2 * sizeof(void*),
              "Block layout of blocks.S");

}  // namespace payload
