#include "printing/driver/gdibridge/user_mode/bidi_switch.h"

#include "printing/common/per_cis.h"

namespace gdibridge {
namespace {
constexpr const char16_t* kBidi = u"Bidi";
}

BOOL TurnBiDiOff(std::uint16_t* saved) {
  std::int32_t error = 0;
  PerMachine machine(&error);
  *saved = machine.RetrieveWord(kBidi);
  const std::uint16_t off = 0;
  machine.StoreWord(kBidi, off);
  return TRUE;
}

BOOL RestoreBidiValue(std::uint16_t saved) {
  std::int32_t error = 0;
  PerMachine machine(&error);
  if (machine.RetrieveWord(kBidi) == 0 && saved != 0) machine.StoreWord(kBidi, saved);
  return TRUE;
}

}  // namespace gdibridge
