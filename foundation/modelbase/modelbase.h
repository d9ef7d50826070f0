// modelbase: product information. Where the product INI lies, what the
// product is called, which file implements a module, what a model can do,
// the product's registry sections, models and devices, and the $name$ macros
// of texts. The same code is a shared library (modelbase.dll) and a copy
// compiled into each carrier (modelbase_static), each with its own caches.
//
// All texts are 8-bit in the system code page. Sizes are 16-bit signed
// counts: 0 or less means there is no buffer and the call does nothing.
// The static buffers (model string, the two resource string buffers, the
// token position) are shared by all threads of a copy: these functions are
// not thread-safe.
#pragma once

#include "platform/base/export.h"
#include "platform/windows.h"

#ifdef MODELBASE_EXPORTS
#define MODELBASE_API LUMARO_EXPORT
#else
#define MODELBASE_API
#endif

// The expansion flag word.
inline constexpr WORD kExpandDelimiterMask = 0x00FF;  // comment character / field delimiter
inline constexpr WORD kExpandQuotes = 0x0100;
inline constexpr WORD kExpandUnquote = 0x0200;
inline constexpr WORD kExpandCutComment = 0x0400;
inline constexpr WORD kExpandMacros = 0x0800;
inline constexpr WORD kExpandTrimLeading = 0x1000;
inline constexpr WORD kExpandTrimTrailing = 0x2000;
inline constexpr WORD kExpandShortPath = 0x8000;
inline constexpr WORD kIniStringFlags = 0x3500;   // GetIniString: quotes, comments, trims
inline constexpr WORD kNamePathFlags = 0x3C00;    // names and paths: comments, macros, trims
inline constexpr WORD kDialogTextFlags = 0x3D00;  // dialogs and message boxes

// A macro lookup: writes the value of `name` at `out` (at most room - 1
// characters and a zero) and answers its length; 0 or less: not found.
using MacroLookupProc = SHORT (*)(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID context);

// The context of GetIniGlobal: its first member is the INI file name.
struct IniMacroContext {
  LPCSTR iniFile;
};

// An opaque global strings table (null: the copy's own).
struct GlobalStrTable;

struct ProdModuleFileInfo {
  CHAR szModulePath[MAX_PATH];     // full path, macros expanded
  CHAR szDirectory[MAX_PATH];      // the directory as written in the INI
  CHAR szCompanionPath[MAX_PATH];  // full path of the companion module
  BOOL bCompanion;                 // the companion key's flag
};

using EnumIniFieldsProc = LONG (*)(LPCSTR key, LPCSTR value, SHORT size, LPARAM user);
using EnumModelProc = BOOL (*)(HKEY key, WORD modelId, LPCSTR model, LPARAM user);
using DevSetupProc = BOOL (*)(HKEY key, LONG devId, WORD modelId, WORD portId, LPCSTR model, WORD derivative,
                              LONG countryCode, LPCSTR fwRev, LPARAM user);

// The numbered registry sections.
enum RegSection : SHORT {
  kRegMaker = 0,
  kRegTransport = 2,
  kRegTransport1284 = 3,
  kRegTransportMlc = 4,
  kRegTransportPml = 5,
  kRegProduct = 6,
  kRegPorts = 7,
  kRegDevices = 8,
  kRegDevice = 9,
  kRegModels = 10,
  kRegEnv = 11,
  kRegRunTimeData = 12,
  kRegRunTimeGeneral = 13,
  kRegRunTimeDevice = 14,
  kRegProductModel = 15,
  kRegInstall = 16,
  kRegModelEnv = 17,
  kRegFaxData = 18,
};

extern "C" {

// Product INI, global strings and macros.
MODELBASE_API SHORT GetProductName(LPSTR buffer, SHORT size);
MODELBASE_API LPSTR GetDlgTitle(LPSTR format, SHORT size);
MODELBASE_API LONG ResetProductInfo(LONG unused);
MODELBASE_API BOOL ClearIniCache(LPCSTR file);
MODELBASE_API void SetIniBaseFileName(LPCSTR name);
MODELBASE_API SHORT GetIniFileName(HMODULE module, LPSTR buffer, SHORT size);
MODELBASE_API SHORT GetIniStringEx(LPCSTR section, LPCSTR key, LPSTR buffer, SHORT size, LPCSTR file, WORD flags);
MODELBASE_API SHORT GetIniString(LPCSTR section, LPCSTR key, LPSTR buffer, SHORT size, LPCSTR file);
MODELBASE_API SHORT GetIniGlobal(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID context);
MODELBASE_API SHORT GetIniParam(LPCSTR text, SHORT field, LPSTR buffer, SHORT size, WORD flags);
MODELBASE_API HGLOBAL GetIniFields(LPCSTR file, LPCSTR section, SHORT* count);
MODELBASE_API HGLOBAL GetIniSections(LPCSTR file, LPCSTR prefix, SHORT* count);
MODELBASE_API LONG EnumIniFields(LPCSTR file, LPCSTR section, HGLOBAL keys, EnumIniFieldsProc callback, LPARAM user);
MODELBASE_API SHORT GetIniBinary(LPCSTR section, LPCSTR key, LPBYTE buffer, SHORT count, LPCSTR file);
MODELBASE_API SHORT WriteIniBinary(LPCSTR section, LPCSTR key, const BYTE* data, SHORT count, LPCSTR file);
MODELBASE_API SHORT GetGlobalStrLangSec(LPCSTR file, LPSTR buffer, SHORT size);
MODELBASE_API BOOL GetIndirectionFileName(HMODULE module, LPSTR buffer, SHORT size);
MODELBASE_API BOOL GetModuleIniFileName(HMODULE module, LPCSTR extension, LPSTR buffer, SHORT size);
MODELBASE_API SHORT GetIndirectionDirPath(HMODULE module, LPSTR buffer, SHORT size);
MODELBASE_API BOOL CheckForIndirection(HMODULE module, LPSTR buffer, SHORT size);
MODELBASE_API BOOL GetProdInfoFileName(HMODULE module, LPCSTR key, LPSTR buffer, SHORT size);
MODELBASE_API SHORT InitGlobalStrs(HMODULE module, LPCSTR file, LPCSTR section);
MODELBASE_API SHORT TermGlobalStrs();
MODELBASE_API LPCSTR IsGlobalStr(LPCSTR name);
MODELBASE_API SHORT SearchGlobalList(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID table);
MODELBASE_API void ExpandGlobalStrs(LPVOID table);
MODELBASE_API SHORT MacroExpandString(LPSTR text, SHORT size, WORD flags, MacroLookupProc lookup, LPVOID context);
MODELBASE_API BOOL GetProdModuleFileInfo(HMODULE module, LPCSTR moduleKey, ProdModuleFileInfo* info);
MODELBASE_API BOOL GetProdModuleFileName(HMODULE module, LPCSTR moduleKey, LPSTR buffer, SHORT size);
MODELBASE_API SHORT ReadProdDevCapStr(LPCSTR key, DWORD modelId, LPSTR buffer, SHORT size, LPSTR prodIni,
                                      HMODULE module);
MODELBASE_API LONG ReadProdDevCapInt(LPCSTR key, DWORD modelId, LONG defaultValue, LPSTR prodIni, HMODULE module);

// Registry sections and values.
// The registry bases from the section ("Registry Paths" when null) of the
// INI (prodinfo.ini beside the module when null), read again from scratch;
// TermRegistryPaths forgets them, so the next lookup reads them anew.
MODELBASE_API SHORT InitRegistryPaths(HMODULE module, LPCSTR ini, LPCSTR section);
MODELBASE_API SHORT TermRegistryPaths();
MODELBASE_API SHORT GetRegSectionStr(SHORT section, LONG id, LPSTR buffer, SHORT size);
MODELBASE_API HKEY OpenRegistryPath(SHORT section, LONG id);
MODELBASE_API SHORT GetRegString(SHORT section, LONG id, LPCSTR name, LPSTR buffer, SHORT size);
MODELBASE_API SHORT GetRegStringEx(SHORT section, LONG id, LPCSTR name, LPSTR buffer, SHORT size, WORD flags);
MODELBASE_API SHORT SetRegString(SHORT section, LONG id, LPCSTR name, LPCSTR text);
MODELBASE_API LONG DeleteRegEntry(SHORT section, LONG id, LPCSTR name);
MODELBASE_API LONG GetRegInteger(SHORT section, LONG id, LPCSTR name);
MODELBASE_API SHORT SetRegInteger(SHORT section, LONG id, LPCSTR name, LONG value);
MODELBASE_API SHORT GetRegBinary(SHORT section, LONG id, LPCSTR name, LPBYTE buffer, SHORT count);
MODELBASE_API SHORT SetRegBinary(SHORT section, LONG id, LPCSTR name, const BYTE* data, SHORT count);
MODELBASE_API SHORT GetRegParam(LPCSTR text, SHORT field, LPSTR buffer, SHORT size, WORD flags);
MODELBASE_API LONG GetSimpleRegString(HKEY key, LPCSTR name, LPSTR buffer, LPDWORD size);
MODELBASE_API LONG SetSimpleRegString(HKEY key, LPCSTR name, LPCSTR text);
MODELBASE_API LONG DeleteSimpleRegEntry(HKEY key, LPCSTR name);
MODELBASE_API LONG SimpleRegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD size);
MODELBASE_API LONG SimpleRegEnumValue(HKEY key, DWORD index, LPSTR name, DWORD size);
MODELBASE_API LONG RegRecurseDeleteKey(HKEY key, LPCSTR subkey);

// Models and devices.
MODELBASE_API WORD GetModelIDFromStr(LPCSTR model);
MODELBASE_API LPSTR GetModelStrFromID(WORD modelId, LPSTR buffer, SHORT size);
MODELBASE_API WORD GetRegDefaultModelID(LPSTR buffer, SHORT size);
MODELBASE_API WORD GetModelIDFromDevID(LONG devId);
MODELBASE_API LONG GetRegDefaultDevID();
MODELBASE_API LONG SetRegDefaultDevID(LONG devId);
MODELBASE_API LONG RegPortIDToDeviceID(WORD portId);
MODELBASE_API WORD RegDeviceIDToPortID(LONG devId);
MODELBASE_API LONG HandleDevRegString(LONG devId, LPCSTR name, LPSTR buffer, SHORT size);
MODELBASE_API SHORT EnumRegModelIDs(EnumModelProc callback, LPARAM user);
MODELBASE_API SHORT EnumRegDevIDs(DevSetupProc callback, LPARAM user);
MODELBASE_API LONG CallRegDevSetup(LONG devId, DevSetupProc callback, LPARAM user);
MODELBASE_API WORD EncodeDerivativeStr(WORD derivative, LONG devId, LPSTR buffer, SHORT size);
MODELBASE_API WORD DecodeDerivativeStr(LPCSTR text, LONG devId);
MODELBASE_API SHORT RegDriverNameToFriendlyName(LPCSTR driver, LPSTR buffer, SHORT size);

// Resource strings.
MODELBASE_API LPSTR GetResString(HMODULE module, UINT id);
MODELBASE_API LPSTR GetResStringEx(HMODULE module, UINT id, UINT table1, UINT table2, WORD flags);
MODELBASE_API LPSTR ExpandStringFromRes(LPSTR buffer, SHORT size, LONG unused, UINT table1, UINT table2, WORD flags);

// Inside the library (each copy its own).
void ResetRegistryBases();
SHORT ModuleMacroLookup(LPCSTR name, WORD flags, LPSTR out, SHORT room, LPVOID context);
BOOL CheckFileExists(LPCSTR path);
DWORD GetOpenFileSize(HANDLE file);
SHORT BuildPathName(LPSTR out, SHORT size, LPCSTR dir, LPCSTR name);
SHORT GetModuleDirFileName(HMODULE module, LPCSTR name, LPSTR out, SHORT size);
LPSTR GetNextToken(LPSTR text, CHAR delimiter);
LPSTR TrimTrailingBlanks(LPSTR text);
LPSTR TrimLeadingBlanks(LPSTR text);
SHORT CopyStringN(LPSTR dst, LPCSTR src, SHORT size);
SHORT UnquoteString(LPSTR text);
BOOL ValidateBufferPtr(LPVOID buffer, SHORT size, LPCSTR function);
// The module whose resources and files this copy uses: by default the module
// that carries the copy (modelbase.dll itself, or the program or library it
// is compiled into).
void SetModelBaseOwner(HMODULE module);
HMODULE GetModelBaseOwner();

}  // extern "C"
