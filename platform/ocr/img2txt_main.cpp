// The stand-in Korean OCR engine program "img2txt.exe <image> <output>":
// records its command line in <root>/ocr/img2txt.log, writes the output
// file and signals through a global atom: "ARMI_HSREAD_SUCCESS", or as
// <root>/ocr/img2txt.ini says ("signal=FAIL": "ARMI_HSREAD_FAIL";
// "signal=NONE": nothing, as an engine that crashed).
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel/global_atoms.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/processes.h"
#include "platform/ocr/ocr_files.h"
#include "platform/ocr/stand_in_script.h"

int main() {
  std::string line = GetCommandLine();
  lumaro::ocr::AppendOcrLog("img2txt.log", line);
  std::vector<std::string> args = lumaro::SplitCommandLine(line);
  auto script = lumaro::ocr::ReadStandInScript("img2txt.ini");
  std::string signal = script.count("signal") ? script["signal"] : "SUCCESS";
  if (args.size() >= 3 && signal == "SUCCESS")
    std::ofstream(lumaro::HostPathOf(args[2]), std::ios::trunc) << "Recognised text of " << args[1] << "\r\n";
  if (signal == "SUCCESS") GlobalAddAtom("ARMI_HSREAD_SUCCESS");
  if (signal == "FAIL") GlobalAddAtom("ARMI_HSREAD_FAIL");
  return 0;
}
