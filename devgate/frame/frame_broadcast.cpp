#include "devgate/frame/frame_broadcast.h"

namespace devgate {

DWORD BroadcastOver(const VdiModule* modules, std::size_t count, DWORD mask, WORD message, ULONG_PTR argument) {
  DWORD result = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const VdiModule& m = modules[k];
    if ((m.mask & mask) == m.mask && m.handler && m.handler(message, argument) != 0) result |= 1;
    result <<= 1;
  }
  return result;
}

}  // namespace devgate
