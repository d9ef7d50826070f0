// The fields of a task: the name by language, the transfer type by
// resolution, the moment it is due, the file record's bytes.
#include "fax/control/faxflow/schedule/task_fields.h"
#include "fax/control/faxflow/tests/schedule_fixture.h"

namespace faxflow::test {
namespace {

// Checks the pure conversions that fill a queued task, each from a table of inputs and expected
// results, without queueing anything. Names are ordered by language code, fall back to the company
// and are cut to length; resolutions map to transfer types; a send time becomes a packed date and
// time; a path and page count become a 128-byte record.
TEST(TaskFieldsTest, NamesFollowTheUsersLanguage) {
  struct Case {
    const char* what;
    const char* title;
    const char* first;
    const char* last;
    const char* company;
    const char* language;
    const char* name;
  };
  const Case cases[] = {
      {"English order", "Dr.", "Ann", "Lee", "Acme", "ENU", "Dr. Ann Lee"},
      {"Chinese order", "Dr.", "Ann", "Lee", "Acme", "CHS", "Lee Ann Dr."},
      {"Traditional Chinese", "Dr.", "Ann", "Lee", "", "CHT", "Lee Ann Dr."},
      {"Korean order", "Dr.", "Ann", "Lee", "", "KOR", "Lee Ann Dr."},
      {"case does not count", "", "Ann", "Lee", "", "kor", "Lee Ann"},
      {"\"ko\" alone is not Korean", "", "Ann", "Lee", "", "KO", "Ann Lee"},
      {"empty parts are left out", "", "", "Lee", "Acme", "ENU", "Lee"},
      {"only a company", "", "", "", "Acme Widgets", "ENU", "Acme Widgets"},
      {"cut to the queue's 31 characters", "", "Bartholomew-Maximilian", "Featherstonehaugh", "", "ENU",
       "Bartholomew-Maximilian Feathers"},
      {"a company cut too", "", "", "", "Consolidated International Widget Manufacturers", "ENU",
       "Consolidated International Widg"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TaskName(c.title, c.first, c.last, c.company, c.language), c.name) << c.what;
}

TEST(TaskFieldsTest, ResolutionsMapToTransferTypes) {
  // 5, 7 and -2 lie outside the mapped values and give 0, the same type as resolution 1.
  const std::pair<LONG, DWORD> cases[] = {{0, 1}, {1, 0}, {2, 3}, {3, 4}, {4, 2}, {5, 0}, {7, 0}, {-2, 0}};
  for (auto [resolution, type] : cases) EXPECT_EQ(TransferTypeOf(resolution), type) << "resolution " << resolution;
  EXPECT_EQ(ColourOf(true), 2u);
  EXPECT_EQ(ColourOf(false), 1u);
}

class DueMomentTest : public ScheduleTest {};

TEST_F(DueMomentTest, ThePastBecomesNow) {
  // The current moment is passed in, so the expected values follow from this line.
  std::time_t now = UtcEpoch(2001, 2, 28, 12, 0, 0);
  struct Case {
    const char* what;
    LONG send_time;
    WORD date, time;
  };
  // The last case is one day and 62 seconds after noon on 28 February. As 2001 has no 29 February,
  // that is 1 March, 12:01:02; the even second survives the packing.
  const Case cases[] = {
      {"unset", 0, PackDate(2001, 2, 28), PackTime(12, 0, 0)},
      {"negative", -100, PackDate(2001, 2, 28), PackTime(12, 0, 0)},
      {"an hour ago", static_cast<LONG>(now - 3600), PackDate(2001, 2, 28), PackTime(12, 0, 0)},
      {"tomorrow", static_cast<LONG>(now + 86400 + 62), PackDate(2001, 3, 1), PackTime(12, 1, 2)},
  };
  for (const auto& c : cases) {
    PackedMoment m = DueMoment(c.send_time, now);
    EXPECT_EQ(m.date, c.date) << c.what;
    EXPECT_EQ(m.time, c.time) << c.what;
  }
}

TEST(TaskFieldsTest, FileRecordBytes) {
  auto r = JobFileRecord("C:\\FAXIMG\\S0000001.2", 3);
  // The page count is a 16-bit number at byte 13, so 3 leaves byte 14 zero. The 20 characters of
  // the path take bytes 15 to 34, and the zeros after them end it.
  std::vector<std::uint8_t> expected(128, 0);
  expected[0] = 1;
  expected[13] = 3;
  std::string path = "C:\\FAXIMG\\S0000001.2";
  std::copy(path.begin(), path.end(), expected.begin() + 15);
  // Comparing all 128 bytes also catches stray values between and after the fields.
  EXPECT_EQ(std::vector<std::uint8_t>(r.begin(), r.end()), expected);
}

}  // namespace
}  // namespace faxflow::test
