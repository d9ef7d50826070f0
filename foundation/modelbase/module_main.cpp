// The shared library's module: its entry point and its export table.
#include "foundation/modelbase/copy_state.h"
#include "platform/kernel/module_definition.h"

namespace {

// At attach the copy's owner is the library itself; the product INI is found
// and the global strings loaded. At detach the table is freed.
BOOL ModelBaseMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    SetModelBaseOwner(instance);
    if (!modelbase::ProductIni().empty()) InitGlobalStrs(instance, nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    TermGlobalStrs();
  }
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"GetProductName", 1, LUMARO_EXPORT_ADDRESS(GetProductName)},
    {"GetDlgTitle", 2, LUMARO_EXPORT_ADDRESS(GetDlgTitle)},
    {"ResetProductInfo", 3, LUMARO_EXPORT_ADDRESS(ResetProductInfo)},
    {"ClearIniCache", 4, LUMARO_EXPORT_ADDRESS(ClearIniCache)},
    {"SetIniBaseFileName", 5, LUMARO_EXPORT_ADDRESS(SetIniBaseFileName)},
    {"GetIniFileName", 6, LUMARO_EXPORT_ADDRESS(GetIniFileName)},
    {"GetIniStringEx", 7, LUMARO_EXPORT_ADDRESS(GetIniStringEx)},
    {"GetIniString", 8, LUMARO_EXPORT_ADDRESS(GetIniString)},
    {"GetIniGlobal", 9, LUMARO_EXPORT_ADDRESS(GetIniGlobal)},
    {"GetIniParam", 10, LUMARO_EXPORT_ADDRESS(GetIniParam)},
    {"GetIniFields", 11, LUMARO_EXPORT_ADDRESS(GetIniFields)},
    {"GetIniSections", 12, LUMARO_EXPORT_ADDRESS(GetIniSections)},
    {"EnumIniFields", 13, LUMARO_EXPORT_ADDRESS(EnumIniFields)},
    {"GetIniBinary", 14, LUMARO_EXPORT_ADDRESS(GetIniBinary)},
    {"WriteIniBinary", 15, LUMARO_EXPORT_ADDRESS(WriteIniBinary)},
    {"GetGlobalStrLangSec", 16, LUMARO_EXPORT_ADDRESS(GetGlobalStrLangSec)},
    {"GetIndirectionFileName", 17, LUMARO_EXPORT_ADDRESS(GetIndirectionFileName)},
    {"GetModuleIniFileName", 18, LUMARO_EXPORT_ADDRESS(GetModuleIniFileName)},
    {"GetIndirectionDirPath", 19, LUMARO_EXPORT_ADDRESS(GetIndirectionDirPath)},
    {"CheckForIndirection", 20, LUMARO_EXPORT_ADDRESS(CheckForIndirection)},
    {"GetProdInfoFileName", 21, LUMARO_EXPORT_ADDRESS(GetProdInfoFileName)},
    {"InitGlobalStrs", 22, LUMARO_EXPORT_ADDRESS(InitGlobalStrs)},
    {"TermGlobalStrs", 23, LUMARO_EXPORT_ADDRESS(TermGlobalStrs)},
    {"IsGlobalStr", 24, LUMARO_EXPORT_ADDRESS(IsGlobalStr)},
    {"SearchGlobalList", 25, LUMARO_EXPORT_ADDRESS(SearchGlobalList)},
    {"ExpandGlobalStrs", 26, LUMARO_EXPORT_ADDRESS(ExpandGlobalStrs)},
    {"MacroExpandString", 27, LUMARO_EXPORT_ADDRESS(MacroExpandString)},
    {"GetProdModuleFileInfo", 28, LUMARO_EXPORT_ADDRESS(GetProdModuleFileInfo)},
    {"GetProdModuleFileName", 29, LUMARO_EXPORT_ADDRESS(GetProdModuleFileName)},
    {"ReadProdDevCapStr", 30, LUMARO_EXPORT_ADDRESS(ReadProdDevCapStr)},
    {"ReadProdDevCapInt", 31, LUMARO_EXPORT_ADDRESS(ReadProdDevCapInt)},
    {"GetRegSectionStr", 32, LUMARO_EXPORT_ADDRESS(GetRegSectionStr)},
    {"OpenRegistryPath", 33, LUMARO_EXPORT_ADDRESS(OpenRegistryPath)},
    {"GetRegString", 34, LUMARO_EXPORT_ADDRESS(GetRegString)},
    {"GetRegStringEx", 35, LUMARO_EXPORT_ADDRESS(GetRegStringEx)},
    {"SetRegString", 36, LUMARO_EXPORT_ADDRESS(SetRegString)},
    {"DeleteRegEntry", 37, LUMARO_EXPORT_ADDRESS(DeleteRegEntry)},
    {"GetRegInteger", 38, LUMARO_EXPORT_ADDRESS(GetRegInteger)},
    {"SetRegInteger", 39, LUMARO_EXPORT_ADDRESS(SetRegInteger)},
    {"GetRegBinary", 40, LUMARO_EXPORT_ADDRESS(GetRegBinary)},
    {"SetRegBinary", 41, LUMARO_EXPORT_ADDRESS(SetRegBinary)},
    {"GetRegParam", 42, LUMARO_EXPORT_ADDRESS(GetRegParam)},
    {"GetSimpleRegString", 43, LUMARO_EXPORT_ADDRESS(GetSimpleRegString)},
    {"SetSimpleRegString", 44, LUMARO_EXPORT_ADDRESS(SetSimpleRegString)},
    {"DeleteSimpleRegEntry", 45, LUMARO_EXPORT_ADDRESS(DeleteSimpleRegEntry)},
    {"SimpleRegEnumKey", 46, LUMARO_EXPORT_ADDRESS(SimpleRegEnumKey)},
    {"SimpleRegEnumValue", 47, LUMARO_EXPORT_ADDRESS(SimpleRegEnumValue)},
    {"RegRecurseDeleteKey", 48, LUMARO_EXPORT_ADDRESS(RegRecurseDeleteKey)},
    {"GetModelIDFromStr", 49, LUMARO_EXPORT_ADDRESS(GetModelIDFromStr)},
    {"GetModelStrFromID", 50, LUMARO_EXPORT_ADDRESS(GetModelStrFromID)},
    {"GetRegDefaultModelID", 51, LUMARO_EXPORT_ADDRESS(GetRegDefaultModelID)},
    {"GetModelIDFromDevID", 52, LUMARO_EXPORT_ADDRESS(GetModelIDFromDevID)},
    {"GetRegDefaultDevID", 53, LUMARO_EXPORT_ADDRESS(GetRegDefaultDevID)},
    {"SetRegDefaultDevID", 54, LUMARO_EXPORT_ADDRESS(SetRegDefaultDevID)},
    {"RegPortIDToDeviceID", 55, LUMARO_EXPORT_ADDRESS(RegPortIDToDeviceID)},
    {"RegDeviceIDToPortID", 56, LUMARO_EXPORT_ADDRESS(RegDeviceIDToPortID)},
    {"HandleDevRegString", 57, LUMARO_EXPORT_ADDRESS(HandleDevRegString)},
    {"EnumRegModelIDs", 58, LUMARO_EXPORT_ADDRESS(EnumRegModelIDs)},
    {"EnumRegDevIDs", 59, LUMARO_EXPORT_ADDRESS(EnumRegDevIDs)},
    {"CallRegDevSetup", 60, LUMARO_EXPORT_ADDRESS(CallRegDevSetup)},
    {"EncodeDerivativeStr", 61, LUMARO_EXPORT_ADDRESS(EncodeDerivativeStr)},
    {"DecodeDerivativeStr", 62, LUMARO_EXPORT_ADDRESS(DecodeDerivativeStr)},
    {"RegDriverNameToFriendlyName", 63, LUMARO_EXPORT_ADDRESS(RegDriverNameToFriendlyName)},
    {"GetResString", 64, LUMARO_EXPORT_ADDRESS(GetResString)},
    {"GetResStringEx", 65, LUMARO_EXPORT_ADDRESS(GetResStringEx)},
    {"ExpandStringFromRes", 66, LUMARO_EXPORT_ADDRESS(ExpandStringFromRes)},
};

}  // namespace

LUMARO_DEFINE_MODULE(modelbase, "modelbase.dll", ModelBaseMain, kExports)
