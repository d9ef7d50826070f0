// The source manager "TWAIN_32.DLL": applications open it with their window,
// list and open sources through it, and send every other triplet for an open
// source through it; sources hand their requests (DAT_NULL) to it, and it
// gives them to the application at its next MSG_PROCESSEVENT that the source
// does not take, after waking the application's loop with a WM_NULL.
//
// Each process has its own manager, as each loads its own copy; the calls of
// one application come from its thread, but a source calls back from inside
// a forwarded call, so the tables are reached under a recursive lock and no
// reference into them is held across a forwarded call.
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/kernel/module_definition.h"
#include "platform/kernel/modules.h"
#include "platform/twain/dsm/dsm_log.h"
#include "platform/twain/dsm/source_list.h"
#include "platform/twain/twain.h"
#include "platform/user/message.h"

namespace lumaro::twain {
namespace {

struct OpenSource {
  HMODULE module;
  DSENTRYPROC entry;
};

struct Application {
  HWND window;
  int state = 3;
  TW_UINT16 condition = TWCC_SUCCESS;
  std::vector<SourceFile> listing;
  std::size_t next_listed = 0;
  std::map<TW_UINT32, OpenSource> sources;  // by the Id the manager gave
  std::deque<TW_UINT16> requests;           // from its sources, in arrival order
};

struct Manager {
  std::recursive_mutex lock;
  TW_UINT32 next_id = 1;
  std::map<TW_UINT32, Application> applications;
  TW_UINT16 condition = TWCC_SUCCESS;  // of callers it does not know
};

// The Id by value: TW_IDENTITY is packed, so its Id may sit unaligned.
TW_UINT32 IdOf(const TW_IDENTITY* identity) { return identity->Id; }

// Ends with the module: an application that frees the manager has closed it.
Manager& TheManager() {
  static Manager manager;
  return manager;
}

TW_UINT16 Fail(Manager& m, Application* app, TW_UINT16 condition) {
  (app ? app->condition : m.condition) = condition;
  return TWRC_FAILURE;
}

Application* Find(Manager& m, const TW_IDENTITY* identity) {
  if (!identity) return nullptr;
  auto it = m.applications.find(IdOf(identity));
  return it == m.applications.end() ? nullptr : &it->second;
}

TW_UINT16 OpenManager(Manager& m, TW_IDENTITY* origin, TW_MEMREF data) {
  if (!data) return Fail(m, nullptr, TWCC_BADVALUE);
  if (Find(m, origin)) return Fail(m, Find(m, origin), TWCC_SEQERROR);
  origin->Id = m.next_id++;
  Application app;
  app.window = *static_cast<HWND*>(data);
  m.applications.emplace(IdOf(origin), std::move(app));
  return TWRC_SUCCESS;
}

TW_UINT16 CloseManager(Manager& m, TW_IDENTITY* origin) {
  Application* app = Find(m, origin);
  if (!app) return Fail(m, nullptr, TWCC_SEQERROR);
  if (!app->sources.empty()) return Fail(m, app, TWCC_SEQERROR);
  m.applications.erase(IdOf(origin));
  return TWRC_SUCCESS;
}

void FillListing(Application& app, TW_IDENTITY* origin) {
  if (app.listing.empty()) app.listing = ListSources(origin);
}

TW_UINT16 ListedSource(Manager& m, Application& app, TW_IDENTITY* origin, TW_UINT16 message, TW_IDENTITY* out) {
  if (!out) return Fail(m, &app, TWCC_BADVALUE);
  if (message == MSG_GETFIRST) {
    app.listing.clear();
    app.next_listed = 0;
  }
  FillListing(app, origin);
  std::size_t index = 0;
  if (message == MSG_GETNEXT) index = app.next_listed;
  if (index >= app.listing.size()) return message == MSG_GETNEXT ? TWRC_ENDOFLIST : Fail(m, &app, TWCC_NODS);
  if (message != MSG_USERSELECT && message != MSG_GETDEFAULT) app.next_listed = index + 1;
  *out = app.listing[index].identity;
  return TWRC_SUCCESS;
}

// The listed source of the product name the application asks for, the
// default (first) one for an empty name.
const SourceFile* Chosen(Application& app, const TW_IDENTITY& wanted) {
  if (app.listing.empty()) return nullptr;
  if (!wanted.ProductName[0]) return &app.listing.front();
  for (const SourceFile& source : app.listing)
    if (std::strncmp(source.identity.ProductName, wanted.ProductName, sizeof wanted.ProductName) == 0) return &source;
  return nullptr;
}

TW_UINT16 OpenSourceFor(Manager& m, Application& app, TW_IDENTITY* origin, TW_IDENTITY* wanted) {
  if (!wanted) return Fail(m, &app, TWCC_BADVALUE);
  FillListing(app, origin);
  const SourceFile* source = Chosen(app, *wanted);
  if (!source) return Fail(m, &app, TWCC_NODS);
  std::string path = source->windows_path;
  TW_IDENTITY identity = source->identity;
  HMODULE module = LoadLibrary(path.c_str());
  DSENTRYPROC entry = SourceEntry(module);
  if (!entry) {
    if (module) FreeLibrary(module);
    return Fail(m, &app, TWCC_NODS);
  }
  identity.Id = m.next_id++;
  *wanted = identity;
  TW_UINT16 result = entry(origin, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, wanted);
  Application* again = Find(m, origin);  // the source may have called back
  if (result != TWRC_SUCCESS || !again) {
    FreeLibrary(module);
    return result;
  }
  again->sources[IdOf(wanted)] = {module, entry};
  again->state = 4;
  return result;
}

TW_UINT16 ManagerStatus(Manager& m, Application* app, TW_MEMREF data) {
  if (!data) return Fail(m, app, TWCC_BADVALUE);
  TW_UINT16& condition = app ? app->condition : m.condition;
  auto* status = static_cast<TW_STATUS*>(data);
  status->ConditionCode = condition;
  status->Reserved = 0;
  condition = TWCC_SUCCESS;
  return TWRC_SUCCESS;
}

TW_UINT16 CloseSourceFor(Manager& m, TW_IDENTITY* origin, TW_IDENTITY* source_identity);

// Triplets addressed to the manager itself.
TW_UINT16 ToManager(Manager& m, TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message,
                    TW_MEMREF data) {
  if (group == DG_CONTROL && argument == DAT_PARENT && message == MSG_OPENDSM) return OpenManager(m, origin, data);
  Application* app = Find(m, origin);
  if (group == DG_CONTROL && argument == DAT_STATUS && message == MSG_GET) return ManagerStatus(m, app, data);
  if (!app) return Fail(m, nullptr, TWCC_SEQERROR);
  if (group == DG_CONTROL && argument == DAT_PARENT && message == MSG_CLOSEDSM) return CloseManager(m, origin);
  if (group == DG_CONTROL && argument == DAT_IDENTITY) {
    auto* identity = static_cast<TW_IDENTITY*>(data);
    switch (message) {
      case MSG_GETFIRST:
      case MSG_GETNEXT:
      case MSG_GETDEFAULT:
      case MSG_USERSELECT:
        return ListedSource(m, *app, origin, message, identity);
      case MSG_OPENDS:
        return OpenSourceFor(m, *app, origin, identity);
      case MSG_CLOSEDS:
        return CloseSourceFor(m, origin, identity);
      default:
        break;
    }
  }
  return Fail(m, app, TWCC_BADPROTOCOL);
}

// A source's request for its application.
TW_UINT16 FromSource(Manager& m, TW_IDENTITY* destination, TW_UINT16 message) {
  Application* app = Find(m, destination);
  if (!app || (message != MSG_XFERREADY && message != MSG_CLOSEDSREQ && message != MSG_CLOSEDSOK))
    return Fail(m, app, TWCC_BADDEST);
  app->requests.push_back(message);
  PostMessage(app->window, WM_NULL, 0, 0);
  return TWRC_SUCCESS;
}

// A triplet for an open source: forwarded, then read for the state it leaves.
TW_UINT16 ToSource(Manager& m, TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 argument,
                   TW_UINT16 message, TW_MEMREF data) {
  Application* app = Find(m, origin);
  if (!app) return Fail(m, nullptr, TWCC_SEQERROR);
  auto it = app->sources.find(IdOf(destination));
  if (it == app->sources.end()) return Fail(m, app, TWCC_BADDEST);
  OpenSource source = it->second;
  TW_UINT16 result = source.entry(origin, group, argument, message, data);
  app = Find(m, origin);
  if (!app) return result;
  if (message == MSG_PROCESSEVENT && result == TWRC_NOTDSEVENT && !app->requests.empty() && data) {
    static_cast<TW_EVENT*>(data)->TWMessage = app->requests.front();
    if (app->requests.front() == MSG_XFERREADY) app->state = 6;
    app->requests.pop_front();
    return TWRC_DSEVENT;
  }
  if (result != TWRC_SUCCESS || group != DG_CONTROL) return result;
  if (argument == DAT_USERINTERFACE && message == MSG_ENABLEDS) app->state = 5;
  if (argument == DAT_USERINTERFACE && message == MSG_DISABLEDS) app->state = 4;
  return result;
}

// MSG_CLOSEDS names the source in its data; a source that closes is freed.
TW_UINT16 CloseSourceFor(Manager& m, TW_IDENTITY* origin, TW_IDENTITY* source_identity) {
  Application* app = Find(m, origin);
  if (!app) return Fail(m, nullptr, TWCC_SEQERROR);
  if (!source_identity) return Fail(m, app, TWCC_BADVALUE);
  auto it = app->sources.find(IdOf(source_identity));
  if (it == app->sources.end()) return Fail(m, app, TWCC_NODS);
  OpenSource source = it->second;
  TW_UINT16 result = source.entry(origin, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, source_identity);
  app = Find(m, origin);
  if (result != TWRC_SUCCESS || !app) return result;
  app->sources.erase(IdOf(source_identity));
  if (app->sources.empty()) app->state = 3;
  app->requests.clear();  // a closed source's requests are no longer the application's
  FreeLibrary(source.module);
  return result;
}

bool IsOpenSource(Manager& m, const TW_IDENTITY* identity) {
  if (!identity) return false;
  for (auto& [id, app] : m.applications)
    if (app.sources.count(IdOf(identity))) return true;
  return false;
}

int StateOf(Manager& m, const TW_IDENTITY* origin, const TW_IDENTITY* destination) {
  if (Application* app = Find(m, origin)) return app->state;
  if (Application* app = Find(m, destination)) return app->state;
  return 2;
}

TW_UINT16 Dispatch(Manager& m, TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 argument,
                   TW_UINT16 message, TW_MEMREF data) {
  if (group == DG_CONTROL && argument == DAT_NULL && IsOpenSource(m, origin)) return FromSource(m, destination, message);
  if (!destination) return ToManager(m, origin, group, argument, message, data);
  if (group == DG_CONTROL && argument == DAT_IDENTITY && message == MSG_CLOSEDS)
    return CloseSourceFor(m, origin, destination);
  return ToSource(m, origin, destination, group, argument, message, data);
}

TW_UINT16 DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 argument,
                    TW_UINT16 message, TW_MEMREF data) {
  Manager& m = TheManager();
  std::lock_guard<std::recursive_mutex> guard(m.lock);
  if (!origin) return Fail(m, nullptr, TWCC_BADVALUE);
  TW_UINT32 origin_id = origin->Id;
  TW_UINT32 destination_id = destination ? destination->Id : 0;
  TW_UINT16 result = Dispatch(m, origin, destination, group, argument, message, data);
  // The ids as the call left them: MSG_OPENDSM and MSG_OPENDS give them.
  if (!origin_id) origin_id = origin->Id;
  LogCall(origin_id, destination_id, group, argument, message, result, StateOf(m, origin, destination));
  return result;
}

const ModuleExport kExports[] = {
    {"DSM_Entry", kDsmEntryOrdinal, LUMARO_EXPORT_ADDRESS(DSM_Entry)},
};

}  // namespace
}  // namespace lumaro::twain

LUMARO_DEFINE_MODULE(twain_dsm, "TWAIN_32.DLL", nullptr, lumaro::twain::kExports)
