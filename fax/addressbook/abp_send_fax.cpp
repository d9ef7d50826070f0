// The send-fax exports: a dialog created for a client, shown, queried,
// asked for cover pages and its saved state, and destroyed. A dialog handle
// is taken only while it is one of this process's live dialogs, so a stale
// or foreign handle is refused rather than followed.
#include <mutex>
#include <new>
#include <set>
#include <string>

#include "fax/addressbook/abp_clients.h"
#include "fax/addressbook/color_send_fax_dialog.h"
#include "fax/addressbook/dialcard.h"
#include "fax/addressbook/dialcard_module.h"
#include "foundation/modelbase/modelbase.h"

namespace dialcard {
namespace {

constexpr SHORT kProdIniPathMax = 280;
constexpr WORD kProdIniFlags = 0x0800;
constexpr int kBlackAndWhite = 1;

std::mutex& LiveLock() {
  static std::mutex lock;
  return lock;
}
// The process's live send-fax dialogs; lives as long as the library.
std::set<const void*>& LiveDialogs() {
  static std::set<const void*> live;
  return live;
}

CSendFaxDialog* LiveDialog(void* handle) {
  std::lock_guard<std::mutex> hold(LiveLock());
  return LiveDialogs().count(handle) ? static_cast<CSendFaxDialog*>(handle) : nullptr;
}

// The client and the dialog as the query exports take them.
CSendFaxDialog* Resolve(DWORD client, void* dialog) {
  if (!client || !dialog || !IsClient(client)) return nullptr;
  return LiveDialog(dialog);
}

int DialogTypeOf(DWORD device) {
  char ini[kProdIniPathMax + 1] = "";
  GetRegStringEx(kRegModelEnv, GetModelIDFromDevID(static_cast<LONG>(device)), "ProdIniFile", ini, kProdIniPathMax,
                 kProdIniFlags);
  return static_cast<int>(GetPrivateProfileInt("SendFax Dialog", "DialogType", 3, ini));
}

LONG Code(int value) { return static_cast<LONG>(static_cast<std::int16_t>(value)); }

}  // namespace
}  // namespace dialcard

using namespace dialcard;

extern "C" LONG abpSendFaxCreateDialog(DWORD client, HWND parent, const void* options, LPCSTR state_path,
                                       DWORD device, DWORD value, void** dialog_out) {
  if (dialog_out) *dialog_out = nullptr;
  if (!client || !options || !dialog_out) return kAbpBadArgument;
  ResourceScope resources;
  if (!IsClient(client)) return kAbpBadArgument;
  try {
    CWnd* owner = parent ? CWnd::FromHandle(parent) : nullptr;
    VdiClient vdi = ClientDeviceHandle(client);
    CSendFaxDialog* made = nullptr;
    if (DialogTypeOf(device) == kBlackAndWhite) {
      made = new CSendFaxDialog(options, vdi, device, value, state_path, owner);
    } else {
      made = new CColorSendFaxDialog(options, vdi, device, value, state_path, owner);
    }
    std::lock_guard<std::mutex> hold(LiveLock());
    LiveDialogs().insert(made);
    *dialog_out = made;
    return kAbpOk;
  } catch (const std::bad_alloc&) {
    return kAbpNotCreated;
  }
}

extern "C" LONG abpSendFaxDisplayDialog(DWORD client, void* dialog) {
  CSendFaxDialog* d = Resolve(client, dialog);
  if (!d) return kAbpBadArgument;
  ResourceScope resources;
  return d->DoModal() == IDOK ? kAbpOk : kAbpCancelled;
}

extern "C" LONG abpSendFaxGetType(DWORD client, void* dialog) {
  CSendFaxDialog* d = Resolve(client, dialog);
  return d ? Code(d->GetSendType()) : kAbpBadArgument;
}

extern "C" LONG abpSendFaxGetRecipientCount(DWORD client, void* dialog) {
  CSendFaxDialog* d = Resolve(client, dialog);
  return d ? Code(d->GetRecipientCount()) : kAbpBadArgument;
}

extern "C" LONG abpSendFaxGetRecipientInfo(DWORD client, void* dialog, int recipient, void* record) {
  CSendFaxDialog* d = Resolve(client, dialog);
  if (!d) return kAbpBadArgument;
  return Code(d->GetRecipientInfo(recipient, static_cast<std::uint8_t*>(record), nullptr));
}

extern "C" LONG abpSendFaxHasCoverPage(DWORD client, void* dialog, int) {
  CSendFaxDialog* d = Resolve(client, dialog);
  return d ? Code(d->HasCoverPage()) : 0;
}

extern "C" LONG abpSendFaxGetCoverPage(DWORD client, void* dialog, int, LPSTR buffer, int size) {
  CSendFaxDialog* d = Resolve(client, dialog);
  return d ? Code(d->GetCoverPage(buffer, size)) : kAbpBadArgument;
}

extern "C" LONG abpSendFaxGetSubject(DWORD client, void* dialog, int, LPSTR buffer, int size) {
  CSendFaxDialog* d = Resolve(client, dialog);
  return d ? Code(d->GetSubject(buffer, size)) : kAbpBadArgument;
}

extern "C" LONG abpSendFaxGetNote(DWORD client, void* dialog, int, LPSTR buffer, int size) {
  CSendFaxDialog* d = Resolve(client, dialog);
  return d ? Code(d->GetNote(buffer, size)) : kAbpBadArgument;
}

extern "C" LONG abpSendFaxGetPCFileName(DWORD client, void* dialog, LPSTR buffer, int size) {
  CSendFaxDialog* d = Resolve(client, dialog);
  return d ? Code(d->GetPCFileName(buffer, size)) : kAbpBadArgument;
}

extern "C" LONG abpSendFaxHasPaperDocument(DWORD client, void* dialog) {
  CSendFaxDialog* d = Resolve(client, dialog);
  return d ? Code(d->HasPaperDocument()) : 0;
}

extern "C" DWORD abpSendFaxGetTime(DWORD client, void* dialog) {
  CSendFaxDialog* d = Resolve(client, dialog);
  return d ? d->GetSendTime() : 0;
}

extern "C" LONG abpSendFaxCreateCoverPage(DWORD client, void* dialog, int recipient, int pages, WORD flag,
                                          LPCSTR path, int type) {
  CSendFaxDialog* d = Resolve(client, dialog);
  if (!d) return kAbpBadArgument;
  ResourceScope resources;
  return Code(d->CreateCoverPageFile(recipient, pages, flag, path, type));
}

extern "C" LONG abpSendFaxDestroyDialog(DWORD client, void* dialog) {
  CSendFaxDialog* d = Resolve(client, dialog);
  if (!d) return kAbpBadArgument;
  ResourceScope resources;
  {
    std::lock_guard<std::mutex> hold(LiveLock());
    LiveDialogs().erase(d);
  }
  delete d;
  return kAbpOk;
}

extern "C" LONG abpSendFaxSaveState(DWORD client, void* dialog, LPCSTR path) {
  if (!path) return kAbpBadArgument;
  CSendFaxDialog* d = Resolve(client, dialog);
  if (!d) return kAbpBadArgument;
  ResourceScope resources;
  return d->SaveState(path) ? kAbpOk : kAbpSaveFailed;
}

extern "C" LONG abpSendFaxGetFaxResolution(DWORD client, void* dialog) {
  auto* d = dynamic_cast<CColorSendFaxDialog*>(Resolve(client, dialog));
  return d ? Code(d->GetFaxResolution()) : kAbpBadArgument;
}

extern "C" LONG abpSendFaxGetFaxColorFlag(DWORD client, void* dialog) {
  auto* d = dynamic_cast<CColorSendFaxDialog*>(Resolve(client, dialog));
  return d ? Code(d->GetFaxColorFlag()) : 0;
}
