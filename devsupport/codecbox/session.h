// The state of one conversion session.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/codecbox.h"
#include "devsupport/codecbox/scaler.h"

namespace codecbox {

enum class Phase : std::uint8_t { kRunning = 0, kFlushing = 1, kDone = 2 };

enum class PassThru : std::uint32_t { kOff = 0, kParsed = 1, kRaw = 2 };

// Where the conversion loop stands; each state has a step of its own.
enum class SessionState : std::uint8_t {
  kPageStart = 0,  // the format record starts the page
  kHeader = 1,     // the input's header, page set-up, the output's header
  kFormatOut = 2,  // the output format record goes out
  kHeaderOut = 3,  // the output's header bytes go out
  kInput = 4,      // the next input for the decoder
  kDecode = 5,
  kScale = 6,
  kEncode = 7,
  kOutput = 8,     // encoded bytes into the output record
  kEnd = 9,        // the end record
};
constexpr int kSessionStateCount = 10;

// A byte buffer with the slack that row-wise codecs may touch past its end.
class RowBuffer {
 public:
  std::uint8_t* data() { return bytes_.data(); }
  std::uint32_t size() const { return size_; }
  // Grows to at least n bytes, keeping the content.
  void Reserve(std::uint32_t n) {
    if (n <= size_ && !bytes_.empty()) return;
    size_ = std::max(n, size_);
    bytes_.resize(static_cast<std::size_t>(size_) + kRowSlack, 0);
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint32_t size_ = 0;
};

}  // namespace codecbox

struct CvtSession {
  // Input side.
  const std::uint8_t* in = nullptr;
  std::uint32_t inRecordSize = 0;
  std::uint32_t inCapacity = 0;
  std::uint32_t inOffset = 0;
  bool gathering = false;
  const std::uint8_t* decIn = nullptr;
  std::uint32_t decAvail = 0;
  // Gathered input: the bytes [gatherStart, gatherFill) of `gather`, handed
  // over once they are a window of gatherWant. The buffer holds two windows,
  // so that bytes taken from the front move the rest only once a window.
  codecbox::RowBuffer gather;
  std::uint32_t gatherWant = 0;
  std::uint32_t gatherStart = 0;
  std::uint32_t gatherFill = 0;
  bool inputUsedThisCall = false;  // the record was reported used up; read no more of it
  std::vector<std::uint8_t> inputHeader;  // pass-through: the input's header bytes, as taken

  // Rows.
  codecbox::RowBuffer row;
  std::uint32_t inRowBytes = 0;
  std::uint8_t rowFlags = 0;
  std::uint32_t rowLength = 0;  // bytes of the decoded row, for encoders without a scaler between
  std::vector<codecbox::RowBuffer> scaledRows;
  std::vector<std::uint8_t*> scaledPtrs;
  std::vector<std::uint8_t> scaledFlags;
  std::uint32_t outRowBytes = 0;
  std::uint32_t imageRowsPerRow = 1;  // packed 4:2:0 rows hold two
  std::uint32_t nextScaled = 0;
  std::uint32_t scaledCount = 0;

  // Output side.
  bool staging = false;
  codecbox::RowBuffer stage;
  std::uint32_t staged = 0;
  std::uint32_t stagedCopied = 0;
  std::uint8_t* out = nullptr;
  std::uint32_t outCapacity = 0;
  std::uint32_t outFilled = 0;
  std::uint8_t recordRowFlag = 0;
  std::uint32_t encoderNeed = 0;  // unstaged: the room one encoder call may need

  // The row road's short cuts, decided at page set-up: rows decoded straight
  // into the output record when the output is raw rows as they are, and raw
  // input rows used where they lie in the input record.
  bool directRows = false;
  bool rowsInPlace = false;
  const std::uint8_t* rowData = nullptr;  // where the decoded row is
  // Codecs that take runs of rows per call (said at open), and the runs the
  // row road uses when no tap looks at each row: decoded rows straight into
  // the output record, raw input rows from where they lie into the encoder.
  bool decoderTakesRuns = false;
  bool encoderTakesRuns = false;
  bool decodedRowRuns = false;
  bool rawRowRuns = false;
  std::uint32_t recordRows = 0;  // decoded rows an empty output record holds

  // Scaling.
  std::unique_ptr<codecbox::Scaler> scaler;
  std::uint32_t hScale = 0x10000;
  std::uint32_t vScale = 0x10000;
  std::uint32_t flushRows = 0;

  codecbox::SessionState state = codecbox::SessionState::kPageStart;
  codecbox::Phase inputPhase = codecbox::Phase::kRunning;
  codecbox::Phase decoderPhase = codecbox::Phase::kRunning;
  codecbox::Phase scalerPhase = codecbox::Phase::kRunning;
  codecbox::Phase encoderPhase = codecbox::Phase::kRunning;
  codecbox::Phase outputPhase = codecbox::Phase::kRunning;

  // Options.
  std::uint32_t minRowBits = 0;
  HeaderRowCallback headerRows = nullptr;
  std::uint8_t qFactor = 50;
  std::uint8_t alreadySubsampled = 0;
  std::uint8_t alwaysEOB = 0;
  std::uint8_t stdToFine = 0;
  std::uint8_t scaleFast = 0;
  codecbox::PassThru passThru = codecbox::PassThru::kOff;

  std::uint8_t colourKind = 0;
  const codecbox::CodecOps* decoder = nullptr;
  const codecbox::CodecOps* encoder = nullptr;
  void* decoderState = nullptr;
  void* encoderState = nullptr;
  bool decoderOpen = false;
  bool encoderOpen = false;
  PageFormatRecord inFormat;
  PageFormatRecord outFormat;
  std::uint16_t requestedWidth = 0;   // 0: the input's
  std::uint32_t requestedYRes = 0;    // 0: the input's
  std::uint32_t decodedRows = 0;
  std::uint32_t encodedRows = 0;
  bool pageStarted = false;
  bool pageEnded = false;
};

namespace codecbox {

// One cvtConvert call (session.cpp).
DWORD Convert(CvtSession& s, const BYTE* in, BYTE* out, RowTap* tap);

// Page set-up once the input geometry is known; false when the page cannot be
// converted.
bool SetUpPage(CvtSession& s);

// Row bytes of a row of the given geometry as the codings hold it: 4-bit rows
// are held one byte per pixel.
std::uint32_t HeldRowBytes(std::uint32_t bitsPerPixel, std::uint32_t width);

// Rows decoded in a layout of their own (packed subsampled rows): their length
// and the image rows each holds. Without scaling they reach the encoder as
// they are.
void UseDecodedRowLayout(CvtSession& s, std::uint32_t rowBytes, std::uint32_t imageRowsPerRow);

// Input, output and buffer steps of the conversion loop.
enum GatherResult : unsigned { kGatherReady = 1, kGatherUsedUp = 2, kGatherBadRecord = 4 };
unsigned GatherStep(CvtSession& s);
void DropInput(CvtSession& s, std::uint32_t n);
// Gathering windows of at least n bytes.
void WantGathered(CvtSession& s, std::uint32_t n);
// The gathered bytes, handed to the decoder as they are (the end of the data).
void UseGathered(CvtSession& s);
struct OutputResult {
  bool full = false;
  bool drained = false;
};
// Copies staged bytes into the output record after what it holds.
OutputResult CopyStaged(CvtSession& s);
// Where the encoder writes, and how much room it has there: the stage, or
// the output record after what it holds.
std::uint8_t* OutputArea(CvtSession& s);
std::uint32_t OutputRoom(CvtSession& s);
// Sizes the gather and staging buffers for the codecs' row needs, and picks
// the row road's short cuts.
bool GrowForRowSizes(CvtSession& s);

}  // namespace codecbox
