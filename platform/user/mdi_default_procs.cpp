// The default procedures of an MDI frame and of its children, and the
// keys that close a child and move to the next.
#include "platform/user/input.h"
#include "platform/user/mdi.h"
#include "platform/user/mdi_client_state.h"
#include "platform/user/menus.h"

using namespace lumaro::user::mdi;

LRESULT DefFrameProc(HWND frame, HWND client, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClientState* s = client ? StateOf(client) : nullptr;
  switch (msg) {
    case WM_SIZE:
      if (client) MoveWindow(client, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
      return 0;
    case WM_SETTEXT:
      if (!s) break;
      s->frame_title = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
      UpdateFrameTitle(client, *s);
      return TRUE;
    case WM_COMMAND: {
      if (!s) break;
      UINT id = LOWORD(wparam);
      if (id >= s->first_id && id < s->first_id + s->children.size()) {
        Activate(client, *s, s->children[id - s->first_id]);
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProc(frame, msg, wparam, lparam);
}

LRESULT DefMDIChildProc(HWND child, UINT msg, WPARAM wparam, LPARAM lparam) {
  HWND client = GetParent(child);
  switch (msg) {
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(child, msg, wparam, lparam);
      if (ClientState* s = StateOf(client)) {
        UpdateFrameTitle(client, *s);
        RefreshWindowMenu(*s);
      }
      return r;
    }
    case WM_CLOSE:
      SendMessage(client, WM_MDIDESTROY, static_cast<WPARAM>(child.Value()), 0);
      return 0;
    case WM_CHILDACTIVATE:
      SendMessage(client, WM_MDIACTIVATE, static_cast<WPARAM>(child.Value()), 0);
      return 0;
    case WM_SYSCOMMAND:
      switch (wparam & 0xFFF0) {
        case SC_MAXIMIZE: SendMessage(client, WM_MDIMAXIMIZE, static_cast<WPARAM>(child.Value()), 0); return 0;
        case SC_RESTORE: SendMessage(client, WM_MDIRESTORE, static_cast<WPARAM>(child.Value()), 0); return 0;
        case SC_CLOSE: SendMessage(child, WM_CLOSE, 0, 0); return 0;
        case SC_NEXTWINDOW: SendMessage(client, WM_MDINEXT, static_cast<WPARAM>(child.Value()), 0); return 0;
        default: return 0;
      }
    case WM_DESTROY:
      // Destroyed without WM_MDIDESTROY: the client lets it go all the same.
      if (ClientState* s = StateOf(client)) Forget(client, *s, child);
      return 0;
    default:
      break;
  }
  return DefWindowProc(child, msg, wparam, lparam);
}

BOOL TranslateMDISysAccel(HWND client, const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000)) return FALSE;
  ClientState* s = StateOf(client);
  if (!s || !s->active) return FALSE;
  HWND active = s->active;
  if (msg->wParam == VK_F4) {
    SendMessage(active, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
  }
  if (msg->wParam == VK_F6) {
    SendMessage(active, WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
    return TRUE;
  }
  return FALSE;
}

