// CCmdUI: what an update handler gets for one command: the menu item,
// toolbar button or status pane that shows it. The handler enables, checks
// or retitles it; DoUpdate routes the update like the command itself and,
// for menu items no handler takes, greys the item when asked to.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/framework/framework_export.h"

class CCmdTarget;
class CWnd;

class FRAMEWORK_API CCmdUI {
 public:
  CCmdUI();
  virtual ~CCmdUI();
  UINT m_nID = 0;
  UINT m_nIndex = 0;
  UINT m_nIndexMax = 0;
  HMENU m_pMenu;       // the menu of the item, or none
  HMENU m_pSubMenu;    // the pop-up the item opens, or none
  CWnd* m_pOther = nullptr;  // the bar of a button or pane, or none
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual void Enable(BOOL on = TRUE);
  // 0 clear, 1 checked, 2 indeterminate.
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(LPCSTR text);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // TRUE when a handler took it.
  BOOL DoUpdate(CCmdTarget* target, BOOL disable_if_no_handler);
};
