// The page a drawing entry uses when its target is a memory bitmap instead of
// the device: one band over the whole bitmap, drawn at once.
#pragma once

#include "printing/render/bandmill/bandmill.h"

namespace bandmill {

class RBPage;

// The handle's direct page, rebound to `bitmap` or built anew for it; null
// when the bitmap's format has no direct renderer (one 1-bit plane, or three
// 8-bit planes) or the page could not be built. The recording page is not
// affected by a failure here.
RBPage* DirectPageFor(RBPAGEHANDLE* handle, const QXBITMAP* bitmap);

}  // namespace bandmill
