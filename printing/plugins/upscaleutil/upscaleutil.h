// upscaleutil.dll: how the printing system reaches resolution synthesis. The
// graphics driver makes a job's state (ResSynInit) when it turns synthesis
// on; the band renderer's recording side measures and reduces images that an
// application enlarged by repeating pixels (CheckPixelCounts,
// SetReplicationArrays, DownSampleDIB, AddPixelBorder), and its replay doubles
// the reduced images through a state of its own (ResSynInitRE, DoResSynRE),
// which binds DoResSyn of upscaler.dll.
#pragma once

#include <cstdint>

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "printing/plugins/upscaler/upscaler.h"

#ifdef UPSCALEUTIL_EXPORTS
#define UPSCALEUTIL_API LUMARO_EXPORT
#else
#define UPSCALEUTIL_API
#endif

struct CSMemObject;

// The job's analysis state. It never leaves a process: nothing queries its
// size, and the sample row is a native pointer.
struct ResSynState {
  CSMemObject* memory;             // the memory object holding this record
  std::uint16_t horizontalBlock;   // source pixels per reduced column; + 200 when not repeated
  const std::uint8_t* sampleRow;   // the sample row with the most changes
  std::uint32_t longRunsFirst;     // 1: the main blocks are the long ones
  std::uint16_t verticalBlock;     // source rows per reduced row
  std::uint16_t patternCount;      // main blocks between two others
  std::uint16_t verticalCarry;     // 1 while a piece continues the previous one
  std::uint16_t carriedFirstRun;   // the first row run of the last piece
  std::uint16_t previousStart;     // the last piece's start row and height
  std::uint16_t previousHeight;
  std::uint16_t columnCount;       // entries of the column and row arrays
  std::uint16_t rowCount;
};

// A page renderer's doubling state.
struct ResSynREState {
  CSMemObject* memory;             // the memory object holding this record
  std::uint32_t family;            // CSGetOSVersion: 2 Windows 9x, 3 Windows NT
  HMODULE thunkLibrary;            // scalethunk (family 2)
  std::uint32_t libraryOrContext;  // family 2: InitResSyn's first value; family 3: upscaler's module handle
  DoResSynProc doubling;           // the bound DoResSyn
  std::uint32_t thunkValue;        // family 2: InitResSyn's second value
};

// Left, top, right, bottom.
struct ResSynRect {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

inline constexpr std::int32_t kResSynFamily9x = 2;
inline constexpr std::int32_t kResSynFamilyNT = 3;
inline constexpr std::int32_t kResSynNoPlaneMemory = -3;
// The largest source extent whose doubled extent (2 x n - 8) is a 16-bit value.
inline constexpr std::int32_t kResSynLargestExtent = (0xFFFF + 8) / 2;

extern "C" {
// Makes the job's state and proves that the doubling can be reached for the
// family (2: scalethunk, 3: upscaler; other values check nothing), binding
// nothing that stays. 1 with *place set, 0 with *place untouched.
UPSCALEUTIL_API std::int32_t ResSynInit(ResSynState** place, std::int32_t family);
// 0 (also for null) or the memory error.
UPSCALEUTIL_API std::int32_t ResSynDeInit(ResSynState* state);

// scalethunk, the 16-bit thunk of the Windows 9x family: loaded and
// initialised (InitResSyn fills the two values), and shut down again.
UPSCALEUTIL_API std::int32_t ResSynThunkInit(HMODULE* module, std::uint32_t* context, std::uint32_t* value);
UPSCALEUTIL_API std::int32_t ResSynThunkDeInit(HMODULE module, std::uint32_t context);

// Makes a renderer's state and binds DoResSyn for the system's family. 0 with
// *place set, or basekit's error with *place null and nothing left behind.
UPSCALEUTIL_API std::int32_t ResSynInitRE(ResSynREState** place);
// 0 (also for null) or the error.
UPSCALEUTIL_API std::int32_t ResSynDeInitRE(ResSynREState* state);
// Doubles a bottom-up 24-bit image of exactly (right - left) x 3 bytes a row
// into *output, which holds (2 x rows - 8) rows of (2 x columns - 8) pixels,
// bottom-up and unpadded; *result gets left, top, left + output columns,
// top + output rows. 0, kResSynNoPlaneMemory (also for a rectangle of 4 rows
// or columns or fewer, or of more than kResSynLargestExtent), or DoResSyn's
// result.
UPSCALEUTIL_API std::int32_t DoResSynRE(ResSynREState* state, const ResSynRect* source, const std::uint8_t* pixels,
                                        ResSynRect* result, std::uint8_t** output);

// Planes of rows x columns elements, zero-filled: the plane table, the row
// tables and the data are three global memory blocks whose handles are
// appended to `handles` (`*count` of them so far). Null, and the list as it
// was, when memory is short.
UPSCALEUTIL_API std::uint8_t*** AllocPlanes(std::uint16_t planes, std::uint16_t rows, std::uint16_t columns,
                                           std::uint16_t elementSize, HGLOBAL* handles, std::uint16_t* count);
// Frees the listed blocks and sets the count to 0.
UPSCALEUTIL_API void FreeMem3(HGLOBAL* handles, std::uint16_t* count);

// Pictures of 24 bits a pixel (blue, green, red), addressed from their top
// image row: the next image row lies `stride` bytes lower in memory.

// Measures the horizontal repetition of the picture: *factor gets the block
// size (+ 200 when the picture does not count as repeated), *patternCount
// the number of main blocks between two others. Result 0.
UPSCALEUTIL_API std::int32_t CheckPixelCounts(ResSynState* state, std::uint16_t* factor, std::uint16_t* patternCount,
                                              const std::uint8_t* topRow, std::int32_t stride, std::uint16_t width,
                                              std::uint16_t height);
// Cuts the picture into blocks: `columns` (at least width entries) gets the
// block widths, `rows` (at least height entries) a start offset and the block
// heights; the piece of the destination it is drawn to (its start row and
// height) carries the vertical phase over from the previous piece. Result 0.
UPSCALEUTIL_API std::int32_t SetReplicationArrays(ResSynState* state, std::uint16_t* reducedWidth,
                                                  std::uint16_t* reducedHeight, std::uint16_t* verticalBlock,
                                                  std::uint16_t* columns, std::uint16_t* rows,
                                                  const std::uint8_t* topRow, std::int32_t stride,
                                                  std::uint16_t pieceStart, std::uint16_t pieceHeight,
                                                  std::uint16_t width, std::uint16_t height);
// One pixel per block into `destination`, bottom-up. Result 0.
UPSCALEUTIL_API std::int32_t DownSampleDIB(ResSynState* state, const std::uint16_t* columns, const std::uint16_t* rows,
                                           const std::uint8_t* sourceTop, std::uint8_t* destination,
                                           std::int32_t sourceStride, std::int32_t destinationStride);
// Surrounds the picture (rows in memory order) with two pixels of its edge
// pixels on every side: (rows + 4) x (columns + 4).
UPSCALEUTIL_API std::int32_t AddPixelBorder(void* unused, std::uint16_t rows, std::uint16_t columns,
                                            const std::uint8_t* source, std::uint8_t* destination,
                                            std::int32_t sourceStride, std::int32_t destinationStride);
}

// The entries of the other family's thunk library.
using InitResSynProc = std::int32_t (*)(std::uint32_t* context, std::uint32_t* value);
using ExitResSynProc = std::int32_t (*)(std::uint32_t context);
