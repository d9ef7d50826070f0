// The results dialog of a failed cable test: the instructions, and Retest
// (ends with 4), Continue (1) and Exit (2).
#pragma once

#include "platform/framework/afxwin.h"

namespace cablecheck {

inline constexpr INT_PTR kRetest = 4;

class CResultsDialog : public CDialog {
 public:
  CResultsDialog();
  BOOL OnInitDialog() override;

 protected:
  void OnRetest();
  DECLARE_MESSAGE_MAP()
};

}  // namespace cablecheck
