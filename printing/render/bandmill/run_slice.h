// Lines as runs and slices: a line is cut into runs of equal steps whose
// lengths are decided in advance, with an error term deciding only between
// the short and the long middle run. One set-up serves the recorder, which
// cuts a line at band rows, and the replay, which draws it.
#pragma once

#include <cstdint>

namespace bandmill {

// The line record the line procedures and the external renderer read: 15
// signed 16-bit fields in this order, 30 bytes, no pointers.
struct RunSliceLine {
  std::int16_t startX;       // page column of the first pixel
  std::int16_t startY;       // page row of the first pixel
  std::int16_t endX;         // excluded: a line covers its longer extent
  std::int16_t endY;
  std::int16_t runStepX;     // -1, 0 or 1 between the pixels of a run
  std::int16_t runStepY;
  std::int16_t correctionX;  // added after a run, so that the step into the next run is the break step
  std::int16_t correctionY;
  std::int16_t initialError;
  std::int16_t adjustDown;   // added to the error after a long run
  std::int16_t adjustUp;     // added to the error after a short run
  std::int16_t firstRun;     // pixels of the first run
  std::int16_t lastRun;      // pixels of the last run
  std::int16_t middleRuns;   // runs between the first and the last
  std::int16_t wholeRun;     // pixels of a short middle run; a long one has one more
};
static_assert(sizeof(RunSliceLine) == 30);

// The recorder's line state: what is left of a line from its current point,
// cut band by band. The 0x24 record carries it as its packed steps and nine
// words.
struct RunSliceState {
  std::int16_t x1 = 0, y1 = 0;  // current point: the next pixel
  std::int16_t x2 = 0, y2 = 0;  // end point
  std::int16_t runStepX = 0, runStepY = 0;
  std::int16_t sliceStepX = 0, sliceStepY = 0;  // added after every run but the last
  std::int16_t error = 0;
  std::int16_t longChange = 0;   // added to the error after a long run
  std::int16_t shortChange = 0;  // added after a short run
  std::int16_t firstRun = 0;     // steps of the current run
  std::int16_t lastRun = 0;
  std::int16_t middleRuns = 0;   // middle runs left
  std::int16_t runLength = 0;    // base length of a middle run
};

// Fills `line` for the line from the start to the end point. With
// keepDirection the line is drawn from the start point it was given (a
// styled line keeps its dash phase); otherwise from its left end.
void SetUpRunSliceLine(std::int16_t startX, std::int16_t startY, std::int16_t endX, std::int16_t endY,
                       RunSliceLine* line, bool keepDirection);

// Whether a line is drawn from the point it was given rather than from its
// left end: a styled one, so that its dashes start where it starts, and a
// horizontal one, so that it leaves out its own end point as every other line
// does. Drawn from its left end, a horizontal line drawn leftwards would
// leave out its start instead, and with it the bottom right corner of every
// rectangle's outline.
inline bool KeepsDirection(bool styled, int y1, int y2) { return styled || y1 == y2; }

RunSliceState StateOfLine(const RunSliceLine& line);
RunSliceLine LineOfState(const RunSliceState& state);

// The recorder's set-up of a segment: the run-slice line as a state.
inline RunSliceState SetUpRunSliceState(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                                        bool styled) {
  RunSliceLine line;
  SetUpRunSliceLine(x1, y1, x2, y2, &line, KeepsDirection(styled, y1, y2));
  return StateOfLine(line);
}

// Walks the state through the rows firstRow to lastRow (compared as unsigned
// 16-bit values). `piece` receives the part drawn on those rows, ending on
// its last pixel; the state keeps the rest from the first pixel outside
// them. True when the line goes on beyond the rows; false when it ended on
// them, and the piece is the whole rest.
bool StepRunSliceState(std::uint16_t firstRow, std::uint16_t lastRow, RunSliceState* state, RunSliceState* piece);

// The four steps, each stored as value + 1 in two bits: run x in bits 7-6,
// run y in 5-4, slice x in 3-2, slice y in 1-0.
std::uint8_t PackLineSteps(const RunSliceState& state);
void UnpackLineSteps(std::uint8_t packed, RunSliceState* state);

}  // namespace bandmill
