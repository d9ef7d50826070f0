// The edit pane's run-time class.
#include "viewer/docscope/views/viewr_edit_vw.h"

IMPLEMENT_DYNCREATE(CViewrEditVw, CView)
