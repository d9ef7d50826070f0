// The 8-bit device mode, converted field by field to and from the wide form
// the printer DC takes.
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

// The fields both forms share, which are numbers and copy as they are.
template <class From, class To>
void CopyNumbers(const From& a, To& w) {
  w.dmSpecVersion = a.dmSpecVersion;
  w.dmDriverVersion = a.dmDriverVersion;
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
}

template <std::size_t N>
void NarrowName(const WCHAR (&in)[N], BYTE (&out)[N]) {
  std::size_t length = 0;
  while (length < N && in[length]) ++length;
  std::string ansi = Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(in), length));
  std::memset(out, 0, sizeof out);
  std::memcpy(out, ansi.data(), std::min(ansi.size(), N - 1));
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
  CopyNumbers(a, w);
  w.dmSize = sizeof(DEVMODEW);  // the fields past the 8-bit record's size are zero; dmFields says which count
  w.dmDriverExtra = extra;
  WidenName(a.dmFormName, w.dmFormName);
  out->assign(static_cast<std::size_t>(w.dmSize) + extra, 0);
  std::memcpy(out->data(), &w, std::min<std::size_t>(w.dmSize, sizeof w));
  // The driver's private bytes follow the public part in both forms.
  std::memcpy(out->data() + w.dmSize, reinterpret_cast<const BYTE*>(in) + size, extra);
  return true;
}

bool NarrowDevmode(const DEVMODEW* in, std::size_t size, std::vector<BYTE>* out) {
  constexpr std::size_t kSmallestDevmodeW = offsetof(DEVMODEW, dmOrientation);
  if (!in || !out || size < kSmallestDevmodeW) return false;
  WORD public_size = in->dmSize;
  WORD extra = in->dmDriverExtra;
  if (public_size < kSmallestDevmodeW || static_cast<std::size_t>(public_size) + extra > size ||
      static_cast<std::size_t>(public_size) + extra > kMaxDevmodeBytes)
    return false;
  DEVMODEW w{};
  std::memcpy(&w, in, std::min<std::size_t>(public_size, sizeof w));
  DEVMODEA a{};
  NarrowName(w.dmDeviceName, a.dmDeviceName);
  CopyNumbers(w, a);
  a.dmSize = sizeof(DEVMODEA);
  a.dmDriverExtra = extra;
  NarrowName(w.dmFormName, a.dmFormName);
  out->assign(sizeof(DEVMODEA) + extra, 0);
  std::memcpy(out->data(), &a, sizeof a);
  std::memcpy(out->data() + sizeof a, reinterpret_cast<const BYTE*>(in) + public_size, extra);
  return true;
}

}  // namespace lumaro::gdi

HDC ResetDCA(HDC hdc, const DEVMODEA* devmode) {
  if (!devmode) return ResetDCW(hdc, nullptr);
  std::vector<BYTE> wide;
  if (!lumaro::gdi::WideDevmode(devmode, &wide)) return nullptr;
  return ResetDCW(hdc, reinterpret_cast<const DEVMODEW*>(wide.data()));
}
