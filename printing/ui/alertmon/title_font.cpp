/*
 * Copies the dialog's font and overrides width, weight, height and, in the Thai case, the face;
 * the other fields pass through.
 */
#include "printing/ui/alertmon/title_font.h"

#include <cstring>

namespace alertmon {

bool IsBeforeVersion4(std::uint32_t version) {
  std::uint32_t major = version & 0xFF, minor = (version >> 8) & 0xFF;
  return major < 3 || (major == 3 && minor < 95);
}

LOGFONTA TitleFontOf(const LOGFONTA& dialog_font, std::uint32_t version, std::uint16_t asian_env) {
  LOGFONTA font = dialog_font;
  font.lfWidth = 0;
  font.lfWeight = 700;
  if (IsBeforeVersion4(version) && asian_env == 8) {
    font.lfHeight = 30;
    // Clearing first and copying one byte less than the array keeps the name terminated.
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::strncpy(font.lfFaceName, "FreesiaUPC", sizeof font.lfFaceName - 1);
  } else {
    font.lfHeight = 20;
  }
  return font;
}

}  // namespace alertmon
