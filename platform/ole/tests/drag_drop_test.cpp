// Drop targets: registration marks the window with "OleEndPointID" and holds
// the target until revoked.
#include <gtest/gtest.h>

#include "platform/ole/ole.h"
#include "platform/testing/test_root.h"
#include "platform/user/window.h"
#include "platform/user/window_props.h"

namespace {

// Exposes its reference count so that tests can see when a registration takes or drops a
// reference. Release never deletes, which lets the tests keep the target on the stack.
class CountedTarget : public IDropTarget {
 public:
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }
  HRESULT DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
  HRESULT DragLeave() override { return S_OK; }
  HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }

  ULONG references = 1;
};

class DragDropTest : public lumaro::test::RootedTest {
 protected:
  // Each test starts with one OLE start-up on its thread, which TearDown undoes. A test that shuts
  // OLE down itself must start it again before it ends.
  void SetUp() override { ASSERT_EQ(OleInitialize(nullptr), S_OK); }
  void TearDown() override { OleUninitialize(); }

  static HWND MakeWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DropHome";
    RegisterClass(&wc);
    return CreateWindow("DropHome", "drop", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_F(DragDropTest, RegistrationMarksTheWindowUntilRevoked) {
  HWND window = MakeWindow();
  CountedTarget target;
  EXPECT_FALSE(GetProp(window, "OleEndPointID"));
  ASSERT_EQ(RegisterDragDrop(window, &target), S_OK);
  EXPECT_TRUE(GetProp(window, "OleEndPointID"));
  EXPECT_EQ(target.references, 2u);
  // The refused second call must not add a reference: a single revoke below brings the count from
  // 2 back to 1.
  EXPECT_EQ(RegisterDragDrop(window, &target), DRAGDROP_E_ALREADYREGISTERED);

  EXPECT_EQ(RevokeDragDrop(window), S_OK);
  EXPECT_FALSE(GetProp(window, "OleEndPointID"));
  EXPECT_EQ(target.references, 1u);
  EXPECT_EQ(RevokeDragDrop(window), DRAGDROP_E_NOTREGISTERED);
}

TEST_F(DragDropTest, BadCallsAreRefused) {
  HWND window = MakeWindow();
  CountedTarget target;
  EXPECT_EQ(RegisterDragDrop(window, nullptr), E_INVALIDARG);
  EXPECT_EQ(RegisterDragDrop(HWND::FromValue(0x7777), &target), DRAGDROP_E_INVALIDHWND);
  // Takes the count from SetUp back to zero, so the next registration runs without OLE. The
  // OleInitialize after it restores the balance for TearDown.
  OleUninitialize();
  EXPECT_EQ(RegisterDragDrop(window, &target), E_OUTOFMEMORY) << "OLE not started on this thread";
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  // None of the refused calls may leave a reference on the target or a mark on the window.
  EXPECT_EQ(target.references, 1u);
  EXPECT_FALSE(GetProp(window, "OleEndPointID"));
}

}  // namespace
