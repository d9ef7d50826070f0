// CBetterRect: a Windows RECT (left, top, right, bottom, 32-bit signed) with
// its corners that CRect lacks.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/widgetlib_export.h"

class WIDGETLIB_API CBetterRect : public RECT {
 public:
  CBetterRect();  // the fields are not set, as a RECT's are not
  explicit CBetterRect(const RECT* rect);
  CBetterRect& operator=(const CBetterRect& other);
  CBetterRect& operator=(const RECT& other);
  CPoint BottomLeft() const;
  CPoint TopRight() const;
};
