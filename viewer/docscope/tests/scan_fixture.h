// The viewer's scan window on scanport's device fixture: the viewer's
// application object started in this process as "docscope -s -h <window>
// -m <message>", with a requester window playing the main program (it hears
// the view's window and answers with the scan settings), imaging reports
// recorded, and the simulated device scripted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scan/scanport/tests/scanport_fixture.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope_test {

inline constexpr UINT kRequestMessage = WM_USER + 777;

// The main program's part: keeps each (word, long) of its message.
class Requester {
 public:
  Requester();
  ~Requester();
  Requester(const Requester&) = delete;
  Requester& operator=(const Requester&) = delete;
  HWND hwnd() const { return hwnd_; }
  std::vector<std::pair<WPARAM, LPARAM>> heard;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  HWND hwnd_;
};

struct ImagingReport {
  long code;
  long location;
};

class ViewerScanTest : public scanport::test::ScanPortTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // InitInstance's answer for the arguments (none: the requester's -s -h -m).
  BOOL StartViewer(const std::string& arguments = "");
  void StopViewer();
  // The view's window the requester heard, null when none came.
  HWND PostedView() const;
  // Sends the scan settings to the view as the main program does: kind 1
  // and the 40 bytes, or `bytes` of them.
  void SendSettings(const ScanParameters& p, ULONG_PTR kind = 1, DWORD bytes = 40);
  // Pumps until the scan has ended (or `limit_ms` of root clock).
  bool RunUntilScanEnds(int limit_ms = 120000);
  bool MainWindowGone() const;
  CViewrDoc* ScanDoc() const;
  void Settle();
  // The main window as a PNG named `name`: in the folder LUMARO_SCAN_SHOTS
  // names (the demo's), else at the test root's top.
  bool Shot(const std::string& name);

  std::unique_ptr<CViewrApp> app_;
  std::string arguments_;
  Requester requester_;
  std::vector<ImagingReport> reports_;
};

}  // namespace docscope_test
