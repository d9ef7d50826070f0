// The device's blocked-number list, read and written through a device
// client of the step's own.
#include <cstring>

#include "devgate/devgate.h"
#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/log_lock.h"

using namespace faxflow;

namespace {

// The list is rejected above this count and no number is added at it, so `number` is indexed from
// 0 to 9.
constexpr SHORT kListRoom = 10;
// The device keeps at most 20 characters of a number; a longer one would
// be cut there and then neither match nor show what was added.
constexpr std::size_t kDeviceNumberRoom = 20;

// Ties the registration to one call. Callers declare it after the lock, so it is unregistered
// before the lock goes. Copying is deleted because two owners would unregister the same client
// twice.
class StepClient {
 public:
  StepClient() : client_(vdiRegisterClient(kFaxLogClientName, kFaxLogClientMode)) {}
  ~StepClient() {
    if (client_) vdiUnregisterClient(client_);
  }
  StepClient(const StepClient&) = delete;
  StepClient& operator=(const StepClient&) = delete;
  VdiClient get() const { return client_; }

 private:
  VdiClient client_;
};

LONG ReadList(VdiClient client, JunkFaxList& list) {
  if (vdiParmGetJunkFax(client, &list) != 0) return kFCLogNoMemory;
  // The count is signed and comes from the device. FCLogAddToJunkFaxList uses it as loop bound and
  // as index, so a value outside 0 to 10 fails here.
  if (list.header.count < 0 || list.header.count > kListRoom) return kFCLogNoMemory;
  return 0;
}

}  // namespace

extern "C" LONG FCLogGetJunkFaxList(JunkFaxList* list) {
  FaxLogLock lock;
  if (!lock.held()) return kFCLogFileFailed;
  if (!list) return kFCLogBadArgument;
  StepClient client;
  if (!client.get()) return kFCLogNoClient;
  return ReadList(client.get(), *list);
}

extern "C" LONG FCLogSetJunkFaxList(const JunkFaxList* list) {
  FaxLogLock lock;
  if (!lock.held()) return kFCLogFileFailed;
  if (!list) return kFCLogBadArgument;
  StepClient client;
  if (!client.get()) return kFCLogNoClient;
  return vdiParmSetJunkFax(client.get(), list) == 0 ? 0 : kFCLogNoMemory;
}

extern "C" LONG FCLogAddToJunkFaxList(LPCSTR number) {
  FaxLogLock lock;
  if (!lock.held()) return kFCLogFileFailed;
  // 20 characters pass and 21 are refused.
  if (!number || !number[0] || std::strlen(number) > kDeviceNumberRoom) return kFCLogBadArgument;
  StepClient client;
  if (!client.get()) return kFCLogNoClient;
  JunkFaxList list{};
  if (LONG got = ReadList(client.get(), list); got != 0) return got;
  // Duplicates are looked for before the room check, so a number already in a full list gives -15,
  // not -14.
  for (SHORT i = 0; i < list.header.count; ++i)
    if (std::strncmp(list.number[i], number, sizeof list.number[i]) == 0) return kFCLogListed;
  if (list.header.count >= kListRoom) return kFCLogListFull;
  // The count is also the index of the first free slot: with 3 numbers the new one goes to
  // number[3] and the count becomes 4. The whole list is then sent back, under the same lock it
  // was read under.
  std::strncpy(list.number[list.header.count], number, sizeof list.number[0] - 1);
  ++list.header.count;
  return vdiParmSetJunkFax(client.get(), &list) == 0 ? 0 : kFCLogNoMemory;
}
