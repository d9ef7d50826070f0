// What an MDI client keeps, in the process that owns it (as window
// procedures stay there): its children in the order they were made, the
// active one, whether it is maximised, the window menu and the frame's own
// title; and the steps the default procedures share with the client
// (internal to the window files).
#pragma once

#include <string>
#include <vector>

#include "platform/user/mdi.h"

namespace lumaro::user::mdi {

struct ClientState {
  HMENU window_menu;
  UINT first_id = 0;
  std::vector<HWND> children;  // in the order they were made; IDs follow it
  HWND active;
  bool maximized = false;
  RECT restored{};             // the maximised child's place before
  std::string frame_title;     // the frame's own title, without the child's
  int cascade_next = 0;
};

// The client's state, or none for a window that is no MDI client of this process.
ClientState* StateOf(HWND client);
// The frame's title: its own, with " - [Child]" while a child is maximised.
void UpdateFrameTitle(HWND client, ClientState& s);
void RefreshWindowMenu(ClientState& s);
void Activate(HWND client, ClientState& s, HWND child);
// Takes the child out of the client's list, activating another first.
void Forget(HWND client, ClientState& s, HWND child);

}  // namespace lumaro::user::mdi
