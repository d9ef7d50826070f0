// widgetlib: the suite's shared dialog and control classes.
#pragma once

#include "uikit/widgetlib/better_list_ctrl.h"
#include "uikit/widgetlib/better_rect.h"
#include "uikit/widgetlib/bitmap_palette_button.h"
#include "uikit/widgetlib/bitmap_palette_wnd.h"
#include "uikit/widgetlib/calendar_dialog.h"
#include "uikit/widgetlib/color_controls.h"
#include "uikit/widgetlib/did_you_know_dialog.h"
#include "uikit/widgetlib/help_exports.h"
#include "uikit/widgetlib/info_dot_dialog.h"
#include "uikit/widgetlib/macro_string.h"
#include "uikit/widgetlib/valid_edit.h"
#include "uikit/widgetlib/vorne_dialog.h"
#include "uikit/widgetlib/widgetlib_export.h"
#include "uikit/widgetlib/wnd_list.h"
