// The closing dialog of the cleaning with device levels: it can clean again
// (1402), end (1433, OK, Cancel) or open the cleaning's help topic (1501).
#pragma once

#include "printing/toolbox/carepanel/dialogs/toolbox_dialog.h"

namespace carepanel {

inline constexpr int kCmdCleaningHelp = 1501;
inline constexpr std::uint32_t kCleaningHelpLink = 9946;

class CLinkEndDialog : public CToolboxDialog {
 public:
  using CToolboxDialog::CToolboxDialog;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
};

}  // namespace carepanel
