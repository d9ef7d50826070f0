// The adjust tests' fixture and recording page.
#include "viewer/docscope/tests/adjust_test_support.h"

#include "platform/dialog/scripted_input.h"
#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/frames/child_frames.h"

namespace docscope_test {

// Puts a recording object in the place of the page operations the adjust code asks for, and drives
// the viewer's dialog through window messages. RecordPage makes the bitmap in record_ and installs
// a source that builds a new RecordingPageOps over that same record at each request, so bitmap,
// call log and preset results outlive the objects handed out. TearDown takes the source away
// before it frees the bitmap. The helpers that type, scroll or click end with Settle, so a test
// can read values back at once.
int PageRecord::ResultOf(const std::string& name) const {
  // The first pair with the name wins; a later duplicate has no effect.
  for (const auto& [op, result] : results)
    if (op == name) return result;
  return kKitSuccess;
}

namespace {

class RecordingPageOps final : public docscope::adjust::PageOps {
 public:
  explicit RecordingPageOps(PageRecord* r) : r_(r) {}
  KitBitmap* PageBitmap() override { return &r_->page; }
  void BeginImageOperation(BOOL undo) override { Note("Begin " + std::to_string(undo)); }
  void EndImageOperation(int result, long context) override {
    Note("End " + std::to_string(result) + " " + std::to_string(context));
  }
  void ImageChanged(LPARAM hint) override { Note("Changed " + std::to_string(hint)); }
  void SetModified(BOOL modified) override { Note("Modified " + std::to_string(modified)); }
  void SetPageDiagonal(int diagonal) override { Note("Diagonal " + std::to_string(diagonal)); }
  int Rotate90() override { return Op("Rotate90"); }
  int Rotate180() override { return Op("Rotate180"); }
  int Rotate270() override { return Op("Rotate270"); }
  int FlipTopToBottom() override { return Op("FlipTopToBottom"); }
  int FlipRightToLeft() override { return Op("FlipRightToLeft"); }
  // Halves the requested box but keeps each side at 1 or more: 101 x 1 becomes 50 x 1. Like
  // PageBitmap it leaves no entry in the call log.
  int CreatePreviewBitmap(KitBitmap* record, int width, int height, BOOL) override {
    KitInitBitmap(record);
    return KitSize(&r_->page, std::max(1, width / 2), std::max(1, height / 2), kKitSizeSmooth, record);
  }

 private:
  void Note(const std::string& call) { r_->calls.push_back(call); }
  // Logs before it looks up the result, so an operation preset to fail still shows in the log.
  int Op(const std::string& name) {
    Note(name);
    return r_->ResultOf(name);
  }
  // Not owned; the record must outlive this object.
  PageRecord* r_;
};

}  // namespace

std::unique_ptr<docscope::adjust::PageOps> RecordingPage(PageRecord* record) {
  return std::make_unique<RecordingPageOps>(record);
}

void AdjustTest::SetUp() {
  ViewerTest::SetUp();
  KitInitBitmap(&record_.page);
}

void AdjustTest::TearDown() {
  // A test that ends early at a failed ASSERT can leave call recording on.
  KitRecordCalls(0);
  // The source RecordPage installs captures this fixture, so it must not outlive it.
  docscope::adjust::SetPageOpsSource({});
  if (record_.page.allocated) KitFreeBitmap(&record_.page);
  ViewerTest::TearDown();
}

void AdjustTest::RecordPage(int width, int height, int bits_per_pixel) {
  // A second call in one test replaces the page, so the earlier bitmap is released first.
  if (record_.page.allocated) KitFreeBitmap(&record_.page);
  KitInitBitmap(&record_.page);
  ASSERT_EQ(KitCreateBitmap(&record_.page, width, height, bits_per_pixel, kKitTopDown, nullptr, 0), kKitSuccess);
  KitFillBitmap(&record_.page, bits_per_pixel <= 8 ? 255 : 0xFFFFFF);
  docscope::adjust::SetPageOpsSource([this] { return RecordingPage(&record_); });
}

void AdjustTest::OpenColourPage(const std::string& arguments, const std::string& draw) {
  const std::string path = std::string(kImageDir) + "\\COLOUR.BMP";
  // The default shapes do not overlap: yellow covers x 30 to 109, and the circle, centre 170,100
  // and radius 40, begins at x 130.
  const std::string picture =
      draw.empty() ? "-size 240x160 gradient:red-blue \\( -size 80x60 xc:yellow \\) -geometry +30+20 -composite "
                     "-fill green -draw 'circle 170,100 170,140'"
                   : draw;
  ASSERT_TRUE(Shell("convert " + picture + " -type TrueColor '" + Host(path) + "'"));
  ASSERT_TRUE(Start(arguments + (arguments.empty() ? "" : " ") + "\"" + path + "\""));
  ASSERT_NE(Pane(), nullptr);
  Settle();
}

CViewrEditVw* AdjustTest::Pane() const {
  // A cast of null gives null, so a missing frame and an active child of another type both end as
  // no pane.
  auto* frame = dynamic_cast<CSplitterFrame*>(Frame() ? Frame()->MDIGetActive() : nullptr);
  return frame ? frame->GetEditPane() : nullptr;
}

HWND AdjustTest::Item(int id) const { return Dialog() ? ::GetDlgItem(Dialog()->m_hWnd, id) : HWND(); }

void AdjustTest::TypeInto(int id, const std::string& text) {
  HWND edit = Item(id);
  ASSERT_TRUE(edit);
  ::SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, -1);
  lumaro::dialog::TypeText(text);
  Settle();
}

std::string AdjustTest::TextOf(int id) const {
  char text[128] = {};
  ::GetWindowText(Item(id), text, sizeof text);
  return text;
}

void AdjustTest::Scroll(int slider_id, int code, int position) {
  // The position travels as 16 bits in the high word: -90 is sent as 0xFFA6. The dialog must be
  // open.
  SendMessage(Dialog()->m_hWnd, WM_HSCROLL, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(position)),
              static_cast<LPARAM>(Item(slider_id).Value()));
  Settle();
}

void AdjustTest::ClickItem(int id) {
  lumaro::dialog::Click(Item(id));
  Settle();
}

std::vector<std::string> AdjustTest::KitCalls(const std::string& prefix) const {
  std::vector<std::string> out;
  for (int i = 0; i < KitCallCount(); ++i) {
    std::string call = KitCallAt(i);
    if (call.rfind(prefix, 0) == 0) out.push_back(call);
  }
  return out;
}

std::string AdjustTest::PageBytes() const {
  KitBitmap* page = ActiveDoc() ? ActiveDoc()->GetPageBitmap() : nullptr;
  if (!page || !page->bits) return {};
  // The size is appended so that pages with equal bytes but different dimensions compare unequal.
  return std::string(reinterpret_cast<const char*>(page->bits),
                     static_cast<size_t>(page->bytes_per_line) * page->rows_allocated) +
         std::to_string(page->width) + "x" + std::to_string(page->height);
}

}  // namespace docscope_test
