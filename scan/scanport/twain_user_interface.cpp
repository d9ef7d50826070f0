// DAT_USERINTERFACE: MSG_ENABLEDS (EnableDS: a scan at once, the negotiated
// settings without dialog, or the modal or modeless TWAIN dialog) and
// MSG_DISABLEDS.
#include "scan/scanport/twain_create_session.h"
#include "scan/scanport/twain_dialogs.h"
#include "scan/scanport/twain_handlers.h"
#include "scan/scanport/twain_window.h"

namespace scanport {
namespace {

constexpr DWORD kBufferSize = 31200;
constexpr LONG kClassBilevel = 5, kClassColour = 6;
constexpr LONG kCropNone = 2;
constexpr LONG kDocumentPhoto = 2, kDocumentCustom = 0;

// The fixed settings of a scan another program asked for.
constexpr ScanParameters kCreateSessionScan = {150, 150, 24, kClassColour, 1, 50, 100, 0, 0, kDocumentPhoto};

// The negotiated settings. The document type is left to us there: the
// settings are the application's own choice, so "custom".
ScanParameters NegotiatedScan(const TwainClient& s) {
  LONG dpi = s.resolution.Whole;
  ScanParameters p{dpi, dpi, 24, kClassColour, 4, s.brightness, 100, 0, kCropNone, kDocumentCustom};
  if (s.pixelType == TWPT_BW) p.bitsPerPixel = 1, p.imageClass = kClassBilevel, p.compression = 0;
  if (s.pixelType == TWPT_GRAY) p.bitsPerPixel = 8;
  return p;
}

TW_UINT16 EnableWithoutDialog(TwainClient& s, TwainSessionHandle handle, bool create_session) {
  ScanParameters p;
  if (create_session) {
    p = kCreateSessionScan;
    ResetCreateSession(s);
  } else {
    p = NegotiatedScan(s);
    s.userInterfaceShown = 0;
    s.acquisitionMode = 0;
  }
  if (ScnSetParameter(s.scanClient, &p) != kScnOk) return FailWith(handle, TWCC_OPERATIONERROR);
  // The start reaches the application from its own loop, once the post is
  // dispatched; a window that is gone leaves the session enabled.
  PostUiClosed(s.hiddenWindow, kUiStart);
  s.userInterfaceShown = 0;
  s.state = kStateEnabled;
  return TWRC_SUCCESS;
}

// The dialog opens with the application's pixel type and resolution.
void SeedDialogSettings(const TwainClient& s) {
  char ini[MAX_PATH] = "";
  if (!s.pixelTypeSet || ScnGetDevIniFileName(s.scanClient, ini, sizeof ini) != kScnOk || !ini[0]) return;
  const char* resolution = "4";
  switch (s.resolution.Whole) {
    case 75: resolution = "0"; break;
    case 100: resolution = "1"; break;
    case 150: resolution = "2"; break;
    case 200: resolution = "3"; break;
    default: break;
  }
  const char* depth = s.pixelType == TWPT_BW ? "0" : s.pixelType == TWPT_GRAY ? "1" : "2";
  WritePrivateProfileString("SCAN", "ScanDocType", "ScanDocTypeCustom", ini);
  WritePrivateProfileString("SCAN", "CustomRes", resolution, ini);
  WritePrivateProfileString("SCAN", "CustomBitdepth", depth, ini);
}

TW_UINT16 EnableWithDialog(TwainClient& s, TwainSessionHandle handle, TW_USERINTERFACE& ui) {
  SeedDialogSettings(s);
  if (s.ModalUI) {
    LONG result = OpenModalTwainDialog(s.scanClient, s.parentWindow);
    if (result == kTwainDialogFailed || result == 3) return FailWith(handle, TWCC_LOWMEMORY);
    ui.ModalUI = TRUE;
    PostUiClosed(s.hiddenWindow, static_cast<WPARAM>(result));
  } else {
    HWND dialog = OpenModelessTwainDialog(s.scanClient, s.parentWindow, s.hiddenWindow, WM_TWAINUI_CLOSED);
    if (!dialog) return FailWith(handle, TWCC_LOWMEMORY);
    s.dialogWindow = dialog;
    ui.ModalUI = FALSE;
  }
  s.state = kStateEnabled;
  s.userInterfaceShown = 1;
  s.acquisitionMode = 1;
  return TWRC_SUCCESS;
}

TW_UINT16 EnableDS(const Triplet& t, TwainSessionHandle handle) {
  if (!t.data) return FailWith(handle, TWCC_BADVALUE);
  LockedSession s(handle);
  if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
  if (s->state != kStateOpen) return FailWith(handle, TWCC_SEQERROR);
  auto& ui = *static_cast<TW_USERINTERFACE*>(t.data);
  s->parentWindow = HandleCast<HWND>(ui.hParent);
  bool create_session = CreateSessionHoldsOne(*s);
  if (create_session || !ui.ShowUI) return EnableWithoutDialog(*s, handle, create_session);
  return EnableWithDialog(*s, handle, ui);
}

// The data is not looked at.
TW_UINT16 DisableDS(TwainSessionHandle handle) {
  LockedSession s(handle);
  if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
  if (s->state != kStateEnabled && !s->AllowDisable) return FailWith(handle, TWCC_SEQERROR);
  if (s->dialogWindow) CloseTwainDialog(s->scanClient);
  s->dialogWindow = HWND();
  DropUiClosedPosts(s->hiddenWindow);
  s->state = kStateOpen;
  s->bPendingXfer = 0;
  s->lastStripSent = 0;
  s->announceOnStart = 1;
  s->noPage = 0;
  s->MinBufSize = kBufferSize;
  s->Preferred = kBufferSize;
  return TWRC_SUCCESS;
}

}  // namespace

TW_UINT16 UserInterfaceTriplet(const Triplet& t, TwainSessionHandle session) {
  switch (t.message) {
    case MSG_ENABLEDS: return EnableDS(t, session);
    case MSG_DISABLEDS: return DisableDS(session);
    default: return FailWith(session, TWCC_BADPROTOCOL);
  }
}

}  // namespace scanport
