// The vertical and top-of-form alignment dialog.
#include "apps/maintpanel/vertical_tof_dialog.h"

#include "apps/maintpanel/resource_ids.h"
#include "apps/maintpanel/service_module.h"
#include "props/deviceio/alignment_rows.h"
#include "uikit/guidelink/guidelink.h"

namespace maintpanel {
namespace {

constexpr DWORD kTestPageLink = 9994;
constexpr int kTopOfFormParameter = 245;
constexpr int kTopOfFormDefault = 6;
constexpr int kChoices = 13;

void WriteRow(const AlignmentRow& row) {
  CDeviceIO* device = DeviceIO();
  if (!device) return;
  for (int i = 0; i < kAlignmentValues; ++i)
    device->ParmSetInt(kFirstAlignmentParameter + i, row[static_cast<std::size_t>(i)]);
}

}  // namespace

BEGIN_MESSAGE_MAP(CVerticalTofDialog, CDialog)
  ON_COMMAND(kPrintTestPage, OnPrintTestPage)
  ON_COMMAND(kVerticalSet, OnVerticalSet)
  ON_COMMAND(kVerticalReset, OnVerticalReset)
  ON_COMMAND(kTofSet, OnTofSet)
  ON_COMMAND(kTofReset, OnTofReset)
END_MESSAGE_MAP()

CVerticalTofDialog::CVerticalTofDialog(CWnd* parent) : CDialog(kAlignmentDialog, parent) {}

BOOL CVerticalTofDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ExpandDialogTexts(m_hWnd);
  return TRUE;
}

WORD CVerticalTofDialog::TopOfForm(int index) { return static_cast<WORD>(24 - 3 * index); }

int CVerticalTofDialog::Choice(int first) const {
  for (int i = 0; i < kChoices; ++i)
    if (::IsDlgButtonChecked(m_hWnd, first + i) == BST_CHECKED) return i;
  return -1;
}

void CVerticalTofDialog::OnPrintTestPage() { NEBROLink(kTestPageLink, 0); }

void CVerticalTofDialog::OnVerticalSet() {
  int choice = Choice(kFirstVerticalChoice);
  if (choice >= 0) WriteRow(VerticalAlignmentRow(choice));
}

void CVerticalTofDialog::OnVerticalReset() { WriteRow(VerticalAlignmentRow(kDefaultAlignmentRow)); }

void CVerticalTofDialog::OnTofSet() {
  int choice = Choice(kFirstTofChoice);
  if (choice >= 0 && DeviceIO()) DeviceIO()->ParmSetInt(kTopOfFormParameter, TopOfForm(choice));
}

void CVerticalTofDialog::OnTofReset() {
  if (DeviceIO()) DeviceIO()->ParmSetInt(kTopOfFormParameter, kTopOfFormDefault);
}

}  // namespace maintpanel
