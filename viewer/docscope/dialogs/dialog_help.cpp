#include "viewer/docscope/dialogs/dialog_help.h"

#include "foundation/modelbase/modelbase.h"
#include "uikit/widgetlib/help_exports.h"

namespace docscope::dlg {

BOOL OpenHelpTopic(HWND dialog, DWORD link_id) {
  return LaunchNebroHelpLink(dialog, static_cast<DWORD>(GetRegDefaultDevID()), link_id);
}

}  // namespace docscope::dlg
