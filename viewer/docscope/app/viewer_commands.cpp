// The application's window commands: New and Open under the rule of one
// document at a time, the display options, the thumbnails switch and the
// move of the documents between the three kinds of frame, Help and About.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "foundation/modelbase/modelbase.h"
#include "uikit/widgetlib/help_exports.h"
#include "uikit/widgetlib/macro_string.h"
#include "uikit/widgetlib/vorne_dialog.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

constexpr DWORD kHelpLinkEmailScan = 4094;
constexpr DWORD kHelpLinkViewer = 7004;
constexpr int kMaxScanNumber = 999;
constexpr DWORD kOfnExplorer = 0x00080000;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CFrameWnd* FrameOf(CDocument* doc) {
  POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
  CView* view = pos ? doc->GetNextView(pos) : nullptr;
  return view ? view->GetParentFrame() : nullptr;
}

}  // namespace

std::vector<CDocTemplate*> CViewrApp::DocumentTemplates() const {
  std::vector<CDocTemplate*> all;
  for (CDocTemplate* t : {m_pChildTemplate, m_pSplitterTemplate, m_pThumbnailTemplate})
    if (t) all.push_back(t);
  return all;
}

void CViewrApp::FileNew(bool beside) {
  if (!beside) {
    if (CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc()) {
      if (!doc->SaveModified()) return;
      doc->OnCloseDocument();
    }
  }
  RunFileNew();
}

void CViewrApp::OnFileNew() { FileNew(false); }

void CViewrApp::NewDocumentOfKind(int kind) {
  m_nNewDocumentKind = kind;
  // A colour plane or an underlay picture opens beside the document whose
  // view asked for it: closing that one would end the view's own command.
  FileNew(kind == docscope::kNewHeldPicture);
  m_nNewDocumentKind = docscope::kNewBlankPage;
}

void CViewrApp::OnFileOpen() {
  const CString filter = LoadText(docscope::kIdsOpenFilter) + LoadText(docscope::kIdsOpenFilterMore);
  CFileDialog dialog(TRUE, m_bCoverEditor ? "cvr" : "dcx", nullptr, OFN_HIDEREADONLY | kOfnExplorer, filter,
                     m_pMainWnd);
  std::string folder;
  if (m_bCoverEditor) {
    dialog.m_ofn.nFilterIndex = static_cast<DWORD>(m_nCoverFilterIndex);
    folder = m_szCoverPgsDir;
  } else {
    dialog.m_ofn.nFilterIndex = static_cast<DWORD>(m_nOpenFilterIndex);
    CViewrDoc* active = CViewrDoc::GetActiveViewrDoc();
    folder = active && !active->m_strDirectory.empty() ? active->m_strDirectory : std::string(m_szImageDir);
  }
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  if (dialog.DoModal() != IDOK) return;
  m_nPendingResult = 1;
  CDocument* opened = OpenDocumentFile(dialog.GetPathName());
  if (opened) {
    (m_bCoverEditor ? m_nCoverFilterIndex : m_nOpenFilterIndex) = static_cast<int>(dialog.m_ofn.nFilterIndex);
    if (auto* doc = dynamic_cast<CViewrDoc*>(opened)) doc->m_bNoSavePrompt = FALSE;
  }
  ReportPendingResult();
}

CDocument* CViewrApp::OpenDocumentFile(LPCSTR path) {
  if (m_nFrameKind == docscope::kFramePlainChild || m_bAdjustDialogOpen || !m_pCurrentTemplate || !path) return nullptr;
  for (POSITION pos = m_pCurrentTemplate->GetFirstDocPosition(); pos;) {
    CDocument* doc = m_pCurrentTemplate->GetNextDoc(pos);
    if (strcasecmp(doc->GetPathName(), path) != 0) continue;
    auto* main = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    if (CFrameWnd* frame = FrameOf(doc); frame && main) {
      main->MDIActivate(frame);
      if (CFrameWnd* outer = frame->GetParentFrame(); outer && outer != main) outer->ActivateFrame();
    }
    return doc;
  }
  if (CViewrDoc* active = CViewrDoc::GetActiveViewrDoc()) {
    if (!active->SaveModified()) return nullptr;
    active->OnCloseDocument();
  }
  CDocument* opened = m_pCurrentTemplate->OpenDocumentFile(path);
  if (opened) {
    auto* doc = dynamic_cast<CViewrDoc*>(opened);
    if (m_bThumbnailsOn && doc && doc->m_nPageCount <= 1) OnThumbnails();
    return opened;
  }
  if (m_nPendingResult != 1 && m_lPendingLocation) {
    ReportImagingError(m_nPendingResult, m_lPendingLocation);
    m_nPendingResult = 1;
    m_lPendingLocation = 0;
  }
  return nullptr;
}

void CViewrApp::NextScanNumber(char* buffer, int size) {
  m_nUntitledScans = m_nUntitledScans >= kMaxScanNumber ? 1 : m_nUntitledScans + 1;
  if (!buffer || size <= 0) return;
  if (size < 4) {
    buffer[0] = '\0';
    return;
  }
  std::snprintf(buffer, static_cast<std::size_t>(size), "%d", m_nUntitledScans);
}

std::vector<CDocument*> CViewrApp::GetOtherDocuments(CDocument* document) const {
  std::vector<CDocument*> others;
  for (CDocTemplate* t : DocumentTemplates())
    for (POSITION pos = t->GetFirstDocPosition(); pos;)
      if (CDocument* doc = t->GetNextDoc(pos); doc != document) others.push_back(doc);
  return others;
}

void CViewrApp::UpdateAllDocuments(LPARAM hint) {
  for (CDocument* doc : GetOtherDocuments(nullptr)) doc->UpdateAllViews(nullptr, hint);
}

void CViewrApp::OnDisplayOption(UINT id) {
  switch (id) {
    case docscope::kCmdPaletteAuto: m_display.auto_palette = 1; break;
    case docscope::kCmdPaletteFixed: m_display.auto_palette = 0; break;
    case docscope::kCmdBitonalNormal: m_display.bitonal_scaling = docscope::kBitonalNormal; break;
    case docscope::kCmdBitonalFavourBlack: m_display.bitonal_scaling = docscope::kBitonalFavourBlack; break;
    case docscope::kCmdBitonalGrey: m_display.bitonal_scaling = docscope::kBitonalGrey; break;
    default: return;
  }
  UpdateAllDocuments(docscope::kHintPalette);
}

void CViewrApp::OnUpdateDisplayOption(CCmdUI* ui) {
  bool on = false;
  switch (ui->m_nID) {
    case docscope::kCmdPaletteAuto: on = m_display.auto_palette == 1; break;
    case docscope::kCmdPaletteFixed: on = m_display.auto_palette == 0; break;
    case docscope::kCmdBitonalNormal: on = m_display.bitonal_scaling == docscope::kBitonalNormal; break;
    case docscope::kCmdBitonalFavourBlack: on = m_display.bitonal_scaling == docscope::kBitonalFavourBlack; break;
    case docscope::kCmdBitonalGrey: on = m_display.bitonal_scaling == docscope::kBitonalGrey; break;
    default: break;
  }
  ui->SetCheck(on ? 1 : 0);
}

void CViewrApp::OnThumbnails() {
  m_bThumbnailsOn = !m_bThumbnailsOn;
  SetFrameKind(m_bThumbnailsOn ? docscope::kFrameThumbnail : docscope::kFrameSplitter);
}

void CViewrApp::OnUpdateThumbnails(CCmdUI* ui) {
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  ui->SetCheck(m_bThumbnailsOn ? 1 : 0);
  ui->Enable(!m_bAdjustDialogOpen && doc && doc->m_nPageCount > 1);
}

void CViewrApp::OnUpdateUnlessAdjusting(CCmdUI* ui) { ui->Enable(!m_bAdjustDialogOpen); }

void CViewrApp::OnUpdateRecentFiles(CCmdUI* ui) {
  if (m_bAdjustDialogOpen) {
    ui->Enable(FALSE);
    return;
  }
  OnUpdateRecentFileMenu(ui);
}

void CViewrApp::OnAppAbout() {
  CVorneDialog about(docscope::kIddAbout, static_cast<DWORD>(GetRegDefaultDevID()), 0, 0, nullptr, m_pMainWnd, FALSE,
                     FALSE);
  about.DoModal();
}

void CViewrApp::OnHelpTopics() {
  const DWORD link = m_nStartMode == docscope::kStartEmailScan ? kHelpLinkEmailScan : kHelpLinkViewer;
  LaunchNebroHelpLink(m_pMainWnd ? m_pMainWnd->m_hWnd : HWND(), static_cast<DWORD>(GetRegDefaultDevID()), link);
}

void CViewrApp::SetFrameKind(int kind) {
  if (kind == m_nFrameKind || !CViewrDoc::GetActiveViewrDoc()) return;
  CDocTemplate* next = kind == docscope::kFramePlainChild ? m_pChildTemplate
                       : kind == docscope::kFrameSplitter ? m_pSplitterTemplate
                                                          : m_pThumbnailTemplate;
  CDocTemplate* old = m_pCurrentTemplate;
  if (!next || !old) return;
  const int old_kind = m_nFrameKind;
  m_pCurrentTemplate = next;
  m_nFrameKind = kind;
  CViewrDoc* active = CViewrDoc::GetActiveViewrDoc();
  std::vector<CDocument*> moving;
  for (POSITION pos = old->GetFirstDocPosition(); pos;) moving.push_back(old->GetNextDoc(pos));
  CFrameWnd* remembered = nullptr;
  bool moved_any = false;
  for (CDocument* doc : moving) {
    old->RemoveDocument(doc);
    auto* viewr = dynamic_cast<CViewrDoc*>(doc);
    CViewrView* view = viewr ? viewr->GetViewrView() : nullptr;
    CRect selection;
    if (view) {
      view->DropFloatingPaste();
      selection = view->m_rectSelection;
    }
    CFrameWnd* old_frame = view ? view->GetParentFrame() : FrameOf(doc);
    CFrameWnd* frame = next->CreateNewFrame(doc, old_frame);
    if (!frame) {
      // The document stays in its old frame and template, so the rule of
      // one document and the document lists still see it.
      old->AddDocument(doc);
      if (!moved_any) {
        m_pCurrentTemplate = old;
        m_nFrameKind = old_kind;
      }
      break;
    }
    next->InitialUpdateFrame(frame, doc, TRUE);
    if (auto* child = dynamic_cast<CMDIChildWnd*>(old_frame)) child->MDIDestroy();
    else if (old_frame) old_frame->DestroyWindow();
    next->AddDocument(doc);
    if (CViewrView* moved = viewr ? viewr->GetViewrView() : nullptr) moved->m_rectSelection = selection;
    if (doc == active) remembered = frame;
    moved_any = true;
  }
  if (auto* main = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd); main && remembered) {
    main->MDIActivate(remembered);
    main->MDIMaximize(remembered);
  }
}
