// The current tool kind: one value for the whole program, shared with the
// drawing tools (0 area selection, 1 object selection, 2 line, 3 rectangle,
// 5 highlight, 6 bitmap, 7 text, 8 sticky note, 9 cover-page field, 10 polygon,
// which no command sets).
#pragma once

#include "platform/imagekit/edit_ops.h"

class CViewrView;

namespace docscope::edit {

// The transform that draws the page's region over the view.
KitRegionTransform FrameTransform(const CViewrView* view, const KitBitmap* page);

int CurrentTool();
void SetCurrentTool(int kind);
// The cover-page field type (1 to 13) the last field tool chose.
int CoverFieldType();
// The menu resource the last context menu showed (3526 objects, 3528 text), 0 for none.
unsigned LastContextMenu();

}  // namespace docscope::edit
