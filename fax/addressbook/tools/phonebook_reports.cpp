// The phone book reports' demo: a phone book of a hundred persons and six
// groups with speed dials, made in memory, printed as the four reports to
// "PDF Printer" (folder port "C:\DEMO\REPORTS\PDF\"), leaving
// C:\DEMO\REPORTS\DETAIL.PDF, SUMMARY.PDF, SPEEDDIAL.PDF and QUICKREF.PDF.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fax/addressbook/pb_reports.h"
#include "platform/base/utf8.h"
#include "platform/pdfprint/tools/pdf_printer_setup.h"
#include "platform/windows.h"

using namespace dialcard;

namespace {

constexpr const char* kPrinter = "PDF Printer";
const char* const kFirst[] = {"Ann", "Bob", "Cara", "Dev", "Eli", "Fay", "Gus", "Hana", "Ivo", "Jun"};
const char* const kLast[] = {"Lee", "Kay", "Diaz", "Rao", "Ng", "Orr", "Poe", "Sato", "Berg", "Moss"};
const char* const kCompany[] = {"Acme", "", "Diaz & Co", "Partsworld", "", "Northwind Trading Company"};
const char* const kGroups[] = {"Sales", "Family", "Suppliers", "Night Shift", "Board", "Couriers"};

// Takes whichever file the directory iterator yields first, so the caller has to make sure the
// folder holds one file only. A file already at the target is replaced by the rename. An empty
// folder gives an empty string, which the caller counts as a failed report.
std::string Moved(const std::string& folder, const std::string& to) {
  for (const auto& f : std::filesystem::directory_iterator(folder)) {
    std::filesystem::rename(f.path(), to);
    return to;
  }
  return {};
}

}  // namespace

int main() {
  HANDLE registered = lumaro::pdfdemo::AddPdfPrinter(u"PDF Printer", u"C:\\DEMO\\REPORTS\\PDF\\");
  if (!registered) return 1;
  // A root where the printer was set up before keeps its own folder port.
  std::string port = "C:\\DEMO\\REPORTS\\PDF\\";
  DWORD needed = 0;
  // The first call has no buffer and only asks for the size. The strings a PRINTER_INFO_2W points
  // to lie in the same buffer, so it is sized in bytes and the port name is copied out while the
  // buffer lives.
  GetPrinterW(registered, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  if (needed && GetPrinterW(registered, 2, info.data(), needed, &needed)) {
    const auto* printer = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
    if (printer->pPortName) port = lumaro::Utf16ToUtf8(reinterpret_cast<const char16_t*>(printer->pPortName));
  }
  ClosePrinter(registered);
  std::string reports = lumaro::HostPathOf("C:\\DEMO\\REPORTS"), folder = lumaro::HostPathOf(port.c_str());
  std::filesystem::create_directories(reports);
  // Iterating over a missing folder throws, so both folders have to exist before the report loop.
  std::filesystem::create_directories(folder);

  // These vectors own the entries; the rows, the speed dial table and the groups hold plain
  // pointers to them. The unique_ptr keeps each entry's address fixed while the vector grows.
  std::vector<std::unique_ptr<PersonEntry>> persons;
  std::vector<std::unique_ptr<GroupEntry>> groups;
  SpeedDialTable speed_dial{};
  std::vector<ReportRow> rows;
  for (int i = 0; i < 100; ++i) {
    char fax[32];
    std::snprintf(fax, sizeof fax, "555-%04d", 100 + i * 7);
    std::string notes = i % 9 == 0 ? "Calls back in the afternoon; the fax line is shared with the front desk, so "
                                     "send after six when it is quiet."
                                   : "";
    // The units digit picks the first name and the tens digit the last, so all hundred names
    // differ: 37 gives Hana Rao.
    persons.push_back(std::make_unique<PersonEntry>("", kFirst[i % 10], kLast[(i / 10) % 10], fax, "555-0100",
                                                    kCompany[i % 6], notes));
    // Every third person gets a slot until thirty are used: 0 gets slot 1, 87 gets slot 30, and 90
    // gets none. That stays below the groups' slots, 40 to 45.
    if (i % 3 == 0 && i / 3 < 30) {
      persons.back()->SetSlot(static_cast<std::int16_t>(1 + i / 3));
      speed_dial[1 + i / 3] = persons.back().get();
    }
    rows.push_back({persons.back().get(), i % 4 == 0});
  }
  for (int g = 0; g < 6; ++g) {
    groups.push_back(std::make_unique<GroupEntry>(kGroups[g]));
    // Groups grow from 3 to 13 members. The highest index is 5 * 11 + 12 * 3 = 91, so no group
    // wraps round to a person it already has.
    for (int m = 0; m < 3 + g * 2; ++m) groups.back()->AddMember(persons[(g * 11 + m * 3) % 100].get(), true);
    groups.back()->SetSlot(static_cast<std::int16_t>(40 + g));
    speed_dial[40 + g] = groups.back().get();
    rows.push_back({groups.back().get(), false});
  }

  const std::pair<UINT, const char*> kReports[] = {{kCmdDetailList, "DETAIL.PDF"},
                                                   {kCmdSummaryList, "SUMMARY.PDF"},
                                                   {kCmdSpeedDialSummary, "SPEEDDIAL.PDF"},
                                                   {kCmdQuickReference, "QUICKREF.PDF"}};
  int failed = 0;
  for (const auto& [command, name] : kReports) {
    // Emptied before each report, so that a leftover file can't be taken for the new one. Nothing
    // else may be kept in this folder.
    for (const auto& f : std::filesystem::directory_iterator(folder)) std::filesystem::remove(f.path());
    ReportPrinter printer{kPrinter, "WINSPOOL", "C:\\DEMO\\REPORTS\\PDF\\", HGLOBAL{},
                          CreateDCA("WINSPOOL", kPrinter, nullptr, nullptr)};
    int result = PrintPhoneBookReport(command, rows, false, speed_dial, printer, HWND{});
    DeleteDC(printer.dc);
    std::string file = result == 0 ? Moved(folder, reports + "/" + name) : "";
    std::printf("%s: %s\n", name, file.empty() ? "not printed" : "printed");
    failed += file.empty();
  }
  // Pointers go before what they point to: the table first, then the groups, then their members.
  // The rows still hold the old addresses and must not be read after this.
  speed_dial.fill(nullptr);
  groups.clear();
  persons.clear();
  return failed ? 1 : 0;
}
