// The wait window (template 261) shown while the status page starts: placed
// beside its visible parent, or at the saved "x" and "y". Its animation
// file is record 26 of the current printer's capability data, tried as the
// name itself, in the printer driver directory, then in the Windows
// directory; without one the window is not made. A transparent animation
// control over control 1009 plays it endlessly; a file that cannot be
// played destroys the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/afxwin.h"

namespace carepanel {

inline constexpr std::uint32_t kWaitTemplate = 261;
inline constexpr std::uint32_t kAnimationRecord = 26, kAnimationNameMax = 140;
inline constexpr int kAnimationControl = 1009;

class CWaitAnimation : public CDialog {
 public:
  explicit CWaitAnimation(HWND parent);
  ~CWaitAnimation() override;
  bool Created() const { return created_; }
  const std::u16string& File() const { return file_; }
  CAnimateCtrl& Animation() { return animation_; }
  // The candidates for a name, in the order they are tried.
  static std::vector<std::u16string> Candidates(const std::u16string& name);

 protected:
  BOOL OnInitDialog() override;
  void PostNcDestroy() override;

 private:
  void Place();
  HWND parent_;
  bool created_ = false;
  std::u16string name_, file_;
  std::uint8_t candidate_ = 0;  // the next candidate to try in the control
  CAnimateCtrl animation_;
};

}  // namespace carepanel
