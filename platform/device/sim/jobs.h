// The job protocol of the device: a PC starts a job by setting its start
// object, the device answers with job events in that object (3 data may
// flow, 6 a further page, 5 the end, 4 an abort, 1 idle again), moves the
// job's data as packets over the job's channel, and leaves its result in
// the status object (0 or an error number). Configuration jobs move the
// device's lists, one per block number.
//
// Packet, both directions, little endian:
//   0 u32 length including the header   4 u16 header length (8 + variable header)
//   6 u8 variable-header kind           7 u8 flags (0x01 new page, 0x02 end of
//   page, 0x04 first, 0x08 end of job, 0x10 last)   8 variable header, payload
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/device/sim/values.h"

namespace lumaro::device::sim {

// Events the device writes into a start object.
inline constexpr std::uint32_t kJobIdle = 1;
inline constexpr std::uint32_t kJobStart = 2;
inline constexpr std::uint32_t kJobFlow = 3;
inline constexpr std::uint32_t kJobAborted = 4;
inline constexpr std::uint32_t kJobEnded = 5;
inline constexpr std::uint32_t kJobNextPage = 6;

inline constexpr std::uint8_t kPacketNewPage = 0x01;
inline constexpr std::uint8_t kPacketEndOfPage = 0x02;
inline constexpr std::uint8_t kPacketFirst = 0x04;
inline constexpr std::uint8_t kPacketEndOfJob = 0x08;
inline constexpr std::uint8_t kPacketLast = 0x10;

// A kind of job: the objects that start it and hold its result, its
// channel, its direction and the object naming its block (none for scans).
struct JobKind {
  const char* start_oid;
  const char* status_oid;
  const char* block_oid;  // null: no block
  int channel;
  bool upload;
};

const JobKind* JobKindByStart(const Oid& start);
const JobKind* JobKindByChannel(int channel);

// What scripts make the next jobs do ("job ..." commands); kept until
// changed.
struct JobScript {
  int refuse_code = 0;           // nonzero: the start request fails with it
  std::uint32_t refuse_bits = 0; // ... and object 158 gets these bits
  int refuse_left = -1;          // starts still to refuse, -1 every one
  bool silent = false;           // no answer to a start request
  bool abort = false;            // the device aborts once data may flow
  bool no_data = false;          // the device starts the job and never sends or ends it
  bool close = false;            // the device closes the channel in the middle of the data
  bool no_end = false;           // the device moves the whole job and never reports its end
  bool no_last = false;          // uploads: no packet is marked last or end of job
  int pages = 1;                 // uploads: the list is sent this many times, a page each
  std::uint32_t split = 0;       // uploads: the stream comes in runs of this many bytes (0: whole)
  std::uint32_t status = 0;      // the status object's value at the end
  std::optional<Bytes> stream;   // uploads: these bytes instead of the list's packets
};

// The device's lists by block number, with their factory contents, and
// the packets of one.
class JobLists {
 public:
  JobLists();
  const Bytes& Get(int block) const;
  void Put(int block, Bytes list) { lists_[block] = std::move(list); }
  // The list as packets of at most `buffer` bytes: the first carries the
  // list's six-byte header as its variable header; entries are never split.
  static Bytes Packets(const Bytes& list, std::uint8_t kind, std::uint32_t buffer);

 private:
  std::map<int, Bytes> lists_;
};

}  // namespace lumaro::device::sim
