// The device's side of its fax jobs (fax_jobs.h): the "fax" scripting
// commands, the progress of a send, and the stream of received pages.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/byte_order.h"

#include "platform/device/chanio.h"
#include "platform/device/sim/device.h"
#include "platform/kernel/clock.h"

namespace lumaro::device::sim {
namespace {

// The objects of a send, as the PC's fax state machine reads them.
constexpr const char* kNumberToDialOid = "1.3.7.1.10";  // 37: the number the PC will dial
constexpr const char* kBlockedOid = "1.3.7.1.11";       // 42: 2 when that number is blocked
constexpr const char* kSendAnywayOid = "1.3.7.1.12";    // 43: 1 lets a blocked number be dialled
constexpr const char* kSendJobOid = "1.1.6.3.2.1";      // 72: the send's job number, as the transfer reads it
constexpr const char* kSendJobCheckOid = "1.1.6.3.2.3"; // 80: the same, for the job test of the machine
constexpr const char* kReceiveJobOid = "1.1.6.3.2.2";   // 75: the reception's job number
constexpr const char* kReceiveResultOid = "1.1.6.3.3.2.1";   // 77
constexpr const char* kReceiveConnectOid = "1.1.6.3.3.7.1";  // 79: seconds
constexpr const char* kSendStateOid = "1.1.6.3.3.3.1";   // 82: the stage
constexpr const char* kSendResultOid = "1.1.6.3.3.4.1";  // 83
constexpr const char* kSendPageOid = "1.1.6.3.3.5.1";    // 84: the page going
constexpr const char* kSendConnectOid = "1.1.6.3.3.8.1"; // 85: seconds
constexpr const char* kStationIdOid = "1.1.6.3.3.9.1";   // 74: the remote station ID
constexpr const char* kReceiveStartOid = "1.3.7.2.1";
constexpr const char* kMemoryModeOid = "1.1.6.3.1.1";  // 70: 2 asks a memory job for the job of 71
constexpr const char* kMemoryJobOid = "1.1.6.3.1.2";   // 71
constexpr std::uint32_t kMemoryOfJob = 2;
constexpr int kBlockedListBlock = 9;
constexpr const char* kChangeFlagsOid = "1.1.2.39";  // 21: bit value 2, the fax log changed
constexpr std::uint32_t kFaxLogChanged = 2;
// Stages of a send: dialling, answered, connected, pages going, done.
constexpr std::uint32_t kStageDialling = 1, kStageAnswered = 2, kStageConnected = 3, kStagePages = 4, kStageDone = 5;
// The send result as the PC reads it (the fax state machine, the status
// window's "Your fax has been sent."): 1 completed, 4 busy, 5 no answer,
// 6 no dial tone, 17 colour refused.
constexpr std::uint32_t kSendCompleted = 1, kSendBusy = 4, kSendNoAnswer = 5, kSendNoDialTone = 6,
                        kSendColourRefused = 17;

// The send result of a line that failed with `line_result` after dialling.
std::uint32_t SendResultOf(std::uint32_t line_result) {
  switch (line_result) {
    case kFaxLineBusy: return kSendBusy;
    case kFaxLineNoAnswer: return kSendNoAnswer;
    case kFaxLineNoDialTone: return kSendNoDialTone;
    case kFaxLineColourRefused: return kSendColourRefused;
    default: return line_result;
  }
}

// Failures the device finds before it dials: no stage is shown.
bool FailsBeforeDialling(std::uint32_t line_result) {
  return line_result == kFaxLineNoDocument || line_result == kFaxLineDeviceBusy;
}

struct SendScript {
  const char* word;
  std::uint32_t line_result;
};
constexpr SendScript kSendScripts[] = {
    {"normal", 0},
    {"busy", kFaxLineBusy},
    {"noanswer", kFaxLineNoAnswer},
    {"nodialtone", kFaxLineNoDialTone},
    {"nodocument", kFaxLineNoDocument},
    {"devicebusy", kFaxLineDeviceBusy},
    {"colour", kFaxLineColourRefused},
};

// Whether `number` is on the blocked list (a list record: u8 2, u8 0, i16
// count, i16 entry size, the entries, each a zero-terminated number).
bool OnBlockedList(const Bytes& list, const std::string& number) {
  if (number.empty() || list.size() < 6) return false;
  std::size_t count = LoadLE16(list.data() + 2), size = LoadLE16(list.data() + 4);
  if (size == 0) return false;
  for (std::size_t k = 0; k < count && 6 + (k + 1) * size <= list.size(); ++k) {
    const char* entry = reinterpret_cast<const char*>(list.data() + 6 + k * size);
    if (std::string(entry, strnlen(entry, size)) == number) return true;
  }
  return false;
}

// Object 74 holds at most 20 characters.
void SetStation(ObjectStore& objects, const std::string& station) {
  objects.Find(kStationIdOid)->value.assign(station.begin(), station.begin() + std::min<std::size_t>(station.size(), 20));
}

Bytes WithBlockedNumber(Bytes list, const std::string& number) {
  constexpr std::size_t kEntry = 51;
  if (list.size() < 6 || LoadLE16(list.data() + 4) != kEntry) list = {2, 0, 0, 0, 0, 0}, StoreLE16(list.data() + 4, kEntry);
  std::uint16_t count = LoadLE16(list.data() + 2);
  list.resize(6 + (count + 1) * kEntry, 0);
  std::memcpy(list.data() + 6 + count * kEntry, number.data(), std::min(number.size(), kEntry - 1));
  StoreLE16(list.data() + 2, static_cast<std::uint16_t>(count + 1));
  return list;
}

bool Number(const std::string& word, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtol(word.c_str(), &end, 0);
  return *end == '\0';
}

}  // namespace

void Device::SetFaxObject(const char* oid, std::uint32_t value) {
  objects_.SetNumber(oid, value);
  Changed(*ParseOid(oid), 0);
}

std::uint32_t Device::NewFaxJob() { return ++last_fax_job_; }

void Device::FaxAfterSet(const Oid& oid) {
  if (oid != *ParseOid(kNumberToDialOid)) return;
  const Object* number = objects_.Find(kNumberToDialOid);
  std::string text(number->value.begin(), number->value.end());
  text.resize(std::strlen(text.c_str()));
  objects_.SetNumber(kBlockedOid, OnBlockedList(job_lists_.Get(kBlockedListBlock), text) ? 2 : 1);
}

void Device::FaxDialed(Session& s, const std::string& number) {
  transcript_.Add("fax dial \"" + number + "\"");
  fax_dialled_ = number;
  fax_sent_pages_ = 0;
  objects_.SetNumber(kSendResultOid, 0);
  objects_.SetNumber(kSendConnectOid, 0);
  objects_.SetNumber(kSendPageOid, 0);
  fax_started_ms_ = Now();
  std::uint32_t failure = fax_script_.send_failure;
  // A blocked number is dialled only when the PC said so (object 43),
  // once: the next send asks again.
  if (!failure && OnBlockedList(job_lists_.Get(kBlockedListBlock), number) && objects_.Number(kSendAnywayOid) != 1) {
    transcript_.Add("fax number blocked");
    failure = kFaxLineError;
  }
  objects_.SetNumber(kSendAnywayOid, 0);
  if (!FailsBeforeDialling(failure) && failure != kFaxLineError) SetFaxObject(kSendStateOid, kStageDialling);
  if (!failure) {
    SetFaxObject(kSendStateOid, kStageAnswered);
    if (!fax_script_.remote.empty()) SetStation(objects_, fax_script_.remote);
    SetFaxObject(kSendStateOid, kStageConnected);
    // Tray-only sends take their pages from the device's tray, none from the PC.
    if (objects_.Number(kFaxSendModeOid) == kFaxTrayOnly) return FaxSent(s);
    return FaxReadyForMore(s);
  }
  // The line fails: the job ends with its line result.
  if (!FailsBeforeDialling(failure) && failure != kFaxLineError) {
    objects_.SetNumber(kSendResultOid, SendResultOf(failure));
    SetFaxObject(kSendStateOid, kStageDone);
  }
  std::uint32_t logged = SendResultOf(failure);
  LogFax({0, 0, kFaxLogSent, static_cast<std::int16_t>(logged == failure ? kFaxLogCommError : logged), 0, number, 0,
          objects_.Number(kSendJobOid), 0});
  if (!active_job_.kind || active_job_.kind->channel != s.channel) return;
  objects_.SetNumber(active_job_.kind->status_oid, failure);
  SetJobEvent(*active_job_.kind, kJobEnded);
}

void Device::FaxPageKept(int number) {
  fax_sent_pages_ = number;
  objects_.SetNumber(kSendStateOid, kStagePages);
  Changed(*ParseOid(kSendStateOid), 0);
  SetFaxObject(kSendPageOid, static_cast<std::uint32_t>(number));
}

void Device::FaxSent(Session& s) {
  // The connect time in whole seconds of the root clock, at least one.
  objects_.SetNumber(kSendConnectOid, static_cast<std::uint32_t>(std::max<std::uint64_t>(1, (Now() - fax_started_ms_) / 1000)));
  objects_.SetNumber(kSendResultOid, kSendCompleted);
  SetFaxObject(kSendStateOid, kStageDone);
  // A send from the tray alone counts the one page the device scanned.
  LogFax({0, objects_.Number(kSendConnectOid), kFaxLogSent, kFaxLogCompleted,
          static_cast<std::uint8_t>(std::max(1, fax_sent_pages_)), fax_dialled_, 0, objects_.Number(kSendJobOid), 0});
  if (!active_job_.kind || active_job_.kind->channel != s.channel) return;
  JobEnded(*active_job_.kind);
}

ControlResult Device::RingFax(const std::string& station) {
  if (active_job_.kind) return {-1, "fax ring: the device has a job under way"};
  SetStation(objects_, station);
  objects_.SetNumber(kReceiveJobOid, NewFaxJob());
  fax_started_ms_ = Now();
  ringing_ = true;
  transcript_.Add("fax ring \"" + station + "\"");
  // An armed reception takes the 6 as a new job and answers 2.
  SetJobEvent(*JobKindByStart(*ParseOid(kReceiveStartOid)), kJobNextPage);
  return {0, ""};
}

std::uint32_t Device::FaxJobStarting(const JobKind& kind) {
  memory_job_ = nullptr;
  std::uint32_t refused = 0;
  if (kind.channel == kFaxSendChannel) {
    std::uint32_t job = NewFaxJob();
    objects_.SetNumber(kSendJobOid, job);
    objects_.SetNumber(kSendJobCheckOid, job);
  } else if (kind.channel == kFaxReceiveChannel && !ringing_ && objects_.Number(kMemoryModeOid) == kMemoryOfJob) {
    // A memory job: the pages of a kept reception again (the request holds
    // for this job only).
    objects_.SetNumber(kMemoryModeOid, 0);
    std::uint32_t job = objects_.Number(kMemoryJobOid);
    auto kept = kept_receptions_.find(job);
    static const KeptReception kNone;
    memory_job_ = kept == kept_receptions_.end() ? &kNone : &kept->second;
    transcript_.Add("fax memory job " + std::to_string(job) + (kept == kept_receptions_.end() ? " unknown" : ""));
    if (kept == kept_receptions_.end()) refused = kFaxStopKey;
  } else if (kind.channel == kFaxReceiveChannel && !ringing_) {
    objects_.SetNumber(kReceiveJobOid, NewFaxJob());
    fax_started_ms_ = Now();
  }
  ringing_ = false;
  return refused;
}

void Device::FaxJobEnding(const JobKind& kind) {
  if (kind.channel != kFaxReceiveChannel) return;
  if (memory_job_) {
    memory_job_ = nullptr;
    return;
  }
  objects_.SetNumber(kReceiveResultOid, fax_script_.receive_result);
  objects_.SetNumber(kReceiveConnectOid,
                     static_cast<std::uint32_t>(std::max<std::uint64_t>(1, (Now() - fax_started_ms_) / 1000)));
  FaxReception reception = LastReception();
  kept_receptions_[objects_.Number(kReceiveJobOid)] = {fax_pages_, reception};
  bool blocked = OnBlockedList(job_lists_.Get(kBlockedListBlock), reception.station);
  LogFax({0, objects_.Number(kReceiveConnectOid), kFaxLogReceived,
          blocked ? kFaxLogBlockedSender : static_cast<std::int16_t>(fax_script_.receive_result),
          static_cast<std::uint8_t>(fax_pages_.count()), reception.station, 0, objects_.Number(kReceiveJobOid), 0});
}

void Device::LogFax(FaxLogRecord record) {
  record.time = static_cast<std::uint32_t>(crt::time(nullptr));
  record.sequence = ++fax_log_sequence_;
  job_lists_.Put(kFaxLogBlock, WithFaxLogRecord(job_lists_.Get(kFaxLogBlock), record));
  transcript_.Add("fax log " + std::to_string(record.sequence) + " job=" + std::to_string(record.job) +
                  " status=" + std::to_string(record.status));
  SetFaxObject(kChangeFlagsOid, objects_.Number(kChangeFlagsOid) | kFaxLogChanged);
}

void Device::FaxReadyForMore(Session& s) {
  // The device has taken a whole block: the PC may write the next.
  if (s.window) outbox_.Notify(s.owner, {s.window, s.message, kMlcWriteReady, Ended::kNothing, s.handle});
}

bool Device::UsesFaxPages() const {
  // A memory job's pages, even none: it must never send the list of a block.
  return active_job_.kind && active_job_.kind->channel == kFaxReceiveChannel &&
         (memory_job_ || fax_pages_.count() > 0);
}

int Device::FaxJobPages() const {
  if (fax_script_.joined) return 1;
  return memory_job_ ? memory_job_->pages.count() : fax_pages_.count();
}

FaxReception Device::LastReception() {
  FaxReception reception{static_cast<std::uint32_t>(crt::time(nullptr)), ""};
  if (const Object* station = objects_.Find(kStationIdOid)) {
    reception.station.assign(station->value.begin(), station->value.end());
    reception.station.resize(std::strlen(reception.station.c_str()));  // up to a terminator the PC wrote
  }
  return reception;
}

Bytes Device::FaxPageStream(Session& s) {
  const FaxPages& pages = memory_job_ ? memory_job_->pages : fax_pages_;
  FaxReception reception = memory_job_ ? memory_job_->reception : LastReception();
  std::string error;
  Bytes stream = pages.Packets(fax_script_.joined ? 0 : active_job_.page, fax_script_, reception, s.size, error);
  if (stream.empty()) transcript_.Add("fax page " + std::to_string(active_job_.page) + " " + error);
  return stream;
}

ControlResult Device::RunFax(const std::vector<std::string>& w) {
  long n[6] = {};
  if (w.size() == 9 && w[1] == "receive") {
    for (int i = 0; i < 6; ++i)
      if (!Number(w[2 + i], n[i]) || n[i] < 0) return {-1, "fax receive CODING BITS PIXELS ROWS XRES YRES FILE"};
    fax_pages_.Add({static_cast<std::uint8_t>(n[0]), static_cast<std::uint16_t>(n[1]), static_cast<std::uint16_t>(n[2]),
                    static_cast<std::uint32_t>(n[3]), static_cast<std::uint32_t>(n[4]), static_cast<std::uint32_t>(n[5]),
                    w[8]});
  } else if (w.size() == 2 && w[1] == "clear") {
    fax_pages_.Clear();
    fax_script_ = FaxScript();
    kept_receptions_.clear();
  } else if (w.size() == 3 && w[1] == "send") {
    const SendScript* found = nullptr;
    for (const SendScript& script : kSendScripts)
      if (w[2] == script.word) found = &script;
    if (!found) return {-1, "fax send normal | busy | noanswer | nodialtone | nodocument | devicebusy | colour"};
    fax_script_.send_failure = found->line_result;
  } else if ((w.size() == 2 || w.size() == 3) && w[1] == "ring") {
    return RingFax(w.size() == 3 ? w[2] : "");
  } else if (w.size() == 3 && w[1] == "result" && Number(w[2], n[0]) && n[0] >= 0) {
    fax_script_.receive_result = static_cast<std::uint32_t>(n[0]);
  } else if ((w.size() == 2 || w.size() == 3) && w[1] == "remote") {
    fax_script_.remote = w.size() == 3 ? w[2] : "";
  } else if (w.size() == 3 && w[1] == "log" && w[2] == "clear") {
    job_lists_.Put(kFaxLogBlock, Bytes{2, 0, 0, 0, static_cast<std::uint8_t>(kFaxLogEntrySize), 0});
    SetFaxObject(kChangeFlagsOid, objects_.Number(kChangeFlagsOid) | kFaxLogChanged);
  } else if (w.size() == 4 && w[1] == "log" && (w[2] == "sent" || w[2] == "received")) {
    // A fax the device sent or took in on its own, without the PC.
    LogFax({0, 30, w[2] == "sent" ? kFaxLogSent : kFaxLogReceived, kFaxLogCompleted, 1, w[3], 0, NewFaxJob(), 0});
  } else if (w.size() == 3 && w[1] == "blocked") {
    job_lists_.Put(kBlockedListBlock, WithBlockedNumber(job_lists_.Get(kBlockedListBlock), w[2]));
  } else if (w.size() == 2 && (w[1] == "joined" || w[1] == "lying" || w[1] == "novres" || w[1] == "reversed")) {
    if (w[1] == "joined") fax_script_.joined = true;
    if (w[1] == "lying") fax_script_.lying = true;
    if (w[1] == "novres") fax_script_.no_vres = true;
    if (w[1] == "reversed") fax_script_.reversed = true;
  } else {
    return {-1, "fax receive ... | clear | send ... | ring [STATION] | result N | remote [ID] | blocked NUMBER | joined | "
                "lying | novres | reversed | log clear | log sent NUMBER | log received STATION"};
  }
  return {0, ""};
}

}  // namespace lumaro::device::sim
