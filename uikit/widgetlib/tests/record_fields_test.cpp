// A record's field with its escapes and macros, and the first device of a model.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/clock.h"
#include "platform/testing/test_root.h"
#include "uikit/widgetlib/dialog_text.h"
#include "uikit/widgetlib/record_fields.h"

namespace {

// Expands one comma-separated field of a record in place, with its escapes and macros, and looks
// up devices by model in the registry. CallerMacros is the callback that ExpandFieldInPlace asks
// for a macro's value before its built-in ones; returning 0 hands the name on to the built-ins.
// Each test runs under its own test root, where the clock can be pinned and registry keys written.
int CallerMacros(LPCSTR name, LPSTR out, int size) {
  std::string value;
  // Holds a percent sign, a backslash, a comma and a macro on purpose: the expected text shows
  // that a caller's value is neither split, unescaped nor expanded again.
  if (lstrcmpi(name, "company") == 0) value = "50% Ltd \\ Co, %date%";
  if (lstrcmpi(name, "blank") == 0) value = " ";
  if (lstrcmpi(name, "date") == 0) return 0;  // no text: the built-in date
  std::snprintf(out, static_cast<std::size_t>(size), "%s", value.c_str());
  return static_cast<int>(value.size());
}

class RecordFieldsTest : public lumaro::test::RootedTest {};

TEST_F(RecordFieldsTest, AFieldWithItsEscapesAndMacros) {
  // Pinning the clock gives %date% and %TIME% a fixed expansion to compare with.
  ASSERT_TRUE(lumaro::PinRootClock(986905800, 0));  // 10 April 2001, 12:30 UTC
  char user[64];
  DWORD user_size = sizeof user;
  // The expected text for %username% is built from the name the system reports, so the case holds
  // under whichever user runs it.
  ASSERT_TRUE(GetUserName(user, &user_size));
  struct Case {
    const char* what;
    std::string record;
    int field;
    int size;
    std::string want;
    BOOL found;
  } cases[] = {
      {"the first field", "Fax number: 555,second,third", 0, 256, "Fax number: 555", TRUE},
      {"a later field", "a,b\\,c,d", 1, 256, "b,c", TRUE},
      {"escaped percent and backslash", "100\\% \\\\ done", 0, 256, "100% \\ done", TRUE},
      {"the caller's value is put in as it is", "Company: %company%!", 0, 256, "Company: 50% Ltd \\ Co, %date%!", TRUE},
      {"the caller first, then the built-in", "On %date% at %TIME%", 0, 256, "On 4/10/2001 at 12:30:00 PM", TRUE},
      {"the user name", "By %username%", 0, 256, std::string("By ") + user, TRUE},
      {"an unknown macro is empty", "[%nothing%]", 0, 256, "[]", TRUE},
      {"a percent sign without its pair", "50% off", 0, 256, "50% off", TRUE},
      {"cut to the size", "abcdefghij", 0, 5, "abcd", TRUE},
      {"a field the record lacks", "a,b", 3, 256, "", FALSE},
  };
  for (const Case& c : cases) {
    // The expansion overwrites its input, so each record is copied to a writable buffer. The size
    // passed counts the terminator: with 5, "abcdefghij" becomes "abcd". For a field the record
    // lacks, the buffer ends up empty and the result is FALSE.
    char text[256];
    std::snprintf(text, sizeof text, "%s", c.record.c_str());
    EXPECT_EQ(ExpandFieldInPlace(text, c.size, c.field, CallerMacros), c.found) << c.what;
    EXPECT_EQ(std::string(text), c.want) << c.what;
  }
  char number[64] = "%cpu%,%ram%";
  // A null callback leaves just the built-in macros. Field 0 ends at the comma, so the number read
  // is that of %cpu%.
  ASSERT_TRUE(ExpandFieldInPlace(number, sizeof number, 0, nullptr));
  EXPECT_GT(std::atol(number), 0) << "the processor type in decimal: " << number;
  // The first expansion replaced the record, so it has to be written anew; the doubled percent
  // signs come out of snprintf as "%ram%".
  std::snprintf(number, sizeof number, "%%ram%%");
  ASSERT_TRUE(ExpandFieldInPlace(number, sizeof number, 0, nullptr));
  EXPECT_GT(std::atol(number), 1024) << "total kilobytes: " << number;
}

TEST_F(RecordFieldsTest, TheFirstDeviceOfAModel) {
  HKEY devices = OpenRegistryPath(kRegDevices, 0);
  // The key name is the device number. The models are given in the opposite order to the numbers,
  // so returning the first key regardless of model would fail one of the lookups below.
  for (auto [id, model] : {std::pair{"7", "Lumaro 5400"}, std::pair{"9", "Lumaro 5300"}}) {
    HKEY key;
    RegCreateKeyEx(devices, id, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    SetSimpleRegString(key, "Model", model);
    RegCloseKey(key);
  }
  RegCloseKey(devices);
  EXPECT_EQ(FindDeviceForModel(GetModelIDFromStr("Lumaro 5300")), 9);
  EXPECT_EQ(FindDeviceForModel(GetModelIDFromStr("Lumaro 5400")), 7);
  EXPECT_EQ(FindDeviceForModel(GetModelIDFromStr("Lumaro 5500")), 0) << "no device of the model";
}

// Libraries that may not link widgetlib bind the expansion by its name.
TEST_F(RecordFieldsTest, TheWindowTextExpansionIsBoundByName) {
  HMODULE module = LoadLibrary("widgetlib.dll");
  ASSERT_TRUE(module);
  auto expand = reinterpret_cast<ExpandWindowTextMacrosProc>(GetProcAddress(module, "ExpandWindowTextMacros"));
  ASSERT_NE(expand, nullptr);
  // The exported function must be the very one linked here, so that callers binding by name run
  // the same code.
  EXPECT_EQ(expand, &ExpandWindowTextMacros);
  EXPECT_EQ(expand(nullptr, module, 0, 0, 0), 0) << "no window, nothing expanded";
  FreeLibrary(module);
}

}  // namespace
