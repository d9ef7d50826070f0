// The application's side of documents: its templates, File New and File
// Open, the shell commands of the command line, the recent-file list, and
// the save questions before it closes.
#include <string>

#include "platform/dialog/common_dialogs.h"
#include "platform/framework/afxres.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/command_line.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/module_state.h"
#include "platform/framework/recent_files.h"
#include "platform/framework/view.h"
#include "platform/kernel/files.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/paths.h"

namespace {
constexpr char kRecentSection[] = "Recent File List";
constexpr char kRecentEntry[] = "File%d";
}  // namespace

void CWinApp::AddDocTemplate(CDocTemplate* doc_template) {
  // Null is left out here, so the loops over the list use each template unchecked.
  if (doc_template) templates_.AddTail(doc_template);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const { return templates_.GetHeadPosition(); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const {
  return static_cast<CDocTemplate*>(templates_.GetNext(position));
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR path) {
  if (!path || !*path) return nullptr;
  // The template that knows the file best; an open document is only shown again.
  CDocTemplate* best = nullptr;
  // A template has to beat this to be chosen, and later ones have to beat the best so far, so on a
  // tie the template added first wins.
  CDocTemplate::Confidence best_match = CDocTemplate::noAttempt;
  CDocument* open_doc = nullptr;
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) {
    CDocTemplate* t = GetNextDocTemplate(pos);
    CDocument* match = nullptr;
    CDocTemplate::Confidence c = t->MatchDocType(path, match);
    if (c > best_match) {
      best_match = c;
      best = t;
      if (c == CDocTemplate::yesAlreadyOpen) open_doc = match;
    }
    // No match is better than an open document, so the remaining templates are not asked.
    if (c == CDocTemplate::yesAlreadyOpen) break;
  }
  if (open_doc) {
    // The frame of the document's first view is brought forward. A document without a view is
    // still returned, just not activated.
    POSITION vp = open_doc->GetFirstViewPosition();
    if (CView* view = vp ? open_doc->GetNextView(vp) : nullptr)
      if (CFrameWnd* frame = view->GetParentFrame()) frame->ActivateFrame();
    return open_doc;
  }
  return best ? best->OpenDocumentFile(path) : nullptr;
}

void CWinApp::OnFileNew() {
  POSITION pos = GetFirstDocTemplatePosition();
  if (!pos) return;
  // A null path asks the template for a new, empty document. The first template added is used
  // without asking which.
  GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

BOOL CWinApp::DoPromptFileName(CString& path, UINT, DWORD flags, BOOL open, CDocTemplate* doc_template) {
  char buffer[260] = {};
  // The caller's path is the name the dialog starts with, cut to 259 characters so that the buffer
  // keeps its closing zero.
  std::string start = path.Str().substr(0, sizeof buffer - 1);
  std::copy(start.begin(), start.end(), buffer);
  CString filter_name, ext;
  if (!doc_template) {
    POSITION pos = GetFirstDocTemplatePosition();
    if (pos) doc_template = GetNextDocTemplate(pos);
  }
  if (doc_template) {
    doc_template->GetDocString(filter_name, CDocTemplate::filterName);
    doc_template->GetDocString(ext, CDocTemplate::filterExt);
  }
  std::string filter;
  // The filter is a run of zero-ended pairs, name then pattern, closed by an extra zero. With the
  // name "Text" and the extension ".txt" it reads Text, *.txt, All Files (*.*), *.*. It has to be
  // built as std::string, since a CString or C string operation could stop at the first zero.
  if (!filter_name.IsEmpty()) filter += filter_name.Str() + '\0' + "*" + ext.Str() + '\0';
  filter += std::string("All Files (*.*)") + '\0' + "*.*" + '\0' + '\0';
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : HWND();
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = sizeof buffer;
  ofn.Flags = flags | OFN_HIDEREADONLY | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  // The dialog wants the extension without its dot, so ".txt" becomes "txt". The string is a local
  // of its own because ofn keeps only a pointer to it until the dialog returns.
  std::string def_ext = ext.IsEmpty() ? std::string() : ext.Str().substr(ext[0] == '.' ? 1 : 0);
  ofn.lpstrDefExt = def_ext.empty() ? nullptr : def_ext.c_str();
  BOOL ok = open ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn);
  // On Cancel the caller's path stays as it was.
  if (ok) path = buffer;
  return ok;
}

void CWinApp::OnFileOpen() {
  CString path;
  if (!DoPromptFileName(path, 0, OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
  OpenDocumentFile(path);
}

void CWinApp::OnAppExit() {
  // Exit takes the same way as closing the main window, so whatever that window does on WM_CLOSE
  // also happens here.
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::SaveAllModified() {
  POSITION pos = GetFirstDocTemplatePosition();
  // The first template that answers FALSE ends the walk: later ones are not asked, and what
  // earlier ones saved stays saved.
  while (pos)
    if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
  return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL ending_session) {
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) GetNextDocTemplate(pos)->CloseAllDocuments(ending_session);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // Sent through the command routing instead of calling OnFileNew, so a derived application's
      // own handler for the command is the one that runs. The answer is TRUE whether or not a
      // document came of it.
      OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr);
      return TRUE;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
      // The file prints without a dialog and the program ends; its window stays hidden.
      m_nCmdShow = SW_HIDE;
      CDocument* doc = OpenDocumentFile(info.m_strFileName);
      if (!doc) return FALSE;
      POSITION pos = doc->GetFirstViewPosition();
      CView* view = pos ? doc->GetNextView(pos) : nullptr;
      // The pointer to the caller's info is set just while the print command runs. SendMessage
      // returns after the command is handled, so it can be cleared, and the document closed, right
      // after.
      m_pCmdInfo = &info;
      if (view) view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
      m_pCmdInfo = nullptr;
      doc->OnCloseDocument();
      // FALSE even after printing: an InitInstance that gives up on it makes AfxWinMain end the
      // program without a message loop.
      return FALSE;
    }
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::AppUnregister:
    case CCommandLineInfo::FileNothing:
    default:
      return TRUE;
  }
}

void CWinApp::LoadStdProfileSettings(UINT max_recent) {
  // A second call replaces the list. The pointer is cleared before the test for zero, so a count
  // of 0 leaves no list, which the methods below check for.
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  if (max_recent == 0) return;
  m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FIRST, kRecentSection, kRecentEntry, static_cast<int>(max_recent));
  m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCSTR path) {
  if (!m_pRecentFileList) return;
  m_pRecentFileList->Add(path);
  // Written on each change, so the profile needs no saving at exit.
  m_pRecentFileList->WriteList();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmd_ui) {
  if (!m_pRecentFileList) {
    cmd_ui->Enable(FALSE);
    return;
  }
  m_pRecentFileList->UpdateMenu(cmd_ui);
}

BOOL CWinApp::OnOpenRecentFile(UINT id) {
  if (!m_pRecentFileList) return FALSE;
  // Signed arithmetic makes an id below the range negative, which the next test catches: 0xE112
  // gives 2, 0xE10F gives -1.
  int index = static_cast<int>(id) - static_cast<int>(ID_FILE_MRU_FIRST);
  if (index < 0 || index >= m_pRecentFileList->GetSize()) return FALSE;
  CString path = (*m_pRecentFileList)[index];
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
    // A file that has gone since: say so and take it off the list.
    CString text;
    text.Format("%s\nCannot find this file.\nPlease verify that the correct path and file name are given.",
                static_cast<LPCSTR>(path));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    m_pRecentFileList->Remove(index);
    m_pRecentFileList->WriteList();
    // TRUE means the command was dealt with, not that a file opened. FALSE is kept for a missing
    // list or an id without an entry.
    return TRUE;
  }
  if (!OpenDocumentFile(path)) {
    m_pRecentFileList->Remove(index);
    m_pRecentFileList->WriteList();
  }
  return TRUE;
}

// The message map's range entry takes a handler without a result, so the answer is dropped here.
void CWinApp::OnRecentFile(UINT id) { OnOpenRecentFile(id); }
