// The page of each page type.
#include <memory>

#include "platform/windows.h"
#include "printing/toolbox/carepanel/pages/base_page.h"
#include "printing/toolbox/carepanel/pages/page_set.h"
#include "printing/toolbox/carepanel/pages/supply_page.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel {
namespace {

// Turns one page entry into a page object: the entry's type picks the class and the fixed caption,
// icon and header ids, while the dialog template comes from the entry itself.
// ToolboxPageSet::CreateNextPage calls it, takes ownership of the page and reports a null result
// as an invalid page set.
struct LinkPageLook {
  std::uint32_t caption, icon, header;
};

constexpr std::uint32_t kStatusCaption = 2128, kStatusIcon = 668;

}  // namespace

std::unique_ptr<CToolboxButtonPage> MakeToolboxPage(const PageEntry& entry, const std::uint8_t* entryBytes,
                                                    std::uint32_t model) {
  const std::uint32_t templateId = entry.Template();
  // A page whose template the resource module lacks cannot be shown.
  if (FindResource(ResourceModule(), MAKEINTRESOURCE(templateId), RT_DIALOG) == nullptr) return nullptr;
  // The page keeps the entryBytes pointer, so it must refer to storage that outlives the page.
  auto link = [&](LinkPageLook look) {
    return std::make_unique<CToolboxButtonPage>(templateId, look.caption, look.icon, look.header, model, entryBytes);
  };
  switch (entry.Type()) {
    case kLinkPage0: return link({2100, 666, 206});
    case kLinkPage1: return link({2113, 667, 207});
    case kLinkPage2: return link({2135, 666, 207});
    case kStatusPage:
      return std::make_unique<CToolboxBasePage>(templateId, kStatusCaption, kStatusIcon, 0, model, entryBytes);
    case kSupplyPage: return std::make_unique<CSupplyPage>(templateId, model, entryBytes);
    case kLinkPage5: return link({2128, 668, 208});
    // A record that passed ValidPageSetRecord has no such type in its used entries.
    default: return nullptr;
  }
}

}  // namespace carepanel
