// The fixed table of leftover files, built from the Windows names of the
// deliverables, their ".res" companions and the files they keep.
#include "install/cleanaway/orphan_files.h"

namespace cleanaway {

const std::vector<OrphanGroup>& OrphanTable() {
  static const std::vector<OrphanGroup> table = {
      // The printing system in the spooler's driver directory (33).
      {OrphanBase::kDriverDir,
       {"basekit.dll",      "tonemill.dll",      "printcore.dll",     "printcore.dll.res", "bandmill.dll",
        "bandmill.dll.res", "deepraster.dll",    "upscaler.dll",      "upscaleutil.dll",   "jobwrap.dll",
        "jobwrap.dll.res",  "gdibridge.dll",     "gdibridge.dll.res", "drvsheet.dll",      "drvsheet.dll.res",
        "alertmon.dll",     "alertmon.dll.res",  "alertres.dll",      "alertres.dll.res",  "sheetres.dll",
        "sheetres.dll.res", "jobres.DLL",        "jobres.DLL.res",    "carepanel.exe",     "carepanel.exe.res",
        "linkexec.exe",     "linkexec.exe.res",  "tunebox.exe",       "tunebox.exe.res",   "tuneres.dll",
        "tuneres.dll.res",  "tunebox.HLP",       "PY.HLP"},
       {}},
      {OrphanBase::kBin, {"psapi.dll"}, {"Bin"}},
      {OrphanBase::kData, {"Dev_1.ini", "InstInfo.ini", "summary.txt", "QXLM_REG.INI"}, {"Data"}},
      {OrphanBase::kFaxLog,
       {"device.log", "send.log", "recv.log"},
       {"Faxes\\Log", "Faxes\\Q", "Faxes", "Coverpgs", "Help"}},
      // The suite's INI files in W (the product INI listed twice, as it is
      // written under two names' case) and the device set-up files.
      {OrphanBase::kWindows,
       {"prodinfo.ini", "QXLM_A.INI", "suite.ini", "inkdrv.INI", "linkexec.INI", "TUNEBOX.INI", "PRODINFO.INI",
        "inf\\QXLMA.INF", "inf\\QXLMAFAX.INF", "inf\\QXLMADOT4.INF"},
       {}},
      {OrphanBase::kSystem,
       {"modelbase.dll", "objbus.dll", "blockmem.dll", "chanio.dll", "mgmtio.dll", "copystage.dll", "codecbox.dll",
        "pagetrim.dll", "usagecount.dll", "cablecheck.dll", "devgate.dll"},
       {}},
      {OrphanBase::kWin40,
       {"gdibridge.dll", "drvsheet.dll", "printcore.dll", "basekit.dll", "tonemill.dll", "bandmill.dll",
        "deepraster.dll", "jobwrap.dll", "upscaler.dll", "upscaleutil.dll", "alertmon.dll"},
       {}},
      {OrphanBase::kWin40Zero,
       {"gdibridge.dll", "drvsheet.dll", "printcore.dll", "basekit.dll", "tonemill.dll", "bandmill.dll",
        "deepraster.dll", "jobwrap.dll", "upscaler.dll", "upscaleutil.dll", "alertmon.dll"},
       {}},
      {OrphanBase::kTwain, {"twainshim.ds", "twainshim.ini"}, {"Twain_32\\qxlm_84", "Twain_32"}},
      {OrphanBase::kInstall, {"uninst.dll"}, {""}},
  };
  return table;
}

}  // namespace cleanaway
