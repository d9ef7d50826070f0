// inkorder: the low-ink advisory, started by the device interface library
// as "inkorder.exe <bits>" (bit 0 the black cartridge, bit 1 the colour
// one). Ends with 0 once the advisory has closed and the device is told.
#include "apps/inkorder/ink_order.h"

int main(int argc, char** argv) {
  inkorder::RunInkOrder(GetModuleHandle(nullptr), argc > 1 ? argv[1] : nullptr);
  return 0;
}
