// medialaunch: runs the media tour of the program directory through
// propdeck. Reads no command line and ends with 0 whatever the tour answered.
#include "props/propdeck/propdeck_tours.h"

int main() {
  propdeck::RunTourEntry(propdeck::kMediaTourEntry);
  return 0;
}
