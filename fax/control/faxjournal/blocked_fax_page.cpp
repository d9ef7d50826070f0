/*
 * Keeps a list box and a device record in step. Each activation reads the device's whole record
 * into record_ and fills the list box from it; from then on the list box is the working copy.
 * OnRemove deletes a row there, and SaveList rebuilds record_ from the remaining rows and writes
 * the whole record back. The read_ flag links the two halves, since SaveList does nothing unless
 * the last read succeeded.
 */
#include "fax/control/faxjournal/blocked_fax_page.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxjournal/resource_ids.h"

namespace faxjournal {
namespace {

constexpr SHORT kListRoom = 10;

const tagNEBROLinkMapEntry kBlockedLinks[] = {{kBlockedList, 6370}, {kRemoveBlocked, 6372}, {0, 0}};

}  // namespace

BEGIN_MESSAGE_MAP(CBlockedFaxPage, CVornePropertyPage)
  ON_BN_CLICKED(kRemoveBlocked, OnRemove)
END_MESSAGE_MAP()

CBlockedFaxPage::CBlockedFaxPage(DWORD device_id)
    : CVornePropertyPage(kBlockedTemplate, device_id, kBlockedHelp, kBlockedLinks, nullptr, FALSE) {}

BOOL CBlockedFaxPage::OnSetActive() {
  BOOL result = CVornePropertyPage::OnSetActive();
  CWaitCursor wait;
  HWND sheet = ::GetParent(m_hWnd);
  // The sheet takes no input while the device is read, so nobody can press Remove on a half-filled
  // list. Each disable needs its matching enable below.
  if (sheet) ::EnableWindow(sheet, FALSE);
  FillList();
  if (sheet) ::EnableWindow(sheet, TRUE);
  return result;
}

void CBlockedFaxPage::FillList() {
  ::SendDlgItemMessage(m_hWnd, kBlockedList, LB_RESETCONTENT, 0, 0);
  JunkFaxList list{};
  read_ = FCLogGetJunkFaxList(&list) == 0;
  HWND remove = ::GetDlgItem(m_hWnd, kRemoveBlocked);
  if (!read_) {
    // Nothing shown was read: Remove stays off so that nothing is saved.
    ::EnableWindow(remove, FALSE);
    return;
  }
  record_ = list;
  // The count read is forced into 0 to 10 before it serves as a loop bound: 14 becomes 10, and -1
  // becomes 0.
  record_.header.count = std::clamp<SHORT>(record_.header.count, 0, kListRoom);
  for (SHORT i = 0; i < record_.header.count; ++i) {
    std::string number(record_.number[i], strnlen(record_.number[i], sizeof record_.number[i]));
    ::SendDlgItemMessage(m_hWnd, kBlockedList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(number.c_str()));
  }
  if (record_.header.count > 0) ::SendDlgItemMessage(m_hWnd, kBlockedList, LB_SETCURSEL, 0, 0);
  ::EnableWindow(remove, record_.header.count > 0);
}

BOOL CBlockedFaxPage::OnKillActive() {
  ::SendDlgItemMessage(m_hWnd, kBlockedList, LB_RESETCONTENT, 0, 0);
  return CVornePropertyPage::OnKillActive();
}

void CBlockedFaxPage::OnRemove() {
  auto selected = static_cast<int>(::SendDlgItemMessage(m_hWnd, kBlockedList, LB_GETCURSEL, 0, 0));
  if (selected < 0) return;
  ::SendDlgItemMessage(m_hWnd, kBlockedList, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
  auto left = static_cast<int>(::SendDlgItemMessage(m_hWnd, kBlockedList, LB_GETCOUNT, 0, 0));
  // The selection stays at the same position, or moves to the new last row: removing row 2 of
  // three leaves two rows, and min(2, 1) selects row 1.
  if (left > 0) {
    ::SendDlgItemMessage(m_hWnd, kBlockedList, LB_SETCURSEL, static_cast<WPARAM>(std::min(selected, left - 1)), 0);
  } else {
    ::EnableWindow(::GetDlgItem(m_hWnd, kRemoveBlocked), FALSE);
  }
  SaveList();
}

// The list box's numbers, in its order, over the record's entries.
void CBlockedFaxPage::SaveList() {
  if (!read_) return;
  auto count = static_cast<int>(::SendDlgItemMessage(m_hWnd, kBlockedList, LB_GETCOUNT, 0, 0));
  // An equal count means no row was removed, so the device is not written. LB_ERR is -1 and stops
  // here too.
  if (count < 0 || count == record_.header.count || count > kListRoom) return;
  // Clearing first empties the entries past the new count and supplies the terminator for each
  // strncpy below, which copies at most one byte less than an entry holds.
  std::memset(record_.number, 0, sizeof record_.number);
  for (int i = 0; i < count; ++i) {
    char text[256] = "";
    auto length = ::SendDlgItemMessage(m_hWnd, kBlockedList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) continue;
    ::SendDlgItemMessage(m_hWnd, kBlockedList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    std::strncpy(record_.number[i], text, sizeof record_.number[i] - 1);
  }
  record_.header.count = static_cast<SHORT>(count);
  FCLogSetJunkFaxList(&record_);
}

}  // namespace faxjournal
