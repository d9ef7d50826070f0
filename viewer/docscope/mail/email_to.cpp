// Email To (57612), always enabled: the path mailed is chosen (the e-mail
// scan window's bar, the document's own file, or Save As), the mail is
// counted in the device's usage counters, then sent through MAPI (the
// framework's send-mail) or the online-service client; an e-mail scan
// window then closes.
#include "viewer/docscope/mail/email_to.h"

#include <algorithm>
#include <string>

#include "devgate/devgate.h"
#include "foundation/modelbase/modelbase.h"
#include "uikit/alertbox/alertbox.h"
#include "uikit/widgetlib/macro_string.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/mail/aol_mail.h"
#include "viewer/docscope/mail/email_bar.h"
#include "viewer/docscope/mail/email_path.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/mailprobe/mailprobe.h"

namespace docscope {
namespace {

constexpr OnlineServiceCalls kClientCalls{&FindOrStartAol, &AttachFileInAol};
const OnlineServiceCalls* online_calls = &kClientCalls;

constexpr DWORD kAolPathRoom = 255;

bool OnlineServiceUsable() { return IsAolEmailEnabled() && IsAolInstalled(); }

void SayNoMailProgram() {
  CViewrApp* app = ViewrApp();
  CMacroString text, caption;
  text.LoadStringEx(kIdsNoMailProgram, 0, 0x3C00);
  caption.LoadStringEx(kIdrMainFrame, 0, 0x3C00);
  VORNEMSGBOXPARAMS box{};
  box.cbSize = kVorneMsgBoxParamsSize;
  box.hwndOwner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : HWND();
  box.dwStyle = kNoMailProgramBoxStyle;
  box.dwDeviceID = static_cast<DWORD>(GetRegDefaultDevID());
  box.lpszText = text;
  box.lpszHeadline = caption;
  VorneMessageBoxIndirect(&box);
}

std::string BarText(HWND bar, int id) {
  char text[MAX_PATH] = "";
  GetDlgItemText(bar, id, text, sizeof text);
  return text;
}

void CountMail(CViewrDoc& doc, bool email_window) {
  const LONG device = GetRegDefaultDevID();
  vdiDevUpdatePCCounter(device, email_window ? kCounterEmailScanWindow : kCounterEmailOtherWindow, 1);
  vdiDevUpdatePCCounter(device, kCounterEmailPages, std::max(doc.GetPageTotal(), 1));
  const KitBitmap* page = doc.GetPageBitmap();
  const bool bilevel_or_grey = page && (page->bits_per_pixel == 1 || KitIsGrey(page) == 1);
  vdiDevUpdatePCCounter(device, bilevel_or_grey ? kCounterEmailBilevelOrGrey : kCounterEmailColour, 1);
}

}  // namespace

void SetOnlineServiceCalls(const OnlineServiceCalls* calls) { online_calls = calls ? calls : &kClientCalls; }

}  // namespace docscope

void CViewrDoc::OnUpdateEmailTo(CCmdUI* ui) { ui->Enable(TRUE); }

void CViewrDoc::OnEmailTo() {
  CViewrApp* app = ViewrApp();
  if (!app) return;
  const BOOL mapi = IsMapiAvailable();
  if (!mapi && !docscope::OnlineServiceUsable()) {
    docscope::SayNoMailProgram();
    return;
  }
  const bool email_window = app->m_nStartMode == docscope::kStartEmailScan;
  std::string path;
  if (email_window) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->m_wndEmailBar.m_hWnd) return;
    HWND bar = frame->m_wndEmailBar.m_hWnd;
    const bool keep = IsDlgButtonChecked(bar, docscope::kEmailSaveCheck) == BST_CHECKED;
    const std::string folder = keep ? docscope::BarText(bar, docscope::kEmailFolderEdit) : m_strDirectory;
    const docscope::EmailTarget target =
        docscope::EmailScanTarget(folder, docscope::BarText(bar, docscope::kEmailNameEdit), frame->m_nEmailFormat);
    path = target.path;
    m_nFormat = target.format;
    SetPathName(path.c_str(), FALSE);
    if (keep) DoSave(path.c_str(), TRUE);
  } else if (!IsModified() && !GetPathName().IsEmpty()) {
    path = GetPathName().Str();
  } else if (DoSave(nullptr)) {
    path = GetPathName().Str();
  }
  // Save As cancelled: nothing counted, nothing mailed.
  if (path.empty()) return;
  docscope::CountMail(*this, email_window);
  if (mapi && GetEmailMethod() == kEmailMapi) {
    OnFileSendMail();
  } else if (docscope::OnlineServiceUsable()) {
    char folder[docscope::kAolPathRoom + 16] = "";
    DWORD room = docscope::kAolPathRoom;
    if (GetAolAppPath(folder, &room)) {
      folder[docscope::kAolPathRoom - 1] = '\0';
      const std::string program = std::string(folder) + "\\aol.exe";
      if (HWND client = docscope::online_calls->find_or_start(program.c_str()))
        docscope::online_calls->attach(client, path.c_str());
    }
  }
  // Posted: the window closes after this command, not under it.
  if (email_window && app->m_pMainWnd) app->m_pMainWnd->PostMessage(WM_CLOSE);
}
