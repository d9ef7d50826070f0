// What scripts make the device do wrong: per channel (failing, short and
// empty writes and reads, corrupted echoes, silent or slow answers), per
// management object (failing or slow requests), a slow device ID, and a
// factory mode the device cannot leave. Counts say how many more times a
// fault strikes; kAlways never runs out.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/device/sim/values.h"

namespace lumaro::device::sim {

inline constexpr int kAlways = -1;

struct ChannelFaults {
  int write_code = 0;        // nonzero: writes answer this code, and take nothing
  int write_times = 0;
  bool zero = false;         // writes take and reads give nothing, once their limit has passed
  std::uint32_t chunk = 0;   // the most one write takes (0: as much as fits)
  std::uint32_t delay_ms = 0;  // echoes and replies come this much later
  std::set<std::uint64_t> corrupt;  // stream offsets whose echo differs
  int silent_times = 0;      // commands that get no reply
};

struct PmlFault {
  std::string op;  // "get", "set" or "any"
  Oid oid;         // empty: every object
  int code = 0;
  int times = 0;
};

class Faults {
 public:
  ChannelFaults& Channel(int channel) { return channels_[channel]; }
  const ChannelFaults* FindChannel(int channel) const;

  // The code the next write on `channel` answers (and uses it up), or 0.
  int TakeWriteFault(int channel);
  // Whether the next command on `channel` gets no reply (and uses it up).
  bool TakeSilence(int channel);
  // The code the next `op` on `oid` answers (and uses it up), or 0.
  int TakePmlFault(const std::string& op, const Oid& oid);
  void AddPmlFault(PmlFault fault) { pml_.push_back(std::move(fault)); }
  std::uint32_t PmlDelay(const Oid& oid) const;
  void SetPmlDelay(const Oid& oid, std::uint32_t ms) { pml_delay_[oid] = ms; }

  std::uint32_t id_delay_ms = 0;
  bool factory_stuck = false;

  void Clear();
  // The script lines that make these faults again (for the saved state).
  std::vector<std::string> Commands() const;

 private:
  std::map<int, ChannelFaults> channels_;
  std::vector<PmlFault> pml_;
  std::map<Oid, std::uint32_t> pml_delay_;  // empty identifier: every object
};

}  // namespace lumaro::device::sim
