// markup's module entry.
#include "annotate/markup/markup_module.h"
#include "platform/kernel/module_definition.h"

namespace {

BOOL MarkupMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return markup::StartLibrary(instance, markup::LibrarySteps());
  if (reason == DLL_PROCESS_DETACH) markup::EndLibrary(markup::LibrarySteps());
  return TRUE;
}

// markup's classes are linked, not loaded by name; a module must list something.
const lumaro::ModuleExport kExports[] = {{nullptr, 0, nullptr}};

}  // namespace

LUMARO_DEFINE_MODULE(markup, "markup.dll", MarkupMain, kExports)
