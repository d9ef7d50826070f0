// The status window's state block: one per device, 920 bytes in the
// library's shared area, locked for the length of each message. Every
// field is fixed-width (windows as 32-bit ids, no pointers) so that the
// block keeps its size and layout in every process.
#pragma once

#include <cstdint>

namespace devgate {

inline constexpr int kStatusKindCount = 15;
inline constexpr int kPanelLineSize = 256;  // 255 characters and the end
inline constexpr std::int32_t kNoRow = -1;

struct StatState {
  std::uint32_t flags;          // status flags; 0 idle
  std::int32_t print_page;
  std::int32_t page, pages, copy, copies;
  std::int32_t send_fax_state, receive_fax_state;
  std::int32_t status_popups, error_popups;
  std::int32_t shown_on_request;
  std::int32_t event_row, error_row, activity_row;
  std::int32_t pen_change;
  std::int32_t pen_empty[2];
  std::int32_t pen_class[2];
  std::int32_t photo_icon_shown;
  std::int32_t pen_check_running;
  std::uint32_t buttons;        // the buttons shown
  std::int32_t values[kStatusKindCount];
  char lines[2][kPanelLineSize];
  std::int32_t scroll[2];
  std::int32_t pause[2];
  // The window's own part.
  std::uint32_t window;         // the status window's id, 0 none
  std::int32_t running, closing;
  std::int32_t pending[5];      // fax, copy, scan, e-mail, about requests
  std::int32_t icon_frame, icon_set_loaded;
  std::int32_t animation_frame, animation_loaded;
  std::uint32_t software_enable;  // the "SoftwareEnable" registration
  std::int32_t cycling[5];      // on, active, category, row, count
  std::uint8_t reserved[920 - 748];
};
static_assert(sizeof(StatState) == 920, "the state block keeps its stored size");

// The start values of a state block.
StatState StatStateTemplate();

}  // namespace devgate
