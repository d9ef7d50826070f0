// The send-fax dialog's sending: the cover page and paper check boxes, the
// three send commands with their checks (line interface, recipients,
// document tray, something to include), the confirmation of pending
// recipients, and the dialog's message boxes.
#include <cstdio>
#include <ctime>
#include <new>

#include "fax/addressbook/pb_device.h"
#include "fax/addressbook/pb_dialog_texts.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/send_fax_dialog.h"
#include "fax/addressbook/send_fax_texts.h"
#include "fax/addressbook/send_later_dialog.h"

namespace dialcard {
namespace {

constexpr DWORD kLineInterfaceObject = 40;
constexpr DWORD kNoLineInterface = 100;
constexpr int kTrayEmpty = 1;
// With this paper mode CheckDocumentTray passes at once and SetActiveTaskFlag does nothing, even
// while the paper box is on.
constexpr int kPaperModeUntouched = 6;
// The first button, labelled: the message box may answer it as a labelled one.
constexpr int kIncludeLabelled = 11;  // the tray is not examined, "ActiveTask" not set

// In these modes the user cannot turn the box off: the click handlers set it again.
bool ModeKeepsOn(std::uint32_t mode) { return mode == 4 || mode == 6; }

}  // namespace

int CSendFaxDialog::ShowMessageText(const std::string& text, const std::string& caption, DWORD buttons, int line,
                                    DWORD style) {
  return ShowPBQuestion(m_hWnd, style, m_dwDeviceID, text, caption, buttons, kSendFaxSource, line);
}

int CSendFaxDialog::ShowMessage(UINT text_id, const char* caption, DWORD buttons, int line, DWORD style) {
  return ShowMessageText(PbString(text_id), caption, buttons, line, style);
}

// The sheet is made on first use and then kept, so its texts last from one edit to the next. False
// means that it could not be made and the user has been told.
bool CSendFaxDialog::CoverSheetReady() {
  if (m_coverSheet) return true;
  m_coverSheet = CoverSheets().make(m_hWnd);
  if (!m_coverSheet) ShowOutOfMemory();
  return m_coverSheet != nullptr;
}

void CSendFaxDialog::OnCoverClicked() {
  TakeFieldValues();
  // The click's new state has just been read from the control. If the mode forbids turning it off,
  // the flag is set again and ShowFieldValues puts the tick back.
  if (!m_bCover && ModeKeepsOn(m_options.cover_mode)) m_bCover = TRUE;
  if (m_bCover) CoverSheetReady();
  ShowFieldValues();
}

void CSendFaxDialog::OnCoverEdit() {
  TakeFieldValues();
  // Closing the sheet with OK also turns the cover page on; cancelling leaves the box as it was.
  if (CoverSheetReady() && m_coverSheet->DoModal() == IDOK) m_bCover = TRUE;
  ShowFieldValues();
}

void CSendFaxDialog::OnPaperClicked() {
  TakeFieldValues();
  if (!m_bPaper && ModeKeepsOn(m_options.paper_mode)) m_bPaper = TRUE;
  ShowFieldValues();
}

// Passes when no registration can be had: a device that cannot be asked is
// not taken for one without a line interface.
bool CSendFaxDialog::CheckLineInterface() {
  PbDeviceCalls& device = DeviceCalls();
  if (!device.pml_register(m_hClient, HWND(), 0)) return true;
  DWORD value = 0;
  DWORD length = 0;
  BYTE type = 0;
  VdiError read = device.pml_get(m_hClient, kLineInterfaceObject, &value, sizeof value, &type, &length);
  // Given back before the message box, so the registration is not held while the user reads it.
  device.pml_unregister(m_hClient);
  // The value counts only when the read succeeded; after a failed read the send goes on.
  if (read >= 0 && value == kNoLineInterface) {
    ShowMessage(kStrSendFaxFailed, kCapSendFaxFailed, kButtonsOK, __LINE__, kStyleSendFaxFailed);
    return false;
  }
  return true;
}

// The number of selected phone book rows picks the wording: 0 speaks of a typed entry, 1 of one
// entry, and more names the count. Nothing is added or dropped here; CheckRecipients acts on the
// answer.
int CSendFaxDialog::ConfirmPendingRecipients(int selected) {
  std::string first, second;
  if (selected == 0) {
    first = PbString(kStrPendingTyped);
    second = PbString(kStrAskTyped);
  } else if (selected == 1) {
    first = PbString(kStrPendingOne);
    second = PbString(kStrAskOne);
  } else {
    char text[256] = "";
    std::snprintf(text, sizeof text, PbString(kStrPendingMany).c_str(), selected);
    first = text;
    second = PbString(kStrAskMany);
  }
  std::string message = FillPercents(PbString(kStrConfirmText), {first, second});
  return ShowPBLabelled(m_hWnd, kStyleConfirmRecipients, m_dwDeviceID, message, PbString(kStrConfirmRecipients),
                        kButtonsOKCancel, {PbString(kStrInclude), PbString(kStrDiscard)}, kSendFaxSource, __LINE__);
}

bool CSendFaxDialog::CheckRecipients() {
  int n = static_cast<int>(m_list.GetSelectedCount());
  const bool modified = m_wModified != 0;
  if (m_bListMode) {
    int in_box = m_recipientList.GetSelCount();
    // A selected recipient is shown in the fields, so its number alone is nothing new: with one
    // selected in the box the number is pending only if modified. With none selected there, a
    // number in the fields is pending. Selected phone book rows count as well, except a single
    // modified person, which counts only through its number.
    bool pending = (HasFaxNumber() && (in_box <= 0 || (in_box == 1 && modified))) || (n == 1 && !modified) ||
                   IsGroupSelected() || n > 1;
    if (pending) {
      int answer = ConfirmPendingRecipients(n);
      if (answer == IDOK || answer == kIncludeLabelled) {
        AddPendingToRecipients();
      } else {
        // Any other answer drops the pending entry. With n at 0 the test below then rests on the
        // recipients already in the list.
        m_list.SetItemState(-1, 0, LVIS_SELECTED);
        ClearEntryFields(0);
        n = 0;
      }
    }
  }
  // In single mode nothing has been added yet, so a pending number or selection is enough to pass;
  // CommitPendingRecipient turns it into a recipient later.
  if (HasFaxNumber() || (n == 1 && !modified) || IsGroupSelected() || n > 1 || !m_recipients.empty()) return true;
  if (n == 1 && modified) {
    ShowMessage(kStrFaxNumberModified, kCapFaxNumberRequired, kButtonsOK, __LINE__, kStyleSendFaxStop);
  } else {
    ShowMessage(kStrNoRecipients, kCapNoRecipients, kButtonsOK, __LINE__, kStyleSendFaxStop);
  }
  return false;
}

bool CSendFaxDialog::CheckDocumentTray() {
  if (!m_bPaper || m_options.paper_mode == kPaperModeUntouched) return true;
  PbDeviceCalls& device = DeviceCalls();
  // Asks the device again after each answer but Cancel, so the user can load the tray and go on. A
  // blocked device ends the check at once, with its status shown in place of a question.
  for (;;) {
    int tray = 0, disconnected = 0, blocked = 0;
    if (device.ok_to_fax_adf(m_hClient, &tray, &disconnected, &blocked)) return true;
    if (blocked) {
      device.stat_display(m_hClient);
      return false;
    }
    int answer = IDCANCEL;
    if (disconnected) {
      answer = ShowMessageText(PbString(kStrCommunicationError), kCapCommunicationError, kButtonsRetryCancel,
                               __LINE__, kStyleCommunication);
    } else if (tray == kTrayEmpty) {
      answer = ShowMessageText(PbString(kStrLoadTray), kCapLoadDocumentTray, kButtonsOKCancel, __LINE__, kStyleTray);
    } else {
      answer = ShowMessageText(PbString(kStrDocumentUnavailable), kCapDocumentUnavailable, kButtonsRetryCancel,
                               __LINE__, kStyleTray);
    }
    if (answer == IDCANCEL) return false;
  }
}

bool CSendFaxDialog::CheckIncludeOptions() {
  // A fax needs content: a document from the PC, a cover page or pages in the tray.
  if (m_options.has_pc_document || m_bCover || m_bPaper) return true;
  ShowMessage(kStrEmptyFax, kCapEmptyFax, kButtonsOK, __LINE__, kStyleSendFaxStop);
  return false;
}

bool CSendFaxDialog::CheckReadyToSend() {
  // The phone book list's settings are saved only once both checks have passed.
  if (!CheckDocumentTray() || !CheckIncludeOptions()) return false;
  m_list.SaveDlgSettings();
  return true;
}

void CSendFaxDialog::SetActiveTaskFlag(LONG bits) {
  // The same condition as in CheckDocumentTray: the flag is for faxes that take pages from the
  // tray.
  if (!m_bPaper || m_options.paper_mode == kPaperModeUntouched) return;
  m_activeTask.SetBits(bits, m_hWnd);
}

namespace {

// The calendar time now; -1 (no clock) is kept as 0.
std::uint32_t Now() {
  std::time_t now = std::time(nullptr);
  return now == static_cast<std::time_t>(-1) ? 0 : static_cast<std::uint32_t>(now);
}

}  // namespace

void CSendFaxDialog::OnSendNow() {
  TrimEntryFields();
  // The checks come before the commit, which empties the fields and the selection. When one fails,
  // the dialog stays open for another try.
  if (!CheckLineInterface() || !CheckRecipients() || !CheckReadyToSend()) return;
  CommitPendingRecipient();
  m_dwSendTime = Now();
  SendCommand(kSendNow);
}

void CSendFaxDialog::OnSendLater() {
  TrimEntryFields();
  if (!CheckLineInterface() || !CheckRecipients()) return;
  {
    // The dialog starts from the time held so far. If the tray check below then fails, the chosen
    // time stays in m_dwSendTime and is offered at the next try.
    std::unique_ptr<SendLaterDialog> later(new (std::nothrow) SendLaterDialog(
        m_dwDeviceID, static_cast<std::int64_t>(m_dwSendTime), this));
    if (!later) {
      ShowOutOfMemory();
      return;
    }
    if (later->DoModal() != IDOK) return;
    m_dwSendTime = static_cast<std::uint32_t>(later->chosen_time());
  }
  if (!CheckReadyToSend()) return;
  CommitPendingRecipient();
  SendCommand(kSendLater);
}

void CSendFaxDialog::OnPreview() {
  TrimEntryFields();
  // The line interface is not asked about for a preview, but recipients and content are needed as
  // for sending.
  if (!CheckRecipients() || !CheckReadyToSend()) return;
  CommitPendingRecipient();
  m_list.SaveDlgSettings();
  m_dwSendTime = Now();
  SendCommand(kSendPreview);
}

void CSendFaxDialog::SendCommand(int type) {
  // The last step of each send command: the recipients and the send time must be set by now,
  // because the caller reads them once the dialog has ended.
  m_nSendType = type;
  SetActiveTaskFlag(kActiveTaskTrayFax);
  EndDialog(IDOK);
}

}  // namespace dialcard
