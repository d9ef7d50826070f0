// tourlaunch: runs the product tour from the product disc through propdeck.
// Reads no command line and ends with 0 whatever the tour answered.
#include "props/propdeck/propdeck_tours.h"

int main() {
  propdeck::RunTourEntry(propdeck::kTourEntry);
  return 0;
}
