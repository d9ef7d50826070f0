#include "devgate/dev_progress.h"

namespace devgate {

VdiError VdiShowProgress(std::uint8_t*, UINT, UINT, WORD) { return 0; }
void VdiProgressLine(std::uint8_t*, VdiError, LPCSTR, BOOL) {}
void VdiCloseProgress(std::uint8_t*) {}

}  // namespace devgate
