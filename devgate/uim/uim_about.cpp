// The about box of the suite's device software: the product's name, the
// model, the software, firmware and board revisions, the serial number,
// the device number and the service identifier.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <strings.h>

#include "devgate/dev/dev_record.h"
#include "devgate/pml/pml_access.h"
#include "devgate/uim/uim_device.h"
#include "platform/base/byte_order.h"
#include "uikit/alertbox/alertbox.h"

namespace devgate {
namespace {

constexpr UINT kAboutHeadline = 9908, kAboutText = 9909, kNoMemoryText = 9987;
constexpr UINT kFirstProductNumber = 9271;
constexpr char kSoftwareVersion[] = "A.07.16.01";
constexpr DWORD kSerialObject = 173, kServiceObject = 154;
constexpr WORD kObjectTextLimit = 15;  // 14 characters and the end
constexpr std::size_t kModelLimit = 15;
// Information severity in bits 28 to 30 and bit 31; OK only.
constexpr DWORD kInfoBoxStyle = 0x90000000;
constexpr DWORD kOkBox = 64;
constexpr DWORD kPictureDevice = 3;

constexpr const char* kNotices[3] = {
    "Copyright (C) Corvatek 1998-2001. All rights reserved.",
    "This program is protected by copyright law and international treaties.",
    "Unauthorized copying or distribution may result in civil and criminal penalties.",
};

// The model number of the product number strings ("product,model,note")
// whose product or model number is `code`.
std::string ModelFromProductStrings(const std::string& code) {
  for (UINT id = kFirstProductNumber;; ++id) {
    std::string row = UimString(id, 1023);
    if (row.empty()) return "";
    std::size_t first = row.find(',');
    std::string product = row.substr(0, first);
    std::string model;
    if (first != std::string::npos) model = row.substr(first + 1, row.find(',', first + 1) - first - 1);
    if (!code.empty() && (strcasecmp(product.c_str(), code.c_str()) == 0 || strcasecmp(model.c_str(), code.c_str()) == 0))
      return model.size() > kModelLimit ? "---" : model;
  }
}

std::string Model(const std::uint8_t* record) {
  WORD derivative = lumaro::LoadLE16(record + kDeviceDerivative);
  if (derivative >= 1) return std::to_string(derivative);
  const char* code = reinterpret_cast<const char*>(record + kDeviceProductCode);
  return ModelFromProductStrings(std::string(code, strnlen(code, 10)));
}

std::string ObjectText(const std::uint8_t* record, DWORD index) {
  DWORD registration = lumaro::LoadLE32(record + kDeviceRegistration);
  char text[kObjectTextLimit] = "";
  if (!registration || PmlGetString(registration, index, text, sizeof text) < 0) return "";
  text[sizeof text - 1] = '\0';
  return text;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

// "YYYYMMDD" as years since 1990 (two digits) and the day of the year
// (three); empty for anything that is no date.
std::string ServiceIdentifier(const std::string& date) {
  if (date.size() < 8) return "";
  for (int i = 0; i < 8; ++i)
    if (date[i] < '0' || date[i] > '9') return "";
  int year = std::stoi(date.substr(0, 4)), month = std::stoi(date.substr(4, 2)), day = std::stoi(date.substr(6, 2));
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return "";
  int length = kDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0);
  if (day > length) return "";
  int yday = day;
  for (int m = 1; m < month; ++m) yday += kDays[m - 1] + (m == 2 && LeapYear(year) ? 1 : 0);
  char out[16];
  // "%0.2d%0.3d": the precision pads with zeros.
  std::snprintf(out, sizeof out, "%.2d%.3d", year - 1990, yday);
  return out;
}

std::string AboutText(const std::uint8_t* record) {
  std::string format = UimString(kAboutText, 1023);
  std::string name = UimExpand("$ProdFullName$");
  const char* firmware = reinterpret_cast<const char*>(record + kDeviceFirmwareRevision);
  std::string fw(firmware, strnlen(firmware, kDeviceFirmwareRevisionSize));
  char text[1024];
  std::snprintf(text, sizeof text, format.c_str(), name.c_str(), Model(record).c_str(), kSoftwareVersion, fw.c_str(),
                static_cast<unsigned long>(lumaro::LoadLE16(record + kDeviceBoardRevision)),
                ObjectText(record, kSerialObject).c_str(), static_cast<unsigned long>(UimDeviceNumber(record)),
                ServiceIdentifier(ObjectText(record, kServiceObject)).c_str(), kNotices[0], kNotices[1], kNotices[2]);
  return text;
}

}  // namespace devgate

using namespace devgate;

extern "C" void vdiUIMAboutBox(HWND owner, VdiClient client) {
  std::string text, headline;
  try {
    text.reserve(1024);
    headline = UimString(kAboutHeadline, 79);
  } catch (const std::bad_alloc&) {
    MessageBox(HWND(), UimString(kNoMemoryText).c_str(), nullptr, MB_OK);
    return;
  }
  std::uint8_t* record = UimDeviceRecord(client);
  if (!record) return;
  text = AboutText(record);
  VorneMessageBox(owner, kInfoBoxStyle, UimDeviceNumber(record), kPictureDevice, HMODULE(), text.c_str(),
                  headline.c_str(), kOkBox);
}
