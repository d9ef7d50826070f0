/*
 * Answers which scripted fault hits an operation, and writes the faults still in force back as
 * script lines. The Take methods look up and spend a strike in the same call, so they should be
 * called once for each real operation, while FindChannel and PmlDelay change nothing. Spent
 * entries stay in the containers with a count of 0, and Commands leaves them out.
 */
#include "platform/device/sim/faults.h"

namespace lumaro::device::sim {
namespace {

// Uses up one strike of a counted fault; whether it struck.
bool Strike(int& times) {
  if (times == 0) return false;
  // A negative count such as kAlways is left as it is; a count of 2 strikes twice, then rests at
  // 0.
  if (times > 0) --times;
  return true;
}

std::string Times(int times) { return times == kAlways ? "always" : std::to_string(times); }

}  // namespace

const ChannelFaults* Faults::FindChannel(int channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? nullptr : &it->second;
}

int Faults::TakeWriteFault(int channel) {
  auto it = channels_.find(channel);
  // Tested before Strike, so a channel without a code spends no count.
  if (it == channels_.end() || it->second.write_code == 0) return 0;
  return Strike(it->second.write_times) ? it->second.write_code : 0;
}

bool Faults::TakeSilence(int channel) {
  auto it = channels_.find(channel);
  return it != channels_.end() && Strike(it->second.silent_times);
}

int Faults::TakePmlFault(const std::string& op, const Oid& oid) {
  for (PmlFault& f : pml_) {
    // Strike comes last so that only a matching fault pays. A spent match falls through to later
    // entries, so among overlapping faults the one added first runs out first.
    if ((f.op == op || f.op == "any") && (f.oid.empty() || f.oid == oid) && Strike(f.times)) return f.code;
  }
  return 0;
}

std::uint32_t Faults::PmlDelay(const Oid& oid) const {
  auto it = pml_delay_.find(oid);
  if (it != pml_delay_.end()) return it->second;
  // The general entry counts only when the object has none of its own; an own entry of 0 still
  // wins.
  it = pml_delay_.find(Oid{});
  return it == pml_delay_.end() ? 0 : it->second;
}

void Faults::Clear() {
  channels_.clear();
  pml_.clear();
  pml_delay_.clear();
  id_delay_ms = 0;
  factory_stuck = false;
}

std::vector<std::string> Faults::Commands() const {
  std::vector<std::string> lines;
  for (const auto& [channel, f] : channels_) {
    std::string ch = std::to_string(channel);
    if (f.write_code && f.write_times)
      lines.push_back("fault write " + ch + " " + std::to_string(f.write_code) + " " + Times(f.write_times));
    if (f.zero) lines.push_back("fault zero " + ch);
    if (f.chunk) lines.push_back("fault chunk " + ch + " " + std::to_string(f.chunk));
    if (f.delay_ms) lines.push_back("delay " + ch + " " + std::to_string(f.delay_ms));
    // The offset goes out as quotient and remainder of 256: 700 becomes "2 188".
    for (std::uint64_t offset : f.corrupt)
      lines.push_back("fault corrupt " + ch + " " + std::to_string(offset / 256) + " " + std::to_string(offset % 256));
    if (f.silent_times) lines.push_back("fault silent " + ch + " " + Times(f.silent_times));
  }
  for (const PmlFault& f : pml_) {
    if (f.times == 0) continue;
    lines.push_back("fault pml " + f.op + " " + (f.oid.empty() ? "*" : OidText(f.oid)) + " " +
                    std::to_string(f.code) + " " + Times(f.times));
  }
  for (const auto& [oid, ms] : pml_delay_)
    if (ms) lines.push_back("delay pml " + (oid.empty() ? "*" : OidText(oid)) + " " + std::to_string(ms));
  if (id_delay_ms) lines.push_back("delay id " + std::to_string(id_delay_ms));
  if (factory_stuck) lines.push_back("factory stuck");
  return lines;
}

}  // namespace lumaro::device::sim
