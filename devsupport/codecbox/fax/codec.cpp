// Fax codings MH (2), MR (3) and MMR (4) in the codec table: one encoder and
// one decoder, switched by the mode of the coding number.
#include <new>

#include "devsupport/codecbox/codings.h"
#include "devsupport/codecbox/fax/decoder.h"
#include "devsupport/codecbox/fax/encoder.h"

namespace codecbox {
namespace {

// The table holds plain function pointers, so the mode is a template argument and each coding gets
// its own set of functions. The mode reaches the encoder or decoder through Configure, so the
// options operation must run before the first row call.
template <FaxMode kMode>
struct FaxCodec {
  static bool OpenEncoder(CodecInfo* info) {
    *info = CodecInfo{};
    info->state = new (std::nothrow) FaxEncoder;
    info->wantsStaging = true;
    info->takesRowRuns = true;
    return info->state != nullptr;
  }
  static void EncoderOptions(void* state, const CodecSettings& s) {
    static_cast<FaxEncoder*>(state)->Configure(s.output.first.width, kMode, s.output.first.yRes, s.minRowBits);
  }
  static void EncoderRowSizes(void* state, RowSizes* sizes) {
    sizes->encoderOutput = static_cast<std::uint32_t>(static_cast<FaxEncoder*>(state)->OutputRoom());
  }
  static std::uint32_t EncodeRow(void* state, CodecCall* call) {
    FaxEncoder* enc = static_cast<FaxEncoder*>(state);
    std::size_t consumed = 0, produced = 0;
    std::uint32_t flags;
    // A null input asks to finish the page. It must take the single-row path below with length 0,
    // even if rowRun is above 1.
    if (call->in && call->rowRun > 1) {
      std::size_t taken = 0;
      flags = enc->EncodeRows(call->in, call->rowRun, call->out, call->outCap, &taken, &produced);
      // EncodeRows counts rows, but the contract wants bytes: 3 rows taken at 216 bytes each give
      // 648. It may take fewer rows than offered, so rowRun goes back with the real number.
      consumed = taken * enc->InputRowBytes();
      call->rowRun = static_cast<std::uint32_t>(taken);
    } else {
      flags = enc->EncodeRow(call->in, call->in ? call->inLen : 0, call->out, call->outCap, &consumed, &produced);
    }
    call->consumed = static_cast<std::uint32_t>(consumed);
    call->produced = static_cast<std::uint32_t>(produced);
    return flags;
  }
  // The patch list is ignored, so cvtClose reports 0 patches for a fax page.
  static void CloseEncoder(void* state, HeaderPatchList*) { delete static_cast<FaxEncoder*>(state); }

  static bool OpenDecoder(CodecInfo* info) {
    *info = CodecInfo{};
    info->state = new (std::nothrow) FaxDecoder;
    info->takesRowRuns = true;
    return info->state != nullptr;
  }
  static void DecoderOptions(void* state, const CodecSettings& s) {
    static_cast<FaxDecoder*>(state)->Configure(s.input.first.width, kMode);
  }
  static void DecoderRowSizes(void* state, RowSizes* sizes) {
    sizes->decoderInput = static_cast<std::uint32_t>(static_cast<FaxDecoder*>(state)->InputNeed());
  }
  static std::uint32_t DecodeRow(void* state, CodecCall* call) {
    std::size_t consumed = 0, produced = 0, rows = 0;
    // Single rows come this way too, with rowRun 1. rowRun is the limit on the way in and the
    // number of rows delivered on the way out.
    const std::uint32_t flags = static_cast<FaxDecoder*>(state)->DecodeRows(
        call->in, call->in ? call->inLen : 0, call->out, call->outCap, call->rowRun, &consumed, &produced, &rows);
    call->consumed = static_cast<std::uint32_t>(consumed);
    call->produced = static_cast<std::uint32_t>(produced);
    call->rowRun = static_cast<std::uint32_t>(rows);
    return flags;
  }
  static void CloseDecoder(void* state) { delete static_cast<FaxDecoder*>(state); }

  static constexpr CodecOps Ops() {
    CodecOps ops;
    // The null third entry is the header operation: these codings have no page header.
    ops.encoder = {OpenEncoder, EncoderOptions, nullptr, EncoderRowSizes, EncodeRow};
    ops.encoderClose = CloseEncoder;
    ops.decoder = {OpenDecoder, DecoderOptions, nullptr, DecoderRowSizes, DecodeRow};
    ops.decoderClose = CloseDecoder;
    return ops;
  }
};

}  // namespace

// Ops is constexpr, so the entries are ready before any dynamic initialisation. The extern
// declarations in codings.h give these const objects the external linkage that the codec table
// needs.
const CodecOps kFaxMhCodec = FaxCodec<FaxMode::kMH>::Ops();
const CodecOps kFaxMrCodec = FaxCodec<FaxMode::kMR>::Ops();
const CodecOps kFaxMmrCodec = FaxCodec<FaxMode::kMMR>::Ops();

}  // namespace codecbox
