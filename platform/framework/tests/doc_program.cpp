/*
 * A small program with several document windows for the framework's tests: a document of text
 * lines, a view drawing them, the two kinds of frame and the application tying them together. The
 * command ranges all start at kRouteView and end at a different command for each class, so tests
 * can tell which object on the route took a command.
 */
#include "platform/framework/tests/doc_program.h"

namespace docprog {

std::vector<std::string>& Handled() {
  // One list for the whole process, made at first use; a test clears it before counting.
  static std::vector<std::string> handled;
  return handled;
}

IMPLEMENT_DYNCREATE(CTextDoc, CDocument)
BEGIN_MESSAGE_MAP(CTextDoc, CDocument)
  ON_COMMAND_RANGE(kRouteView, kRouteDocument, OnRoute)
  ON_UPDATE_COMMAND_UI(kCheckedByDocument, OnUpdateChecked)
END_MESSAGE_MAP()

void CTextDoc::Serialize(CArchive& archive) {
  if (archive.IsLoading()) {
    // Loading adds to the lines already there; ReadString drops the line ends that storing writes.
    CString line;
    while (archive.ReadString(line)) lines.push_back(line.Str());
    return;
  }
  for (const std::string& line : lines) {
    archive.WriteString(line.c_str());
    archive.WriteString("\r\n");
  }
}

BOOL CTextDoc::OnSaveDocument(LPCSTR path) {
  // Counts the attempt, whether or not the save succeeds.
  ++saves;
  return CDocument::OnSaveDocument(path);
}

IMPLEMENT_DYNCREATE(CTextView, CView)
BEGIN_MESSAGE_MAP(CTextView, CView)
  ON_COMMAND_RANGE(kRouteView, kRouteView, OnRoute)
  ON_UPDATE_COMMAND_UI(kGreyedByView, OnUpdateGreyed)
END_MESSAGE_MAP()

void CTextView::OnDraw(CDC* dc) {
  CTextDoc* doc = GetDocument();
  if (!doc) return;
  SetBkMode(*dc, TRANSPARENT);
  int y = 0;
  for (const std::string& line : doc->lines) {
    TextOut(*dc, 2, y, line.c_str(), static_cast<int>(line.size()));
    y += 16;
  }
}

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
  ON_COMMAND_RANGE(kRouteView, kRouteChild, OnRoute)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_COMMAND_RANGE(kRouteView, kRouteMain, OnRoute)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDocApp, CWinApp)
  ON_COMMAND_RANGE(kRouteView, kRouteApp, OnRoute)
END_MESSAGE_MAP()

BOOL CDocApp::InitInstance() {
  LoadStdProfileSettings(4);
  // Registered before the command line is processed, which needs a template to make or open a
  // document.
  AddDocTemplate(new CMultiDocTemplate(kTextType, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CChildFrame),
                                       RUNTIME_CLASS(CTextView)));
  auto* frame = new CMainFrame;
  if (!frame->LoadFrame(kMainFrame)) {
    delete frame;
    return FALSE;
  }
  m_pMainWnd = frame;
  ParseCommandLine(command_line);
  frame->MoveWindow(CRect(0, 0, 640, 480));
  frame->ShowWindow(m_nCmdShow);
  shell_result = ProcessShellCommand(command_line);
  // A failed shell command also fails the start.
  return shell_result;
}

}  // namespace docprog
