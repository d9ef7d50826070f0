// The IEEE 1284 device ID text: pairs "KEY:value;" as the device sends
// them. The parser works in place: each colon and semicolon becomes a zero
// byte, so every value can be read at its stored position.
#pragma once

#include "devgate/devgate.h"

namespace devgate {

// Keys in their order (a key is recognised when the text before the colon
// begins with it); field entry k + 1 holds key k's value position.
inline constexpr const char* kDeviceIdKeys[] = {"MFG", "MDL", "CMD", "   ", "CLASS", "DESCRIPTION", "REV", "STATUS"};
inline constexpr int kDeviceIdKeyCount = 8;
inline constexpr int kKeyMfg = 0;
inline constexpr int kKeyMdl = 1;
inline constexpr int kKeyRev = 6;
inline constexpr int kKeyStatus = 7;

// Fills entries 1 to 8 of `fields` (positions, -1 for a missing key) and
// answers the STATUS value (0 when missing). A position past what a signed
// 16-bit entry holds counts as missing.
LONG VdiParseDeviceId(char* text, SHORT* fields);

// Reads the port's device ID (256 characters) and copies the value of key
// `key` into `buffer` when the ID has it (an empty text when not); answers
// the read's result.
VdiError VdiDeviceIdField(WORD port, int key, LPSTR buffer, int size);

// A channel library result in the MLC block: a negative code plus -512,
// as a signed 16-bit value; counts pass as they are.
VdiError MlcResult(LONG result);

}  // namespace devgate
