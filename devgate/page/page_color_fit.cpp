// The fit-to-page factor of a colour fax print page: the page at the
// printer's resolution, reduced to the printable width (and, unless the
// device says otherwise, height), kept between half and twice its size.
#include <cmath>

#include "devgate/page/page_color.h"

namespace devgate {

VdiError FitFaxPrintPage(const WORD m[7], DWORD object34, LONG pixels, LONG rows, LONG xdpi, FaxPrintFit* fit) {
  if (!m || !fit) return kVdiBadParameter;
  const LONG dpi = m[6];
  const LONG width = (LONG{m[4]} - m[0] - m[1]) * dpi / 2400;
  const LONG height = (LONG{m[5]} - m[2] - m[3]) * dpi / 2400;
  // Values of the page file and the paper: a zero would divide, and margins
  // wider than the paper leave nothing to print on.
  if (xdpi <= 0 || pixels <= 0 || rows <= 0 || width <= 0 || height <= 0) return kUpDnNoConversion;
  FaxPrintFit f;
  f.printableHeight = height;
  f.factor = static_cast<double>(dpi) / xdpi;
  if (static_cast<LONG>(pixels * f.factor) > width) f.factor = static_cast<double>(width) / pixels;
  if (object34 == 0 && static_cast<LONG>(rows * f.factor) > height) {
    // A page that would go below half size is printed at half size (the
    // clamp below), cut at the printable height, rather than at full size.
    f.factor = static_cast<double>(height) / rows;
  }
  if (f.factor < 0.5) {
    f.factor = 0.5;
    f.fittedToHeight = false;
  } else if (f.factor > 2.0) {
    f.factor = 2.0;
  }
  if (object34 != 0) f.fittedToHeight = false;
  *fit = f;
  return 0;
}

}  // namespace devgate
