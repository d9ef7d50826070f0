// The mappings of machine_events.h.
#include "fax/control/faxflow/machines/machine_events.h"

namespace faxflow {

// Status -780 counts as busy only here. SendStatusEvent gives it kEvOtherStatus, while the other
// three become kEvDeviceBusy there.
bool IsDeviceBusyStatus(LONG status) {
  return status == -1887 || status == -1885 || status == -1881 || status == -780;
}

int SendStatusEvent(LONG status) {
  switch (status) {
    case 0: case -1935: return kEvSent;
    case -1884: return kEvLineError;
    case -1888: return kEvBusy;
    case -1889: return kEvNoAnswer;
    case -1890: return kEvNoDialTone;
    case -1911: case -1880: case -1879: return kEvAbort;
    case -1887: case -1885: case -1881: return kEvDeviceBusy;
    case -1886: return kEvNoDocument;
    case -1896: return kEvColourRefused;
    default: return kEvOtherStatus;
  }
}

// The abort statuses differ from the send side: -1880 and -1879 fall to kEvOtherStatus here, and
// so do -1905 and -1900 in SendStatusEvent.
int ReceiveStatusEvent(LONG status) {
  switch (status) {
    case 0: case -1935: return kEvReceiveEnded;
    case -1911: case -1905: case -1900: return kEvAbort;
    default: return kEvOtherStatus;
  }
}

// A value without a case, such as 0 or 2, counts as a line error, so an unknown result still
// yields an event.
int StageFiveEvent(DWORD result) {
  switch (result) {
    case 1: return kEvSent;
    case 3: return kEvAbort;
    case 4: return kEvBusy;
    case 5: return kEvNoAnswer;
    case 6: return kEvNoDialTone;
    case 17: return kEvNone;
    default: return kEvLineError;
  }
}

// An unlisted value, 0 included, ends the reception with kResultError (5).
LONG ReceiveResultOf(DWORD value) {
  switch (value) {
    case 1: return kResultCompleted;
    case 2: return kResultCommError;
    case 3: return kResultCancelled;
    case 222: return kResultNoFax;
    default: return kResultError;
  }
}

}  // namespace faxflow
