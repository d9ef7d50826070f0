// The document-tray road of the fax library, played call for call until
// that library is built: the send-fax dialog created through the address
// book's exports with the tray road's options, shown and answered as a
// person would, its choices read back, a cover page drawn per recipient,
// the state saved and a second dialog rebuilt from it without a window.
//   sendfax_road <folder>      the colour dialog (SENDFAX.PNG, SENDFAX_LIST.PNG,
//                              SENDFAX.LMS, COVERnn.PCX); the results on stdout
//   sendfax_road bw <folder>   the black-and-white dialog ("DialogType" 1)
//                              (SENDFAX_BW.PNG), sent after a typed entry is
//                              discarded in the confirmation (SENDFAX_CONFIRM.PNG)
// The folder is a host path; files the dialogs write go to C:\DEMO.
#include <cstdio>
#include <cstring>
#include <string>

#include "devgate/devgate.h"
#include "fax/addressbook/dialcard.h"
#include "fax/addressbook/phonebook_record.h"
#include "fax/addressbook/recipient_info.h"
#include "fax/addressbook/send_fax_ids.h"
#include "fax/addressbook/send_fax_options.h"
#include "fax/addressbook/tools/demo_input.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/list_view.h"
#include "platform/dialog/scripted_input.h"

namespace {

using namespace dialcard;
using namespace dialcard::demo;

// Entry points of dialcard.dll that the run uses, filled by BindAll before the first call. reg
// hands out the client number and create writes the dialog handle through its last parameter; the
// members that take a DWORD and a plain void pointer want these two. An int right after the handle
// is a recipient number, counted from 1.
struct Api {
  DWORD (*reg)(LPCSTR);
  LONG (*unreg)(DWORD);
  LONG (*create)(DWORD, HWND, const void*, LPCSTR, DWORD, DWORD, void**);
  LONG (*display)(DWORD, void*);
  LONG (*type)(DWORD, void*);
  LONG (*count)(DWORD, void*);
  LONG (*info)(DWORD, void*, int, void*);
  LONG (*has_cover)(DWORD, void*, int);
  LONG (*cover)(DWORD, void*, int, LPSTR, int);
  LONG (*subject)(DWORD, void*, int, LPSTR, int);
  LONG (*note)(DWORD, void*, int, LPSTR, int);
  LONG (*paper)(DWORD, void*);
  DWORD (*time)(DWORD, void*);
  LONG (*create_cover)(DWORD, void*, int, int, WORD, LPCSTR, int);
  LONG (*destroy)(DWORD, void*);
  LONG (*save)(DWORD, void*, LPCSTR);
  LONG (*resolution)(DWORD, void*);
  LONG (*colour)(DWORD, void*);
};

// F is deduced from the Api member, so the cast gives the export whatever signature the member
// declares. GetProcAddress knows only the name: a member whose parameters differ from the
// library's function still compiles and binds, and goes wrong at the call.
template <typename F>
bool Bind(HMODULE library, const char* name, F& f) {
  f = reinterpret_cast<F>(GetProcAddress(library, name));
  if (!f) std::fprintf(stderr, "dialcard has no %s\n", name);
  return f != nullptr;
}

// The chain stops at the first name that is absent, so one run reports one missing export and
// leaves the later members null. Run calls nothing through the table unless this returns true.
bool BindAll(HMODULE l, Api& a) {
  return Bind(l, "abpRegisterClient", a.reg) && Bind(l, "abpUnregisterClient", a.unreg) &&
         Bind(l, "abpSendFaxCreateDialog", a.create) && Bind(l, "abpSendFaxDisplayDialog", a.display) &&
         Bind(l, "abpSendFaxGetType", a.type) && Bind(l, "abpSendFaxGetRecipientCount", a.count) &&
         Bind(l, "abpSendFaxGetRecipientInfo", a.info) && Bind(l, "abpSendFaxHasCoverPage", a.has_cover) &&
         Bind(l, "abpSendFaxGetCoverPage", a.cover) && Bind(l, "abpSendFaxGetSubject", a.subject) &&
         Bind(l, "abpSendFaxGetNote", a.note) && Bind(l, "abpSendFaxHasPaperDocument", a.paper) &&
         Bind(l, "abpSendFaxGetTime", a.time) && Bind(l, "abpSendFaxCreateCoverPage", a.create_cover) &&
         Bind(l, "abpSendFaxDestroyDialog", a.destroy) && Bind(l, "abpSendFaxSaveState", a.save) &&
         Bind(l, "abpSendFaxGetFaxResolution", a.resolution) && Bind(l, "abpSendFaxGetFaxColorFlag", a.colour);
}

// The demo:: is needed: inside this unnamed namespace the plain name finds this three-parameter
// function, which hides the one brought in by the using directive.
void TypeInto(HWND dialog, int id, const std::string& text) { demo::TypeInto(GetDlgItem(dialog, id), text); }

// Registers the object just for the read and releases it again. An object that cannot be
// registered reads as 0. Run holds its own registrations of the names it asks for, so the release
// here is not the last one and the value survives.
LONG SharedValue(const char* name) {
  ObjRegistration r = ObjRegisterObject(name, 0);
  LONG value = 0;
  WORD type = 0;
  if (r) ObjGetValue(r, &type, &value, sizeof value);
  if (r) ObjUnregisterObject(r);
  return value;
}

// Needs the name to be held elsewhere too, as Run does, for the value to outlast this short
// registration.
void SetShared(const char* name, LONG value) {
  if (ObjRegistration r = ObjRegisterObject(name, 0)) {
    ObjSetValueInt(r, value, HWND());
    ObjUnregisterObject(r);
  }
}

// The cross-reference number of the phone book's group of that name, read
// from the database the product INI names (records after the header; a
// group's name at its field), or 0.
std::uint32_t GroupCrossRef(const std::string& name) {
  char ini[281] = "";
  GetRegStringEx(kRegModelEnv, GetModelIDFromDevID(0), "ProdIniFile", ini, 280, 0x0800);
  char database[261] = "";
  GetPrivateProfileString("Database Files", "AddressBook", "", database, sizeof database, ini);
  // Without FILE_SHARE_WRITE the open would fail while another handle has the database open for
  // writing.
  HANDLE file = CreateFile(database, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, HANDLE());
  if (file == INVALID_HANDLE_VALUE) return 0;
  std::uint32_t found = 0;
  RecordBuffer record{};
  DWORD got = 0;
  SetFilePointer(file, static_cast<LONG>(kHeaderSize), nullptr, FILE_BEGIN);
  // Record n, counted from 0, starts at kHeaderSize + n * kRecordSize. At the end of the file
  // ReadFile succeeds with got at 0, so the size test ends the loop, as it does for a cut-off last
  // record.
  while (!found && ReadFile(file, record.data(), kRecordSize, &got, nullptr) && got == kRecordSize) {
    if (lumaro::LoadLE32(record.data() + kRecType) == kTypeGroup && GetText(record, kGroupName) == name)
      found = lumaro::LoadLE32(record.data() + kRecCrossRef);
  }
  CloseHandle(file);
  return found;
}

// Selects the phone book row of that group as a click would (each row
// carries its entry's cross-reference number); false when there is none.
bool ClickGroupRow(HWND dialog, const std::string& name) {
  std::uint32_t number = GroupCrossRef(name);
  HWND list = GetDlgItem(dialog, 6131);
  int rows = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  // Number 0 means that no such group was found; testing it here keeps a row whose parameter is 0
  // from being taken for the group.
  for (int row = 0; number && row < rows; ++row) {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    if (static_cast<std::uint32_t>(item.lParam) != number) continue;
    // Item rectangles are relative to the list's client area, so a row scrolled out of view would
    // give a point outside it. The scrolling has to come before the rectangle is asked for.
    SendMessage(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    RECT r{};
    // LVM_GETITEMRECT reads the wanted part from left before it overwrites the structure with the
    // answer. The click lands 4 pixels inside the left edge at half height: top 40 and bottom 56
    // give y 48.
    r.left = LVIR_BOUNDS;
    SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    lumaro::dialog::Click(list, POINT{r.left + 4, (r.top + r.bottom) / 2});
    Pump();
    return true;
  }
  return false;
}

// The message box's second button ("&Discard" of "Confirm Recipients").
constexpr int kDiscardButton = 1507;

// Owned by main and passed by reference to the responder, which is called anew for each window and
// remembers here what it has already done.
struct Script {
  std::string folder;
  bool bw = false;
  bool main_done = false;
  bool message_shot = false;
  std::string last_message;  // a box asked again and again is cancelled, as a person would
  int repeats = 0;
};

// Plays the whole visit to the main dialog and ends with Send Now in both variants. Whatever is
// read or pictured from the dialog comes before that click, since it can close the window.
void DriveSendFax(Script& s, HWND dialog) {
  std::printf("ActiveUI while the dialog shows: 0x%02lx\n", static_cast<unsigned long>(SharedValue("ActiveUI")));
  // Looked up before anything is typed or clicked, so the checked button is the dialog's own
  // initial choice. Nothing is printed when none of the five is checked.
  for (int id : {kSfStandardBlack, kSfFineBlack, kSfStandardColor, kSfFineColor, kSfPhotoBlack})
    if (SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      char text[64] = "";
      GetDlgItemText(dialog, id, text, sizeof text);
      std::printf("resolution from the device: %s\n", text);
    }
  TypeInto(dialog, kSfFirst, "Grace");
  TypeInto(dialog, kSfLast, "Hopper");
  TypeInto(dialog, kSfFax, "555 0110");
  lumaro::dialog::WriteWindowImage(dialog, s.folder + (s.bw ? "/SENDFAX_BW.PNG" : "/SENDFAX.PNG"));
  if (s.bw) {
    // List mode with one listed and another typed but not added: "Send Fax
    // Now" asks (SENDFAX_CONFIRM.PNG), and the typed one is discarded.
    Click(dialog, kSfCreateList);
    TypeInto(dialog, kSfFirst, "Alan");
    TypeInto(dialog, kSfLast, "Turing");
    TypeInto(dialog, kSfFax, "555 0106");
    Click(dialog, kSfSendNow);
    return;
  }
  // The first click switches to list mode with the entry typed so far; the same button, clicked
  // again below, adds Ada Lovelace.
  Click(dialog, kSfCreateList);
  std::printf("list mode: %d recipient(s) listed\n",
              static_cast<int>(SendDlgItemMessage(dialog, kSfRecipients, LB_GETCOUNT, 0, 0)));
  TypeInto(dialog, kSfFirst, "Ada");
  TypeInto(dialog, kSfLast, "Lovelace");
  TypeInto(dialog, kSfFax, "555 1815");
  TypeInto(dialog, kSfCompany, "Analytical Engines");
  Click(dialog, kSfCreateList);
  // The group is optional: when it is absent the run says so and goes on with the typed
  // recipients.
  if (ClickGroupRow(dialog, "Engines")) {
    Click(dialog, kSfAddToList);
    std::printf("the group \"Engines\" added\n");
  } else {
    std::printf("the phone book holds no group \"Engines\"\n");
  }
  std::printf("recipient list: %d\n", static_cast<int>(SendDlgItemMessage(dialog, kSfRecipients, LB_GETCOUNT, 0, 0)));
  Click(dialog, kSfCover);
  // The "Cover Page Data" window is not handled here; Respond fills it in when it opens.
  Click(dialog, kSfCoverEdit);
  lumaro::dialog::WriteWindowImage(dialog, s.folder + "/SENDFAX_LIST.PNG");
  Click(dialog, kSfSendNow);
}

// Tells windows apart by caption, and the order of the tests matters: the main dialog once, then
// the cover sheet, then in the black-and-white run any window without "Send Fax" in its caption,
// which is answered as the confirmation. What remains is treated as a message box.
void Respond(Script& s, HWND dialog) {
  std::string caption = Caption(dialog);
  if (caption.find("Send Fax") != std::string::npos && !s.main_done) {
    // Set before driving the dialog, because that can open further windows which come back through
    // Respond. A later window with "Send Fax" in its caption is then handled as a message box and
    // not filled in a second time.
    s.main_done = true;
    DriveSendFax(s, dialog);
    return;
  }
  if (caption == "Cover Page Data") {
    // The demonstration's own template when it is listed.
    HWND templates = GetDlgItem(dialog, 6502);
    // With -1 the search covers the whole list for an item beginning with "Demo"; without one the
    // result is CB_ERR, which is -1, and the present choice stays. Selecting by message raises no
    // CBN_SELCHANGE, so the notification is sent by hand for the dialog to take up the new choice.
    if (SendMessage(templates, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Demo")) >= 0)
      SendMessage(dialog, WM_COMMAND, MAKELONG(6502, CBN_SELCHANGE), static_cast<LPARAM>(templates.Value()));
    TypeInto(dialog, 6503, "Engines meeting");
    TypeInto(dialog, 6504, "The notes of Tuesday's meeting follow.");
    std::printf("cover sheet: subject and note typed, OK\n");
    Click(dialog, IDOK);
    return;
  }
  if (s.bw && caption.find("Send Fax") == std::string::npos) {
    lumaro::dialog::WriteWindowImage(dialog, s.folder + "/SENDFAX_CONFIRM.PNG");
    std::printf("the confirmation: Discard\n");
    Click(dialog, kDiscardButton);
    return;
  }
  // A message box: its headline and text are among its children's texts.
  std::string texts;
  // Walks the direct children and skips those without text. Children reading "Busy" and "OK" give
  // "Busy / OK".
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char text[512] = "";
    GetWindowText(child, text, sizeof text);
    if (text[0]) texts += std::string(texts.empty() ? "" : " / ") + text;
  }
  for (char& c : texts)
    if (c == '\n') c = ' ';
  std::printf("message box \"%s\": %s\n", caption.c_str(), texts.c_str());
  // Only the first message box is pictured; later ones would overwrite the same file.
  if (!s.message_shot) lumaro::dialog::WriteWindowImage(dialog, s.folder + "/SENDFAX_MESSAGE.PNG");
  s.message_shot = true;
  // Counts the same text in a row: its first, second and third showing give 0, 1 and 2 and are
  // answered with Return, the fourth gives 3 and gets Escape. A different text starts again at 0.
  s.repeats = texts == s.last_message ? s.repeats + 1 : 0;
  s.last_message = texts;
  SetFocus(dialog);
  lumaro::dialog::PressKey(s.repeats >= 3 ? VK_ESCAPE : VK_RETURN);
  Pump();
}

// Asks twice, first without a buffer for the size and then for the text itself, always for
// recipient 1. A size of 0 or less gives an empty string.
std::string Text(LONG (*get)(DWORD, void*, int, LPSTR, int), DWORD client, void* dialog) {
  LONG size = get(client, dialog, 1, nullptr, 0);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  get(client, dialog, 1, text.data(), size);
  // Cuts at the first NUL, so that a terminator counted in the size does not stay in the string.
  text.resize(std::strlen(text.c_str()));
  return text;
}

// Prints the shown dialog and the rebuilt one in the same form, so the two blocks can be compared
// line by line. The cover page, subject and note are those of recipient 1.
void PrintResults(const Api& a, DWORD client, void* dialog, const char* which) {
  std::printf("[%s]\n", which);
  std::printf("type %ld, time %s, paper document %ld\n", static_cast<long>(a.type(client, dialog)),
              a.time(client, dialog) ? "set" : "0", static_cast<long>(a.paper(client, dialog)));
  LONG count = a.count(client, dialog);
  std::printf("recipients %ld\n", static_cast<long>(count));
  for (int n = 1; n <= count; ++n) {
    // A fresh zeroed record for each recipient, so no field carries over from the one before. Its
    // first four bytes must hold the size before the call.
    std::uint8_t record[kRecipientInfoSize + 4] = {};
    lumaro::StoreLE32(record, kRecipientInfoSize);
    a.info(client, dialog, n, record);
    std::printf("  %d: title \"%s\" first \"%s\" last \"%s\" company \"%s\" fax \"%s\" voice \"%s\"\n", n,
                TakeRecipientText(record, kRiTitle).c_str(), TakeRecipientText(record, kRiFirst).c_str(),
                TakeRecipientText(record, kRiLast).c_str(), TakeRecipientText(record, kRiCompany).c_str(),
                TakeRecipientText(record, kRiFax).c_str(), TakeRecipientText(record, kRiVoice).c_str());
  }
  std::printf("cover page %ld: \"%s\", subject \"%s\", note \"%s\"\n", static_cast<long>(a.has_cover(client, dialog, 1)),
              Text(a.cover, client, dialog).c_str(), Text(a.subject, client, dialog).c_str(),
              Text(a.note, client, dialog).c_str());
  std::printf("resolution %ld, colour %ld\n", static_cast<long>(a.resolution(client, dialog)),
              static_cast<long>(a.colour(client, dialog)));
}

// The product INI's "DialogType" for the black-and-white run, removed again.
std::string ProductIni() {
  char ini[281] = "";
  GetRegStringEx(kRegModelEnv, GetModelIDFromDevID(0), "ProdIniFile", ini, 280, 0x0800);
  return ini;
}

int Run(Script& s) {
  // Has to be in the INI before the dialog is created further down.
  if (s.bw) WritePrivateProfileString("SendFax Dialog", "DialogType", "1", ProductIni().c_str());
  HMODULE library = LoadLibrary("dialcard.dll");
  Api a{};
  if (!library || !BindAll(library, a)) return 7;
  // Held for the run as the main program holds them: an object no process
  // holds starts afresh.
  ObjRegistration held_ui = ObjRegisterObject("ActiveUI", 0);
  ObjRegistration held_task = ObjRegisterObject("ActiveTask", 0);
  // Cleared so that the values printed later stem from this run.
  SetShared("ActiveUI", 0);
  SetShared("ActiveTask", 0);
  DWORD client = a.reg("QX Lumaro fax high level state machine");
  if (!client) return 8;
  SendFaxOptions tray;
  tray.cover_mode = 0;
  tray.second_mode = 1;
  tray.paper_mode = 3;
  tray.further = {0, 0, 1, 0, 0};
  auto record = BuildSendFaxOptions(tray);
  void* dialog = nullptr;
  LONG made = a.create(client, HWND(), record.data(), nullptr, 0, 0, &dialog);
  std::printf("abpSendFaxCreateDialog: %ld\n", static_cast<long>(made));
  if (made != 0) return 9;
  // Installed before the display call, which needs its windows answered, and left in place for
  // drawing the cover pages. It refers to s, and both ways out below clear it.
  lumaro::dialog::SetModalResponder([&s](HWND window) { Respond(s, window); }, 60000);
  // Answers every window the run opens: the dialog, the cover sheet, and
  // the message boxes (also those of drawing the cover pages).
  LONG shown = a.display(client, dialog);
  std::printf("abpSendFaxDisplayDialog: %ld\n", static_cast<long>(shown));
  std::printf("ActiveUI after the window: 0x%02lx, ActiveTask 0x%02lx\n",
              static_cast<unsigned long>(SharedValue("ActiveUI")), static_cast<unsigned long>(SharedValue("ActiveTask")));
  if (s.bw) {
    // A null value deletes the key, so later runs find the INI without it.
    WritePrivateProfileString("SendFax Dialog", "DialogType", nullptr, ProductIni().c_str());
    std::printf("recipients %ld\n", static_cast<long>(a.count(client, dialog)));
    a.destroy(client, dialog);
    a.unreg(client);
    lumaro::dialog::ClearModalResponder();
    ObjUnregisterObject(held_ui);
    ObjUnregisterObject(held_task);
    return shown == 0 ? 0 : 10;
  }
  PrintResults(a, client, dialog, "the dialog");
  LONG count = a.count(client, dialog);
  // Files are numbered by recipient: number 3 gives C:\DEMO\COVER03.PCX. A recipient without a
  // cover page is skipped and leaves a gap in the numbers.
  for (int n = 1; n <= count; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "C:\\DEMO\\COVER%02d.PCX", n);
    if (a.has_cover(client, dialog, n))
      std::printf("cover page %s: %ld\n", path, static_cast<long>(a.create_cover(client, dialog, n, 2, 1, path, 4)));
  }
  std::printf("abpSendFaxSaveState: %ld\n", static_cast<long>(a.save(client, dialog, "C:\\DEMO\\SENDFAX.LMS")));
  // The second dialog takes its contents from the state file, so this must follow the save above.
  SendFaxOptions rebuild;
  rebuild.cover_mode = 0;
  rebuild.second_mode = 0;
  rebuild.paper_mode = 6;
  rebuild.further = {0, 0, 0, 5, 5};
  rebuild.restore_without_window = 1;
  auto again_record = BuildSendFaxOptions(rebuild);
  void* again = nullptr;
  std::printf("rebuilt from the state: %ld\n",
              static_cast<long>(a.create(client, HWND(), again_record.data(), "C:\\DEMO\\SENDFAX.LMS", 0, 0, &again)));
  if (again) PrintResults(a, client, again, "rebuilt without a window");
  a.destroy(client, again);
  a.destroy(client, dialog);
  // Asked on purpose after the destroy and before the client is released, so the answer concerns
  // the dialog handle alone.
  std::printf("a destroyed dialog's handle: %ld\n", static_cast<long>(a.type(client, dialog)));
  a.unreg(client);
  lumaro::dialog::ClearModalResponder();
  ObjUnregisterObject(held_ui);
  ObjUnregisterObject(held_task);
  FreeLibrary(library);
  // The exit code depends on the display call; the answers for cover pages, saving and rebuilding
  // are only printed.
  return shown == 0 ? 0 : 11;
}

}  // namespace

int main(int argc, char** argv) {
  // Line buffering gets each finished line out at once even when stdout is a file or pipe, so a
  // run that stalls still shows how far it came.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Script s;
  if (argc == 2) {
    s.folder = argv[1];
  } else if (argc == 3 && std::strcmp(argv[1], "bw") == 0) {
    s.bw = true;
    s.folder = argv[2];
  } else {
    std::fprintf(stderr, "usage: sendfax_road [bw] <folder>\n");
    return 64;
  }
  return Run(s);
}
