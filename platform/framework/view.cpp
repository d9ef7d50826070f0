#include "platform/framework/view.h"

#include "platform/framework/afxres.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/mouse_entries.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
  ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivateMessage)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                   CCreateContext* context) {
  // The context reaches OnCreate as the creation parameter.
  if (!class_name) class_name = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
  HWND hwnd = CreateWindowAndAttach(0, class_name, window_name, style, rect, parent, id, context);
  return hwnd ? TRUE : FALSE;
}

int CView::OnCreate(CREATESTRUCT* cs) {
  auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return 0;
}

CFrameWnd* CView::GetParentFrame() const {
  for (HWND w = ::GetParent(m_hWnd); w; w = ::GetParent(w))
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(w))) return frame;
  return nullptr;
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (CWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
  // Then the document, which passes it to its template.
  return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, info);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
void CView::OnActivateView(BOOL activate, CView* activate_view, CView*) {
  if (!activate || activate_view != this) return;
  if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this, FALSE);
}
void CView::OnPrepareDC(CDC*, CPrintInfo* info) {
  // A view that does not know its page count prints one page.
  if (info) info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

// A view's ground is the window colour, as its class's brush would give it.
BOOL CView::OnEraseBkgnd(CDC* dc) {
  RECT r{};
  GetClientRect(&r);
  FillRect(dc->m_hDC, &r, GetSysColorBrush(COLOR_WINDOW));
  return TRUE;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

// A click makes the view its frame's active view unless the default answer
// (the parent's) keeps the activation where it is.
LRESULT CView::OnMouseActivateMessage(WPARAM wparam, LPARAM lparam) {
  const LRESULT answer = CWnd::DefWindowProc(WM_MOUSEACTIVATE, wparam, lparam);
  if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT) return answer;
  CFrameWnd* frame = GetParentFrame();
  if (frame && frame->GetActiveView() != this) frame->SetActiveView(this);
  return answer;
}

// Views are made with new and go with their windows.
void CView::PostNcDestroy() { delete this; }
