// The copy dialog's record as the transfers take it: each index through
// its table, and a record that names an entry no table has refused.
#include <gtest/gtest.h>

#include "apps/homebase/copy/copy_transfer_settings.h"

namespace {

using homebase::CopyTransferSettings;
using homebase::ToTransferSettings;

// brightness, percent, copies, quality, copyType, paperType, collate
TEST(CopyTransferSettings, EachIndexBecomesItsTablesCode) {
  // A row's record goes through the tables by index. In "the middle ones" quality 1 becomes 1,
  // copyType 1 becomes content 3, paperType 2 becomes media 3 and brightness 2 becomes contrast
  // 50, while percent, copies and collate pass through. Between them the rows reach all five
  // contrast levels (0, 25, 50, 75, 100) and all five media codes (0, 2, 3, 5, 7).
  struct Case {
    const char* what;
    CopySettings record;
    CopyTransferSettings expected;  // copies, content, contrast, scale, collate, quality, media
  } cases[] = {
      {"the first entries", {0, 100, 1, 0, 0, 0, 0}, {1, 2, 0, 100, FALSE, 2, 0}},
      {"the middle ones", {2, 50, 7, 1, 1, 2, 1}, {7, 3, 50, 50, TRUE, 1, 3}},
      {"the last ones", {4, 400, 99, 2, 2, 4, 0}, {99, 1, 100, 400, FALSE, 0, 7}},
      {"media 1 and 3", {1, 25, 2, 0, 0, 1, 0}, {2, 2, 25, 25, FALSE, 2, 2}},
      {"contrast 3, media 3", {3, 100, 2, 0, 0, 3, 0}, {2, 2, 75, 100, FALSE, 2, 5}},
  };
  for (const Case& c : cases) {
    CopyTransferSettings got;
    const char* why = nullptr;
    // An assertion, since after a refusal `got` would hold only its defaults and the comparisons
    // below would mean nothing.
    ASSERT_TRUE(ToTransferSettings(c.record, &got, &why)) << c.what;
    const CopyTransferSettings& e = c.expected;
    EXPECT_EQ(got.copies, e.copies) << c.what;
    EXPECT_EQ(got.content, e.content) << c.what;
    EXPECT_EQ(got.contrast, e.contrast) << c.what;
    EXPECT_EQ(got.scale, e.scale) << c.what;
    EXPECT_EQ(got.collate, e.collate) << c.what;
    EXPECT_EQ(got.quality, e.quality) << c.what;
    EXPECT_EQ(got.media, e.media) << c.what;
  }
}

TEST(CopyTransferSettings, AnIndexOutsideItsTableOrCopiesOutsideOneTo99AreRefused) {
  // Each row spoils one field and leaves the rest valid, so `why` can name only that field. 65537
  // would become 1 once narrowed to a WORD, so the range has to be checked on the record's own
  // wider number.
  struct Case {
    const char* what;
    CopySettings record;
    const char* why;
  } cases[] = {
      {"contrast 5", {5, 100, 1, 0, 0, 0, 0}, "contrast"},
      {"contrast -1", {-1, 100, 1, 0, 0, 0, 0}, "contrast"},
      {"quality 3", {0, 100, 1, 3, 0, 0, 0}, "quality"},
      {"content 3", {0, 100, 1, 0, 3, 0, 0}, "content"},
      {"content far below", {0, 100, 1, 0, -2147483647 - 1, 0, 0}, "content"},
      {"media 5", {0, 100, 1, 0, 0, 5, 0}, "media"},
      {"no copies", {0, 100, 0, 0, 0, 0, 0}, "copies"},
      {"100 copies", {0, 100, 100, 0, 0, 0, 0}, "copies"},
      {"65537 copies, 1 in 16 bits", {0, 100, 65537, 0, 0, 0, 0}, "copies"},
  };
  for (const Case& c : cases) {
    CopyTransferSettings got;
    // 42 is neither the default of 1 nor a count in the rows, so even a reset to defaults before
    // the refusal would show.
    got.copies = 42;
    const char* why = nullptr;
    EXPECT_FALSE(ToTransferSettings(c.record, &got, &why)) << c.what;
    EXPECT_STREQ(why, c.why) << c.what;
    EXPECT_EQ(got.copies, 42) << c.what << ": nothing is written";
  }
}

}  // namespace
