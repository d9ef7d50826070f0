/*
 * Ties a document class to its frame and view classes and carries a document from creation to
 * closing. OpenDocumentFile makes the document, then a frame that receives it in a CCreateContext,
 * then loads or initialises the data, and updates the views last. The document list and each
 * document's m_pDocTemplate are kept in step by AddDocument and RemoveDocument. The base class
 * works on the documents only through GetFirstDocPosition and GetNextDoc, which a derived template
 * supplies.
 */
#include "platform/framework/doc_template.h"

#include <string>

#include "platform/framework/document.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/module_state.h"
#include "platform/kernel/resources.h"
#include "platform/user/accelerators.h"
#include "platform/user/menus.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT id_resource, const CRuntimeClass* doc_class, const CRuntimeClass* frame_class,
                           const CRuntimeClass* view_class)
    : m_nIDResource(id_resource), m_pDocClass(doc_class), m_pFrameClass(frame_class), m_pViewClass(view_class) {}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
  // Read once; later calls keep the string already held.
  if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
  const std::string& all = m_strDocStrings.Str();
  std::size_t start = 0;
  // Each round steps past one newline. For "Win\nDoc\nNew" and docName (1), start becomes 4 and
  // the next newline is at 7, giving "Doc". An empty field still returns TRUE; only a missing one
  // returns FALSE.
  for (int i = 0; i < index; ++i) {
    start = all.find('\n', start);
    if (start == std::string::npos) {
      text.Empty();
      return FALSE;
    }
    ++start;
  }
  std::size_t end = all.find('\n', start);
  text = all.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str();
  return TRUE;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR path, CDocument*& match) {
  match = nullptr;
  if (!path) return noAttempt;
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    CDocument* doc = GetNextDoc(pos);
    // The paths are compared as text without regard to case, so two spellings of one file, such as
    // relative and full, do not match.
    if (doc->GetPathName().CompareNoCase(path) == 0) {
      match = doc;
      return yesAlreadyOpen;
    }
  }
  CString ext;
  GetDocString(ext, filterExt);
  std::string p(path);
  std::size_t dot = p.find_last_of('.');
  // The last dot counts only when no separator follows it: in "C:\dir.old\readme" it belongs to
  // the directory, so the file has no extension and the answer is yesAttemptForeign.
  if (!ext.IsEmpty() && dot != std::string::npos && p.find_first_of("\\/", dot) == std::string::npos &&
      ext.CompareNoCase(p.c_str() + dot) == 0)
    return yesAttemptNative;
  return yesAttemptForeign;
}

void CDocTemplate::AddDocument(CDocument* doc) { doc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* doc) {
  // A document that has since moved to another template keeps that link.
  if (doc->m_pDocTemplate == this) doc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
  if (doc) AddDocument(doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
  CCreateContext context;
  context.m_pCurrentFrame = other;
  context.m_pCurrentDoc = doc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  auto* frame = m_pFrameClass ? dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject()) : nullptr;
  if (!frame) return nullptr;
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->m_pMainWnd : nullptr;
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, main, &context)) {
    delete frame;  // a frame whose creation failed is not deleted with its window
    return nullptr;
  }
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL visible) {
  frame->InitialUpdateFrame(doc, visible);
}

BOOL CDocTemplate::SaveAllModified() {
  POSITION pos = GetFirstDocPosition();
  while (pos)
    if (!GetNextDoc(pos)->SaveModified()) return FALSE;
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // The head is fetched anew each round because closing may delete the document and its list
  // entry, leaving a kept position stale. After the close, doc is compared only as a pointer until
  // it is known to be still listed.
  while (POSITION pos = GetFirstDocPosition()) {
    CDocument* doc = GetNextDoc(pos);
    doc->OnCloseDocument();
    // A document that stays (not deleting itself) leaves the list all the same.
    POSITION again = GetFirstDocPosition();
    if (again && GetNextDoc(again) == doc) RemoveDocument(doc);
  }
}

CMultiDocTemplate::CMultiDocTemplate(UINT id_resource, const CRuntimeClass* doc_class,
                                     const CRuntimeClass* frame_class, const CRuntimeClass* view_class)
    : CDocTemplate(id_resource, doc_class, frame_class, view_class) {
  // During construction this virtual call reaches the CMultiDocTemplate version, even for a class
  // derived from it.
  LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate() {
  while (!m_docList.IsEmpty()) {
    auto* doc = static_cast<CDocument*>(m_docList.RemoveHead());
    // The documents are not deleted, only unlinked, so none points to a destroyed template. The
    // list entry is already gone, hence the base version.
    CDocTemplate::RemoveDocument(doc);
  }
  if (m_hMenuShared) DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate() {
  CDocTemplate::LoadTemplate();
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(m_nIDResource), RT_MENU);
  // Handles already loaded are kept, so a repeated call does not load a second menu.
  if (!m_hMenuShared) m_hMenuShared = LoadMenu(module, MAKEINTRESOURCE(m_nIDResource));
  if (!m_hAccelTable) m_hAccelTable = LoadAccelerators(module, MAKEINTRESOURCE(m_nIDResource));
}

void CMultiDocTemplate::AddDocument(CDocument* doc) {
  CDocTemplate::AddDocument(doc);
  // Adding the same document twice leaves one entry.
  if (!m_docList.Find(doc)) m_docList.AddTail(doc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* doc) {
  CDocTemplate::RemoveDocument(doc);
  if (POSITION pos = m_docList.Find(doc)) m_docList.RemoveAt(pos);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* doc) {
  CString name;
  if (!GetDocString(name, docName) || name.IsEmpty()) name = "Untitled";
  CString title;
  // The count rises before use, so the first titles are "Untitled1" and "Untitled2" when no name
  // is given. OpenDocumentFile calls this before OnNewDocument, so a failed attempt uses up a
  // number too.
  title.Format("%s%u", static_cast<LPCSTR>(name), ++m_nUntitledCount);
  doc->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR path, BOOL visible) {
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  BOOL auto_delete = doc->m_bAutoDelete;
  doc->m_bAutoDelete = FALSE;  // a failed frame must not take the document along
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  doc->m_bAutoDelete = auto_delete;
  if (!frame) {
    // No view took the document over, so it is deleted directly.
    delete doc;
    return nullptr;
  }
  if (!path) {
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
      frame->DestroyWindow();
      return nullptr;
    }
  } else {
    CWaitCursor wait;
    if (!doc->OnOpenDocument(path)) {
      frame->DestroyWindow();  // the document goes with its view
      return nullptr;
    }
    // MatchDocType compares this path to find the document when the same file is opened again.
    doc->SetPathName(path);
  }
  // The views are updated only now, when the document has its contents.
  InitialUpdateFrame(frame, doc, visible);
  return doc;
}
