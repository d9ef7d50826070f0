/*
 * Calls the spooler API from a single process and checks both what the calls return and what the
 * jobs leave on disk. Each test defines its own printers, mostly through the fixture's Add, and
 * looks at port files by their Windows paths through Read. Raw jobs go through start, write, and
 * end or abort in that order, and their output is looked for after the end because nothing reaches
 * the port earlier. Buffers of varying size are mostly filled in two calls, the first with no room
 * to learn the size. The last test fills a devmode by hand, since its driver has no module to make
 * one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ddi/winddiui.h"
#include "platform/print/driver_ui.h"
#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

class WinspoolTest : public lumaro::test::RootedTest {
 protected:
  // Local unless the caller says otherwise; the attributes decide which enumeration flag finds the
  // printer.
  HANDLE Add(const char16_t* name, const char16_t* port, DWORD attributes = PRINTER_ATTRIBUTE_LOCAL) {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pPortName = const_cast<LPWSTR>(port);
    info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
    info.Attributes = attributes;
    return AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  }
  // A missing file reads as an empty string, so a comparison with the expected text fails rather
  // than the read.
  std::string Read(const std::string& windowsPath) {
    std::ifstream in(lumaro::HostPathOf(windowsPath), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(WinspoolTest, PrinterInfoAndData) {
  HANDLE added = Add(u"QX Printer", u"LPT1:,LPT2:");
  ASSERT_NE(added, nullptr);
  ClosePrinter(added);
  HANDLE printer = nullptr;
  EXPECT_FALSE(OpenPrinterW(u"Nobody", &printer, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
  ASSERT_TRUE(OpenPrinterW(u"qx printer", &printer, nullptr));  // names regardless of case
  DWORD needed = 0;
  // With no buffer the call fails but still sets `needed`. That is more than the bare record, as
  // the strings are stored behind it.
  EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, 0, &needed));
  ASSERT_GT(needed, sizeof(PRINTER_INFO_2W));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(GetPrinterW(printer, 2, buffer.data(), needed, &needed));
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
  EXPECT_EQ(std::u16string(info->pPrinterName), u"QX Printer");
  EXPECT_EQ(std::u16string(info->pPortName), u"LPT1:,LPT2:");
  EXPECT_EQ(std::u16string(info->pDriverName), u"Lumaro QX 2040");
  EXPECT_EQ(info->Attributes, PRINTER_ATTRIBUTE_LOCAL);

  const char model[] = "QX 2040";
  // Asked before the value is set, so the success further down comes from SetPrinterDataW and not
  // from a default.
  EXPECT_EQ(GetPrinterDataW(printer, u"Printer Model Name", nullptr, nullptr, 0, &needed), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetPrinterDataW(printer, u"Printer Model Name", REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model),
            ERROR_SUCCESS);
  DWORD type = 0;
  EXPECT_EQ(GetPrinterDataW(printer, u"Printer Model Name", &type, nullptr, 0, &needed), ERROR_MORE_DATA);
  // The size counts the terminating zero: "QX 2040" is 7 characters, so 8 bytes are stored and 8
  // are asked for.
  EXPECT_EQ(needed, sizeof model);
  char got[16] = {};
  EXPECT_EQ(GetPrinterDataW(printer, u"Printer Model Name", &type, reinterpret_cast<LPBYTE>(got), sizeof got, &needed),
            ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_STREQ(got, model);
  EXPECT_TRUE(ClosePrinter(printer));
  // The first close ended the handle, so a second one has nothing to close and reports failure.
  EXPECT_FALSE(ClosePrinter(printer));
}

TEST_F(WinspoolTest, EnumeratesLocalAndConnectedPrinters) {
  ClosePrinter(Add(u"Local One", u"LPT1:"));
  // The network attribute makes this one a connection: both flags together count two printers,
  // PRINTER_ENUM_LOCAL alone counts one.
  ClosePrinter(Add(u"\\\\server\\Shared", u"\\\\server\\Shared", PRINTER_ATTRIBUTE_NETWORK));
  DWORD needed = 0, count = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(), needed, &needed,
                            &count));
  EXPECT_EQ(count, 2u);
  ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count));
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(std::u16string(reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pPrinterName), u"Local One");
}

TEST_F(WinspoolTest, RawJobReachesThePortFile) {
  HANDLE printer = Add(u"QX", u"LPT1:");
  ASSERT_NE(printer, nullptr);
  char data[] = "\033E job one";
  DWORD written = 0;
  // Refused, so these 3 bytes must not turn up in the port file compared at the end.
  EXPECT_FALSE(WritePrinter(printer, data, 3, &written));  // no document started
  DOC_INFO_1W emf{const_cast<LPWSTR>(u"doc"), nullptr, const_cast<LPWSTR>(u"NT EMF 1.008")};
  // Only raw jobs are taken: another datatype gives job id 0 and leaves the handle free for the
  // raw start that follows.
  EXPECT_EQ(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&emf)), 0u);
  DOC_INFO_1W raw{const_cast<LPWSTR>(u"doc"), nullptr, const_cast<LPWSTR>(u"RAW")};
  ASSERT_NE(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&raw)), 0u);
  // One less than the array leaves out its terminating zero: 10 of 11 bytes are sent, the escape
  // character being one of them.
  ASSERT_TRUE(WritePrinter(printer, data, sizeof data - 1, &written));
  EXPECT_EQ(written, sizeof data - 1);
  ASSERT_TRUE(EndDocPrinter(printer));
  ASSERT_NE(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&raw)), 0u);
  WritePrinter(printer, const_cast<char*>("|two"), 4, &written);
  EndDocPrinter(printer);
  EXPECT_EQ(lumaro::PortOutputPath("LPT1:"), "C:\\WINDOWS\\SPOOL\\PORTS\\LPT1.PRN");
  // The second job is appended to the first, with nothing put between them.
  EXPECT_EQ(Read("C:\\WINDOWS\\SPOOL\\PORTS\\LPT1.PRN"), "\033E job one|two");
  // A drive path port is the file itself; FILE: takes the document's output file.
  EXPECT_EQ(lumaro::PortOutputPath("C:\\out.prn"), "C:\\out.prn");
  EXPECT_EQ(lumaro::PortOutputPath("FILE:"), "");
  ClosePrinter(printer);
}

// The job counter is not synced, so after a power cut a number may come
// again: its job never joins the file an earlier job left under that number.
TEST_F(WinspoolTest, AFolderPortJobWhoseNumberNamesAFileThereTakesTheNextFreeName) {
  // The folder has to be there already, since a job's start does not make it.
  std::filesystem::create_directories(lumaro::HostPathOf("C:\\JOBS"));
  HANDLE printer = Add(u"Folder", u"C:\\JOBS\\");
  ASSERT_NE(printer, nullptr);
  DOC_INFO_1W raw{const_cast<LPWSTR>(u"doc"), nullptr, const_cast<LPWSTR>(u"RAW")};
  // Runs one complete job and returns its id, which numbers the file when that name is free.
  auto print = [&](const char* text) {
    DWORD id = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&raw));
    DWORD written = 0;
    WritePrinter(printer, const_cast<char*>(text), static_cast<DWORD>(std::strlen(text)), &written);
    EXPECT_TRUE(EndDocPrinter(printer));
    return id;
  };
  DWORD first = print("first");
  ASSERT_NE(first, 0u);
  // What a power cut leaves: files of the next two numbers, made before the
  // counter that gave them was on the disk.
  for (DWORD n : {first + 1, first + 2})
    std::ofstream(lumaro::HostPathOf(lumaro::FolderPortFile("C:\\JOBS\\", n))) << "old " << n;
  DWORD again = print("new");
  // The id is still the next number; only the file name moves on. If the first job is 1, files 2
  // and 3 are taken, so job 2 is written under number 4.
  EXPECT_EQ(again, first + 1);
  // Both old files keep their text, so the new job neither replaced them nor added to them.
  EXPECT_EQ(Read(lumaro::FolderPortFile("C:\\JOBS\\", first + 1)), "old " + std::to_string(first + 1));
  EXPECT_EQ(Read(lumaro::FolderPortFile("C:\\JOBS\\", first + 2)), "old " + std::to_string(first + 2));
  EXPECT_EQ(Read(lumaro::FolderPortFile("C:\\JOBS\\", first + 3)), "new");
  ClosePrinter(printer);
}

TEST_F(WinspoolTest, AFolderPortTakesEachJobAsAFileOfItsOwn) {
  std::filesystem::create_directories(lumaro::HostPathOf("C:\\JOBS"));
  HANDLE printer = Add(u"Folder", u"C:\\JOBS\\");
  ASSERT_NE(printer, nullptr);
  DOC_INFO_1W raw{const_cast<LPWSTR>(u"doc"), nullptr, const_cast<LPWSTR>(u"RAW")};
  std::vector<DWORD> ids;
  for (const char* text : {"first", "second"}) {
    DWORD id = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&raw));
    ASSERT_NE(id, 0u);
    ids.push_back(id);
    DWORD written = 0;
    WritePrinter(printer, const_cast<char*>(text), static_cast<DWORD>(std::strlen(text)), &written);
    // Nothing is in the folder before the job ends.
    EXPECT_FALSE(std::filesystem::exists(lumaro::HostPathOf(lumaro::FolderPortFile("C:\\JOBS\\", id))));
    EXPECT_TRUE(EndDocPrinter(printer));
  }
  // Aborted without a write; the file count below shows that it left nothing in the folder.
  ASSERT_NE(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&raw)), 0u);
  EXPECT_TRUE(AbortPrinter(printer));  // an aborted job leaves no file
  char name[32];
  // The name is spelled out here so that FolderPortFile is not checked only against itself. Five
  // digits with leading zeros: id 7 gives JOB00007.PRN.
  std::snprintf(name, sizeof name, "C:\\JOBS\\JOB%05u.PRN", static_cast<unsigned>(ids[0]));
  EXPECT_EQ(Read(name), "first");
  EXPECT_EQ(Read(lumaro::FolderPortFile("C:\\JOBS\\", ids[1])), "second");
  size_t files = 0;
  // The bool adds 1 for a regular file and 0 for anything else.
  for (const auto& entry : std::filesystem::directory_iterator(lumaro::HostPathOf("C:\\JOBS"))) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u);
  // A folder that does not exist fails the job at its start, and makes nothing.
  HANDLE missing = Add(u"Nowhere", u"C:\\NOWHERE\\");
  // The printer itself can be added with this port; the missing folder matters only when a job
  // starts.
  EXPECT_EQ(StartDocPrinterW(missing, 1, reinterpret_cast<LPBYTE>(&raw)), 0u);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(std::filesystem::exists(lumaro::HostPathOf("C:\\NOWHERE")));
  ClosePrinter(missing);
  ClosePrinter(printer);
}

}  // namespace

namespace {

// A printer whose driver has no configuration module: the calls that need
// one fail, and AddPrinterW keeps a devmode only when its sizes are sane.
TEST_F(WinspoolTest, DriverCallsWithoutAConfigurationModule) {
  // Exactly the two sizes set below, 220 + 16 = 236 bytes, so a copy made by those sizes stays
  // within the vector.
  std::vector<std::uint8_t> devmode(220 + 16, 0);
  // Sets the low byte of a 16-bit field. Both values fit in one byte and the high bytes are
  // already zero.
  devmode[68] = 220;  // dmSize
  devmode[70] = 16;   // dmDriverExtra
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(u"Plain");
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = const_cast<LPWSTR>(u"No Such Driver");
  info.pDevMode = devmode.data();
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  ASSERT_TRUE(printer);
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  // 64-bit elements align the block for the pointers in the record. The extra element covers the
  // remainder: 300 bytes need 38 elements, 304 bytes.
  std::vector<std::uint64_t> block(needed / 8 + 1);
  ASSERT_TRUE(GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(block.data()), needed, &needed));
  // Points into `block`, so it is valid only while that vector is neither resized nor refilled.
  const auto* kept = static_cast<const std::uint8_t*>(reinterpret_cast<PRINTER_INFO_2W*>(block.data())->pDevMode);
  ASSERT_NE(kept, nullptr);
  // Compares all 236 bytes, which covers the driver's extra part as well as the public one.
  EXPECT_EQ(std::vector<std::uint8_t>(kept, kept + devmode.size()), devmode);

  std::vector<std::uint8_t> out(2000, 0);
  EXPECT_LT(DocumentPropertiesW(HWND{}, printer, nullptr, reinterpret_cast<DEVMODEW*>(out.data()), nullptr, DM_COPY), 0);
  EXPECT_EQ(DeviceCapabilitiesW(u"Plain", u"LPT1:", DC_PAPERS, nullptr, nullptr), -1);
  EXPECT_EQ(DeviceCapabilitiesW(u"Nobody", u"LPT1:", DC_PAPERS, nullptr, nullptr), -1);
  EXPECT_FALSE(PrinterPropertiesW(HWND{}, printer));
  // Starts at 5 so that the 0 found afterwards must have been written by the call.
  DWORD id = 5;
  EXPECT_TRUE(DevQueryPrint(printer, nullptr, &id));
  EXPECT_EQ(id, 0u);
  ClosePrinter(printer);

  // With 20 bytes the public part would end before offset 68, where the size itself is stored. The
  // printer is still added, only without a devmode.
  devmode[68] = 20;  // a public part too short to hold its own sizes
  info.pPrinterName = const_cast<LPWSTR>(u"Insane");
  HANDLE insane = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  ASSERT_TRUE(insane);
  GetPrinterW(insane, 2, nullptr, 0, &needed);
  block.assign(needed / 8 + 1, 0);
  ASSERT_TRUE(GetPrinterW(insane, 2, reinterpret_cast<LPBYTE>(block.data()), needed, &needed));
  EXPECT_EQ(reinterpret_cast<PRINTER_INFO_2W*>(block.data())->pDevMode, nullptr);
  ClosePrinter(insane);
}

}  // namespace
