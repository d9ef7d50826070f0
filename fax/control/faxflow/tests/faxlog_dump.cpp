// Lists the fax logs of the root through the fax log functions, oldest
// first: "send.log" and "recv.log" entry by entry, and the pending view.
//   faxlog_dump
#include <cstdio>

#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"

namespace {

void List(FCLogClient* client, WORD view, const char* title) {
  std::printf("%s\n", title);
  FCLogReset(client, view, 0, 1);
  FCLogEntry entries[30];
  for (;;) {
    WORD count = 0;
    LONG got = FCLogGetEntries(client, view, entries, 30, &count);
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
      if (got != kFCLogEnd) std::printf("  (ended with %ld)\n", static_cast<long>(got));
      return;
    }
  }
}

}  // namespace

int main() {
  FCLogClient* client = nullptr;
  if (FCLogRegister(&client) != 0) return std::fprintf(stderr, "faxlog_dump: no fax log client\n"), 1;
  List(client, kFCLogViewPending, "pending:");
  List(client, kFCLogViewSent, "send.log:");
  List(client, kFCLogViewReceived, "recv.log:");
  FCLogUnregister(client);
  return 0;
}
