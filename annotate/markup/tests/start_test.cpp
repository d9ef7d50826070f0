// markup's start and end in a process: the steps' order and arguments, and
// the resource module the framework sees before, during and after an export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annotate/markup/markup_module.h"
#include "foundation/suitecommon/res_module.h"
#include "platform/framework/afxwin.h"
#include "platform/testing/root_files.h"

namespace markup {
namespace {

// StartLibrary and EndLibrary receive their work as a table of functions, and here most of that
// table is replaced by recorders that append a line to a shared list. The first test compares the
// list with the exact sequence expected, for a language module and for markup's own. The later
// tests run the real steps from LibrarySteps and look at the framework's resource handle instead.
// The recorders share global state, so it must be reset before each run.
const HINSTANCE kOwn = HINSTANCE::FromValue(0x1000);
const HINSTANCE kCaller = HINSTANCE::FromValue(0x2000);
const HMODULE kLanguage = HMODULE::FromValue(0x3000);

std::vector<std::string> calls;
// Plays the framework's resource handle: GetRes answers it and SetRes changes it, so a test can
// both follow and preset it.
HINSTANCE current = kCaller;
// The module that the Load recorder hands back; a test sets it before StartLibrary.
HMODULE loaded = kLanguage;

// Turns a handle into a word so that a failed comparison of the lists can be read.
std::string Name(HMODULE m) {
  if (m == kOwn) return "own";
  if (m == kCaller) return "caller";
  if (m == kLanguage) return "language";
  return m ? "other" : "null";
}

// Reading the handle is not recorded, so the expected lists say nothing about when or how often it
// is asked for.
HINSTANCE GetRes() { return current; }
void SetRes(HINSTANCE m) {
  current = m;
  calls.push_back("framework resources " + Name(m));
}
HMODULE Load(HMODULE m, LPCSTR key, DWORD) {
  calls.push_back(std::string("LoadProdModule ") + Name(m) + " " + key);
  return loaded;
}
void Qxl(HMODULE m) { calls.push_back("InitQxlMfcDll " + Name(m)); }
void ResModule(HMODULE m) { calls.push_back("SetResModule " + Name(m)); }
void Intl(HMODULE m, UINT base) { calls.push_back("InitIntlDateTimeStd " + Name(m) + " " + std::to_string(base)); }
SHORT Strs(HMODULE m, LPCSTR file, LPCSTR section) {
  // The suffix appears if either name is given. The expected entry has none, which pins that both
  // arguments are null.
  calls.push_back("InitGlobalStrs " + Name(m) + (file || section ? " with names" : ""));
  return 1;
}
BOOL Instance() {
  // Records the handle in force at this moment, proving that the instance is initialized while the
  // product's resources are in place and not after the caller's have returned.
  calls.push_back("InitInstance with " + Name(current));
  return TRUE;
}
int Free(HMODULE m, LPCSTR key, HMODULE d) {
  calls.push_back(std::string("FreeProdModule ") + Name(m) + " " + key + " " + Name(d));
  return 0;
}

// The initializers are matched by position, so their order must follow the members of StartSteps.
const StartSteps kRecording{GetRes, SetRes, Load, Qxl, ResModule, Intl, Strs, Instance, Free};

TEST(MarkupStartTest, StartRunsItsStepsInOrderWithTheResourceModuleAndEndUndoesThem) {
  struct Case {
    const char* what;
    HMODULE product;
    std::string resources;
  };
  const Case cases[] = {
      {"a language module under Annotations", kLanguage, "language"},
      {"no module under Annotations: markup's own", kOwn, "own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    current = kCaller;
    loaded = c.product;
    EXPECT_TRUE(StartLibrary(kOwn, kRecording));
    const std::string r = c.resources;
    // The resource module is set before the steps that may load resources, and the caller's handle
    // comes back last. InitGlobalStrs gets markup's own module even when a language module was
    // found.
    const std::vector<std::string> start = {
        "LoadProdModule own Annotations",
        "framework resources " + r,
        "InitQxlMfcDll " + r,
        "SetResModule " + r,
        "InitIntlDateTimeStd " + r + " 12784",
        "InitGlobalStrs own",
        "InitInstance with " + r,
        "framework resources caller",
    };
    EXPECT_EQ(calls, start);
    EXPECT_EQ(ResourceModule(), c.product);

    calls.clear();
    EndLibrary(kRecording);
    // The caller's handle was already back after the start, so the end only frees the module and
    // does not touch the framework.
    EXPECT_EQ(calls, std::vector<std::string>{"FreeProdModule " + r + " Annotations own"});
    EXPECT_EQ(current, kCaller);

    // Ended while markup's module was still the framework's: the caller's comes back.
    StartLibrary(kOwn, kRecording);
    // Puts the product's module back as the current one, the only state in which EndLibrary has to
    // restore the caller. It does so after the module is freed.
    current = c.product;
    calls.clear();
    EndLibrary(kRecording);
    EXPECT_EQ(calls, (std::vector<std::string>{"FreeProdModule " + r + " Annotations own",
                                               "framework resources caller"}));
  }
}

TEST(MarkupStartTest, TheRealStepsLeaveTheCallersResourcesAndLendMarkupsToAScope) {
  // GetModuleHandle only finds a module that is already loaded and does not load it, so the test
  // program must have markup.dll in the process.
  HMODULE own = GetModuleHandle("markup.dll");
  ASSERT_TRUE(own);
  HINSTANCE caller = AfxGetResourceHandle();
  ASSERT_NE(caller, own);  // the loaded library's own start left the caller's in place
  EXPECT_TRUE(StartLibrary(own, LibrarySteps()));
  EXPECT_EQ(ResourceModule(), own);  // no product INI names "Annotations"
  EXPECT_EQ(suitecommon::ResModule(), own);
  EXPECT_EQ(AfxGetResourceHandle(), caller);
  {
    // The scope lends the resources for its lifetime: the handle changes when it is constructed
    // and returns at the closing brace.
    ResourceScope scope;
    EXPECT_EQ(AfxGetResourceHandle(), own);
  }
  EXPECT_EQ(AfxGetResourceHandle(), caller);
  EndLibrary(LibrarySteps());
  EXPECT_EQ(AfxGetResourceHandle(), caller);
}

class MarkupLanguageTest : public lumaro::test::RootedTest {};

TEST_F(MarkupLanguageTest, AnAnnotationsCompanionsStringsWinOverMarkupsOwn) {
  // Written before StartLibrary because the module is looked up during the start. The Annotations
  // entry refers to Strings, whose own entry names ktestmod, and that module is the one expected.
  lumaro::test::WriteRootFile(root_, "C:\\Program Files\\Lumaro\\prodinfo.ini",
                              "[Module File Names]\n"
                              "Annotations=markup, dll, C:\\Program Files\\Lumaro, Strings:1\n"
                              "Strings=ktestmod, dll, C:\\Program Files\\Lumaro\n");
  HMODULE own = GetModuleHandle("markup.dll");
  ASSERT_TRUE(own);
  HINSTANCE caller = AfxGetResourceHandle();
  ASSERT_TRUE(StartLibrary(own, LibrarySteps()));
  HMODULE companion = ResourceModule();
  char path[MAX_PATH] = "";
  GetModuleFileName(companion, path, sizeof path);
  EXPECT_STREQ(path, "C:\\Program Files\\Lumaro\\ktestmod.dll");
  EXPECT_EQ(suitecommon::ResModule(), companion);
  EXPECT_EQ(AfxGetResourceHandle(), caller);
  {
    ResourceScope scope;
    char text[64] = "";
    // String 1 is loaded through the framework's handle, as ordinary code would do it, so the text
    // shows that the companion is really the source inside the scope.
    EXPECT_GT(LoadString(AfxGetResourceHandle(), 1, text, sizeof text), 0);
    EXPECT_STREQ(text, "Module string one");
  }
  EndLibrary(LibrarySteps());
  EXPECT_EQ(AfxGetResourceHandle(), caller);
}

}  // namespace
}  // namespace markup
