// The fax control window "QX Lumaro Fax High Level" of class
// "QXFaxCtlWndClass": 500 x 300, never shown, timer 1 every 5000 ms.
#pragma once

#include "platform/windows.h"

namespace faxflow {

inline constexpr char kControlClass[] = "QXFaxCtlWndClass";
inline constexpr char kControlTitle[] = "QX Lumaro Fax High Level";
inline constexpr UINT_PTR kControlTimer = 1;
inline constexpr UINT kMsgNewReceived = 2023;   // "FaxLogNewRecv" changed

// The class registered and the window made; null when either fails.
HWND CreateControlWindow();
void DestroyControlWindow(HWND window);

}  // namespace faxflow
