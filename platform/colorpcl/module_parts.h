// The module's entries, one file each (module.cpp exports them).
#pragma once

#include "platform/colorpcl/colorpcl.h"

namespace colorpcl {

WORD cpGetFuncPtrs(ImageProcTable* table);
WORD ipGetXformTable(IpXformTable* table);
LONG iCopyGetFuncPtrs(CpJobTable* table);

}  // namespace colorpcl
