// The message boxes of the device initialization: each kind is shown once
// per device (a bit of the record's shown-messages word) until an
// initialization succeeds and clears the word.
#pragma once

#include <cstdint>
#include <string>

#include "devgate/devgate.h"

namespace devgate {

// Bits of the shown-messages word (record offset 874).
inline constexpr WORD kShownFirmware = 0x01;
inline constexpr WORD kShownSystemFile = 0x02;
inline constexpr WORD kShownCommTest = 0x04;
inline constexpr WORD kShownCountry = 0x08;
inline constexpr WORD kShownFactoryMode = 0x10;
inline constexpr WORD kShownCheckDevice = 0x20;

// The text of string `id` of the library's resources.
std::string InitString(UINT id);

// Shows a box unless its bit is set (then 0), setting the bit: the button
// pressed (1 OK, 2 Cancel).
int InitBoxOnce(std::uint8_t* record, WORD bit, UINT caption, const std::string& text, WORD help_link,
                UINT buttons, DWORD icon_kind);

// "Missing System File" for the first of the device's cache file, its
// parameter definitions and its country's defaults that is missing (or
// `path` when given), once per device.
void MissingSystemFileBox(std::uint8_t* record, const std::string& path = {});

}  // namespace devgate
