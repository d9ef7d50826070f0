// The device INI's scan settings for scans without a dialog.
#include "apps/homebase/scan/scan_settings.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace homebase {
namespace {

constexpr std::size_t kTextRoom = 520;
constexpr std::int32_t kClassBilevel = 5, kClassColour = 6;
constexpr std::int32_t kFullScale = 100;

std::optional<std::string> Text(const IniText* ini, const char* section, const char* key) {
  if (!ini) return std::nullopt;
  std::optional<std::string> value = ini->Value(section, key);
  if (value && value->size() > kTextRoom) value->resize(kTextRoom);
  return value;
}

// As the profile reads a number: its leading decimal digits, 0 for none.
// A value beyond 32 bits is no table's row.
long long Number(const IniText* ini, const char* section, const char* key, long long fallback) {
  std::optional<std::string> text = Text(ini, section, key);
  return text ? std::strtoll(text->c_str(), nullptr, 10) : fallback;
}

std::int32_t ClassOf(std::int32_t bits) { return bits == 1 ? kClassBilevel : kClassColour; }

// 0-4 give 0, 25, 50, 75 and 100; anything else 50.
std::int32_t Brightness(long long index) { return index >= 0 && index <= 4 ? static_cast<std::int32_t>(index * 25) : 50; }

void Preset(ScanToViewerParams& p, std::int32_t dpi, std::int32_t bits, std::int32_t compression, std::int32_t crop) {
  p.x_resolution = p.y_resolution = dpi;
  p.bits_per_pixel = bits;
  p.compression = compression;
  p.brightness = 50;
  p.crop = crop;
  // The presets set the class and scale too, so the first scan never hands
  // over class 0 and scale 0.
  p.image_class = ClassOf(bits);
  p.scale = kFullScale;
}

void Custom(const IniText* ini, ScanToViewerParams& p) {
  long long depth = Number(ini, "SCAN", "CustomBitdepth", -1);
  p.bits_per_pixel = depth == 1 ? 8 : depth == 2 ? 24 : 1;
  p.image_class = ClassOf(p.bits_per_pixel);
  const bool bilevel = p.bits_per_pixel == 1;
  static constexpr std::int32_t kResolutions[] = {75, 100, 150, 200, 300, 600, 1200};
  long long res = Number(ini, "SCAN", "CustomRes", -1);
  std::int32_t dpi = res >= 0 && res <= 6 ? kResolutions[res] : 300;
  if (bilevel && (res == 0 || res == 1)) dpi = 150;
  p.x_resolution = p.y_resolution = dpi;
  p.brightness = Brightness(Number(ini, "SCAN", "CustomContrast", -1));
  if (bilevel) {
    p.compression = 0;
  } else {
    long long level = Number(ini, "SCAN", "CustomCompress", -2);
    if (level == 0) p.compression = static_cast<std::int32_t>(Number(ini, "SCAN", "CompressHi", 39));
    else if (level == 1) p.compression = static_cast<std::int32_t>(Number(ini, "SCAN", "CompressMed", 4));
    else if (level == 2) p.compression = static_cast<std::int32_t>(Number(ini, "SCAN", "CompressLo", 1));
    else p.compression = 0;
  }
  long long crop = Number(ini, "SCAN", "CustomCropStraight", -1);
  p.crop = crop == 0 ? 0 : crop == 1 ? 1 : 2;
  p.scale = kFullScale;
  p.ocr = 0;
}

}  // namespace

void ApplyDocTypeSettings(const IniText* ini, ScanToViewerParams& p) {
  if (!ini) {
    p.x_resolution = p.y_resolution = 300;
    p.bits_per_pixel = 24;
    p.compression = 4;
    p.brightness = 50;
    p.image_class = kClassColour;
    p.scale = kFullScale;
    p.ocr = 0;
    return;
  }
  std::string type = Text(ini, "SCAN", "ScanDocType").value_or("ScanDocTypePhoto");
  if (type == "ScanDocTypePhoto") {
    Preset(p, 150, 24, 1, 0);
  } else if (type == "ScanDocTypeText") {
    Preset(p, 300, 1, 4, 2);
    p.ocr = Text(ini, "SCAN", "ScanOcr").value_or("ScanOcrOff") == "ScanOcrOn" ? 1 : 0;
  } else if (type == "ScanDocTypeMixed") {
    Preset(p, 300, 24, 4, 2);
  } else if (type == "ScanDocTypeCustom") {
    Custom(ini, p);
  }
}

void ApplyEmailSettings(const IniText* ini, bool colour_device, ScanToViewerParams& p) {
  long long type = Number(ini, "ScanToEmail", "ImageType", colour_device ? 2 : 1);
  p.bits_per_pixel = type == 0 ? 1 : type == 1 ? 8 : 24;
  p.image_class = ClassOf(p.bits_per_pixel);
  static constexpr std::int32_t kResolutions[] = {75, 100, 150, 200, 300};
  long long res = Number(ini, "ScanToEmail", "Resolution", -1);
  if (p.bits_per_pixel == 1 && Text(ini, "ScanToEmail", "Resolution")) res += 2;
  p.x_resolution = p.y_resolution = res >= 0 && res <= 4 ? kResolutions[res] : 150;
  p.brightness = Brightness(Number(ini, "ScanToEmail", "Brightness", 2));
  long long level = Number(ini, "ScanToEmail", "Compression", 1);
  p.compression = level == 0 ? 39 : level == 1 ? 4 : level == 2 ? 1 : 0;
  p.crop = Number(ini, "ScanToEmail", "Crop", 1) == 0 ? 2 : 1;
  p.scale = kFullScale;
  p.ocr = 0;
  p.reserved = 0;
}

}  // namespace homebase
