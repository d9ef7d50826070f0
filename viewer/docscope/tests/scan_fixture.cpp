// The scan window tests' fixture.
#include "viewer/docscope/tests/scan_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/scripted_input.h"
#include "platform/user/modal_loop.h"
#include "viewer/docscope/tests/viewer_app_run.h"

namespace docscope_test {

namespace {

// Runs the viewer inside the test process and plays the main program towards it. The viewer posts
// its view's window to the requester, a test answers with settings, and messages are pumped until
// the scan window's flag drops. The report box is replaced by a plain function that has no
// argument for a fixture, so this pointer leads it to the running test's list; it is null between
// tests.
std::vector<ImagingReport>* current_reports = nullptr;

// Answers IDOK at once, so a report never blocks the run waiting for a click.
int RecordBox(HWND, DWORD, DWORD, DWORD, HMODULE, LPCSTR text, LPCSTR, UINT, LPCSTR, LONG) {
  long code = 0, location = 0;
  ReadReference(text, &code, &location);
  if (current_reports) current_reports->push_back({code, location});
  return IDOK;
}

}  // namespace

Requester::Requester() {
  WNDCLASS wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = "viewer scan requester";
  RegisterClass(&wc);
  hwnd_ = CreateWindow("viewer scan requester", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Set after creation, so messages sent while the window is being created find null, which Proc
  // tests for.
  SetWindowLongPtr(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Requester::~Requester() { DestroyWindow(hwnd_); }

LRESULT CALLBACK Requester::Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<Requester*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (self && msg == kRequestMessage) self->heard.emplace_back(wparam, lparam);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

void ViewerScanTest::SetUp() {
  ScanPortTest::SetUp();
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  current_reports = &reports_;
}

// The viewer stops first, while its reports still have a list to go to and the device fixture
// still stands.
void ViewerScanTest::TearDown() {
  StopViewer();
  current_reports = nullptr;
  ScanPortTest::TearDown();
}

BOOL ViewerScanTest::StartViewer(const std::string& arguments) {
  arguments_ = arguments.empty() ? "-s -h " + std::to_string(requester_.hwnd().Value()) + " -m " +
                                       std::to_string(kRequestMessage)
                                 : arguments;
  const BOOL ok = StartViewerApp(app_, arguments_, &RecordBox);
  Settle();
  return ok;
}

void ViewerScanTest::StopViewer() {
  StopViewerApp(app_);
}

// Returns the first word heard, so a test that starts the viewer twice must clear the list in
// between.
HWND ViewerScanTest::PostedView() const {
  for (const auto& [word, value] : requester_.heard) return HWND::FromValue(static_cast<std::uint32_t>(word));
  return HWND();
}

void ViewerScanTest::SendSettings(const ScanParameters& p, ULONG_PTR kind, DWORD bytes) {
  // Field by field, as the main program writes the record.
  BYTE record[40]{};
  const LONG fields[10] = {p.xResolution, p.yResolution, p.bitsPerPixel, p.imageClass, p.compression,
                           p.brightness,  p.scale,       p.ocr,          p.cropMode,   p.documentType};
  // Lowest byte first: 300, or 0x12C, becomes 2C 01 00 00.
  for (int i = 0; i < 10; ++i)
    for (int b = 0; b < 4; ++b) record[4 * i + b] = static_cast<BYTE>(static_cast<DWORD>(fields[i]) >> (8 * b));
  // A smaller count shortens what is announced, not the record; more than 40 would reach past it.
  COPYDATASTRUCT data{kind, bytes, record};
  SendMessage(PostedView(), WM_COPYDATA, static_cast<WPARAM>(requester_.hwnd().Value()),
              reinterpret_cast<LPARAM>(&data));
}

bool ViewerScanTest::MainWindowGone() const { return !app_ || !app_->m_pMainWnd; }

// The answer comes from the first wait alone; running out of the 500 ms only means that the window
// stayed open.
bool ViewerScanTest::RunUntilScanEnds(int limit_ms) {
  const bool ended =
      lumaro::user::PumpMessagesUntil([&] { return MainWindowGone() || !app_->m_bScanWindow; }, limit_ms);
  // What the end posted (the main window's close) is handled too.
  lumaro::user::PumpMessagesUntil([&] { return MainWindowGone(); }, 500);
  return ended;
}

CViewrDoc* ViewerScanTest::ScanDoc() const { return MainWindowGone() ? nullptr : CViewrDoc::GetActiveViewrDoc(); }

bool ViewerScanTest::Shot(const std::string& name) {
  const char* shots = std::getenv("LUMARO_SCAN_SHOTS");
  CMainFrame* frame = CMainFrame::Get();
  return frame && lumaro::dialog::WriteWindowImage(frame->m_hWnd, shots ? std::string(shots) + "/" + name
                                                                         : Host("C:\\" + name));
}

// The viewer's own message loop is not running here, so its idle work is called by hand.
void ViewerScanTest::Settle() {
  lumaro::dialog::PumpInput();
  if (app_) app_->OnIdle(0);
}

}  // namespace docscope_test
