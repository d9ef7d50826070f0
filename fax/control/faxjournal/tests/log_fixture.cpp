/*
 * Runs the fax log program inside the test process against a simulated device, with logs and queue
 * entries the tests make up. SetUp puts the registry values, directories, device and PC fax queue
 * in place, and TearDown takes them down from the queue back to the manager window. RunProgram
 * then starts the program under a modal responder, which hands the sheet to the test's actions and
 * records the other dialogs in boxes_.
 */
#include "fax/control/faxjournal/tests/log_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "foundation/objbus/objbus.h"
#include "platform/testing/shell_output.h"

namespace faxjournal::test {
namespace {

// The log files' layout: a 3072-byte head ("mkcb", then the words the log
// keeps) and 317-byte entries. Arguments: the path, then one record a line
// on standard input as number|flags|status|station|fax number|name|image|
// time|connect seconds|pages.
constexpr char kLogWriter[] = R"PY(
import struct, sys
HEAD, ENTRY = 3072, 317
recs = [l.rstrip('\n').split('|') for l in sys.stdin if l.strip()]
deleted = sum(1 for r in recs if not int(r[1]) & 1)
nxt = max([int(r[0]) for r in recs] + [0]) + 1
head = bytearray(HEAD)
struct.pack_into('<4s7I', head, 0, b'mkcb', 1024, 1024, HEAD, 5, len(recs), nxt, deleted)
struct.pack_into('<I', head, 1024, 2048)
out = bytes(head)
def put(e, at, room, text):
    b = text.encode('latin-1')[:room - 1]
    e[at:at + len(b)] = b
for r in recs:
    number, flags, status = int(r[0]), int(r[1]), int(r[2])
    e = bytearray(ENTRY)
    struct.pack_into('<IiIIIiII', e, 0, flags, number, number, 1000 + number, 2, status, int(r[7]), int(r[8]))
    put(e, 32, 21, r[3]); put(e, 53, 51, r[4]); put(e, 104, 80, r[5])
    struct.pack_into('<I', e, 184, int(r[9]))
    if r[6]:
        struct.pack_into('<HI', e, 192, 1, 1)
        put(e, 200, 13, r[6])
    struct.pack_into('<i', e, 213, -1)
    out += bytes(e)
open(sys.argv[1], 'wb').write(out)
)PY";

// The PC fax queue, reached by name in the module fax control loads (the
// fax log program itself never calls it).
using QueueLoadProc = LONG (*)(DWORD);
using SubmitTaskProc = LONG (*)(LPCSTR, LPCSTR, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, const BYTE*, DWORD);

FARPROC QueueCall(const char* name) {
  // GetModuleHandle finds a module that is already loaded and loads nothing itself, so the result
  // is null until fax control has brought the queue in.
  HMODULE queue = GetModuleHandle("pcfaxcore.dll");
  return queue ? GetProcAddress(queue, name) : nullptr;
}

LONG QueueLoad(const char* name) {
  auto call = reinterpret_cast<QueueLoadProc>(QueueCall(name));
  // -1 means the call was not found. SetUp expects 0, so a missing queue module fails the test
  // there.
  return call ? call(0) : -1;
}

}  // namespace

void FaxLogTest::SetUp() {
  DevgateTest::SetUp();
  // The model section follows the virtual DeviceBlocks, so a derived fixture that returns false
  // gets FaxBlocking=0 without its own SetUp.
  WriteProductIni(std::string("[Model 3]\nFaxBlocking=") + (DeviceBlocks() ? "1" : "0") + "\n");
  InstallModel();
  SetRegString(kRegModelEnv, 0, "FaxLogDir", "C:\\FAXLOG");
  SetRegString(kRegModelEnv, 0, "FaxImageDir", "C:\\FAXIMG");
  SetRegString(kRegModelEnv, 0, "FaxQueueDir", "C:\\FAXQ");
  for (const char* dir : {"C:\\FAXLOG", "C:\\FAXIMG", "C:\\FAXQ"}) std::filesystem::create_directories(Host(dir));
  manager_ = std::make_unique<devgate::test::FakeManager>();
  ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
  Script("status");
  PutDeviceOnLineForTest();
  SetRegDefaultDevID(kDevice);
  ASSERT_EQ(QueueLoad("_QXCASLoad@4"), 0);
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
}

// Shared objects are released while the library is still initialized, and the manager goes last
// because vdiInitialize was given its window.
void FaxLogTest::TearDown() {
  for (auto& [name, object] : objects_) ObjUnregisterObject(object);
  lumaro::dialog::ClearModalResponder();
  QueueLoad("_QXCASUnLoad@4");
  vdiTerminate(kCallerId);
  manager_.reset();
}

// The script splits each line at '|', so no text in a record may hold that character or a line
// break.
void FaxLogTest::WriteLog(const std::string& name, const std::vector<LogRecord>& records) {
  std::string script = root_.path() + "/log_writer.py";
  std::ofstream(script) << kLogWriter;
  std::string lines = root_.path() + "/log_records.txt";
  {
    // The inner block closes the stream, which flushes the records to disk before the shell reads
    // them as standard input.
    std::ofstream out(lines);
    for (const LogRecord& r : records)
      out << r.number << '|' << r.flags << '|' << r.status << '|' << r.station << '|' << r.fax_number << '|' << r.name
          << '|' << r.image << '|' << r.time << '|' << r.connect_seconds << '|' << r.pages << '\n';
  }
  std::string out = lumaro::test::ShellOutput("python3 '" + script + "' '" + Host("C:\\FAXLOG\\" + name) + "' < '" +
                                              lines + "' 2>&1");
  // The script prints nothing on success and its errors are redirected into the output, so any
  // text here is a Python or shell failure.
  ASSERT_EQ(out, "") << name;
}

void FaxLogTest::QueuePendingFax(const std::string& number, const std::string& name) {
  WriteRootFile("C:\\DOCS\\page1.dcx", "page one");
  std::vector<BYTE> record(128, 0);
  record[0] = 2;
  const std::string path = "C:\\DOCS\\page1.dcx";
  // The path is copied without a terminator; the zero-filled record supplies it. These 17
  // characters take bytes 15 to 31, and byte 32 stays 0.
  std::copy(path.begin(), path.end(), record.begin() + 15);
  // Due on 1 January 2030: the queue keeps it waiting.
  constexpr WORD kDate = (2030 - 1980) << 9 | 1 << 5 | 1;
  // The @40 in the exported name is the size of the arguments: ten of four bytes each, which
  // SubmitTaskProc has to match.
  auto submit = reinterpret_cast<SubmitTaskProc>(QueueCall("_QXCASSubmitATaskEx@40"));
  ASSERT_NE(submit, nullptr);
  // kDate packs years since 1980, month and day into one word: 50 << 9 | 1 << 5 | 1 = 25633.
  ASSERT_GT(submit(number.c_str(), name.c_str(), 3, 1, 0, kDate, 0, 1, record.data(), 4), 0);
}


std::vector<std::string> FaxLogTest::Sets(DWORD index) {
  // The trailing space ends the match at the whole oid, so a longer one that begins with the same
  // digits is not taken for it.
  return DeviceTranscript("oid=" + devgate::test::Oid(index) + " ");
}

LONG FaxLogTest::ObjectValue(const char* name) {
  ObjRegistration object = ObjRegisterObject(name, kDevice);
  LONG value = 0;
  WORD type = 0;
  ObjGetValue(object, &type, &value, sizeof value);
  ObjUnregisterObject(object);
  return value;
}

void FaxLogTest::SetObject(const char* name, LONG value) {
  ObjRegistration& object = objects_[name];
  // A new map entry starts at 0, so the first call for a name registers the object and later calls
  // reuse that registration.
  if (!object) object = ObjRegisterObject(name, kDevice);
  ObjSetValueInt(object, value, HWND());
}

int FaxLogTest::RunProgram(SheetActions on_sheet, std::function<void(HWND box)> on_box) {
  boxes_.clear();
  CFaxLogApp app;
  lumaro::dialog::SetModalResponder(
      [&](HWND dialog) {
        // Asked anew for each dialog, since the sheet does not exist until AfxWinMain is under
        // way. A box shown before that finds null here and is handled as a box.
        CFaxLogSheet* sheet = app.Sheet();
        if (sheet && dialog == sheet->m_hWnd) {
          on_sheet(*sheet);
          // The actions may have closed the sheet already. The close is posted, not sent, so it is
          // handled after this responder has returned.
          if (IsWindow(dialog)) PostMessage(dialog, WM_CLOSE, 0, 0);
          return;
        }
        // Recorded before the box is answered, because the answer may destroy its controls.
        boxes_.push_back({ItemText(dialog, 1501), ItemText(dialog, 1503)});
        if (on_box) {
          on_box(dialog);
        } else {
          lumaro::dialog::ClickDlgItem(dialog, 1506);
        }
      },
      30000);
  int code = AfxWinMain();
  // The responder refers to app and on_sheet, which end with this call, so it must not outlive it.
  lumaro::dialog::ClearModalResponder();
  return code;
}

void FaxLogTest::Pump(int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    MSG m;
    // Empties the queue on each round, then sleeps briefly so that waiting does not keep the
    // processor busy.
    while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string FaxLogTest::Picture(HWND window, const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  // A TEST_TMPDIR that is set but empty counts as unset.
  std::string folder = dir && *dir ? dir : std::filesystem::temp_directory_path().string();
  std::string path = folder + "/" + name;
  lumaro::dialog::WriteWindowImage(window, path);
  return path;
}

HWND ActivePage(CFaxLogSheet& sheet) {
  CPropertyPage* page = sheet.GetActivePage();
  return page ? page->m_hWnd : HWND();
}

std::string ItemText(HWND dialog, int id) {
  // Texts over 511 characters are cut to fit.
  char text[512] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

}  // namespace faxjournal::test
