// Files dropped on a window: a window that accepts them (DragAcceptFiles,
// WS_EX_ACCEPTFILES) gets WM_DROPFILES with an HDROP, a movable global
// block laid out as DROPFILES: a 20-byte header (offset of the names, the
// drop point, the non-client flag, the wide flag, 0 here), then 8-bit names
// each ending in a zero, and a second zero. A block sent to another process
// is a copy of its bytes, which the receiver's DragFinish frees.
#pragma once

#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

using HDROP = HGLOBAL;

inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;

PLATFORM_API void DragAcceptFiles(HWND hwnd, BOOL accept);
// The name at `index` (its length without the zero, cut to size - 1), or
// with index 0xFFFFFFFF the number of names. Names longer than MAX_PATH do
// not count; a block whose offset or names run past its size holds none.
PLATFORM_API UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// The drop point in the window's client area; TRUE when it lies there.
PLATFORM_API BOOL DragQueryPoint(HDROP drop, POINT* point);
PLATFORM_API void DragFinish(HDROP drop);

namespace lumaro::shell {
// A drop block for the names at the point.
PLATFORM_API HDROP MakeDropBlock(const std::vector<std::string>& names, POINT point);
}  // namespace lumaro::shell
