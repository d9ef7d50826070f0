// The pens of a colour print session, from the device or the product INI.
#include <string>

#include "devgate/frame/frame_product_ini.h"
#include "devgate/page/page_color.h"
#include "devgate/pml/pml_access.h"

namespace devgate {
namespace {

constexpr DWORD kObjBlackPen = 116, kObjColorPen = 118;
constexpr WORD kPenText = 32;
constexpr WORD kNoPenClass = 0xFFFF;

WORD PenClass(const UpDnSession& s, DWORD object, const char* key) {
  char text[kPenText + 1] = "";
  if (s.pmlReg && PmlGetString(s.pmlReg, object, text, kPenText) >= 0) {
    text[kPenText] = '\0';
    WORD pen_class = static_cast<WORD>(vdiPMLDecodePenIDStr(text) >> 16);
    if (text[0] && pen_class != kNoPenClass) return pen_class;
  }
  std::string ini = ProductIniOfDevice(s.device);
  return static_cast<WORD>(GetPrivateProfileInt("Product Baselines", key, 0, ini.c_str()));
}

}  // namespace

void ReadSessionPens(UpDnSession& s) {
  s.blackPen = PenClass(s, kObjBlackPen, "PrintBlackPen");
  s.colorPen = PenClass(s, kObjColorPen, "PrintColorPen");
}

}  // namespace devgate
