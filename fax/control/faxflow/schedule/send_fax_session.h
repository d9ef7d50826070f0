// One run of the address book's send-fax dialog: the client registered for
// it, the dialog made from the options of the road (or rebuilt from a saved
// state), and both let go together.
#pragma once

#include <string>

#include "fax/addressbook/send_fax_options.h"
#include "platform/windows.h"

namespace faxflow {

inline constexpr char kFaxClientName[] = "QX Lumaro fax high level state machine";

// The options of a fax of the document tray (or of a quick note).
dialcard::SendFaxOptions TrayOrNoteOptions(bool tray, bool quick_note);
// The options of a printed fax when its job starts.
dialcard::SendFaxOptions PrintStartOptions();
// The options that rebuild the dialog from its saved state: paper mode 6
// once tray pages are (or are being) scanned; the dialog's window comes
// back only after a preview.
dialcard::SendFaxOptions RebuildOptions(bool tray_mode, bool after_preview, int print_pages);

class SendFaxSession {
 public:
  SendFaxSession() = default;
  ~SendFaxSession() { Close(); }
  SendFaxSession(const SendFaxSession&) = delete;
  SendFaxSession& operator=(const SendFaxSession&) = delete;

  // Registers the client and makes the dialog; false (nothing held) when
  // either fails. `state_path` is null or the saved state to rebuild from.
  bool Open(HWND parent, const dialcard::SendFaxOptions& options, const char* state_path);
  // The dialog shown modally: 0 after a send command.
  LONG Display();
  void Close();

  LONG Type();
  LONG RecipientCount();
  bool RecipientRecord(int recipient, void* record);
  bool HasCoverPage(int recipient);
  bool HasPaperDocument();
  DWORD SendTime();
  LONG Resolution();
  bool Colour();
  LONG CreateCoverPage(int recipient, int pages, const std::string& path, int format);
  bool SaveState(const std::string& path);

 private:
  DWORD client_ = 0;
  void* dialog_ = nullptr;
};

}  // namespace faxflow
