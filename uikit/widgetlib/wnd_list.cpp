/*
 * Gives CPtrList a typed face: calls go straight to the base list, and pointers coming out are
 * cast back from void* to CWnd*. The list holds bare pointers, so removing an entry or destroying
 * the list deletes no window, and a window destroyed elsewhere has to be taken out by its owner.
 */
#include "uikit/widgetlib/wnd_list.h"

namespace {
// Valid because the typed adders convert to CWnd* before the pointer becomes void*.
CWnd* WindowOf(void* element) { return static_cast<CWnd*>(element); }
}  // namespace

CWndList::CWndList(int block_size) : CPtrList(block_size) {}
CWndList::~CWndList() = default;

CWnd* CWndList::GetHead() const { return WindowOf(CPtrList::GetHead()); }
CWnd* CWndList::GetTail() const { return WindowOf(CPtrList::GetTail()); }
CWnd* CWndList::RemoveHead() { return WindowOf(CPtrList::RemoveHead()); }
CWnd* CWndList::RemoveTail() { return WindowOf(CPtrList::RemoveTail()); }
POSITION CWndList::AddHead(CWnd* window) { return CPtrList::AddHead(window); }
POSITION CWndList::AddTail(CWnd* window) { return CPtrList::AddTail(window); }
// CWndList* converts to CPtrList* in preference to void*, so the base overload that adds the other
// list's elements is chosen, not the one that would store the list itself as an element.
void CWndList::AddHead(CWndList* other) { CPtrList::AddHead(other); }
void CWndList::AddTail(CWndList* other) { CPtrList::AddTail(other); }
CWnd* CWndList::GetNext(POSITION& position) const { return WindowOf(CPtrList::GetNext(position)); }
CWnd* CWndList::GetPrev(POSITION& position) const { return WindowOf(CPtrList::GetPrev(position)); }
CWnd* CWndList::GetAt(POSITION position) const { return WindowOf(CPtrList::GetAt(position)); }
void CWndList::SetAt(POSITION position, CWnd* window) { CPtrList::SetAt(position, window); }
POSITION CWndList::InsertBefore(POSITION position, CWnd* window) { return CPtrList::InsertBefore(position, window); }
POSITION CWndList::InsertAfter(POSITION position, CWnd* window) { return CPtrList::InsertAfter(position, window); }
// The search begins after `start`, not at it; null begins at the head.
POSITION CWndList::Find(CWnd* window, POSITION start) const { return CPtrList::Find(window, start); }
