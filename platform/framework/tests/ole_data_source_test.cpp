// COleDataSource on the clipboard: formats offered by delayed rendering,
// rendered through OnRenderGlobalData when another process asks, the source
// deleted when the clipboard is emptied. The clipboard tests' peer program
// asks and empties from its own process.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/framework/ole_data_source.h"
#include "platform/kernel/global_memory.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/user/input.h"
#include "platform/user/modal_loop.h"

namespace {

using lumaro::test::ChildProcess;

// sizeof counts the closing zero, so the rendered block and the received file are one byte longer
// than the visible text.
constexpr char kPicture[] = "a picture's bytes";

// Kept outside the class because the clipboard may delete a source at a time the test does not
// choose; the counts can still be read afterwards. SetUp resets them for each test.
int sources_alive = 0;
int renders = 0;
FORMATETC last_asked{};

class PictureSource : public COleDataSource {
 public:
  explicit PictureSource(bool answer) : answer_(answer) { ++sources_alive; }
  ~PictureSource() override { --sources_alive; }

  // Counts and records the request before deciding, so a refused render is visible too. On success
  // the new block is handed to the caller, who has to free it.
  BOOL OnRenderGlobalData(LPFORMATETC format, HGLOBAL* global) override {
    ++renders;
    last_asked = *format;
    if (!answer_) return FALSE;
    *global = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, sizeof(kPicture));
    std::memcpy(GlobalLock(*global), kPicture, sizeof(kPicture));
    GlobalUnlock(*global);
    return TRUE;
  }

 private:
  bool answer_;
};

class OleDataSourceTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    sources_alive = 0;
    renders = 0;
    last_asked = FORMATETC{};
    // Paired with OleUninitialize in TearDown; a test that ends OLE itself has to start it again.
    ASSERT_TRUE(AfxOleInit());
  }
  void TearDown() override { OleUninitialize(); }

  // Runs the peer to its end, serving this thread's messages meanwhile.
  static lumaro::test::ChildResult RunPeer(const std::vector<std::string>& args) {
    ChildProcess peer(CLIPBOARD_PEER, args);
    // The peer's request for delayed data is answered on this thread, so a plain wait would leave
    // both sides stuck. Wait(0) only looks whether the peer has ended, and messages are served
    // between looks, for up to 20 seconds.
    lumaro::user::PumpMessagesUntil([&] { return peer.Wait(0).has_value(); }, 20000);
    auto ended = peer.Wait(0);
    // If the peer has not ended in time the caller gets a default result, not an error.
    return ended ? *ended : lumaro::test::ChildResult{};
  }

  std::string OutPath() const { return root_.path() + "/got.bin"; }

  std::string Received() const {
    std::ifstream in(OutPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(OleDataSourceTest, AnotherProcessGetsTheRenderedDataAndEmptyingDeletesTheSource) {
  auto* source = new PictureSource(true);
  source->DelayRenderData(CF_DIB);
  // Once this succeeds the clipboard holds the source, and the test must not delete it.
  ASSERT_TRUE(source->SetClipboard());
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), source);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT)) << "only what was offered";
  // Offering a format renders nothing; the data is made only when somebody asks.
  EXPECT_EQ(renders, 0);

  auto got = RunPeer({"get", OutPath()});
  EXPECT_EQ(got.exit_code, 0) << got.err;
  // The length is given so that the closing zero is part of the comparison.
  EXPECT_EQ(Received(), std::string(kPicture, sizeof(kPicture)));
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(last_asked.cfFormat, CF_DIB);
  EXPECT_EQ(last_asked.dwAspect, DVASPECT_CONTENT);
  EXPECT_EQ(last_asked.lindex, -1);
  EXPECT_EQ(last_asked.tymed, TYMED_HGLOBAL);

  EXPECT_EQ(RunPeer({"empty"}).exit_code, 0);
  // The peer can be gone before this thread has handled the message about the emptied clipboard,
  // so pumping goes on until the source is deleted.
  lumaro::user::PumpMessagesUntil([] { return sources_alive == 0; }, 5000);
  EXPECT_EQ(sources_alive, 0) << "the clipboard let go of it";
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
}

TEST_F(OleDataSourceTest, ARenderAnsweringFalseLeavesTheAskerWithoutData) {
  auto* source = new PictureSource(false);
  source->DelayRenderData(CF_DIB);
  ASSERT_TRUE(source->SetClipboard());
  EXPECT_EQ(RunPeer({"get", OutPath()}).exit_code, 3);
  // The request did arrive and was refused; the asker's exit code alone would not show that.
  EXPECT_EQ(renders, 1);
}

TEST_F(OleDataSourceTest, ASecondSourceReplacesTheFirstAndAFlushLeavesItsData) {
  auto* first = new PictureSource(true);
  first->DelayRenderData(CF_DIB);
  ASSERT_TRUE(first->SetClipboard());
  auto* second = new PictureSource(true);
  second->DelayRenderData(CF_TEXT);
  ASSERT_TRUE(second->SetClipboard());
  // Two sources were made, and setting the second released the first.
  EXPECT_EQ(sources_alive, 1);
  EXPECT_EQ(COleDataSource::GetClipboardOwner(), second);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));

  // Flushing renders what the second source offers into the clipboard and then lets the source go.
  // The single render is its own, since nobody ever asked the first one.
  COleDataSource::FlushClipboard();
  EXPECT_EQ(sources_alive, 0);
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(lumaro::user::ClipboardText(), kPicture);
}

TEST_F(OleDataSourceTest, WithoutOleTheCallerKeepsTheSource) {
  // Undoes the start made in SetUp, so that SetClipboard has to fail.
  OleUninitialize();
  // Held by a smart pointer, unlike in the other tests, because a failed SetClipboard leaves the
  // caller as owner.
  auto source = std::make_unique<PictureSource>(true);
  source->DelayRenderData(CF_DIB);
  EXPECT_FALSE(source->SetClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  source.reset();
  EXPECT_EQ(sources_alive, 0);
  // Started again so that the OleUninitialize in TearDown has its counterpart.
  ASSERT_TRUE(AfxOleInit());
}

TEST_F(OleDataSourceTest, TheDataObjectAnswersOnlyWhatWasOffered) {
  auto* source = new PictureSource(true);
  source->DelayRenderData(CF_DIB);
  // No clipboard is involved here: the test keeps the only reference to the source and gives it up
  // through this interface at the end.
  IDataObject* data = source->GetDataObject();
  struct Case {
    const char* what;
    FORMATETC format;
    HRESULT want;
  };
  // The medium is a set of bits, and a request passes if global memory is among them: HGLOBAL |
  // FILE is answered, FILE alone is not. Format and aspect must match exactly.
  const Case cases[] = {
      {"offered", {CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, S_OK},
      {"other media too", {CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_FILE}, S_OK},
      {"another format", {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
      {"another aspect", {CF_DIB, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
      {"a file only", {CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_FILE}, DV_E_FORMATETC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FORMATETC format = c.format;
    EXPECT_EQ(data->QueryGetData(&format), c.want);
    STGMEDIUM medium{};
    EXPECT_EQ(data->GetData(&format, &medium), c.want);
    if (c.want == S_OK) {
      EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
      EXPECT_EQ(GlobalSize(medium.hGlobal), sizeof(kPicture));
    }
    // Frees the block after a success; after a refusal the medium is still all zero, which means
    // there is nothing to free.
    ReleaseStgMedium(&medium);
  }
  void* unknown = nullptr;
  ASSERT_EQ(data->QueryInterface(IID_IUnknown, &unknown), S_OK);
  // QueryInterface added a second reference, so this Release leaves 1, and the next one leaves 0
  // and deletes the source.
  EXPECT_EQ(static_cast<IUnknown*>(unknown)->Release(), 1u);
  EXPECT_EQ(data->Release(), 0u);
  EXPECT_EQ(sources_alive, 0);
}

}  // namespace
