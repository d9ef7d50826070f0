// The stored devmode's fields by name, offset and width, as the record's
// layout tables give them, read and written byte by byte: the tests judge
// the library's records with this, not with its own struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace devmode_test {

struct FieldSpec {
  const char* name;
  std::size_t offset;
  std::size_t width;  // bytes: 2 or 4 (numbers); strings are handled apart
};

inline const std::vector<FieldSpec>& Fields() {
  static const std::vector<FieldSpec> fields = {
      // Public part (DEVMODEW).
      {"dmSpecVersion", 64, 2}, {"dmDriverVersion", 66, 2}, {"dmSize", 68, 2}, {"dmDriverExtra", 70, 2},
      {"dmFields", 72, 4}, {"dmOrientation", 76, 2}, {"dmPaperSize", 78, 2}, {"dmPaperLength", 80, 2},
      {"dmPaperWidth", 82, 2}, {"dmScale", 84, 2}, {"dmCopies", 86, 2}, {"dmDefaultSource", 88, 2},
      {"dmPrintQuality", 90, 2}, {"dmColor", 92, 2}, {"dmDuplex", 94, 2}, {"dmYResolution", 96, 2},
      {"dmTTOption", 98, 2}, {"dmCollate", 100, 2}, {"dmLogPixels", 166, 2}, {"dmBitsPerPel", 168, 4},
      {"dmPelsWidth", 172, 4}, {"dmPelsHeight", 176, 4}, {"dmNup", 180, 4}, {"dmDisplayFrequency", 184, 4},
      {"dmICMMethod", 188, 4}, {"dmICMIntent", 192, 4}, {"dmMediaType", 196, 4}, {"dmDitherType", 200, 4},
      // Private part.
      {"signature", 220, 4}, {"customInInches", 738, 2}, {"qualityType", 740, 2}, {"mediaType", 742, 2},
      {"manualColor", 744, 2}, {"colorSettingA", 746, 2}, {"grayscale", 748, 2}, {"colorLevel", 750, 2},
      {"paperSource", 752, 2}, {"colorSettingB", 754, 4}, {"reverseOrder", 758, 4}, {"mirror", 762, 4},
      {"banner", 766, 2}, {"paperOption", 768, 2}, {"xResolution", 770, 2}, {"yResolution", 772, 2},
      {"printableWidthMm", 774, 2}, {"printableLengthMm", 776, 2}, {"printableWidth", 778, 2},
      {"printableLength", 780, 2}, {"customWidth", 782, 2}, {"customLength", 784, 2}, {"leftMargin", 786, 2},
      {"topMargin", 788, 2}, {"paperWidth", 790, 2}, {"paperLength", 792, 2}, {"userModeText", 794, 4},
      {"pagesPerSheet", 798, 2}, {"posterTiles", 800, 2}, {"viewGrow", 802, 2}, {"leftToRight", 804, 4},
      {"topToBottom", 808, 4}, {"acrossFirst", 812, 4}, {"drawBorders", 816, 4}, {"layoutOption", 820, 4},
      {"posterMarks", 824, 4}, {"viewGrowByPercent", 828, 4}, {"viewGrowPercent", 832, 2},
      {"viewGrowPaper", 834, 2}, {"endSignature", 1348, 4},
  };
  return fields;
}

// UTF-16 areas: offset and capacity in units.
inline constexpr std::size_t kDeviceNameAt = 0, kDeviceNameUnits = 32;
inline constexpr std::size_t kFormNameAt = 102, kFormNameUnits = 32;
inline constexpr std::size_t kPrinterNameAt = 224, kPrinterNameUnits = 257;
inline constexpr std::size_t kDocumentNameAt = 836, kDocumentNameUnits = 256;
inline constexpr std::size_t kRecordSize = 1352;

inline const FieldSpec& Spec(const std::string& name) {
  for (const FieldSpec& f : Fields())
    if (name == f.name) return f;
  throw std::invalid_argument("no devmode field " + name);
}

inline std::uint32_t Get(const void* record, const std::string& name) {
  const FieldSpec& f = Spec(name);
  const auto* p = static_cast<const std::uint8_t*>(record) + f.offset;
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < f.width; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}

inline void Put(void* record, const std::string& name, std::uint32_t value) {
  const FieldSpec& f = Spec(name);
  auto* p = static_cast<std::uint8_t*>(record) + f.offset;
  for (std::size_t i = 0; i < f.width; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::u16string GetText(const void* record, std::size_t at, std::size_t units) {
  const auto* p = static_cast<const std::uint8_t*>(record) + at;
  std::u16string out;
  for (std::size_t i = 0; i < units; ++i) {
    char16_t c = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

inline void PutText(void* record, std::size_t at, const std::u16string& text) {
  auto* p = static_cast<std::uint8_t*>(record) + at;
  for (std::size_t i = 0; i < text.size(); ++i) {
    p[2 * i] = static_cast<std::uint8_t>(text[i]);
    p[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
  }
}

}  // namespace devmode_test
