// The pages a scan job sends: image files named by the "scan page" script
// command, one a page, turned into image stream records carried in the
// job's packets in the coding the PC asked for (objects 91 bits and 92
// compression): JPEG files as JFIF (coding 7), netpbm files raw (P4
// coding 0, P5 coding 1, P6 coding 5).
//
// Records: page format record (36 bytes: u8 0, u8 coding, u16 0, then twice
// u16 width, u16 bits, u32 rows, u32 and u32 resolution 16.16), data records
// (u8 1, u8 0, u16 length, data), page end record (u8 2, 3 bytes, u32 rows
// twice). The first packet carries the 10-byte kind-2 variable header
// {2, 0, u16 pages, u16 copies 1, u16 100, u16 quality}; records are never
// split between packets.
#pragma once

#include <string>
#include <vector>

#include "platform/device/sim/objects.h"
#include "platform/device/sim/values.h"

namespace lumaro::device::sim {

// With the feeder on, each page a job sends is taken out of the list, so a
// job the PC ends early leaves the rest for the next job; off, every job
// sends the whole list.
class ScanPages {
 public:
  void Add(std::string path) { files_.push_back(std::move(path)); }
  void Clear() { files_.clear(); }
  int count() const { return static_cast<int>(files_.size()); }
  bool feeder() const { return feeder_; }
  void SetFeeder(bool on) { feeder_ = on; }
  // Drops the first page (the one the feeder just sent).
  void TakeFirst() {
    if (!files_.empty()) files_.erase(files_.begin());
  }
  // The packets of page `page` (from 1) for a channel buffer of `buffer`
  // bytes; empty, with `error` set, when the file cannot be sent.
  Bytes Packets(int page, ObjectStore& objects, std::uint32_t buffer, std::string& error) const;

 private:
  std::vector<std::string> files_;
  bool feeder_ = false;
};

}  // namespace lumaro::device::sim
