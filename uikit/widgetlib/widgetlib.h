// widgetlib: the suite's shared dialog and control classes.
#pragma once

#include "uikit/widgetlib/bitmap_palette_button.h"
#include "uikit/widgetlib/bitmap_palette_wnd.h"
#include "uikit/widgetlib/widgetlib_export.h"
