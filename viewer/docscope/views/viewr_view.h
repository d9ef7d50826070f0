// CViewrView: the image view of every document window. It shows the current
// page of its CViewrDoc at a zoom of 5 to 1600 % with the page's drawing
// objects over it, fits the page to the window, scrolls, realises the
// page's palette, tiles the main frame's background beside the page,
// answers the documents' update hints, and carries the page commands.
// Painting and the palette are in view_paint.cpp, zoom and fitting in
// view_zoom.cpp, the commands here in viewr_view.cpp.
#pragma once

#include <string>

#include "platform/framework/afxwin.h"
#include "viewer/docscope/document/draw_obj.h"

class CViewrDoc;
class CDrawBitmap;
struct KitBitmap;

namespace docscope {

// Update hints: bits 1 and 2 are tested on their own, the others matched whole.
inline constexpr LPARAM kHintPalette = 1;
inline constexpr LPARAM kHintSize = 2;
inline constexpr LPARAM kHintContent = 16;
inline constexpr LPARAM kHintAll = 19;
inline constexpr LPARAM kHintObject = 32;
inline constexpr LPARAM kHintObjectList = 48;
inline constexpr LPARAM kHintObjectsRemoved = 64;

inline constexpr int kMinZoom = 5;
inline constexpr int kMaxZoom = 1600;
// A zoomed extent past this is cut back (the window system's coordinates are 16-bit).
inline constexpr int kMaxZoomedExtent = 32767;

}  // namespace docscope

class CViewrView : public CScrollView {
  DECLARE_DYNCREATE(CViewrView)
 public:
  CViewrView();
  ~CViewrView() override;
  CViewrDoc* GetDocument() const;

  void OnDraw(CDC* dc) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hint_object) override;
  void OnActivateView(BOOL activate, CView* activate_view, CView* deactive_view) override;
  BOOL IsSelected(const CObject* object) const;
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  // Printing (print/view_printing.cpp, print/print_paint.cpp).
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
  BOOL PrepareDirectPrint(CPrintInfo* info);
  // The current page painted for the printer, fitted or cut at the printable area.
  void DrawForPrinter(CDC* dc);
  // Send Fax and Return to Send Fax (print/send_fax.cpp).
  void OnSendFax();
  void OnReturnToSendFax();
  void OnUpdateFilePrint(CCmdUI* ui);
  // Copy To: the page written as "copyto.bmp" in ImageDir and the Copy To
  // dialog run with it (copyto/view_copy_to.cpp).
  void OnCopyTo();
  // The spooler's name for the job: the title, else the frame's text, cut to 31 characters.
  std::string FaxJobName() const;
  BOOL DestroyWindow() override;
  BOOL OnScrollBy(CSize by, BOOL do_scroll = TRUE) override { return CScrollView::OnScrollBy(by, do_scroll); }
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override { CScrollView::OnPrepareDC(dc, info); }

  // The image the view shows, or none (a page of no width or height is none).
  KitBitmap* GetPageBitmap() const;
  // Stores the zoom limited to 5..1600.
  void SetZoom(int percent);
  // The image rectangle and scroll sizes from the zoom; a zoomed extent past
  // 32767 lowers the zoom.
  void UpdateScrollSizes();
  // Changes the zoom, scales the page's objects with it and fits the window.
  void ZoomTo(int percent);
  void ZoomClamped(int percent);
  // The largest zoom at which the image fits the room (may be below 5).
  static int ComputeFitZoom(int width, int height, int room_width, int room_height);
  // Refits when the page image changed size since (old_width, old_height).
  void ImageSizeChanged(int old_width, int old_height, BOOL update);
  // Makes and realises the page's palette on the view's DC (background) or
  // the main window's; TRUE when palette entries changed.
  BOOL RealizeViewPalette(HWND wnd, BOOL background);
  // The client area's background beside the page, from the main frame's tile bitmap.
  BOOL OnEraseBkgnd(CDC* dc);

  // The area selection (edit/view_selection.cpp).
  void ClearAreaSelection(BOOL repaint);
  void DrawSelectionFrame(int phase);
  void XorSelectionRect();
  void ShowSelectionSize();
  BOOL ImageHasRegion() const;
  CRect ImageRectFromClient(CRect rect, const KitBitmap* bitmap, BOOL ignore_orientation) const;
  CPoint ClientToDoc(CPoint point);
  CRect ClientToDocRect(CRect rect);
  CPoint DocToClient(CPoint point);
  // Records the cursor as the view's current one (keeping the previous) and shows it.
  void SetViewCursor(HCURSOR cursor);
  void SelectArea();
  void DeselectAll();
  void SetToolCursor(UINT resource);
  // The clipboard, paste, crop and undo (edit/view_clipboard.cpp).
  int CopyAreaToClipboard(long location);
  void DropFloatingPaste();
  BOOL MergePastedBitmap(CRect rect, BOOL scale);
  int MatchPageColorDepth(KitBitmap* bitmap, BOOL force);
  BOOL CanUndo() const;
  // The image operations' frame (edit/view_image_ops.cpp).
  void BeginImageOperation(BOOL undo);
  void EndImageOperation(int result, long location);
  void ImageChanged(LPARAM hint);
  int RegionOperation(int kind);
  int Rotate90();
  int Rotate180();
  int Rotate270();
  int FlipTopToBottom();
  int FlipRightToLeft();
  // A reduced copy of the active document's page (or its area) for a
  // preview of `width` x `height`, fitted by the diagonal when asked.
  int CreatePreviewBitmap(KitBitmap* record, int width, int height, BOOL diagonal);
  // Commands and messages of the editing, dispatched from the view's map.
  BOOL OnEditCommand(UINT id);
  void OnUpdateEditCommand(CCmdUI* ui);
  LRESULT OnEditMouse(UINT message, WPARAM wparam, LPARAM lparam);
  // The object selection and layout (edit/view_objects.cpp).
  void Select(CDrawObj* object, BOOL add);
  void SelectWithinRect(CRect client, BOOL add);
  void Deselect(CDrawObj* object);
  void RemoveFromSelection(CDrawObj* object);
  void InvalidateObject(CDrawObj* object);
  void AlignSelection(int kind);
  BOOL OnObjectCommand(UINT id);
  // Answers for an object command's enabling; FALSE in `known` for other ids.
  BOOL ObjectCommandEnabled(UINT id, BOOL* known) const;
  LRESULT OnContextMenuMessage(WPARAM wparam, LPARAM lparam);
  // The mouse to the drawing tool of the current kind (none for kind 4).
  LRESULT OnObjectMouse(UINT message, WPARAM flags, CPoint point);
  // Paints a floating paste and the selection outline over the page.
  void DrawEditing(CDC* dc);

  // Members, in order (native widths).
  int m_nFramePhase = 0;
  KitBitmap* m_pPasteImage = nullptr;  // owned
  CDrawBitmap* m_pPasteObject = nullptr;
  BOOL m_bPasteFloating = FALSE;
  BOOL m_bPrintDialog = TRUE;
  HDC m_hTileDC = HDC();  // owned
  HGDIOBJ m_hTilePrevBitmap = HGDIOBJ();
  BOOL m_bTilesReady = FALSE;
  // The tile DC was tried (made, or found no bitmap): it is not tried again.
  BOOL m_bTilesTried = FALSE;
  int m_nSaveFormat = -1;
  BOOL m_bStopPressed = FALSE;
  BOOL m_bCancelPressed = FALSE;
  CPalette* m_pPaintPalette = nullptr;  // owned
  int m_nSavedBitonal = 0;
  int m_nZoom = 100;  // percent
  int m_nPaintEffect = 0;
  CRect m_rectImage;
  CRect m_rectSelection;
  CRect m_rectPrevSelection;
  CPoint m_ptDragScroll;
  CPoint m_ptAnchor;
  CPoint m_ptDragStart;
  short m_nSelectionState = 0;
  BOOL m_bDragMode = FALSE;
  BOOL m_bButtonDown = FALSE;
  BOOL m_bWholePage = FALSE;
  BOOL m_bPreviewPrinting = FALSE;
  CDrawObjList m_selection{10};
  BOOL m_bActive = FALSE;
  DWORD m_dwScanStart = 0;
  BOOL m_bAskFit = FALSE;
  BOOL m_bFitToPage = TRUE;
  BOOL m_bFirstFitPending = TRUE;
  BOOL m_bPromptShown = FALSE;
  CString m_strSelectionSize;
  // The paste's device bitmap and its place while it floats (view coordinates).
  HBITMAP m_hPasteBitmap = HBITMAP();
  HCURSOR m_hToolCursor = HCURSOR();
  HCURSOR m_hPrevToolCursor = HCURSOR();
  // A page of this print run could not be loaded and was said.
  BOOL m_bPrintFailureReported = FALSE;

 protected:
  // Commands.
  void OnZoomIn();
  void OnZoomOut();
  void OnScale100();
  void OnUserScale();
  void OnFitToWindow();
  void OnFitToWidth();
  void OnFitWindowToImage();
  void OnActualSize();
  void OnNextPage();
  void OnPreviousPage();
  void OnPaintEffects();
  void OnScanStop();
  void OnScanCancel();
  void OnUpdateUnlessAdjusting(CCmdUI* ui);
  void OnUpdateNextPage(CCmdUI* ui);
  void OnUpdatePreviousPage(CCmdUI* ui);
  // Messages.
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnPaletteRelay(WPARAM wparam, LPARAM lparam);
  LRESULT OnSetCursorMessage(WPARAM wparam, LPARAM lparam);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  // The editing's messages (edit/view_edit_messages.cpp).
  LRESULT OnLButtonDownMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnMouseMoveMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnLButtonUpMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnLButtonDblClkMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnTimerMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnSetFocusMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnKillFocusMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnCaptureChangedMessage(WPARAM wparam, LPARAM lparam);
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) override;
  // The scan road (scan/view_scan_messages.cpp).
  LRESULT OnScanSettings(WPARAM wparam, LPARAM lparam);
  LRESULT OnStartAcquisition(WPARAM wparam, LPARAM lparam);
  LRESULT OnScanDialogClosed(WPARAM code, LPARAM lparam);
  LRESULT OnScanNotify(WPARAM code, LPARAM value);
  void OnUpdateScanPane(CCmdUI* ui);
  void OnUpdateScanStop(CCmdUI* ui);
  // The e-mail bar (mail/email_bar_commands.cpp).
  void OnEmailTypeChange();
  void OnEmailSaveCheck();
  void OnEmailBrowse();
  void OnUpdateEmailBar(CCmdUI* ui);
  void EndAcquisition(WPARAM code, LPARAM value);
  void ReleaseScanClient(CViewrDoc& doc, LPARAM value);
  void SetUpFinishedScan(CViewrDoc* doc);
  int SetUpEmailWindow(CViewrDoc& doc, class CMainFrame& frame, int width, int height);
  DECLARE_MESSAGE_MAP()

 private:
  void ChangePage(int step);
  void InitialFit();
  // The kit's display mode with the application's options (flag 1 only with `dither`).
  DWORD DisplayModeForPaint(DWORD mode, bool dither) const;
  void PaintScanRows(CDC* dc, const KitBitmap* bitmap);
  void PaintTiles(HDC dc, const RECT& client);
};

// The value a User Defined Scale asks for: the one-value dialog's answer
// (IDOK with `value` set) or IDCANCEL. A test or the dialog library sets
// the asker; none answers IDCANCEL.
namespace docscope {
using UserScaleAsker = int (*)(CWnd* parent, int& value, int minimum, int maximum, int page_step);
void SetUserScaleAsker(UserScaleAsker asker);
int AskUserScale(CWnd* parent, int& value);
}  // namespace docscope
