// The record an X_HEADER step points at (`IpStep::record`): the three texts
// of a fax page's header line, the font, and the colours of the band. It
// never leaves the process: native addresses.
//
// The band is `size` × 1.5 points high at the top of the page and covers
// what was there; text 1 stands at the left margin, text 2 in the middle,
// text 3 at the right margin. `margin` is in points. Colours are the bytes
// of a pixel in their order (low byte first), grey pages the low byte;
// bi-level pages get black text on white whatever the colours.
#pragma once

#include "platform/base/wintypes.h"

struct IpFaxHeaderRecord {
  const char* text1;  // the date and time
  const char* text2;  // the station
  const char* text3;  // the page
  SHORT reserved1;
  const char* font;   // a family name: "Arial" is drawn in Liberation Sans
  float size;         // points
  float margin;       // points
  LONG reserved2;
  LONG background;
  LONG text;
};
