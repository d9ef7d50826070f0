// The two file pickers as a person uses them, the open-file dialog played
// step by step: the folder they start in (the image folder, then the last
// one used, read back by crudini), the print picker's "&Print" and the
// device's printer made the default before the shell prints, the scan
// picker's viewer and its Help, and the boxes of their errors.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel/launch_log.h"
#include "platform/print/winspool.h"
#include "platform/testing/recorder.h"
#include "platform/testing/shell_output.h"
#include "props/propdeck/entry/file_pickers.h"
#include "props/propdeck/tests/recording_windows.h"
#include "props/propdeck/tests/sheet_fixture.h"

namespace propdeck::test {
namespace {

using devgate::test::kProdInfo;
using lumaro::dialog::FileDialogStep;

// The folder contains a space, so a start line built from this path has to keep it together. The
// same text is staged as a recorder, written to [Winexec] and expected back as the first argument,
// so all three must agree.
constexpr char kViewer[] = "C:\\Program Files\\Lumaro\\docscope.exe";
constexpr UINT kReply = 0x8123;

// What the dialog was handed as it opened.
struct Opened {
  std::string initial_dir;  // "(none)" for none
  // Empty when the dialog was given no title; only the folder tells a missing value apart, as
  // "(none)".
  std::string title;
  std::string first_filter;
  std::string second_filter;
  // Compared whole. The scan picker's 0x0028181C and the print picker's 0x0028183C differ only in
  // bit 0x20, the hook flag, which goes with OK being relabelled in the print picker alone.
  DWORD flags = 0;
  std::string ok_text;
};

class FilePickersTest : public SheetTest {
 protected:
  // The first added key has no section header, so it joins whichever section the base text ends
  // in, and that text must end with a newline. [Winexec] opens only after it.
  std::string ProductSections() override {
    return SheetTest::ProductSections() +
           "ImageViewer=docscope.exe,,C:\\Program Files\\Lumaro\n[Winexec]\ndocscope=" + kViewer + "\n";
  }
  void SetUp() override {
    SheetTest::SetUp();
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, kViewer));
    // Both model numbers get the same image folder, so the expected starting folder does not
    // depend on which of the two is read.
    for (LONG model : {0, 1}) SetRegString(kRegModelEnv, model, "ImageDir", "C:\\Images\\");
    AnswerBoxesOnly();
  }
  // The script captures this fixture and the responder captures a test's locals, yet both are held
  // outside the fixture. They are cleared before the base tears down, so that no later dialog
  // calls into a dead object.
  void TearDown() override {
    lumaro::dialog::SetFileDialogScript(nullptr);
    lumaro::dialog::SetFileDialogResponder(nullptr);
    SheetTest::TearDown();
  }
  // The next dialogs choose `names` in turn (empty: Cancel; "help": Help, then Cancel).
  void Choose(std::vector<std::string> names) {
    names_ = std::move(names);
    // Runs once for each dialog that opens: it records the request, takes one name off the front
    // of the list and returns the steps to play. An exhausted list gives an empty name, so with
    // two names the third dialog is cancelled.
    lumaro::dialog::SetFileDialogScript([this](const OPENFILENAME& ofn, bool) {
      Opened o;
      o.initial_dir = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "(none)";
      o.title = ofn.lpstrTitle ? ofn.lpstrTitle : "";
      o.first_filter = ofn.lpstrFilter;
      // The filter is a list of null-terminated strings laid end to end. Skipping the first string
      // and its terminator reaches the second: "All Files (*.*)" has 15 characters, so "*.*"
      // begins at offset 16.
      o.second_filter = ofn.lpstrFilter + o.first_filter.size() + 1;
      o.flags = ofn.Flags;
      opened_.push_back(o);
      std::string name = names_.empty() ? "" : names_.front();
      if (!names_.empty()) names_.erase(names_.begin());
      // The OK text can't be read from OPENFILENAME; it is taken from the live dialog, after a
      // hook has had its chance to change it. back() is the entry pushed just above for this same
      // dialog.
      std::vector<FileDialogStep> steps{FileDialogStep::Look([this](HWND dialog) {
        char text[64] = "";
        GetDlgItemText(dialog, IDOK, text, sizeof text);
        opened_.back().ok_text = text;
      })};
      if (name == "help") {
        steps.push_back(FileDialogStep::PressHelp());
      } else if (!name.empty()) {
        steps.push_back(FileDialogStep::TypeName(name));
        steps.push_back(FileDialogStep::PressOk());
      }
      // Help leaves the dialog open, so this step is what ends it. For an empty name it is the
      // only step after the look.
      steps.push_back(FileDialogStep::Cancel());
      return steps;
    });
  }
  // Error output is merged in, so a missing key returns crudini's message and not an empty string;
  // a check for an absent value must allow for that. The arguments stand in single quotes, which
  // keeps spaces and backslashes intact but means none may contain a single quote.
  std::string Crudini(const std::string& windows_file, const std::string& section, const std::string& key) {
    std::string out = lumaro::test::ShellOutput("crudini --get '" + root_.HostPath(windows_file) + "' '" + section +
                                                "' '" + key + "' 2>&1");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  // The log is only read, never emptied, so a caller notes its size before acting and passes it as
  // `from`. Records before that index belong to earlier work and are skipped.
  static std::vector<lumaro::LaunchRecord> Calls(const std::string& call, std::size_t from) {
    std::vector<lumaro::LaunchRecord> log = lumaro::LaunchLog(), out;
    for (std::size_t i = from; i < log.size(); ++i)
      if (log[i].call == call) out.push_back(log[i]);
    return out;
  }
  // The empty value name sets the key's default value, where file associations are kept. The size
  // is in bytes and includes the terminator. A failed ASSERT here leaves only this helper, not the
  // calling test.
  void SetClassesText(const char* path, const char* value) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(strlen(value) + 1));
    RegCloseKey(key);
  }
  // The driver goes in first because the printer refers to it by name. The levels 3 and 2 must
  // match the DRIVER_INFO_3W and PRINTER_INFO_2W structures passed. The casts are there because
  // the fields are not const.
  void AddPrinter(const char16_t* name, const char16_t* driver) {
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = const_cast<LPWSTR>(driver);
    info.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
    info.pDriverPath = const_cast<LPWSTR>(u"lmtdrv.dll");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)));
    PRINTER_INFO_2W printer{};
    printer.pPrinterName = const_cast<LPWSTR>(name);
    printer.pPortName = const_cast<LPWSTR>(u"LPT1:");
    printer.pDriverName = const_cast<LPWSTR>(driver);
    printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&printer));
    ASSERT_TRUE(h);
    ClosePrinter(h);
  }

  // Names still to be chosen; each dialog takes the first.
  std::vector<std::string> names_;
  // One entry for each dialog opened, in order, cancelled ones included.
  std::vector<Opened> opened_;
};

TEST_F(FilePickersTest, TheScanPickerStartsInTheImageFolderThenInTheLastFolderUsed) {
  Choose({"C:\\Scans\\page 1.tif", "C:\\Other\\b.bmp"});
  const std::size_t from = lumaro::LaunchLog().size();
  EXPECT_TRUE(SCAN_ScanOpenDialogBox(manager_->hwnd(), client_));
  // The remembered folder keeps its closing backslash: "C:\Scans\page 1.tif" is cut to
  // "C:\Scans\".
  EXPECT_EQ(Crudini(kProdInfo, "Software Settings", "OpenScanDirectory"), "C:\\Scans\\");
  EXPECT_TRUE(SCAN_ScanOpenDialogBox(manager_->hwnd(), client_));
  EXPECT_FALSE(SCAN_ScanOpenDialogBox(manager_->hwnd(), client_)) << "cancelled";
  // Three dialogs opened but only two viewers are expected below, because the cancelled one starts
  // nothing. The third also shows that the second choice replaced the first as the remembered
  // folder.
  ASSERT_EQ(opened_.size(), 3u);
  EXPECT_EQ(opened_[0].initial_dir, "C:\\Images\\");
  EXPECT_EQ(opened_[1].initial_dir, "C:\\Scans\\") << "a folder that does not exist is handed on as it is";
  EXPECT_EQ(opened_[2].initial_dir, "C:\\Other\\");
  EXPECT_EQ(opened_[0].title, "Open Scan File for Viewing");
  EXPECT_EQ(opened_[0].first_filter, "All Files (*.*)");
  EXPECT_EQ(opened_[0].second_filter, "*.*");
  EXPECT_EQ(opened_[0].flags, 0x0028181Cu);
  EXPECT_EQ(opened_[0].ok_text, "&Open") << "no hook";
  const std::vector<lumaro::LaunchRecord> starts = Calls("WinExec", from);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].arguments, (std::vector<std::string>{kViewer, "C:\\Scans\\page 1.tif"}))
      << "the path in quotes stays one argument";
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FilePickersTest, HelpInTheScanPickerOpensLink7012AndTheCallerHearsWhenItClosed) {
  HWND caller = MakeRecordingWindow("PickerCaller", "Caller");
  std::vector<Post> posts;
  // The recorder writes through this pointer to a local vector, so it is set back to null before
  // the vector goes out of scope.
  RecordedPosts() = &posts;
  Choose({"help"});
  // The result is nonzero although the dialog ends in Cancel: this entry point reports that the
  // picker was shown, not that a file was picked.
  EXPECT_NE(PROP_DisplayOpenScanDir(caller, kReply), FALSE);
  // The reply is posted, not sent, so it reaches the recording window only once the queue is
  // pumped.
  PumpPosts();
  RecordedPosts() = nullptr;
  std::ifstream log(root_.HostPath("C:\\nebro.log"));
  std::string line;
  std::getline(log, line);
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  // The window handle at the end of the line differs from run to run and is left out of the
  // comparison.
  EXPECT_EQ(line.rfind("link 7012 device 12345 window ", 0), 0u) << line;
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0], (Post{caller, kReply, 0, 0}));
  DestroyWindow(caller);
}

TEST_F(FilePickersTest, ThePrintPickerMakesTheDevicesPrinterTheDefaultAndHasTheShellPrint) {
  // Added first so that it becomes the default. With the device's printer as the default from the
  // start, the later check of win.ini would prove nothing.
  AddPrinter(u"Office Laser", u"Office Driver");
  AddPrinter(u"QX Lumaro 5300 on LPT1", u"QX Lumaro Series 5300 Print");  // the product's driver name
  char windows[MAX_PATH] = "";
  GetWindowsDirectory(windows, sizeof windows);
  const std::string win_ini = std::string(windows) + "\\win.ini";
  ASSERT_EQ(Crudini(win_ini, "windows", "device").rfind("Office Laser,", 0), 0u)
      << "the first printer added: " << Crudini(win_ini, "windows", "device") << " in " << root_.HostPath(win_ini);
  // The print verb is found in two hops: the extension names the class "txtfile", and the class
  // holds the command under shell\print.
  SetClassesText(".txt", "txtfile");
  SetClassesText("txtfile\\shell\\print\\command", "\"C:\\Program Files\\Lumaro\\lumrec.exe\" /p \"%1\"");
  WriteRootFile("C:\\Docs\\letter.txt", "Dear Alex\n");
  Choose({"C:\\Docs\\letter.txt"});
  const std::size_t from = lumaro::LaunchLog().size();
  EXPECT_EQ(PRINT_PrintDialogBox(manager_->hwnd(), client_), 1);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].ok_text, "&Print") << "the hook relabels OK";
  EXPECT_EQ(opened_[0].title.rfind("Open File for Printing to ", 0), 0u);
  EXPECT_EQ(opened_[0].title.find('$'), std::string::npos) << opened_[0].title;
  EXPECT_EQ(opened_[0].initial_dir, "C:\\Images\\");
  EXPECT_EQ(opened_[0].flags, 0x0028183Cu);
  // The device line is the printer's name, a comma, and then whatever [devices] holds for that
  // name. The second half is read back and not spelled out, so both sections must agree.
  EXPECT_EQ(Crudini(win_ini, "windows", "device"),
            "QX Lumaro 5300 on LPT1," + Crudini(win_ini, "devices", "QX Lumaro 5300 on LPT1"));
  EXPECT_EQ(Crudini(kProdInfo, "Software Settings", "OpenPrintDirectory"), "C:\\Docs\\");
  const std::vector<lumaro::LaunchRecord> prints = Calls("ShellExecute", from);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].Context("verb"), "print");
  EXPECT_EQ(prints[0].Context("file"), "C:\\Docs\\letter.txt");
  // The working directory has no closing backslash, while the folder remembered in the INI file
  // for the same choice has one.
  EXPECT_EQ(prints[0].directory, "C:\\Docs");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FilePickersTest, AFileNoProgramPrintsShowsWhyUnderThePrintTitle) {
  // The file exists, so the failure comes from .xyz having no print command and not from a missing
  // file.
  WriteRootFile("C:\\Docs\\notes.xyz", "?");
  Choose({"C:\\Docs\\notes.xyz"});
  EXPECT_EQ(PRINT_PrintDialogBox(manager_->hwnd(), client_), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "The Specified File Could Not Be Printed.");
  // This is the text that ShellPrintErrorText gives for result 31 in the table of the next test.
  EXPECT_EQ(boxes_[0].text.rfind("A file can be printed from this menu only if there is a valid program", 0), 0u)
      << boxes_[0].text;
}

// Only the beginning of each text is compared. Results 28 and 29 share their first sentence, so
// the entry for 28 runs on past the blank line to pin what follows there. 99 stands for a result
// without a text of its own.
TEST_F(FilePickersTest, TheShellsResultsHaveTheirTexts) {
  struct Case {
    UINT result;
    const char* starts;
  } cases[] = {
      {0, "Windows is out of memory or resources."},
      {2, "The specified file was not found."},
      {3, "The specified path was not found."},
      {11, "The program associated with the file to be printed cannot be run in Windows."},
      {28, "The program tried to print using an internal data exchange technique (DDE) and this failed.\n\nIf restarting"},
      {29, "The program tried to print using an internal data exchange technique (DDE)"},
      {31, "A file can be printed from this menu only if"},
      {32, "A required file was not found."},
      {99, "An unknown error occurred."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShellPrintErrorText(c.result).rfind(c.starts, 0), 0u) << c.result << ": " << ShellPrintErrorText(c.result);
  // The viewer has its own texts: 11 names the viewer here, while the print table speaks of the
  // associated program. 26 falls through to the general text.
  EXPECT_EQ(ViewerStartErrorText(11).rfind("The QX Lumaro Series 5300 Image Viewer could not be started", 0), 0u);
  EXPECT_EQ(ViewerStartErrorText(26), "An unknown error occurred.");
}

TEST_F(FilePickersTest, TheDialogsErrorsShowTheirBoxes) {
  struct Case {
    const char* what;
    std::string answer;
    // Selects the picker and also the INI key that must stay unset.
    bool print;
    const char* title;
    const char* starts;
  } cases[] = {
      {"a path too long for the buffer", "C:\\" + std::string(300, 'x') + ".tif", false,
       "Unable to Complete Operation.", "An internal software error has occurred."},
      {"a name the dialog finds invalid, print", "C:\\a|b.txt", true, "The Specified File Could Not Be Printed.",
       "The specified filename was invalid."},
      {"a name the dialog finds invalid, scan", "C:\\a<b.tif", false, "The Specified File Could Not Be Opened.",
       "The specified filename was invalid."},
  };
  for (const Case& c : cases) {
    // Boxes pile up over the loop, and each case expects exactly one.
    boxes_.clear();
    // The responder answers with a path directly, without playing steps. It refers to the current
    // case, so it is set anew on every pass. The first answer is 3 + 300 + 4 = 307 characters
    // long.
    lumaro::dialog::SetFileDialogResponder(
        [&](const OPENFILENAME&, bool) -> std::optional<std::string> { return c.answer; });
    const int result = c.print ? PRINT_PrintDialogBox(manager_->hwnd(), client_)
                               : SCAN_ScanOpenDialogBox(manager_->hwnd(), client_);
    EXPECT_EQ(result, 0) << c.what;
    ASSERT_EQ(boxes_.size(), 1u) << c.what;
    EXPECT_EQ(boxes_[0].title, c.title) << c.what;
    EXPECT_EQ(boxes_[0].text.rfind(c.starts, 0), 0u) << c.what << ": " << boxes_[0].text;
    // A missing key yields crudini's error text, so the check is that the output does not begin
    // with a drive path, not that it is empty.
    EXPECT_EQ(Crudini(kProdInfo, "Software Settings", c.print ? "OpenPrintDirectory" : "OpenScanDirectory")
                  .rfind("C:\\", 0),
              std::string::npos)
        << c.what << ": nothing remembered";
  }
}

}  // namespace
}  // namespace propdeck::test
