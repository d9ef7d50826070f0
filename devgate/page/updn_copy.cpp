// The PC-assisted copy set-up: one call that creates, configures and
// triggers the Copy Scan, Copy Print or Color Copy Print session of a copy,
// with the device told the copy's resolution, depth, coding and quality.
#include <cstdio>
#include <iterator>
#include <string>

#include "devgate/com/com_client_record.h"
#include "devgate/dev/dev_info.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_state.h"
#include "devgate/page/page_copy.h"
#include "devgate/pml/pml_access.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr WORD kTypeCopyScan = 2, kTypeCopyPrint = 3, kTypeColourCopyPrint = 22;
constexpr WORD kItemScanResolution = 12, kItemScanDepths = 25, kItemCopyQuality = 31;
constexpr DWORD kScansColour = 0x800000;  // item 25: 24 bits per pixel
constexpr DWORD kObjLevel = 89, kObjResolution = 90, kObjBits = 91, kObjCompression = 92, kObjQuality = 93;
constexpr DWORD kObjCopyValue = 128, kObjOption171 = 171, kObjOption172 = 172;
constexpr WORD kCopyResolution = 300;
constexpr DWORD kOption171[] = {1, 2, 3};
constexpr DWORD kOption172[] = {1, 0, 2, 4, 0, 3, 0, 5};

struct KindValues {
  WORD bits;
  WORD coding;
  DWORD compression;  // object 92
  DWORD docType;
  bool biLevel;
};

KindValues ValuesOf(WORD kind) {
  switch (kind) {
    case kCopyKindText:
    case kCopyKindPhoto: return {8, 7, 6, 1, false};
    case kCopyKindColour: return {24, 6, 6, 2, false};
    case kCopyKindColourPhoto: return {24, 6, 6, 3, false};
    default: return {1, 10, 1, 1, true};
  }
}

// "ImageDir" of the device's model without its last backslash, then
// "\copy_t.cpx"; "C:" when the model has none.
std::string CopyFileName(LONG device) {
  const std::uint8_t* record = VdiFindDevice(device);
  char dir[MAX_PATH] = "";
  if (record)
    GetRegStringEx(kRegModelEnv, lumaro::LoadLE16(record + kDeviceModel), "ImageDir", dir, sizeof dir, 0x3C00);
  std::string name = dir[0] ? dir : "C:";
  if (name.back() == '\\') name.pop_back();
  return name + "\\copy_t.cpx";
}

struct Copy {
  WORD copies, kind, value, zoom;
  BOOL collate;
  DWORD option1, option2;
  SHORT maxPages;
  WORD quality;
};

void StoreSettings(UpDnSession& s, const Copy& c) {
  s.copyValue = c.value;
  s.copies = c.copies;
  s.index171 = c.option1;
  s.zoom = c.zoom;
  s.collate = c.collate != 0;
  s.copyQuality = c.quality;
  s.index172 = c.option2;
  s.copyKind = c.kind;
}

VdiError Fail(HWND session, HWND* out, VdiError code) {
  vdiUpDnDestroy(session);
  *out = HWND{};
  return code;
}

VdiError ColourCopyPrint(VdiClient client, HWND window, UINT message, WORD mask, const Copy& c, LONG device,
                         HWND* out) {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  HWND session{};
  if (VdiError r = vdiUpDnCreate(client, kTypeColourCopyPrint, window, message, mask, &session); r < 0) return r;
  if (UpDnSession* s = SessionOf(session)) StoreSettings(*s, c);
  UpDnDownloadParms download{};
  std::snprintf(download.path, sizeof download.path, "%s", CopyFileName(device).c_str());
  VdiError r = vdiUpDnCfgDownload(session, &download);
  if (r >= 0) r = vdiUpDnTrigger(session);
  if (r < 0) return Fail(session, out, r);
  *out = session;
  return r;
}

VdiError SetObjects(DWORD reg, LONG device, const Copy& c, const KindValues& k) {
  WORD resolution = static_cast<WORD>(VdiDevInfoItem(device, kItemScanResolution));
  PmlResolution pair{resolution, 0, resolution, 0};
  VdiError r = PmlSetInt(reg, kObjLevel, c.value);
  if (r >= 0) r = PmlSetInt(reg, kObjCopyValue, c.value);
  if (r >= 0) r = PmlSetResolution(reg, kObjResolution, &pair);
  if (r >= 0) r = PmlSetInt(reg, kObjBits, k.bits);
  if (r >= 0) r = PmlSetInt(reg, kObjCompression, k.compression);
  if (r >= 0) r = PmlSetInt(reg, kObjQuality, k.biLevel ? 0 : c.quality);
  return r < 0 ? r : 0;
}

VdiError ConfigureUpload(HWND session, LONG device, const Copy& c, const KindValues& k) {
  UpDnUploadParms upload{};
  std::snprintf(upload.path, sizeof upload.path, "%s", CopyFileName(device).c_str());
  upload.maxPages = c.maxPages;
  upload.outputFormat = k.coding;
  ClearCopyPageDir(upload.path);
  if (VdiError r = vdiUpDnCfgUpload(session, &upload); r < 0) return r;
  UpDnScanParms scan{26, k.bits, kCopyResolution, kCopyResolution, kCopyResolution, c.value, c.quality, 0, 0, k.docType};
  return vdiUpDnSetScanParms(session, &scan);
}

VdiError ConfigureDownload(HWND session, DWORD reg, LONG device, const Copy& c) {
  if (VdiDevInfoItem(device, kItemScanDepths) & kScansColour) {
    // The indexes are the caller's: outside the tables they name nothing.
    if (c.option1 >= std::size(kOption171) || c.option2 >= std::size(kOption172)) return kVdiBadParameter;
    VdiError r = PmlSetInt(reg, kObjOption171, kOption171[c.option1]);
    if (r >= 0) r = PmlSetInt(reg, kObjOption172, kOption172[c.option2]);
    if (r < 0) return r;
  }
  UpDnDownloadParms download{};
  std::snprintf(download.path, sizeof download.path, "%s", CopyFileName(device).c_str());
  VdiError r = vdiUpDnCfgDownload(session, &download);
  return r < 0 ? r : 0;
}

}  // namespace
}  // namespace devgate

VdiError UpDnUploadCopy(VdiClient client, BOOL upload, HWND notify_window, UINT notify_message, WORD notify_mask,
                        WORD copies, WORD kind, WORD value, WORD zoom, BOOL collate, DWORD option1, DWORD option2,
                        SHORT max_pages, HWND* session_out) {
  using namespace devgate;
  FollowRoot();
  if (!session_out) return kVdiBadParameter;
  *session_out = HWND{};
  LONG device = 0;
  DWORD reg = 0;
  {
    ClientRecord record(client);
    if (!record) return kVdiBadParameter;
    device = static_cast<LONG>(lumaro::LoadLE32(record.data() + kClientDevice));
    reg = lumaro::LoadLE32(record.data() + kClientRegistration);
  }
  // A zoom of 0 scales to nothing and divides the page's crop by zero.
  if (zoom == 0) return kVdiBadParameter;
  Copy c{copies, kind, value, zoom, collate, option1, option2, max_pages, 0};
  c.quality = static_cast<WORD>(((VdiDevInfoItem(device, kItemCopyQuality) & 0xFFFF) * 100 + 128) / 255);
  bool colour = (VdiDevInfoItem(device, kItemScanDepths) & kScansColour) != 0;
  if (c.kind == kCopyKindColourPhoto && !colour) c.kind = kCopyKindPhoto;
  // The colour copy print reads the paged copy file that only a device
  // scanning in colour fills; on any other device the colour copy's pages
  // are in the page directory, which the copy print prints through the
  // colour copy processor.
  if (!upload && colour && (c.kind == kCopyKindColour || c.kind == kCopyKindColourPhoto))
    return ColourCopyPrint(client, notify_window, notify_message, notify_mask, c, device, session_out);

  HWND session{};
  if (VdiError r = vdiUpDnCreate(client, upload ? kTypeCopyScan : kTypeCopyPrint, notify_window, notify_message,
                                 notify_mask, &session);
      r < 0)
    return r;
  if (!reg) reg = vdiPMLRegister(client, notify_window, 0);
  KindValues k = ValuesOf(c.kind);
  if (VdiError r = SetObjects(reg, device, c, k); r < 0) return Fail(session, session_out, r);
  if (UpDnSession* s = SessionOf(session)) StoreSettings(*s, c);
  VdiError r = upload ? ConfigureUpload(session, device, c, k) : ConfigureDownload(session, reg, device, c);
  if (r >= 0) r = vdiUpDnTrigger(session);
  if (r < 0) return Fail(session, session_out, r);
  *session_out = session;
  return r;
}

VdiError vdiUpDnUploadCopy(VdiClient client, HWND notify_window, UINT notify_message, WORD notify_mask, WORD copies,
                           WORD kind, WORD value, WORD zoom, BOOL collate, DWORD option1, DWORD option2,
                           SHORT max_pages, HWND* session) {
  return UpDnUploadCopy(client, TRUE, notify_window, notify_message, notify_mask, copies, kind, value, zoom, collate,
                        option1, option2, max_pages, session);
}

VdiError vdiUpDnDownloadCopy(VdiClient client, HWND notify_window, UINT notify_message, WORD notify_mask, WORD copies,
                             WORD kind, WORD value, WORD zoom, BOOL collate, DWORD option1, DWORD option2,
                             HWND* session) {
  return UpDnUploadCopy(client, FALSE, notify_window, notify_message, notify_mask, copies, kind, value, zoom, collate,
                        option1, option2, 0, session);
}
