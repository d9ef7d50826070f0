// A scan of the document tray into a job, asked of the device manager
// program (command 1), and the "ActiveTask" bit that spans it.
//
// Request (296 bytes, little-endian): 0 u32 job number, 4 u32 scan
// resolution (0, 1, 2), 8 u32 colour mode (0 black and white, 1 grey,
// 3 colour), 12 u16 50, 14 u16 50, 16 the job page directory path, zero
// terminated, zero-filled to the end.
#include <cstring>

#include "devgate/devgate.h"
#include "fax/control/faxflow/faxflow_module.h"
#include "fax/control/faxflow/resource_ids.h"
#include "fax/control/faxflow/schedule/fax_job.h"
#include "fax/control/faxflow/schedule/send_fax_session.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"

namespace faxflow {
namespace {

constexpr std::size_t kJobAt = 0, kResolutionAt = 4, kColourAt = 8, kFirstValueAt = 12, kSecondValueAt = 14,
                      kPathAt = 16;
constexpr std::uint16_t kPassedValue = 50;
constexpr WORD kTrayScanCommand = 1;
constexpr LONG kTrayScanTask = 0x80;
constexpr DWORD kScanDoneObject = 26;

DWORD ScanResolution(LONG resolution) {
  if (resolution == 0 || resolution == 2) return 0;
  if (resolution == 1 || resolution == 3) return 1;
  return 2;
}

DWORD ColourMode(LONG resolution, bool colour) {
  if (colour) return 3;
  return resolution == 5 ? 1 : 0;
}

}  // namespace

std::array<std::uint8_t, kTrayScanRequestSize> TrayScanRequest(const FaxJob& job, LONG resolution, bool colour) {
  std::array<std::uint8_t, kTrayScanRequestSize> r{};
  lumaro::StoreLE32(r.data() + kJobAt, static_cast<std::uint32_t>(job.number));
  lumaro::StoreLE32(r.data() + kResolutionAt, ScanResolution(resolution));
  lumaro::StoreLE32(r.data() + kColourAt, ColourMode(resolution, colour));
  lumaro::StoreLE16(r.data() + kFirstValueAt, kPassedValue);
  lumaro::StoreLE16(r.data() + kSecondValueAt, kPassedValue);
  std::memcpy(r.data() + kPathAt, job.path.data(), std::min(job.path.size(), kTrayScanRequestSize - kPathAt - 1));
  return r;
}

void SetTrayScanBit(bool on) {
  ObjRegistration task = ObjRegisterObject("ActiveTask", static_cast<DWORD>(GetRegDefaultDevID()));
  if (!task) return;
  LONG value = 0;
  WORD type = 0;
  ObjGetValue(task, &type, &value, sizeof value);
  LONG changed = on ? (value | kTrayScanTask) : (value & ~kTrayScanTask);
  if (changed != value) ObjSetValueInt(task, changed, nullptr);
  ObjUnregisterObject(task);
}

LONG StartTrayScan(const FaxJob& job, LONG resolution, bool colour) {
  auto request = TrayScanRequest(job, resolution, colour);
  VdiError r = vdiCommandRequest(MAKEINTRESOURCE(kTrayScanCommand), request.data(), kTrayScanRequestSize);
  if (r >= 0) {
    SetTrayScanBit(true);
    return 0;
  }
  SetTrayScanBit(false);
  char text[512] = {};
  LoadString(FaxflowInstance(), kStrTrayScanFailed, text, sizeof text);
  MessageBox(nullptr, text, nullptr, MB_OK);
  return -1;
}

bool ReadDeviceObject26(DWORD& value) {
  value = 0;
  // The device answers a client only through a management-object
  // registration of its own, held for this one read.
  VdiClient client = vdiRegisterClient(kFaxClientName, 4);
  if (!client) return false;
  VdiError r = -1;
  if (vdiPMLRegister(client, nullptr, 0) != 0) {
    BYTE type = 0;
    DWORD length = 0;
    r = vdiPMLGetObjectValue(client, kScanDoneObject, &value, sizeof value, &type, &length);
    vdiPMLUnRegister(client);
  }
  vdiUnregisterClient(client);
  return r >= 0;
}

}  // namespace faxflow
