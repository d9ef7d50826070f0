// The maintenance procedures of the model records: each a short dialogue of
// toolbox dialogs and control requests on one printer, marked busy by its
// service state while it runs.
#pragma once

#include <cstdint>

#include "printing/toolbox/carepanel/maintenance/procedure_steps.h"

namespace carepanel {

// How a procedure went: refused at its first dialog, or run (to its end,
// to a later refusal, or to a failure, which it has reported).
enum class ProcedureOutcome { kRefused, kRan };

// Template, picture and answer numbers of the dialogues.
inline constexpr std::uint32_t kCleaningDialog = 170;
inline constexpr std::uint32_t kLevelsStartDialog = 164, kLevelsSecondDialog = 165, kLevelsThirdDialog = 166;
inline constexpr std::uint32_t kLevelsClosingDialog = 167;
inline constexpr std::uint32_t kTestPageDialog = 162, kTestPageBitmap = 730;
inline constexpr std::uint32_t kCableStartDialog = 179, kCableStartBitmap = 731;
inline constexpr std::uint32_t kCablePassedDialog = 181, kCablePassedBitmap = 732;
inline constexpr std::uint32_t kCableFailedDialog = 182, kCableFailedBitmap = 733;
inline constexpr std::uint32_t kAlignStartDialog = 171, kAlignResultDialog = 174;
inline constexpr INT_PTR kAnswerOk = 1, kAnswerRetry = 4, kAnswerPatternOk = 955;
inline constexpr INT_PTR kAnswerNext = 1400, kAnswerStart = 1401, kAnswerMore = 1402, kAnswerAlign = 1409;
// Field 9's follow-up picture, field 8's start picture, fields 5 and 6 for alignment.
inline constexpr int kFieldAlignStartPicture = 5, kFieldAlignResultPicture = 6;
inline constexpr int kFieldCleaningStartPicture = 8, kFieldCleaningFollowUpPicture = 9;

// Records A, B, C and E: one raw cleaning command (+1 with a photo pen).
ProcedureOutcome RunCleaning(const ProcedureContext& context);
// Record D: the device's three cleaning levels with their dialogs.
ProcedureOutcome RunCleaningWithLevels(const ProcedureContext& context);
// Every record: the test page, 106 or 114 by the record's 8-bit field.
ProcedureOutcome RunTestPage(const ProcedureContext& context);
// Records A, B, C and E: a printed pattern and the user's choice of its best variants.
ProcedureOutcome RunPatternAlignment(const ProcedureContext& context);
// Record D: the device's own alignment.
ProcedureOutcome RunDeviceAlignment(const ProcedureContext& context);
// Every record: the two automatic alignment commands, no dialog.
ProcedureOutcome RunAutomaticAlignment(const ProcedureContext& context);
// Every record: the cable test with its progress and result dialogs.
ProcedureOutcome RunCableTestAction(const ProcedureContext& context);

}  // namespace carepanel
