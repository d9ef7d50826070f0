// MAPI's presence, whether the product mails through America Online, and
// the e-mail method chosen from them.
#include "foundation/modelbase/modelbase.h"
#include "viewer/mailprobe/mailprobe.h"

namespace {

constexpr WORD kExpandAll = 0x3C00;
constexpr SHORT kPathRoom = 260;

// The installed America Online version's method, or `otherwise`.
int AolMethod(int otherwise) {
  if (IsAol30Installed()) return kEmailAol30;
  if (IsAol40Installed()) return kEmailAol40;
  if (IsAol50Installed()) return kEmailAol50;
  return otherwise;
}

}  // namespace

BOOL IsAolEmailEnabled() {
  char ini[kPathRoom] = "";
  if (GetRegStringEx(kRegModelEnv, 0, "ProdIniFile", ini, kPathRoom, kExpandAll) <= 0) return FALSE;
  return GetPrivateProfileInt("EmailScan", "AolEnable", 0, ini) != 0 ? TRUE : FALSE;
}

BOOL IsMapiAvailable() {
  if (GetProfileInt("MAIL", "MAPI", 0) == 0) return FALSE;
  char found[MAX_PATH] = "";
  LPSTR name = nullptr;
  return SearchPath(nullptr, "MAPI32.DLL", nullptr, sizeof found, found, &name) > 0 ? TRUE : FALSE;
}

int GetEmailMethod() {
  BOOL mapi = IsMapiAvailable(), aol_allowed = IsAolEmailEnabled();
  if (mapi && aol_allowed && IsAolInstalled()) {
    // A device INI that is not named, or cannot be read, keeps MAPI.
    char ini[kPathRoom] = "";
    if (GetRegStringEx(kRegDevice, GetRegDefaultDevID(), "DevIniFile", ini, kPathRoom, kExpandAll) <= 0 ||
        !CheckFileExists(ini))
      return kEmailMapi;
    if (static_cast<int>(GetPrivateProfileInt("ScanToEmail", "Client", -1, ini)) == 0) return kEmailMapi;
    return AolMethod(kEmailMapi);
  }
  if (mapi) return kEmailMapi;
  return aol_allowed ? AolMethod(kEmailNone) : kEmailNone;
}
