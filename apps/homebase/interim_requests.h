// The reply and message box conventions of the start window's requests,
// until the shared ones land.
#pragma once

#include "platform/windows.h"

namespace homebase {

void PostStartReply(HWND requester, UINT message, WPARAM outcome);

struct StartBoxContext {
  HWND owner;
  DWORD device_id;
  HINSTANCE resources;
};
int ShowStartBox(const StartBoxContext& context, int number, int box_class, int kind, UINT text_id, UINT caption_id,
                 UINT buttons);
bool IsShownErrorStatus(LONG status);
void ShowStatusErrorBox(const StartBoxContext& context, int number, UINT text_id, UINT caption_id, LONG status);

}  // namespace homebase
