// The three pop-up menus: a client for the menu's life, the menu at the
// cursor returning the chosen command, the command carried out, and the
// caller told of a success the command did not answer itself.
#include <string>

#include "devgate/devgate_utils.h"
#include "fax/addressbook/dialcard.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/framework/resource_scope.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/entry/tour_language.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "uikit/widgetlib/help_exports.h"
#include "uikit/widgetlib/macro_string.h"

namespace propdeck {
namespace {

// Shows one of three menus and carries out the choice before the exported call returns, so the
// caller waits while a menu or sheet is up. DisplayMenu loads and tracks the menu, and Carry maps
// the command id to its action. Carry's outcome settles both ends: success makes DisplayMenu post
// (reply, 1, 0) and return TRUE, an answered command returns TRUE without a second post, and
// anything else returns FALSE. The registered client must outlive Carry, which hands it to the
// sheets.
enum class Menu { kSettings, kMoreFax, kHelp };

// What a command did: nothing (or failed), succeeded for step 6 to report,
// or answered the caller itself.
enum class Outcome { kNothing, kSucceeded, kAnswered };

constexpr LPARAM kProgramStarted = 1;
constexpr UINT kLaunchSucceeded = 32;
constexpr SHORT kHomePageSize = 255;

Outcome Succeeded(bool done) { return done ? Outcome::kSucceeded : Outcome::kNothing; }

// Success is reported differently per menu. The settings menu's caller gets (reply, 1, 1) here,
// which it can tell from the (reply, 1, 0) of a sheet closed with OK; kAnswered then keeps
// DisplayMenu from posting again. From the other two menus the report is left to DisplayMenu.
Outcome StartProgram(Menu menu, const char* key, const char* arguments, HWND caller, UINT reply) {
  if (WinExecByKey(key, arguments, SW_SHOWNORMAL) < kLaunchSucceeded) return Outcome::kNothing;
  if (menu != Menu::kSettings) return Outcome::kSucceeded;
  PostMessage(caller, reply, 1, kProgramStarted);
  return Outcome::kAnswered;
}

Outcome ShowPhoneBook(HWND caller, VdiClient client) {
  DWORD book = abpRegisterClient("PROP_PHONEBOOK");
  abpPhonebookModalDialog(book, caller, vdiDevGetInfo(client, kInfoDeviceNumber), 0);
  if (book) abpUnregisterClient(book);
  return Outcome::kSucceeded;
}

void OpenHomePage() {
  char ini[MAX_PATH] = "";
  if (GetRegString(kRegModelEnv, 0, "ProdIniFile", ini, sizeof ini) <= 0 || !ini[0]) return;
  // One byte more than the size passed below, so a zero stays behind even a value that fills all
  // 255.
  char address[kHomePageSize + 1] = "";
  if (GetIniStringEx("WebPages", "QXLM_HomePage", address, kHomePageSize, ini, kIniStringFlags | kExpandMacros) <= 0 ||
      !address[0])
    return;
  ShellExecute(HWND{}, nullptr, address, nullptr, nullptr, SW_RESTORE);
}

// The main program answers the caller of these itself.
Outcome AskMainProgram(UINT message, HWND caller, UINT reply) {
  // Window and reply id travel as the two message parameters, so the receiver knows where to post.
  // A failed post yields FALSE from the menu call and no reply.
  return PostToMainProgram(message, caller.Value(), static_cast<LPARAM>(reply)) ? Outcome::kAnswered
                                                                                 : Outcome::kNothing;
}

Outcome Carry(Menu menu, UINT command, HWND caller, UINT reply, VdiClient client) {
  switch (command) {
    case kCmdShowStatus:
      if (menu != Menu::kSettings) return Outcome::kNothing;
      vdiStatDisplayStatus(client);
      return Outcome::kSucceeded;
    // The sheets return 0 on Cancel, so the caller hears nothing. They differ when already open:
    // this one returns 1 and counts as a success, while the send and receive sheets bring the live
    // window forward and return 0.
    case kCmdDeviceSettings: return Succeeded(PROP_LMSettings(caller, client) != 0);
    case kCmdPrintSettings: return Succeeded(PROP_PrintSettings(caller, client) != 0);
    case kCmdScanEmailSettings: return Succeeded(PROP_ScanEmailSettings(caller, client) != 0);
    case kCmdSendSettings: return Succeeded(PROP_SendFaxSettings(caller, client) != 0);
    case kCmdReceiveSettings: return Succeeded(PROP_ReceiveFaxSettings(caller, client) != 0);
    case kCmdPhoneBook: return ShowPhoneBook(caller, client);
    case kCmdFaxLog: return StartProgram(menu, "faxjournal", "", caller, reply);
    case kCmdCoverPages: return StartProgram(menu, "docscope", "-C", caller, reply);
    case kCmdFaxWizard: return StartProgram(menu, "faxprimer", "", caller, reply);
    case kCmdQuickNote: return AskMainProgram(kQuickNoteMessage, caller, reply);
    case kCmdAbout: return AskMainProgram(kAboutMessage, caller, reply);
    case kCmdHelpCenter: return PROP_StartHelp(caller, reply) ? Outcome::kAnswered : Outcome::kNothing;
    // The home page and the tours report nothing, started or not: the menu call returns FALSE.
    case kCmdHomePage: OpenHomePage(); return Outcome::kNothing;
    case kCmdMediaTour: PROP_StartMediaTour(0, 0); return Outcome::kNothing;
    case kCmdProductTour: PROP_ProductTour(0, 0); return Outcome::kNothing;
    default: return Outcome::kNothing;  // nothing chosen, or not this library's
  }
}

// Each menu's device client name and its menu resource.
struct MenuSource {
  const char* client_name;
  UINT resource;
};

MenuSource SourceOf(Menu menu) {
  switch (menu) {
    case Menu::kSettings: return {"PROPSET", kSettingsMenu};
    case Menu::kMoreFax: return {"PROPMOREFAX", kMoreFaxMenu};
    case Menu::kHelp: return {"PROPHELPMENU", kHelpMenu};
  }
  return {};
}

// The help menu's product names, and no home page where the tour's
// language is Korean or Chinese.
void PrepareHelpMenu(HMENU menu) {
  ExpandMenuMacros(menu, ResourceModule(), 0, kMacroTableStart, kNamePathFlags);
  std::string folder = TourLanguageFolder();
  // rfind from position 0 can match only at the start, so this is a case-sensitive prefix test:
  // "kor" passes as Korean, "xko" does not. An empty folder name keeps the item.
  if (folder.rfind("ko", 0) != 0 && folder.rfind("ch", 0) != 0) return;
  if (HMENU popup = GetSubMenu(menu, 0)) DeleteMenu(popup, kCmdHomePage, MF_BYCOMMAND);
}

UINT TrackAtCursor(HMENU loaded, HWND caller) {
  HMENU popup = GetSubMenu(loaded, 0);
  if (!popup) return 0;
  POINT cursor{};
  GetCursorPos(&cursor);
  // TPM_RETURNCMD makes the return value the chosen id instead of a success flag; a dismissed menu
  // gives 0, which Carry treats as no command.
  return static_cast<UINT>(
      TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY, cursor.x, cursor.y, 0, caller, nullptr));
}

BOOL DisplayMenu(Menu menu, HWND caller, UINT reply) {
  CResourceScope scope(ResourceModule());
  MenuSource source = SourceOf(menu);
  VdiClient client = vdiRegisterClient(source.client_name, 0);
  if (!client) return FALSE;
  UINT command = 0;
  if (HMENU loaded = LoadMenu(ResourceModule(), MAKEINTRESOURCE(source.resource))) {
    if (menu == Menu::kHelp) PrepareHelpMenu(loaded);
    command = TrackAtCursor(loaded, caller);
    // Destroys the submenu too. The choice is already a plain number, so no menu is held while a
    // sheet runs.
    DestroyMenu(loaded);
  }
  Outcome outcome = Carry(menu, command, caller, reply, client);
  vdiUnregisterClient(client);
  if (outcome == Outcome::kSucceeded) PostMessage(caller, reply, 1, 0);
  return outcome == Outcome::kNothing ? FALSE : TRUE;
}

}  // namespace
}  // namespace propdeck

using namespace propdeck;

BOOL WINAPI PROP_DisplaySettings(HWND caller, UINT reply) { return DisplayMenu(Menu::kSettings, caller, reply); }
BOOL WINAPI PROP_DisplayMoreFax(HWND caller, UINT reply) { return DisplayMenu(Menu::kMoreFax, caller, reply); }
BOOL WINAPI PROP_DisplayHelp(HWND caller, UINT reply) { return DisplayMenu(Menu::kHelp, caller, reply); }

BOOL WINAPI PROP_StartHelp(HWND caller, UINT reply) {
  CResourceScope scope(ResourceModule());
  VdiClient client = vdiRegisterClient("PROPHELP", 0);
  if (!client) return FALSE;
  LaunchNebroHelpLink(caller, vdiDevGetInfo(client, kInfoDeviceNumber), kHelpCenterLink);
  vdiUnregisterClient(client);
  return PostMessage(caller, reply, 0, 0);
}
