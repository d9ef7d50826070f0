// The PC fax queue and fax control, kept in step with the device.
#include "apps/homebase/fax_control_link.h"

#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"

namespace homebase {

void FaxControlLink::Start() {
  queue_loaded_ = false;
  control_started_ = false;
  if (QXCASLoad(0) != 0) return;
  queue_loaded_ = true;
  control_started_ = QXFCInit({}, 0, 0) == 0;
}

void FaxControlLink::DeviceConnect(long value) {
  if (!queue_loaded_) return;
  if (value == 1 && !control_started_) {
    // A start that failed is tried again at the next connection.
    control_started_ = QXFCInit({}, 0, 0) == 0;
  } else if (value == 2 && control_started_) {
    QXFCTerm();
    control_started_ = false;
  }
}

void FaxControlLink::Stop() {
  if (control_started_) QXFCTerm();
  control_started_ = false;
  if (queue_loaded_) QXCASUnLoad(0);
  queue_loaded_ = false;
}

}  // namespace homebase
