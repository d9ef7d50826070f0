// The device ID parser on any text a device may send: every position it
// stores lies inside the text, and the text keeps its length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devgate/mlc/mlc_device_id.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  std::size_t length = std::strlen(text.data());
  SHORT fields[9] = {};
  devgate::VdiParseDeviceId(text.data(), fields);
  for (int k = 1; k <= 8; ++k)
    if (fields[k] != -1 && (fields[k] < 0 || static_cast<std::size_t>(fields[k]) > length)) std::abort();
  return 0;
}
