// "Send Fax Later": the date and time at which a fax is to be sent, chosen in
// the suite's date and time picker. Times are seconds since 1970 on the root
// clock. The dialog refuses a time before the minute it opened at and one
// beyond 23:59 on 31 December 2037 at UTC-8 (the 32-bit fields of the
// send-fax state and the queue).
#pragma once

#include <cstdint>
#include <memory>

#include "uikit/widgetlib/calendar_dialog.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace dialcard {

inline constexpr UINT kSendLaterTemplate = 3085;
inline constexpr UINT kPickerTemplate = 3098;
inline constexpr DWORD kSendLaterHelpLink = 6012;
inline constexpr UINT kPickerFrame = 6199;
inline constexpr UINT kPickerMonthEdit = 6221;
inline constexpr std::int64_t kLatestSendTime = 2145945540;  // 0x7FE887C4
inline constexpr DWORD kStyleTimeMessage = 0xB1011770;

class SendLaterDialog : public CVorneDialog {
 public:
  SendLaterDialog(DWORD device, std::int64_t initial_time, CWnd* parent);
  ~SendLaterDialog() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  std::int64_t chosen_time() const { return m_tChosen; }
  std::int64_t start_time() const { return m_tStart; }
  CCalendarDialog* picker() { return m_pPicker.get(); }

  std::int64_t m_tInitial;
  std::int64_t m_tStart = 0;
  std::int64_t m_tChosen = 0;

 private:
  std::unique_ptr<CCalendarDialog> m_pPicker;
};

}  // namespace dialcard
