// Seeding the dialog record from [SCAN], writing the choice back, and the
// mapping of a choice to scan parameters.
#include "scan/scanport/scan_settings.h"

#include <cstdlib>
#include <cstring>

#include "platform/windows.h"

namespace scanport {
namespace {

constexpr char kSection[] = "SCAN";
constexpr const char* kDocTypeNames[] = {"ScanDocTypePhoto", "ScanDocTypeText", "ScanDocTypeMixed",
                                         "ScanDocTypeCustom"};
constexpr LONG kText = 1, kCustom = 3;

// A key's value as a whole decimal number within [low, high], else `fallback`.
// Read as text: a value of any length or form is no index.
LONG ReadIndex(const std::string& ini, const char* key, LONG low, LONG high, LONG fallback) {
  char text[16] = "";
  DWORD n = GetPrivateProfileString(kSection, key, "", text, sizeof text, ini.c_str());
  // A value that fills the buffer returns 15, its size less one, and may have been cut, so it is
  // refused; up to 14 characters are accepted.
  if (n == 0 || n >= sizeof text - 1) return fallback;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // The whole text must be a number: \"3\" passes, \"3x\" does not. A number too large for a long
  // is clamped by strtol and then fails the range test.
  if (end == text || *end != '\0' || value < low || value > high) return fallback;
  return static_cast<LONG>(value);
}

// A missing key gives an empty string, which matches none of the names it is compared with. A
// value over 63 characters is cut, which is still longer than those names.
std::string ReadText(const std::string& ini, const char* key) {
  char text[64] = "";
  GetPrivateProfileString(kSection, key, "", text, sizeof text, ini.c_str());
  return text;
}

void WriteNumber(const std::string& ini, const char* key, LONG value) {
  WritePrivateProfileString(kSection, key, std::to_string(value).c_str(), ini.c_str());
}

LONG CompressionValue(const std::string& ini, const char* key, LONG fallback) {
  LONG value = fallback;
  if (!ini.empty()) value = static_cast<LONG>(GetPrivateProfileInt(kSection, key, fallback, ini.c_str()));
  // Keeps the low 16 bits, so a stored 65537 becomes 1.
  return value & 0xFFFF;
}

}  // namespace

ScanUIParameters SeedScanSettings(const std::string& ini, DialogKind kind) {
  // The values are positional and must follow the field order of ScanUIParameters. The index
  // fields carry the same defaults as the fallbacks below, so a missing INI and missing keys give
  // the same record.
  ScanUIParameters p{0, 2, 2, 2, 0, 1, 0, 0, 0, 0, 0, 2};
  if (ini.empty()) return p;
  bool suite = kind == DialogKind::kSuite;
  std::string doc_type = ReadText(ini, "ScanDocType");
  for (LONG i = 0; i < 4; ++i)
    if (doc_type == kDocTypeNames[i]) p.documentType = i;
  // The saved OCR switch counts only for a text document in the suite dialog; otherwise OCR stays
  // off.
  if (suite && p.documentType == kText) p.ocr = ReadText(ini, "ScanOcr") == "ScanOcrOn" ? 1 : 0;
  p.brightness = ReadIndex(ini, "CustomContrast", 0, 4, 2);
  p.imageType = ReadIndex(ini, "CustomBitdepth", 0, 2, 2);
  p.resolution = ReadIndex(ini, "CustomRes", 0, 6, 2);
  p.compression = ReadIndex(ini, "CustomCompress", 0, 2, 1);
  p.noEnlargementTip = ReadIndex(ini, "CustomNoEnlgDYK", 0, 1, 0);
  if (suite) {
    p.noOcrTip = ReadIndex(ini, "CustomNoOcrDYK", 0, 1, 0);
    p.no300Tip = ReadIndex(ini, "CustomNo300DYK", 0, 1, 0);
  }
  p.no600Tip = ReadIndex(ini, "CustomNo600DYK", 0, 1, 0);
  p.no1200Tip = ReadIndex(ini, "CustomNo1200DYK", 0, 1, 0);
  p.crop = ReadIndex(ini, "CustomCropStraight", 0, 2, 2);
  // The TWAIN dialog offers neither 600 nor 1200 dpi.
  if (!suite && p.resolution >= 5) p.resolution = 2;
  return p;
}

void WriteScanSettings(const std::string& ini, const ScanUIParameters& choice, DialogKind kind) {
  if (ini.empty()) return;
  WriteNumber(ini, "CustomNoEnlgDYK", choice.noEnlargementTip);
  if (kind == DialogKind::kSuite) {
    WriteNumber(ini, "CustomNoOcrDYK", choice.noOcrTip);
    WriteNumber(ini, "CustomNo300DYK", choice.no300Tip);
  }
  // The modeless TWAIN dialog leaves these two tips as saved; the suite and modal TWAIN dialogs
  // write them.
  if (kind != DialogKind::kTwain) {
    WriteNumber(ini, "CustomNo600DYK", choice.no600Tip);
    WriteNumber(ini, "CustomNo1200DYK", choice.no1200Tip);
  }
  // The tips above are saved for every document type, the custom values only for Custom. Choosing
  // photo, text or mixed therefore keeps the last custom settings in the INI.
  if (choice.documentType != kCustom) return;
  WriteNumber(ini, "CustomContrast", choice.brightness);
  WriteNumber(ini, "CustomBitdepth", choice.imageType);
  WriteNumber(ini, "CustomRes", choice.resolution);
  WriteNumber(ini, "CustomCompress", choice.compression);
  WriteNumber(ini, "CustomCropStraight", choice.crop);
}

DeviceCompression ReadDeviceCompression(const std::string& ini) {
  DeviceCompression c;
  c.high = CompressionValue(ini, "CompressHi", 39);
  c.medium = CompressionValue(ini, "CompressMed", 4);
  c.low = CompressionValue(ini, "CompressLo", 1);
  return c;
}

void ApplyScanChoice(const ScanUIParameters& choice, const DeviceCompression& compression, DialogKind kind,
                     ScanParameters& out) {
  bool modal_twain = kind == DialogKind::kTwainModal;
  out.ocr = choice.ocr;
  static constexpr LONG kResolutions[] = {75, 100, 150, 200, 300, 600, 1200};
  // Index 4 gives 300 dpi, and so does an index outside the table, such as -1 or 7.
  LONG dpi = choice.resolution >= 0 && choice.resolution <= 6 ? kResolutions[choice.resolution] : 300;
  // Only black and white is raised: index 0 gives 150 dpi for image type 0 but stays at 75 for
  // colour.
  if (modal_twain && choice.imageType == 0 && (choice.resolution == 0 || choice.resolution == 1)) dpi = 150;
  out.xResolution = out.yResolution = dpi;
  // Five steps of 25: index 3 gives 75, and an index outside 0 to 4 gives the middle value, 50.
  switch (choice.brightness) {
    case 0: out.brightness = 0; break;
    case 1: out.brightness = 25; break;
    case 3: out.brightness = 75; break;
    case 4: out.brightness = 100; break;
    default: out.brightness = 50; break;
  }
  // An image type outside 0 to 2 becomes one bit only for the modal TWAIN dialog; for the other
  // kinds it falls through to 24 bits.
  if (choice.imageType == 0 || (modal_twain && (choice.imageType < 0 || choice.imageType > 2))) {
    out.bitsPerPixel = 1;
    out.imageClass = 5;
  } else if (choice.imageType == 1) {
    out.bitsPerPixel = 8;
    out.imageClass = 6;
  } else {
    out.bitsPerPixel = 24;
    out.imageClass = 6;
  }
  // The zero stays for one-bit images and for an index outside 0 to 2. A colour choice with index
  // 1 takes the medium value, 4 unless the INI holds another.
  out.compression = 0;
  if (out.bitsPerPixel != 1) {
    if (choice.compression == 0) out.compression = compression.high;
    if (choice.compression == 1) out.compression = compression.medium;
    if (choice.compression == 2) out.compression = compression.low;
  }
  out.scale = 100;
  // Any crop choice other than 0 or 1 becomes 2, so the stored mode stays within 0 to 2.
  out.cropMode = choice.crop == 0 ? 0 : choice.crop == 1 ? 1 : 2;
  if (modal_twain) return;
  // The dialog's index is renumbered, not copied: 0 becomes 2, 1 stays 1, 2 becomes 3, and custom
  // or an unknown index becomes 0.
  switch (choice.documentType) {
    case 0: out.documentType = 2; break;
    case 1: out.documentType = 1; break;
    case 2: out.documentType = 3; break;
    default: out.documentType = 0; break;
  }
}

}  // namespace scanport
