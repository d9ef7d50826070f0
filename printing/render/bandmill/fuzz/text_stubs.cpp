// Stand-ins for the system-drawn text, which needs the platform's graphics:
// the fuzz target never sets it up.
#include "printing/render/bandmill/glyph_source.h"
#include "printing/render/bandmill/user_mode_text.h"

namespace bandmill {

const UserModeTextCalls& GetUserModeTextCalls() {
  static const UserModeTextCalls calls = {[]() -> UserModeTextState* { return nullptr; }, nullptr, nullptr, nullptr,
                                          nullptr};
  return calls;
}
int OpenUserModeText(UserModeTextState*, const char16_t*, const std::uint16_t*, const std::uint16_t*, std::int32_t,
                     std::int32_t) {
  return 0;
}
int DrawUserModeText(RBPAGEHANDLE*, void*, UserModeTextState*, const TextPacket&, const QXRECT*) { return 0; }
void CloseUserModeText(UserModeTextState*) {}
// Fonts are never realised by the replay.
bool MeasureFont(RBPHYSFONT*) { return false; }

}  // namespace bandmill
