// The page geometry of a session's device: the printable page length of the
// loaded paper, the pen class, object 34, and the paper's margins from the
// product INI.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devgate/dev/dev_info.h"
#include "devgate/frame/frame_product_ini.h"
#include "devgate/page/page_convert.h"
#include "devgate/pml/pml_access.h"
#include "devgate/updn/updn_types.h"

namespace devgate {
namespace {

constexpr DWORD kObjPaperCode = 103;
constexpr DWORD kObjPenIds = 116;
constexpr DWORD kObj34 = 34;
constexpr LONG kDefaultLength = 36000;  // 15 inches in 2400ths

LONG LengthOfPaper(DWORD code) {
  switch (code) {
    case 2: return 26400;
    case 26: return 28063;
    case 3: return 33600;
    default: return kDefaultLength;
  }
}

// Up to seven numbers separated by blanks or commas; the rest 0.
void ParseMargins(const char* text, SHORT* margins) {
  for (int i = 0; i < kPageMargins; ++i) margins[i] = 0;
  const char* p = text;
  for (int i = 0; i < kPageMargins; ++i) {
    while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    if (!*p) break;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p) break;
    margins[i] = static_cast<SHORT>(v);
    p = end;
  }
}

}  // namespace

LONG GetPageGeometry(const UpDnSession& s, DWORD* value1, DWORD* pen_class, SHORT* margins, DWORD* object34) {
  DWORD paper = 2;
  LONG length = kDefaultLength;
  if (s.pmlReg) {
    DWORD code = 0;
    if (PmlGetInt(s.pmlReg, kObjPaperCode, &code) == 0) {
      paper = code;
      length = LengthOfPaper(code);
    }
  }
  if (pen_class) {
    char pens[33] = "";
    *pen_class = s.pmlReg && PmlGetString(s.pmlReg, kObjPenIds, pens, 32) == 0 ? vdiPMLDecodePenIDStr(pens) >> 16 : 1;
  }
  if (object34) {
    DWORD v = 0;
    *object34 = s.pmlReg && PmlGetInt(s.pmlReg, kObj34, &v) == 0 ? v : 0;
  }
  if (value1) *value1 = 0;
  if (margins) {
    std::string ini = ProductIniOfDevice(s.device);
    char key[24], section[24], text[128] = "";
    std::snprintf(key, sizeof key, "Margin%lu", static_cast<unsigned long>(paper));
    std::snprintf(section, sizeof section, "Model %lu", static_cast<unsigned long>(VdiDevInfoItem(s.device, 2)));
    if (!ini.empty() && GetPrivateProfileString(section, key, "", text, sizeof text, ini.c_str()) == 0) {
      GetPrivateProfileString("Product Baselines", key, "", text, sizeof text, ini.c_str());
    }
    ParseMargins(text, margins);
  }
  return length;
}

}  // namespace devgate
