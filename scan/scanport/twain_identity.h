// The data source's own TWAIN identity, filled when the library starts in a
// process and answered to MSG_GET of DAT_IDENTITY.
#pragma once

#include "platform/twain/twain.h"

namespace scanport {

void FillSourceIdentity();
const TW_IDENTITY& SourceIdentity();

}  // namespace scanport
