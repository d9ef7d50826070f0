// The small document program that the framework's tests drive and the
// viewer's frame demonstration shows: text documents that show their file's
// lines, one template, an MDI main frame with a toolbar at the top and one
// on the left, a dialog bar and a status bar. Each class on the command
// route handles the route commands from the first up to its own, so a
// command reaches the first of them that has it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/afxwin.h"

namespace docprog {

inline constexpr UINT kMainFrame = 100;
inline constexpr UINT kTextType = 101;
inline constexpr UINT kRouteView = 40001;
inline constexpr UINT kRouteDocument = 40002;
inline constexpr UINT kRouteChild = 40003;
inline constexpr UINT kRouteMain = 40004;
inline constexpr UINT kRouteApp = 40005;
inline constexpr UINT kGreyedByView = 40010;
inline constexpr UINT kCheckedByDocument = 40011;
inline constexpr UINT kHandledByNobody = 40012;
inline constexpr UINT kStatusPane = 40020;
inline constexpr UINT kDialogBar = 200;
inline constexpr UINT kDialogBarButton = 201;
inline constexpr UINT kLeftBar = 0xE820;

// Who handled the route commands, in order.
std::vector<std::string>& Handled();

class CTextDoc : public CDocument {
  DECLARE_DYNCREATE(CTextDoc)
 public:
  std::vector<std::string> lines;
  int saves = 0;
  void Serialize(CArchive& archive) override;
  BOOL OnSaveDocument(LPCSTR path) override;
  void DeleteContents() override { lines.clear(); }

 protected:
  void OnRoute(UINT id) { Handled().push_back("document " + std::to_string(id)); }
  void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
  DECLARE_MESSAGE_MAP()
};

// The document's lines, 16 pixels apart, in a view that scrolls once they
// do not fit its window.
class CTextView : public CScrollView {
  DECLARE_DYNCREATE(CTextView)
 public:
  // Printed pages hold this many lines each.
  static constexpr int kLinesPerPage = 3;
  // What the last print job saw: its pages' numbers and drawing rectangles.
  static inline std::vector<UINT> printed_pages;
  static inline CRect printed_rect;
  CTextDoc* GetDocument() const { return static_cast<CTextDoc*>(m_pDocument); }
  void OnDraw(CDC* dc) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  int updates = 0;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hint_object) override;

 protected:
  void OnRoute(UINT id) { Handled().push_back("view " + std::to_string(id)); }
  void OnUpdateGreyed(CCmdUI* ui) { ui->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
 public:
  // New document windows open maximised (the tests of the windows) or restored.
  static inline bool maximized = true;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    if (maximized) cs.style |= WS_MAXIMIZE;
    return CMDIChildWnd::PreCreateWindow(cs);
  }

 protected:
  void OnRoute(UINT id) { Handled().push_back("child " + std::to_string(id)); }
  DECLARE_MESSAGE_MAP()
};

// Images for toolbar buttons, 16 x 15 each: a dark square with a coloured
// core on light grey (transparent).
HBITMAP MakeButtonImages(int count);

class CMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  ~CMainFrame() override;
  CToolBar m_wndToolBar;     // at the top: New, greyed by the view, checked by the document, the application's
  CToolBar m_wndLeftBar;     // on the left: the routes of the child frame and the main frame
  CStatusBar m_wndStatusBar;  // [prompt, kStatusPane, NUM, SCRL]
  CDialogBar m_wndDialogBar;  // a button whose command the frame gets
  int dialog_bar_clicks = 0;

 protected:
  int OnCreate(CREATESTRUCT* cs);
  void OnRoute(UINT id) { Handled().push_back("main " + std::to_string(id)); }
  void OnDialogBarButton() { ++dialog_bar_clicks; }
  DECLARE_MESSAGE_MAP()

 private:
  HBITMAP images_;
  HBITMAP left_images_;
};

class CDocApp : public CWinApp {
 public:
  CDocApp() : CWinApp("App") {}
  BOOL InitInstance() override;
  // Each idle call with its count, then the framework's idle work.
  std::function<void(LONG)> on_idle;
  BOOL OnIdle(LONG count) override {
    if (on_idle) on_idle(count);
    return CWinApp::OnIdle(count);
  }
  // The command line as InitInstance read it, and how its shell command went.
  CCommandLineInfo command_line;
  BOOL shell_result = FALSE;

 protected:
  void OnRoute(UINT id) { Handled().push_back("app " + std::to_string(id)); }
  DECLARE_MESSAGE_MAP()
};

}  // namespace docprog
