// A recording stand-in of the address book's send-fax calls, linked into
// faxflow's tests in place of dialcard: it answers from the root's script,
// writes each cover page as a netpbm-made PCX (or JPEG), saves its own
// state file, and records every call (abp_standin.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "fax/addressbook/dialcard.h"
#include "fax/addressbook/recipient_info.h"
#include "fax/addressbook/send_fax_options.h"
#include "fax/control/faxflow/tests/abp_standin.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"

namespace {

using Values = std::map<std::string, std::string>;

// Splits each line at its first '=', so a value may itself hold one. Lines without '=' are
// skipped, a repeated key keeps its last value, and a file that cannot be opened gives an empty
// map.
Values ReadValues(const std::string& host) {
  Values v;
  std::ifstream in(host);
  std::string line;
  while (std::getline(in, line)) {
    auto eq = line.find('=');
    if (eq != std::string::npos) v[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return v;
}

// One open dialog: just the key and value pairs it answers from, copied at creation, so a script
// rewritten later does not change a dialog that is already open.
struct Dialog {
  Values values;
  std::string Get(const std::string& key, const std::string& fallback = "0") const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
  }
  // The fallback serves only a missing key. A key that is present with text that is not a number
  // gives 0, as strtol does.
  long Int(const std::string& key, long fallback = 0) const {
    return std::strtol(Get(key, std::to_string(fallback)).c_str(), nullptr, 10);
  }
};

// Owns the dialogs between CreateDialog and DestroyDialog. The set is local to the process, so a
// pointer from another process is not found in it.
std::set<Dialog*>& LiveDialogs() {
  static std::set<Dialog*> live;
  return live;
}

// Looks the pointer up without reading through it, so a null or already destroyed dialog gives
// null here and each call can answer with its own failure value.
Dialog* Live(void* d) {
  auto* dialog = static_cast<Dialog*>(d);
  return LiveDialogs().count(dialog) ? dialog : nullptr;
}

std::string Host(const std::string& windows_path) {
  return lumaro::RootHostPath(lumaro::SystemRootDirectory(), windows_path);
}

// Opens and closes the log for each line, in append mode, so earlier calls stay and the line is in
// the file before the call returns.
void Record(const std::string& line) {
  std::ofstream(faxflow::test::AbpCallLogPath(), std::ios::app) << line << '\n';
}

// A null or empty text becomes "-", because AbpCalls splits at blanks and a missing word would
// shift the arguments after it.
std::string Word(const char* text) {
  if (!text) return "-";
  std::string s = text;
  return s.empty() ? "-" : s;
}

// Two digits for each byte and no blanks, so that a whole block stays one word in the log.
std::string Hex(const void* bytes, std::size_t n) {
  std::string out;
  char b[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", static_cast<const unsigned char*>(bytes)[i]);
    out += b;
  }
  return out;
}

// Counts fields from 0 and keeps empty ones: in "Dr||Smith" field 1 is empty and field 2 is
// "Smith". An index past the last field gives an empty string.
std::string Field(const std::string& packed, int index) {
  std::istringstream in(packed);
  std::string part;
  for (int i = 0; std::getline(in, part, '|'); ++i)
    if (i == index) return part;
  return {};
}

}  // namespace

extern "C" {

// The fixed client number is logged in decimal by the later calls, so 0x1234 shows up there as
// 4660.
DWORD abpRegisterClient(LPCSTR name) {
  // The name has blanks: it goes on a line of its own.
  Record("abpRegisterClient");
  std::ofstream(lumaro::SystemRootDirectory() + "/abp-client-name") << (name ? name : "");
  return 0x1234;
}

LONG abpUnregisterClient(DWORD client) {
  Record("abpUnregisterClient " + std::to_string(client));
  return 0;
}

LONG abpDateTimeDisplayDialog(DWORD client, DWORD device, DWORD initial_time, HWND parent, DWORD* time_out) {
  Record("abpDateTimeDisplayDialog " + std::to_string(client) + " " + std::to_string(device) + " " +
         std::to_string(initial_time) + " " + std::to_string(parent.Value()));
  if (time_out) *time_out = 0;
  Dialog script{ReadValues(faxflow::test::AbpScriptPath())};
  // Without a "datetime" line the answer is cancelled, and the time stays at the 0 set above;
  // "chosen" is read only for an answer of kAbpOk.
  LONG answer = script.Int("datetime", kAbpCancelled);
  if (answer == kAbpOk && time_out) *time_out = static_cast<DWORD>(std::strtoul(script.Get("chosen").c_str(), nullptr, 10));
  return answer;
}
LONG abpPhonebookModalDialog(DWORD, HWND, DWORD, DWORD) { return 2; }

LONG abpSendFaxCreateDialog(DWORD client, HWND, const void* options, LPCSTR state_path, DWORD, DWORD,
                            void** dialog_out) {
  if (dialog_out) *dialog_out = nullptr;
  Record("abpSendFaxCreateDialog " + std::to_string(client) + " " + Hex(options, dialcard::kSendFaxOptionsSize) +
         " " + Word(state_path));
  Values script = ReadValues(faxflow::test::AbpScriptPath());
  // Held by a unique_ptr until it is entered in the live set, so the early returns below free it.
  auto dialog = std::make_unique<Dialog>();
  if (state_path) {
    std::ifstream probe(Host(state_path));
    if (!probe) return kAbpNotCreated;
    // A rebuilt dialog starts from the saved state and takes only the script's "rebuild." lines,
    // without that prefix: "rebuild.type=2" sets type to 2, while a plain "type=2" in the script
    // is ignored.
    dialog->values = ReadValues(Host(state_path));
    for (const auto& [k, v] : script)
      if (k.rfind("rebuild.", 0) == 0) dialog->values[k.substr(8)] = v;
  } else {
    dialog->values = script;
  }
  // Read from the dialog's own values, so a rebuild fails by script only through "rebuild.create"
  // or a "create" that was saved with the state.
  LONG r = dialog->Int("create");
  if (r != 0) return r;
  *dialog_out = dialog.get();
  LiveDialogs().insert(dialog.release());
  return 0;
}

LONG abpSendFaxDisplayDialog(DWORD, void* d) {
  Record("abpSendFaxDisplayDialog");
  Dialog* dialog = Live(d);
  return dialog ? dialog->Int("display") : kAbpBadArgument;
}

LONG abpSendFaxGetType(DWORD, void* d) {
  Dialog* dialog = Live(d);
  return dialog ? dialog->Int("type", 1) : 0;
}
LONG abpSendFaxGetRecipientCount(DWORD, void* d) {
  Dialog* dialog = Live(d);
  return dialog ? dialog->Int("recipients", 1) : 0;
}

// The caller must store the record's size in its first four bytes, as SubmitTasks does; a smaller
// size is refused before anything is written.
LONG abpSendFaxGetRecipientInfo(DWORD, void* d, int recipient, void* record) {
  Dialog* dialog = Live(d);
  if (!dialog || !record) return kAbpBadArgument;
  auto* r = static_cast<std::uint8_t*>(record);
  if (lumaro::LoadLE32(r) < dialcard::kRecipientInfoSize) return kAbpBadArgument;
  std::string key = "recipient" + std::to_string(recipient);
  // The count defaults to 1 even when no "recipient1" line exists, so such a script reports one
  // recipient whose record then fails.
  if (!dialog->values.count(key)) return kAbpBadArgument;
  std::string packed = dialog->Get(key, "");
  dialcard::PutRecipientText(r, dialcard::kRiTitle, Field(packed, 0));
  dialcard::PutRecipientText(r, dialcard::kRiFirst, Field(packed, 1));
  dialcard::PutRecipientText(r, dialcard::kRiLast, Field(packed, 2));
  dialcard::PutRecipientText(r, dialcard::kRiCompany, Field(packed, 3));
  dialcard::PutRecipientText(r, dialcard::kRiFax, Field(packed, 4));
  return 0;
}

LONG abpSendFaxHasCoverPage(DWORD, void* d, int recipient) {
  Dialog* dialog = Live(d);
  return dialog ? dialog->Int("cover" + std::to_string(recipient)) : 0;
}
// Gives an empty text, and the subject and note calls below share it. The buffer is touched only
// when it has room for the terminator.
LONG abpSendFaxGetCoverPage(DWORD, void*, int, LPSTR buffer, int size) {
  if (buffer && size > 0) buffer[0] = 0;
  return 0;
}
LONG abpSendFaxGetSubject(DWORD c, void* d, int n, LPSTR b, int s) { return abpSendFaxGetCoverPage(c, d, n, b, s); }
LONG abpSendFaxGetNote(DWORD c, void* d, int n, LPSTR b, int s) { return abpSendFaxGetCoverPage(c, d, n, b, s); }
LONG abpSendFaxGetPCFileName(DWORD, void*, LPSTR, int) { return 0; }

LONG abpSendFaxHasPaperDocument(DWORD, void* d) {
  Dialog* dialog = Live(d);
  return dialog ? dialog->Int("paper") : 0;
}
DWORD abpSendFaxGetTime(DWORD, void* d) {
  Dialog* dialog = Live(d);
  return dialog ? static_cast<DWORD>(dialog->Int("time")) : 0;
}

LONG abpSendFaxCreateCoverPage(DWORD, void* d, int recipient, int pages, WORD flag, LPCSTR path, int type) {
  Record("abpSendFaxCreateCoverPage " + std::to_string(recipient) + " " + std::to_string(pages) + " " +
         std::to_string(flag) + " " + Word(path) + " " + std::to_string(type));
  Dialog* dialog = Live(d);
  if (!dialog || !path) return kAbpBadArgument;
  // The line for one recipient wins over the general one: with cover_result=-1 and cover_result2=0
  // only recipient 2 gets a cover. A nonzero result returns before a file is written.
  LONG r = dialog->Int("cover_result" + std::to_string(recipient), dialog->Int("cover_result"));
  if (r != 0) return r;
  // Type 5 is the value SubmitTasks' cover step passes for JPEG; other types give a PCX.
  std::string tool = type == 5 ? "pnmtojpeg" : "ppmtopcx";
  std::string command = "pbmmake -white 1728 200 | " + tool + " > '" + Host(path) + "' 2>/dev/null";
  return std::system(command.c_str()) == 0 ? 0 : -1;
}

LONG abpSendFaxDestroyDialog(DWORD, void* d) {
  Record("abpSendFaxDestroyDialog");
  Dialog* dialog = Live(d);
  if (!dialog) return kAbpBadArgument;
  // Taken out of the set before it is deleted, so a second destroy of the same pointer is answered
  // with kAbpBadArgument.
  LiveDialogs().erase(dialog);
  delete dialog;
  return 0;
}

LONG abpSendFaxSaveState(DWORD, void* d, LPCSTR path) {
  Record("abpSendFaxSaveState " + Word(path));
  Dialog* dialog = Live(d);
  if (!dialog || !path) return kAbpBadArgument;
  // Checked before the file is opened, so a scripted save failure leaves an earlier state file as
  // it was.
  if (dialog->Int("save") != 0) return kAbpSaveFailed;
  std::ofstream out(Host(path), std::ios::trunc);
  // Written in the form ReadValues takes, which is what lets abpSendFaxCreateDialog rebuild the
  // dialog from this file.
  for (const auto& [k, v] : dialog->values) out << k << '=' << v << '\n';
  return out ? 0 : kAbpSaveFailed;
}

// A dialog that is not live gives an error here, whereas the colour, paper and cover calls answer
// 0 for it.
LONG abpSendFaxGetFaxResolution(DWORD, void* d) {
  Dialog* dialog = Live(d);
  return dialog ? dialog->Int("resolution") : kAbpBadArgument;
}
LONG abpSendFaxGetFaxColorFlag(DWORD, void* d) {
  Dialog* dialog = Live(d);
  return dialog ? dialog->Int("colour") : 0;
}

}  // extern "C"
