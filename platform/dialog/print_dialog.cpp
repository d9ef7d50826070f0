// PrintDlgA and PrintDlgW: the record read and checked, the printer found
// (the record's blocks, else the default), the dialog asked, and the
// record and fresh blocks filled from the choice. Both forms share the
// steps; they differ in their names' width and their devmode's form.
#include "platform/dialog/print_dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/ddi/winddiui.h"
#include "platform/dialog/common_dialog_error.h"
#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/print_dialog_blocks.h"
#include "platform/gdi/code_page.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printing.h"
#include "platform/kernel/global_memory.h"
#include "platform/print/driver_ui.h"
#include "platform/print/winspool.h"

namespace lumaro::dialog {
namespace {

// The printers the spooler knows, in its order.
std::vector<std::string> PrinterNames() {
  DWORD needed = 0, count = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<std::uint64_t> buffer(needed / 8 + 1);
  std::vector<std::string> names;
  if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed,
                     &count))
    return names;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) names.push_back(lumaro::gdi::Utf16ToAnsi(info[i].pPrinterName));
  return names;
}

std::string DefaultPrinterName() {
  char name[260] = {};
  DWORD size = sizeof name;
  return GetDefaultPrinterA(name, &size) ? std::string(name) : std::string();
}

// A blank devmode for a printer whose driver hands out none.
std::vector<BYTE> BlankDevmode(const std::string& printer) {
  DEVMODEW blank{};
  std::u16string name = lumaro::gdi::AnsiToUtf16(printer);
  std::memcpy(blank.dmDeviceName, name.data(), std::min<std::size_t>(name.size(), CCHDEVICENAME - 1) * sizeof(WCHAR));
  blank.dmSpecVersion = DM_SPECVERSION;
  blank.dmSize = sizeof(DEVMODEW);
  blank.dmFields = DM_ORIENTATION | DM_COPIES;
  blank.dmOrientation = DMORIENT_PORTRAIT;
  blank.dmCopies = 1;
  const auto* bytes = reinterpret_cast<const BYTE*>(&blank);
  return std::vector<BYTE>(bytes, bytes + sizeof blank);
}

// The printer's port and its devmode: its driver's, with `given` merged in
// (the caller's settings), else `given`, else a blank one. False when the
// printer does not exist.
bool FindPrinter(const std::string& name, const std::vector<BYTE>* given, PrinterChoice* choice) {
  std::u16string wide = lumaro::gdi::AnsiToUtf16(name);
  HANDLE printer = nullptr;
  if (name.empty() || !OpenPrinterW(wide.c_str(), &printer, nullptr)) return false;
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<std::uint64_t> info(needed / 8 + 1);
  if (needed && GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(info.data()), needed, &needed)) {
    const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
    if (p->pPortName) choice->port = lumaro::gdi::Utf16ToAnsi(p->pPortName);
  }
  choice->device = name;
  choice->devmode.clear();
  LONG size = DocumentPropertiesW(nullptr, printer, wide.data(), nullptr, nullptr, 0);
  if (size >= static_cast<LONG>(offsetof(DEVMODEW, dmOrientation)) && size <= static_cast<LONG>(kMaxDevmodeBytes)) {
    std::vector<std::uint64_t> out(static_cast<std::size_t>(size) / 8 + 1);
    std::vector<BYTE> in = given ? *given : std::vector<BYTE>();
    DWORD mode = DM_OUT_BUFFER | (given ? DM_IN_BUFFER : 0);
    auto* out_mode = reinterpret_cast<DEVMODEW*>(out.data());
    if (DocumentPropertiesW(nullptr, printer, wide.data(), out_mode,
                            given ? reinterpret_cast<DEVMODEW*>(in.data()) : nullptr, mode) == IDOK_RESULT) {
      std::size_t whole = static_cast<std::size_t>(out_mode->dmSize) + out_mode->dmDriverExtra;
      if (out_mode->dmSize >= sizeof(DEVMODEW) && whole <= static_cast<std::size_t>(size)) {
        const auto* bytes = reinterpret_cast<const BYTE*>(out.data());
        choice->devmode.assign(bytes, bytes + whole);
      }
    }
  }
  ClosePrinter(printer);
  if (choice->devmode.empty()) choice->devmode = given ? *given : BlankDevmode(name);
  return true;
}

// Every devmode the dialog holds has at least our public part.
DEVMODEW& PublicPart(PrinterChoice& choice) { return *reinterpret_cast<DEVMODEW*>(choice.devmode.data()); }

// Whether the dialog takes the choice, as its own checks would.
bool Acceptable(const PrintDialogQuestion& question, const PrintDialogChoice& chosen) {
  if (!chosen.printer.empty() &&
      std::find(question.printers.begin(), question.printers.end(), chosen.printer) == question.printers.end())
    return false;
  if (question.setup) return true;
  if (chosen.copies < 1) return false;
  if (chosen.range == PD_PAGENUMS)
    return (question.flags & PD_NOPAGENUMS) == 0 && chosen.from_page <= chosen.to_page &&
           chosen.from_page >= question.min_page && chosen.to_page <= question.max_page;
  if (chosen.range == PD_SELECTION) return (question.flags & PD_NOSELECTION) == 0;
  return chosen.range == PD_ALLPAGES;
}

// The printer named in a devmode's first field.
std::string DevmodeDeviceName(const std::vector<BYTE>& devmode) {
  const auto& name = reinterpret_cast<const DEVMODEW*>(devmode.data())->dmDeviceName;
  std::size_t length = 0;
  while (length < CCHDEVICENAME && name[length]) ++length;
  return lumaro::gdi::Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(name), length));
}

// The record's range, copies and collation, and the devmode's orientation,
// copies and collation, from what the person chose.
template <class Record>
void ApplyChoice(const PrintDialogChoice& chosen, bool setup, Record* pd, DEVMODEW& devmode) {
  if (chosen.orientation != 0) {
    devmode.dmOrientation = chosen.orientation;
    devmode.dmFields |= DM_ORIENTATION;
  }
  if (setup) return;
  pd->Flags = (pd->Flags & ~(kPrintRangeFlags | PD_COLLATE | PD_PRINTTOFILE)) | chosen.range;
  if (chosen.print_to_file) pd->Flags |= PD_PRINTTOFILE;
  if (chosen.range == PD_PAGENUMS) {
    pd->nFromPage = chosen.from_page;
    pd->nToPage = chosen.to_page;
  }
  // With PD_USEDEVMODECOPIESANDCOLLATE the printer makes the copies;
  // otherwise the program does and the devmode asks for one.
  bool in_devmode = (pd->Flags & PD_USEDEVMODECOPIESANDCOLLATE) != 0;
  pd->nCopies = in_devmode ? 1 : chosen.copies;
  if (chosen.collate && !in_devmode) pd->Flags |= PD_COLLATE;
  devmode.dmCopies = static_cast<SHORT>(in_devmode ? chosen.copies : 1);
  devmode.dmCollate = static_cast<SHORT>(in_devmode && chosen.collate ? 1 : 0);
  devmode.dmFields |= DM_COPIES | DM_COLLATE;
}

// Asks the dialog for the printer the record's blocks name (else the
// default) and puts the choice into the record and `current`: TRUE when
// chosen, FALSE when cancelled or failed (the error set).
template <class Record>
BOOL AskPrinter(Record* pd, bool wide, const std::vector<std::string>& printers, const std::string& default_name,
                PrinterChoice* current) {
  // The caller's blocks say the printer and its settings; either may be
  // missing, neither may lie about its sizes.
  PrinterChoice named;
  std::vector<BYTE> given;
  if (pd->hDevNames && !ReadDevNames(pd->hDevNames, wide, &named)) return FailDialog(PDERR_INITFAILURE);
  if (pd->hDevMode && !ReadDevModeBlock(pd->hDevMode, wide, &given)) return FailDialog(PDERR_INITFAILURE);
  std::string name = named.device;
  if (name.empty() && !given.empty()) name = DevmodeDeviceName(given);
  if (name.empty()) name = default_name;
  if (name.empty()) return FailDialog(printers.empty() ? PDERR_NODEVICES : PDERR_NODEFAULTPRN);
  if (!FindPrinter(name, given.empty() ? nullptr : &given, current)) return FailDialog(PDERR_PRINTERNOTFOUND);

  PrintDialogQuestion question{pd->hwndOwner, (pd->Flags & PD_PRINTSETUP) != 0, pd->Flags, current->device,
                               printers, pd->nFromPage, pd->nToPage, pd->nMinPage, pd->nMaxPage,
                               std::max<WORD>(pd->nCopies, 1), PublicPart(*current).dmOrientation};
  // A hooking caller gets the dialog as a window, unless a responder of the
  // process answers it.
  bool window = (pd->Flags & PD_ENABLEPRINTHOOK) && pd->lpfnPrintHook && !HasPrintDialogResponder();
  std::optional<PrintDialogChoice> chosen =
      window ? ShowPrintDialogWindow(question, pd->lpfnPrintHook, reinterpret_cast<LPARAM>(pd))
             : AskPrintDialog(question);
  if (!chosen || !Acceptable(question, *chosen)) return FALSE;
  if (!chosen->printer.empty() && chosen->printer != current->device && !FindPrinter(chosen->printer, nullptr, current))
    return FailDialog(PDERR_PRINTERNOTFOUND);
  ApplyChoice(*chosen, question.setup, pd, PublicPart(*current));
  return TRUE;
}

// The steps of both forms, on the fields they share.
template <class Record>
BOOL RunPrintDialog(Record* pd, bool wide) {
  SetExtendedError(0);
  if (!pd || pd->lStructSize != sizeof(Record)) return FailDialog(CDERR_STRUCTSIZE);
  std::vector<std::string> printers = PrinterNames();
  std::string default_name = DefaultPrinterName();
  PrinterChoice current;
  if (pd->Flags & PD_RETURNDEFAULT) {
    if (pd->hDevMode || pd->hDevNames) return FailDialog(PDERR_RETDEFFAILURE);
    if (default_name.empty()) return FailDialog(printers.empty() ? PDERR_NODEVICES : PDERR_NODEFAULTPRN);
    if (!FindPrinter(default_name, nullptr, &current)) return FailDialog(PDERR_NODEFAULTPRN);
  } else if (!AskPrinter(pd, wide, printers, default_name, &current)) {
    return FALSE;
  }

  HDC dc = nullptr;
  if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
    std::u16string device = lumaro::gdi::AnsiToUtf16(current.device);
    const auto* devmode = reinterpret_cast<const DEVMODEW*>(current.devmode.data());
    dc = (pd->Flags & PD_RETURNDC) ? CreateDCW(u"WINSPOOL", device.c_str(), nullptr, devmode)
                                   : CreateICW(u"WINSPOOL", device.c_str(), nullptr, devmode);
    if (!dc) return FailDialog(PDERR_CREATEICFAILURE);
  }
  HGLOBAL names = MakeDevNames(current, wide, current.device == default_name);
  HGLOBAL devmode = MakeDevModeBlock(current.devmode, wide);
  if (!names || !devmode) {
    GlobalFree(names);
    GlobalFree(devmode);
    if (dc) DeleteDC(dc);
    return FailDialog(CDERR_MEMALLOCFAILURE);
  }
  // The caller's blocks are replaced by the answer's.
  GlobalFree(pd->hDevNames);
  GlobalFree(pd->hDevMode);
  pd->hDevNames = names;
  pd->hDevMode = devmode;
  if (dc) pd->hDC = dc;
  return TRUE;
}

}  // namespace
}  // namespace lumaro::dialog

BOOL PrintDlgA(LPPRINTDLGA pd) { return lumaro::dialog::RunPrintDialog(pd, false); }

BOOL PrintDlgW(LPPRINTDLGW pd) { return lumaro::dialog::RunPrintDialog(pd, true); }
