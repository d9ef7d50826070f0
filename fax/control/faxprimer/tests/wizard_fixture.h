// What the wizard's tests share: the simulated device on line behind a
// library start of this process (as the program's own start finds it), the
// wizard's resources in the test program, "summary.ini" in the data
// directory, and a script of a person's actions, one for each modal dialog
// in the order they open, with the pages and boxes seen.
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devgate/tests/devgate_fixture.h"
#include "fax/control/faxprimer/resource_ids.h"
#include "fax/control/faxprimer/tests/person_actions.h"
#include "fax/control/faxprimer/wizard_app.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/message_box.h"

namespace faxprimer::test {

// The template's text of the product data file, kept in the tree.
std::string SummaryTemplate();

// The library started in this process for device 12345 of model 1 (on
// LPT1), with a window of this process standing for the device manager
// program, and the device's record marked on line.
class WizardTest : public devgate::test::DevgateTest {
 protected:
  static constexpr LONG kDevice = 12345;
  static constexpr DWORD kCallerId = 0x5151;
  static constexpr const char* kProdIni = devgate::test::kProdInfo;

  // What a fixture prepares before the library starts.
  virtual void BeforeStart();
  void SetUp() override;
  void TearDown() override;

  // A scripting command of the simulated device through its program's
  // command line; its answer.
  std::string Script(const std::string& command);
  static std::string Oid(DWORD index) { return devgate::test::Oid(index); }
  static std::vector<std::string> TranscriptLines(const std::string& part);

  // Runs the program's start, message loop and exit in this process with
  // the script answering its dialogs; the exit code.
  int RunWizard(std::deque<Action> script, const std::string& arguments = "-d12345");
  // The captions of the dialogs that opened, in order.
  const std::vector<std::string>& Captions() const { return captions_; }
  const std::vector<UINT>& Pages() const { return pages_; }
  // The headlines of the suite message boxes (control 1501), in order.
  const std::vector<std::string>& Headlines() const { return headlines_; }
  // Writes a PNG of each dialog as it opens, named by `name_of` (empty: none).
  std::function<std::string(HWND, const std::string& caption)> snapshot_;

  std::string Setup(const std::string& key);
  std::string DeviceFile(const std::string& key);
  std::string Registry(SHORT section, const char* name);
  // The device transcript's set lines of an object (by table index).
  std::vector<std::string> Sets(DWORD index);
  std::string Host(const std::string& windows_path) { return root_.HostPath(windows_path); }
  void Write(const std::string& windows_path, const std::string& text) { WriteRootFile(windows_path, text); }

  std::unique_ptr<devgate::test::FakeManager> manager_;
  struct Box {
    std::string caption, text;
    UINT type;
  };
  // The plain message boxes shown, each answered OK.
  std::vector<Box> boxes_;
  std::vector<std::string> captions_;
  std::vector<std::string> headlines_;
  std::vector<UINT> pages_;
  int actions_left_ = 0;
};

}  // namespace faxprimer::test
