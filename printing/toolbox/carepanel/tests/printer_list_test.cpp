// The printer list of a model through the spooler, and "curprinter".
#include <gtest/gtest.h>

#include "platform/kernel/clock.h"
#include "printing/common/per_cis.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/tests/toolbox_fixture.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"

namespace carepanel {
namespace {

using carepanel_test::DefineModelPrinter;

// Runs PrinterList and PrinterEntry against a fresh TestRoot in each test, so printers and stored
// strings do not carry over. The root is declared first and so outlives the list built on it.
// Entries come in through Enumerate, which reads the defined printers, or directly through Add,
// which needs none. One entry is current; the selecting calls move it, SaveCurrentPrinter writes
// its name and port to "curprinter", and SelectSavedPrinter finds it again from there.
TEST(PrinterList, EnumeratesTheModelsPrinters) {
  lumaro::test::TestRoot root;
  carepanel_test::CopySimulatedCapabilities();
  DefineModelPrinter(u"First", u"LPT1:", "Lumaro QX 2040");
  DefineModelPrinter(u"Same port", u"lpt1:", "Lumaro QX 2040");
  DefineModelPrinter(u"Second", u"LPT2:", "Lumaro QX 2040");
  DefineModelPrinter(u"Other model", u"LPT3:", "Lumaro QX 9999");

  PrinterList list(37);
  ASSERT_TRUE(list.Valid());
  EXPECT_EQ(list.ModelName(), u"Lumaro QX 2040");
  // A start value other than 0 shows that Enumerate itself reports success.
  std::int32_t error = 5;
  EXPECT_EQ(list.Enumerate(&error), 2);  // ports differing in case give one entry
  EXPECT_EQ(error, 0);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_TRUE(list.Enumerated());
  ASSERT_NE(list.Current(), nullptr);
  // Of the two printers on LPT1 the one defined first stays, and it is also the one selected.
  EXPECT_EQ(list.Current()->FriendlyName(), u"First");
  EXPECT_EQ(list.ProductName(), u"Lumaro QX 2040");
  EXPECT_EQ(list.At(2), nullptr);

  // The last argument asks for an exact match in case: "lpt2:" finds LPT2: with false and nothing
  // with true.
  PrinterEntry* second = list.FindByKey(EntryKey::kPort, u"lpt2:", false);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(list.FindByKey(EntryKey::kPort, u"lpt2:", true), nullptr);
  EXPECT_EQ(list.Current()->FriendlyName(), u"First");  // finding does not select
  EXPECT_TRUE(list.SelectByKey(EntryKey::kFriendlyName, u"second", false));
  EXPECT_EQ(list.Current(), second);
  // Name and port must belong to the same entry. Both values exist in the list, but Second is on
  // LPT2:.
  EXPECT_FALSE(list.SelectByNameAndPort(u"Second", u"LPT1:"));
  EXPECT_TRUE(list.SelectByNameAndPort(u"First", u"LPT1:"));

  // Every entry's status record starts idle with its names.
  const PrinterStatusRecord& record = second->Record();
  EXPECT_EQ(std::u16string(record.friendlyName), u"Second");
  EXPECT_EQ(std::u16string(record.modelName), u"Lumaro QX 2040");
  EXPECT_EQ(std::u16string(record.portName), u"LPT2:");
  EXPECT_EQ(record.serviceState, kServiceIdle);
  EXPECT_EQ(record.deviceState.alertCode, 0u);
  EXPECT_EQ(record.jobsWatched, 0u);
  EXPECT_EQ(record.server, nullptr);
  EXPECT_EQ(record.monHandle, nullptr);
  EXPECT_EQ(second->PortType(), 1);
  EXPECT_TRUE(second->LocalPort());
}

// Finding no printer is not an error: the count and the error are both 0 and the list stays valid.
// Current is null then, so it must be checked before use.
TEST(PrinterList, NoPrintersGiveAValidEmptyList) {
  lumaro::test::TestRoot root;
  PrinterList list(37);
  std::int32_t error = 5;
  EXPECT_EQ(list.Enumerate(&error), 0);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(list.Valid());
  EXPECT_EQ(list.Current(), nullptr);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_FALSE(list.SelectByNameAndPort(u"", u""));
  EXPECT_FALSE(list.SaveCurrentPrinter());
}

// Validity is settled by the constructor; no Enumerate is needed to learn that a model has no
// name.
TEST(PrinterList, AModelWithoutNameIsNotValid) {
  lumaro::test::TestRoot root;
  EXPECT_FALSE(PrinterList(39).Valid());
  EXPECT_FALSE(PrinterList(600).Valid());
}

TEST(PrinterList, SavedPrinter) {
  lumaro::test::TestRoot root;
  PrinterList list(37);
  ASSERT_EQ(list.Add(u"Desk", u"LPT1:"), 0);
  // This name ends in a comma on purpose, for the "Whole,," row below.
  ASSERT_EQ(list.Add(u"Whole,", u""), 0);
  ASSERT_EQ(list.Add(u"Filed", u"FILE"), 0);
  ASSERT_EQ(list.Add(u"NoComma", u""), 0);
  EXPECT_FALSE(list.Enumerated());
  EXPECT_EQ(list.Current()->FriendlyName(), u"Desk");  // the first added is selected

  std::u16string saved;
  EXPECT_TRUE(list.SaveCurrentPrinter());
  ASSERT_TRUE(RetrieveProductString(u"curprinter", &saved, 300));
  EXPECT_EQ(saved, u"Desk,LPT1:");

  const struct {
    const char* what;
    std::u16string name;
    std::u16string port;
    std::uint32_t alertCode;
    bool saves;
  } saving[] = {
      {"a file port", u"Filed", u"FILE", 0, false},
      {"an alert code", u"Desk", u"LPT1:", 0x16041C21, false},
  };
  for (const auto& c : saving) {
    ASSERT_TRUE(list.SelectByNameAndPort(c.name, c.port)) << c.what;
    list.Current()->Record().deviceState.alertCode = c.alertCode;
    EXPECT_EQ(list.SaveCurrentPrinter(), c.saves) << c.what;
    // The code is set back to 0 so that it does not stay on the entry for the later steps.
    list.Current()->Record().deviceState.alertCode = 0;
  }
  // A refused save leaves the earlier value in place instead of clearing it.
  ASSERT_TRUE(RetrieveProductString(u"curprinter", &saved, 300));
  EXPECT_EQ(saved, u"Desk,LPT1:");

  const struct {
    const char* what;
    std::u16string value;
    bool found;
    // "Whole,," splits into the name "Whole" and the port ",", which no entry has. A split at the
    // last comma would give "Whole," with an empty port and wrongly find the entry added above.
    std::u16string name;
  } reading[] = {
      {"name and port", u"Desk,LPT1:", true, u"Desk"},
      {"no comma: the whole value is the name, the port empty", u"NoComma", true, u"NoComma"},
      {"split at the first comma", u"Whole,,", false, u""},
      {"unknown", u"Nobody,LPT1:", false, u""},
  };
  for (const auto& c : reading) {
    ASSERT_TRUE(StoreProductString(u"curprinter", c.value));
    // The selection is first moved to an entry that no row names, so a match proves that
    // SelectSavedPrinter changed it.
    ASSERT_TRUE(list.SelectByNameAndPort(u"Filed", u"FILE"));
    EXPECT_EQ(list.SelectSavedPrinter(), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(list.Current()->FriendlyName(), c.name) << c.what;
    }
  }
}

// Name, comma and port come to 250 + 1 + 11 = 262 characters, 5 more than the 257 that are kept.
TEST(PrinterList, SavedValueIsCutAt257) {
  lumaro::test::TestRoot root;
  PrinterList list(37);
  const std::u16string longName(250, u'n');
  ASSERT_EQ(list.Add(longName, u"LPT1234567:"), 0);
  EXPECT_TRUE(list.SaveCurrentPrinter());
  std::u16string saved;
  // The limit of 400 is well above 257, so the cut seen here was made on saving, not on reading.
  ASSERT_TRUE(RetrieveProductString(u"curprinter", &saved, 400));
  EXPECT_EQ(saved.size(), kSavedPrinterMax);
  // A longer stored value is read cut at 257.
  ASSERT_TRUE(StoreProductString(u"curprinter", std::u16string(300, u'x')));
  // Here the 300 characters are stored whole, and the limit passed to the read does the cutting.
  ASSERT_TRUE(RetrieveProductString(u"curprinter", &saved, kSavedPrinterMax));
  EXPECT_EQ(saved.size(), kSavedPrinterMax);
}

TEST(PrinterList, RecreateReplacesTheEntry) {
  lumaro::test::TestRoot root;
  // No printer is defined: the status servers' printers cannot be made, and
  // no virtual printer going ends the wait (its 7 s pass quickly here).
  ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root));
  // At 1000 times the normal speed the 7 s wait takes about 7 ms.
  ASSERT_TRUE(lumaro::SetRootClockScale(1000));
  PrinterList list(37);
  ASSERT_EQ(list.Add(u"Desk", u"LPT1:"), 0);
  ASSERT_EQ(list.Add(u"Hall", u"LPT2:"), 0);
  PrinterEntry* hall = list.At(1);
  EXPECT_EQ(list.Recreate(hall), 0);
  // A wait that times out does not make Recreate fail; the entry is made anew all the same.
  EXPECT_EQ(list.RecreateWaitAnswer(), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(list.Count(), 2u);
  ASSERT_NE(list.Current(), nullptr);
  // Desk was current before, as the first one added, so re-creating an entry also selects it. It
  // is looked up through Current because `hall` points to the entry that was replaced.
  EXPECT_EQ(list.Current()->FriendlyName(), u"Hall");
  EXPECT_EQ(list.Current()->Port(), u"LPT2:");
  // An entry that is not in the list is refused, even though it is well formed.
  PrinterEntry stranger(u"X", u"M", u"LPT3:", 37);
  EXPECT_EQ(list.Recreate(&stranger), kEntryFailed);
}

TEST(PrinterEntry, StatusReadable) {
  lumaro::test::TestRoot root;
  carepanel_test::CopySimulatedCapabilities();
  const struct {
    const char* what;
    const char16_t* name;
    const char16_t* ports;
    const char* bidi;  // the machine's "Bidi" setting, null for its default
    bool readable;
  } cases[] = {
      {"a local port, bidirectional by default", u"Local", u"LPT1:", nullptr, true},
      {"a local port with bidirectional status off", u"Oneway", u"LPT2:", "0", false},
      {"a pooled printer", u"Pool", u"LPT1:,LPT2:", nullptr, false},
      {"a file port", u"Filed", u"FILE:", nullptr, false},
      {"the network without a status server", u"Net", u"\\\\server\\qx", nullptr, false},
  };
  for (const auto& c : cases) {
    // A null value removes the key, so the "0" of the second row does not reach the rows after it.
    WritePrivateProfileString("Common", "Bidi", c.bidi, kStoreFile);
    DefineModelPrinter(c.name, c.ports, "Lumaro QX 2040");
    std::u16string ports(c.ports);
    // The entry gets the first port only, "LPT1:" out of "LPT1:,LPT2:"; without a comma substr
    // takes the whole text. The pooled row thus has the same port as the first row, and only the
    // printer defined above tells them apart.
    PrinterEntry entry(c.name, u"Lumaro QX 2040", ports.substr(0, ports.find(u',')), 37);
    EXPECT_EQ(entry.StatusReadable(), c.readable) << c.what;
  }
}

}  // namespace
}  // namespace carepanel
