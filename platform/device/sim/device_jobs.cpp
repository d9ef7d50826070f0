// The device's side of the job protocol: answering start requests with job
// events, feeding and taking the job channels, and the "job" and "list"
// scripting commands.
#include <cstdlib>

#include "platform/base/byte_order.h"
#include "platform/device/chanio.h"
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

// The printing code keeps its busy number in this same object, so a reader sees whichever value
// was written last.
constexpr const char* kRefusedBitsOid = "1.1.6.1.11";

// Clears the last and end-of-job marks of every whole packet of `stream`.
void ClearLastMarks(Bytes& stream) {
  // Each packet starts with its total length, header included. With packets of 20 and 12 bytes the
  // loop visits offsets 0 and 20 and clears marks in bytes 7 and 27.
  for (std::size_t at = 0; at + 8 <= stream.size();) {
    std::uint32_t length = LoadLE32(stream.data() + at);
    // A length below 8 cannot cover the header, and 0 would keep the loop in place for ever. A
    // packet cut short at the end of the stream keeps its marks.
    if (length < 8 || length > stream.size() - at) break;
    stream[at + 7] = static_cast<std::uint8_t>(stream[at + 7] & ~(kPacketLast | kPacketEndOfJob));
    at += length;
  }
}

// Base 0 accepts decimal, hexadecimal and octal: "0x10" gives 16 and "010" gives 8. The empty word
// is refused first because strtol would stop at its end and let it pass as 0. Trailing text, as in
// "12x", fails.
bool Number(const std::string& word, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtol(word.c_str(), &end, 0);
  return *end == '\0';
}

}  // namespace

// The number is stored before Changed runs, because the report copies the object's current value.
// Changed skips the registration it is given, so 0 is passed instead of the setter's number and
// the client that started the job hears the event too.
void Device::SetJobEvent(const JobKind& kind, std::uint32_t event) {
  objects_.SetNumber(kind.start_oid, event);
  transcript_.Add("job event " + std::to_string(event) + " oid=" + kind.start_oid);
  Changed(*ParseOid(kind.start_oid), 0);
}

// OnSet calls this before storing, so a nonzero code leaves the object as it was. A start that
// only asks for the next page of a running job is never refused.
int Device::JobBeforeSet(const Oid& oid, const Bytes& stored) {
  if (!JobKindByStart(oid) || NumberOf(stored) != kJobStart || active_job_.waiting_page) return 0;
  JobScript& j = job_script_;
  if (!j.refuse_code) return 0;
  if (j.refuse_left == 0) {
    // The refusals are used up: this start goes ahead with the bits cleared.
    j.refuse_code = 0;
    j.refuse_bits = 0;
    j.refuse_left = -1;
    objects_.SetNumber(kRefusedBitsOid, 0);
    return 0;
  }
  // With a count of 2, two starts are refused and the third clears the script and goes ahead. A
  // count of -1 is not decremented and refuses every new start.
  if (j.refuse_left > 0) --j.refuse_left;
  objects_.SetNumber(kRefusedBitsOid, j.refuse_bits);
  return j.refuse_code;
}

// The start object carries both directions: the PC writes its request there, and the device then
// overwrites it with its own event. OnSet calls this once the request is stored.
void Device::JobAfterSet(const Oid& oid) {
  const JobKind* kind = JobKindByStart(oid);
  if (!kind) return;
  std::uint32_t value = objects_.Number(kind->start_oid);
  // Only a reset of the kind now active ends the job; a reset on another kind's object leaves it
  // running.
  if (value == kJobIdle) {
    // The PC's reset at the end of a job: the device is idle again.
    if (active_job_.kind != kind) return;
    active_job_ = {};
    SetJobEvent(*kind, kJobIdle);
  } else if (value == kJobStart) {
    // During a job that waits between pages, a start means "send the next page". JobDataTaken has
    // already advanced the page number. If the channel is no longer open, nothing is queued here
    // and JobChannelOpened does it on the next opening.
    if (active_job_.kind == kind && active_job_.waiting_page) {
      active_job_.waiting_page = false;
      SetJobEvent(*kind, kJobFlow);
      auto it = sessions_.find(active_job_.handle);
      if (it != sessions_.end()) QueueJobPage(it->second);
      return;
    }
    active_job_ = {kind, 1, 0, false};
    std::uint32_t refused = FaxJobStarting(*kind);
    // The old status is cleared before any event goes out, so a client cannot take the last job's
    // status for this one's.
    objects_.SetNumber(kind->status_oid, 0);
    if (job_script_.silent) return transcript_.Add("job silent");
    SetJobEvent(*kind, kJobFlow);
    // An abort comes after the flow event, so the client sees the job begin and then fail. A fax
    // refusal takes precedence over the scripted status.
    if (job_script_.abort || refused) {
      objects_.SetNumber(kind->status_oid, refused ? refused : job_script_.status);
      SetJobEvent(*kind, kJobAborted);
    }
  }
}

// The sources are tried in order: the scripted stream, scan pages, fax pages, then the stored list
// of the block that the PC selected, or block 0 for a kind without a block object.
void Device::QueueJobPage(Session& s) {
  if (job_script_.no_data) return transcript_.Add("job sends nothing");
  Bytes stream;
  if (job_script_.stream) {
    stream = *job_script_.stream;
  } else if (UsesScanPages()) {
    stream = ScanPageStream(s);
  } else if (UsesFaxPages()) {
    stream = FaxPageStream(s);
  } else {
    int block = active_job_.kind->block_oid ? static_cast<int>(objects_.Number(active_job_.kind->block_oid)) : 0;
    stream = JobLists::Packets(job_lists_.Get(block), static_cast<std::uint8_t>(block), s.size);
  }
  // A page the device cannot read (its file gone or bad) aborts the job,
  // as a scanner fault does: the PC must not wait for data that never comes.
  if (stream.empty() && !job_script_.stream && (UsesScanPages() || UsesFaxPages())) {
    transcript_.Add("job aborted: page " + std::to_string(active_job_.page) + " has no data");
    return SetJobEvent(*active_job_.kind, kJobAborted);
  }
  // A device that drops the channel sends only the first half.
  if (job_script_.close) stream.resize(stream.size() / 2);
  if (job_script_.no_last) ClearLastMarks(stream);
  // A split of 400 turns 1000 bytes into runs of 400, 400 and 200, due at three successive clock
  // values, so the reader meets a page that arrives in pieces. Without a split the page is one
  // run.
  std::size_t run = job_script_.split ? job_script_.split : stream.size();
  std::uint64_t at = Now();
  for (std::size_t i = 0; i < stream.size(); i += run, ++at)
    s.Queue(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(i),
                  stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), i + run))),
            at);
  transcript_.Add("job page " + std::to_string(active_job_.page) + " bytes=" + std::to_string(stream.size()));
}

// Channels opened outside a job, or for another job's channel, get no page. The handle is kept so
// that later pages go to the same session.
void Device::JobChannelOpened(Session& s) {
  if (!active_job_.kind || active_job_.kind->channel != s.channel) return;
  active_job_.handle = s.handle;
  QueueJobPage(s);
}

void Device::JobDataTaken(Session& s) {
  // The waiting_page test keeps the page from advancing twice before the PC asks for it.
  if (!active_job_.kind || active_job_.handle != s.handle || active_job_.waiting_page) return;
  if (job_script_.close) {
    // The session is only marked, not erased: its later reads and writes, parked ones included,
    // answer with a link failure until the PC closes it.
    s.closed_by_device = true;
    transcript_.Add("job channel closed by the device");
    if (s.window) outbox_.Notify(s.owner, {s.window, s.message, kMlcClosed, Ended::kChannel, s.handle});
    return;
  }
  // With three pages, taking pages 1 and 2 each raises kJobNextPage, and taking page 3 ends the
  // job. For the feeder, JobPages adds the pages already fed to those still waiting, so the total
  // holds as pages leave it.
  if (active_job_.page < JobPages()) {
    ++active_job_.page;
    active_job_.waiting_page = true;
    return SetJobEvent(*active_job_.kind, kJobNextPage);
  }
  JobEnded(*active_job_.kind);
}

// The status is stored before the event, so a client that reacts to kJobEnded reads the right one.
// The job stays active until the PC writes kJobIdle.
void Device::JobEnded(const JobKind& kind) {
  if (job_script_.no_end) return transcript_.Add("job sends no end");
  FaxJobEnding(kind);
  objects_.SetNumber(kind.status_oid, job_script_.status);
  SetJobEvent(kind, kJobEnded);
}

void Device::JobListReceived(Session& s, Bytes list) {
  if (!active_job_.kind || active_job_.kind->channel != s.channel) return;
  int block = static_cast<int>(objects_.Number(active_job_.kind->block_oid));
  transcript_.Add("job list block=" + std::to_string(block) + " bytes=" + std::to_string(list.size()));
  // The list is stored before the end is announced, so a client that reads the block back after
  // the event gets the new content.
  job_lists_.Put(block, std::move(list));
  JobDownloadEnded(s);
}

void Device::JobDownloadEnded(Session& s) {
  if (!active_job_.kind || active_job_.kind->channel != s.channel) return;
  JobEnded(*active_job_.kind);
}

// Settings add up: "job abort" followed by "job pages 3" leaves both in force, and only "job
// normal" clears them.
ControlResult Device::RunJob(const std::vector<std::string>& w) {
  long n = 0;
  JobScript& j = job_script_;
  if (w.size() == 2 && w[1] == "normal") j = JobScript();
  else if (w.size() == 2 && w[1] == "silent") j.silent = true;
  else if (w.size() == 2 && w[1] == "abort") j.abort = true;
  else if (w.size() == 2 && w[1] == "nodata") j.no_data = true;
  else if (w.size() == 2 && w[1] == "close") j.close = true;
  else if (w.size() == 2 && w[1] == "noend") j.no_end = true;
  else if (w.size() == 2 && w[1] == "nolast") j.no_last = true;
  else if ((w.size() == 4 || w.size() == 5) && w[1] == "refuse" && Number(w[2], n) && n < 0) {
    long bits = 0, times = -1;
    // Without TIMES the refusals have no limit. A TIMES of 0 is rejected because a count of 0
    // marks refusals as used up. The script is changed only after both numbers pass, so a bad
    // command leaves it alone.
    if (!Number(w[3], bits) || (w.size() == 5 && (!Number(w[4], times) || times < 1)))
      return {-1, "job refuse CODE BITS [TIMES]"};
    j.refuse_code = static_cast<int>(n);
    j.refuse_bits = static_cast<std::uint32_t>(bits);
    j.refuse_left = static_cast<int>(times);
  } else if (w.size() == 3 && w[1] == "pages" && Number(w[2], n) && n > 0) j.pages = static_cast<int>(n);
  else if (w.size() == 3 && w[1] == "split" && Number(w[2], n) && n >= 0) j.split = static_cast<std::uint32_t>(n);
  else if (w.size() == 3 && w[1] == "status" && Number(w[2], n) && n >= 0) j.status = static_cast<std::uint32_t>(n);
  else if (w.size() == 3 && w[1] == "stream") {
    auto bytes = ParseValue(Type::kBinary, w[2]);
    if (!bytes) return {-1, "job stream hex:..."};
    j.stream = std::move(*bytes);
  } else {
    return {-1, "job normal | silent | abort | nodata | close | noend | nolast | refuse CODE BITS [TIMES] | pages N | split N | status N | stream VALUE"};
  }
  return {0, ""};
}

// Two words show the block's list and three replace it; a longer command changes nothing.
ControlResult Device::RunList(const std::vector<std::string>& w) {
  long block = 0;
  if (w.size() < 2 || !Number(w[1], block)) return {-1, "list BLOCK [VALUE]"};
  if (w.size() == 2) return {0, FormatValue(Type::kBinary, job_lists_.Get(static_cast<int>(block)))};
  auto bytes = ParseValue(Type::kBinary, w[2]);
  if (w.size() != 3 || !bytes) return {-1, "list BLOCK hex:..."};
  job_lists_.Put(static_cast<int>(block), std::move(*bytes));
  return {0, ""};
}

}  // namespace lumaro::device::sim
