// What the clipboard tests and their peer program agree on: the window the
// peer owns the clipboard with, and the packed DIB it renders.
#pragma once

#include <cstdint>

namespace clipboard_peer {

inline constexpr const char* kClass = "ClipboardPeer";

// A 2 x 1 picture at 24 bits: the 40-byte header, then one row of two
// pixels (blue, green, red each) padded to 8 bytes.
inline constexpr std::uint8_t kDib[48] = {
    40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,  // size, width, height, planes, bits
    0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    // compression, image size, resolutions
    0, 0, 0, 0, 0, 0, 0, 0,                            // colours used, important
    0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0, 0, 0};

}  // namespace clipboard_peer
