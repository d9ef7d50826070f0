// A data source for the manager's tests: it answers its identity, opens and
// closes, and at MSG_ENABLEDS hands the manager two requests at once
// (MSG_XFERREADY, then MSG_CLOSEDSREQ); every other triplet fails.
#include <cstring>

#include "platform/kernel/module_definition.h"
#include "platform/kernel/modules.h"
#include "platform/twain/twain.h"

namespace {

// Plays the source's half of a session. DS_Entry keeps both identities at MSG_OPENDS, and Request
// passes them back to the manager's entry when MSG_ENABLEDS arrives. MSG_OPENDS therefore has to
// come first, or the requests would carry zeroed identities.
TW_IDENTITY g_self{};
TW_IDENTITY g_application{};

void Request(TW_UINT16 message) {
  HMODULE manager = LoadLibrary("TWAIN_32.DLL");
  // GetProcAddress takes an ordinal as a small number in place of the name pointer, hence the
  // double cast.
  auto entry = reinterpret_cast<DSMENTRYPROC>(
      GetProcAddress(manager, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(kDsmEntryOrdinal))));
  if (entry) entry(&g_self, &g_application, DG_CONTROL, DAT_NULL, message, nullptr);
  FreeLibrary(manager);
}

TW_UINT16 DS_Entry(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
  // Tested before the group and argument, so an event is declined as not the source's own and does
  // not fall through to TWRC_FAILURE.
  if (message == MSG_PROCESSEVENT) return TWRC_NOTDSEVENT;
  if (group != DG_CONTROL) return TWRC_FAILURE;
  if (argument == DAT_IDENTITY && message == MSG_GET) {
    TW_IDENTITY id{};
    id.ProtocolMajor = 1;
    id.ProtocolMinor = 7;
    std::strcpy(id.ProductName, "Recording Source");
    *static_cast<TW_IDENTITY*>(data) = id;
    return TWRC_SUCCESS;
  }
  if (argument == DAT_IDENTITY && message == MSG_OPENDS) {
    // Copied, because Request needs both identities after this call has returned.
    g_self = *static_cast<TW_IDENTITY*>(data);
    g_application = *origin;
    return TWRC_SUCCESS;
  }
  if (argument == DAT_IDENTITY && message == MSG_CLOSEDS) return TWRC_SUCCESS;
  if (argument == DAT_USERINTERFACE && message == MSG_ENABLEDS) {
    Request(MSG_XFERREADY);
    Request(MSG_CLOSEDSREQ);
    return TWRC_SUCCESS;
  }
  if (argument == DAT_USERINTERFACE && message == MSG_DISABLEDS) return TWRC_SUCCESS;
  return TWRC_FAILURE;
}

const lumaro::ModuleExport kExports[] = {{"DS_Entry", 0, LUMARO_EXPORT_ADDRESS(DS_Entry)}};

}  // namespace

LUMARO_DEFINE_MODULE(twain_test_source, "recsrc.ds", nullptr, kExports)
