// A module loaded by name that needs another ("ktestdep.dll") linked to it,
// for the module loader's tests: "ktestuse.dll".
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

extern "C" int KernelTestNeededAttachCount();

namespace {

// What the module it needs had seen of its attach when this one attached.
int needed_attached_first = -1;

BOOL Entry(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) needed_attached_first = KernelTestNeededAttachCount();
  return TRUE;
}

int NeededAttachedFirst() { return needed_attached_first; }

const lumaro::ModuleExport kExports[] = {{"NeededAttachedFirst", 1, LUMARO_EXPORT_ADDRESS(NeededAttachedFirst)}};

}  // namespace

LUMARO_DEFINE_MODULE(ktestuse, "ktestuse.dll", Entry, kExports)
