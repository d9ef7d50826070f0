// What the list pages' tests share: a root with the fax log, image and
// queue directories, logs written by a Python struct script from the log
// files' layout (input our code did not write), the pages in a real sheet,
// and the suite boxes they show, answered as a person would.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devgate/tests/devgate_fixture.h"
#include "fax/control/faxjournal/pages/fax_log_page.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/test_root.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace faxjournal::test {

// One log record as the script writes it.
struct Record {
  LONG number;
  LONG status = 2;
  DWORD time = 978307200;  // 2001-01-01 00:00 UTC
  DWORD seconds = 0;
  std::string station{}, fax_number{}, name{};
  DWORD pages = 1;
  std::string image{};     // the data-file name; empty: no data file
  LONG device_sequence = -1;
  BYTE colour = 0;
};

// A suite box as it showed: its headline and text.
struct Box {
  std::string headline, text;
};

class PagesTest : public devgate::test::DevgateTest {
 protected:
  static constexpr const char* kViewerProgram = "C:\\Program Files\\Lumaro\\docscope.exe";

  void SetUp() override;
  void TearDown() override;

  // "send.log" or "recv.log" written by the script.
  void WriteLog(const std::string& name, const std::vector<Record>& records);
  // A page directory below the image directory with `pages` page files.
  void MakePageDirectory(const std::string& name, int pages);
  std::string ImageDir() const { return Host("C:\\FAXIMG"); }
  std::string Host(const std::string& windows_path) const { return root_.HostPath(windows_path); }
  // The simulated device of model 1 on line behind the library started in
  // this process, a window of the test standing for its manager program;
  // `sections` joins the product INI.
  void StartDevice(const std::string& sections = "");
  // Runs a Python 3 script written to the root; its standard output.
  std::string Python(const std::string& script, const std::string& args) const;

  // The sheet with the page of `view`, made and the page active.
  CFaxLogPage& OpenPage(WORD view);
  // The viewer's starts in the launch log, in order.
  std::vector<lumaro::LaunchRecord> ViewerStarts();
  // The item data of the rows, top to bottom.
  std::vector<DWORD> Rows();
  // Selects exactly these rows, as clicks (Ctrl for the rest) would.
  void Select(std::initializer_list<int> rows);
  bool Enabled(UINT id);
  // Clicks a button of the page; each box that opens is answered by the
  // next button slot of `answers` (0 first button), recorded in boxes_.
  void Press(UINT id, std::deque<int> answers = {});

  FCLogClient* client_ = nullptr;
  std::unique_ptr<CVornePropertySheet> sheet_;
  std::unique_ptr<CFaxLogPage> page_;
  std::vector<Box> boxes_;
  std::unique_ptr<devgate::test::FakeManager> manager_;
};

}  // namespace faxjournal::test
