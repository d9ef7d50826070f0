// The counter report program run as a service person runs it: the registry
// and the data files prepared, "countdump.exe" started, the report read back
// with crudini and the exit code checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/clock.h"
#include "platform/testing/child_process.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"

namespace {

constexpr const char* kDataDir = "C:\\Lumaro\\Data";
constexpr const char* kRegisterDir = "C:\\Lumaro\\Register";
constexpr const char* kProgramDir = "C:\\Program Files\\Lumaro";
constexpr const char* kReport = "C:\\Lumaro\\Register\\COUNTERS.INI";
// 10 April 2001, 12:30 UTC; the zone is pinned two hours east.
constexpr long kApril2001 = 986905800;
constexpr const char* kApril2001Section = "10104101430";

class CountdumpTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lumaro::PinRootClock(1000000000, 120));
    SetRegString(kRegModelEnv, 0, "DataDir", kDataDir);
    SetRegString(kRegModelEnv, 0, "RegisterDir", kRegisterDir);
    SetRegString(kRegModelEnv, 0, "ProgramDir", kProgramDir);
    SetRegString(kRegInstall, 0, "NextNewDevice", "3,LPT1,12345");
    Write(std::string(kProgramDir) + "\\prodinfo.ini", "[Global Strings]\nProdFullName=QX Lumaro Series 5300\n");
    Write(std::string(kDataDir) + "\\qxlfru.ini", "[FRU]\nFRU OutFile=COUNTERS.INI\n1=PagesPrinted\n2=PagesScanned\n");
    std::filesystem::create_directories(root_.HostPath(kRegisterDir));
  }
  void Write(const std::string& windows_path, const std::string& text) {
    std::filesystem::path host = root_.HostPath(windows_path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << text;
  }
  void WriteDeviceFile(const std::string& text) { Write(std::string(kDataDir) + "\\QXLM_REG.INI", text); }
  int Run() {
    lumaro::test::ChildProcess child(root_.ProgramDirectory() + "/countdump.exe", {});
    auto result = child.Wait(60000);
    EXPECT_TRUE(result && result->exited);
    return result && result->exited ? result->exit_code : -1000;
  }
  std::string Report(const std::string& section, const std::string& key) {
    std::string out = lumaro::test::ShellOutput("crudini --get '" + root_.HostPath(kReport) + "' '" + section +
                                                "' '" + key + "' 2>/dev/null");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  std::string Sections() {
    return lumaro::test::ShellOutput("crudini --get '" + root_.HostPath(kReport) + "' 2>/dev/null | tr '\\n' ' '");
  }
  bool ReportExists() { return std::filesystem::exists(root_.HostPath(kReport)); }
};

std::string Samples(const std::vector<std::string>& samples, const std::string& count, long device = 12345) {
  std::string text = "[Counter: " + std::to_string(device) + "]\nNumSamples=" + count + "\n";
  for (std::size_t i = 0; i < samples.size(); ++i) text += std::to_string(i + 1) + "=" + samples[i] + "\n";
  return text;
}

TEST_F(CountdumpTest, TheLastThreeSamplesUnderTheirTimesAndTheIdentityUnderTheProduct) {
  std::vector<std::string> samples;
  for (int i = 1; i <= 5; ++i) samples.push_back(std::to_string(kApril2001 + 60 * i) + "," + std::to_string(i * 10) + "," + std::to_string(i));
  WriteDeviceFile("[Device: 12345]\nCountryCode=15\nSoftwareVersion=A.07.16.01\nFirmwareVersion=" +
                  std::string(50, 'F') + "\n" + Samples(samples, "5"));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Report("QX Lumaro Series 5300", "CountryCode"), "15");
  EXPECT_EQ(Report("QX Lumaro Series 5300", "SoftwareVersion"), "A.07.16.01");
  EXPECT_EQ(Report("QX Lumaro Series 5300", "FirmwareVersion"), std::string(40, 'F')) << "values up to 40 characters";
  EXPECT_EQ(Sections(), "QX Lumaro Series 5300 10104101433 10104101434 10104101435 ") << "samples 3 to 5 only";
  EXPECT_EQ(Report("10104101433", "PagesPrinted"), "30");
  EXPECT_EQ(Report("10104101435", "PagesPrinted"), "50");
  EXPECT_EQ(Report("10104101435", "PagesScanned"), "5");
}

TEST_F(CountdumpTest, SampleCountsAndSampleShapes) {
  const std::string t = std::to_string(kApril2001);
  struct Case {
    const char* what;
    std::string device_file;
    int exit_code;
    std::string sections;                     // the report's sections after the run
    std::vector<std::vector<std::string>> keys;  // section, key, value
  } cases[] = {
      {"one sample: sample 1 only", Samples({t + ",7"}, "1"), 0, "QX Lumaro Series 5300 " + std::string(kApril2001Section) + " ",
       {{kApril2001Section, "PagesPrinted", "7"}}},
      {"no samples", Samples({t + ",7"}, "0"), 255, "QX Lumaro Series 5300 ", {}},
      {"a negative count", Samples({t + ",7"}, "-4"), 255, "QX Lumaro Series 5300 ", {}},
      {"no counter section", "[Device: 12345]\nCountryCode=1\n", 255, "QX Lumaro Series 5300 ", {}},
      {"samples named but empty", Samples({}, "2"), 255, "QX Lumaro Series 5300 ", {}},
      {"commas only: processed, nothing written", Samples({",,,"}, "1"), 0, "QX Lumaro Series 5300 ", {}},
      {"the largest count reads its last three samples",
       "[Counter: 12345]\nNumSamples=2147483647\n2147483644=" + t + ",1\n2147483645=" + t + ",2\n2147483646=" +
           std::to_string(kApril2001 + 60) + ",3\n2147483647=" + std::to_string(kApril2001 + 120) + ",4\n",
       0, "QX Lumaro Series 5300 10104101430 10104101431 10104101432 ",
       {{"10104101430", "PagesPrinted", "2"}, {"10104101432", "PagesPrinted", "4"}}},
      {"more values than names: the rest under their numbers", Samples({t + ",1,2,3,4"}, "1"), 0,
       "QX Lumaro Series 5300 " + std::string(kApril2001Section) + " ",
       {{kApril2001Section, "PagesScanned", "2"}, {kApril2001Section, "3", "3"}, {kApril2001Section, "4", "4"}}},
      {"a time that is no number reads as 0", Samples({"soon,9"}, "1"), 0, "QX Lumaro Series 5300 7001010200 ",
       {{"7001010200", "PagesPrinted", "9"}}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(root_.HostPath(kReport));
    WriteDeviceFile("[Device: 12345]\nCountryCode=1\n" + c.device_file);
    EXPECT_EQ(Run(), c.exit_code) << c.what;
    EXPECT_EQ(Sections(), c.sections) << c.what;
    for (const auto& k : c.keys) EXPECT_EQ(Report(k[0], k[1]), k[2]) << c.what << ": " << k[0] << "/" << k[1];
  }
}

TEST_F(CountdumpTest, DeviceZeroWithoutANewDeviceValue) {
  struct Case {
    const char* what;
    const char* next_new_device;  // null: the value is missing
  } cases[] = {{"no value", nullptr}, {"no third field", "3,LPT1"}};
  for (const Case& c : cases) {
    if (c.next_new_device) {
      SetRegString(kRegInstall, 0, "NextNewDevice", c.next_new_device);
    } else {
      DeleteRegEntry(kRegInstall, 0, "NextNewDevice");
    }
    WriteDeviceFile("[Device: 0]\nCountryCode=9\n" + Samples({std::to_string(kApril2001) + ",5"}, "1", 0) +
                    "[Device: 12345]\nCountryCode=1\n" + Samples({"1,1"}, "1"));
    EXPECT_EQ(Run(), 0) << c.what;
    EXPECT_EQ(Report("QX Lumaro Series 5300", "CountryCode"), "9") << c.what;
    EXPECT_EQ(Report(kApril2001Section, "PagesPrinted"), "5") << c.what;
  }
}

TEST_F(CountdumpTest, KeyNamesOldReportsAndAMissingReportName) {
  const std::string t = std::to_string(kApril2001);
  Write(std::string(kDataDir) + "\\qxlfru.ini", "[FRU]\nFRU OutFile=COUNTERS.INI\n1=PagesPrinted\n");
  Write(kReport, "[Stale]\nOld=1\n");
  WriteDeviceFile(Samples({t + ",7,8"}, "1"));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Report("Stale", "Old"), "") << "the old report is deleted first";
  EXPECT_EQ(Report(kApril2001Section, "PagesPrinted"), "7");
  EXPECT_EQ(Report(kApril2001Section, "2"), "8") << "no name for value 2: its number";

  // Without "FRU OutFile" no report is written; the exit code still follows the samples.
  std::filesystem::remove(root_.HostPath(kReport));
  Write(std::string(kDataDir) + "\\qxlfru.ini", "[FRU]\n1=PagesPrinted\n");
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(ReportExists());
  WriteDeviceFile(Samples({}, "0"));
  EXPECT_EQ(Run(), 255);
}

TEST_F(CountdumpTest, WithoutAProgramDirectoryTheDefaultProductName) {
  DeleteRegEntry(kRegModelEnv, 0, "ProgramDir");
  WriteDeviceFile("[Device: 12345]\nCountryCode=4\n" + Samples({std::to_string(kApril2001) + ",1"}, "1"));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Report("QX Lumaro", "CountryCode"), "4");
}

}  // namespace
