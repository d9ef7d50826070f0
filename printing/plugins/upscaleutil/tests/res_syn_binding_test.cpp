// The job's and the renderer's states: what each proves or binds of the
// doubling library, and that nothing stays loaded or allocated on a failure.
#include <gtest/gtest.h>

#include "platform/kernel/modules.h"
#include "printing/plugins/upscaleutil/tests/upscaler_stage.h"
#include "printing/plugins/upscaleutil/upscaleutil.h"

namespace {

using upscaleutil_test::RemoveUpscaler;
using upscaleutil_test::StageUpscaler;

// The code expected both from ResSynInitRE without an upscaler.dll and from ResSynThunkInit.
constexpr std::int32_t kLoadFailed = -2800;
constexpr std::int32_t kEntryMissing = -2802;

class ResSynBinding : public lumaro::test::RootedTest {};

// GetModuleHandle takes no reference, so asking does not itself keep the library loaded.
bool UpscalerLoaded() { return GetModuleHandle("upscaler.dll") != nullptr; }

// ResSynInit answers 1 for success, unlike ResSynInitRE, which answers 0. The block size starts at
// 1 while the other measurements start at zero or null.
TEST_F(ResSynBinding, TheJobStateStartsAsTheAnalysisExpectsIt) {
  ResSynState* state = nullptr;
  ASSERT_EQ(ResSynInit(&state, kResSynFamilyNT), 1);
  ASSERT_NE(state, nullptr);
  EXPECT_NE(state->memory, nullptr);
  EXPECT_EQ(state->horizontalBlock, 1);
  EXPECT_EQ(state->sampleRow, nullptr);
  EXPECT_EQ(state->longRunsFirst, 0u);
  EXPECT_EQ(state->verticalBlock, 0);
  EXPECT_EQ(state->patternCount, 0);
  EXPECT_EQ(state->verticalCarry, 0);
  EXPECT_EQ(state->carriedFirstRun, 0);
  EXPECT_EQ(state->previousStart, 0);
  EXPECT_EQ(state->previousHeight, 0);
  EXPECT_EQ(state->columnCount, 0);
  EXPECT_EQ(state->rowCount, 0);
  // The check binds nothing that stays.
  EXPECT_FALSE(UpscalerLoaded());
  EXPECT_EQ(ResSynDeInit(state), 0);
}

// For the NT and 9x families a missing library or entry point makes ResSynInit answer 0; families
// 0 and 1 succeed with no library present.
TEST_F(ResSynBinding, TheJobStateNeedsAReachableDoubling) {
  struct Case {
    const char* what;
    const char* stub;  // null: no upscaler.dll at all
    std::int32_t family;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"no upscaler", nullptr, kResSynFamilyNT, 0},
      {"upscaler without DoResSyn", "rsnoentry.dll", kResSynFamilyNT, 0},
      {"no scalethunk on the other family", nullptr, kResSynFamily9x, 0},
      {"a family that checks nothing", nullptr, 0, 1},
      {"another family that checks nothing", nullptr, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets up the library afresh, so none depends on what the case before it left
    // behind.
    if (c.stub) {
      StageUpscaler(root_, c.stub);
    } else {
      RemoveUpscaler(root_);
    }
    // A marker that is never dereferenced. Starting from null could not tell a pointer left alone
    // from one reset to null.
    auto* const untouched = reinterpret_cast<ResSynState*>(0x5A5A);
    ResSynState* state = untouched;
    EXPECT_EQ(ResSynInit(&state, c.family), c.expected);
    // Only a successful call leaves a real state to release; on failure the variable still holds
    // the marker.
    if (c.expected == 0) {
      EXPECT_EQ(state, untouched);
    } else {
      EXPECT_EQ(ResSynDeInit(state), 0);
    }
    EXPECT_FALSE(UpscalerLoaded());
  }
}

// The zeros differ in meaning: for the three release calls 0 is success, for ResSynInit without a
// place to store the state it is failure.
TEST_F(ResSynBinding, NullStatesAreReleasedWithoutComplaint) {
  EXPECT_EQ(ResSynDeInit(nullptr), 0);
  EXPECT_EQ(ResSynDeInitRE(nullptr), 0);
  EXPECT_EQ(ResSynThunkDeInit(nullptr, 0), 0);
  EXPECT_EQ(ResSynInit(nullptr, kResSynFamilyNT), 0);
}

// Unlike the job state, whose check unloads the library again, this state holds it, because
// DoResSynRE calls through the stored doubling pointer.
TEST_F(ResSynBinding, TheRendererStateKeepsUpscalerLoadedUntilItIsReleased) {
  ResSynREState* state = nullptr;
  ASSERT_EQ(ResSynInitRE(&state), 0);
  ASSERT_NE(state, nullptr);
  EXPECT_NE(state->memory, nullptr);
  EXPECT_EQ(state->family, 3u);
  EXPECT_EQ(state->thunkLibrary, nullptr);
  EXPECT_NE(state->libraryOrContext, 0u);
  EXPECT_NE(state->doubling, nullptr);
  EXPECT_EQ(state->thunkValue, 0u);
  EXPECT_TRUE(UpscalerLoaded());
  EXPECT_EQ(ResSynDeInitRE(state), 0);
  EXPECT_FALSE(UpscalerLoaded());
}

// A state that cannot be bound is not left behind: the caller's pointer
// stays null and nothing stays loaded.
TEST_F(ResSynBinding, TheRendererStatePassesBasekitsErrorsBack) {
  RemoveUpscaler(root_);
  // Starts non-null so that the null found afterwards proves ResSynInitRE cleared it, where
  // ResSynInit leaves the caller's pointer alone.
  ResSynREState* state = reinterpret_cast<ResSynREState*>(0x5A5A);
  EXPECT_EQ(ResSynInitRE(&state), kLoadFailed);
  EXPECT_EQ(state, nullptr);

  // Here the library loads but lacks the entry point, so the final check shows that it was
  // unloaded again.
  StageUpscaler(root_, "rsnoentry.dll");
  state = reinterpret_cast<ResSynREState*>(0x5A5A);
  EXPECT_EQ(ResSynInitRE(&state), kEntryMissing);
  EXPECT_EQ(state, nullptr);
  EXPECT_FALSE(UpscalerLoaded());
}

// The call reports a failed load and the module handle stays null, so the caller has nothing to
// release.
TEST_F(ResSynBinding, TheThunkOfTheOtherFamilyIsNotHere) {
  HMODULE module = nullptr;
  std::uint32_t context = 0, value = 0;
  EXPECT_EQ(ResSynThunkInit(&module, &context, &value), kLoadFailed);
  EXPECT_EQ(module, nullptr);
}

}  // namespace
