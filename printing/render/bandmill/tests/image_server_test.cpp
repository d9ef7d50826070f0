#include <gtest/gtest.h>
#include <dlfcn.h>

#include <string>

#include "printing/render/bandmill/image_server.h"

namespace bandmill {
namespace {

void* g_library = nullptr;

void* Lookup(std::uint32_t, const char* name) {
  // The name _ISS_GetSubImage@28 is looked up as ISS_GetSubImage_28, a valid C identifier.
  std::string n = name + 1;  // without the leading underscore
  for (char& ch : n) {
    if (ch == '@') ch = '_';
  }
  return dlsym(g_library, n.c_str());
}

TEST(ImageServer, BindsAllThreeEntriesOrNone) {
  g_library = dlopen(FAKE_IMAGE_SERVER, RTLD_NOW);
  ASSERT_NE(g_library, nullptr);
  ImageServerBinding binding;
  ASSERT_TRUE(BindImageServer(5, &Lookup, &binding));
  EXPECT_EQ(binding.library, 5u);
  std::uintptr_t image = 0;
  EXPECT_EQ(binding.openImage(nullptr, 0, &image), 0);
  std::uint32_t delivered = 0;
  EXPECT_EQ(binding.getSubImage(image, 0, 0, 1, 1, nullptr, nullptr, 12, &delivered, 0x10), 0);
  EXPECT_EQ(delivered, 12u);
  EXPECT_EQ(binding.closeImage(image), 0);
  dlclose(g_library);

  g_library = dlopen(FAKE_IMAGE_SERVER_WITHOUT_CLOSE, RTLD_NOW);
  ASSERT_NE(g_library, nullptr);
  EXPECT_FALSE(BindImageServer(5, &Lookup, &binding));
  // The binding still held 5 from the success above, so zero shows that a failed bind clears it.
  EXPECT_EQ(binding.library, 0u);
  EXPECT_EQ(binding.openImage, nullptr);
  dlclose(g_library);
  EXPECT_FALSE(BindImageServer(0, &Lookup, &binding));
}

TEST(ImageServer, ExportNamesAndSetting) {
  EXPECT_STREQ(kIssGetSubImage, "_ISS_GetSubImage@28");
  EXPECT_STREQ(kIssPrintJobCompleteW, "_ISS_PrintJobCompleteW@8");
  EXPECT_STREQ(kImageServerNameValue, "ISSDllName");
  EXPECT_STREQ(kImageServerKey, "SOFTWARE\\Corvatek\\ImageServer");
}

}  // namespace
}  // namespace bandmill
