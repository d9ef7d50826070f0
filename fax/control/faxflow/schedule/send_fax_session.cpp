/*
 * Sets the dialog options for each way a fax starts or resumes, and wraps the address book's
 * dialog calls in one object. Open registers a client and creates the dialog, and the other
 * methods pass both handles on. Apart from Display and Close they don't check for a dialog, so
 * they belong between a successful Open and the Close.
 */
#include "fax/control/faxflow/schedule/send_fax_session.h"

#include "fax/addressbook/dialcard.h"

namespace faxflow {

dialcard::SendFaxOptions TrayOrNoteOptions(bool tray, bool quick_note) {
  dialcard::SendFaxOptions o;
  o.cover_mode = quick_note ? 3 : 0;
  o.second_mode = 1;
  o.paper_mode = tray ? 3 : 0;
  o.further = {0, 0, 1, 0, 0};
  o.cover_edit_at_start = quick_note ? 1 : 0;
  o.restore_without_window = 0;
  o.has_pc_document = 0;
  return o;
}

dialcard::SendFaxOptions PrintStartOptions() {
  dialcard::SendFaxOptions o;
  o.cover_mode = 0;
  o.second_mode = 1;
  o.paper_mode = 0;
  o.further = {0, 0, 1, 0, 0};
  o.cover_edit_at_start = 0;
  o.restore_without_window = 0;
  o.has_pc_document = 1;
  return o;
}

dialcard::SendFaxOptions RebuildOptions(bool tray_mode, bool after_preview, int print_pages) {
  dialcard::SendFaxOptions o;
  o.cover_mode = 0;
  o.second_mode = 0;
  o.paper_mode = tray_mode ? 6 : 0;
  o.further = {0, 0, 0, 5, 5};
  o.cover_edit_at_start = 0;
  // The flag is the reverse of after_preview: only a job back from its preview gets its window
  // again, and FinishJob calls Display only for that case.
  o.restore_without_window = after_preview ? 0 : 1;
  // Holds the number of print pages here, not just 1 as at the print start; a negative count
  // becomes 0.
  o.has_pc_document = static_cast<std::uint16_t>(print_pages < 0 ? 0 : print_pages);
  return o;
}

bool SendFaxSession::Open(HWND parent, const dialcard::SendFaxOptions& options, const char* state_path) {
  // Lets go of an earlier dialog and client, so a session can be opened again without leaking
  // them.
  Close();
  client_ = abpRegisterClient(kFaxClientName);
  if (!client_) return false;
  auto record = dialcard::BuildSendFaxOptions(options);
  void* dialog = nullptr;
  LONG r = abpSendFaxCreateDialog(client_, parent, record.data(), state_path, 0, 0, &dialog);
  if (r != 0 || !dialog) {
    // A failed call may still have handed back a dialog. It is destroyed while its client is
    // registered, and client_ is then zeroed so that Close won't unregister it twice.
    if (dialog) abpSendFaxDestroyDialog(client_, dialog);
    abpUnregisterClient(client_);
    client_ = 0;
    return false;
  }
  dialog_ = dialog;
  return true;
}

// The dialog goes first because destroying it takes the client. Zeroing both makes a second call
// harmless, which matters as the destructor calls this again after an explicit Close.
void SendFaxSession::Close() {
  if (dialog_) abpSendFaxDestroyDialog(client_, dialog_);
  if (client_) abpUnregisterClient(client_);
  dialog_ = nullptr;
  client_ = 0;
}

LONG SendFaxSession::Display() { return dialog_ ? abpSendFaxDisplayDialog(client_, dialog_) : -1; }
LONG SendFaxSession::Type() { return abpSendFaxGetType(client_, dialog_); }
LONG SendFaxSession::RecipientCount() { return abpSendFaxGetRecipientCount(client_, dialog_); }
bool SendFaxSession::RecipientRecord(int recipient, void* record) {
  return abpSendFaxGetRecipientInfo(client_, dialog_, recipient, record) == 0;
}
bool SendFaxSession::HasCoverPage(int recipient) { return abpSendFaxHasCoverPage(client_, dialog_, recipient) != 0; }
bool SendFaxSession::HasPaperDocument() { return abpSendFaxHasPaperDocument(client_, dialog_) != 0; }
DWORD SendFaxSession::SendTime() { return abpSendFaxGetTime(client_, dialog_); }
LONG SendFaxSession::Resolution() { return abpSendFaxGetFaxResolution(client_, dialog_); }
bool SendFaxSession::Colour() { return abpSendFaxGetFaxColorFlag(client_, dialog_) != 0; }
LONG SendFaxSession::CreateCoverPage(int recipient, int pages, const std::string& path, int format) {
  return abpSendFaxCreateCoverPage(client_, dialog_, recipient, pages, 1, path.c_str(), format);
}
// The address book's 0 for success becomes true. FinishJob later rebuilds the dialog from this
// saved state and discards the job when it is absent.
bool SendFaxSession::SaveState(const std::string& path) {
  return abpSendFaxSaveState(client_, dialog_, path.c_str()) == 0;
}

}  // namespace faxflow
