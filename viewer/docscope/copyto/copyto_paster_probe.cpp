// Finding out how a program takes the picture: the settings' method, else
// what its window shows (a Ctrl+V menu item, a window accepting dropped
// files, an OLE drop target, a menu at all).
#include <cctype>
#include <string>

#include "platform/shell/drop_files.h"
#include "platform/user/mdi.h"
#include "platform/user/window_props.h"
#include "viewer/docscope/copyto/copyto_paster.h"
#include "viewer/docscope/copyto/program_list.h"

namespace docscope {

namespace {

constexpr const char* kMethodSection = "COPYTO.Method";
constexpr const char* kOleDropTargetProperty = "OleEndPointID";
constexpr int kMenuTextRoom = 80;  // 79 characters and the terminator
constexpr UINT kNoCommand = 0xFFFFFFFFu;

// "...CTRL" followed, from the fifth character after its C, by the letter V
// as the first letter: "&Paste\tCtrl+V", "Paste (Ctrl + V)".
bool NamesCtrlV(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t ctrl = text.find("CTRL");
  if (ctrl == std::string::npos) return false;
  for (std::size_t i = ctrl + 5; i < text.size(); ++i) {
    if (std::isalpha(static_cast<unsigned char>(text[i]))) return text[i] == 'V';
  }
  return false;
}

// The window itself, else the first window below it (depth first), for
// which `has` holds.
template <typename Test>
HWND FirstInTree(HWND window, Test has) {
  if (has(window)) return window;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (HWND found = FirstInTree(child, has)) return found;
  }
  return nullptr;
}

bool AcceptsFiles(HWND window) { return (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }
bool IsOleDropTarget(HWND window) { return GetProp(window, kOleDropTargetProperty) != nullptr; }

// Whether the first Ctrl+V item of the menu's submenus is enabled, after
// the window prepared its menu and that submenu.
bool MenuPasteEnabled(HWND target, HMENU menu) {
  SendMessage(target, WM_INITMENU, static_cast<WPARAM>(menu.Value()), 0);
  const int menus = GetMenuItemCount(menu);
  for (int m = 0; m < menus; ++m) {
    HMENU sub = GetSubMenu(menu, m);
    if (!sub) continue;
    const int items = GetMenuItemCount(sub);
    for (int i = 0; i < items; ++i) {
      char text[kMenuTextRoom] = "";
      GetMenuString(sub, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      if (!NamesCtrlV(text) || GetMenuItemID(sub, i) == kNoCommand) continue;
      SendMessage(target, WM_INITMENUPOPUP, static_cast<WPARAM>(sub.Value()), static_cast<LPARAM>(m));
      const UINT state = GetMenuState(sub, static_cast<UINT>(i), MF_BYPOSITION);
      return state != kNoCommand && (state & (MF_DISABLED | MF_GRAYED)) == 0;
    }
  }
  return false;
}

}  // namespace

std::string CCopyToPaster::ProgramOfTarget(HWND target) { return ProgramOfWindow(target); }

HWND CCopyToPaster::FirstAcceptingFiles(HWND window) { return FirstInTree(window, AcceptsFiles); }

LONG CCopyToPaster::ChooseMethod(HWND target, const std::string& program_key) {
  m_dwProbeFlags = 0;
  m_hDropWindow = nullptr;
  const LONG set = static_cast<LONG>(
      GetPrivateProfileInt(kMethodSection, program_key.c_str(), static_cast<INT>(kMethodNone), m_sIniPath.c_str()));
  if (!program_key.empty() && (set == kMethodPaste || set == kMethodDrop || set == kMethodCommandLine)) {
    m_dwProbeFlags |= kProbeFromSettings;
    return set;
  }
  HMENU menu = GetMenu(target);
  if (menu) {
    m_dwProbeFlags |= kProbeHasMenu;
    if (MenuPasteEnabled(target, menu)) m_dwProbeFlags |= kProbeMenuPaste;
  }
  if (HWND accepting = FirstAcceptingFiles(target)) {
    m_dwProbeFlags |= kProbeAcceptsFiles;
    m_hDropWindow = accepting;
  } else if (FirstInTree(target, IsOleDropTarget)) {
    m_dwProbeFlags |= kProbeOleTarget;
  }
  if (m_dwProbeFlags & kProbeMenuPaste) return kMethodPaste;
  if (m_dwProbeFlags & kProbeAcceptsFiles) return kMethodDrop;
  if (m_dwProbeFlags & kProbeHasMenu) return (m_dwProbeFlags & kProbeOleTarget) ? kMethodDrop : kMethodNone;
  return kMethodPaste;
}

}  // namespace docscope
