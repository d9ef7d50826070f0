// The e-mail bar's commands in the e-mail scan window: a type chosen in the
// "Image type:" list sizes the image in that type, and "Save image file"
// enables the folder a copy is kept in.
#include <cstring>

#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/mail/email_bar.h"
#include "viewer/docscope/mail/email_type.h"
#include "viewer/mailprobe/mailprobe.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// Carries out what the user does on the e-mail bar. OnEmailTypeChange turns the chosen entry into
// a format through EmailTypeOfEntry, stores it in the main frame and has the document work out the
// file size. The save box is read in two places, OnEmailSaveCheck on a click and OnUpdateEmailBar
// during command updates, and both must enable the folder controls by the same rule or they would
// undo each other.
constexpr UINT kIdsCalculatingSize = 7607;
constexpr UINT kIdsReady = 7608;

void FirstPaneText(CMainFrame& frame, UINT id) {
  // A missing string leaves the buffer empty, which blanks the pane.
  char text[128] = "";
  LoadString(AfxGetResourceHandle(), id, text, sizeof text);
  frame.m_wndStatusBar.SetPaneText(0, text);
}

}  // namespace

namespace docscope {

bool EmailTypeOfEntry(const std::string& entry, EmailType* type) {
  struct Choice {
    const char* key;
    EmailType type;
  };
  // GIF alone asks for 8 bits, in line with its palette of at most 256 colours, and JPEG alone has
  // a nonzero last value.
  static constexpr Choice kChoices[] = {
      {"bmp", {kKitFormatBmp, 24, 0}},  {"dcx", {kFormatDcx, 24, 0}},    {"fpx", {kKitFormatFlashPixFirst, 24, 0}},
      {"gif", {kKitFormatGif, 8, 0}},   {"jpg", {kKitFormatJpeg, 24, 25}}, {"pcx", {kKitFormatPcx, 24, 0}},
      {"tif", {kKitFormatTiff, 24, 0}},
  };
  // The search is case-sensitive and accepts the key anywhere: "JPEG (*.jpg)" is found by its
  // "jpg", not by "JPEG". The first matching key wins.
  for (const Choice& c : kChoices) {
    if (entry.find(c.key) == std::string::npos) continue;
    *type = c.type;
    return true;
  }
  // *type is left untouched here, which lets the caller preset a default.
  return false;
}

}  // namespace docscope

void CViewrView::OnEmailTypeChange() {
  CMainFrame* frame = CMainFrame::Get();
  CViewrDoc* doc = GetDocument();
  if (!frame || !doc || !frame->m_wndEmailBar.m_hWnd) return;
  HWND list = ::GetDlgItem(frame->m_wndEmailBar.m_hWnd, docscope::kEmailTypeList);
  const LRESULT chosen = ::SendMessage(list, CB_GETCURSEL, 0, 0);
  char entry[128] = "";
  // The length leaves out the terminator, so 127 characters are the longest entry that fits the
  // buffer.
  if (chosen == CB_ERR || ::SendMessage(list, CB_GETLBTEXTLEN, chosen, 0) >= static_cast<LRESULT>(sizeof entry)) return;
  ::SendMessage(list, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(entry));
  // Preset with the current format, so an unrecognized entry keeps it, at 24 bits and quality 0.
  docscope::EmailType type{frame->m_nEmailFormat, 24, 0};
  docscope::EmailTypeOfEntry(entry, &type);
  frame->m_nEmailFormat = type.format;
  FirstPaneText(*frame, kIdsCalculatingSize);
  MSG waiting;
  // Waiting messages are handled now so that the "calculating" text can be painted before the size
  // computation holds up the thread. Other handlers can therefore run in the middle of this
  // method.
  while (::PeekMessage(&waiting, HWND(), 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&waiting);
    ::DispatchMessage(&waiting);
  }
  // Uses the local `type`, which handlers run by the loop above cannot change.
  doc->m_lEmailFileSize = doc->EmailFileSize(type.format, type.bits_per_pixel, type.quality);
  FirstPaneText(*frame, kIdsReady);
}

void CViewrView::OnUpdateEmailBar(CCmdUI* ui) {
  CMainFrame* frame = CMainFrame::Get();
  const int method = docscope::EmailBarMethod();
  const bool online_service = method >= kEmailAol30 && method <= kEmailAol50;
  // Without a bar this is false, so the folder controls are disabled.
  const bool keep = frame && frame->m_wndEmailBar.m_hWnd &&
                    IsDlgButtonChecked(frame->m_wndEmailBar.m_hWnd, docscope::kEmailSaveCheck) == BST_CHECKED;
  switch (ui->m_nID) {
    // The online service needs the kept copy, so the user cannot clear the box there.
    case docscope::kEmailSaveCheck: ui->Enable(!online_service); break;
    case docscope::kEmailFolderEdit:
    case docscope::kEmailBrowse:
    case docscope::kEmailFolderLabel: ui->Enable(keep); break;
    default: ui->Enable(TRUE); break;
  }
}

void CViewrView::OnEmailSaveCheck() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame || !frame->m_wndEmailBar.m_hWnd) return;
  HWND bar = frame->m_wndEmailBar.m_hWnd;
  const bool keep = IsDlgButtonChecked(bar, docscope::kEmailSaveCheck) == BST_CHECKED;
  ::EnableWindow(::GetDlgItem(bar, docscope::kEmailFolderEdit), keep);
  ::EnableWindow(::GetDlgItem(bar, docscope::kEmailFolderLabel), keep);
  ::EnableWindow(::GetDlgItem(bar, docscope::kEmailBrowse), keep);
  char folder[MAX_PATH] = "";
  // The default folder goes in only when the field is empty; a folder already entered survives
  // unchecking and checking the box.
  if (keep && GetDlgItemText(bar, docscope::kEmailFolderEdit, folder, sizeof folder) == 0)
    SetDlgItemText(bar, docscope::kEmailFolderEdit, docscope::EmailSaveFolder().c_str());
}
