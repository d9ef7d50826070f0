// The stand-in Chinese OCR engine library.
#include "platform/ocr/cnocreng/cnocreng.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/kernel/module_definition.h"
#include "platform/kernel/paths.h"
#include "platform/ocr/ocr_files.h"
#include "platform/ocr/stand_in_script.h"

namespace {

// Logs each engine call and answers TW_Start and TW_RecogFile with a number from the script, read
// again every time so that a test can change it between calls. A missing key or a value that is no
// number gives 0, which TW_RecogFile takes as success. TW_End has no scripted result.
int ScriptedResult(const char* key) {
  auto script = lumaro::ocr::ReadStandInScript("cnocreng.ini");
  auto it = script.find(key);
  return it == script.end() ? 0 : static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
}

}  // namespace

int TW_Start(int style1, int style2, int reserved1, int reserved2) {
  lumaro::ocr::AppendOcrLog("cnocreng.log", "TW_Start " + std::to_string(style1) + " " + std::to_string(style2) + " " +
                                                std::to_string(reserved1) + " " + std::to_string(reserved2));
  return ScriptedResult("start");
}

int TW_RecogFile(LPCSTR image, LPCSTR output, int mode) {
  // A std::string must not be built from a null pointer, so null paths become empty text.
  std::string in = image ? image : "", out = output ? output : "";
  lumaro::ocr::AppendOcrLog("cnocreng.log", "TW_RecogFile " + in + " " + out + " " + std::to_string(mode));
  int result = ScriptedResult("recog");
  // A nonzero result leaves the output path untouched, as a failed recognition would; on success
  // an earlier text there is replaced.
  if (result == 0) std::ofstream(lumaro::HostPathOf(out), std::ios::trunc) << "Recognised text of " << in << "\r\n";
  return result;
}

int TW_End() {
  lumaro::ocr::AppendOcrLog("cnocreng.log", "TW_End");
  return 0;
}

namespace {
const lumaro::ModuleExport kExports[] = {
    {"TW_Start", 0, LUMARO_EXPORT_ADDRESS(TW_Start)},
    {"TW_RecogFile", 0, LUMARO_EXPORT_ADDRESS(TW_RecogFile)},
    {"TW_End", 0, LUMARO_EXPORT_ADDRESS(TW_End)},
};
}  // namespace

LUMARO_DEFINE_MODULE(cnocreng, "cnocreng.dll", nullptr, kExports)
