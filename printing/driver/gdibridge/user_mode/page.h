// The abstract page object: what the document's page list holds and the job
// layout renders. The driver's own page class derives from it.
#pragma once

#include <cstdint>

namespace gdibridge {

struct DeviceContext;

class Page {
 public:
  // 0; a page class that reads its data back sets itself up here.
  virtual std::int32_t InitPage(DeviceContext* context, std::uint16_t pageNumber, void* data);
  virtual ~Page();
  virtual std::int32_t Render(DeviceContext* context, std::uint16_t value, int extra) = 0;
  // Frees what the page holds; with clearCurrent the job has no current
  // page afterwards.
  virtual std::int32_t DestroyPage(DeviceContext* context, int clearCurrent) = 0;
};

}  // namespace gdibridge
