// A page scanned for printing through the viewer: the device manager scans
// into a temporary "SFF" file and then calls _PROP_FinishFaxScan@20 in its
// own process, which starts the viewer with "/pt <file> <text> -x".
//
// The scan job record, 660 bytes little-endian, then the caller's text:
//   0 u32 notification window (0)    4 u32 notification message (0)
//   8 u32 0 (the text's address never leaves a process; it follows the record)
//  12 u16 the text's length with its terminator
//  14 [280] propdeck's full path      294 [50] "_PROP_FinishFaxScan@20"
// 344 [280] the scan file             624 u16 0, 626 u16 0, 628 u16 11, 630 u32 0
// 634 the scan block: u16 26 (its size), 1, 200, 200, 200, 50, 0, then three u32 0
#include <cstring>
#include <string>
#include <vector>

#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/entry/fax_scan.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

constexpr std::size_t kModuleAt = 14, kModuleSize = 280, kEntryAt = 294, kEntrySize = 50, kFileAt = 344,
                      kFileSize = 280, kModeAt = 628, kBlockAt = 634;
constexpr WORD kScanMode = 11;
constexpr WORD kScanBlock[] = {26, 1, 200, 200, 200, 50, 0};
constexpr char kFinishEntry[] = "_PROP_FinishFaxScan@20";
constexpr UINT kLaunchSucceeded = 32;

void PutText(std::uint8_t* at, std::size_t size, const std::string& text) {
  std::memcpy(at, text.c_str(), std::min(text.size(), size - 1));
}

}  // namespace

std::vector<std::uint8_t> BuildFaxScanRecord(const std::string& module_path, const std::string& scan_file,
                                              const char* text) {
  std::size_t text_size = text ? std::strlen(text) + 1 : 0;
  std::vector<std::uint8_t> record(kVdiScanJobRecordSize + text_size, 0);
  lumaro::StoreLE16(record.data() + kVdiScanJobExtraLengthAt, static_cast<WORD>(text_size));
  PutText(record.data() + kModuleAt, kModuleSize, module_path);
  PutText(record.data() + kEntryAt, kEntrySize, kFinishEntry);
  PutText(record.data() + kFileAt, kFileSize, scan_file);
  lumaro::StoreLE16(record.data() + kModeAt, kScanMode);
  for (std::size_t i = 0; i < std::size(kScanBlock); ++i)
    lumaro::StoreLE16(record.data() + kBlockAt + 2 * i, kScanBlock[i]);
  if (text_size) std::memcpy(record.data() + kVdiScanJobRecordSize, text, text_size);
  return record;
}

}  // namespace propdeck

using namespace propdeck;

int WINAPI PROP_StartFaxScan(DWORD, DWORD, LPCSTR text) {
  char module[MAX_PATH] = "";
  GetModuleFileName(OwnModule(), module, sizeof module);
  char temp[MAX_PATH] = "", file[MAX_PATH] = "";
  GetTempPathA(sizeof temp, temp);
  if (!GetTempFileNameA(temp, "SFF", 0, file)) return 0;
  std::vector<std::uint8_t> record = BuildFaxScanRecord(module, file, text);
  VdiError accepted = vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdScan), record.data(), kVdiScanJobRecordSize);
  if (accepted == 1) return 1;
  // Nobody will scan into it: the file made for the scan goes again.
  DeleteFile(file);
  return 0;
}

// Called in the device manager's process with its copy of the text. A
// failed scan prints nothing: its file goes and the viewer is not started.
int WINAPI PROP_FinishFaxScan(LPVOID extra, WORD length, int, LPCSTR file, LONG status) {
  if (status < 0 || !file) {
    if (file) DeleteFile(file);
    return 0;
  }
  // The text is read only within the length given, terminated or not.
  const char* bytes = static_cast<const char*>(extra);
  std::string text = bytes ? std::string(bytes, strnlen(bytes, length)) : std::string();
  char viewer[MAX_PATH] = "";
  if (!GetProdModuleFileName(HMODULE{}, "ImageViewer", viewer, sizeof viewer) || !viewer[0]) return 0;
  std::string format = LoadText(kFinishScanCommandLine);
  std::vector<char> line(format.size() + std::strlen(file) + text.size() + 1);
  std::snprintf(line.data(), line.size(), format.c_str(), file, text.c_str());
  return WinExecByKey("docscope", line.data(), SW_SHOWNORMAL) > kLaunchSucceeded ? 1 : 0;
}
