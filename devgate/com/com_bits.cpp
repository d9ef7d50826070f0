#include "devgate/com/com_services.h"

namespace devgate {

int VdiHighestBit(DWORD value) {
  int bit = -1;
  for (; value; value >>= 1) ++bit;
  return bit;
}

}  // namespace devgate
