// The image commands of the view's Image menu: their ids, what each asks,
// runs, tells the views and reports, and when each is offered.
#pragma once

#include "platform/framework/afxwin.h"

class CViewrView;

namespace docscope::edit {

// Runs the command when it is an image command (TRUE), else FALSE.
BOOL RunImageCommand(CViewrView* view, UINT id);
// Whether the command is offered now; FALSE in `known` for other ids.
BOOL ImageCommandEnabled(const CViewrView* view, UINT id, BOOL* known);

}  // namespace docscope::edit
