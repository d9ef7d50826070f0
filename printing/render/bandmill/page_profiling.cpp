#include "printing/render/bandmill/page_profiling.h"

namespace bandmill {

void ProfileSpoolWriteStart() {}
void ProfileSpoolWriteStop() {}
void ProfilePageEnd() {}

}  // namespace bandmill
