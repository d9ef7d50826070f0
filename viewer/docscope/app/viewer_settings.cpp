// Section "Viewer" of the product INI.
#include "viewer/docscope/app/viewer_settings.h"

#include <strings.h>

#include "platform/imagekit/imagekit.h"
#include "platform/kernel/profile.h"

namespace docscope {

namespace {

// The key's text, or `fallback` written in its place when the key is missing.
std::string ReadOrWrite(const std::string& ini, const char* key, const char* fallback) {
  char buffer[64] = {};
  constexpr const char* kMissing = "\x01missing";
  GetPrivateProfileString(kViewerSection, key, kMissing, buffer, sizeof buffer, ini.c_str());
  if (std::string(buffer) == kMissing) {
    WritePrivateProfileString(kViewerSection, key, fallback, ini.c_str());
    return fallback;
  }
  return buffer;
}

bool Is(const std::string& text, const char* word) { return strcasecmp(text.c_str(), word) == 0; }

}  // namespace

ViewerSettings ReadViewerSettings(const std::string& ini) {
  ViewerSettings s;
  std::string bw = ReadOrWrite(ini, "B&W Views", "Gray");
  s.display.bitonal_scaling = Is(bw, "Normal") ? kBitonalNormal : Is(bw, "Gray") ? kBitonalGrey : kBitonalFavourBlack;
  s.power_user = Is(ReadOrWrite(ini, "PU", "FALSE"), "TRUE");
  s.annotation_tools_sticky = Is(ReadOrWrite(ini, "Annotation Tools Sticky", "FALSE"), "TRUE");
  s.display.auto_palette = Is(ReadOrWrite(ini, "Palette", "Auto"), "Auto") ? 1 : 0;
  s.display.horizontal_thumbnails = Is(ReadOrWrite(ini, "Thumbnail Orientation", "Horizontal"), "Horizontal") ? 1 : 0;
  return s;
}

const char* BitonalScalingText(int scaling) {
  switch (scaling) {
    case kBitonalNormal: return "Normal";
    case kBitonalGrey: return "Gray";
    default: return "Black";
  }
}

void WriteBitonalScaling(const std::string& ini, int scaling) {
  WritePrivateProfileString(kViewerSection, "B&W Views", BitonalScalingText(scaling), ini.c_str());
}

void WritePalette(const std::string& ini, int auto_palette) {
  WritePrivateProfileString(kViewerSection, "Palette", auto_palette ? "Auto" : "Fixed", ini.c_str());
}

DWORD KitDisplayModeOf(const DisplayOptions& options) {
  DWORD mode = 0;
  if (options.ordered_dither) mode |= kKitDisplayOrderedDither;
  if (options.bitonal_scaling == kBitonalGrey) mode |= kKitDisplayScaleToGrey;
  if (options.bitonal_scaling == kBitonalFavourBlack) mode |= kKitDisplayFavourBlack;
  if (!options.auto_palette) mode |= kKitDisplayFixedPalette;
  return mode;
}

}  // namespace docscope
