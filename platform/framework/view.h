// CView: a window that shows its document, drawn by OnDraw through
// OnPrepareDC, on the screen and on the printer; and the command routing
// from a view to its document.
#pragma once

#include "platform/framework/document.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/print_info.h"
#include "platform/framework/wnd.h"

class CFrameWnd;
struct CCreateContext;
struct CPrintInfo;

class FRAMEWORK_API CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CView();
  ~CView() override;
  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  BOOL Create(LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              CCreateContext* context);
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

  virtual void OnDraw(CDC* dc) = 0;
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hint_object);
  virtual void OnActivateView(BOOL activate, CView* activate_view, CView* deactive_view);
  virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);

  // Printing (view_print.cpp): the steps a view may change.
  virtual BOOL OnPreparePrinting(CPrintInfo* info);
  // The printer's DC for the job: for a direct one the command line's
  // printer or the application's, else the one the print dialog chooses
  // (with the range); FALSE when cancelled or (said to the user) when there
  // is none.
  BOOL DoPreparePrinting(CPrintInfo* info);
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  virtual void OnPrint(CDC* dc, CPrintInfo* info);
  virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
  // ID_FILE_PRINT: the pages the print dialog asks for.
  void OnFilePrint();
  // ID_FILE_PRINT_DIRECT: every page on the printer, no dialog.
  void OnFilePrintDirect();
  // ID_FILE_PRINT_PREVIEW: the pages on the application's printer, shown in
  // the main frame (print_preview.h) until its Close.
  void OnFilePrintPreview();

 protected:
  // The job's pages from the range's first to its last, on its DC.
  void PrintPages(CPrintInfo* info);
  void PostNcDestroy() override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  int OnCreate(CREATESTRUCT* cs);
  LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
  LRESULT OnMouseActivateMessage(WPARAM wparam, LPARAM lparam);

  CDocument* m_pDocument = nullptr;
  DECLARE_MESSAGE_MAP()
  friend class CDocument;
};

// The default style of a frame's view: a visible child with a sunken edge.
inline constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;
