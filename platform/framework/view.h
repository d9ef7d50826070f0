// CView: a window that shows its document, drawn by OnDraw through
// OnPrepareDC; and the command routing
// from a view to its document.
#pragma once

#include "platform/framework/document.h"
#include "platform/framework/framework_export.h"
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

 protected:
  void PostNcDestroy() override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  int OnCreate(CREATESTRUCT* cs);
  LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

  CDocument* m_pDocument = nullptr;
  DECLARE_MESSAGE_MAP()
  friend class CDocument;
};

// The default style of a frame's view: a visible child with a sunken edge.
inline constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;
