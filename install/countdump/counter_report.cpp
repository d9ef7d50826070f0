// Reads the device data file's "Device: %ld" and "Counter: %ld" sections and
// writes the report. Sample layout: "time,value1,value2,...", the time in
// seconds since 1970 as text.
#include "install/countdump/counter_report.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/clock.h"

namespace countdump {
namespace {

constexpr WORD kExpandFlags = 0x3C00;
constexpr const char* kDefaultProduct = "QX Lumaro";
constexpr DWORD kDeviceValueSize = 41;  // identity values are read up to 40 characters
constexpr DWORD kSampleSize = 512;

// A registry directory value, or empty when it cannot be read.
std::string RegistryDirectory(const char* name, SHORT size) {
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
  SHORT n = GetRegStringEx(kRegModelEnv, 0, name, buffer.data(), size, kExpandFlags);
  if (n <= 0) return "";
  return buffer.data();
}

long NewestDevice() {
  char value[65] = "";
  if (GetRegString(kRegInstall, 0, "NextNewDevice", value, 64) <= 0) return 0;
  GetNextToken(value, ',');
  GetNextToken(nullptr, ',');
  LPSTR third = GetNextToken(nullptr, ',');
  return third ? std::atol(third) : 0;
}

std::string ProductName() {
  std::string program_dir = RegistryDirectory("ProgramDir", 260);
  if (program_dir.empty()) return kDefaultProduct;
  char name[65] = "";
  std::string prodinfo = program_dir + "\\prodinfo.ini";
  GetIniStringEx("Global Strings", "ProdFullName", name, 64, prodinfo.c_str(), kExpandFlags);
  return name;
}

std::string SectionOf(const char* kind, long device) {
  char section[48];
  std::snprintf(section, sizeof section, "%s: %ld", kind, device);
  return section;
}

// Copies every key of the device's identity section under the product's name.
void CopyDeviceKeys(const ReportFiles& files) {
  std::vector<char> lines(32768, '\0');
  GetPrivateProfileSection(SectionOf("Device", files.device).c_str(), lines.data(), static_cast<DWORD>(lines.size()),
                           files.device_file.c_str());
  for (const char* line = lines.data(); *line; line += std::strlen(line) + 1) {
    const char* equals = std::strchr(line, '=');
    if (!equals || equals == line) continue;
    std::string key(line, equals);
    std::string value(equals + 1);
    if (value.size() > kDeviceValueSize - 1) value.resize(kDeviceValueSize - 1);
    WritePrivateProfileString(files.product.c_str(), key.c_str(), value.c_str(), files.report_file.c_str());
  }
}

// Writes one sample's values under its time's section; false for an empty sample.
bool CopySample(const ReportFiles& files, const std::string& counters, std::int64_t number) {
  char sample[kSampleSize] = "";
  std::string key = std::to_string(number);
  GetPrivateProfileString(counters.c_str(), key.c_str(), "", sample, kSampleSize, files.device_file.c_str());
  if (!sample[0]) return false;
  LPSTR token = GetNextToken(sample, ',');
  if (!token || !*token) return true;  // commas only: nothing to write, yet processed
  std::string section = SampleSectionName(static_cast<std::time_t>(std::atol(token)));
  for (int k = 1; (token = GetNextToken(nullptr, ',')) != nullptr && *token; ++k) {
    std::string number_key = std::to_string(k);
    char name[65] = "";
    GetPrivateProfileString("FRU", number_key.c_str(), number_key.c_str(), name, sizeof name,
                            files.config_file.c_str());
    if (!files.report_file.empty())
      WritePrivateProfileString(section.c_str(), name, token, files.report_file.c_str());
  }
  return true;
}

}  // namespace

std::string SampleSectionName(std::time_t when) {
  std::tm* t = lumaro::crt::localtime(&when);
  if (!t) return "";
  char name[64];
  std::snprintf(name, sizeof name, "%02d%02d%02d%02d%02d", t->tm_year, t->tm_mon + 1, t->tm_mday, t->tm_hour,
                t->tm_min);
  return name;
}

ReportFiles LocateReportFiles() {
  ReportFiles files;
  files.device = NewestDevice();
  std::string data_dir = RegistryDirectory("DataDir", 128);
  files.device_file = data_dir + "\\QXLM_REG.INI";
  files.config_file = data_dir + "\\qxlfru.ini";
  char out_name[261] = "";
  GetPrivateProfileString("FRU", "FRU OutFile", "", out_name, sizeof out_name, files.config_file.c_str());
  std::string register_dir = RegistryDirectory("RegisterDir", 260);
  // Without a report name or a directory for it there is no report: never a
  // file at a drive's root.
  if (out_name[0] && !register_dir.empty()) files.report_file = register_dir + "\\" + out_name;
  files.product = ProductName();
  return files;
}

int WriteCounterReport(const ReportFiles& files) {
  if (!files.report_file.empty()) {
    if (GetFileAttributes(files.report_file.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFile(files.report_file.c_str());
    CopyDeviceKeys(files);
  }
  std::string counters = SectionOf("Counter", files.device);
  auto samples = static_cast<INT>(GetPrivateProfileInt(counters.c_str(), "NumSamples", 0, files.device_file.c_str()));
  if (samples <= 0) return -1;
  // The last three samples, counted in 64 bits so that the largest count
  // does not wrap.
  std::int64_t last = samples;
  std::int64_t first = last < 3 ? 1 : last - 2;
  int processed = 0;
  for (std::int64_t number = first; number <= last; ++number)
    if (CopySample(files, counters, number)) ++processed;
  return processed > 0 ? 0 : -1;
}

}  // namespace countdump
