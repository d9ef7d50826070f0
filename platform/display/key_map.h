// X key symbols as the virtual keys of a US keyboard.
#pragma once

#include <cstdint>

namespace lumaro::display {

// The virtual key of an unshifted key symbol, 0 for none.
int VirtualKeyOf(std::uint32_t keysym);

}  // namespace lumaro::display
