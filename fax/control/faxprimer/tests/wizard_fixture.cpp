/*
 * Starts the library over a simulated device for each test, runs the wizard inside the test
 * process with scripted answers, and reads back what it stored. BeforeStart writes the registry
 * values and files that the library and the wizard read, so SetUp calls it before vdiInitialize.
 * RunWizard feeds one queued action to each modal dialog and keeps the captions, headlines, boxes
 * and pages for the test to compare. Results are read from outside the wizard's own code: the INI
 * files through crudini, the device through its program and its transcript.
 */
#include "fax/control/faxprimer/tests/wizard_fixture.h"

#include <fstream>
#include <sstream>

#include "foundation/modelbase/modelbase.h"
#include "platform/base/system_root.h"
#include "platform/testing/shell_output.h"

namespace faxprimer::test {

std::string SummaryTemplate() {
  std::ifstream in(FAXPRIMER_SUMMARY_INI, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WizardTest::BeforeStart() {
  SetRegString(kRegModelEnv, 0, "ProdIniFile", kProdIni);
  SetRegString(kRegModelEnv, 1, "ProdIniFile", kProdIni);
  SetRegString(kRegModelEnv, GetModelIDFromDevID(kDevice), "ProdIniFile", kProdIni);
  SetRegString(kRegModelEnv, GetModelIDFromDevID(kDevice), "DataDir", kDataDir);
  SetRegString(kRegModelEnv, 0, "RootDir", "C:\\Program Files\\Lumaro");
  WriteRootFile(std::string(kDataDir) + "\\summary.ini", SummaryTemplate());
  ASSERT_TRUE(lumaro::SetRootClockScale(50));
}

// The order matters: the manager's window must exist before vdiInitialize, which takes its handle,
// and the device is put on line once the library runs. TearDown ends the library before it
// destroys that window.
void WizardTest::SetUp() {
  DevgateTest::SetUp();
  InstallModel();
  BeforeStart();
  manager_ = std::make_unique<devgate::test::FakeManager>();
  ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
  PutDeviceOnLineForTest();
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
}

void WizardTest::TearDown() {
  lumaro::dialog::ClearModalResponder();
  vdiTerminate(kCallerId);
  manager_.reset();
}

// The command goes to a shell as it stands, so callers quote values with blanks. The exit status
// is appended to the output and cut off again: "4\nstatus=0\n" is split at "status=" and trimmed
// to "4". Searching from the end keeps the same word in the answer itself from being mistaken for
// it.
std::string WizardTest::Script(const std::string& command) {
  std::string program = root_.HostPath("C:\\Program Files\\Lumaro\\lumdev.exe");
  std::string out = lumaro::test::ShellOutput("'" + program + "' control " + command + "; echo \"status=$?\"");
  std::size_t status = out.rfind("status=");
  EXPECT_NE(status, std::string::npos) << command;
  EXPECT_EQ(out.substr(status), "status=0\n") << command << ": " << out;
  out.resize(status == std::string::npos ? out.size() : status);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::vector<std::string> WizardTest::TranscriptLines(const std::string& part) {
  std::ifstream in(lumaro::SystemRootDirectory() + "/device/transcript.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) lines.push_back(line);
  return lines;
}

int WizardTest::RunWizard(std::deque<Action> script, const std::string& arguments) {
  captions_.clear();
  pages_.clear();
  boxes_.clear();
  headlines_.clear();
  auto queue = std::make_shared<std::deque<Action>>(std::move(script));
  lumaro::dialog::SetModalResponder(
      [this, queue](HWND dialog) {
        char caption[256] = "";
        GetWindowText(dialog, caption, sizeof caption);
        captions_.push_back(caption);
        char headline[256] = "";
        if (GetDlgItemText(dialog, 1501, headline, sizeof headline) > 0) headlines_.push_back(headline);
        if (snapshot_) {
          std::string path = snapshot_(dialog, caption);
          if (!path.empty()) lumaro::dialog::WriteWindowImage(dialog, path);
        }
        if (queue->empty()) {
          ADD_FAILURE() << "no action left for \"" << caption << "\"";
          return;
        }
        // The action is copied and removed before it runs, because it may open another dialog,
        // which enters this responder again and takes the next entry. With Then({Cancel(),
        // Next()}), No(), the cancel question takes No() while the first action is still running,
        // and Next() follows.
        Action next = queue->front();
        queue->pop_front();
        next(dialog);
      },
      30000);
  lumaro::SetMessageBoxResponder([this](const std::string& caption, const std::string& text, UINT type) {
    boxes_.push_back({caption, text, type});
    return IDOK;
  });
  CFaxWizardApp::AllowAnotherStartForTest();
  CFaxWizardApp app(arguments);
  int code = AfxWinMain();
  if (app.Frame()) pages_ = app.Frame()->PagesShown();
  actions_left_ = static_cast<int>(queue->size());
  lumaro::dialog::ClearModalResponder();
  lumaro::SetMessageBoxResponder(nullptr);
  return code;
}

// crudini's error text is discarded, so a missing key reads as "", just like an empty one.
std::string WizardTest::Setup(const std::string& key) {
  std::string out = lumaro::test::ShellOutput("crudini --get '" + Host(kProdIni) + "' Setup '" + key + "' 2>/dev/null");
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string WizardTest::DeviceFile(const std::string& key) {
  std::string out = lumaro::test::ShellOutput("crudini --get '" + Host(std::string(kDataDir) + "\\QXLM_REG.INI") +
                                              "' 'Device: 12345' '" + key + "' 2>/dev/null");
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string WizardTest::Registry(SHORT section, const char* name) {
  char value[300] = "";
  if (GetRegString(section, 0, name, value, 260) <= 0) return "<missing>";
  return value;
}

// The blank after the identifier keeps a longer one that begins with the same digits from
// matching.
std::vector<std::string> WizardTest::Sets(DWORD index) {
  return TranscriptLines("oid=" + devgate::test::Oid(index) + " ");
}

}  // namespace faxprimer::test
