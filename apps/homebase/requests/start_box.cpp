// A start box: the suite message box with the main program's code.
#include "apps/homebase/requests/start_box.h"

#include "uikit/alertbox/alertbox.h"

namespace homebase {

int ShowStartBox(const StartBoxContext& context, int number, int box_class, int kind, UINT text_id, UINT caption_id,
                 UINT buttons) {
  return VorneMessageBox(context.owner, StartBoxCode(box_class, number), context.device_id, static_cast<DWORD>(kind),
                         context.resources, MAKEINTRESOURCE(text_id), MAKEINTRESOURCE(caption_id), buttons);
}

}  // namespace homebase
