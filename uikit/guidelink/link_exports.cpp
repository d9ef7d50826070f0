// guidelink's exports, module entry and export table.
#include <new>

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/module_definition.h"
#include "uikit/guidelink/guidelink.h"
#include "uikit/guidelink/link_actions.h"
#include "uikit/guidelink/link_errors.h"
#include "uikit/guidelink/link_macros.h"

namespace {

using guidelink::LinkFailure;
using guidelink::LinkRecord;

// The device registered for a model: the last one found; 0 for none.
DWORD DeviceOfModel(DWORD model_id) {
  struct Search {
    DWORD model;
    DWORD device;
  } search{model_id, 0};
  EnumRegDevIDs(
      [](HKEY, LONG device, WORD model, WORD, LPCSTR, WORD, LONG, LPCSTR, LPARAM user) -> BOOL {
        auto* s = reinterpret_cast<Search*>(user);
        if (model == s->model) s->device = static_cast<DWORD>(device);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.device;
}

DWORD OrDefaultDevice(DWORD device_id) {
  return device_id ? device_id : static_cast<DWORD>(GetRegDefaultDevID());
}

BOOL GuidelinkMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    guidelink::SetOwnModule(instance);
    InitGlobalStrs(instance, nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    TermGlobalStrs();
  }
  return TRUE;
}

}  // namespace

BOOL NEBROLinkEx(DWORD link_id, DWORD device_id, HWND owner) {
  try {
    if (link_id == 0) return guidelink::ReportLinkFailure({guidelink::kErrorLinkID, "0"});
    device_id = OrDefaultDevice(device_id);
    guidelink::SetCurrentLink(link_id, device_id);
    LinkRecord record;
    LinkFailure failure;
    if (!guidelink::ReadLinkRecord(link_id, device_id, &record, &failure) ||
        !guidelink::CarryOutLink(record, link_id, device_id, owner, &failure))
      return guidelink::ReportLinkFailure(failure);
    return TRUE;
  } catch (...) {
    return FALSE;  // allocation failures end the call with no message
  }
}

BOOL NEBROLink(DWORD link_id, DWORD model_id) {
  try {
    return NEBROLinkEx(link_id, DeviceOfModel(model_id), HWND());
  } catch (...) {
    return FALSE;
  }
}

BOOL NEBROPreLinkTestLinkEx(DWORD link_id, DWORD device_id) {
  try {
    if (link_id == 0) return FALSE;
    device_id = OrDefaultDevice(device_id);
    guidelink::SetCurrentLink(link_id, device_id);
    LinkRecord record;
    LinkFailure failure;
    return guidelink::ReadLinkRecord(link_id, device_id, &record, &failure) && guidelink::PreTestLink(record);
  } catch (...) {
    return FALSE;
  }
}

int NEBROGetLinkHelpType(DWORD link_id, DWORD device_id) {
  try {
    if (link_id == 0 || device_id == 0) return 0;
    LinkRecord record;
    LinkFailure failure;
    if (!guidelink::ReadLinkRecord(link_id, device_id, &record, &failure)) return 0;
    return guidelink::HelpTypeOf(record.Field(3).text);
  } catch (...) {
    return 0;
  }
}

DWORD NEBROLookupLinkIDByNameEx(LPCSTR name, DWORD device_id) {
  try {
    LinkRecord database;
    LinkFailure failure;
    if (!name || !guidelink::FindLinkDatabase(device_id, &database, &failure)) return 0;
    for (const std::string& key : guidelink::LinkKeys(database.database)) {
      char text[260] = "";
      GetPrivateProfileString("Links", key.c_str(), "", text, sizeof text, database.database.c_str());
      LinkRecord record{database.product_ini, database.database, text};
      if (lumaro::CompareNoCase(record.Field(1).text.c_str(), name) == 0)
        return static_cast<DWORD>(std::strtoul(key.c_str(), nullptr, 10));
    }
    return 0;
  } catch (...) {
    return 0;
  }
}

DWORD NEBROLookupLinkIDByName(LPCSTR name, DWORD model_id) {
  try {
    return NEBROLookupLinkIDByNameEx(name, DeviceOfModel(model_id));
  } catch (...) {
    return 0;
  }
}

namespace {

const lumaro::ModuleExport kExports[] = {
    {"NEBROLinkEx", 0, LUMARO_EXPORT_ADDRESS(NEBROLinkEx)},
    {"NEBROLink", 0, LUMARO_EXPORT_ADDRESS(NEBROLink)},
    {"NEBROPreLinkTestLinkEx", 0, LUMARO_EXPORT_ADDRESS(NEBROPreLinkTestLinkEx)},
    {"NEBROGetLinkHelpType", 0, LUMARO_EXPORT_ADDRESS(NEBROGetLinkHelpType)},
    {"NEBROLookupLinkIDByNameEx", 0, LUMARO_EXPORT_ADDRESS(NEBROLookupLinkIDByNameEx)},
    {"NEBROLookupLinkIDByName", 0, LUMARO_EXPORT_ADDRESS(NEBROLookupLinkIDByName)},
};

}  // namespace

LUMARO_DEFINE_MODULE(guidelink, "guidelink.dll", GuidelinkMain, kExports)
