// The library's start and end in a process, and its export table.
#include "devgate/devgate_utils.h"
#include "fax/addressbook/abp_clients.h"
#include "fax/addressbook/dialcard.h"
#include "fax/addressbook/dialcard_module.h"
#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/pb_reports.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/phonebook_store.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/kernel/module_definition.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace dialcard {
namespace {

// The product module of key "PhoneBook", when one was loaded.
HMODULE g_product_module = nullptr;

void StartLibrary(HINSTANCE instance) {
  SetOwnModule(instance);
  g_product_module = LoadProdModule(instance, "PhoneBook", 0);
  HMODULE resources = g_product_module ? g_product_module : instance;
  SetResourceModule(resources);
  InitQxlMfcDll(resources);
  SetResModule(resources);
  InitGlobalStrs(instance, nullptr, nullptr);
  ThePhoneBook().use_count = 0;
  AttachClients();
}

void EndLibrary() {
  while (ThePhoneBook().use_count > 0) UnloadPhoneBook();
  // The client list stays in the area for the library's other processes.
  DetachClients();
  if (g_product_module && g_product_module != OwnModule()) FreeLibrary(g_product_module);
  g_product_module = nullptr;
  SetResourceModule(nullptr);
  TermGlobalStrs();
}

BOOL AddressBookApp(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) StartLibrary(instance);
  if (reason == DLL_PROCESS_DETACH) EndLibrary();
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"abpRegisterClient", 0, LUMARO_EXPORT_ADDRESS(abpRegisterClient)},
    {"PrintAbortProc", 0, LUMARO_EXPORT_ADDRESS(PrintAbortProc)},
    {"_PrintAbortProc@8", 0, LUMARO_EXPORT_ADDRESS(PrintAbortProc)},
    {"abpUnregisterClient", 0, LUMARO_EXPORT_ADDRESS(abpUnregisterClient)},
    {"abpDateTimeDisplayDialog", 0, LUMARO_EXPORT_ADDRESS(abpDateTimeDisplayDialog)},
    {"abpPhonebookModalDialog", 0, LUMARO_EXPORT_ADDRESS(abpPhonebookModalDialog)},
    {"RecordComboBoxChild", 0, LUMARO_EXPORT_ADDRESS(RecordComboBoxChild)},
    {"abpSendFaxCreateDialog", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxCreateDialog)},
    {"abpSendFaxDisplayDialog", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxDisplayDialog)},
    {"abpSendFaxGetType", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxGetType)},
    {"abpSendFaxGetRecipientCount", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxGetRecipientCount)},
    {"abpSendFaxGetRecipientInfo", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxGetRecipientInfo)},
    {"abpSendFaxHasCoverPage", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxHasCoverPage)},
    {"abpSendFaxGetCoverPage", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxGetCoverPage)},
    {"abpSendFaxGetSubject", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxGetSubject)},
    {"abpSendFaxGetNote", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxGetNote)},
    {"abpSendFaxGetPCFileName", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxGetPCFileName)},
    {"abpSendFaxHasPaperDocument", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxHasPaperDocument)},
    {"abpSendFaxGetTime", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxGetTime)},
    {"abpSendFaxCreateCoverPage", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxCreateCoverPage)},
    {"abpSendFaxDestroyDialog", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxDestroyDialog)},
    {"abpSendFaxSaveState", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxSaveState)},
    {"abpSendFaxGetFaxResolution", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxGetFaxResolution)},
    {"abpSendFaxGetFaxColorFlag", 0, LUMARO_EXPORT_ADDRESS(abpSendFaxGetFaxColorFlag)},
};

}  // namespace
}  // namespace dialcard

LUMARO_DEFINE_MODULE(dialcard, "dialcard.dll", dialcard::AddressBookApp, dialcard::kExports)
