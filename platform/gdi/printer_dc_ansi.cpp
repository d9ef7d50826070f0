// The 8-bit device mode, converted field by field to the wide form the
// printer DC takes.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/code_page.h"
#include "platform/gdi/printing.h"

namespace lumaro::gdi {

namespace {

// The 8-bit record's bytes up to dmFields, which every devmode has.
constexpr WORD kSmallestDevmodeA = offsetof(DEVMODEA, dmOrientation);

template <std::size_t N>
void WidenName(const BYTE (&in)[N], WCHAR (&out)[N]) {
  std::size_t length = 0;
  while (length < N && in[length]) ++length;
  std::u16string wide = AnsiToUtf16(std::string_view(reinterpret_cast<const char*>(in), length));
  std::size_t n = std::min(wide.size(), N - 1);
  std::memset(out, 0, sizeof out);
  std::memcpy(out, wide.data(), n * sizeof(WCHAR));
}

}  // namespace

bool WideDevmode(const DEVMODEA* in, std::vector<BYTE>* out) {
  if (!in || !out) return false;
  WORD size = in->dmSize;
  WORD extra = in->dmDriverExtra;
  if (size < kSmallestDevmodeA || size > sizeof(DEVMODEA) ||
      static_cast<std::size_t>(size) + extra > kMaxDevmodeBytes)
    return false;
  // Only the fields the record's size covers are read; the rest stay zero.
  DEVMODEA a{};
  std::memcpy(&a, in, size);
  DEVMODEW w{};
  WidenName(a.dmDeviceName, w.dmDeviceName);
  w.dmSpecVersion = a.dmSpecVersion;
  w.dmDriverVersion = a.dmDriverVersion;
  w.dmSize = sizeof(DEVMODEW);  // the fields past the 8-bit record's size are zero; dmFields says which count
  w.dmDriverExtra = extra;
  w.dmFields = a.dmFields;
  w.dmOrientation = a.dmOrientation;
  w.dmPaperSize = a.dmPaperSize;
  w.dmPaperLength = a.dmPaperLength;
  w.dmPaperWidth = a.dmPaperWidth;
  w.dmScale = a.dmScale;
  w.dmCopies = a.dmCopies;
  w.dmDefaultSource = a.dmDefaultSource;
  w.dmPrintQuality = a.dmPrintQuality;
  w.dmColor = a.dmColor;
  w.dmDuplex = a.dmDuplex;
  w.dmYResolution = a.dmYResolution;
  w.dmTTOption = a.dmTTOption;
  w.dmCollate = a.dmCollate;
  WidenName(a.dmFormName, w.dmFormName);
  w.dmLogPixels = a.dmLogPixels;
  w.dmBitsPerPel = a.dmBitsPerPel;
  w.dmPelsWidth = a.dmPelsWidth;
  w.dmPelsHeight = a.dmPelsHeight;
  w.dmNup = a.dmNup;
  w.dmDisplayFrequency = a.dmDisplayFrequency;
  w.dmICMMethod = a.dmICMMethod;
  w.dmICMIntent = a.dmICMIntent;
  w.dmMediaType = a.dmMediaType;
  w.dmDitherType = a.dmDitherType;
  w.dmReserved1 = a.dmReserved1;
  w.dmReserved2 = a.dmReserved2;
  w.dmPanningWidth = a.dmPanningWidth;
  w.dmPanningHeight = a.dmPanningHeight;
  out->assign(static_cast<std::size_t>(w.dmSize) + extra, 0);
  std::memcpy(out->data(), &w, std::min<std::size_t>(w.dmSize, sizeof w));
  // The driver's private bytes follow the public part in both forms.
  std::memcpy(out->data() + w.dmSize, reinterpret_cast<const BYTE*>(in) + size, extra);
  return true;
}

}  // namespace lumaro::gdi
