/*
 * Carries the state of one command to the menu item that shows it, addressing the item by position
 * rather than by ID. DoUpdate sets the target's update handler to work on this object, and the
 * handler calls back into Enable, SetCheck or SetText.
 */
#include "platform/framework/cmd_ui.h"

#include "platform/framework/cmd_target.h"
#include "platform/user/menus.h"

CCmdUI::CCmdUI() = default;
CCmdUI::~CCmdUI() = default;

void CCmdUI::Enable(BOOL on) {
  if (m_pMenu) EnableMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
  if (!m_pMenu) return;
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  if (!GetMenuItemInfo(m_pMenu, m_nIndex, TRUE, &info)) return;
  // The state is read first so that only the check bit changes and a greyed item stays grey.
  info.fState = check ? (info.fState | MF_CHECKED) : (info.fState & ~MF_CHECKED);
  SetMenuItemInfo(m_pMenu, m_nIndex, TRUE, &info);
}

void CCmdUI::SetRadio(BOOL on) { SetCheck(on ? 1 : 0); }

void CCmdUI::SetText(LPCSTR text) {
  if (!m_pMenu || !text) return;
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = const_cast<LPSTR>(text);
  SetMenuItemInfo(m_pMenu, m_nIndex, TRUE, &info);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disable_if_no_handler) {
  if (m_nID == 0 || !target) return TRUE;  // separators and the like
  m_bEnableChanged = FALSE;
  BOOL handled = target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
  // Enable sets m_bEnableChanged even without a menu, so a choice made during routing is not
  // overwritten here.
  if (!handled && disable_if_no_handler && !m_bEnableChanged) {
    // No update handler: the item is enabled when some command handler exists.
    AFX_CMDHANDLERINFO info{nullptr};
    Enable(target->OnCmdMsg(m_nID, static_cast<int>(CN_COMMAND), nullptr, &info));
  }
  return handled;
}
