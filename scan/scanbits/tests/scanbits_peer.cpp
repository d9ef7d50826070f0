// Tries each call on the bitmap another process started, and prints what
// each answered.
#include <cstdio>

#include "scan/scanbits/scanbits.h"

int main() {
  unsigned char row[64] = {0xEE};
  std::printf("feed %d\n", bFeedColorScanBitmap(row));
  std::printf("end %d\n", bEndColorScanBitmap());
  std::printf("get %d\n", hGetColorScanBitmap() != nullptr);
  std::printf("delete %d\n", bDeleteColorScanBitmap());
  return 0;
}
