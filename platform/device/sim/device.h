// The simulated device: its identity on a port, its logical channels, its
// management objects with their registrations and change reports, its
// configuration parameters, and what scripts make it do wrong. One thread
// runs it: the server hands it each request and calls Tick often; requests
// that wait (reads, writes, slow answers) are parked with a root-clock
// deadline and answered by a later Tick.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/sim/channels.h"
#include "platform/device/sim/fax_jobs.h"
#include "platform/device/sim/fax_log.h"
#include "platform/device/sim/faults.h"
#include "platform/device/sim/jobs.h"
#include "platform/device/sim/objects.h"
#include "platform/device/sim/parameters.h"
#include "platform/device/sim/pcl_print.h"
#include "platform/device/sim/scan_pages.h"
#include "platform/device/sim/transcript.h"
#include "platform/device/sim_wire.h"

namespace lumaro::device::sim {

// Where the device's answers go: the server's connections.
class Outbox {
 public:
  virtual ~Outbox() = default;
  virtual void Reply(ConnId conn, std::uint32_t id, Bytes payload) = 0;
  virtual void Notify(ConnId conn, const NotifyFrame& notify) = 0;
};

// The device on its port, as its device ID describes it.
struct Identity {
  std::uint8_t port = 0;
  bool plugged = true;
  // Device ID fields in the order they are sent ("MFG", "MDL", ...).
  std::vector<std::pair<std::string, std::string>> fields;
  std::optional<std::string> raw;  // a whole device ID text in place of the fields
  char front_panel = '1';
  std::string assertion;
  std::string board_revision = "3";  // as the board reports it: any word

  Identity();
  std::string Text() const;
  void SetField(const std::string& key, const std::string& value);
  void RemoveField(const std::string& key);
};

struct Report {
  std::uint16_t tag;
  std::uint8_t type;
  Bytes wire;
};

struct Registration {
  std::uint32_t number = 0;
  ConnId owner = 0;
  std::uint32_t window = 0;
  std::uint32_t message = 0;
  bool dead = false;  // the link was lost (unplugged): only unregistering is left
  std::deque<Report> reports;
  std::map<Oid, std::uint16_t> enabled;  // objects reported, with their tags
};

struct ControlResult {
  int code = 0;  // negative: refused
  std::string text;
};

class Device {
 public:
  Device(Outbox& outbox, const std::string& folder);

  // From the saved state when there is one, else from the configuration.
  void Start();
  void Handle(ConnId conn, const Frame& frame);
  // Answers what is due: parked requests, slow answers, notifications.
  void Tick();
  // A connection ended: its channels close and its registrations end.
  void Drop(ConnId conn);
  // The root-clock time of the next parked deadline or slow answer.
  std::optional<std::uint64_t> NextDue() const;
  bool quitting() const { return quitting_; }

  // For the channel services and the scripts.
  std::uint64_t Now() const;
  Parameters& parameters() { return parameters_; }
  ObjectStore& objects() { return objects_; }
  Faults& faults() { return faults_; }
  Identity& identity() { return identity_; }
  Transcript& transcript() { return transcript_; }
  const std::string& folder() const { return folder_; }
  void SetParameter(int number, std::int32_t value);
  void LeaveFactoryMode();
  // The device changed `oid` (or registration `by` set it): reports to every
  // other registration that asked for them.
  void Changed(const Oid& oid, std::uint32_t by);
  void Unplug();
  void Plug();
  ControlResult Control(const std::string& command);
  // Writes the device's state, to be taken up again by a later run.
  void SaveState();

  // The job protocol (device_jobs.cpp), from the job channels' services.
  void JobChannelOpened(Session& session);
  void JobDataTaken(Session& session);
  void JobListReceived(Session& session, Bytes list);
  // The fax jobs (fax_device.cpp), from the fax send channel's service.
  void FaxDialed(Session& session, const std::string& number);
  void FaxSent(Session& session);
  void FaxReadyForMore(Session& session);
  // A send's page `number` (from 1) came whole: stage 4 and the page number.
  void FaxPageKept(int number);
  const FaxScript& fax_script() const { return fax_script_; }
  // A download job without a block has all its data: its result, then 5.
  void JobDownloadEnded(Session& session);
  // Printing (device_print.cpp), from the print channel's service: a job
  // comes in; its bytes wait to be printed by a later Tick.
  void PrintJobOpened();
  void QueuePrintJob(Bytes stream);
  // Ink levels in percent, black, cyan, magenta, yellow; pages printed.
  std::array<int, 4>& ink() { return ink_; }
  // How long a level written to the service object runs, root-clock ms.
  std::uint32_t& service_ms() { return service_ms_; }
  // The service object (device_service.cpp): a level set starts its run,
  // and Tick ends it.
  void ServiceAfterSet(const Oid& oid);
  void ServiceTick(std::uint64_t now);
  int printed_pages() const { return printed_pages_; }
  bool paper_out() const { return paper_out_; }
  void SetPaperOut(bool out);

 private:
  // The job has all its data: its result, then 5 (none under "job noend").
  void JobEnded(const JobKind& kind);
  void PrintPending();
  void SetPrinting(bool on);
  void CountPrintedPage(const pcl::PrintedPage& page);
  void PrintPage(int number, const pcl::PrintedPage& page);
  struct Parked {
    bool write;
    ConnId conn;
    std::uint32_t id;
    std::uint32_t handle;
    std::uint32_t count;
    Bytes data;
    std::uint64_t deadline;
  };
  struct Delayed {
    std::uint64_t due;
    ConnId conn;
    std::uint32_t id;
    Bytes payload;
  };

  void OnDeviceId(ConnId conn, std::uint32_t id, ByteReader& r);
  void OnOpen(ConnId conn, std::uint32_t id, ByteReader& r);
  void OnWrite(ConnId conn, std::uint32_t id, ByteReader& r);
  void OnRead(ConnId conn, std::uint32_t id, ByteReader& r);
  void OnClose(ConnId conn, std::uint32_t id, ByteReader& r);
  void OnRegister(ConnId conn, std::uint32_t id, ByteReader& r);
  void OnUnregister(ConnId conn, std::uint32_t id, ByteReader& r);
  void OnGet(ConnId conn, std::uint32_t id, ByteReader& r);
  void OnSet(ConnId conn, std::uint32_t id, ByteReader& r);
  void OnReadTrap(ConnId conn, std::uint32_t id, ByteReader& r);
  void OnNotification(ConnId conn, std::uint32_t id, ByteReader& r, bool enable);
  void OnControl(ConnId conn, std::uint32_t id, ByteReader& r);

  // A parked read or write: answered (true) or still waiting.
  bool Serve(Parked& parked, std::uint64_t now);
  bool TryWrite(Session& session, ConnId conn, std::uint32_t id, std::span<const std::uint8_t> data);
  bool TryRead(Session& session, ConnId conn, std::uint32_t id, std::uint32_t count);
  void NotifyChannels();
  // The registration a request names, or the code to answer (0: found).
  int FindLive(std::uint32_t number, Registration*& out);
  void AnswerSlowly(ConnId conn, std::uint32_t id, std::uint32_t delay_ms, Bytes payload);
  void AnswerCode(ConnId conn, std::uint32_t id, int code);
  void EndSession(Session& session, const char* why);
  std::uint32_t NewHandle();
  std::uint32_t NewRegistration();
  // Object 161: the parameter record (set), and the record of the selected
  // parameter (get).
  int SetParameterRecord(std::span<const std::uint8_t> record);
  Bytes ParameterRecord() const;
  // Runs the lines of a script file; false when there is none.
  bool RunScriptFile(const std::string& path);
  void FactoryReset();
  // A set of a start object: the code refusing it (0: taken), and the
  // device's answer once it is stored.
  int JobBeforeSet(const Oid& oid, const Bytes& stored);
  void JobAfterSet(const Oid& oid);
  void SetJobEvent(const JobKind& kind, std::uint32_t event);
  void QueueJobPage(Session& session);
  ControlResult RunJob(const std::vector<std::string>& words);
  ControlResult RunList(const std::vector<std::string>& words);
  ControlResult RunScan(const std::vector<std::string>& words);
  ControlResult RunFax(const std::vector<std::string>& words);
  ControlResult RingFax(const std::string& station);
  // A set by the PC of an object the fax side answers (the number to dial).
  void FaxAfterSet(const Oid& oid);
  // A fax job starts: its job number (a rung reception has one already).
  // Not 0: the status the job ends with at once (a memory job of a
  // reception the device does not keep).
  std::uint32_t FaxJobStarting(const JobKind& kind);
  // The fax job `kind` ends: a reception's result and connect time.
  void FaxJobEnding(const JobKind& kind);
  // Sets a fax object and reports it to every registration.
  void SetFaxObject(const char* oid, std::uint32_t value);
  std::uint32_t NewFaxJob();
  bool UsesFaxPages() const;
  int FaxJobPages() const;
  Bytes FaxPageStream(Session& session);
  // A record of the device's fax log (fax_log.h) at the device clock's time,
  // under the next sequence number; object 21 reports bit value 2.
  void LogFax(FaxLogRecord record);
  // The header of a reception now: the device clock and the shown station.
  FaxReception LastReception();
  // The pages the running job sends: the scan pages for a scan that has them.
  int JobPages() const;
  bool UsesScanPages() const;
  // The scan page's packets; object 86 shows whether more pages follow.
  Bytes ScanPageStream(Session& session);
  void ShowFeederState();

  Outbox& outbox_;
  std::string folder_;
  Transcript transcript_;
  Identity identity_;
  ObjectStore objects_;
  Parameters parameters_;
  Faults faults_;
  std::map<std::uint32_t, Session> sessions_;
  std::map<std::uint32_t, Registration> registrations_;
  std::vector<Parked> parked_;
  std::vector<Delayed> delayed_;
  std::uint32_t last_handle_ = 0;
  std::uint32_t last_registration_ = 0;
  int selected_parameter_ = -1;
  bool quitting_ = false;
  // The job under way: its kind, the page being sent, its channel's
  // handle, whether the device waits for the PC to take a next page, and
  // the pages it took out of the feeder.
  struct ActiveJob {
    const JobKind* kind = nullptr;
    int page = 0;
    std::uint32_t handle = 0;
    bool waiting_page = false;
    int fed_pages = 0;
  };
  ActiveJob active_job_;
  JobScript job_script_;
  JobLists job_lists_;
  ScanPages scan_pages_;
  FaxPages fax_pages_;
  FaxScript fax_script_;
  std::uint32_t last_fax_job_ = kFirstFaxJob - 1;
  std::uint64_t fax_started_ms_ = 0;
  // Receptions kept by job number, so that a memory job (object 70 = 2,
  // object 71 the job number) sends their pages again.
  struct KeptReception {
    FaxPages pages;
    FaxReception reception;
  };
  std::map<std::uint32_t, KeptReception> kept_receptions_;
  const KeptReception* memory_job_ = nullptr;
  std::uint32_t fax_log_sequence_ = 0;
  std::string fax_dialled_;  // the number of the send under way
  int fax_sent_pages_ = 0;   // its pages kept so far  // the reception the memory job under way sends again
  bool ringing_ = false;  // a rung fax waits for the PC to take it: its job number is given  // root clock at the dial or the ring: the connect time's start
  bool loading_ = false;  // running a script file: no state is saved meanwhile
  std::deque<Bytes> print_queue_;
  int print_jobs_ = 0;
  int printed_pages_ = 0;
  std::array<int, 4> ink_ = {100, 100, 100, 100};
  bool paper_out_ = false;
  std::uint32_t service_ms_ = kServiceDefaultMs;
  std::optional<std::uint64_t> service_due_;
  struct HeldPage {
    int number;
    pcl::PrintedPage page;
  };
  std::deque<HeldPage> held_pages_;  // read while the paper was out
};

Bytes ResultOnly(int code);

}  // namespace lumaro::device::sim
