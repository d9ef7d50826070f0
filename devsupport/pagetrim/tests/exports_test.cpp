// The built library loaded by its file name from the program directory, as
// the device library loads it, and driven through its function table.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devsupport/pagetrim/pagetrim.h"
#include "platform/base/byte_order.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/modules.h"
#include "platform/testing/test_root.h"

namespace {

class PagetrimModule : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    module_ = LoadLibrary("pagetrim.dll");
    ASSERT_TRUE(module_);
    get_ = reinterpret_cast<LONG (*)(ICDFUNCPTRS*)>(GetProcAddress(module_, "icdGetFuncPtrs"));
    ASSERT_NE(get_, nullptr);
    funcs_.size = kIcdFuncPtrsSize;
    ASSERT_EQ(get_(&funcs_), 0);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }

  HGLOBAL Init(WORD bpp, DWORD crop, DWORD dirt = 0, WORD resolution = 300) {
    ICDPARAMS p{kIcdParamsSize, resolution, 0, 50, bpp, 0, crop, dirt};
    return funcs_.icdInit(&p);
  }

  HMODULE module_ = nullptr;
  LONG (*get_)(ICDFUNCPTRS*) = nullptr;
  ICDFUNCPTRS funcs_{};
};

TEST_F(PagetrimModule, ExportsTheEntryPointsByName) {
  for (const char* name : {"icdGetFuncPtrs", "icdInit", "icdCleanUp", "icdSendYRow", "icdPostProcess",
                           "icdStartNextPage"}) {
    EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
  }
  EXPECT_EQ(reinterpret_cast<FARPROC>(funcs_.icdInit), GetProcAddress(module_, "icdInit"));
  EXPECT_EQ(reinterpret_cast<FARPROC>(funcs_.icdStartNextPage), GetProcAddress(module_, "icdStartNextPage"));
  EXPECT_EQ(GetProcAddress(module_, "RotateAndCrop"), nullptr);
  // Nothing of the analysis is visible in the shared object either.
  const std::string path = root_.ProgramDirectory() + "/pagetrim.dll";
  void* so = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(so, nullptr);
  EXPECT_NE(dlsym(so, "icdPostProcess"), nullptr);
  EXPECT_EQ(dlsym(so, "_ZN8pagetrim13RotateAndCropERKNS_17RotateCropRequestE"), nullptr);
  dlclose(so);
}

TEST_F(PagetrimModule, FunctionTableSizeIsAVersionTag) {
  EXPECT_EQ(get_(nullptr), 22);
  ICDFUNCPTRS wrong{};
  wrong.size = 20;
  EXPECT_EQ(get_(&wrong), -1);
  EXPECT_EQ(wrong.icdInit, nullptr);  // left alone
}

TEST_F(PagetrimModule, NoContextWithoutCropOrDirtRepair) {
  EXPECT_FALSE(Init(24, kIcdCropNone, 0));
  EXPECT_FALSE(funcs_.icdInit(nullptr));
  HGLOBAL dirtOnly = Init(24, kIcdCropNone, kIcdRepairDirt);
  EXPECT_TRUE(dirtOnly);
  EXPECT_EQ(funcs_.icdCleanUp(dirtOnly), 0);
  EXPECT_EQ(funcs_.icdStartNextPage(dirtOnly), 0);
}

TEST_F(PagetrimModule, BlankPageComesBackUnchangedWithTopDownHeaders) {
  HGLOBAL ctx = Init(8, kIcdCropPhoto);
  ASSERT_TRUE(ctx);
  const int rows = 400, width = 2592;
  std::vector<BYTE> page(static_cast<std::size_t>(width) * rows, 250);
  for (int y = 0; y < rows; ++y) {
    ICDYROW row{page.data() + y * width, static_cast<DWORD>(width), static_cast<DWORD>(width)};
    ASSERT_EQ(funcs_.icdSendYRow(ctx, &row), 0);
  }
  std::vector<BYTE> headers(14 + 40 + 1024, 0xCC);
  const std::vector<BYTE> before = page;
  EXPECT_EQ(funcs_.icdPostProcess(ctx, page.data(), headers.data(), nullptr, 0), 1);
  EXPECT_EQ(page, before);
  EXPECT_EQ(lumaro::LoadLE32(&headers[18]), 2592u);
  // Every row received is declared.
  EXPECT_EQ(static_cast<int32_t>(lumaro::LoadLE32(&headers[22])), -rows);
  EXPECT_EQ(lumaro::LoadLE32(&headers[34]), 2592u * rows);
  EXPECT_EQ(funcs_.icdCleanUp(ctx), 0);
}

// With only dirt repair asked for, a page with a smaller content box is
// reported but not cropped.
TEST_F(PagetrimModule, CropFoundButNotEnabled) {
  HGLOBAL ctx = Init(24, kIcdCropNone, kIcdRepairDirt);
  ASSERT_TRUE(ctx);
  const int rows = 1200, width = 2592, stride = width * 3;
  std::vector<BYTE> page(static_cast<std::size_t>(stride) * rows, 250);
  for (int y = 200; y < 1000; ++y)
    for (int x = 400; x < 2000; ++x) page[y * stride + 3 * x] = page[y * stride + 3 * x + 1] = page[y * stride + 3 * x + 2] = 40;
  for (int y = 0; y < rows; ++y) {
    ICDYROW row{page.data() + y * stride, static_cast<DWORD>(stride), static_cast<DWORD>(width)};
    ASSERT_EQ(funcs_.icdSendYRow(ctx, &row), 0);
  }
  const std::vector<BYTE> before = page;
  std::vector<BYTE> headers(54);
  EXPECT_EQ(funcs_.icdPostProcess(ctx, page.data(), headers.data(), nullptr, 0), -12);
  EXPECT_EQ(page, before);
  EXPECT_EQ(lumaro::LoadLE32(&headers[18]), 2592u);
  funcs_.icdCleanUp(ctx);
}

// Rows and pages the library must refuse or pass through without reading
// past what it was given.
TEST_F(PagetrimModule, BadInputGetsAClearResult) {
  std::vector<BYTE> page(7776 * 8, 250), headers(14 + 40 + 1024);
  struct Case {
    const char* what;
    WORD bpp;
    WORD resolution;
    DWORD pixels;
    DWORD bytes;
    LONG rowResult;
    LONG postResult;
  };
  const Case cases[] = {
      // Packed rows are not analysed: accepted, page unchanged.
      {"1-bit rows", 1, 300, 2592, 324, 0, 1},
      {"4-bit rows", 4, 300, 2592, 1296, 0, 1},
      {"wider than announced", 8, 300, 2600, 2600, -1, 1},
      {"narrower than announced", 24, 300, 2000, 6000, -1, 1},
      {"fewer bytes than pixels", 24, 300, 2592, 2592, -1, 1},
      {"zero resolution", 8, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HGLOBAL ctx = Init(c.bpp, kIcdCropPhoto, 0, c.resolution);
    ASSERT_TRUE(ctx);
    for (int y = 0; y < 8; ++y) {
      ICDYROW row{page.data(), c.bytes, c.pixels};
      EXPECT_EQ(funcs_.icdSendYRow(ctx, &row), c.rowResult);
    }
    ICDYROW missing{nullptr, c.bytes, c.pixels};
    EXPECT_EQ(funcs_.icdSendYRow(ctx, &missing), -1);
    EXPECT_EQ(funcs_.icdPostProcess(ctx, page.data(), headers.data(), nullptr, 0), c.postResult);
    EXPECT_LT(static_cast<int32_t>(lumaro::LoadLE32(&headers[22])), 1);  // top-down, never bottom-up
    // The page is over: no more rows, no second post-processing.
    ICDYROW late{page.data(), c.bytes, c.pixels};
    EXPECT_EQ(funcs_.icdSendYRow(ctx, &late), -1);
    EXPECT_EQ(funcs_.icdPostProcess(ctx, page.data(), headers.data(), nullptr, 0), -11);
    EXPECT_EQ(funcs_.icdCleanUp(ctx), 0);
  }
  EXPECT_EQ(funcs_.icdPostProcess(nullptr, page.data(), headers.data(), nullptr, 0), -11);
  HGLOBAL ctx = Init(8, kIcdCropPhoto);
  EXPECT_EQ(funcs_.icdPostProcess(ctx, nullptr, headers.data(), nullptr, 0), -11);
  EXPECT_EQ(funcs_.icdPostProcess(ctx, page.data(), nullptr, nullptr, 0), -11);
  funcs_.icdCleanUp(ctx);
  // A context that is gone, and no context at all.
  EXPECT_EQ(funcs_.icdPostProcess(ctx, page.data(), headers.data(), nullptr, 0), -11);
  ICDYROW row{page.data(), 2592, 2592};
  EXPECT_EQ(funcs_.icdSendYRow(ctx, &row), -1);
  EXPECT_EQ(funcs_.icdSendYRow(nullptr, &row), 0);
  EXPECT_EQ(funcs_.icdCleanUp(nullptr), 0);
  // A block that is no context is refused and left alone.
  HGLOBAL other = GlobalAlloc(GHND, 4096);
  ASSERT_TRUE(other);
  EXPECT_EQ(funcs_.icdSendYRow(other, &row), -1);
  EXPECT_EQ(funcs_.icdPostProcess(other, page.data(), headers.data(), nullptr, 0), -11);
  EXPECT_EQ(funcs_.icdCleanUp(other), 0);
  EXPECT_EQ(GlobalSize(other), 4096u);
  GlobalFree(other);
}

// A scan that is abandoned half-way leaves nothing behind (the leak checker
// of the sanitizer build fails the test otherwise).
TEST_F(PagetrimModule, AbortedPageIsFreedByCleanUp) {
  for (WORD bpp : {8, 24}) {
    HGLOBAL ctx = Init(bpp, kIcdCropMixed, kIcdRepairDirt);
    ASSERT_TRUE(ctx);
    std::vector<BYTE> row(2592 * 3, 200);
    for (int y = 0; y < 50; ++y) {
      ICDYROW r{row.data(), static_cast<DWORD>(row.size()), 2592};
      ASSERT_EQ(funcs_.icdSendYRow(ctx, &r), 0);
    }
    EXPECT_EQ(funcs_.icdCleanUp(ctx), 0);
  }
}

}  // namespace
