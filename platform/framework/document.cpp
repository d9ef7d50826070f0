/*
 * Keeps a document and its views linked to each other, and carries the document through loading,
 * saving and closing. AddView and RemoveView keep both sides of the link in step and end in
 * OnChangedViewList, which either refreshes the frame titles or, when the last view has gone,
 * closes the document. The save commands lead through DoSave to OnSaveDocument; closing a modified
 * document asks through SaveModified first. OnCloseDocument may delete the object, so callers must
 * not touch the document after it.
 */
#include "platform/framework/document.h"

#include "platform/framework/afxres.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/module_state.h"
#include "platform/framework/view.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/file_copy.h"
#include "platform/kernel/message_box.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // Views still listed lose their document; the template forgets it.
  POSITION pos = GetFirstViewPosition();
  while (pos) GetNextView(pos)->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR title) {
  m_strTitle = title ? title : "";
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR path, BOOL add_to_recent) {
  m_strPathName = path ? path : "";
  std::string p = m_strPathName.Str();
  // For "C:\docs\a.txt" the last separator is at index 7, so the title is "a.txt"; a path without
  // a separator becomes the title whole.
  std::size_t cut = p.find_last_of("\\/:");
  SetTitle(cut == std::string::npos ? p.c_str() : p.c_str() + cut + 1);
  if (add_to_recent && AfxGetApp()) AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* view) {
  // A view already listed is ignored, so the list holds it once and one RemoveView is enough to
  // unlink it.
  if (!view || m_viewList.Find(view)) return;
  m_viewList.AddTail(view);
  view->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* view) {
  POSITION pos = m_viewList.Find(view);
  if (!pos) return;
  m_viewList.RemoveAt(pos);
  view->m_pDocument = nullptr;
  // This must come last: with the last view gone it can delete the document.
  OnChangedViewList();
}

void CDocument::OnChangedViewList() {
  // A document with no views left closes itself.
  if (m_bAutoDelete && m_viewList.IsEmpty()) {
    // The document may be deleted by this call, hence the return before UpdateFrameCounts would
    // read the view list.
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* view = GetNextView(pos);
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
  }
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hint_object) {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* view = GetNextView(pos);
    // The sender made the change and already shows it; a null sender updates every view.
    if (view != sender) view->OnUpdate(sender, hint, hint_object);
  }
}

void CDocument::DeleteContents() {}
void CDocument::Serialize(CArchive&) {}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

namespace {

// Opens the file, or tells the user (`what` names the step) and answers FALSE.
BOOL OpenOrSay(CFile& file, LPCSTR path, UINT flags, LPCSTR what) {
  if (file.Open(path, flags)) return TRUE;
  CString text;
  text.Format("Cannot %s the file %s.", what, path ? path : "");
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

}  // namespace

BOOL CDocument::OnOpenDocument(LPCSTR path) {
  CFile file;
  // The file is opened before DeleteContents, so a file that cannot be opened leaves the present
  // contents alone.
  if (!OpenOrSay(file, path, CFile::modeRead | CFile::shareDenyWrite, "open")) return FALSE;
  DeleteContents();
  SetModifiedFlag(TRUE);  // dirty while it loads
  CArchive archive(&file, CArchive::load);
  Serialize(archive);
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The document is written beside the file and takes its place only once
// whole, so a save that fails (a full disk) leaves the old file as it was.
BOOL CDocument::OnSaveDocument(LPCSTR path) {
  if (!path || !*path) return FALSE;
  // "a.txt" is first written as "a.txt.~sv" in the same folder, so the later move is a rename
  // within one volume.
  CString temporary = CString(path) + ".~sv";
  CFile file;
  if (!OpenOrSay(file, temporary, CFile::modeCreate | CFile::modeReadWrite, "save")) return FALSE;
  CArchive archive(&file, CArchive::store);
  Serialize(archive);
  // The file has to be closed before MoveFileEx can rename it.
  file.Close();
  if (!archive.IsGood() || !MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFile(temporary);
    CString text;
    text.Format("The file %s could not be written; it is left as it was.", path);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // Reached only after the move, so a failed save leaves the document marked as modified.
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // The frames go first; the document must outlive its views meanwhile.
  BOOL auto_delete = m_bAutoDelete;
  // Otherwise the last RemoveView below would enter OnCloseDocument again through
  // OnChangedViewList and delete the document in the middle of this loop.
  m_bAutoDelete = FALSE;
  while (!m_viewList.IsEmpty()) {
    auto* view = static_cast<CView*>(m_viewList.GetHead());
    CFrameWnd* frame = view->GetParentFrame();
    if (frame) frame->DestroyWindow();
    // A view whose frame did not take it along leaves the list all the same.
    if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view) RemoveView(view);
  }
  m_bAutoDelete = auto_delete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CFrameWnd* other = GetNextView(pos)->GetParentFrame();
    // With two windows on one document, the first closes without a question and the second reaches
    // SaveModified.
    if (other && other != frame) return TRUE;  // another window still shows it
  }
  return SaveModified();
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
  CString text;
  text.Format("Save changes to %s?", static_cast<LPCSTR>(name));
  switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      // A failed save or a cancelled file name prompt gives FALSE here, which stops the close just
      // as Cancel does.
      return DoFileSave();
    default:
      return TRUE;
  }
}

BOOL CDocument::DoFileSave() {
  return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strPathName));
}

BOOL CDocument::DoSave(LPCSTR path, BOOL replace) {
  CString name = path ? path : "";
  if (name.IsEmpty()) {
    name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CWinApp* app = AfxGetApp();
    // The prompt starts from the current path or title in `name` and puts the chosen name there; a
    // cancelled prompt ends the save with nothing written.
    if (!app || !app->DoPromptFileName(name, 0, 0, FALSE, m_pDocTemplate)) return FALSE;
  }
  if (!OnSaveDocument(name)) return FALSE;
  // OnFileSendMail passes FALSE for its temporary copy, so the document keeps its own path and
  // title.
  if (replace) SetPathName(name);
  return TRUE;
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
