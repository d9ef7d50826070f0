// CAlignmentDialog ("Align Print Cartridges"): the device prints seven
// numbered patterns; the user picks the best, or a place between two, and
// OK writes that row's 18 values to device parameters 270-287. Cancel puts
// back what the device had. One at a time: its connection is library-wide.
#pragma once

#include <array>

#include "platform/framework/afxwin.h"
#include "props/deviceio/alignment_rows.h"
#include "props/deviceio/device_io.h"

namespace propdeck {

class CAlignmentDialog : public CDialog {
 public:
  static constexpr int kValues = kAlignmentValues;
  static constexpr int kFirstParameter = kFirstAlignmentParameter;
  static constexpr int kDefaultRow = kDefaultAlignmentRow;

  CAlignmentDialog();
  ~CAlignmentDialog() override;

  // The maintenance page's order: save, write the default row, print the
  // patterns, then the modal run.
  void SaveParameters();
  void WriteDefaultRow();
  void LaunchPatternLink();

  void OnOK() override;
  void OnCancel() override;

  int selected() const { return selected_; }
  const std::array<WORD, kValues>& saved() const { return saved_; }
  static const std::array<WORD, kValues>& Row(int index);

 private:
  void WriteRow(const std::array<WORD, kValues>& values);

  int selected_ = -1;
  std::array<WORD, kValues> saved_{};
};

// The alignment dialog's connection while one is open, else null.
CDeviceIO* AlignmentDeviceIO();

}  // namespace propdeck
