// Byte and text copies: reversing bytes in place, counted strings, and
// double-byte characters replaced for the device, which shows only single
// bytes.
#include <algorithm>
#include <cstring>
#include <utility>

#include "devgate/devgate_utils.h"

extern "C" {

void ReverseBytes(LPBYTE bytes, int count) {
  if (!bytes || count < 2) return;
  for (int i = 0; i < count / 2; ++i) std::swap(bytes[i], bytes[count - 1 - i]);
}

void CopyCountedStr(LPCSTR source, LPSTR destination, int count) {
  if (!source || !destination || count < 0) return;
  std::memcpy(destination, source, static_cast<std::size_t>(count));
  destination[count] = '\0';
}

void ReplaceDbcsChars(LPCSTR source, LPSTR destination, int count) {
  if (!destination) return;
  int in = 0, out = 0;
  while (source && in < count && source[in]) {
    auto byte = static_cast<BYTE>(source[in]);
    // A double-byte character that starts within the count is one "?", even
    // when its second byte lies past it: half a character never goes out.
    if (IsDBCSLeadByte(byte) && source[in + 1]) {
      destination[out++] = '?';
      in += 2;
    } else {
      destination[out++] = source[in++];
    }
  }
  destination[out] = '\0';
}

}  // extern "C"
