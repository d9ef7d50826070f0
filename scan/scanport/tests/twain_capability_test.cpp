// Capability negotiation: what every capability answers to each query right
// after the opening, the sets and resets each takes or refuses, and the
// values that depend on one another (pixel type and bit depth, brightness
// and contrast, units and resolution).
#include "platform/base/byte_order.h"
#include "scan/scanport/tests/twain_fixture.h"

namespace scanport::test {
namespace {

using lumaro::twain::CapAnswer;
using lumaro::twain::Fix32Bits;

constexpr TW_UINT32 k300 = Fix32Bits(300, 0);
constexpr TW_UINT32 k150 = Fix32Bits(150, 0);
// 118.11024 dots per centimetre, and 300 dpi made per centimetre.
constexpr TW_UINT32 kCentimetreDefault = Fix32Bits(118, 7225);
constexpr TW_UINT32 kCentimetre300 = Fix32Bits(118, 7224);
constexpr TW_UINT32 kTrue = 1;

struct Expected {
  TW_UINT16 con_type;
  TW_UINT16 item_type;
  std::vector<TW_UINT32> items;
  TW_UINT32 current = 0, default_index = 0;  // enumerations only
};

Expected One(TW_UINT16 type, TW_UINT32 item) { return {TWON_ONEVALUE, type, {item}}; }

void ExpectAnswer(const CapAnswer& a, const Expected& e, const std::string& what) {
  ASSERT_EQ(a.result, TWRC_SUCCESS) << what << " (condition " << a.condition << ")";
  EXPECT_EQ(a.con_type, e.con_type) << what;
  EXPECT_EQ(a.item_type, e.item_type) << what;
  EXPECT_EQ(a.items, e.items) << what;
  if (e.con_type == TWON_ENUMERATION) {
    EXPECT_EQ(a.current_index, e.current) << what;
    EXPECT_EQ(a.default_index, e.default_index) << what;
  }
}

class TwainCapabilityTest : public TwainTest {
 protected:
  void ExpectCondition(TW_UINT16 rc, TW_UINT16 condition, const std::string& what) {
    EXPECT_EQ(rc, condition == TWCC_SUCCESS ? TWRC_SUCCESS : TWRC_FAILURE) << what;
    EXPECT_EQ(app_->Condition(), condition) << what;
  }
};

TEST_F(TwainCapabilityTest, EveryQueryAfterTheOpening) {
  SetApplicationKey("ICapPhysicalWidth", "2550");   // 8.5 inches
  SetApplicationKey("ICapPhysicalHeight", "3300");  // 11.0 inches
  OpenSource();
  const std::vector<TW_UINT32> resolutions = {Fix32Bits(75, 0),  Fix32Bits(100, 0), k150,           Fix32Bits(200, 0),
                                              k300,              Fix32Bits(600, 0), Fix32Bits(1200, 0)};
  const std::vector<TW_UINT32> steps = {Fix32Bits(-50, 0), Fix32Bits(-38, 0), Fix32Bits(0, 0), Fix32Bits(38, 0),
                                        Fix32Bits(50, 0)};
  const std::vector<TW_UINT32> supported = {
      CAP_AUTOFEED,      CAP_FEEDERENABLED,  CAP_DEVICEONLINE,       CAP_FEEDERLOADED,    CAP_INDICATORS,
      CAP_UICONTROLLABLE, CAP_XFERCOUNT,     ICAP_BITDEPTH,          ICAP_BITORDER,       ICAP_COMPRESSION,
      ICAP_CONTRAST,     ICAP_BRIGHTNESS,    ICAP_PHYSICALHEIGHT,    ICAP_PHYSICALWIDTH,  ICAP_PIXELFLAVOR,
      ICAP_PIXELTYPE,    ICAP_PLANARCHUNKY,  ICAP_UNITS,             ICAP_XFERMECH,       ICAP_XNATIVERESOLUTION,
      ICAP_XRESOLUTION,  ICAP_YNATIVERESOLUTION, ICAP_YRESOLUTION,   ICAP_BITDEPTHREDUCTION};
  struct Case {
    const char* what;
    TW_UINT16 cap;
    Expected get, current, defaults;
  } cases[] = {
      {"transfer count", CAP_XFERCOUNT, One(TWTY_INT16, TW_UINT32(-1)), One(TWTY_INT16, TW_UINT32(-1)),
       One(TWTY_INT16, TW_UINT32(-1))},
      {"compression", ICAP_COMPRESSION, One(TWTY_UINT16, TWCP_NONE), One(TWTY_UINT16, 0), One(TWTY_UINT16, 0)},
      {"pixel type", ICAP_PIXELTYPE, {TWON_ENUMERATION, TWTY_UINT16, {0, 1, 2}, 2, 2}, One(TWTY_UINT16, 2),
       One(TWTY_UINT16, 2)},
      {"units", ICAP_UNITS, {TWON_ENUMERATION, TWTY_UINT16, {0, 1, 5}, 0, 0}, One(TWTY_UINT16, 0),
       One(TWTY_UINT16, 0)},
      {"transfer mechanism", ICAP_XFERMECH, {TWON_ENUMERATION, TWTY_UINT16, {0, 2}, 0, 0}, One(TWTY_UINT16, 0),
       One(TWTY_UINT16, 0)},
      {"bit depth", ICAP_BITDEPTH, One(TWTY_UINT16, 24), One(TWTY_UINT16, 24), One(TWTY_UINT16, 24)},
      {"bit depth reduction", ICAP_BITDEPTHREDUCTION, One(TWTY_UINT16, 0), One(TWTY_UINT16, 0), One(TWTY_UINT16, 0)},
      {"bit order", ICAP_BITORDER, One(TWTY_UINT16, TWBO_MSBFIRST), One(TWTY_UINT16, 1), One(TWTY_UINT16, 1)},
      {"planar or chunky", ICAP_PLANARCHUNKY, One(TWTY_UINT16, TWPC_CHUNKY), One(TWTY_UINT16, 0), One(TWTY_UINT16, 0)},
      {"pixel flavor", ICAP_PIXELFLAVOR, {TWON_ENUMERATION, TWTY_UINT16, {0, 1}, 0, 0}, One(TWTY_UINT16, 0),
       One(TWTY_UINT16, 0)},
      {"brightness", ICAP_BRIGHTNESS, {TWON_ENUMERATION, TWTY_FIX32, steps, 2, 2}, One(TWTY_FIX32, 0),
       One(TWTY_FIX32, 0)},
      {"contrast", ICAP_CONTRAST, {TWON_ENUMERATION, TWTY_FIX32, steps, 2, 2}, One(TWTY_FIX32, 0), One(TWTY_FIX32, 0)},
      {"x resolution", ICAP_XRESOLUTION, {TWON_ENUMERATION, TWTY_FIX32, resolutions, 4, 4}, One(TWTY_FIX32, k300),
       One(TWTY_FIX32, k300)},
      {"y resolution", ICAP_YRESOLUTION, {TWON_ENUMERATION, TWTY_FIX32, resolutions, 4, 4}, One(TWTY_FIX32, k300),
       One(TWTY_FIX32, k300)},
      {"x native resolution", ICAP_XNATIVERESOLUTION, One(TWTY_FIX32, k300), One(TWTY_FIX32, k300),
       One(TWTY_FIX32, k300)},
      {"y native resolution", ICAP_YNATIVERESOLUTION, One(TWTY_FIX32, k300), One(TWTY_FIX32, k300),
       One(TWTY_FIX32, k300)},
      {"physical width", ICAP_PHYSICALWIDTH, One(TWTY_FIX32, Fix32Bits(8, 32768)), One(TWTY_FIX32, Fix32Bits(8, 32768)),
       One(TWTY_FIX32, Fix32Bits(8, 32768))},
      {"physical height", ICAP_PHYSICALHEIGHT, One(TWTY_FIX32, Fix32Bits(11, 0)), One(TWTY_FIX32, Fix32Bits(11, 0)),
       One(TWTY_FIX32, Fix32Bits(11, 0))},
      {"feeder enabled", CAP_FEEDERENABLED, One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue)},
      {"auto feed", CAP_AUTOFEED, One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue)},
      {"clear page", CAP_CLEARPAGE, One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue)},
      {"feeder loaded: \"ADFState\" 2", CAP_FEEDERLOADED, One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue),
       One(TWTY_BOOL, kTrue)},
      {"device online", CAP_DEVICEONLINE, One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue)},
      {"indicators: the acquisition mode", CAP_INDICATORS, One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue),
       One(TWTY_BOOL, kTrue)},
      {"user interface controllable", CAP_UICONTROLLABLE, One(TWTY_BOOL, kTrue), One(TWTY_BOOL, kTrue),
       One(TWTY_BOOL, kTrue)},
      {"supported capabilities", CAP_SUPPORTEDCAPS, {TWON_ARRAY, TWTY_UINT16, supported},
       {TWON_ARRAY, TWTY_UINT16, supported}, {TWON_ARRAY, TWTY_UINT16, supported}},
  };
  for (const Case& c : cases) {
    ExpectAnswer(app_->Query(c.cap, MSG_GET), c.get, std::string(c.what) + ", MSG_GET");
    ExpectAnswer(app_->Query(c.cap, MSG_GETCURRENT), c.current, std::string(c.what) + ", MSG_GETCURRENT");
    ExpectAnswer(app_->Query(c.cap, MSG_GETDEFAULT), c.defaults, std::string(c.what) + ", MSG_GETDEFAULT");
  }
  CapAnswer unknown = app_->Query(0x4321, MSG_GET);
  EXPECT_EQ(unknown.result, TWRC_FAILURE);
  EXPECT_EQ(unknown.condition, TWCC_BADCAP);
  CapAnswer odd_message = app_->Query(ICAP_UNITS, MSG_GETFIRST);
  EXPECT_EQ(odd_message.condition, TWCC_BADPROTOCOL);
}

// What each set and reset answers in state 4, and what it leaves.
TEST_F(TwainCapabilityTest, SetsAndResetsInStateFour) {
  OpenSource();
  struct Case {
    const char* what;
    TW_UINT16 cap, type;
    TW_UINT32 value;
    TW_UINT16 condition;
  } sets[] = {
      {"transfer count 0", CAP_XFERCOUNT, TWTY_INT16, 0, TWCC_SUCCESS},
      {"transfer count -1", CAP_XFERCOUNT, TWTY_INT16, TW_UINT32(-1), TWCC_SUCCESS},
      {"transfer count 32767", CAP_XFERCOUNT, TWTY_INT16, 32767, TWCC_SUCCESS},
      {"transfer count -2", CAP_XFERCOUNT, TWTY_INT16, TW_UINT32(-2), TWCC_BADVALUE},
      {"compression none", ICAP_COMPRESSION, TWTY_UINT16, 0, TWCC_SUCCESS},
      {"compression group 4", ICAP_COMPRESSION, TWTY_UINT16, 5, TWCC_BADVALUE},
      {"units pixels", ICAP_UNITS, TWTY_UINT16, TWUN_PIXELS, TWCC_SUCCESS},
      {"units points", ICAP_UNITS, TWTY_UINT16, 3, TWCC_BADVALUE},
      {"memory transfers", ICAP_XFERMECH, TWTY_UINT16, TWSX_MEMORY, TWCC_SUCCESS},
      {"file transfers", ICAP_XFERMECH, TWTY_UINT16, TWSX_FILE, TWCC_BADVALUE},
      {"bit depth", ICAP_BITDEPTH, TWTY_UINT16, 8, TWCC_BADPROTOCOL},
      {"bit depth reduction threshold", ICAP_BITDEPTHREDUCTION, TWTY_UINT16, 0, TWCC_SUCCESS},
      {"bit depth reduction halftone", ICAP_BITDEPTHREDUCTION, TWTY_UINT16, 1, TWCC_BADVALUE},
      {"bit order", ICAP_BITORDER, TWTY_UINT16, 1, TWCC_BADCAP},
      {"planar", ICAP_PLANARCHUNKY, TWTY_UINT16, 0, TWCC_BADVALUE},
      {"pixel flavor vanilla", ICAP_PIXELFLAVOR, TWTY_UINT16, TWPF_VANILLA, TWCC_SUCCESS},
      {"brightness 37.0", ICAP_BRIGHTNESS, TWTY_FIX32, Fix32Bits(37, 0), TWCC_BADVALUE},
      {"brightness as an integer", ICAP_BRIGHTNESS, TWTY_UINT32, Fix32Bits(38, 0), TWCC_BADVALUE},
      {"x resolution 150", ICAP_XRESOLUTION, TWTY_FIX32, k150, TWCC_SUCCESS},
      {"x resolution 250", ICAP_XRESOLUTION, TWTY_FIX32, Fix32Bits(250, 0), TWCC_BADVALUE},
      {"native resolution", ICAP_XNATIVERESOLUTION, TWTY_FIX32, k300, TWCC_BADPROTOCOL},
      {"physical width", ICAP_PHYSICALWIDTH, TWTY_FIX32, Fix32Bits(8, 0), TWCC_BADVALUE},
      {"feeder enabled TRUE", CAP_FEEDERENABLED, TWTY_BOOL, 1, TWCC_SUCCESS},
      {"feeder enabled FALSE", CAP_FEEDERENABLED, TWTY_BOOL, 0, TWCC_BADVALUE},
      {"auto feed TRUE", CAP_AUTOFEED, TWTY_BOOL, 1, TWCC_SUCCESS},
      {"auto feed FALSE", CAP_AUTOFEED, TWTY_BOOL, 0, TWCC_BADVALUE},
      {"auto feed from another container", CAP_AUTOFEED, TWTY_UINT16, 1, TWCC_SEQERROR},
      {"feeder loaded", CAP_FEEDERLOADED, TWTY_BOOL, 1, TWCC_BADPROTOCOL},
      {"device online", CAP_DEVICEONLINE, TWTY_BOOL, 1, TWCC_BADVALUE},
      {"indicators off", CAP_INDICATORS, TWTY_BOOL, 0, TWCC_SUCCESS},
      {"user interface controllable", CAP_UICONTROLLABLE, TWTY_BOOL, 1, TWCC_BADPROTOCOL},
      {"supported capabilities", CAP_SUPPORTEDCAPS, TWTY_UINT16, 1, TWCC_BADVALUE},
  };
  for (const Case& c : sets) ExpectCondition(app_->SetOneValue(c.cap, c.type, c.value), c.condition, c.what);
  EXPECT_EQ(app_->Query(CAP_XFERCOUNT, MSG_GETCURRENT).items, std::vector<TW_UINT32>{32767}) << "a refused set keeps";
  EXPECT_EQ(app_->Query(ICAP_XFERMECH, MSG_GET).current_index, 1u);
  EXPECT_EQ(app_->Query(ICAP_PIXELFLAVOR, MSG_GETCURRENT).items, std::vector<TW_UINT32>{TWPF_VANILLA});
  EXPECT_EQ(app_->Query(CAP_INDICATORS, MSG_GETCURRENT).items, std::vector<TW_UINT32>{0});

  struct Reset {
    const char* what;
    TW_UINT16 cap;
    TW_UINT16 condition;
    std::vector<TW_UINT32> answer;  // none: no container
  } resets[] = {
      {"transfer count", CAP_XFERCOUNT, TWCC_SUCCESS, {TW_UINT32(-1)}},
      {"units", ICAP_UNITS, TWCC_SUCCESS, {TWUN_INCHES}},
      {"transfer mechanism", ICAP_XFERMECH, TWCC_SUCCESS, {TWSX_NATIVE}},
      {"pixel flavor", ICAP_PIXELFLAVOR, TWCC_SUCCESS, {TWPF_CHOCOLATE}},
      {"compression", ICAP_COMPRESSION, TWCC_SUCCESS, {TWCP_NONE}},
      {"bit order", ICAP_BITORDER, TWCC_SUCCESS, {TWBO_MSBFIRST}},
      {"x resolution", ICAP_XRESOLUTION, TWCC_SUCCESS, {k300}},
      {"auto feed", CAP_AUTOFEED, TWCC_SUCCESS, {}},
      {"bit depth", ICAP_BITDEPTH, TWCC_BADPROTOCOL, {}},
      {"bit depth reduction", ICAP_BITDEPTHREDUCTION, TWCC_BADPROTOCOL, {}},
      {"planar or chunky", ICAP_PLANARCHUNKY, TWCC_BADPROTOCOL, {}},
      {"feeder enabled", CAP_FEEDERENABLED, TWCC_BADPROTOCOL, {}},
      {"device online", CAP_DEVICEONLINE, TWCC_BADPROTOCOL, {}},
      {"indicators", CAP_INDICATORS, TWCC_BADPROTOCOL, {}},
      {"physical height", ICAP_PHYSICALHEIGHT, TWCC_BADPROTOCOL, {}},
      {"supported capabilities", CAP_SUPPORTEDCAPS, TWCC_BADPROTOCOL, {}},
  };
  for (const Reset& r : resets) {
    CapAnswer a = app_->Query(r.cap, MSG_RESET);
    EXPECT_EQ(a.result, r.condition == TWCC_SUCCESS ? TWRC_SUCCESS : TWRC_FAILURE) << r.what;
    EXPECT_EQ(a.condition, r.condition) << r.what;
    EXPECT_EQ(a.items, r.answer) << r.what;
  }
  EXPECT_EQ(app_->Query(ICAP_XFERMECH, MSG_GET).current_index, 0u) << "the reset stored the default";
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GETCURRENT).items, std::vector<TW_UINT32>{k300});
}

TEST_F(TwainCapabilityTest, PixelTypeDecidesTheBitDepth) {
  OpenSource();
  ASSERT_EQ(app_->SetOneValue(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_GRAY), TWRC_SUCCESS);
  EXPECT_EQ(app_->Query(ICAP_BITDEPTH, MSG_GET).items, std::vector<TW_UINT32>{8});
  CapAnswer types = app_->Query(ICAP_PIXELTYPE, MSG_GET);
  EXPECT_EQ(types.current_index, 1u);
  EXPECT_EQ(types.default_index, 2u);
  // An enumeration sets its current item.
  ASSERT_EQ(app_->SetEnumeration(ICAP_PIXELTYPE, TWTY_UINT16, {2, 0}, 1, 0), TWRC_SUCCESS);
  EXPECT_EQ(app_->Query(ICAP_BITDEPTH, MSG_GET).items, std::vector<TW_UINT32>{1});
  EXPECT_EQ(app_->Query(ICAP_PIXELTYPE, MSG_RESET).items, std::vector<TW_UINT32>{TWPT_RGB});
  EXPECT_EQ(app_->Query(ICAP_BITDEPTH, MSG_GET).items, std::vector<TW_UINT32>{24});
  // The pixel flavor takes a one value only.
  EXPECT_EQ(app_->SetEnumeration(ICAP_PIXELFLAVOR, TWTY_UINT16, {0, 1}, 1, 0), TWRC_FAILURE);
  EXPECT_EQ(app_->Condition(), TWCC_BADVALUE);
}

// Brightness and contrast are one value; the steps are the standard's
// encodings of -50.0 to 50.0, so an application's own -38.0 is found.
TEST_F(TwainCapabilityTest, BrightnessAndContrastShareOneValue) {
  OpenSource();
  ASSERT_EQ(app_->SetOneValue(ICAP_BRIGHTNESS, TWTY_FIX32, Fix32Bits(38, 0)), TWRC_SUCCESS);
  CapAnswer contrast = app_->Query(ICAP_CONTRAST, MSG_GETCURRENT);
  EXPECT_EQ(contrast.items, std::vector<TW_UINT32>{Fix32Bits(38, 0)});
  EXPECT_EQ(app_->Query(ICAP_CONTRAST, MSG_GET).current_index, 3u);
  ASSERT_EQ(app_->SetOneValue(ICAP_CONTRAST, TWTY_FIX32, Fix32Bits(-38, 0)), TWRC_SUCCESS);
  CapAnswer brightness = app_->Query(ICAP_BRIGHTNESS, MSG_GETCURRENT);
  ASSERT_EQ(brightness.items.size(), 1u);
  EXPECT_EQ(lumaro::twain::Fix32Whole(brightness.items[0]), -38);
  EXPECT_EQ(lumaro::twain::Fix32Frac(brightness.items[0]), 0) << "not one 65536th off";
  CapAnswer steps = app_->Query(ICAP_BRIGHTNESS, MSG_GET);
  EXPECT_EQ(steps.items[0], Fix32Bits(-50, 0));
  EXPECT_EQ(steps.current_index, 1u);
  EXPECT_EQ(app_->Query(ICAP_BRIGHTNESS, MSG_RESET).items, std::vector<TW_UINT32>{Fix32Bits(0, 0)});
  EXPECT_EQ(app_->Query(ICAP_CONTRAST, MSG_GET).current_index, 2u);
}

TEST_F(TwainCapabilityTest, UnitsDecideTheResolutionTold) {
  OpenSource();
  ASSERT_EQ(app_->SetOneValue(ICAP_UNITS, TWTY_UINT16, TWUN_CENTIMETERS), TWRC_SUCCESS);
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GETCURRENT).items, std::vector<TW_UINT32>{kCentimetre300});
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GETDEFAULT).items, std::vector<TW_UINT32>{kCentimetreDefault});
  EXPECT_EQ(app_->Query(ICAP_XNATIVERESOLUTION, MSG_GET).items, std::vector<TW_UINT32>{kCentimetreDefault});
  CapAnswer list = app_->Query(ICAP_YRESOLUTION, MSG_GET);
  EXPECT_EQ(list.items, (std::vector<TW_UINT32>{Fix32Bits(29, 34574), Fix32Bits(39, 24253), Fix32Bits(59, 3612),
                                                 Fix32Bits(78, 48507), kCentimetre300, Fix32Bits(236, 14449),
                                                 Fix32Bits(472, 28898)}));
  EXPECT_EQ(list.current_index, 4u);
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_RESET).items, std::vector<TW_UINT32>{kCentimetreDefault});
  // A set is in dots per inch whatever the units.
  EXPECT_EQ(app_->SetOneValue(ICAP_XRESOLUTION, TWTY_FIX32, k150), TWRC_SUCCESS);
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GETCURRENT).items, std::vector<TW_UINT32>{Fix32Bits(59, 3612)});

  ASSERT_EQ(app_->SetOneValue(ICAP_UNITS, TWTY_UINT16, TWUN_PIXELS), TWRC_SUCCESS);
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GETDEFAULT).items, std::vector<TW_UINT32>{kCentimetreDefault});
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GETCURRENT).items, std::vector<TW_UINT32>{k150});
}

TEST_F(TwainCapabilityTest, AnEnumerationNarrowsTheResolutions) {
  OpenSource();
  ASSERT_EQ(app_->SetEnumeration(ICAP_XRESOLUTION, TWTY_FIX32, {k150, k300}, 1, 0), TWRC_SUCCESS);
  CapAnswer list = app_->Query(ICAP_XRESOLUTION, MSG_GET);
  EXPECT_EQ(list.items, (std::vector<TW_UINT32>{k150, k300}));
  EXPECT_EQ(list.current_index, 1u);
  EXPECT_EQ(list.default_index, 1u);
  // Only what the narrowed list holds may be set now; a reset keeps the list.
  EXPECT_EQ(app_->SetOneValue(ICAP_YRESOLUTION, TWTY_FIX32, Fix32Bits(600, 0)), TWRC_FAILURE);
  EXPECT_EQ(app_->Condition(), TWCC_BADVALUE);
  EXPECT_EQ(app_->SetOneValue(ICAP_YRESOLUTION, TWTY_FIX32, k150), TWRC_SUCCESS);
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_RESET).items, std::vector<TW_UINT32>{k300});
  EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GET).items.size(), 2u);

  struct Case {
    const char* what;
    std::vector<TW_UINT32> items;
    TW_UINT32 current;
  } refused[] = {
      {"a current item outside the list", {k150, Fix32Bits(200, 0)}, 1},
      {"a last item outside the list", {k150, Fix32Bits(75, 0)}, 0},
      // Would replace the list by one holding what the source cannot scan at.
      {"an item the source does not offer", {Fix32Bits(2400, 0), k150, k300}, 1},
      // More items than the list holds, which must not be copied past it.
      {"eight items", {k150, k150, k150, k150, k150, k150, k150, k300}, 7},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(app_->SetEnumeration(ICAP_XRESOLUTION, TWTY_FIX32, c.items, c.current, 0), TWRC_FAILURE) << c.what;
    EXPECT_EQ(app_->Condition(), TWCC_BADVALUE) << c.what;
    EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GET).items, (std::vector<TW_UINT32>{k150, k300})) << c.what;
  }
}

TEST_F(TwainCapabilityTest, PhysicalSizeByUnits) {
  SetApplicationKey("ICapPhysicalWidth", "2550");
  OpenSource();
  struct Case {
    const char* what;
    TW_UINT16 units;
    TW_UINT32 dpi;
    TW_UINT16 condition;
    TW_UINT32 width;
  } cases[] = {
      {"inches", TWUN_INCHES, 300, TWCC_SUCCESS, Fix32Bits(8, 32768)},
      {"centimetres", TWUN_CENTIMETERS, 300, TWCC_SUCCESS, Fix32Bits(21, 38666)},
      {"pixels at 300 dpi", TWUN_PIXELS, 300, TWCC_SUCCESS, Fix32Bits(2550, 0)},
      {"pixels at 150 dpi", TWUN_PIXELS, 150, TWCC_SUCCESS, Fix32Bits(1275, 0)},
      {"pixels at 600 dpi", TWUN_PIXELS, 600, TWCC_OPERATIONERROR, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(app_->SetOneValue(ICAP_UNITS, TWTY_UINT16, c.units), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->SetOneValue(ICAP_XRESOLUTION, TWTY_FIX32, Fix32Bits(static_cast<TW_INT16>(c.dpi), 0)), TWRC_SUCCESS)
        << c.what;
    CapAnswer a = app_->Query(ICAP_PHYSICALWIDTH, MSG_GET);
    EXPECT_EQ(a.condition, c.condition) << c.what;
    if (c.condition == TWCC_SUCCESS) {
      EXPECT_EQ(a.items, std::vector<TW_UINT32>{c.width}) << c.what;
    }
  }
}

// Without an override the size is the device's scan area at its largest
// resolution; a device that reports none is a letter page.
TEST_F(TwainCapabilityTest, PhysicalSizeFromTheDevice) {
  OpenSource();
  constexpr std::size_t kLargestResolutionAt = 664, kScanWidthAt = 666, kScanLengthAt = 668;
  struct Case {
    const char* what;
    WORD largest, width, length;
    TW_UINT32 inches_wide, inches_long;
  } cases[] = {
      {"a legal page at 300 dpi", 300, 2550, 4200, Fix32Bits(8, 32768), Fix32Bits(14, 0)},
      {"no largest resolution", 0, 2550, 4200, Fix32Bits(8, 32768), Fix32Bits(11, 0)},
  };
  for (const Case& c : cases) {
    {
      auto view = devgate::test::DeviceTableView();
      ASSERT_NE(view->bytes(), nullptr);
      lumaro::StoreLE16(view->bytes() + kLargestResolutionAt, c.largest);
      lumaro::StoreLE16(view->bytes() + kScanWidthAt, c.width);
      lumaro::StoreLE16(view->bytes() + kScanLengthAt, c.length);
    }
    EXPECT_EQ(app_->Query(ICAP_PHYSICALWIDTH, MSG_GET).items, std::vector<TW_UINT32>{c.inches_wide}) << c.what;
    EXPECT_EQ(app_->Query(ICAP_PHYSICALHEIGHT, MSG_GET).items, std::vector<TW_UINT32>{c.inches_long}) << c.what;
  }
}

// The per-application values that are no size count as "DEVICE"; a "DefRes"
// the list does not hold keeps 300.
TEST_F(TwainCapabilityTest, PerApplicationValuesOutsideTheirRange) {
  OpenSource();
  std::vector<TW_UINT32> device = app_->Query(ICAP_PHYSICALHEIGHT, MSG_GET).items;
  ASSERT_EQ(device.size(), 1u);
  ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS);
  struct Case {
    const char* what;
    const char* height;
    const char* resolution;
    TW_UINT32 current;
  } cases[] = {
      {"letters", "abc", "0", k300},
      {"zero", "0", "5000", k300},
      {"negative", "-7", "NONE", k300},
      {"too large", "99999", "150x", k300},
      {"a resolution the list holds", "DEVICE", "150", k150},
  };
  for (const Case& c : cases) {
    SetApplicationKey("ICapPhysicalHeight", c.height);
    SetApplicationKey("DefRes", c.resolution);
    ASSERT_EQ(app_->OpenSource(kSourceName), TWRC_SUCCESS) << c.what;
    EXPECT_EQ(app_->Query(ICAP_PHYSICALHEIGHT, MSG_GET).items, device) << c.what;
    EXPECT_EQ(app_->Query(ICAP_XRESOLUTION, MSG_GETCURRENT).items, std::vector<TW_UINT32>{c.current}) << c.what;
    EXPECT_EQ(app_->CloseSource(), TWRC_SUCCESS) << c.what;
  }
}

TEST_F(TwainCapabilityTest, SetsOutsideStateFourAreRefusedWhileQueriesAnswer) {
  OpenSource();
  ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  struct Case {
    const char* what;
    TW_UINT16 cap, type;
    TW_UINT32 value;
  } cases[] = {
      {"transfer count", CAP_XFERCOUNT, TWTY_INT16, 1},
      {"pixel type", ICAP_PIXELTYPE, TWTY_UINT16, TWPT_GRAY},
      {"units", ICAP_UNITS, TWTY_UINT16, TWUN_INCHES},
      {"brightness", ICAP_BRIGHTNESS, TWTY_FIX32, Fix32Bits(38, 0)},
      {"resolution", ICAP_XRESOLUTION, TWTY_FIX32, k150},
      {"pixel flavor", ICAP_PIXELFLAVOR, TWTY_UINT16, TWPF_VANILLA},
      {"auto feed", CAP_AUTOFEED, TWTY_BOOL, 1},
  };
  for (const Case& c : cases) {
    ExpectCondition(app_->SetOneValue(c.cap, c.type, c.value), TWCC_SEQERROR, c.what);
    EXPECT_EQ(app_->Query(c.cap, MSG_RESET).condition, TWCC_SEQERROR) << c.what;
    EXPECT_EQ(app_->Query(c.cap, MSG_GET).result, TWRC_SUCCESS) << c.what;
  }
  EXPECT_EQ(app_->Query(ICAP_BITDEPTH, MSG_GET).items, std::vector<TW_UINT32>{24});
  ExpectCondition(app_->SetOneValue(CAP_INDICATORS, TWTY_BOOL, 0), TWCC_SEQERROR, "indicators");
  EXPECT_EQ(app_->Query(CAP_INDICATORS, MSG_GET).items, std::vector<TW_UINT32>{0}) << "the enable set the mode";
}

}  // namespace
}  // namespace scanport::test
