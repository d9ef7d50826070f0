#include "scan/scanport/twain_identity.h"

#include <cstring>

#include "foundation/modelbase/modelbase.h"
#include "scan/scanport/scanport_ids.h"
#include "scan/scanport/scanport_state.h"

namespace scanport {
namespace {

template <std::size_t N>
void CopyText(char (&to)[N], const char* text) {
  std::memset(to, 0, N);
  if (text) std::strncpy(to, text, N - 1);
}

TW_IDENTITY& Identity() {
  static TW_IDENTITY identity{};
  return identity;
}
bool& NameExpanded() {
  static bool expanded = false;
  return expanded;
}

// "$ProdFullName$", expanded from the product's global strings. A library
// started before the product INI could be read (loaded with a program, in
// a root still being laid out) tries again when the identity is asked for.
void FillProductName(TW_IDENTITY& id, bool again) {
  char ini[MAX_PATH] = "";
  if (again && GetProdInfoFileName(LibraryInstance(), nullptr, ini, sizeof ini)) InitGlobalStrs(LibraryInstance(), ini, nullptr);
  CopyText(id.ProductName, GetResStringEx(ResourceModule(), kStrProductName, 0, 0, kNamePathFlags));
  NameExpanded() = std::strchr(id.ProductName, '$') == nullptr;
}

}  // namespace

void FillSourceIdentity() {
  TW_IDENTITY& id = Identity();
  id = TW_IDENTITY{};
  id.Version.MajorNum = 1;
  id.Version.MinorNum = 0;
  id.Version.Language = TWLG_USA;
  id.Version.Country = TWCY_USA;
  CopyText(id.Version.Info, "A.07.16.01");
  id.ProtocolMajor = TWON_PROTOCOLMAJOR;
  id.ProtocolMinor = TWON_PROTOCOLMINOR;
  id.SupportedGroups = DG_CONTROL | DG_IMAGE;
  CopyText(id.Manufacturer, "Corvatek Co.");
  CopyText(id.ProductFamily, "QX Lumaro Series A");
  FillProductName(id, false);
}

const TW_IDENTITY& SourceIdentity() {
  if (!NameExpanded()) FillProductName(Identity(), true);
  return Identity();
}

}  // namespace scanport
