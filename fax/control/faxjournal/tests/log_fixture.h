// What the fax log's tests share: the simulated device on line behind a
// library start of this process, the fax log, image and queue directories,
// logs written by a Python struct script from the files' layout (input the
// program did not make), and the program run in this process with a
// person's actions on its sheet and the boxes it shows recorded.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devgate/tests/devgate_fixture.h"
#include "fax/control/faxjournal/fax_log_app.h"
#include "fax/control/faxjournal/fax_log_sheet.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"

namespace faxjournal::test {

// A log record for the struct script: record number, flags, status, the
// texts and the job directory's name.
struct LogRecord {
  LONG number = 0;
  DWORD flags = 1;
  LONG status = 2;
  std::string station, fax_number, name, image;
  DWORD time = 978307200;
  DWORD connect_seconds = 30;
  DWORD pages = 1;
};

// A completed fax to or from `name` at `fax_number`, without a data file.
inline LogRecord Fax(LONG number, std::string fax_number, std::string name, std::string station = "") {
  LogRecord r;
  r.number = number;
  r.fax_number = std::move(fax_number);
  r.name = std::move(name);
  r.station = std::move(station);
  return r;
}

class FaxLogTest : public devgate::test::DevgateTest {
 protected:
  static constexpr LONG kDevice = 12345;
  static constexpr DWORD kCallerId = 0x5151;

  void SetUp() override;
  void TearDown() override;
  // The product INI's capabilities of the model: blocked numbers or not.
  virtual bool DeviceBlocks() const { return true; }

  std::string Host(const std::string& windows_path) const { return root_.HostPath(windows_path); }
  // "send.log" or "recv.log" with the records, written by the struct script.
  void WriteLog(const std::string& name, const std::vector<LogRecord>& records);
  // A fax waiting in the PC fax queue.
  void QueuePendingFax(const std::string& number, const std::string& name);
  std::string Script(const std::string& command) { return CheckedDeviceScript(command); }
  // The device transcript's set lines of an object (by table index).
  std::vector<std::string> Sets(DWORD index);
  // The shared object's value, as another program of the suite reads it.
  LONG ObjectValue(const char* name);
  // Sets it as another program does, which keeps it registered (an object
  // lives while a registration holds it) until the test ends.
  void SetObject(const char* name, LONG value);

  struct Box {
    std::string headline, text;
  };
  using SheetActions = std::function<void(CFaxLogSheet& sheet)>;
  // Runs the program's start with `on_sheet` acting on the open sheet (the
  // sheet is closed after it, unless it closed it); boxes are answered by
  // `on_box` (default: OK) and recorded. The exit code.
  int RunProgram(SheetActions on_sheet, std::function<void(HWND box)> on_box = nullptr);
  const std::vector<Box>& Boxes() const { return boxes_; }
  // Pumps this thread's messages for a while (real time).
  static void Pump(int ms);
  // Writes a PNG of the window to the test's temporary folder (or
  // TEST_TMPDIR); its path.
  static std::string Picture(HWND window, const std::string& name);

  std::unique_ptr<devgate::test::FakeManager> manager_;
  std::vector<Box> boxes_;
  std::map<std::string, DWORD> objects_;
};

// The sheet's active page's window.
HWND ActivePage(CFaxLogSheet& sheet);
// Text of a dialog's control.
std::string ItemText(HWND dialog, int id);

}  // namespace faxjournal::test
