// A stand-in for the test automation's hook, staged by tests as
// "testhook.DLL": it writes the port text it is handed to the debug log.
#include <string>

#include "platform/kernel/debug_output.h"
#include "platform/kernel/module_definition.h"

namespace {

void TransferAutotestEnvironment(void*, const char16_t* port, void*) {
  std::string text = "TransferAutotestEnvironment ";
  for (const char16_t* p = port; p != nullptr && *p != 0; ++p) text.push_back(static_cast<char>(*p));
  OutputDebugString((text + "\n").c_str());
}

const lumaro::ModuleExport kExports[] = {
    {"TransferAutotestEnvironment", 0, LUMARO_EXPORT_ADDRESS(TransferAutotestEnvironment)}};

}  // namespace

LUMARO_DEFINE_MODULE(gbfaketesthook, "gbfaketesthook.dll", nullptr, kExports)
