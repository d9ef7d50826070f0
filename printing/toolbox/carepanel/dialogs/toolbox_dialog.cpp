// The toolbox dialog base: preparing, running, drawing and ending.
#include "printing/toolbox/carepanel/dialogs/toolbox_dialog.h"

#include "platform/windows.h"
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/toolbox/carepanel/pages/button_page.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel {
namespace {

// Runs a modal dialog made from a template number and a picture number. The constructor or
// Reinitialise stores the numbers and Prepare looks up the resources; Run then enters the modal
// loop, during which WindowProc passes painting to Paint and owner-drawn controls to
// DrawOwnerItem. Both valid_ and templateId_ decide whether Run shows anything.
constexpr int kCtlFramePicture = 309, kCtlSecondPicture = 952, kCtlEtched = 951;
constexpr int kEndingCommands[] = {1, 2, 1400, 1401, 1402, 1409, 1433, 2168};
constexpr int kEditType = 1, kListType = 2;

}  // namespace

CToolboxDialog::CToolboxDialog(std::uint32_t templateId, std::uint32_t bitmapId, PrinterStatusRecord* record)
    : record_(record) {
  if (templateId == 0 || ResourceModule() == nullptr) {
    valid_ = false;
    return;
  }
  templateId_ = templateId;
  bitmapId_ = bitmapId;
  m_nIDHelp = bitmapId;
  Prepare();
}

// Leaves templateId_ at 0, so Run answers -2 until Reinitialise supplies a template.
CToolboxDialog::CToolboxDialog(PrinterStatusRecord* record) : record_(record) {
  if (ResourceModule() == nullptr) valid_ = false;
}

CToolboxDialog::~CToolboxDialog() {
  if (font_ != nullptr) DeleteObject(font_);
}

bool CToolboxDialog::Prepare() {
  HMODULE resources = ResourceModule();
  // The frame's number is fixed, so it is loaded once and kept through Reinitialise, unlike the
  // picture.
  if (!frame_.Loaded()) frame_.LoadBitmap(resources, kDialogFrameBitmap);
  if (FindResource(resources, MAKEINTRESOURCE(templateId_), RT_DIALOG) == nullptr) {
    // A missing template is recorded as number 0 while valid_ stays true, which is why Run and
    // LoadTemplate test the number as well.
    templateId_ = 0;
    return frame_.Loaded();
  }
  m_lpszTemplateName = MAKEINTRESOURCE(templateId_);
  if (bitmapId_ == 0) return true;
  return picture_.LoadBitmap(resources, bitmapId_);
}

bool CToolboxDialog::Reinitialise(std::uint32_t templateId, std::uint32_t bitmapId) {
  // The flag is never set back to true: after one call with template 0, later calls with a good
  // template also return false.
  if (templateId == 0) valid_ = false;
  if (!valid_) return false;
  templateId_ = templateId;
  bitmapId_ = bitmapId;
  m_nIDHelp = bitmapId;
  picture_.Release();
  if (font_ != nullptr) DeleteObject(font_);
  // The handle is cleared so that the destructor does not delete the same font again; the next
  // OnInitDialog makes a new one.
  font_ = HFONT();
  Prepare();
  return valid_;
}

bool CToolboxDialog::LoadTemplate(lumaro::DialogTemplate* out, HINSTANCE* module) const {
  if (templateId_ == 0) return false;
  if (!lumaro::dialog::LoadDialogTemplate(ResourceModule(), MAKEINTRESOURCE(templateId_), out)) return false;
  *module = ResourceModule();
  return true;
}

INT_PTR CToolboxDialog::Run(HWND parent) {
  if (!valid_ || templateId_ == 0) return kDialogInvalid;
  m_pParentWnd = parent != nullptr ? CWnd::FromHandle(parent) : nullptr;
  const INT_PTR result = DoModal();
  // Every negative result of the modal loop becomes -2, so callers have one failure value to test.
  return result < 0 ? kDialogInvalid : result;
}

BOOL CToolboxDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  font_ = SetNormalWeightFont(m_hWnd);
  DrawSeparatorLine(m_hWnd);
  // Centring leaves the z-order alone, so the call after it raises the dialog without moving or
  // sizing it.
  CentreOnDesktop(m_hWnd);
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

// The window is validated first, so UpdateWindow finds no region to update and does not send
// another WM_PAINT into this handler.
void CToolboxDialog::Paint() {
  ::ValidateRect(m_hWnd, nullptr);
  ::UpdateWindow(m_hWnd);
  DrawSeparatorLine(m_hWnd);
}

void CToolboxDialog::DrawOwnerItem(int id, DRAWITEMSTRUCT* draw) {
  if (id == kCtlFramePicture) {
    frame_.DrawTransparent(draw->hDC, draw->rcItem.left, draw->rcItem.top);
  } else if ((id == static_cast<int>(bitmapId_) && bitmapId_ != 0) || id == kCtlSecondPicture) {
    if (picture_.Loaded()) picture_.DrawTransparentCentred(draw->hDC, draw->rcItem);
  } else if (id == kCtlEtched && (draw->itemAction & ODA_DRAWENTIRE) != 0) {
    DrawEtchedFrame(draw->hDC, draw->rcItem.left, draw->rcItem.top, draw->rcItem.right, draw->rcItem.bottom);
  }
}

LRESULT CToolboxDialog::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      break;
    case WM_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      DrawOwnerItem(static_cast<int>(draw->CtlID), draw);
      return TRUE;
    }
    case WM_COMMAND:
      // The notification code in the high word is ignored. The matching number, such as 1 (IDOK)
      // or 2 (IDCANCEL), becomes the result of Run.
      for (int id : kEndingCommands)
        if (LOWORD(wparam) == id) {
          EndDialog(id);
          return 0;
        }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      break;
    // Windows also sends this for read-only and disabled edit fields, so they get the button face
    // too. The brush is shared by the process and must not be deleted here.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      SetBkMode(HDC::FromValue(static_cast<std::uint32_t>(wparam)), TRANSPARENT);
      return static_cast<LRESULT>(ButtonFaceBrush().Value());
    default:
      break;
  }
  return CDialog::WindowProc(message, wparam, lparam);
}

}  // namespace carepanel
