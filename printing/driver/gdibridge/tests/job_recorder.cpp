// The recorder that stands in for the user-mode half in tests of the
// kernel-mode half, and its job entries.
#include "printing/driver/gdibridge/tests/job_recorder.h"

#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/byte_order.h"

namespace gdibridge {
namespace {

constexpr std::uint32_t kFontQuery = 0x80400000;  // the font query always travels marked
// The 4-byte id and 32 UTF-16 units of family name: 4 + 64 = 68.
constexpr DWORD kFontQuerySize = 68;
constexpr std::size_t kFamilyAt = 4, kFamilyUnits = 32;

// The context points at the block beside it, so a Job must stay at one address while it is open;
// the map therefore holds it through a unique_ptr.
struct Job {
  DeviceContext context{};
  UMJOBDATA block{};
};

// Everything here is guarded by the one mutex. The jobs are keyed by the address of the context
// inside each Job, which is the handle callers hold.
struct State {
  std::mutex mutex;
  std::vector<RecordedWrite> writes;
  std::vector<RecordedJobEvent> events;
  std::map<const DeviceContext*, std::unique_ptr<Job>> jobs;
  std::set<std::u16string> installed;
  std::uint64_t bytes = 0;
  std::size_t write_count = 0;
  // The largest value means that no write is made to fail.
  std::size_t fail_from = std::numeric_limits<std::size_t>::max();
  bool keep = true;
  bool fail_start = false;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

JobRecorder& JobRecorder::Get() {
  static JobRecorder recorder;
  return recorder;
}

// Open jobs are left alone, so a test can clear in the middle of a page and go on writing. The
// write count restarts, and with it the numbering used by FailWritesFrom.
void JobRecorder::Clear() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.writes.clear();
  s.events.clear();
  s.installed.clear();
  s.bytes = 0;
  s.write_count = 0;
  s.fail_from = std::numeric_limits<std::size_t>::max();
  s.keep = true;
  s.fail_start = false;
}

// With false, writes are still answered and counted but not stored, so Writes() stops growing and
// so do the positions noted in events.
void JobRecorder::KeepBytes(bool keep) {
  std::lock_guard lock(TheState().mutex);
  TheState().keep = keep;
}

// Counts from 0 since the last Clear and includes refused writes: with 2, the first two may pass
// and every later one is answered 0.
void JobRecorder::FailWritesFrom(std::size_t index) {
  std::lock_guard lock(TheState().mutex);
  TheState().fail_from = index;
}

void JobRecorder::FailNextStartDoc() {
  std::lock_guard lock(TheState().mutex);
  TheState().fail_start = true;
}

void JobRecorder::InstallFont(const std::u16string& family) {
  std::lock_guard lock(TheState().mutex);
  TheState().installed.insert(family);
}

// Returns a copy made under the lock, so the caller can read it while more writes come in.
std::vector<RecordedWrite> JobRecorder::Writes() const {
  std::lock_guard lock(TheState().mutex);
  return TheState().writes;
}

std::vector<RecordedJobEvent> JobRecorder::Events() const {
  std::lock_guard lock(TheState().mutex);
  return TheState().events;
}

std::uint64_t JobRecorder::BytesWritten() const {
  std::lock_guard lock(TheState().mutex);
  return TheState().bytes;
}

std::size_t JobRecorder::OpenJobs() const {
  std::lock_guard lock(TheState().mutex);
  return TheState().jobs.size();
}

DeviceContext* JobRecorder::StartDoc(HANDLE printer, DWORD jobId) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (s.fail_start) {
    // Cleared at once, so only one start fails.
    s.fail_start = false;
    return nullptr;
  }
  auto job = std::make_unique<Job>();
  job->block.printerHandle = printer;
  job->block.jobId = jobId;
  job->block.jobFlags = kJobOpen;
  job->context.jobData = &job->block;
  job->context.jobId = jobId;
  // Taken before the move below; moving the unique_ptr leaves the Job where it is, so the pointer
  // stays valid.
  DeviceContext* context = &job->context;
  s.jobs[context] = std::move(job);
  // The last field is the number of writes stored so far, which places the event between writes: 3
  // means after the third.
  s.events.push_back({JobEvent::StartDoc, context, s.writes.size()});
  return context;
}

void JobRecorder::Note(JobEvent event, const DeviceContext* job) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.events.push_back({event, job, s.writes.size()});
}

void JobRecorder::Close(DeviceContext* job) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.events.push_back({JobEvent::Close, job, s.writes.size()});
  // Frees the context. The pointer kept in the events serves only to tell jobs apart from here on
  // and must not be followed.
  s.jobs.erase(job);
}

// Called by Write with the mutex held and must not lock it again, as std::mutex is not recursive.
// Only a font query for a family that is not installed is refused.
bool JobRecorder::Takes(const std::uint8_t* data, DWORD size) const {
  if (size != kFontQuerySize || lumaro::LoadLE32(data) != kFontQuery) return true;
  std::u16string family;
  // The name ends at a null or after 32 units, so a name that fills the field needs no terminator.
  for (std::size_t i = 0; i < kFamilyUnits; ++i) {
    char16_t c = static_cast<char16_t>(lumaro::LoadLE16(data + kFamilyAt + 2 * i));
    if (c == 0) break;
    family.push_back(c);
  }
  return TheState().installed.count(family) != 0;
}

DWORD JobRecorder::Write(const DeviceContext* job, const std::uint8_t* data, DWORD size) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  bool known = job != nullptr && s.jobs.count(job) != 0;
  // The order matters: Takes reads the data, so the null check has to come before it. The answer
  // is the whole size or 0, never a part.
  DWORD answered = known && data != nullptr && s.write_count < s.fail_from && Takes(data, size) ? size : 0;
  ++s.write_count;
  s.bytes += size;
  if (!s.keep) return answered;
  RecordedWrite w{job, {}, size, answered};
  // For null data the bytes stay empty while the record still holds the size asked for.
  if (data != nullptr) w.bytes.assign(data, data + size);
  s.writes.push_back(std::move(w));
  return answered;
}

}  // namespace gdibridge

namespace gdibridge {
namespace {

DeviceContext* RecordedStartDoc(HANDLE printer, DWORD jobId) { return JobRecorder::Get().StartDoc(printer, jobId); }

std::int32_t RecordedStartPage(DeviceContext* context) {
  // Starting a page without a job fails with 0, while ending a document without one below counts
  // as success.
  if (context == nullptr || context->jobData == nullptr) return 0;
  context->jobData->jobFlags |= kJobPageOpen | kJobPageStarted;
  JobRecorder::Get().Note(JobEvent::StartPage, context);
  return 1;
}

BOOL RecordedEndDoc(DeviceContext* context) {
  if (context == nullptr || context->jobData == nullptr) return TRUE;
  // The job is only flagged as ended; it stays open in the recorder until it is closed.
  context->jobData->jobFlags |= kJobEnded;
  JobRecorder::Get().Note(JobEvent::EndDoc, context);
  return TRUE;
}

void RecordedClose(DeviceContext* context) {
  if (context != nullptr) JobRecorder::Get().Close(context);
}

BOOL RecordedWritePrinter(DeviceContext* context, LPVOID data, DWORD size, LPDWORD written) {
  DWORD answered = JobRecorder::Get().Write(context, static_cast<const std::uint8_t*>(data), size);
  if (written != nullptr) *written = answered;
  // Success means that the answer equals the size, so an empty write returns TRUE even when it is
  // refused.
  return answered == size ? TRUE : FALSE;
}

const JobEntryTable kRecorded{&RecordedStartDoc, &RecordedStartPage, &RecordedEndDoc, &RecordedClose,
                              &RecordedWritePrinter};
// Copied during static initialisation, so Uninstall puts back the table that was in place then,
// however often Install has run.
const JobEntryTable kUserMode = gJobEntries;

}  // namespace

void JobRecorder::Install() { gJobEntries = kRecorded; }
void JobRecorder::Uninstall() { gJobEntries = kUserMode; }

}  // namespace gdibridge
