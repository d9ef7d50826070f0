// Whether a printer's default devmode is a fax one: its printer data
// "FaxMode" says so ("None" or "Color"); without that value the model's
// install key names the fax printer ("Fax Name").
#include <iterator>
#include <string>

#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"
#include "platform/print/winspool.h"
#include "printing/driver/devmode/devmode.h"

namespace {

constexpr DWORD kValueBytes = 33;  // "FaxMode" and "Fax Name": at most 32 characters

// The series designations of the line's first three models, in the order
// they are looked for, with their install keys; a printer of none of them
// is of the D series.
struct SeriesKey {
  char16_t designation;
  const char* key;
};
constexpr SeriesKey kSeries[] = {
    {u'A', "SOFTWARE\\Corvatek\\Lumaro Series A\\Install"},
    {u'B', "SOFTWARE\\Corvatek\\Lumaro Series B\\Install"},
    {u'C', "SOFTWARE\\Corvatek\\Lumaro Series C\\Install"},
};
constexpr const char* kDSeriesKey = "SOFTWARE\\Corvatek\\Lumaro D Series\\Install";

bool IsWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The designations are single letters, which nearly every name contains:
// only a designation standing as a word of its own names the model.
bool HasWord(const std::u16string& name, char16_t designation) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != designation) continue;
    bool starts = i == 0 || !IsWordChar(name[i - 1]);
    bool ends = i + 1 == name.size() || !IsWordChar(name[i + 1]);
    if (starts && ends) return true;
  }
  return false;
}

// Printer data strings are 8-bit text; empty when absent or too long.
std::string FaxModeValue(const char16_t* printerName) {
  HANDLE printer = nullptr;
  if (printerName == nullptr || !OpenPrinterW(printerName, &printer, nullptr)) return {};
  char value[kValueBytes + 1] = {};  // terminated even when the value is not
  DWORD type = 0, needed = 0;
  DWORD result = GetPrinterDataW(printer, u"FaxMode", &type, reinterpret_cast<LPBYTE>(value), kValueBytes, &needed);
  ClosePrinter(printer);
  return result == ERROR_SUCCESS ? std::string(value) : std::string();
}

const char* InstallKeyFor(const std::u16string& name) { return InstallKeyOfSeries(ModelSeriesOf(name.c_str())); }

// "Fax Name" of the install key, widened; false when it cannot be read.
bool FaxNameOf(const char* key, std::u16string* out) {
  HKEY install = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &install) != ERROR_SUCCESS) return false;
  char value[kValueBytes + 1] = {};
  DWORD type = 0, size = kValueBytes;
  LONG result = RegQueryValueEx(install, "Fax Name", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
  RegCloseKey(install);
  if (result != ERROR_SUCCESS) return false;
  out->clear();
  for (const char* c = value; *c; ++c) out->push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
  return true;
}

}  // namespace

int ModelSeriesOf(const char16_t* name) {
  const std::u16string text = name ? name : u"";
  for (int series = 0; series < static_cast<int>(std::size(kSeries)); ++series)
    if (HasWord(text, kSeries[series].designation)) return series;
  return kSeriesD;
}

const char* InstallKeyOfSeries(int series) {
  return series >= 0 && series < static_cast<int>(std::size(kSeries)) ? kSeries[series].key : kDSeriesKey;
}

BOOL FaxModeOfPrinter(const char16_t* printerName) {
  std::string mode = FaxModeValue(printerName);
  if (mode == "Color") return TRUE;
  if (!mode.empty()) return FALSE;
  std::u16string name = printerName ? printerName : u"";
  std::u16string faxName;
  if (!FaxNameOf(InstallKeyFor(name), &faxName)) return FALSE;
  return faxName == name ? TRUE : FALSE;
}

void SetDefaultDevMode(NTDEVMODE* devmode, const char16_t* printerName, BOOL metricHint) {
  if (devmode == nullptr) return;
  SetDefaultDevModeH(devmode, printerName, metricHint, FaxModeOfPrinter(printerName));
}
