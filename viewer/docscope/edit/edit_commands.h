// The Edit menu's commands on the image view (view_clipboard.cpp).
#pragma once

#include "platform/framework/afxwin.h"

class CViewrView;

namespace docscope::edit {

void Copy(CViewrView* view);
void Cut(CViewrView* view);
void Paste(CViewrView* view);
void Crop(CViewrView* view);
void SelectAll(CViewrView* view);
void Delete(CViewrView* view);
void Undo(CViewrView* view);
// The Drag tool (view_drag_tool.cpp).
void BeginDrag(CViewrView* view, CPoint point);
void DragTo(CViewrView* view, CPoint point);
void EndDrag(CViewrView* view);

}  // namespace docscope::edit
