// The model names of the resource module, the trailing colon and the
// product section's typed access.
#include <gtest/gtest.h>

#include "platform/testing/test_root.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel {
namespace {

TEST(ToolboxResources, ModelLookupByName) {
  lumaro::test::TestRoot root;
  const std::u16string name560 = LoadText(560);
  ASSERT_FALSE(name560.empty());
  const struct {
    const char* what;
    std::u16string name;
    std::uint32_t model;
  } cases[] = {
      {"string 560", name560, 32},
      {"string 565, the model-37 printer", u"Lumaro QX 2040", 37},
      {"string 528", LoadText(528), 0},
      {"a name no string has", u"No Such Printer", kNoModel},
      {"case differs", u"lumaro qx 2040", kNoModel},
      {"empty", u"", kNoModel},
  };
  for (const auto& c : cases) EXPECT_EQ(ModelFromName(c.name), c.model) << c.what;
}

TEST(ToolboxResources, TrailingColon) {
  EXPECT_EQ(WithoutTrailingColon(u"LPT1:"), u"LPT1");
  EXPECT_EQ(WithoutTrailingColon(u"LPT1"), u"LPT1");
  EXPECT_EQ(WithoutTrailingColon(u""), u"");
  EXPECT_EQ(WithoutTrailingColon(u"C:\\X:"), u"C:\\X");
}

TEST(ProductSettings, RetrieveOrStoreWordStoresTheDefault) {
  lumaro::test::TestRoot root;
  EXPECT_EQ(RetrieveOrStoreProductWord(u"x", 100), 100);
  EXPECT_EQ(RetrieveOrStoreProductWord(u"x", 7), 100);  // stored at the first call
  EXPECT_TRUE(StoreProductWord(u"x", 5));
  EXPECT_EQ(RetrieveOrStoreProductWord(u"x", 7), 5);
  std::u16string text;
  EXPECT_FALSE(RetrieveProductString(u"absent", &text, 10));
  EXPECT_TRUE(StoreProductString(u"s", u"abc"));
  EXPECT_TRUE(RetrieveProductString(u"s", &text, 10));
  EXPECT_EQ(text, u"abc");
}

}  // namespace
}  // namespace carepanel
