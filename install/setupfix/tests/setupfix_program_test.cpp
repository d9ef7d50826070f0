// The fix-up program in a process of its own, the clock run fast: it waits
// for the service and the printer, makes the printer the default, moves and
// opens the shortcut and deletes the value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/processes.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/registry.h"
#include "platform/print/spooler_ansi.h"
#include "platform/services/winsvc.h"
#include "platform/testing/child_process.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "platform/user/window.h"

namespace {

constexpr const char* kFrom = "C:\\Program Files\\QX\\Shortcut to homebase.exe.lnk";
constexpr const char* kTo = "C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\Startup\\QX.lnk";
constexpr const char* kPendingKey = "Software\\Corvatek\\Fixup";

class SetupfixProgram : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lumaro::SetRootClockScale(100));
    Write(kFrom, "the shortcut");
    Write(kTo, "an old shortcut");
    SetValue(kPendingKey, "Pending", REG_SZ, std::string("setupfix\0", 9));
    SetValue(kPendingKey, "Other", REG_SZ, std::string("stays\0", 6));
  }
  void Write(const std::string& windows_path, const std::string& text) {
    const std::filesystem::path host = root_.HostPath(windows_path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host) << text;
  }
  std::string Read(const std::string& windows_path) {
    std::ifstream in(root_.HostPath(windows_path));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void SetValue(const char* path, const char* name, DWORD type, const std::string& bytes) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    RegCloseKey(key);
  }
  static bool HasValue(const char* path, const char* name) {
    HKEY key;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    const bool there = RegQueryValueEx(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return there;
  }
  static void AddService() {
    SC_HANDLE manager = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    SC_HANDLE service = CreateService(manager, "QXLPar05", "QX port", SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                      SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, "qxlpar05.sys", nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    CloseServiceHandle(service);
    CloseServiceHandle(manager);
  }
  // The printer's key as the spooler keeps it, its print processor written
  // first so that no poll sees the printer without it.
  static void AddPrinter() {
    const char* key = "System\\CurrentControlSet\\Control\\Print\\Printers\\QX Lumaro Series A Printer";
    SetValue(key, "Print Processor", REG_SZ, std::string("QXPrint\0", 8));
    SetValue(key, "Port", REG_SZ, std::string("LPT1:\0", 6));
    SetValue(key, "Printer Driver", REG_SZ, std::string("QX Lumaro Series A Driver\0", 26));
    const DWORD attributes = PRINTER_ATTRIBUTE_LOCAL;
    SetValue(key, "Attributes", REG_DWORD, std::string(reinterpret_cast<const char*>(&attributes), 4));
    SetValue(key, "Name", REG_SZ, std::string("QX Lumaro Series A Printer\0", 27));
  }
  HANDLE Start(const std::string& arguments) {
    std::string line = "setupfix.exe " + arguments;
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    EXPECT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    return info.hProcess;
  }
  static DWORD ExitCodeAfter(HANDLE process) {
    EXPECT_EQ(WaitForSingleObject(process, 600000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code;
  }
  std::string WinIniDevice() {
    return lumaro::test::ShellOutput("crudini --get '" + root_.HostPath("C:\\WINDOWS\\win.ini") + "' windows device");
  }
};

TEST_F(SetupfixProgram, WaitsForTheServiceAndThePrinterThenFinishesTheInstallation) {
  const std::string heard = root_.path() + "/heard.txt";
  lumaro::test::ChildProcess listener(LISTENER, {heard});
  for (int i = 0; i < 1000 && !FindWindow("SetupfixListener", nullptr); ++i) Sleep(10);
  ASSERT_TRUE(FindWindow("SetupfixListener", nullptr));

  HANDLE process = Start("-service QXLPar05 -printer \"qx lumaro series a printer\" -from \"" + std::string(kFrom) +
                         "\" -to \"" + kTo + "\" -delete " + kPendingKey + "\\Pending");
  // Two polls without the service, then one without the printer.
  Sleep(7000);
  EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_TIMEOUT);
  AddService();
  Sleep(4000);
  EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_TIMEOUT);
  EXPECT_EQ(Read(kTo), "an old shortcut");
  AddPrinter();
  EXPECT_EQ(ExitCodeAfter(process), 0u);

  // The print processor stands where the usual form has the driver.
  EXPECT_EQ(WinIniDevice(), "QX Lumaro Series A Printer,QXPrint,LPT1:\n");
  auto listened = listener.Wait(30000);
  ASSERT_TRUE(listened && listened->exited);
  std::ifstream in(heard);
  std::string section;
  std::getline(in, section);
  EXPECT_EQ(section, "windows");

  EXPECT_EQ(Read(kTo), "the shortcut");
  EXPECT_FALSE(std::filesystem::exists(root_.HostPath(kFrom)));
  bool opened = false;
  for (const lumaro::LaunchRecord& r : lumaro::LaunchLog())
    opened |= r.call == "ShellExecute" && r.Context("verb") == "open" && r.Context("file") == kTo;
  EXPECT_TRUE(opened);
  EXPECT_FALSE(HasValue(kPendingKey, "Pending"));
  EXPECT_TRUE(HasValue(kPendingKey, "Other"));
}

TEST_F(SetupfixProgram, TheRegistryCommandLineAddsOptionsUnlessItIsTooLong) {
  AddService();
  AddPrinter();
  struct Case {
    const char* what;
    std::string command_line;
    bool printer_made_default;
  };
  const Case cases[] = {
      {"a second command line", "-printer \"QX Lumaro Series A Printer\"", true},
      {"longer than 1024 bytes: missing", "-printer \"QX Lumaro Series A Printer\" " + std::string(1000, 'x'), false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteProfileString("windows", "device", "Other,winspool,FILE:"));
    SetValue("Software\\Corvatek\\Setup", "CommandLine", REG_SZ, c.command_line + '\0');
    // "-delete" without a backslash names nothing.
    HANDLE process = Start("-service QXLPar05 -reg Software\\Corvatek\\Setup -delete Other");
    EXPECT_EQ(ExitCodeAfter(process), 0u) << c.what;
    EXPECT_EQ(WinIniDevice(), c.printer_made_default ? "QX Lumaro Series A Printer,QXPrint,LPT1:\n"
                                                      : "Other,winspool,FILE:\n")
        << c.what;
    EXPECT_TRUE(HasValue(kPendingKey, "Other"));
  }
}

}  // namespace
