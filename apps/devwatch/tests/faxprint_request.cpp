// A demonstration tool, not part of the suite: a program of the suite that
// queues a received fax for printing. It registers a client (which starts
// the device manager program), sends command 5 with a fax print job record
// for DIR and three bytes of extra data, lists the queue's sections of the
// device INI as they stand then, waits until the next tick has printed the
// job, and has the manager print its log on the PDF printer.
//   faxprint_request DIR OUT   DIR the fax's page directory, OUT a folder
//                              (Windows paths below the root)
// Writes OUT\FAXPRINT_QUEUE.TXT, OUT\DEVWATCH_LOG.PNG and OUT\DEVWATCH_LOG.PDF.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "apps/devwatch/manager_window.h"
#include "devgate/devgate.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/dialog/scripted_input.h"
#include "platform/pdfprint/tools/pdf_printer_setup.h"
#include "platform/user/modal_loop.h"

namespace {

constexpr const char* kPdfFolder = "C:\\DEMO\\PDF\\";

std::string Host(const std::string& windows_path) {
  return lumaro::RootHostPath(lumaro::SystemRootDirectory(), windows_path);
}

std::string DeviceIni() {
  char path[MAX_PATH] = "";
  GetRegString(kRegDevice, GetRegDefaultDevID(), "DevIniFile", path, sizeof path);
  return path;
}

std::string IniValue(const std::string& ini, const char* section, const char* key) {
  char value[300] = "";
  GetPrivateProfileString(section, key, "", value, sizeof value, ini.c_str());
  return value;
}

// The fax print job record (the scan job record's layout) for `dir`, then
// the extra data.
std::vector<std::uint8_t> FaxPrintPacket(const std::string& dir, const std::vector<std::uint8_t>& extra) {
  std::vector<std::uint8_t> b(660, 0);
  lumaro::StoreLE16(&b[12], static_cast<WORD>(extra.size()));
  std::memcpy(&b[344], dir.data(), std::min<std::size_t>(dir.size(), 279));
  b.insert(b.end(), extra.begin(), extra.end());
  return b;
}

// A text for the manager's log, as the library sends its diagnostic texts.
void LogText(HWND manager, const std::string& text) {
  COPYDATASTRUCT cds{MAKELONG(1, devwatch::kCopyLogText), static_cast<DWORD>(text.size() + 1),
                     const_cast<char*>(text.c_str())};
  SendMessage(manager, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

std::set<std::string> PdfFiles() {
  std::set<std::string> out;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Host(kPdfFolder), ignored))
    out.insert(entry.path().string());
  return out;
}

bool EndsWithEof(const std::string& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  char tail[16] = "";
  std::size_t n = 0;
  if (std::fseek(f, -8, SEEK_END) == 0) n = std::fread(tail, 1, 8, f);
  std::fclose(f);
  return std::string(tail, n).find("%%EOF") != std::string::npos;
}

int Fail(const char* what) {
  std::fprintf(stderr, "faxprint_request: %s\n", what);
  return 1;
}

int Run(const std::string& dir, const std::string& out) {
  VdiClient client = vdiRegisterClient("Fax print request", 0);
  if (!client) return Fail("no client");
  HWND manager = lumaro::dialog::WaitForTopLevelWindow(devwatch::kWindowClass, nullptr, 30000);
  if (!manager) return Fail("no device manager window");
  const std::string ini = DeviceIni();
  std::vector<std::uint8_t> packet = FaxPrintPacket(dir, {0x0A, 0x0B, 0x0C});
  // The length is the record's: the extra data follows it, as its length field says.
  if (vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdFaxPrint), packet.data(), 660) != 1)
    return Fail("command 5 refused");
  LogText(manager, "faxprint_request: command 5 for " + dir + ", 3 bytes of extra data");
  // The job's section, read at once: it leaves the INI at the job's first page.
  std::string job;
  lumaro::user::PumpMessagesUntil([&] {
    std::string next = IniValue(ini, "Fax Print Queue", "NextNewID");
    if (next.empty() || next == "0") return false;
    std::string section = "Fax Print: " + std::to_string(std::stol(next) - 1);
    if (IniValue(ini, section.c_str(), "FaxDirName") != dir) return false;
    job = section;
    return true;
  }, 30000);
  if (job.empty()) {
    // What the manager logged about it.
    lumaro::dialog::RemoteWriteImage(manager, Host(out + "\\DEVWATCH_LOG.PNG"));
    return Fail("the job did not reach the device INI (see DEVWATCH_LOG.PNG)");
  }
  std::string list = "crudini --get --format=ini '" + Host(ini) + "' 'Fax Print Queue' > '" +
                     Host(out + "\\FAXPRINT_QUEUE.TXT") + "' && crudini --get --format=ini '" + Host(ini) + "' '" +
                     job + "' >> '" + Host(out + "\\FAXPRINT_QUEUE.TXT") + "'";
  if (std::system(list.c_str()) != 0) return Fail("crudini");
  std::ifstream listed(Host(out + "\\FAXPRINT_QUEUE.TXT"));
  for (std::string line; std::getline(listed, line);) LogText(manager, "faxprint_request: queue " + line);
  // The next tick prints it; both IDs are 0 after the last job.
  if (!lumaro::user::PumpMessagesUntil([&] { return IniValue(ini, "Fax Print Queue", "NextNewID") == "0"; }, 180000))
    return Fail("the job did not print");
  LogText(manager, "faxprint_request: " + job + " printed; the queue is empty");
  lumaro::user::PumpMessagesUntil([] { return false; }, 500);
  ShowWindow(manager, SW_SHOWNORMAL);
  if (!lumaro::dialog::RemoteWriteImage(manager, Host(out + "\\DEVWATCH_LOG.PNG"))) return Fail("no picture");
  // File, Print on the PDF printer, made the default printer meanwhile.
  std::filesystem::create_directories(Host(kPdfFolder));
  if (HANDLE printer = lumaro::pdfdemo::AddPdfPrinter(u"PDF Printer", u"C:\\DEMO\\PDF\\")) ClosePrinter(printer);
  char previous[512] = "";
  GetProfileString("windows", "device", "", previous, sizeof previous);
  WriteProfileString("windows", "device", "PDF Printer,Lumaro PDF,C:\\DEMO\\PDF\\");
  std::set<std::string> before = PdfFiles();
  PostMessage(manager, WM_COMMAND, devwatch::kCmdPrint, 0);
  // The new file, once its document has ended.
  std::string printed;
  lumaro::user::PumpMessagesUntil([&] {
    for (const std::string& file : PdfFiles())
      if (!before.count(file) && EndsWithEof(file)) printed = file;
    return !printed.empty();
  }, 60000);
  WriteProfileString("windows", "device", previous[0] ? previous : nullptr);
  if (printed.empty()) return Fail("no PDF of the log");
  std::filesystem::copy_file(printed, Host(out + "\\DEVWATCH_LOG.PDF"),
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(printed);
  ShowWindow(manager, SW_HIDE);
  vdiUnregisterClient(client);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: faxprint_request DIR OUT\n");
    return 64;
  }
  return Run(argv[1], argv[2]);
}
