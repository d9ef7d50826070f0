// The Edit menu's commands on the image view (view_clipboard.cpp).
#pragma once

class CViewrView;

namespace docscope::edit {

void Copy(CViewrView* view);
void Cut(CViewrView* view);
void Paste(CViewrView* view);
void Crop(CViewrView* view);
void SelectAll(CViewrView* view);
void Delete(CViewrView* view);
void Undo(CViewrView* view);

}  // namespace docscope::edit
