// An open pipeline: its own copy of the step list, its stages, the output
// waiting to be handed out with the file position of each piece, and the
// caller's client data.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/imageproc/stage.h"

namespace imageproc {

class Pipeline {
 public:
  // Null when a step cannot be run.
  static std::unique_ptr<Pipeline> Make(IpHandle handle, const IpStep* steps, WORD count);

  void SetInputTraits(const IpTraits& traits);
  void SetResolution(LONG x, LONG y);
  void SetEventMask(WORD mask) { mask_ = mask; }
  // Both null while the input's header has not been parsed.
  const IpTraits* InputTraits() const;
  const IpTraits* OutputTraits() const;
  void** ClientData() { return client_data_; }
  WORD Convert(DWORD available, const BYTE* input, DWORD* used, DWORD* next_position, DWORD space, BYTE* output,
               DWORD* produced, DWORD* output_position);

 private:
  class Sink;
  // Output bytes from `position` on; the first `taken` are handed out
  // already (kept until enough have gone, so that handing out a large
  // piece in small parts does not move the rest at every call).
  struct Piece {
    DWORD position;
    std::vector<std::uint8_t> bytes;
    std::size_t taken = 0;
  };
  void Take(const std::uint8_t* bytes, std::size_t count, DWORD position);
  bool HeaderParsed() const;
  void HandOut(DWORD space, BYTE* output, DWORD* produced, DWORD* output_position);

  Context context_;
  std::vector<std::unique_ptr<Stage>> stages_;  // the last is the sink
  IpTraits input_{};
  bool input_set_ = false;
  LONG x_resolution_ = 0, y_resolution_ = 0;  // 0: the input's own
  bool begun_ = false;
  bool header_reported_ = false;
  bool input_ended_ = false;
  bool done_ = false;
  WORD mask_ = 0x02F0;
  DWORD input_position_ = 0;
  std::deque<Piece> pending_;
  void* client_data_[3] = {};
};

}  // namespace imageproc
