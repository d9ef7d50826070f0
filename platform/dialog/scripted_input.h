// Driving windows as a person would, for tests and demonstrations: key
// presses go to the focus window as WM_KEYDOWN, become WM_CHAR through
// TranslateMessage and pass the dialog manager on the way; clicks press and
// release the left button over a window. Each call handles what it caused
// before it returns.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

namespace lumaro::dialog {

// Dispatches what is pending, through the dialog manager of each message's dialog.
PLATFORM_API void PumpInput();
// Presses and releases a key with the given modifiers held (VK_SHIFT, VK_CONTROL).
PLATFORM_API void PressKey(int virtual_key, std::initializer_list<int> held = {});
PLATFORM_API void PressKeyHolding(int virtual_key, const std::vector<int>& held);
// Types text: characters of the keyboard as key presses, others (code
// points of other scripts, double-byte halves) as WM_CHAR alone.
PLATFORM_API void TypeText(const std::string& text);
// The window under the mouse asked whether a press of the button activates it
// (WM_MOUSEACTIVATE with its top-level window), as every scripted click does first.
PLATFORM_API void AskMouseActivation(HWND hwnd, UINT button_message);
// A left click at a point of the window's client area (its middle when none).
PLATFORM_API void Click(HWND hwnd, POINT point, std::initializer_list<int> held = {});
PLATFORM_API void Click(HWND hwnd);
PLATFORM_API void ClickDlgItem(HWND dialog, int id);
// Two clicks in quick succession: the second press comes as WM_LBUTTONDBLCLK
// to a window whose class asks for double clicks (CS_DBLCLKS).
PLATFORM_API void DoubleClick(HWND hwnd, POINT point, std::initializer_list<int> held = {});
// Presses the left button at `from` of the window's client area, moves the
// pointer to `to` in `steps` moves and releases it there. Where the window
// answers WM_NCHITTEST (asked with the button down) with HTCAPTION, the
// press moves the window instead (platform/user/move_loop.h).
PLATFORM_API void Drag(HWND hwnd, POINT from, POINT to, int steps = 4);
// A right click at a point of the client area: WM_RBUTTONDOWN, WM_RBUTTONUP,
// then WM_CONTEXTMENU with the screen point (scripted_right_click.cpp).
PLATFORM_API void RightClick(HWND hwnd, POINT point, std::initializer_list<int> held = {});
// A click on the window's own scroll bar (SB_VERT or SB_HORZ) at `point`
// of the bar (from its top left corner: an arrow, the track or the thumb);
// false when the window shows no such bar. Handled before it returns.
PLATFORM_API bool ClickScrollBar(HWND hwnd, int bar, POINT point);
// Drags the bar's thumb from its middle by `distance` pixels along the bar,
// in `steps` moves; false when the bar has no thumb.
PLATFORM_API bool DragScrollThumb(HWND hwnd, int bar, int distance, int steps = 4);
// The caption's help button followed by a click on `control`.
PLATFORM_API void ContextHelp(HWND control);

// Paints a top-level window's frame (border, caption, title, close button).
PLATFORM_API void PaintWindowFrame(HWND hwnd);

// Opens the pop-up at `index` of the window's menu bar as a person would
// (WM_INITMENUPOPUP to the window, so its update handlers run) and answers
// it; none when there is no such pop-up.
PLATFORM_API HMENU OpenMenuPopup(HWND window, int index);
// Chooses the command from the window's menu bar: its pop-up opens first;
// a greyed or missing item chooses nothing (false). The command is handled
// before the call returns.
PLATFORM_API bool ChooseMenuCommand(HWND window, UINT id);

// Drops the files on the window as a person dragging them from a file
// window would, from this process or another: false when the window does
// not accept dropped files. The drop is handled before the call returns.
PLATFORM_API bool DropFiles(HWND window, const std::vector<std::string>& paths, POINT point);

// Paints a top-level window, its frame and all its descendants into its
// backing bitmap, in the plain classic look, and writes it as PNG.
PLATFORM_API void RenderWindow(HWND hwnd);
PLATFORM_API bool WriteWindowImage(HWND hwnd, const std::string& png_path);

// Operating a window of another process of the root as a person would
// (remote_operator.cpp): each call has the process that owns the window run
// the call above of the same name on the window's thread, also while that
// thread waits in a modal loop, and waits until it has been handled (or
// until a loop it started, such as a box it opened, waits for input). A
// window of this process is operated here, on the calling thread. False at
// once when the window is gone, and as soon as its process ends meanwhile.
// A dialog that an operation ends goes when its own loop has ended, after
// the answer.
PLATFORM_API bool RemoteWriteImage(HWND hwnd, const std::string& png_path);
// False also when the dialog has no such item, or the item or the dialog is disabled.
PLATFORM_API bool RemoteClickDlgItem(HWND dialog, int id);
PLATFORM_API bool RemoteClick(HWND hwnd, POINT point);
// Keys and text go to the focus of the window's thread when it lies in
// `hwnd`; otherwise `hwnd` gets the focus first, as a person clicks into a
// window before typing.
PLATFORM_API bool RemotePressKey(HWND hwnd, int virtual_key, std::initializer_list<int> held = {});
PLATFORM_API bool RemoteTypeText(HWND hwnd, const std::string& text);
// Drag (and a move with no button, MovePointer of scripted_pointer.h) in
// another process's window, at points of its client area.
PLATFORM_API bool RemoteDrag(HWND hwnd, POINT from, POINT to);
PLATFORM_API bool RemoteMouseMove(HWND hwnd, POINT at);
// A top-level window (owned pop-ups included, shown or not) of the class and
// title, either null for any, of any process of the root: waited for at most
// `timeout_ms` of the root clock; null when none came.
PLATFORM_API HWND WaitForTopLevelWindow(const char* class_name, const char* title, DWORD timeout_ms);

}  // namespace lumaro::dialog
