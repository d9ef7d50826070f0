/*
 * A small multi-window text program on the framework's document, view and frame classes.
 * InitInstance registers the template, builds the main frame with its bars, then runs the command
 * line, which may open documents. CTextDoc holds the text as lines, and CTextView draws them on
 * screen and splits them into pages for printing. OnPreparePrinting fixes the page count before
 * OnPrint is called for each page.
 */
#include "platform/framework/docprog/doc_program.h"

#include <algorithm>

namespace docprog {

std::vector<std::string>& Handled() {
  // Built at the first call, so it can be used even during static initialisation. Callers share
  // this one list by reference.
  static std::vector<std::string> handled;
  return handled;
}

// The routing ranges of the classes here all begin at kRouteView and overlap. A command goes to
// the first target in the framework's routing order whose range holds it, so changing a range can
// shift commands to another class.
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)
BEGIN_MESSAGE_MAP(CTextDoc, CDocument)
  ON_COMMAND_RANGE(kRouteView, kRouteDocument, OnRoute)
  ON_UPDATE_COMMAND_UI(kCheckedByDocument, OnUpdateChecked)
END_MESSAGE_MAP()

void CTextDoc::Serialize(CArchive& archive) {
  if (archive.IsLoading()) {
    CString line;
    while (archive.ReadString(line)) lines.push_back(line.Str());
    return;
  }
  for (const std::string& line : lines) {
    // The last line gets an ending too: "a" and "b" are written as 6 bytes. A document without
    // lines writes nothing.
    archive.WriteString(line.c_str());
    archive.WriteString("\r\n");
  }
}

BOOL CTextDoc::OnSaveDocument(LPCSTR path) {
  // Counted before the save runs, so failed attempts are included.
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

BOOL CTextView::OnPreparePrinting(CPrintInfo* info) {
  CTextDoc* doc = GetDocument();
  int lines = doc ? static_cast<int>(doc->lines.size()) : 0;
  // Rounds up: with 10 lines per page, 21 lines give (21 + 9) / 10 = 3 pages. An empty document
  // still has one page. The maximum is set before DoPreparePrinting, which uses it for the print
  // range.
  info->SetMaxPage(static_cast<UINT>(std::max(1, (lines + kLinesPerPage - 1) / kLinesPerPage)));
  printed_pages.clear();
  return DoPreparePrinting(info);
}

void CTextView::OnPrint(CDC* dc, CPrintInfo* info) {
  printed_pages.push_back(info->m_nCurPage);
  printed_rect = info->m_rectDraw;
  CTextDoc* doc = GetDocument();
  if (!doc) return;
  // The page's lines spread down the drawing rectangle, a twentieth of its width in.
  int first = static_cast<int>(info->m_nCurPage - 1) * kLinesPerPage;
  // One step more than there are lines leaves room at the edges: with 10 lines and a height of
  // 1100 the step is 100, and lines start at 50 to 950.
  int step = info->m_rectDraw.Height() / (kLinesPerPage + 1);
  int x = info->m_rectDraw.left + info->m_rectDraw.Width() / 20;
  for (int i = 0; i < kLinesPerPage && first + i < static_cast<int>(doc->lines.size()); ++i) {
    const std::string& line = doc->lines[static_cast<std::size_t>(first + i)];
    TextOut(*dc, x, info->m_rectDraw.top + step / 2 + step * i, line.c_str(), static_cast<int>(line.size()));
  }
}

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
  ON_COMMAND_RANGE(kRouteView, kRouteChild, OnRoute)
END_MESSAGE_MAP()

HBITMAP MakeButtonImages(int count) {
  HDC screen = GetDC(HWND());
  // Made to match the screen, because a new memory DC holds a monochrome bitmap and would give one
  // without colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16 * count, 15);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 16 * count, 15};
  HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &all, grey);
  HBRUSH dark = CreateSolidBrush(RGB(0, 0, 0));
  const COLORREF cores[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
  for (int i = 0; i < count; ++i) {
    // Each image is a cell 16 wide with a dark square and a coloured core two pixels in. For i = 1
    // the square spans 19 to 29 and the core 21 to 27.
    RECT square{16 * i + 3, 2, 16 * i + 13, 12};
    FillRect(dc, &square, dark);
    HBRUSH core = CreateSolidBrush(cores[i % 4]);
    RECT inner{16 * i + 5, 4, 16 * i + 11, 10};
    FillRect(dc, &inner, core);
    DeleteObject(core);
  }
  DeleteObject(dark);
  DeleteObject(grey);
  // The bitmap has to leave the DC before it is returned, since it cannot be selected into another
  // DC while selected here.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(HWND(), screen);
  return bitmap;
}

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND_RANGE(kRouteView, kRouteMain, OnRoute)
  ON_COMMAND(kDialogBarButton, OnDialogBarButton)
END_MESSAGE_MAP()

CMainFrame::~CMainFrame() {
  DeleteObject(images_);
  DeleteObject(left_images_);
}

int CMainFrame::OnCreate(CREATESTRUCT* cs) {
  // Returning -1 from here makes the window's creation fail, and LoadFrame with it.
  if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
  // Bars take their places in the order they are made: the status bar the
  // whole bottom, the left toolbar what the top bars leave.
  static const UINT indicators[] = {ID_SEPARATOR, kStatusPane, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 4)) return -1;
  static const UINT buttons[] = {ID_FILE_NEW, ID_SEPARATOR, kGreyedByView, kCheckedByDocument, kRouteApp};
  // Four images for five entries, as the separator has none. Adding a button means raising both
  // counts.
  images_ = MakeButtonImages(4);
  if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
      !m_wndToolBar.SetBitmap(images_) || !m_wndToolBar.SetButtons(buttons, 5))
    return -1;
  if (!m_wndDialogBar.Create(this, kDialogBar, CBRS_TOP, AFX_IDW_DIALOGBAR)) return -1;
  static const UINT left[] = {kRouteChild, kRouteMain};
  left_images_ = MakeButtonImages(2);
  if (!m_wndLeftBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_LEFT, kLeftBar) || !m_wndLeftBar.SetBitmap(left_images_) ||
      !m_wndLeftBar.SetButtons(left, 2))
    return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  RecalcLayout();
  return 0;
}

BEGIN_MESSAGE_MAP(CDocApp, CWinApp)
  ON_COMMAND_RANGE(kRouteView, kRouteApp, OnRoute)
  ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

BOOL CDocApp::InitInstance() {
  LoadStdProfileSettings(4);
  // Registered before ProcessShellCommand, which needs a template to make or open a document.
  AddDocTemplate(new CMultiDocTemplate(kTextType, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CChildFrame),
                                       RUNTIME_CLASS(CTextView)));
  auto* frame = new CMainFrame;
  if (!frame->LoadFrame(kMainFrame)) {
    delete frame;
    return FALSE;
  }
  // Set before the command line runs, because the template's CreateNewFrame takes the parent of
  // new child frames from here.
  m_pMainWnd = frame;
  ParseCommandLine(command_line);
  frame->MoveWindow(CRect(0, 0, 640, 480));
  frame->ShowWindow(m_nCmdShow);
  // The result is kept and also returned; FALSE stops the program from entering its message loop.
  shell_result = ProcessShellCommand(command_line);
  return shell_result;
}

}  // namespace docprog
