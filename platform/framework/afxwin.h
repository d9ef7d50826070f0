// The application framework core, as the suite's code includes <afxwin.h>.
#pragma once

#include "platform/framework/combo_box.h"
#include "platform/framework/cstring.h"
#include "platform/framework/gdi_wrappers.h"
#include "platform/framework/geometry.h"
#include "platform/framework/module_state.h"
#include "platform/framework/object.h"
#include "platform/framework/ptr_list.h"
#include "platform/framework/wnd.h"
#include "platform/framework/dialog.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/list_ctrl.h"
#include "platform/framework/property_sheet.h"
#include "platform/windows.h"
