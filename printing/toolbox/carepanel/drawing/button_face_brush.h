// The button-face brush every toolbox page and dialog paints its static
// backgrounds with. One per process, made on first use and deleted at exit:
// a brush made and deleted by each page would leave the other pages and the
// dialogs painting with a deleted one.
#pragma once

#include "platform/base/handles.h"

namespace carepanel {

HBRUSH ButtonFaceBrush();
void DeleteButtonFaceBrush();

}  // namespace carepanel
