// The viewer's settings in section "Viewer" of the product INI: read at
// start (each missing key written with its default) and written back at exit.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace docscope {

inline constexpr const char* kViewerSection = "Viewer";

// Bitonal scaling when painting.
inline constexpr int kBitonalNormal = 0;
inline constexpr int kBitonalFavourBlack = 1;
inline constexpr int kBitonalGrey = 2;

struct DisplayOptions {
  int bitonal_scaling = kBitonalFavourBlack;
  int ordered_dither = 1;           // 1 ordered, 0 error diffusion
  int auto_palette = 1;             // 1 automatic, 0 fixed
  int horizontal_thumbnails = 1;    // 1 horizontal, 0 vertical
};

struct ViewerSettings {
  DisplayOptions display;
  BOOL power_user = FALSE;
  BOOL annotation_tools_sticky = FALSE;
};

// Reads the section from `ini`, writing each missing key's default.
ViewerSettings ReadViewerSettings(const std::string& ini);
// "B&W Views" as written: "Normal", "Black" or "Gray".
const char* BitonalScalingText(int scaling);
void WriteBitonalScaling(const std::string& ini, int scaling);
void WritePalette(const std::string& ini, int auto_palette);
// The kit's display mode bits for the options.
DWORD KitDisplayModeOf(const DisplayOptions& options);

}  // namespace docscope
