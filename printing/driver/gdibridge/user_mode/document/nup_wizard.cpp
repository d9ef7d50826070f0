/*
 * Maps a sheet cell to the pagelet printed there: the grid comes from the count, and the options
 * are converted for landscape before the cell is mirrored and numbered.
 */
#include "printing/driver/gdibridge/user_mode/document/nup_wizard.h"

namespace gdibridge {

void NUpWizard::QueryDimensions(std::uint16_t* columns, std::uint16_t* rows) const {
  switch (pageletCount) {
    case 1: *columns = 1, *rows = 1; break;
    case 2: *columns = 1, *rows = 2; break;
    case 4: *columns = 2, *rows = 2; break;
    default: *columns = 0, *rows = 0; break;
  }
}

// An illegal count or a cell off the grid gives 0, the same as the first pagelet. With four
// pagelets, landscape and default options, cell (0,0) mirrors to x = 1 and gives 2 * 1 + 0 = 2.
std::uint16_t NUpWizard::QueryWhatPageletIsAtXY(std::uint16_t x, std::uint16_t y) const {
  std::uint16_t columns = 0, rows = 0;
  QueryDimensions(&columns, &rows);
  if (!QueryIsNLegal() || x >= columns || y >= rows) return 0;
  N_UP_OPTIONS options;
  ConvertOptionsForLandscape(&options);
  if (!options.leftToRight) x = static_cast<std::uint16_t>(columns - x - 1);
  if (!options.topToBottom) y = static_cast<std::uint16_t>(rows - y - 1);
  return static_cast<std::uint16_t>(options.acrossFirst ? columns * y + x : rows * x + y);
}

void NUpWizard::ConvertOptionsForLandscape(N_UP_OPTIONS* options) const {
  *options = nUpOptions;
  if (!landscape) return;
  options->leftToRight = !nUpOptions.topToBottom;
  options->topToBottom = nUpOptions.leftToRight;
  options->acrossFirst = !nUpOptions.acrossFirst;
}

}  // namespace gdibridge
