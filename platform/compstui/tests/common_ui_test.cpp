// The common property sheet UI on its own, with a sheet function of the
// test: the reasons in order, the page information at the copy's dwSize,
// set results, the answers, the owner disabled while the sheet runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/compstui/compstui.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/property_sheet_page.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/resources.h"
#include "platform/testing/test_root.h"
#include "platform/user/window.h"

namespace {

// What the sheet function of the test saw, and what it is asked to do.
struct Script {
  std::vector<std::string> events;
  // Each entry goes into dwSize as it stands, even when it is not the record's true size. Sheet
  // has room for four records, so four entries are the limit.
  std::vector<DWORD> recordSizes{sizeof(PROPSHEETPAGE)};  // one page per entry
  UINT firstTemplate = 100;
  // What the add function answered for each entry, in the same order: a page handle, or 0 for a
  // refused record.
  std::vector<LONG_PTR> added;
  // Belongs to the running CommonPropertySheetUIW call and dangles once that call returns.
  PROPSHEETUI_INFO* info = nullptr;
  HWND owner;
  bool ownerDisabled = false;
  bool pagesGoneAtDestroy = false;
  std::vector<HWND> pageWindows;
  // Zero or less makes reason 0 fail.
  LONG initAnswer = 1;
  LONG nested = 0;
  bool tryNested = false;
  PFN_CommonPropertySheetUIW entry = nullptr;
};
// Sheet and PageProc are plain callbacks and find the test's state through this pointer, so it
// must be set before the entry point is called.
Script* script = nullptr;

// A page record with room after it: the common UI copies dwSize bytes only.
struct BigRecord {
  PROPSHEETPAGE page;
  std::uint8_t extra[64];
};

INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    // lparam is the address of the module's copy, not of the record in Sheet; the PSPINFO starts
    // dwSize bytes further on.
    const auto* record = reinterpret_cast<const PROPSHEETPAGE*>(lparam);
    const auto* info = reinterpret_cast<const PSPINFO*>(reinterpret_cast<const std::uint8_t*>(record) + record->dwSize);
    script->events.push_back("page " + std::to_string(record->lParam) + " info " + std::to_string(info->cbSize) +
                             (info->hComPropSheet == script->info->hComPropSheet ? " sheet" : " other") +
                             (info->pfnComPropSheet == script->info->pfnComPropSheet ? " callback" : ""));
    script->pageWindows.push_back(hwnd);
    // The information lies inside the module's copy, which outlives the page window, so the
    // pointer can be kept for PSN_APPLY.
    SetWindowLongPtr(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(info));
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    const auto* n = reinterpret_cast<const NMHDR*>(lparam);
    if (n->code == PSN_APPLY) {
      // The page reports its result as the driver's pages do.
      const auto* info = reinterpret_cast<const PSPINFO*>(GetWindowLongPtr(hwnd, DWLP_USER));
      script->events.push_back("apply");
      // With the page's own handle the module calls Sheet with reason 3 before this call returns,
      // which puts "reason 3" right after "apply" in the events.
      info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_RESULT, static_cast<LPARAM>(info->hCPSUIPage.Value()), 1);
    }
    // Zero serves every notification here: it lets the page be left after PSN_KILLACTIVE and is
    // PSNRET_NOERROR for PSN_APPLY.
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, 0);
    return TRUE;
  }
  return FALSE;
}

LONG Sheet(PROPSHEETUI_INFO* info, LPARAM lparam) {
  script->info = info;
  script->events.push_back("reason " + std::to_string(info->Reason));
  switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT: {
      EXPECT_EQ(info->cbSize, sizeof(PROPSHEETUI_INFO));
      EXPECT_EQ(info->lParamInit, lparam);
      // The outer call has already marked the thread as busy, so this one is refused before it
      // reaches Sheet; there is no recursion and script->info stays that of the outer sheet.
      if (script->tryNested) script->nested = script->entry(HWND{}, Sheet, 0, nullptr);
      static BigRecord records[4];
      for (std::size_t i = 0; i < script->recordSizes.size(); ++i) {
        BigRecord& r = records[i];
        std::memset(r.extra, 0xEE, sizeof r.extra);
        r.page = PROPSHEETPAGE{};
        r.page.dwSize = script->recordSizes[i];
        r.page.pszTemplate = MAKEINTRESOURCE(i == 0 ? script->firstTemplate : 110);
        r.page.pfnDlgProc = PageProc;
        r.page.lParam = static_cast<LPARAM>(i + 1);
        script->added.push_back(info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PROPSHEETPAGEW,
                                                      reinterpret_cast<LPARAM>(&r.page), 0));
      }
      EXPECT_EQ(info->pfnComPropSheet(info->hComPropSheet, 77, 0, 0), 0) << "an unknown function";
      // -1 becomes 0xFFFFFFFF, while handles count up from 0x5100, so neither the sheet nor a page
      // matches.
      EXPECT_EQ(info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_RESULT, -1, 1), 0) << "a handle never given";
      return script->initAnswer;
    }
    case PROPSHEETUI_REASON_GET_INFO_HEADER: {
      auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lparam);
      header->Flags = PSUIHDRF_PROPTITLE | PSUIHDRF_NOAPPLYNOW;
      // Static because the module reads pTitle after this function has returned.
      static char16_t title[] = u"Test Printer";
      header->pTitle = title;
      return 1;
    }
    case PROPSHEETUI_REASON_SET_RESULT: {
      auto* set = reinterpret_cast<SETRESULT_INFO*>(lparam);
      script->events.push_back("set result " + std::to_string(set->Result) +
                               (static_cast<LONG_PTR>(set->hSetResult.Value()) == script->added[0] ? " from page 1" : ""));
      return 1;
    }
    case PROPSHEETUI_REASON_DESTROY:
      // Starts true and is cleared by any window still alive, so it also stays true when no page
      // window was made.
      script->pagesGoneAtDestroy = true;
      for (HWND w : script->pageWindows) script->pagesGoneAtDestroy &= !IsWindow(w);
      // Handle 0 stands for the sheet itself: the value is stored directly, without a reason 3
      // call. The module copies the result out after reason 2, so 42 still reaches the caller.
      info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_RESULT, 0, 42);
      return 1;
    default: return 0;
  }
}

// Loads the module by name as a driver host would, points script at the fixture's own Script and
// keeps an owner window whose enabled state can be watched.
class CommonUiTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    module_ = LoadLibrary("compstui.dll");
    ASSERT_TRUE(module_);
    s_.entry = reinterpret_cast<PFN_CommonPropertySheetUIW>(GetProcAddress(module_, "CommonPropertySheetUIW"));
    ASSERT_TRUE(s_.entry);
    script = &s_;
    owner_ = CreateWindowEx(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND{}, HMENU{}, HINSTANCE{},
                            nullptr);
  }
  void TearDown() override {
    // Goes first because the responder set by Open holds this fixture's address.
    lumaro::dialog::ClearModalResponder();
    if (owner_) DestroyWindow(owner_);
    script = nullptr;
    if (module_) FreeLibrary(module_);
  }
  // The entry point blocks until the sheet ends, so the responder must be in place beforehand; it
  // looks at the open sheet and then clicks the given button to end it.
  LONG Open(int button, DWORD* result) {
    lumaro::dialog::SetModalResponder(
        [this, button](HWND sheet) {
          char caption[128] = {};
          GetWindowText(sheet, caption, sizeof caption);
          caption_ = caption;
          // Has to be read while the sheet is up, since the owner is enabled again afterwards.
          s_.ownerDisabled = !IsWindowEnabled(owner_);
          // The sheet window's Apply button id. The lookup comes before the click because the
          // sheet may be gone after it.
          apply_ = GetDlgItem(sheet, 0x3021);
          lumaro::dialog::ClickDlgItem(sheet, button);
        },
        30000);
    return s_.entry(owner_, Sheet, 1234, result);
  }
  HMODULE module_{};
  HWND owner_;
  HWND apply_;
  std::string caption_;
  Script s_;
};

TEST_F(CommonUiTest, OkRunsTheReasonsInOrderAndAppliesThePage) {
  DWORD result = 0;
  EXPECT_EQ(Open(IDOK, &result), CPSUI_OK);
  // The page appears after reason 1 because the window is built from the header's answers, and
  // reason 2 comes last, once the page windows are destroyed.
  EXPECT_EQ(s_.events, (std::vector<std::string>{"reason 0", "reason 1", "page 1 info " + std::to_string(sizeof(PSPINFO)) +
                                                                               " sheet callback",
                                                 "apply", "reason 3", "set result 1 from page 1", "reason 2"}));
  EXPECT_EQ(caption_, "Test Printer Properties");
  EXPECT_FALSE(apply_) << "no Apply with PSUIHDRF_NOAPPLYNOW";
  EXPECT_TRUE(s_.ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_TRUE(s_.pagesGoneAtDestroy);
  EXPECT_EQ(result, 42u) << "set at reason 2 through the sheet's own handle";
}

TEST_F(CommonUiTest, CancelAppliesNothing) {
  DWORD result = 0;
  EXPECT_EQ(Open(IDCANCEL, &result), CPSUI_CANCEL);
  // The page hears PSN_RESET instead, which PageProc answers without recording an event.
  EXPECT_EQ(std::count(s_.events.begin(), s_.events.end(), "apply"), 0);
  EXPECT_EQ(s_.events.back(), "reason 2");
}

TEST_F(CommonUiTest, RecordsOfALyingSizeAreRefused) {
  // The first is below the smallest record and 70000 is above the limit of 65536; both are refused
  // before a byte is copied. The third covers the record and its extra bytes.
  s_.recordSizes = {sizeof(PROPSHEETPAGE) - 4, 70000, sizeof(BigRecord)};
  DWORD result = 0;
  EXPECT_EQ(Open(IDOK, &result), CPSUI_OK);
  ASSERT_EQ(s_.added.size(), 3u);
  EXPECT_EQ(s_.added[0], 0);
  EXPECT_EQ(s_.added[1], 0);
  EXPECT_NE(s_.added[2], 0) << "a larger record is copied whole, its page information after it";
  // The two refused records leave no tab behind, so the third page is the first one shown.
  ASSERT_EQ(s_.pageWindows.size(), 1u);
}

TEST_F(CommonUiTest, NoPageOrAFailedStartAnswersNegative) {
  s_.recordSizes = {};
  DWORD result = 0;
  EXPECT_LT(Open(IDOK, &result), 0);
  // A separate Script keeps the events of the first call out of the second check.
  Script again;
  again.entry = s_.entry;
  again.initAnswer = 0;
  script = &again;
  EXPECT_LT(again.entry(owner_, Sheet, 0, &result), 0);
  // A failed reason 0 ends the call at once: neither the header nor reason 2 follows, although a
  // page had been added.
  EXPECT_EQ(again.events, std::vector<std::string>{"reason 0"});
}

TEST_F(CommonUiTest, APageWithoutItsTemplateIsNotShownAndTheSheetEndsAsCancelled) {
  s_.firstTemplate = 155;  // not in this module
  DWORD result = 0;
  bool opened = false;
  lumaro::dialog::SetModalResponder([&](HWND) { opened = true; }, 30000);
  // Called directly, since no window opens and there is no button to click: with no template
  // loaded the sheet answers IDCANCEL before any dialog is made.
  EXPECT_EQ(s_.entry(owner_, Sheet, 1234, &result), CPSUI_CANCEL);
  EXPECT_FALSE(opened);
  EXPECT_NE(s_.added[0], 0) << "the record itself was sound";
  EXPECT_TRUE(s_.pageWindows.empty());
  EXPECT_EQ(s_.events.back(), "reason 2");
}

TEST_F(CommonUiTest, ASecondSheetDuringASheetIsRefused) {
  s_.tryNested = true;
  DWORD result = 0;
  // The refused inner call must leave the outer sheet able to run to its normal end.
  EXPECT_EQ(Open(IDOK, &result), CPSUI_OK);
  EXPECT_LT(s_.nested, 0);
}

}  // namespace
