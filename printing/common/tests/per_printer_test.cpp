/*
 * Drives the per-printer object from construction through its ports, strings and byte values to
 * the store sections named after it. Printers are first defined in the test root's spooler; the
 * object then takes its ports from the caller, or from the spooler when the given port string is
 * empty. The store classes built on it are checked by their section names and by reading one value
 * back through the profile functions. The last test goes the other way and finds printers by their
 * model name.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_string_list.h"
#include "printing/common/per_cis.h"

namespace {

class PerPrinterTest : public lumaro::test::RootedTest {
 protected:
  // Adds a local printer unless other attributes are given. The model name is written only when
  // one is passed, so a test can leave it to the device installation.
  void Define(const char16_t* name, const char16_t* ports, const char* model = nullptr,
              DWORD attributes = PRINTER_ATTRIBUTE_LOCAL) {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pPortName = const_cast<LPWSTR>(ports);
    info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
    info.Attributes = attributes;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(printer, nullptr);
    if (model != nullptr)
      SetPrinterDataW(printer, u"Printer Model Name", REG_SZ, reinterpret_cast<const BYTE*>(model),
                      static_cast<DWORD>(std::char_traits<char>::length(model) + 1));
    ClosePrinter(printer);
  }
};

TEST_F(PerPrinterTest, ConstructionErrors) {
  std::u16string longName(257, u'n');
  std::u16string longPorts(128, u'p');
  struct Case {
    const char16_t* ports;
    const char16_t* name;
    std::int32_t error;
  } cases[] = {
      {u"LPT1:", nullptr, -741},           {nullptr, u"QX", -741},
      {u"LPT1:", u"", -740},               {u"LPT1:", longName.c_str(), -740},
      {longPorts.c_str(), u"QX", -740},    {u"", u"Not Defined", -745},
      {u"LPT1:", u"Not Defined", 0},       // ports given: the spooler is not asked
  };
  // The error starts at 1, a value not among the expected ones, so a constructor that left it
  // alone would be noticed. The object is usable exactly when the error is 0.
  for (const Case& c : cases) {
    std::int32_t error = 1;
    CSPerPrinter printer(&error, c.ports, c.name);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(printer.m_IsInvariant(), c.error == 0);
  }
}

// Names are read only as far as they lie in readable memory.
TEST_F(PerPrinterTest, UnreadableNamesAreRefused) {
  long page = sysconf(_SC_PAGESIZE);
  void* area = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(area, MAP_FAILED);
  // Unmapping the second page puts unreadable memory directly behind the first, so reading one
  // character too far would fault.
  ASSERT_EQ(munmap(static_cast<char*>(area) + page, page), 0);  // the second page is gone
  // end is one character past the last readable one; end[-1] is the last that may be touched.
  auto* end = reinterpret_cast<char16_t*>(static_cast<char*>(area) + page);
  end[-3] = u'Q', end[-2] = u'X', end[-1] = 0;  // a name that ends at the page's end
  std::int32_t error = 1;
  CSPerPrinter fits(&error, u"LPT1:", end - 3);
  EXPECT_EQ(error, 0);
  // Replacing the terminator makes the name run into the unmapped page. The constructor has to
  // report that with -741 instead of reading on.
  end[-1] = u'Z';  // no terminator before the unmapped page
  CSPerPrinter cut(&error, u"LPT1:", end - 3);
  EXPECT_EQ(error, -741);
  CSPerPrinter wild(&error, u"LPT1:", reinterpret_cast<const char16_t*>(0x10));
  EXPECT_EQ(error, -741);
  munmap(area, page);
}

TEST_F(PerPrinterTest, PortsFromTheSpoolerAndPooling) {
  Define(u"QX Pool", u"LPT1:,LPT2:,DOT4_001");
  std::int32_t error = 1;
  // The empty port string sends the constructor to the spooler, which knows the three ports given
  // to Define.
  CSPerPrinter printer(&error, u"", u"QX Pool");
  ASSERT_EQ(error, 0);
  EXPECT_EQ(printer.PortCount(), 3);
  EXPECT_TRUE(printer.IsPrinterPooled());
  char16_t port[260];
  ASSERT_TRUE(printer.FindFirstPort(port));
  EXPECT_EQ(std::u16string(port), u"LPT1:");
  // The search returns the port that follows the named one. The last port and a port not in the
  // list both end it with false.
  ASSERT_TRUE(printer.FindNextPort(u"LPT2:", port));
  EXPECT_EQ(std::u16string(port), u"DOT4_001");
  EXPECT_FALSE(printer.FindNextPort(u"DOT4_001", port));
  EXPECT_FALSE(printer.FindNextPort(u"COM1:", port));
  EXPECT_EQ(printer.SelectPooledPort(u"LPT2"), 0);  // the trailing ":" is not counted
  char16_t text[8];
  // Selecting "LPT2" stores the port as the list spells it, colon included; its 5 characters and
  // the terminator fit into 8.
  EXPECT_EQ(printer.GetStr(kPPPort, text, 8), 0);
  EXPECT_EQ(std::u16string(text), u"LPT2:");
  EXPECT_EQ(printer.SelectPooledPort(u"COM1:"), -740);
  // A string that is too long is still delivered in part: 8 places hold 7 characters and the
  // terminator, and -744 reports the cut.
  EXPECT_EQ(printer.GetStr(kPPPortList, text, 8), -744);
  EXPECT_EQ(std::u16string(text), u"LPT1:,L");
  EXPECT_EQ(printer.GetStr(3, text, 8), -743);
  EXPECT_EQ(printer.GetStr(0, nullptr, 8), -741);
  EXPECT_EQ(printer.SetPrintToFile(u"C:\\out.prn"), 0);
  // LPT1: is one of the pooled ports, so this refusal comes from the target set just before.
  EXPECT_EQ(printer.SelectPooledPort(u"LPT1:"), -740);  // a print-to-file target is set
  EXPECT_EQ(printer.GetStr(kPPPrintToFile, port, 260), 0);
  EXPECT_EQ(std::u16string(port), u"C:\\out.prn");
  EXPECT_TRUE(printer.IsPrintToFileTarget(u"C:\\out.prn"));
  EXPECT_FALSE(printer.IsPrintToFileTarget(u"LPT1:"));
  EXPECT_FALSE(printer.IsNetworked());
  // Having a print-to-file target does not make this a file printer; that depends on its port, as
  // the next test shows.
  EXPECT_FALSE(printer.IsPrintToFile());
}

TEST_F(PerPrinterTest, FileAndNetworkPrinters) {
  std::int32_t error = 1;
  CSPerPrinter file(&error, u"FILE:", u"To File");
  ASSERT_EQ(error, 0);
  EXPECT_TRUE(file.IsPrintToFile());
  char16_t text[16];
  EXPECT_EQ(file.GetStr(kPPPort, text, 16), 0);
  // The colon of "FILE:" is dropped, while "LPT2:" above keeps its own.
  EXPECT_EQ(std::u16string(text), u"FILE");
  CSPerPrinter unc(&error, u"\\\\server\\qx", u"Office");
  EXPECT_TRUE(unc.IsNetworked());
  // The port is local here, so the network answer comes from the name; in the case before it came
  // from the port.
  CSPerPrinter connection(&error, u"LPT1:", u"\\\\server\\qx");
  EXPECT_TRUE(connection.IsNetworked());
  EXPECT_FALSE(connection.IsPrinterPooled());
  // LPT9: is not a port of this printer, yet the call succeeds because there is no pool to select
  // from.
  EXPECT_EQ(connection.SelectPooledPort(u"LPT9:"), 0);  // not pooled: nothing changes
}

TEST_F(PerPrinterTest, PrinterDataDevInstallAndStoreSections) {
  Define(u"QX Desk", u"LPT1:");
  // The capability file name is entered under the driver's name before the installation, which
  // needs it there to record it for the printer.
  WritePrivateProfileString("Lumaro QX 2040", "QXCFileName", "SIM.QXC", kStoreFile);
  HANDLE handle = nullptr;
  ASSERT_TRUE(OpenPrinterW(u"QX Desk", &handle, nullptr));
  EXPECT_EQ(CSPerPrinterDevInstall(handle, u"QX Desk"), 0);
  std::int32_t error = 1;
  CSPerPrinter printer(&error, handle);
  // The handle is closed before any value is read, so the object must not depend on the caller's
  // handle after construction.
  ClosePrinter(handle);
  ASSERT_EQ(error, 0);
  char16_t text[64];
  ASSERT_EQ(printer.GetStr(kPPModelName, text, 64), 0);
  EXPECT_EQ(std::u16string(text), u"Lumaro QX 2040");
  ASSERT_EQ(printer.GetStr(kPPCapabilityFile, text, 64), 0);
  EXPECT_EQ(std::u16string(text), u"SIM.QXC");
  const unsigned char bytes[] = {1, 2, 3};
  // Byte values and strings have separate indexes: 3 is accepted here, though GetStr refuses it
  // with -743.
  EXPECT_EQ(printer.SetBytes(3, bytes, 3), 0);
  unsigned char back[3] = {};
  std::uint32_t got = 0;
  EXPECT_EQ(printer.GetBytes(3, back, 3, &got), 0);
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(back[2], 3);
  EXPECT_EQ(printer.GetBytes(9, back, 3), -743);

  PerFriendlyName friendly(&error, &printer);
  ASSERT_EQ(error, 0);
  EXPECT_STREQ(friendly.Section(), "QX Desk");
  PerUserFriendlyName user(&error, &printer);
  EXPECT_STREQ(user.Section(), "User:QX Desk");
  PerPort port(&error, &printer);
  EXPECT_STREQ(port.Section(), "LPT1:");
  PerModelNumber model(&error, &printer);
  EXPECT_STREQ(model.Section(), "Lumaro QX 2040");
  EXPECT_EQ(port.StoreWord(u"DVCManualOverride", 0), 0);
  // The default 7 differs from the stored 0, so reading 0 proves that the value reached the file
  // under the port's section.
  EXPECT_EQ(GetPrivateProfileInt("LPT1:", "DVCManualOverride", 7, kStoreFile), 0u);
}

TEST_F(PerPrinterTest, FriendlyNamesOfAModel) {
  Define(u"First QX", u"LPT1:", "QX 2040");
  Define(u"Other", u"LPT2:", "Another");
  // A network connection with the same model; the search has to return it beside the local printer
  // and leave out "Other".
  Define(u"\\\\server\\QX", u"\\\\server\\QX", "QX 2040", PRINTER_ATTRIBUTE_NETWORK);
  CISStringList names, ports;
  ASSERT_EQ(CSGetAllFriendlyNamesAndPorts(u"QX 2040", u"unused.dll", &names, &ports), 0);
  ASSERT_EQ(names.Count(), 2);
  ASSERT_EQ(ports.Count(), 2);
  // Find counts from 1. Either order is accepted, but a name and its port have to stand at the
  // same position in the two lists.
  for (int i = 1; i <= 2; ++i) {
    std::u16string name = names.Find(static_cast<std::uint8_t>(i));
    std::u16string port = ports.Find(static_cast<std::uint8_t>(i));
    EXPECT_TRUE((name == u"First QX" && port == u"LPT1:") || (name == u"\\\\server\\QX" && port == u"\\\\server\\QX"));
  }
  EXPECT_EQ(CSGetAllFriendlyNames(u"QX 2040", nullptr, &names), -740);  // the list is not empty
  CISStringList none;
  // Finding no printer of the model is a success with an empty list; only a missing model name is
  // an error.
  EXPECT_EQ(CSGetAllFriendlyNames(u"Nothing", nullptr, &none), 0);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(CSGetAllFriendlyNames(nullptr, nullptr, &none), -740);
}

}  // namespace
