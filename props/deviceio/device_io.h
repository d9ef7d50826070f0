// CDeviceIO: a page's or program's own connection to the device for service
// work: numbered device parameters, the firmware revision, and the internal
// pages the device prints (self test, reports). It owns a client of its own,
// named "Service", apart from any sheet's client. A failed connection is
// told once, when the object is made; every later call then does nothing.
#pragma once

#include <string>

#include "devgate/devgate.h"
#include "platform/windows.h"

// What differs between the carriers of the class: the settings library's
// box and reading, or the service program's.
struct DeviceIOPolicy {
  LONG device_id = 0;             // the device to connect to
  HMODULE module = nullptr;       // where the box's strings come from
  // The carrier's string loader, which expands its $macros$ (none: the
  // module's string as it stands).
  std::string (*load_text)(UINT id) = nullptr;
  DWORD style = 0xC110271C;       // the connection failure box
  BOOL with_device_number = TRUE; // the box names the client's device number
  BOOL with_module = TRUE;        // the box is handed the string module
  UINT offline_caption = 3168;    // for -1281
  UINT offline_text = 3171;       // for -1281 (0: the device library's text)
  UINT other_caption = 3168;      // for any other failure, with the library's text
  LPCSTR source = "deviceio";
  LONG line = 119;
  // ParmGetInt answers the call's high 16 bits over the value's low 16.
  BOOL parm_with_result = FALSE;

  // The settings library's policy, strings from `module`.
  static DeviceIOPolicy Library(HMODULE module, std::string (*load_text)(UINT) = nullptr);
  // The service program's: device `device_id`, strings from `module`.
  static DeviceIOPolicy Service(HMODULE module, LONG device_id);
};

class CDeviceIO {
 public:
  explicit CDeviceIO(const DeviceIOPolicy& policy);
  ~CDeviceIO();
  CDeviceIO(const CDeviceIO&) = delete;
  CDeviceIO& operator=(const CDeviceIO&) = delete;

  BOOL IsConnected() const { return connected_; }
  VdiClient Client() const { return client_; }
  int ParmSetInt(int parameter, int value);
  // The library's carrier answers the low 16 bits; the service program's
  // answers (result's high 16 bits) << 16 | value's low 16 bits.
  DWORD ParmGetInt(int parameter);
  WORD ReadParm2();
  // Fills `buffer` (at least 20 bytes) when connected; else leaves it.
  int GetFirmwareRevision(char* buffer);
  BOOL PrintSelfTest(BOOL extended);
  BOOL PrintReport3();
  BOOL PrintFaxTraceReport();
  BOOL PrintCountersReport();
  BOOL PrintFaxLogReport(BOOL extended);

  // The service program's additions.
  int ParmReset(DWORD flags);
  // The Service ID shown for object 154 ("00000" off line).
  std::string GetServiceId();
  // Writes typed digits: "00000" resets the object; an invalid ID writes
  // nothing (FALSE).
  BOOL SetServiceId(const std::string& typed);
  // The board revision: letters and digits after the leading blanks of the
  // device's answer; empty off line or when there are none.
  std::string GetBoardRevision();
  // Starts the toolbox with "-s51" (clean) or "-s50" (align).
  UINT StartToolbox(bool align);

 private:
  void ShowConnectionFailure(VdiError status);
  std::string Text(UINT id) const;
  BOOL PrintPage(WORD object, WORD value);

  DeviceIOPolicy policy_;
  BOOL connected_ = TRUE;       // 32-bit as the class keeps it
  BOOL management_ = TRUE;
  DWORD registration_ = 0;
  LONG device_id_ = 0;
  VdiClient client_ = 0;
};

// Management object helpers on a client; setters answer TRUE when the call
// did not fail.
BOOL SetPMLEnum(VdiClient client, DWORD object, WORD value);
BOOL SetPMLInteger(VdiClient client, DWORD object, DWORD value);
BOOL SetPMLString(VdiClient client, DWORD object, LPCSTR text);
BOOL SetPMLCollection(VdiClient client, DWORD object, DWORD bits);
DWORD GetPMLInteger(VdiClient client, DWORD object);
WORD GetPMLEnum(VdiClient client, DWORD object);
// The 256 bytes read, ended; one static buffer the next call overwrites.
LPCSTR GetPMLString(VdiClient client, DWORD object);

// Help links of model 0 through the link service.
void ShowHelpLink9990();
void ShowHelpLink9991();
void ShowHelpLink9993();
