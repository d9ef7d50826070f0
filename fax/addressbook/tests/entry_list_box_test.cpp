// The entry list box: rows carry the entries themselves (a temporary person
// without a number too), the search wraps round from its start row, and the
// first row goes like any other.
#include <memory>

#include "fax/addressbook/entry_list_box.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace dialcard::test {
namespace {

class EntryListBoxTest : public StoreTest {
 protected:
  void SetUp() override {
    InitQxlMfcDll(GetModuleHandle(nullptr));
    ASSERT_TRUE(host_.Create(910));
    RECT r{5, 5, 150, 100};
    ASSERT_TRUE(box_.Create(WS_VISIBLE | LBS_NOTIFY, r, &host_, 930));
    for (const char* last : {"Ames", "Baker", "Cole", "Dunn", "Eads"})
      persons_.push_back(std::make_unique<PersonEntry>("", "Al", last, "555", "", ""));
  }
  void TearDown() override { host_.DestroyWindow(); }
  CDialog host_;
  EntryListBox box_;
  std::vector<std::unique_ptr<PersonEntry>> persons_;
};

TEST_F(EntryListBoxTest, FindWrapsRoundAndAnyRowCanGo) {
  EXPECT_EQ(box_.FindEntry(-1, persons_[0].get()), -1) << "an empty list";
  for (auto& p : persons_) EXPECT_GE(box_.AddEntry(p.get()), 0);
  CString text;
  box_.GetText(2, text);
  EXPECT_STREQ(text, "Al Cole");
  EXPECT_EQ(box_.EntryAt(2), persons_[2].get());
  struct Case {
    const char* what;
    int start;
    int person;
    int row;
  };
  for (Case c : {Case{"from row 3 a match at row 1 after wrapping", 3, 1, 1}, Case{"from -1 as from 0", -1, 4, 4},
                 Case{"the start row itself", 3, 3, 3}}) {
    EXPECT_EQ(box_.FindEntry(c.start, persons_[static_cast<std::size_t>(c.person)].get()), c.row) << c.what;
  }
  EXPECT_EQ(box_.RemoveEntry(persons_[0].get()), 4) << "the first row goes like any other";
  EXPECT_EQ(box_.FindEntry(-1, persons_[0].get()), -1);
  EXPECT_EQ(box_.FindEntry(-1, persons_[1].get()), 0);
  EXPECT_EQ(box_.RemoveEntry(persons_[0].get()), -1) << "no row left for it";
}

}  // namespace
}  // namespace dialcard::test
