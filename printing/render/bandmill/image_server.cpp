#include "printing/render/bandmill/image_server.h"

namespace bandmill {

bool BindImageServer(std::uint32_t library, LibraryLookupProc lookup, ImageServerBinding* binding) {
  *binding = ImageServerBinding{};
  if (library == 0 || lookup == nullptr) return false;
  void* open = lookup(library, kIssOpenImage);
  void* sub = lookup(library, kIssGetSubImage);
  void* close = lookup(library, kIssCloseImage);
  if (open == nullptr || sub == nullptr || close == nullptr) return false;
  binding->library = library;
  binding->openImage = reinterpret_cast<IssOpenImageProc>(open);
  binding->getSubImage = reinterpret_cast<IssGetSubImageProc>(sub);
  binding->closeImage = reinterpret_cast<IssCloseImageProc>(close);
  return true;
}

}  // namespace bandmill
