// The device's side of its fax jobs (fax_jobs.h): the "fax" scripting
// commands, the progress of a send, and the stream of received pages.
#include <cstdlib>
#include <cstring>

#include "platform/device/chanio.h"
#include "platform/device/sim/device.h"
#include "platform/kernel/clock.h"

namespace lumaro::device::sim {
namespace {

constexpr const char* kSendStateOid = "1.1.6.3.3.3.1";
constexpr const char* kSendResultOid = "1.1.6.3.3.4.1";
constexpr const char* kStationIdOid = "1.1.6.3.3.9.1";
constexpr std::uint32_t kSendDialling = 1, kSendSending = 3, kSendDone = 5;
// The send result as the PC reads it (the fax state machine, the status
// window's "Your fax has been sent."): 1 completed, 4 busy, 5 no answer.
constexpr std::uint32_t kSendCompleted = 1, kSendBusy = 4, kSendNoAnswer = 5;

// The send result of a line that failed with `line_result`.
std::uint32_t SendResultOf(std::uint32_t line_result) {
  return line_result == kFaxLineBusy ? kSendBusy : line_result == kFaxLineNoAnswer ? kSendNoAnswer : line_result;
}

bool Number(const std::string& word, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtol(word.c_str(), &end, 0);
  return *end == '\0';
}

}  // namespace

void Device::FaxDialed(Session& s, const std::string& number) {
  transcript_.Add("fax dial \"" + number + "\"");
  objects_.SetNumber(kSendStateOid, kSendDialling);
  if (!fax_script_.send_failure) {
    objects_.SetNumber(kSendStateOid, kSendSending);
    return FaxReadyForMore(s);
  }
  // The line fails: the job ends with its line result.
  objects_.SetNumber(kSendResultOid, SendResultOf(fax_script_.send_failure));
  objects_.SetNumber(kSendStateOid, kSendDone);
  if (!active_job_.kind || active_job_.kind->channel != s.channel) return;
  objects_.SetNumber(active_job_.kind->status_oid, fax_script_.send_failure);
  SetJobEvent(*active_job_.kind, kJobEnded);
}

void Device::FaxSent(Session& s) {
  objects_.SetNumber(kSendStateOid, kSendDone);
  objects_.SetNumber(kSendResultOid, kSendCompleted);
  if (!active_job_.kind || active_job_.kind->channel != s.channel) return;
  JobEnded(*active_job_.kind);
}

void Device::FaxReadyForMore(Session& s) {
  // The device has taken a whole block: the PC may write the next.
  if (s.window) outbox_.Notify(s.owner, {s.window, s.message, kMlcWriteReady, Ended::kNothing, s.handle});
}

bool Device::UsesFaxPages() const {
  return active_job_.kind && active_job_.kind->channel == kFaxReceiveChannel && fax_pages_.count() > 0;
}

int Device::FaxJobPages() const { return fax_script_.joined ? 1 : fax_pages_.count(); }

Bytes Device::FaxPageStream(Session& s) {
  FaxReception reception{static_cast<std::uint32_t>(crt::time(nullptr)), ""};
  if (const Object* station = objects_.Find(kStationIdOid)) {
    reception.station.assign(station->value.begin(), station->value.end());
    reception.station.resize(std::strlen(reception.station.c_str()));  // up to a terminator the PC wrote
  }
  std::string error;
  Bytes stream = fax_pages_.Packets(fax_script_.joined ? 0 : active_job_.page, fax_script_, reception, s.size, error);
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
  } else if (w.size() == 3 && w[1] == "send") {
    if (w[2] == "busy") fax_script_.send_failure = kFaxLineBusy;
    else if (w[2] == "noanswer") fax_script_.send_failure = kFaxLineNoAnswer;
    else if (w[2] == "normal") fax_script_.send_failure = 0;
    else return {-1, "fax send busy | noanswer | normal"};
  } else if (w.size() == 2 && (w[1] == "joined" || w[1] == "lying" || w[1] == "novres" || w[1] == "reversed")) {
    if (w[1] == "joined") fax_script_.joined = true;
    if (w[1] == "lying") fax_script_.lying = true;
    if (w[1] == "novres") fax_script_.no_vres = true;
    if (w[1] == "reversed") fax_script_.reversed = true;
  } else {
    return {-1, "fax receive ... | clear | send busy|noanswer|normal | joined | lying | novres | reversed"};
  }
  return {0, ""};
}

}  // namespace lumaro::device::sim
