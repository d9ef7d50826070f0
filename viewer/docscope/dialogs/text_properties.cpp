/*
 * Runs the font dialogs of text boxes and cover fields. Data exchange carries face, size and
 * styles between members and controls; while the dialog is open the handlers write the members
 * directly and call UpdateSample, which builds the sample font from them. PointSizeOf turns the
 * size text into points and SampleHeight turns points into a font height. The outline stays out of
 * the exchange: OnInitDialog shows it and the derived classes' OnOK reads it back.
 */
#include "viewer/docscope/dialogs/text_properties.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/dialog/edit_lines.h"
#include "viewer/docscope/dialogs/dialog_help.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/radio_choice.h"

using namespace docscope::dlg;

namespace {

constexpr tagNEBROLinkMapEntry kTextContextHelp[] = {
    {kOutlineNone, 7300}, {kOutlineThin, 7300}, {kOutlineThick, 7300}, {kFaceBox, 7302}, {kSizeBox, 7304},
    {kItalic, 7306},      {kBold, 7306},        {kUnderline, 7306},    {kSample, 7308},  {kTextEdit, 7310},
    {0, 0}};
constexpr tagNEBROLinkMapEntry kCoverContextHelp[] = {
    {kOutlineNone, 7300}, {kOutlineThin, 7300}, {kOutlineThick, 7300}, {kFaceBox, 7302}, {kSizeBox, 7304},
    {kItalic, 7306},      {kBold, 7306},        {kUnderline, 7306},    {kSample, 7308},  {0, 0}};

// In the order the list shows them, not sorted.
constexpr const char* kPointSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                       "20", "22", "24", "26", "28", "36", "48", "72"};

// EnumFontFamilies calls this for each family; `data` carries the face box that takes the names.
// Fonts that are not TrueType are passed over.
int AddTrueTypeFamily(const ENUMLOGFONT* font, const NEWTEXTMETRIC*, int type, LPARAM data) {
  if (type & TRUETYPE_FONTTYPE) {
    reinterpret_cast<CComboBox*>(data)->AddString(font->elfLogFont.lfFaceName);
  }
  // A nonzero answer goes on with the enumeration; 0 would end the list at this family.
  return 1;
}

CString BoxEditText(const CComboBox& box) {
  // The length leaves out the terminating null, hence the n + 1 for the buffer.
  int n = GetWindowTextLength(box.m_hWnd);
  CString text;
  GetWindowText(box.m_hWnd, text.GetBuffer(n + 1), n + 1);
  text.ReleaseBuffer();
  return text;
}

}  // namespace

namespace docscope::dlg {

// Reading stops at the first character that is no digit, so "12.5" gives 12; null and "abc" give
// 0.
int PointSizeOf(const char* text) {
  long v = std::strtol(text ? text : "", nullptr, 10);
  // Where long is wider than int, a huge typed number is held at the int limits instead of
  // wrapping.
  return static_cast<int>(std::clamp(v, static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)));
}

// The result is negative because GDI takes a negative height as the character height, without
// internal leading. 11 points at 96 per inch: 1056 + 36 = 1092, divided by 72 is 15, so -15.
LONG SampleHeight(int points, int pixels_per_inch) {
  long long scaled = static_cast<long long>(points) * pixels_per_inch;
  // Adding half the divisor rounds to nearest; negative sizes are rounded on their magnitude, as
  // integer division cuts towards zero.
  long long rounded = scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
  return static_cast<LONG>(std::clamp(-rounded, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

}  // namespace docscope::dlg

BEGIN_MESSAGE_MAP(CFontPropertiesDlg, CVorneDialog)
  ON_CBN_SELCHANGE(kFaceBox, OnSelChangeFace)
  ON_CBN_SELCHANGE(kSizeBox, OnSelChangeSize)
  ON_CBN_KILLFOCUS(kSizeBox, OnKillFocusSize)
  ON_BN_CLICKED(kBold, OnBold)
  ON_BN_CLICKED(kItalic, OnItalic)
  ON_BN_CLICKED(kUnderline, OnUnderline)
END_MESSAGE_MAP()

CFontPropertiesDlg::CFontPropertiesDlg(UINT template_id, const tagNEBROLinkMapEntry* link_map, CWnd* parent)
    : CVorneDialog(template_id, 0, kDialogHelpLink, 0, link_map, parent, TRUE, TRUE) {}

void CFontPropertiesDlg::DoDataExchange(CDataExchange* dx) {
  CVorneDialog::DoDataExchange(dx);
  DDX_Control(dx, kSample, m_Sample);
  DDX_Control(dx, kSizeBox, m_SizeBox);
  DDX_Control(dx, kFaceBox, m_FaceBox);
  DDX_CBString(dx, kSizeBox, m_strSizeText);
  DDX_CBString(dx, kFaceBox, m_strFaceName);
  DDX_Check(dx, kBold, m_bBold);
  DDX_Check(dx, kUnderline, m_bUnderline);
  DDX_Check(dx, kItalic, m_bItalic);
}

BOOL CFontPropertiesDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  // The size text decides: a point size the caller put in m_nPointSize is replaced here, before
  // UpdateSample uses it.
  m_nPointSize = PointSizeOf(m_strSizeText);
  HDC screen = ::GetDC(m_hWnd);
  EnumFontFamilies(screen, nullptr, AddTrueTypeFamily, reinterpret_cast<LPARAM>(&m_FaceBox));
  ::ReleaseDC(m_hWnd, screen);
  // System is a bitmap font, which the TrueType filter leaves out, so it is added by hand.
  m_FaceBox.AddString("System");
  UpdateSample();
  m_nFaceSel = m_FaceBox.GetCurSel();
  for (const char* size : kPointSizes) m_SizeBox.AddString(size);
  ShowChoice(m_hWnd, kOutlineChoice, m_nOutline);
  return TRUE;
}

void CFontPropertiesDlg::UpdateSample() {
  m_pSampleFont.reset();
  HDC screen = ::GetDC(m_hWnd);
  int pixels_per_inch = GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(m_hWnd, screen);
  LOGFONTA lf{};
  // Size 0, from a text without a number, gives height 0, for which GDI picks a default height.
  lf.lfHeight = SampleHeight(m_nPointSize, pixels_per_inch);
  lf.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = static_cast<BYTE>(m_bItalic ? 1 : 0);
  lf.lfUnderline = static_cast<BYTE>(m_bUnderline ? 1 : 0);
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_CHARACTER_PRECIS;
  lf.lfClipPrecision = CLIP_CHARACTER_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  // At most LF_FACESIZE - 1 characters are copied; the last byte keeps the zero from lf{} and ends
  // a longer name.
  std::strncpy(lf.lfFaceName, m_strFaceName, LF_FACESIZE - 1);
  m_pSampleFont = std::make_unique<CFont>();
  m_pSampleFont->CreateFontIndirect(&lf);
  // The control does not take ownership of the font, so m_pSampleFont keeps it alive while the
  // sample shows it.
  m_Sample.SendMessage(WM_SETFONT, static_cast<WPARAM>(static_cast<HFONT>(*m_pSampleFont).Value()), TRUE);
  m_Sample.SetWindowText("AaBb");
}

void CFontPropertiesDlg::OnSelChangeFace() {
  int sel = m_FaceBox.GetCurSel();
  // Choosing the same row again leaves the sample font alone.
  if (sel == m_nFaceSel) return;
  m_nFaceSel = sel;
  m_FaceBox.GetLBText(sel, m_strFaceName);
  UpdateSample();
}

void CFontPropertiesDlg::OnSelChangeSize() {
  int sel = m_SizeBox.GetCurSel();
  if (sel < 0) return;
  m_SizeBox.GetLBText(sel, m_strSizeText);
  m_nPointSize = PointSizeOf(m_strSizeText);
  UpdateSample();
}

// A typed size raises no selection change, so the box's own text is read when the focus leaves it.
void CFontPropertiesDlg::OnKillFocusSize() {
  m_strSizeText = BoxEditText(m_SizeBox);
  m_nPointSize = PointSizeOf(m_strSizeText);
  UpdateSample();
}

// The style handlers flip their member without asking the button: data exchange started both from
// the same value.
void CFontPropertiesDlg::OnBold() {
  m_bBold = !m_bBold;
  UpdateSample();
}

void CFontPropertiesDlg::OnItalic() {
  m_bItalic = !m_bItalic;
  UpdateSample();
}

void CFontPropertiesDlg::OnUnderline() {
  m_bUnderline = !m_bUnderline;
  UpdateSample();
}

IMPLEMENT_DYNCREATE(CTextProperties, CFontPropertiesDlg)

BEGIN_MESSAGE_MAP(CTextProperties, CFontPropertiesDlg)
  ON_COMMAND(kHelpButton, OnHelpButton)
END_MESSAGE_MAP()

CTextProperties::CTextProperties(CWnd* parent) : CFontPropertiesDlg(kIddTextProperties, kTextContextHelp, parent) {}

void CTextProperties::DoDataExchange(CDataExchange* dx) {
  CFontPropertiesDlg::DoDataExchange(dx);
  DDX_Control(dx, kTextEdit, m_TextEdit);
  DDX_Text(dx, kTextEdit, m_strText);
}

void CTextProperties::OnOK() {
  // An exchange that fails keeps the dialog open, with the outline and line count not yet taken.
  if (!UpdateData(TRUE)) return;
  TakeChoice(m_hWnd, kOutlineChoice, m_nOutline);
  m_nLineCount = static_cast<int>(m_TextEdit.SendMessage(EM_GETLINECOUNT));
  CFontPropertiesDlg::OnOK();
}

void CTextProperties::OnHelpButton() { OpenHelpTopic(m_hWnd, kTextPropertiesHelpTopic); }

IMPLEMENT_DYNCREATE(CCoverTextProp, CFontPropertiesDlg)

CCoverTextProp::CCoverTextProp(CWnd* parent) : CFontPropertiesDlg(kIddCoverTextProperties, kCoverContextHelp, parent) {}

void CCoverTextProp::OnOK() {
  TakeChoice(m_hWnd, kOutlineChoice, m_nOutline);
  CFontPropertiesDlg::OnOK();
}
