// The status window's display model: per state the rows chosen, the message
// text, caption, help link, animation, icon set and buttons, and what it
// asks of the window.
#include <gtest/gtest.h>

#include <map>

#include "devgate/stat/stat_model.h"
#include "devgate/stat/stat_tables.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// Records what the model asks; strings are "<id>" except the few the
// texts below spell out.
class FakeWindow : public StatEffects {
 public:
  void Repaint(StatArea) override { ++repaints; }
  // Show and Hide write the flag that Visible reports, so the model's next question gets the
  // answer a real window would give.
  void Show() override {
    visible = true;
    ++shows;
  }
  void Hide(bool) override {
    visible = false;
    ++hides;
  }
  void ShowButtons(std::uint32_t word) override { buttons = word; }
  bool Visible() override { return visible; }
  void Launch(const std::string& program, const std::string& arguments) override {
    launched.push_back(program + " " + arguments);
  }
  void PhotoIcon(bool shown) override { photo.push_back(shown); }
  // The stored bytes are copied out before the result is returned, so a false upload_ok would
  // still leave the record filled.
  bool UploadCounters(std::vector<std::uint8_t>& record) override {
    record = counters;
    return upload_ok;
  }
  // The map looks the key up by its text, not its pointer. A key that was not set reads as 0 and
  // gets an entry; pens behaves the same way.
  LONG ReadPenCounter(LPCSTR key) override { return cache[key]; }
  void WritePenCounter(LPCSTR key, LONG value) override { cache[key] = value; }
  DWORD DecodedPen(DWORD index) override { return pens[index]; }
  void PostReset(bool disconnected) override { resets.push_back(disconnected); }
  // An unlisted id comes back as its own number in angle brackets, so an expected text of "<9871>"
  // means that the model asked for string 9871.
  std::string String(UINT id) override {
    static const std::map<UINT, std::string> kTexts = {
        {9892, "Copying..."}, {9895, "Scanning..."}, {9897, "Page"}, {9996, "of"}, {9997, "Copy"},
        {9907, "Your QX Lumaro Series 5300 is ready."}, {9954, "Your fax has been sent."}};
    auto it = kTexts.find(id);
    return it != kTexts.end() ? it->second : "<" + std::to_string(id) + ">";
  }

  bool visible = false;
  int repaints = 0, shows = 0, hides = 0;
  std::uint32_t buttons = 0;
  std::vector<std::string> launched;
  std::vector<bool> photo, resets;
  std::vector<std::uint8_t> counters;
  bool upload_ok = true;
  std::map<std::string, LONG> cache;
  std::map<DWORD, DWORD> pens;
};

// Runs the model on a state made from the template, with FakeWindow taking its requests. model_ is
// declared last because its constructor is given the other two members, and members are built in
// declaration order.
class StatModelTest : public ::testing::Test {
 protected:
  StatModelTest() : state_(StatStateTemplate()), model_(state_, window_) {}
  // The connected, idle device.
  void Idle() {
    state_.window = 7;
    // Connected asks for a reset through PostReset, which the fake merely records. The reset
    // therefore has to be made by hand on the next line.
    model_.Connected();
    model_.Reset(false);
  }
  StatState state_;
  FakeWindow window_;
  StatModel model_;
};

TEST_F(StatModelTest, IdleScanningJammedAndOffLine) {
  Idle();
  EXPECT_EQ(state_.activity_row, 15);
  EXPECT_EQ(model_.MessageText(), "Your QX Lumaro Series 5300 is ready.\n");
  EXPECT_EQ(model_.Caption(), 9864u);
  EXPECT_EQ(model_.HelpLink(), 0u);
  EXPECT_EQ(model_.Animation(), 0);
  EXPECT_EQ(model_.IconSet(), 0);
  EXPECT_EQ(window_.buttons, 0u);

  model_.ValueChanged(1001, 0x02);  // scanning
  // The low byte is the page and the next byte the total: 0x0502 gives page 2 of 5.
  model_.ValueChanged(1012, 0x0502);
  EXPECT_EQ(state_.activity_row, 7);
  EXPECT_EQ(model_.MessageText(), "Scanning...\nPage 2 of 5\n");
  EXPECT_EQ(model_.Caption(), 9870u);
  EXPECT_EQ(model_.Animation(), 6);
  EXPECT_EQ(model_.IconSet(), 6);
  EXPECT_EQ(window_.buttons, 0x08u) << "Cancel";

  // The scan is not ended first, so the checks below show the error row taking precedence over the
  // running activity in text, caption, animation, icons and buttons.
  model_.ValueChanged(99, 0x02);  // paper jam
  EXPECT_EQ(state_.error_row, 1);
  EXPECT_EQ(model_.MessageText(), "<9871>");
  EXPECT_EQ(model_.Caption(), 9969u);
  EXPECT_EQ(model_.HelpLink(), 10040u);
  EXPECT_EQ(model_.Animation(), 7);
  EXPECT_EQ(model_.IconSet(), 8);
  EXPECT_EQ(window_.buttons, 0x20u) << "Help";
  EXPECT_TRUE(window_.visible) << "error popups are on by default";

  model_.Disconnected();
  ASSERT_EQ(window_.resets, (std::vector<bool>{false, true})) << "the connection, then the loss";
  // Object 99 was not set back to 0, so it is the reset that drops the error row.
  model_.Reset(true);
  EXPECT_EQ(state_.error_row, kNoRow);
  EXPECT_EQ(state_.activity_row, 1);
  EXPECT_EQ(model_.MessageText(), "<9890>");
  EXPECT_EQ(model_.Caption(), 9959u);
  EXPECT_EQ(model_.HelpLink(), 10010u);
  EXPECT_EQ(model_.IconSet(), 13);
}

TEST_F(StatModelTest, FaxResultsAndTheirPairs) {
  Idle();
  // Set explicitly, so that the check for a visible window does not rest on the template's value.
  state_.status_popups = 1;
  model_.ValueChanged(83, 1);
  EXPECT_EQ(state_.event_row, 0);
  EXPECT_EQ(model_.MessageText(), "Your fax has been sent.");
  EXPECT_EQ(window_.buttons, kStatButtonOk | kStatButtonFaxLog);
  EXPECT_TRUE(window_.visible);
  model_.ClearEvent(true, false);
  EXPECT_EQ(state_.event_row, kNoRow);

  model_.ValueChanged(28, 712);
  EXPECT_EQ(state_.event_row, 20) << "idle: the fax-send flags take part";
  model_.ValueChanged(83, 7);
  EXPECT_EQ(state_.event_row, 20) << "the row of the pair stays";
  // This one change leaves both slots at 0 and takes row 20 away without a ClearEvent call.
  model_.ValueChanged(28, 710);
  EXPECT_EQ(state_.values[11], 0);
  EXPECT_EQ(state_.values[9], 0);
  EXPECT_EQ(state_.event_row, kNoRow);
}

TEST_F(StatModelTest, CopyLinesAndTheReadyDocumentChange) {
  Idle();
  model_.ValueChanged(1001, 0x04);
  // From the lowest byte up: page 2, of 5 pages, copy 1, of 3 copies.
  model_.ValueChanged(1014, 0x03010502);
  EXPECT_EQ(model_.MessageText(), "Copying...\nPage 2 of 5\nCopy 1 of 3\n");
  model_.ValueChanged(1001, 0);

  state_.status_popups = 1;
  model_.ValueChanged(1003, 2);
  EXPECT_EQ(state_.activity_row, 13);
  // Set by hand because Hide would turn it off; finding it still true after the change shows that
  // the model did not leave the window hidden.
  window_.visible = true;
  model_.ValueChanged(1003, 1);
  EXPECT_EQ(state_.activity_row, 15);
  EXPECT_TRUE(window_.visible) << "document loaded to ready leaves the window";
}

TEST_F(StatModelTest, CopyLineResultRowSixtyOneMatchesOnlyItsValue) {
  Idle();
  model_.ValueChanged(1001, 0x04);
  // 5 is not zero and still chooses no row, so a test for a non-zero value would not be enough for
  // row 61.
  model_.ValueChanged(152, 5);
  EXPECT_EQ(state_.event_row, kNoRow);
  model_.ValueChanged(152, -1);
  EXPECT_EQ(state_.event_row, 61);
}

TEST_F(StatModelTest, PenChangePromptsForAlignment) {
  Idle();
  window_.cache["BlackPriorToPenChange"] = 300;
  // Two little-endian 32-bit counts lie at offsets 18 and 38. The second ends at 38 + 4 = 42, so
  // 42 bytes is the shortest record that holds both.
  window_.counters.assign(42, 0);
  lumaro::StoreLE32(window_.counters.data() + 18, 12);
  lumaro::StoreLE32(window_.counters.data() + 38, 500);
  model_.ValueChanged(21, 0x04);
  EXPECT_EQ(state_.pen_change, 0) << "turning the bit on is no new pen";
  // Put back so that the second step starts from 300 whatever the first one stored. Clearing the
  // bit then meets a black count of 12 against the cached 300.
  window_.cache["BlackPriorToPenChange"] = 300;
  model_.ValueChanged(21, 0);
  EXPECT_EQ(state_.pen_change, 1);
  EXPECT_EQ(window_.buttons, kStatButtonAlign | kStatButtonCancel | kStatButtonHelp);
  EXPECT_EQ(model_.Caption(), 9978u);
  EXPECT_EQ(model_.HelpLink(), 10024u);
  EXPECT_EQ(window_.cache["BlackPriorToPenChange"], 12);
  EXPECT_EQ(window_.cache["ColorPriorToPenChange"], 500);
}

// A counters record too short for both counts: no prompt, counts kept.
TEST_F(StatModelTest, AShortCountersRecordIsNoReading) {
  Idle();
  window_.cache["BlackPriorToPenChange"] = 300;
  // One byte short: the last byte of the second count would be at offset 41. The bit goes on and
  // off as in the test above, so the prompt's absence comes from the length.
  window_.counters.assign(41, 0);
  model_.ValueChanged(21, 0x04);
  model_.ValueChanged(21, 0);
  EXPECT_EQ(state_.pen_change, 0);
  EXPECT_EQ(window_.cache["BlackPriorToPenChange"], 300);
}

TEST_F(StatModelTest, LowInkStartsTheOrderingProgramAndPhotoPenAddsItsIcon) {
  Idle();
  model_.ValueChanged(126, 1);
  EXPECT_EQ(window_.launched, std::vector<std::string>{"inkorder.exe 1"});
  // The pen's value is put in place before object 125 changes, since that change is what makes the
  // model look at it.
  window_.pens[116] = 0x00030002;
  model_.ValueChanged(125, 0x02);
  EXPECT_EQ(window_.photo, std::vector<bool>{true});
  window_.pens[116] = 0x00010001;
  model_.ValueChanged(125, 0);
  EXPECT_EQ(window_.photo, (std::vector<bool>{true, false}));
}

TEST_F(StatModelTest, FrontPanelLinesLoseBackspacesAndStayBounded) {
  Idle();
  // Backspaces are dropped without erasing what precedes them; erasing would give "CO 1".
  model_.ValueChanged(17, 0, "COPY\b\b 1");
  EXPECT_STREQ(state_.lines[0], "COPY 1");
  model_.ValueChanged(19, 0, std::string(400, 'x'));
  EXPECT_EQ(std::string(state_.lines[1]).size(), 255u);
}

}  // namespace
}  // namespace devgate
