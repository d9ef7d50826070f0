// The list pages' test fixture.
#include "fax/control/faxjournal/pages/tests/pages_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/shell_output.h"
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"

namespace faxjournal::test {
namespace {

// Writes a log whose records come one a line on standard input as
// number|status|time|seconds|station|faxno|name|pages|image|seq|colour.
constexpr char kLogWriter[] = R"PY(
import struct, sys
HEAD, ENTRY = 3072, 317
recs = [l.rstrip('\n').split('|') for l in open(sys.argv[2], encoding='latin-1') if l.strip()]
head = bytearray(HEAD)
nxt = max([int(r[0]) for r in recs] + [0]) + 1
struct.pack_into('<4s7I', head, 0, b'mkcb', 1024, 1024, HEAD, 5, len(recs), nxt, 0)
struct.pack_into('<I', head, 1024, 2048)
out = bytes(head)
for number, status, t, secs, station, faxno, name, pages, image, seq, colour in recs:
    e = bytearray(ENTRY)
    struct.pack_into('<IiIIIiII', e, 0, 1, int(number), int(number), 0, 2, int(status), int(t), int(secs))
    e[32:32 + len(station)] = station.encode('latin-1')
    e[53:53 + len(faxno)] = faxno.encode('latin-1')
    e[104:104 + len(name)] = name.encode('latin-1')
    struct.pack_into('<I', e, 184, int(pages))
    if image:
        struct.pack_into('<HI', e, 192, 1, 1)
        e[200:200 + len(image)] = image.encode('latin-1')
    struct.pack_into('<iB', e, 213, int(seq), int(colour))
    out += bytes(e)
open(sys.argv[1], 'wb').write(out)
)PY";

// One value for both vdiInitialize and vdiTerminate, so the library is ended under the caller that
// started it.
constexpr DWORD kCallerId = 0x5151;

// The sheet's caption, a string of the program's own script.
constexpr UINT kSheetCaption = 7773;

// View 0 is pending and 1 is sent; every other value falls to the received page, here and in
// HelpOf.
UINT TemplateOf(WORD view) { return view == 0 ? kPendingTemplate : view == 1 ? kSentTemplate : kReceivedTemplate; }
DWORD HelpOf(WORD view) { return view == 0 ? 6300 : view == 1 ? 6304 : 6308; }

// Reads at most 1023 characters; longer text is cut.
std::string ItemText(HWND dialog, int id) {
  char text[1024] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

}  // namespace

void PagesTest::SetUp() {
  DevgateTest::SetUp();
  // The product INI names the viewer's program.
  WriteProductIni(std::string("[Winexec]\ndocscope=") + kViewerProgram + "\n");
  SetRegString(kRegModelEnv, 0, "FaxQueueDir", "C:\\FAXQ");
  // 2001-02-28 23:30 UTC, the clock all but stopped.
  lumaro::PinRootClock(983403000, 0);
  // At this scale a real minute moves the clock by about 60 nanoseconds. A test that needs time to
  // pass sets a faster scale after this SetUp.
  lumaro::SetRootClockScale(1e-9);
  InitQxlMfcDll(GetModuleHandle(nullptr));
  SetRegString(kRegModelEnv, 0, "FaxLogDir", "C:\\FAX\\LOGS");
  SetRegString(kRegModelEnv, 0, "FaxImageDir", "C:\\FAXIMG");
  std::filesystem::create_directories(Host("C:\\FAXQ"));
  std::filesystem::create_directories(Host("C:\\FAXIMG"));
  // WriteLog's script opens its file with a plain open, which creates no directories, so the log
  // folder has to exist by then.
  std::filesystem::create_directories(Host("C:\\FAX\\LOGS"));
  InitIntlDateTimeStd(GetModuleHandle(nullptr), kDayNamesBase);
  ASSERT_EQ(FCLogRegister(&client_), 0);
}

void PagesTest::TearDown() {
  // The responders capture the test object, so none may stay installed while it is taken apart.
  lumaro::dialog::ClearModalResponder();
  // The sheet holds only a plain pointer to the page, so the window and the sheet go before the
  // page, and the log client the page uses goes after both.
  if (sheet_ && sheet_->m_hWnd) sheet_->DestroyWindow();
  sheet_.reset();
  page_.reset();
  if (client_) FCLogUnregister(client_);
  // Set only by StartDevice. The library was given this manager's window, so it is terminated
  // before the window's owner is freed.
  if (manager_) {
    vdiTerminate(kCallerId);
    manager_.reset();
  }
}

void PagesTest::StartDevice(const std::string& sections) {
  WriteProductIni(std::string("[Winexec]\ndocscope=") + kViewerProgram + "\n" + sections);
  InstallModel();
  manager_ = std::make_unique<devgate::test::FakeManager>();
  // A failed assertion leaves only this helper; the calling test runs on.
  ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
  DeviceScript("status");  // the device runs
  PutDeviceOnLineForTest();
}

// Error output is merged into the result, so a traceback comes back as text. The arguments enter
// the shell command as they are; callers quote paths themselves.
std::string PagesTest::Python(const std::string& script, const std::string& args) const {
  std::string path = root_.path() + "/judge.py";
  std::ofstream(path) << script;
  return lumaro::test::ShellOutput("python3 " + path + " " + args + " 2>&1");
}

// Each record becomes one line of eleven fields: number 8 with station "B" and the defaults gives
// "8|2|978307200|0|B|||1||-1|0". A '|' or line break inside a string would upset the split.
void PagesTest::WriteLog(const std::string& name, const std::vector<Record>& records) {
  std::string list = root_.path() + "/records.txt";
  std::ofstream out(list, std::ios::binary);
  for (const Record& r : records)
    out << r.number << '|' << r.status << '|' << r.time << '|' << r.seconds << '|' << r.station << '|'
        << r.fax_number << '|' << r.name << '|' << r.pages << '|' << r.image << '|' << r.device_sequence << '|'
        << int{r.colour} << '\n';
  // Closed first so that the buffered lines are on disk when Python reads them.
  out.close();
  std::string said = Python(kLogWriter, "'" + Host("C:\\FAX\\LOGS\\" + name) + "' '" + list + "'");
  // The script prints nothing when it succeeds, so any output is a failure.
  ASSERT_EQ(said, "") << said;
}

void PagesTest::MakePageDirectory(const std::string& name, int pages) {
  // "S0000001.1" is the directory "S0000001", its pages "CL2PG001.TIF" on.
  std::filesystem::path dir = std::filesystem::path(ImageDir()) / name.substr(0, name.rfind('.'));
  std::filesystem::create_directories(dir);
  for (int p = 1; p <= pages; ++p) {
    char file[32];
    std::snprintf(file, sizeof file, "CL2PG%03d.TIF", p);
    std::ofstream(dir / file) << "page";
  }
}

// Replaces page_ before sheet_, so a test opening several pages in turn destroys the previous
// sheet's window first.
CFaxLogPage& PagesTest::OpenPage(WORD view) {
  page_ = std::make_unique<CFaxLogPage>(TemplateOf(view), view, 0, HelpOf(view));
  // Without a client the list stays empty, so it is set before the sheet creates the page.
  page_->SetLogClient(client_);
  sheet_ = std::make_unique<CVornePropertySheet>(kSheetCaption, 0, 6304, 0, nullptr, nullptr, FALSE);
  sheet_->AddPage(page_.get());
  EXPECT_TRUE(sheet_->Create());
  page_->RefreshIfActive();
  return *page_;
}

std::vector<lumaro::LaunchRecord> PagesTest::ViewerStarts() {
  std::vector<lumaro::LaunchRecord> starts;
  for (const lumaro::LaunchRecord& r : lumaro::LaunchLog())
    if (r.command_line.find("docscope.exe") != std::string::npos) starts.push_back(r);
  return starts;
}

// The item data is the record number in the sent and received views, and the task's handle in the
// pending one.
std::vector<DWORD> PagesTest::Rows() {
  std::vector<DWORD> rows;
  for (int i = 0; i < page_->List().GetItemCount(); ++i) rows.push_back(page_->List().GetEntryData(i));
  return rows;
}

// The first plain click drops any earlier selection and the Ctrl clicks add to it. An empty list
// clicks nothing and leaves the selection alone.
void PagesTest::Select(std::initializer_list<int> rows) {
  bool first = true;
  for (int row : rows) {
    RECT r{};
    page_->List().GetItemRect(row, &r, LVIR_BOUNDS);
    POINT at{r.left + 10, (r.top + r.bottom) / 2};
    if (first)
      lumaro::dialog::Click(page_->List().m_hWnd, at);
    else
      lumaro::dialog::Click(page_->List().m_hWnd, at, {VK_CONTROL});
    first = false;
  }
}

bool PagesTest::Enabled(UINT id) { return IsWindowEnabled(GetDlgItem(page_->m_hWnd, static_cast<int>(id))) != 0; }

void PagesTest::Press(UINT id, std::deque<int> answers) {
  // Shared, so that all boxes opened by one press draw on the same answers, even if the responder
  // is copied.
  auto queue = std::make_shared<std::deque<int>>(std::move(answers));
  lumaro::dialog::SetModalResponder(
      [this, queue](HWND dialog) {
        // Recorded before the click that closes the box. Entries pile up over several presses
        // until a test clears boxes_.
        boxes_.push_back({ItemText(dialog, 1501), ItemText(dialog, 1503)});
        int slot = 0;
        if (!queue->empty()) {
          slot = queue->front();
          queue->pop_front();
        }
        // Answers {1} click control 1507 on the first box; once they run out, later boxes get
        // 1506.
        lumaro::dialog::ClickDlgItem(dialog, 1506 + slot);
      },
      30000);
  lumaro::dialog::ClickDlgItem(page_->m_hWnd, static_cast<int>(id));
  lumaro::dialog::ClearModalResponder();
}

}  // namespace faxjournal::test
