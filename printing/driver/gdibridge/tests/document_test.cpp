// The document: the page order of copies, collation, reverse order, N-up and
// manual duplex through RenderJob; the configuration from the devmode; and
// the failures that stop a job where they occur.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/kernel/debug_output.h"
#include "printing/driver/gdibridge/tests/drawing_spy.h"
#include "printing/driver/gdibridge/tests/driver_fixture.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Drives Document with dummy pages and reads from a drawing spy which logical pages were rendered,
// in what order and from which paper source. Job assembles a context, a document and its pages;
// PromptTest swaps the library that asks the user to turn the paper between the two passes of
// manual duplex. The later tests check how a devmode becomes a layout and how pagelets are
// numbered. The spy and this counter are global, so a test that reads one has to reset it first.
// The counter is global because it must outlive the pages it counts.
int g_destroyed = 0;

class TestPage : public Page {
 public:
  std::int32_t Render(DeviceContext*, std::uint16_t, int) override { return 0; }
  std::int32_t DestroyPage(DeviceContext*, int) override {
    ++g_destroyed;
    return 0;
  }
};

// A document whose pages are there as a spooled job's are at its end.
class TestDocument : public Document {
 public:
  using Document::Document;
  // Puts a page straight into the list. RegisterPage would print it at once in a job that need not
  // be spooled.
  void Add(Page* page) { pages.Add(page); }
};

// The context is declared before the document, which was given its address, so the document is
// destroyed first.
struct Job {
  DeviceContext context;
  std::unique_ptr<TestDocument> document;
  explicit Job(std::uint16_t copies, std::uint32_t pages, std::function<void(Document&)> configure = {}) {
    // A context without this mark is refused by the document's constructor, so it has to be set
    // before the document is made.
    context.sizeMark = kDeviceContextSize;
    std::int32_t result = 0;
    document = std::make_unique<TestDocument>(&context, &result);
    document->copies = copies;
    // Runs after copies is set, so a configuration may override the count given to the
    // constructor.
    if (configure) configure(*document);
    // Has to follow the configuration, from whose layout fields the wizard is set up.
    document->ConfigureNUpWizard();
    for (std::uint32_t i = 0; i < pages; ++i) document->Add(new TestPage());
  }
};

// A root whose program directory holds the stand-in prompt as "drvsheet.dll".
class PromptTest : public lumaro::test::RootedTest {
 protected:
  void Stage(const char* fake) {
    namespace fs = std::filesystem;
    const fs::path dir = root_.ProgramDirectory();
    // The real module is staged in every root: the stand-in takes its name.
    fs::remove(dir / "drvsheet.dll");
    fs::create_symlink(fs::read_symlink(dir / fake), dir / "drvsheet.dll");
  }
  static void Answer(int answer) {
    WritePrivateProfileString("sheet", "answer", std::to_string(answer).c_str(), "C:\\fakesheet.ini");
  }
  // Returns the whole debug log, one line per prompt, so the prompts of several jobs in one test
  // add up. A missing log gives an empty list.
  static std::vector<std::string> Prompts() {
    std::ifstream in(lumaro::DebugLogPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

std::vector<int> LogicalPages() {
  std::vector<int> pages;
  for (const RenderCall& c : DrawingSpy::Get().renders) pages.push_back(c.logicalPage);
  return pages;
}

// Sets the fields directly, bypassing the devmode rules that would derive reverse order and
// collation from duplex.
void Duplex(Document& d) { d.duplex = d.reverseOrder = d.collateCopies = d.longEdgeBinding = 1; }

// The physical count includes blank sides while the rendered list omits them, so five pages in
// duplex give 6 sides but 5 renders.
struct OrderCase {
  const char* what;
  std::uint16_t copies;
  std::uint32_t pages;
  std::function<void(Document&)> configure;
  std::vector<int> logical;  // rendered, in order; blank sides are not rendered
  std::uint32_t physical;
};

TEST_F(PromptTest, PhysicalPagesComeInTheOrderOfTheLayout) {
  // Without a usable prompt the duplex rows would fall back to single-sided printing and a
  // different order.
  Stage("gbfakesheet.dll");
  const auto collated = [](Document& d) { d.collateCopies = 1; };
  const auto uncollated = [](Document& d) { d.collateCopies = 0; };
  const auto reversed = [](Document& d) { d.collateCopies = d.reverseOrder = 1; };
  const auto twoUp = [](Document& d) { d.pagesPerSheet = 2, d.collateCopies = 1; };
  const auto twoUpDuplex = [](Document& d) { Duplex(d), d.pagesPerSheet = 2; };
  // In duplex the fronts run backwards and the backs forwards. Five pages are padded to six sides
  // on three sheets: 4 2 0, then 1 3 and a blank. With two copies each pass is repeated as a
  // whole: 2 0 2 0, then 1 3 1 3. With two pages per sheet, a render carries the first logical
  // page of its sheet, so five pages give 0, 2, 4.
  const OrderCase cases[] = {
      {"five pages duplex: fronts 4 2 0, backs 1 3 and a blank", 1, 5, Duplex, {4, 2, 0, 1, 3}, 6},
      {"four pages duplex, two copies", 2, 4, Duplex, {2, 0, 2, 0, 1, 3, 1, 3}, 8},
      {"three pages, two copies, collated", 2, 3, collated, {0, 1, 2, 0, 1, 2}, 6},
      {"three pages, two copies, not collated", 2, 3, uncollated, {0, 0, 1, 1, 2, 2}, 6},
      {"three pages, two copies, reversed", 2, 3, reversed, {2, 1, 0, 2, 1, 0}, 6},
      {"two per sheet, five pages", 1, 5, twoUp, {0, 2, 4}, 3},
      {"one page duplex: no padding", 1, 1, Duplex, {0}, 1},
      {"one N-up sheet duplex: no padding", 1, 2, twoUpDuplex, {0}, 1},
  };
  for (const OrderCase& c : cases) {
    DrawingSpy::Get().Clear();
    Job job(c.copies, c.pages, c.configure);
    // Asked before rendering, because RenderJob empties the page list on which the count depends.
    EXPECT_EQ(job.document->JobWizardQueryNumPhysPages(), c.physical) << c.what;
    EXPECT_EQ(job.document->RenderJob(&job.context), 0) << c.what;
    EXPECT_EQ(LogicalPages(), c.logical) << c.what;
    EXPECT_EQ(job.document->Pages().Count(), 0u) << c.what;
  }
}

TEST(DocumentOrder, BlankSidesAreTheBacksOfTheLastSheetOfEachCopy) {
  // Three pages are padded to four sides, so two copies make 8. Sides 0 to 3 are the fronts of
  // both copies and 4 to 7 the backs, where page 1 alternates with the blank.
  Job job(2, 3, Duplex);
  std::vector<int> blanks;
  for (std::uint32_t i = 0; i < job.document->JobWizardQueryNumPhysPages(); ++i)
    if (job.document->JobWizardIsPageBlank(i)) blanks.push_back(static_cast<int>(i));
  EXPECT_EQ(job.document->JobWizardQueryNumPhysPages(), 8u);
  EXPECT_EQ(blanks, (std::vector<int>{5, 7})) << "the second pass: 1, blank, 1, blank";
}

TEST(DocumentOrder, ThePageArithmeticPassesSixteenBits) {
  // 99 * 700 is 69300, which would wrap to 3764 in sixteen bits. Side 69299 is the last page of
  // the last copy, since 69299 - 98 * 700 = 699.
  Job job(99, 700, [](Document& d) { d.collateCopies = 1; });
  EXPECT_EQ(job.document->JobWizardQueryNumPhysPages(), 69300u);
  EXPECT_EQ(job.document->JobWizardQueryLogPage(69299), 699u);
  EXPECT_EQ(job.document->JobWizardQueryLogPage(65536), 436u) << "65536 mod 700";
  DrawingSpy::Get().Clear();
  EXPECT_EQ(job.document->RenderJob(&job.context), 0);
  EXPECT_EQ(DrawingSpy::Get().renders.size(), 69300u);
}

TEST(DocumentOrder, AFailingRendererStopsTheJobThere) {
  g_destroyed = 0;
  DrawingSpy::Get().Clear();
  // Counted from 0, so the third render is the first to fail; it is still recorded, which makes
  // three renders. Set after Clear, as the next test relies on Clear to lift it.
  DrawingSpy::Get().failRenderFrom = 2;
  // The configuration raises the copies to 2, so ten sides would be due if the job went on.
  Job job(1, 5, [](Document& d) { d.collateCopies = 1, d.copies = 2; });
  // The renderer's own code comes back unchanged instead of being replaced by a general one.
  EXPECT_EQ(job.document->DocumentComplete(&job.context), -77);
  EXPECT_EQ(DrawingSpy::Get().renders.size(), 3u) << "nothing after the failing page";
  // The first copy's pages are still held for the second copy when the job stops, so all five have
  // to be released here.
  EXPECT_EQ(g_destroyed, 5) << "the pages not printed are destroyed";
  EXPECT_EQ(job.document->Pages().Count(), 0u);
}

TEST(DocumentOrder, APageOfAJobThatNeedNotBeSpooledPrintsAtOnce) {
  DrawingSpy::Get().Clear();
  Job job(3, 0, [](Document& d) { d.collateCopies = 0; });
  EXPECT_FALSE(job.document->DocNeedsJobSpooled());
  // The page is handed over: it is rendered once per copy within this call and is no longer in the
  // list afterwards.
  EXPECT_EQ(job.document->RegisterPage(&job.context, new TestPage()), 0);
  EXPECT_EQ(LogicalPages(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(job.document->Pages().Count(), 0u);
  // A null page is refused with the same code as a bad context.
  EXPECT_EQ(job.document->RegisterPage(&job.context, nullptr), kDocInvalidContext);
}

TEST_F(PromptTest, TheDuplexPromptAsksForTheBindingAndItsAnswerGoesOnOrCancels) {
  Stage("gbfakesheet.dll");
  DrawingSpy::Get().Clear();
  Job portrait(1, 5, Duplex);
  EXPECT_EQ(portrait.document->RenderJob(&portrait.context), 0);
  std::vector<int> sources;
  for (const RenderCall& c : DrawingSpy::Get().renders) sources.push_back(c.paperSource);
  // The three fronts use source 0 and the two backs source 1; the blank third back is not rendered
  // and leaves no entry.
  EXPECT_EQ(sources, (std::vector<int>{0, 0, 0, 1, 1})) << "paper source 1 from the second pass on";
  Job twoUp(1, 5, [](Document& d) { Duplex(d), d.pagesPerSheet = 2; });
  EXPECT_EQ(twoUp.document->RenderJob(&twoUp.context), 0);
  // One prompt for each job, between its passes, and both stand in the log because it is not
  // cleared in between.
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"DisplayDuplexDlg 56", "DisplayDuplexDlg 60"}))
      << "0x38 for the long edge, 0x3C for two pagelets a sheet";

  Answer(2);
  DrawingSpy::Get().Clear();
  Job cancelled(1, 4, Duplex);
  EXPECT_EQ(cancelled.document->DocumentComplete(&cancelled.context), kDocCancelled);
  // The prompt comes after the first pass, so by the time it is cancelled two of the four pages
  // are already printed.
  EXPECT_EQ(DrawingSpy::Get().renders.size(), 2u) << "the fronts only";
  EXPECT_EQ(cancelled.document->Pages().Count(), 0u);
}

// A missing prompt used to cancel the second pass: a duplex job printed its
// fronts only and ended as if it had printed whole.
TEST_F(PromptTest, WithoutItsPromptADuplexJobPrintsEveryPageSingleSided) {
  struct Case {
    const char* what;
    const char* staged;  // null: no "drvsheet.dll"
    std::uint16_t copies;
    std::uint32_t pages;
    std::vector<int> logical;  // sorted
  };
  const Case cases[] = {
      {"no library, three pages", nullptr, 1, 3, {0, 1, 2}},
      {"no library, four pages, two copies", nullptr, 2, 4, {0, 0, 1, 1, 2, 2, 3, 3}},
      {"no export, five pages: no blank padding", "gbfakesheetnx.dll", 1, 5, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    // The library is either absent or present without the function that is looked up; both must
    // lead to the same fallback.
    if (c.staged != nullptr)
      Stage(c.staged);
    else
      std::filesystem::remove(std::filesystem::path(root_.ProgramDirectory()) / "drvsheet.dll");
    DrawingSpy::Get().Clear();
    Job job(c.copies, c.pages, Duplex);
    EXPECT_EQ(job.document->DocumentComplete(&job.context), 0) << c.what;
    std::vector<int> printed = LogicalPages();
    // Sorted because this test is about no page being lost or doubled, not about the order of the
    // fallback.
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, c.logical) << c.what << ": every page of every copy";
    // Source 0 throughout shows that no second pass was begun.
    for (const RenderCall& r : DrawingSpy::Get().renders) EXPECT_EQ(r.paperSource, 0) << c.what;
  }
}

// A document whose prompt library goes away once its first sheet is printed.
class VanishingPromptDocument : public TestDocument {
 public:
  using TestDocument::TestDocument;
  // Must be set before rendering, since the override deletes whatever path it holds.
  std::filesystem::path staged;
  std::int32_t RenderSimplePage(DeviceContext* context, std::uint16_t page) override {
    // Runs for each page; after the first there is nothing left to remove, which the call reports
    // by returning false rather than throwing.
    std::filesystem::remove(staged);
    return TestDocument::RenderSimplePage(context, page);
  }
};

TEST_F(PromptTest, APromptThatGoesMissingBetweenThePassesCancelsTheJob) {
  Stage("gbfakesheet.dll");
  DrawingSpy::Get().Clear();
  DeviceContext context;
  context.sizeMark = kDeviceContextSize;
  std::int32_t result = 0;
  // Built by hand because Job creates a plain TestDocument; the context is again marked before the
  // document is made.
  VanishingPromptDocument document(&context, &result);
  document.staged = std::filesystem::path(root_.ProgramDirectory()) / "drvsheet.dll";
  document.copies = 1;
  Duplex(document);
  for (int i = 0; i < 4; ++i) document.Add(new TestPage());
  // The prompt was there when the job started, so duplex was chosen and the fronts are out.
  // Falling back to single sides is no longer possible, and the job ends as cancelled.
  EXPECT_EQ(document.DocumentComplete(&context), kDocCancelled);
  EXPECT_EQ(LogicalPages(), (std::vector<int>{2, 0})) << "the fronts, and the job fails";
}

struct ConfigCase {
  const char* what;
  std::function<void(NTDEVMODE&)> devmode;
  std::function<void(const Document&)> check;
};

TEST(DocumentConfig, TheDevmodeGivesOneLayoutAtMost) {
  // Values out of range are treated differently: too many poster tiles are cut to the limit of 10,
  // while an unsupported N-up count falls back to 1. Where two layouts conflict, N-up and VIEWGROW
  // cancel each other, but a poster wins over duplex.
  const ConfigCase cases[] = {
      {"N-up 2 with VIEWGROW: neither", [](NTDEVMODE& d) { d.dmPrivate.pagesPerSheet = 2, d.dmPrivate.viewGrow = 1; },
       [](const Document& d) { EXPECT_FALSE(d.IsNUpJob() || d.IsVGJob()); }},
      {"N-up 3: no N-up", [](NTDEVMODE& d) { d.dmPrivate.pagesPerSheet = 3; },
       [](const Document& d) { EXPECT_EQ(d.pagesPerSheet, 1); }},
      {"poster 12: 10 tiles", [](NTDEVMODE& d) { d.dmPrivate.posterTiles = 12; },
       [](const Document& d) { EXPECT_EQ(d.posterTiles, 10); }},
      {"poster with duplex: no duplex, reversed and collated",
       [](NTDEVMODE& d) {
         d.dmPrivate.posterTiles = 2;
         // The dmFields bit declares dmDuplex as valid, so a row that tests duplex sets both.
         d.dmPublic.dmFields |= DM_DUPLEX;
         d.dmPublic.dmDuplex = 2;
       },
       [](const Document& d) {
         EXPECT_TRUE(d.IsPosterJob() && !d.IsDuplexJob() && d.IsReverseOrderJob() && d.collateCopies);
       }},
      {"banner paper switches every layout off",
       [](NTDEVMODE& d) {
         // Several layouts are requested together with banner paper, so one check shows that each
         // of them is dropped.
         d.dmPrivate.banner = 1;
         d.dmPrivate.posterTiles = 4;
         d.dmPrivate.mirror = 1;
         d.dmPrivate.reverseOrder = 1;
       },
       [](const Document& d) { EXPECT_TRUE(!d.IsPosterJob() && !d.mirror && !d.reverseOrder && d.collateCopies); }},
      {"copies 0 print one", [](NTDEVMODE& d) { d.dmPublic.dmFields |= DM_COPIES, d.dmPublic.dmCopies = 0; },
       [](const Document& d) { EXPECT_EQ(d.copies, 1); }},
      {"copies -3 print one", [](NTDEVMODE& d) { d.dmPublic.dmFields |= DM_COPIES, d.dmPublic.dmCopies = -3; },
       [](const Document& d) { EXPECT_EQ(d.copies, 1); }},
      {"duplex 2 in portrait binds the long edge",
       [](NTDEVMODE& d) { d.dmPublic.dmFields |= DM_DUPLEX, d.dmPublic.dmDuplex = 2; },
       [](const Document& d) { EXPECT_TRUE(d.duplex && d.longEdgeBinding && d.reverseOrder); }},
      {"two collated copies are spooled",
       [](NTDEVMODE& d) {
         d.dmPublic.dmFields |= DM_COPIES | DM_COLLATE;
         d.dmPublic.dmCopies = 2;
         d.dmPublic.dmCollate = 1;
       },
       [](const Document& d) { EXPECT_TRUE(d.DocNeedsJobSpooled()); }},
      {"collated copies keep the document's page order",
       [](NTDEVMODE& d) {
         d.dmPublic.dmFields |= DM_COPIES | DM_COLLATE;
         d.dmPublic.dmCopies = 2;
         d.dmPublic.dmCollate = 1;
       },
       [](const Document& d) { EXPECT_TRUE(d.collateCopies && !d.reverseOrder); }},
      {"the private reverse order reverses and collates",
       [](NTDEVMODE& d) { d.dmPrivate.reverseOrder = 1; },
       [](const Document& d) { EXPECT_TRUE(d.collateCopies && d.reverseOrder); }},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.what);
    DeviceContext context;
    context.sizeMark = kDeviceContextSize;
    std::int32_t result = 0;
    Document document(&context, &result);
    NTDEVMODE devmode = SmallPage();
    // Removes the bits SmallPage may have set, so a row gets copies, duplex or collation only if
    // it asks for them. It has to come before the row's own change, which it would otherwise
    // erase.
    devmode.dmPublic.dmFields &= ~(DM_COPIES | DM_DUPLEX | DM_COLLATE);
    c.devmode(devmode);
    EXPECT_EQ(document.GetConfigFromDevmode(&devmode, 1), 0);
    c.check(document);
  }
}

TEST(DocumentConfig, CopyCountsAndFrozenConfigurations) {
  DeviceContext context;
  context.sizeMark = kDeviceContextSize;
  std::int32_t result = 0;
  Document frozen(&context, &result), other(&context, &result);
  // Zero is refused with an error code here, whereas a devmode asking for zero copies quietly
  // prints one; in both cases the count stays at 1.
  EXPECT_EQ(frozen.SetCopyCount(0), kDocZeroCopies);
  EXPECT_EQ(frozen.copies, 1);
  // From here on neither another document nor a devmode may change the configuration. The values
  // offered below all differ from the current ones, so any that got through would show.
  frozen.FreezeConfig();
  other.pagesPerSheet = 4;
  other.copies = 9;
  frozen.GetConfigFromOtherDocument(&other);
  NTDEVMODE devmode = SmallPage();
  devmode.dmPrivate.posterTiles = 3;
  frozen.GetConfigFromDevmode(&devmode, 1);
  EXPECT_EQ(frozen.copies, 1);
  EXPECT_EQ(frozen.pagesPerSheet, 1);
  EXPECT_EQ(frozen.posterTiles, 1);
  // Left without its size mark, so the constructor reports the bad context through result, its
  // only way to return a code.
  DeviceContext invalid;
  Document refused(&invalid, &result);
  EXPECT_EQ(result, kDocInvalidContext);
}

TEST(NUpWizardTest, PageletsAreNumberedByTheOptionsAndTurnedForLandscape) {
  NUpWizard w;
  w.pageletCount = 4;
  // With four pagelets on a 2 by 2 sheet, numbering across first gives y * 2 + x: (1, 0) is 1 and
  // (0, 1) is 2. Numbering down first gives x * 2 + y, so (1, 0) becomes 2.
  w.nUpOptions = {1, 1, 1, 0};
  EXPECT_EQ(w.QueryWhatPageletIsAtXY(1, 0), 1);
  EXPECT_EQ(w.QueryWhatPageletIsAtXY(0, 1), 2);
  w.nUpOptions.acrossFirst = 0;
  EXPECT_EQ(w.QueryWhatPageletIsAtXY(1, 0), 2);
  w.landscape = 1;  // leftToRight = !topToBottom (0), topToBottom = leftToRight (1), across first again
  // Right to left mirrors column 0 into column 1, and the first row stays first, which gives 0 * 2
  // + 1 = 1.
  EXPECT_EQ(w.QueryWhatPageletIsAtXY(0, 0), 1);
  // 0 is also the number of the first pagelet, so a caller cannot tell a position outside the
  // sheet from that one by the result.
  EXPECT_EQ(w.QueryWhatPageletIsAtXY(2, 0), 0) << "outside the sheet";
  w.pageletCount = 3;
  // The same position gave 1 with four pagelets, so the 0 comes from the unsupported count.
  EXPECT_EQ(w.QueryWhatPageletIsAtXY(0, 0), 0);
}

}  // namespace
}  // namespace gdibridge_test
