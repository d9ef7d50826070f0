#include "viewer/docscope/dialogs/bitmap_dialogs.h"

#include "viewer/docscope/dialogs/dialog_help.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/radio_choice.h"

using namespace docscope::dlg;

namespace {

constexpr tagNEBROLinkMapEntry kLocationContextHelp[] = {{kPathEdit, 7134}, {0, 0}};
constexpr tagNEBROLinkMapEntry kPropertiesContextHelp[] = {
    {kOutlineNone, 7300}, {kOutlineThin, 7300}, {kOutlineThick, 7300}, {kPathEdit, 7134}, {0, 0}};

constexpr char kPictureFilter[] =
    "Image Files |*.tif;*.bmp;*.dcx;*.pcx;*.jpg;*.gif;*.fpx|TIFF File (*.tif)|*.tif|Windows Bitmap (*.bmp)|*.bmp|"
    "DCX File(*.dcx)|*.dcx|PCX File(*.pcx)|*.pcx|JPEG File (*.jpg)|*.jpg|GIF File (*.gif)|*.gif|"
    "FlashPix File (*.fpx)|*.fpx|All Files(*.*)|*.*|";

}  // namespace

namespace docscope::dlg {

void BrowseForPicture(CWnd* dialog, int edit_id, CString& path) {
  CFileDialog files(TRUE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kPictureFilter, dialog);
  if (files.DoModal() == IDOK) path = files.GetPathName();
  SetDlgItemText(dialog->m_hWnd, edit_id, path);
}

}  // namespace docscope::dlg

BEGIN_MESSAGE_MAP(CBitmapLocationDlg, CVorneDialog)
  ON_BN_CLICKED(kBrowse, OnBrowse)
END_MESSAGE_MAP()

CBitmapLocationDlg::CBitmapLocationDlg(CWnd* parent)
    : CVorneDialog(kIddBitmapLocation, 0, kDialogHelpLink, 0, kLocationContextHelp, parent, TRUE, TRUE) {}

void CBitmapLocationDlg::DoDataExchange(CDataExchange* dx) {
  CVorneDialog::DoDataExchange(dx);
  DDX_Control(dx, kPathEdit, m_Edit);
  DDX_Text(dx, kPathEdit, m_strPath);
}

void CBitmapLocationDlg::OnBrowse() { BrowseForPicture(this, kPathEdit, m_strPath); }

IMPLEMENT_DYNCREATE(CBitmapProperties, CVorneDialog)

BEGIN_MESSAGE_MAP(CBitmapProperties, CVorneDialog)
  ON_BN_CLICKED(kBrowse, OnBrowse)
  ON_COMMAND(kHelpButton, OnHelpButton)
END_MESSAGE_MAP()

CBitmapProperties::CBitmapProperties(CWnd* parent)
    : CVorneDialog(kIddBitmapProperties, 0, kDialogHelpLink, 0, kPropertiesContextHelp, parent, TRUE, TRUE) {}

void CBitmapProperties::DoDataExchange(CDataExchange* dx) {
  CVorneDialog::DoDataExchange(dx);
  DDX_Control(dx, kPathEdit, m_Edit);
  DDX_Text(dx, kPathEdit, m_strPath);
}

BOOL CBitmapProperties::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  ShowChoice(m_hWnd, kOutlineChoice, m_nOutline);
  return TRUE;
}

void CBitmapProperties::OnOK() {
  TakeChoice(m_hWnd, kOutlineChoice, m_nOutline);
  CVorneDialog::OnOK();
}

void CBitmapProperties::OnBrowse() { BrowseForPicture(this, kPathEdit, m_strPath); }
void CBitmapProperties::OnHelpButton() { OpenHelpTopic(m_hWnd, kBitmapHelpTopic); }
