// The send-later dialog.
#include "fax/addressbook/send_later_dialog.h"

#include <ctime>

#include "fax/addressbook/pb_icons.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "platform/kernel/clock.h"

namespace dialcard {
namespace {

constexpr UINT kPlaceholderEdits[] = {6200, 6201, 6202, 6204};

std::int64_t WholeMinute(std::int64_t t) { return t - ((t % 60) + 60) % 60; }

}  // namespace

SendLaterDialog::SendLaterDialog(DWORD device, std::int64_t initial_time, CWnd* parent)
    : CVorneDialog(kSendLaterTemplate, device, kSendLaterHelpLink, 0, nullptr, parent, TRUE, TRUE),
      m_tInitial(initial_time) {}

SendLaterDialog::~SendLaterDialog() = default;

BOOL SendLaterDialog::OnInitDialog() {
  m_tStart = WholeMinute(static_cast<std::int64_t>(lumaro::crt::time(nullptr)));
  if (m_tInitial < m_tStart) m_tInitial = m_tStart;
  m_tInitial = WholeMinute(m_tInitial);
  for (UINT id : kPlaceholderEdits) {
    if (HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::DestroyWindow(edit);
  }
  m_pPicker = std::make_unique<CCalendarDialog>(kPickerTemplate, 6206, 6207, 6208, 6209, 6220, 6212, 6221, 6213, 6222,
                                                6214, 6223, 6210, 6215, 6224, 6216, 6225, 6226, 6211, 6217, 6218,
                                                6219, 6204, 6205, this, TRUE);
  HWND frame = ::GetDlgItem(m_hWnd, static_cast<int>(kPickerFrame));
  if (m_pPicker->CreateCalendar()) {
    ::SetWindowPos(m_pPicker->m_hWnd, frame ? frame : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    auto initial = static_cast<std::time_t>(m_tInitial);
    m_pPicker->SetDateAndTime(&initial);
    m_pPicker->ShowWindow(SW_SHOW);
    if (frame) {
      RECT r{};
      ::GetWindowRect(frame, &r);
      POINT a{r.left, r.top}, b{r.right, r.bottom};
      ::ScreenToClient(m_hWnd, &a);
      ::ScreenToClient(m_hWnd, &b);
      m_pPicker->MoveWindow(RECT{a.x, a.y, b.x, b.y});
    }
    ::SetFocus(::GetDlgItem(m_pPicker->m_hWnd, static_cast<int>(kPickerMonthEdit)));
  } else {
    m_pPicker.reset();
  }
  CVorneDialog::OnInitDialog();
  SetBigIcon(m_hWnd);
  return FALSE;  // the focus is set
}

void SendLaterDialog::OnOK() {
  std::int64_t chosen = m_tStart;
  if (m_pPicker) {
    std::time_t when = 0;
    m_pPicker->GetDateAndTime(&when);
    chosen = static_cast<std::int64_t>(when);
  }
  m_tChosen = chosen;
  if (chosen == -1 || chosen > kLatestSendTime) {
    ShowPBMessage(m_hWnd, kStyleTimeMessage, m_dwDeviceID, kStrTimeRangeText, kStrTimeRangeCaption, __FILE__,
                  __LINE__);
    return;
  }
  if (chosen >= m_tStart) {
    CVorneDialog::OnOK();
    return;
  }
  ShowPBMessage(m_hWnd, kStyleTimeMessage, m_dwDeviceID, kStrPastText, kStrPastCaption, __FILE__, __LINE__);
}

}  // namespace dialcard
