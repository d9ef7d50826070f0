// DS_Entry, the entry the source manager calls: the identity answered from
// the product INI without loading anything, and every other triplet
// forwarded to the real source, loaded at MSG_OPENDS and freed after the
// last MSG_CLOSEDS.
#include <cstring>

#include "scan/twainshim/dialogs.h"
#include "scan/twainshim/guarded_call.h"
#include "scan/twainshim/identity_profile.h"
#include "scan/twainshim/shim_state.h"
#include "scan/twainshim/trace_log.h"
#include "scan/twainshim/twainshim.h"

namespace twainshim {
namespace {

void ClearIdentity(TW_IDENTITY& id) {
  id.Id = 0;
  id.Version.MajorNum = id.Version.MinorNum = id.Version.Language = id.Version.Country = 0;
  id.Version.Info[0] = '\0';
  id.ProtocolMajor = id.ProtocolMinor = 0;
  id.SupportedGroups = 0;
  id.Manufacturer[0] = id.ProductFamily[0] = id.ProductName[0] = '\0';
}

// The locate result of the answer; the data holds the identity when it is 0.
WORD AnswerIdentity(TW_IDENTITY* data) {
  LocateRecord record{};
  if (!data) return kNoIdentityRecord;
  ClearIdentity(*data);
  LocateSource(record);
  // With a product INI its identity decides the answer: a complete one is
  // answered even when the real source is missing (the open fails then).
  if (!(record.result & kNoProductIni)) record.result = ReadIniIdentity(*data) ? 0 : kIdentityIncomplete;
  if (record.result == 0) return 0;
  if (record.result == kIdentityIncomplete) {
    TW_IDENTITY real{};
    if (AskSourceIdentity(record.path, record.entry, real)) {
      *data = real;
      SaveIdentity(real);
      return 0;
    }
  }
  record.identity = *data;
  if (RunLocateDialog(record, HWND()) == IDOK) {
    *data = record.identity;
    return 0;
  }
  return record.result;
}

TW_UINT16 IdentityQuery(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
  auto* identity = static_cast<TW_IDENTITY*>(data);
  TW_UINT16 rc = AnswerIdentity(identity) == 0 ? TWRC_SUCCESS : TWRC_FAILURE;
  Trace().Triplet(group, argument, message);
  Trace().Result(argument, rc, data);
  if (identity) Trace().Identity(*identity);
  return rc;
}

void LogOpeningApplication(const TW_IDENTITY* origin) {
  if (!origin) return;
  auto text = [](const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); };
  Trace().Line("Opened by %s, %s, version %d.%d, protocol %d.%d",
               text(origin->Manufacturer, sizeof origin->Manufacturer).c_str(),
               text(origin->ProductName, sizeof origin->ProductName).c_str(), origin->Version.MajorNum,
               origin->Version.MinorNum, origin->ProtocolMajor, origin->ProtocolMinor);
}

}  // namespace
}  // namespace twainshim

using namespace twainshim;

extern "C" TW_UINT16 DS_Entry(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message,
                              TW_MEMREF data) {
  bool identity = group == DG_CONTROL && argument == DAT_IDENTITY;
  if (identity && message == MSG_GET) return IdentityQuery(group, argument, message, data);
  if (identity && message == MSG_OPENDS) {
    LoadRealSource();
    LogOpeningApplication(origin);
  }
  ShimState& s = State();
  Trace().Triplet(group, argument, message);
  if (!s.realEntry) {
    Trace().Result(argument, TWRC_FAILURE, data, "no data source loaded");
    return TWRC_FAILURE;
  }
  TW_UINT16 rc = GuardedEntryCall(s.realEntry, s.realEntryName, origin, group, argument, message, data);
  Trace().Result(argument, rc, data);
  if (identity && message == MSG_CLOSEDS) UnloadRealSource();
  return rc;
}
