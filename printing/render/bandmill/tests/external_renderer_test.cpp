// The external renderer set-up against stand-in libraries loaded by name.
#include <gtest/gtest.h>

#include "platform/kernel/modules.h"
#include "platform/kernel/registry.h"
#include "printing/render/bandmill/image_server.h"
#include "platform/testing/test_root.h"
#include "printing/render/bandmill/render_context.h"
#include "printing/render/bandmill/tests/test_host.h"

namespace bandmill::test {
namespace {

// Renderer ids above 17 are tokens the host resolves to library names.
std::uint32_t LoadByToken(std::uint32_t token) {
  // Token 100 gives the library that can realise brushes and 101 the one built without that entry.
  // Any other token gives a name whose load is expected to fail, which LoadByToken reports as 0.
  const char* name = token == 100 ? "bmfakerp.dll" : token == 101 ? "bmfakerpnb.dll" : "absent.dll";
  HMODULE module = LoadLibrary(name);
  return module == nullptr ? 0 : module.Value();
}
int g_freed = 0;
void FreeByHandle(std::uint32_t library) {
  // The callback has no state parameter, so the count lives in a global that each case must reset
  // before it opens a page.
  ++g_freed;
  FreeLibrary(HMODULE::FromValue(library));
}

class ExternalRenderer : public lumaro::test::RootedTest {};

TEST_F(ExternalRenderer, OpensWithABrushRealisationAndRefusesWithout) {
  TestHost host;
  RBPACALLBACKS callbacks = host.callbacks();
  callbacks.RBPALoadLibrary = &LoadByToken;
  callbacks.RBPAFreeLibrary = &FreeByHandle;
  PAGESTUFFtag page = MakePage(64, 1, 8, 8);
  struct Case {
    std::uint32_t token;
    std::int16_t expected;
    int freed;
  };
  for (const Case& c : {Case{100, 0, 1}, Case{101, -1, 1}, Case{102, -6, 0}}) {
    SCOPED_TRACE(c.token);
    g_freed = 0;
    ReplayPage rp{};
    // Token 100 opens and keeps its library until the close. Token 101 loads, but is refused with
    // -1 because its capability table has no RPRealizeBrush. Token 102 never loads, so it fails
    // with -6 and leaves nothing to free.
    EXPECT_EQ(RLOpenPage(&rp, &page, c.token, nullptr, &callbacks, host.context(), 3, 0), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(rp.renderContext->kind, kExternal);
      EXPECT_EQ(rp.renderContext->brushCacheCount, 1);
      EXPECT_EQ(rp.renderContext->tileBytes, 28);
      EXPECT_EQ(g_freed, 0);
    }
    // The close also runs after a refused open and must still return 0. The counts are read after
    // it, so they cover open and close together: one free for each library that was loaded, and no
    // host block left.
    EXPECT_EQ(RLClosePage(&rp), 0);
    EXPECT_EQ(g_freed, c.freed);
    EXPECT_EQ(host.liveBlocks(), 0);
  }
}

// The graphics driver loads the library by its file name and binds by name.
TEST_F(ExternalRenderer, LibraryLoadsByNameAndExportsItsEntries) {
  HMODULE module = LoadLibrary("bandmill.dll");
  ASSERT_NE(module, nullptr);
  for (const char* name : {"RBOpenPage", "RBClosePage", "RBOutput", "RBPixel", "RBRealizeObject", "RBColorInfo",
                           "RBEnumDFonts", "RLOpenPage", "RLRenderRPL", "RLClosePage", "RLCompact", "MODULE"}) {
    EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
  }
  // Taking the pointer type from the declared function keeps this call in step with the header.
  // With null arguments the two open entries return different codes, 398 here and 54 for
  // RBOpenPage.
  auto open = reinterpret_cast<decltype(&RLOpenPage)>(GetProcAddress(module, "RLOpenPage"));
  EXPECT_EQ(open(nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 0), 398);
  auto record = reinterpret_cast<decltype(&RBOpenPage)>(GetProcAddress(module, "RBOpenPage"));
  EXPECT_EQ(record(nullptr, nullptr, 0, 0, nullptr, nullptr, 0), 54);
  // Size queries of the realised objects, through the loaded library.
  auto realize = reinterpret_cast<decltype(&RBRealizeObject)>(GetProcAddress(module, "RBRealizeObject"));
  EXPECT_EQ(realize(nullptr, nullptr, 1, nullptr, nullptr, nullptr), 56);
  EXPECT_EQ(realize(nullptr, nullptr, 2, nullptr, nullptr, nullptr), 40);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ExternalRenderer, ImageServerNameComesFromTheMachineSetting) {
  std::string name;
  // This must come before the value is written below, as it checks the answer for a machine
  // without the setting.
  EXPECT_FALSE(ImageServerLibraryName(&name));  // none named: proxies are not drawn
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kImageServerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            0);
  // As an array, its sizeof counts the terminating zero that REG_SZ data carries: 9 characters and
  // the zero make 10 bytes.
  const char value[] = "issrv.dll";
  ASSERT_EQ(RegSetValueEx(key, kImageServerNameValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value),
            0);
  RegCloseKey(key);
  ASSERT_TRUE(ImageServerLibraryName(&name));
  EXPECT_EQ(name, "issrv.dll");
}

}  // namespace
}  // namespace bandmill::test
