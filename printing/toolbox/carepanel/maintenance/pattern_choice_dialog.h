// The pattern choice dialog (173): which printed variant lines up best in
// each of the pattern's two rows. The chosen buttons' correction values go
// into the record's alignment values X[1] and Y[1], from which the
// alignment sends them.
#pragma once

#include <cstdint>

#include "printing/toolbox/carepanel/dialogs/toolbox_dialog.h"

namespace carepanel {

struct ModelResourceRecord;

// X[1] and Y[1] until a button of their row is chosen; far outside every
// value a button gives.
inline constexpr std::int32_t kUnsetX = 0xFFFFFE;
inline constexpr std::int32_t kUnsetY = 0xFFFFFF;
inline constexpr std::uint32_t kPatternChoiceTemplate = 173;
inline constexpr int kFirstXButton = 1410, kLastXButton = 1420, kMiddleXButton = 1415;
inline constexpr int kFirstYButton = 1421, kLastYButton = 1431, kMiddleYButton = 1426;
inline constexpr int kPatternOk = 955, kCtlPatternIcon = 953;
inline constexpr std::int32_t kPatternStep = 12;

class CPatternChoiceDialog : public CToolboxDialog {
 public:
  // Writes the unset markers (and Z[0] = 0) into the record, so that a value
  // left by an earlier run is never taken for a choice; loads the model's
  // application icon (field 0).
  CPatternChoiceDialog(PrinterStatusRecord* record, const ModelResourceRecord* model);
  ~CPatternChoiceDialog() override;

  void Paint() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  // True when the command was a row's button or OK (handled here).
  bool OnCommand(int id);

  HICON icon_;
};

}  // namespace carepanel
