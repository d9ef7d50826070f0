// CWndList: the framework's pointer list holding window objects.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/widgetlib_export.h"

class WIDGETLIB_API CWndList : public CPtrList {
 public:
  explicit CWndList(int block_size = 10);
  ~CWndList() override;

  CWnd* GetHead() const;
  CWnd* GetTail() const;
  CWnd* RemoveHead();
  CWnd* RemoveTail();
  POSITION AddHead(CWnd* window);
  POSITION AddTail(CWnd* window);
  void AddHead(CWndList* other);
  void AddTail(CWndList* other);
  // The window at `position`; `position` moves to the next (previous) one.
  CWnd* GetNext(POSITION& position) const;
  CWnd* GetPrev(POSITION& position) const;
  CWnd* GetAt(POSITION position) const;
  void SetAt(POSITION position, CWnd* window);
  POSITION InsertBefore(POSITION position, CWnd* window);
  POSITION InsertAfter(POSITION position, CWnd* window);
  POSITION Find(CWnd* window, POSITION start = nullptr) const;
};
