// The driver's entries in their order: create, documents, pages and bands,
// resets, aborts and deletion; the configuration module's document events;
// what CreateDC refuses.
#include <gtest/gtest.h>

#include "platform/ddi/tests/print_fixture.h"

namespace {

using Lifecycle = lumaro::test::PrinterTest;
using Strings = std::vector<std::string>;

TEST_F(Lifecycle, CreateDocumentPageAndDeleteCallTheEntriesInOrder) {
  HDC dc = Create();
  ASSERT_TRUE(dc) << GetLastError();
  int job = Start(dc, u"Letter");
  ASSERT_GT(job, 0);
  ASSERT_GT(StartPage(dc), 0);
  PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_EQ(Entries(), (Strings{"QueryDriverInfo", "EnableDriver", "DocumentEvent", "EnablePDEV", "CompletePDEV",
                                "EnableSurface", "DocumentEvent", "DocumentEvent", "StartDoc", "StartPage", "SendPage",
                                "EndDoc", "DisableSurface", "DisablePDEV", "DisableDriver"}))
      << Log();
}

}  // namespace
