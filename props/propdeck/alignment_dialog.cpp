// The print-cartridge alignment dialog and its table of 13 rows: even
// indexes are the printed patterns 1-7, odd ones lie between two.
#include "props/propdeck/alignment_dialog.h"

#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/setting_boxes.h"
#include "uikit/widgetlib/help_exports.h"

namespace propdeck {
namespace {

using Row = std::array<WORD, CAlignmentDialog::kValues>;
constexpr int kFirstRadio = 3281, kLastRadio = 3293;
constexpr DWORD kPatternLink = 9995;

constexpr std::array<Row, 13> kTable = {{
    {69, 75, 84, 100, 110, 135, 88, 96, 108, 152, 168, 203, 88, 96, 108, 152, 168, 203},
    {65, 71, 75, 95, 101, 118, 84, 92, 103, 145, 161, 195, 84, 92, 103, 145, 161, 195},
    {61, 63, 70, 90, 98, 120, 80, 88, 98, 138, 153, 185, 80, 88, 98, 138, 153, 185},
    {57, 62, 69, 91, 100, 120, 76, 83, 93, 131, 144, 175, 76, 83, 93, 131, 144, 175},
    {54, 58, 65, 87, 99, 115, 73, 79, 89, 125, 138, 167, 73, 79, 89, 125, 138, 167},
    {50, 54, 60, 83, 91, 110, 68, 75, 83, 114, 125, 147, 69, 75, 84, 117, 129, 157},
    {46, 49, 55, 76, 83, 100, 65, 70, 79, 115, 120, 145, 65, 70, 79, 110, 121, 147},
    {41, 45, 50, 68, 75, 90, 61, 66, 74, 103, 113, 140, 61, 66, 74, 103, 113, 137},
    {38, 41, 46, 62, 68, 82, 57, 63, 70, 96, 108, 132, 57, 62, 69, 96, 106, 128},
    {34, 37, 40, 55, 60, 71, 53, 58, 64, 89, 98, 118, 53, 58, 64, 89, 98, 118},
    {30, 32, 35, 47, 52, 61, 49, 53, 59, 82, 90, 108, 49, 53, 59, 82, 90, 108},
    {26, 28, 30, 40, 43, 51, 45, 49, 54, 74, 82, 98, 45, 49, 54, 74, 82, 98},
    {22, 24, 26, 34, 37, 43, 41, 45, 50, 68, 75, 90, 41, 45, 50, 68, 75, 90},
}};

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

const Row& CAlignmentDialog::Row(int index) { return kTable[static_cast<std::size_t>(index)]; }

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
  selected_ = -1;
  for (int id = kFirstRadio; id <= kLastRadio; ++id)
    if (Checked(m_hWnd, id)) selected_ = id - kFirstRadio;
  WriteRow(Row(selected_ < 0 ? kDefaultRow : selected_));
  CDialog::OnOK();
}

void CAlignmentDialog::OnCancel() {
  WriteRow(saved_);
  CDialog::OnCancel();
}

}  // namespace propdeck
