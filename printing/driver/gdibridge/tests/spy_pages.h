// The job's current page made ready for the recording pass on two spy
// recordings: a 600 dpi black page of colours and a 300 dpi colour page of
// palette indices, on a page of 300 dpi, without colour tracking.
#pragma once

#include "printing/driver/gdibridge/user_mode/band_planning.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"

namespace gdibridge_test {

// The page, or null when the job has none; the caller clears the page's
// recorders before the job ends (they are the spy's).
inline gdibridge::DDIPage* RecordOnSpyPages(gdibridge::DeviceContext* job, RBPAGEHANDLE* black, RBPAGEHANDLE* colour) {
  gdibridge::DDIPage* page = gdibridge::CurrentDDIPage(job);
  if (page == nullptr) return nullptr;
  gdibridge::ResetPageData(job);
  page->kPageKind = 0;
  page->kRecorder = black;
  page->colorPageKind = 2;
  page->colorRecorder = colour;
  page->pageData.pageResolution[0] = page->pageData.pageResolution[1] = 300;
  page->pageData.kResolution[0] = page->pageData.kResolution[1] = 600;
  page->pageData.colorResolution[0] = page->pageData.colorResolution[1] = 300;
  gdibridge::DRIVERDATA* data = job->driverData;
  data->kColorKind = 1;
  data->colorColorKind = 3;
  data->drawingEnabled = 2;
  data->scanPass = 0;
  data->trackColors = 0;
  return page;
}

}  // namespace gdibridge_test
