// Lists the fax logs of the root through the fax log functions, oldest
// first: "send.log" and "recv.log" entry by entry, and the pending view;
// then "device.log", the device's own log as last merged.
//   faxlog_dump
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fax/control/faxflow/logs/device_log.h"
#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxflow/logs/log_paths.h"
#include "platform/kernel/paths.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"

namespace {

// Prints one view in batches of up to 30 entries, from a reset until the log functions answer
// something other than 0.
void List(FCLogClient* client, WORD view, const char* title) {
  std::printf("%s\n", title);
  FCLogReset(client, view, 0, 1);
  FCLogEntry entries[30];
  for (;;) {
    // Cleared for each batch, so a call that fails without setting it prints nothing from the
    // batch before.
    WORD count = 0;
    LONG got = FCLogGetEntries(client, view, entries, 30, &count);
    // The entries are printed before the result is looked at, so a last batch that arrives
    // together with the end result is still listed.
    for (WORD i = 0; i < count; ++i) {
      const FCLogEntry& e = entries[i];
      std::printf("  record %ld flags %lu job %lu status %ld time %lu connect %lu pages %lu station \"%s\" number "
                  "\"%s\" name \"%s\" images %u \"%s\"\n",
                  static_cast<long>(e.record_number), static_cast<unsigned long>(e.flags),
                  static_cast<unsigned long>(e.job_number), static_cast<long>(e.status),
                  static_cast<unsigned long>(e.time), static_cast<unsigned long>(e.connect_seconds),
                  static_cast<unsigned long>(e.pages), e.station, e.fax_number, e.name,
                  static_cast<unsigned>(e.image_count), e.image_name);
    }
    if (got != 0) {
      // kFCLogEnd is the normal finish and stays silent; other results are shown, so a listing cut
      // short can be told from a complete one.
      if (got != kFCLogEnd) std::printf("  (ended with %ld)\n", static_cast<long>(got));
      return;
    }
  }
}

void ListDeviceLog() {
  std::printf("device.log:\n");
  std::string dir;
  if (faxflow::FaxLogDirectory(dir) != 0) return;
  // Directory and name are joined as they are, with no separator added here. Binary mode keeps the
  // log's bytes unchanged for the parser.
  std::ifstream in(lumaro::HostPathOf(dir + faxflow::kDeviceLogName), std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<faxflow::DeviceLogEntry> entries;
  // Parsing comes before the first entry is printed, so an unreadable log gives only its error
  // number.
  if (LONG got = faxflow::ParseDeviceLog(bytes, entries); got != 0)
    return static_cast<void>(std::printf("  (unreadable: %ld)\n", static_cast<long>(got)));
  for (const faxflow::DeviceLogEntry& e : entries)
    std::printf("  sequence %lu job %lu direction %u status %d time %lu connect %lu pages %u remote \"%s\"\n",
                static_cast<unsigned long>(e.sequence()), static_cast<unsigned long>(e.job()),
                static_cast<unsigned>(e.direction()), static_cast<int>(e.status()),
                static_cast<unsigned long>(e.time()), static_cast<unsigned long>(e.connect_seconds()),
                static_cast<unsigned>(e.pages()), e.remote().c_str());
}

}  // namespace

int main() {
  FCLogClient* client = nullptr;
  if (FCLogRegister(&client) != 0) return std::fprintf(stderr, "faxlog_dump: no fax log client\n"), 1;
  List(client, kFCLogViewPending, "pending:");
  List(client, kFCLogViewSent, "send.log:");
  List(client, kFCLogViewReceived, "recv.log:");
  FCLogUnregister(client);
  // Needs no log client, as it reads the file directly, so it can follow the unregistering.
  ListDeviceLog();
  return 0;
}
