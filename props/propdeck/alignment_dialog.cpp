// The print-cartridge alignment dialog: the user picks one of the 13 rows
// (even indexes the printed patterns 1-7, odd ones between two).
#include "props/propdeck/alignment_dialog.h"

#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/setting_boxes.h"
#include "uikit/widgetlib/help_exports.h"

namespace propdeck {
namespace {

using Row = std::array<WORD, CAlignmentDialog::kValues>;
// The radio ids run in row order without gaps, so id minus kFirstRadio is the row: 3281 is row 0
// and 3293 is row 12.
constexpr int kFirstRadio = 3281, kLastRadio = 3293;
constexpr DWORD kPatternLink = 9995;

CDeviceIO* alignment_io = nullptr;

}  // namespace

CDeviceIO* AlignmentDeviceIO() { return alignment_io; }

CAlignmentDialog::CAlignmentDialog() : CDialog(kAlignmentTemplate, nullptr) {
  delete alignment_io;
  alignment_io = new CDeviceIO(DeviceIOPolicy::Library(ResourceModule(), &LoadText));
}

CAlignmentDialog::~CAlignmentDialog() {
  delete alignment_io;
  alignment_io = nullptr;
}

const Row& CAlignmentDialog::Row(int index) { return VerticalAlignmentRow(index); }

// Fills saved_, which OnCancel writes back. It has to run before WriteDefaultRow; otherwise Cancel
// would restore the default row, or the zeros saved_ starts with, instead of the device's own
// values.
void CAlignmentDialog::SaveParameters() {
  for (int i = 0; i < kValues; ++i)
    saved_[static_cast<std::size_t>(i)] = static_cast<WORD>(alignment_io->ParmGetInt(kFirstParameter + i));
}

void CAlignmentDialog::WriteRow(const std::array<WORD, kValues>& values) {
  for (int i = 0; i < kValues; ++i) alignment_io->ParmSetInt(kFirstParameter + i, values[static_cast<std::size_t>(i)]);
}

void CAlignmentDialog::WriteDefaultRow() { WriteRow(Row(kDefaultRow)); }

void CAlignmentDialog::LaunchPatternLink() { LaunchNebroHelpLink(nullptr, 0, kPatternLink); }

void CAlignmentDialog::OnOK() {
  // Stays -1 when no button is checked, and the default row is written then. With 3285 checked,
  // selected_ becomes 4, the row of printed pattern 3.
  selected_ = -1;
  for (int id = kFirstRadio; id <= kLastRadio; ++id)
    if (Checked(m_hWnd, id)) selected_ = id - kFirstRadio;
  WriteRow(Row(selected_ < 0 ? kDefaultRow : selected_));
  CDialog::OnOK();
}

void CAlignmentDialog::OnCancel() {
  // By now the device normally holds the default row written for the printout, so leaving the
  // dialog without this write would keep that row.
  WriteRow(saved_);
  CDialog::OnCancel();
}

}  // namespace propdeck
