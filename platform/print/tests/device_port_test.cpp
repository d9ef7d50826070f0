// Raw jobs on a device port: over the simulated device's print channel,
// printed by the device; the ports that stay files; two processes at once;
// a device killed in the middle of a job.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/sim_control.h"
#include "platform/print/winspool.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::device::SimControl;
using lumaro::device::SimTranscriptLines;

// A page of one raster row, `width` dots across, the first dot black.
std::string Page(int width) {
  // Sets the raster width, starts the raster, sends one data byte, ends the raster and ejects the
  // page with a form feed. The byte 0x80 has its top bit set, which is the first dot; it is the
  // single data byte even when the row is wider than 8 dots.
  return "\033*r" + std::to_string(width) + "S\033*r1A\033*b1W\x80\033*rC\f";
}

// Fixture for raw jobs on a port. A job's outcome is read in two places: the device's transcript
// and page images when the device prints it, or the port's output file when it doesn't.
class DevicePort : public lumaro::test::RootedTest {
 protected:
  HANDLE Add(const char16_t* ports) {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(u"QX");
    info.pPortName = const_cast<LPWSTR>(ports);
    info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    return AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  }
  // Stops at the first spooler call that fails, so a job broken off at the start, in a write or at
  // the end gives false alike. True means the spooler took the whole job, not that the device
  // found it well formed.
  static bool PrintRaw(HANDLE printer, const std::string& bytes) {
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"job"), nullptr, const_cast<LPWSTR>(u"RAW")};
    if (!StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc))) return false;
    DWORD written = 0;
    if (!WritePrinter(printer, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), &written)) return false;
    return EndDocPrinter(printer);
  }
  // The device's "print job" lines once there are `count` of them.
  static std::vector<std::string> AwaitJobs(std::size_t count) {
    std::vector<std::string> lines;
    // Polls for up to 2000 rounds of 10 ms, about 20 seconds. On a timeout it returns the lines
    // found so far, so callers check the size before they index.
    for (int i = 0; i < 2000 && lines.size() < count; ++i) {
      lines = SimTranscriptLines("print job");
      if (lines.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
  }
  bool PortFileExists(const char* port) const {
    return std::filesystem::exists(root_.HostPath(lumaro::PortOutputPath(port)));
  }
  std::string DevicePage(int n) const {
    char name[32];
    // The number is padded to three digits: page 1 is page-001.png.
    std::snprintf(name, sizeof name, "/device/print/page-%03d.png", n);
    return root_.path() + name;
  }
};

TEST_F(DevicePort, AJobOnLpt1IsPrintedByTheDevice) {
  // The control call makes sure a device is up under this root before the job is sent. The case
  // with no device, further down, makes no such call.
  ASSERT_TRUE(SimControl("status").ok);
  HANDLE printer = Add(u"LPT1:");
  // The exit and reset sequences around the two pages print nothing, so the device reports 2 pages
  // while its byte count covers the whole string.
  const std::string job = "\033%-12345X\033E" + Page(8) + Page(16) + "\033E\033%-12345X";
  ASSERT_TRUE(PrintRaw(printer, job));
  ClosePrinter(printer);
  auto lines = AwaitJobs(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("print job 1 bytes=" + std::to_string(job.size()) + " pages=2"), std::string::npos) << lines[0];
  auto pages = SimTranscriptLines("print page");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("print page 1 width 8 rows 1 dpi 75x75 planes 1"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("print page 2 width 16 rows 1 dpi 75x75 planes 1"), std::string::npos) << pages[1];
  EXPECT_TRUE(std::filesystem::exists(DevicePage(1)));
  EXPECT_TRUE(std::filesystem::exists(DevicePage(2)));
  // The port's file is absent, so the job went to the device instead of being written to both.
  EXPECT_FALSE(PortFileExists("LPT1:"));
  // The device counted the pages and spent a point of black on each.
  EXPECT_EQ(SimControl("ink").text, "98 100 100 100");
  EXPECT_NE(SimControl("status").text.find("printed-pages=2"), std::string::npos);
}

TEST_F(DevicePort, AJobCutShortEndsAtItsFaultAndKeepsItsPages) {
  ASSERT_TRUE(SimControl("status").ok);
  HANDLE printer = Add(u"LPT1:");
  const std::string first = Page(8);
  // The last command announces 4 data bytes and the stream ends after 1. PrintRaw still succeeds,
  // since the fault is found by the device and not by the spooler.
  ASSERT_TRUE(PrintRaw(printer, first + "\033*b4W\x01"));
  auto lines = AwaitJobs(1);
  ASSERT_EQ(lines.size(), 1u);
  // The offset is where the broken command starts, right behind the good page: Page(8) is 21 bytes
  // long, so the device reports 21.
  EXPECT_NE(lines[0].find("pages=1 fault=\"data count 4 past the stream\" offset=" + std::to_string(first.size())),
            std::string::npos)
      << lines[0];
  EXPECT_TRUE(std::filesystem::exists(DevicePage(1)));
  // The device is still up and prints the next job.
  ASSERT_TRUE(PrintRaw(printer, Page(8)));
  ClosePrinter(printer);
  // The faulty job counts as one of the two, and page numbers run on from one job to the next.
  EXPECT_EQ(AwaitJobs(2).size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(DevicePage(2)));
}

TEST_F(DevicePort, PortsWithoutTheDeviceStayFiles) {
  struct Case {
    const char* what;
    const char16_t* port;
    const char* file;
    bool device;             // a device runs under the root
    const char* device_port; // the device's port
    bool ask_file;           // printer data "Port Output" = "File"
  } cases[] = {
      {"no device under the root", u"LPT1:", "LPT1:", false, "0", false},
      {"the printer asks for its file", u"LPT1:", "LPT1:", true, "0", true},
      {"the device on another port", u"LPT1:", "LPT1:", true, "1", false},
      {"a port of another name", u"COM1:", "COM1:", true, "0", false},
  };
  for (const Case& c : cases) {
    // A fresh root for each case keeps a file or a device of one case from deciding the next. The
    // output file is looked up through this root, not through the fixture's root_.
    lumaro::test::TestRoot root;
    // The control call brings the device up on the port the case names; port 0 is the one that
    // answers to LPT1:.
    if (c.device) {
      ASSERT_TRUE(SimControl(std::string("port ") + c.device_port).ok) << c.what;
    }
    HANDLE printer = Add(c.port);
    if (c.ask_file) {
      // The size passed counts the closing zero, as string data of this type does: 5 characters of
      // 2 bytes, 10 in all.
      const char16_t value[] = u"File";
      ASSERT_EQ(SetPrinterDataW(printer, const_cast<LPWSTR>(u"Port Output"), REG_SZ,
                                reinterpret_cast<LPBYTE>(const_cast<char16_t*>(value)), sizeof value),
                static_cast<DWORD>(ERROR_SUCCESS))
          << c.what;
    }
    ASSERT_TRUE(PrintRaw(printer, Page(8))) << c.what;
    ClosePrinter(printer);
    EXPECT_TRUE(std::filesystem::exists(root.HostPath(lumaro::PortOutputPath(c.file)))) << c.what;
    EXPECT_TRUE(SimTranscriptLines("print job").empty()) << c.what;
  }
}

TEST_F(DevicePort, TwoProcessesPrintWholeJobs) {
  ASSERT_TRUE(SimControl("status").ok);
  // The printer has to exist before the children open it by name. Its handle isn't needed here, so
  // it is closed at once.
  ClosePrinter(Add(u"LPT1:"));
  // Each child's job: five pages of its own width, written in five pieces.
  auto a = lumaro::test::ChildProcess(SPOOL_CHILD, {"raw", "QX", Page(8), "5", "20"});
  // The child sends its page five times, 20 ms apart, so the two jobs are under way together. It
  // adds a short text such as " 0|" after each page, and the text behind the last form feed makes
  // no sixth page.
  auto b = lumaro::test::ChildProcess(SPOOL_CHILD, {"raw", "QX", Page(24), "5", "20"});
  auto ra = a.Wait(60000), rb = b.Wait(60000);
  ASSERT_TRUE(ra && rb);
  ASSERT_EQ(ra->exit_code, 0) << ra->err;
  ASSERT_EQ(rb->exit_code, 0) << rb->err;
  auto jobs = AwaitJobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  // Between job lines, every page is of one width.
  std::vector<std::string> widths;
  std::string width;
  // Page lines come ahead of the line of their job, so the pages seen since the last job line form
  // one group. Mixed jobs would show as widths 8, 8, 24 before a job line and fail at the third.
  for (const std::string& line : lumaro::device::SimTranscript()) {
    if (auto at = line.find("print page "); at != std::string::npos) {
      // Skips the 7 characters of " width " and cuts at the next blank: "width 24 rows 1" gives
      // "24".
      std::string w = line.substr(line.find(" width ", at) + 7);
      w = w.substr(0, w.find(' '));
      if (width.empty()) width = w;
      EXPECT_EQ(w, width) << line;
    } else if (line.find("print job ") != std::string::npos) {
      EXPECT_NE(line.find(" pages=5"), std::string::npos) << line;
      widths.push_back(width);
      // Emptied so that the next job's first page sets the width for its own group.
      width.clear();
    }
  }
  ASSERT_EQ(widths.size(), 2u);
  // Either job may come first, so the widths are compared with each other and not with 8 and 24 in
  // turn.
  EXPECT_NE(widths[0], widths[1]);
}

TEST_F(DevicePort, OutOfPaperHoldsThePagesUntilPaperIsBack) {
  ASSERT_TRUE(SimControl("paper out").ok);
  HANDLE printer = Add(u"LPT1:");
  ASSERT_TRUE(PrintRaw(printer, Page(8) + Page(16)));
  ClosePrinter(printer);
  // The job is taken in full and counted while its pages wait, which is why its line appears
  // before any page line.
  ASSERT_EQ(AwaitJobs(1).size(), 1u);
  // Two pages are held, but the wait is reported once, for the first.
  EXPECT_EQ(SimTranscriptLines("print paper out: page 1 waits").size(), 1u);
  EXPECT_TRUE(SimTranscriptLines("print page ").empty());
  EXPECT_FALSE(std::filesystem::exists(DevicePage(1)));
  // Both values are nonzero while the pages wait and are read again at the end, when they have
  // gone back to 0.
  EXPECT_EQ(SimControl("get 1.4.1.2.1").text, "16384");
  EXPECT_EQ(SimControl("get 1.1.6.1.11").text, "1024");
  ASSERT_TRUE(SimControl("paper in").ok);
  // Read without polling, so both held pages have to be in the transcript by the time the paper
  // command answers.
  auto pages = SimTranscriptLines("print page ");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("print page 1 width 8 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("print page 2 width 16 "), std::string::npos) << pages[1];
  EXPECT_TRUE(std::filesystem::exists(DevicePage(2)));
  EXPECT_EQ(SimControl("get 1.4.1.2.1").text, "0");
  EXPECT_EQ(SimControl("get 1.1.6.1.11").text, "0");
}

TEST_F(DevicePort, ADeviceKilledMidJobFailsTheJobAndTheNextOnePrints) {
  // The device takes no bytes of the print channel, so the job waits there.
  ASSERT_TRUE(SimControl("fault zero 2").ok);
  HANDLE printer = Add(u"LPT1:");
  // Starts as true, so the false expected below can come only from PrintRaw.
  bool printed = true;
  // The job blocks on the stalled channel, so it runs on its own thread while this one watches the
  // device.
  std::thread job([&] { printed = PrintRaw(printer, Page(8)); });
  // Waits until the job has opened the print channel; killing the device earlier would not hit it
  // in the middle of a job.
  for (int i = 0; i < 2000 && SimTranscriptLines("open port=0 channel=2").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(SimTranscriptLines("open port=0 channel=2").empty());
  // While a job comes in the device is busy printing.
  EXPECT_EQ(SimControl("get 1.1.6.1.11").text, "1024");
  root_.KillProcesses();
  // The join comes before printed is read, because the job's thread writes it.
  job.join();
  EXPECT_FALSE(printed);
  // A device started again takes the next job.
  ASSERT_TRUE(SimControl("clear").ok);
  // The same printer handle takes a new job after the failed one.
  EXPECT_TRUE(PrintRaw(printer, Page(8)));
  ClosePrinter(printer);
  auto lines = AwaitJobs(1);
  // One line, for the second job: the killed job leaves none.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("pages=1"), std::string::npos) << lines[0];
  EXPECT_EQ(SimControl("get 1.1.6.1.11").text, "0");
}

}  // namespace
