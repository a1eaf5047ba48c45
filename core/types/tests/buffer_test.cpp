// Tests of YBuffer: creation over new, adopted and wrapped memory, free
// callbacks called exactly once, sub-buffers keeping their parent alive, the
// shared empty buffer, cloning, and the range checks of the copies.
#include "core/types.h"
#include "core/types/types_private.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using ytest::ExpectLastError;
using ytest::ExpectNoLastError;

// Exercises buffer creation, release, views, cloning and copying through the library's calls, then
// looks inside the resulting records to see memory type, parent and pointer. Ownership is followed
// through the result of YObjectUnref, which is the number of references left, or an error code
// when the release fails. Custom freeing goes through RecordFree, which notes each call in a
// FreeRecord owned by the test, so a test can tell exactly when memory is given back. Expected
// failures are compared with the last error right after the call, because the next failing call
// replaces it.
constexpr YSizeType kMaxSize = static_cast<YSizeType>(-1);

// Shared by a test and RecordFree through the callback parameter: the test sets result before a
// release and reads calls and ptr after it. The buffer side holds only its address, so the record
// has to outlive the buffer.
struct FreeRecord {
  int calls = 0;
  void* ptr = nullptr;
  // What RecordFree answers. It may be changed between two releases, which lets one test fail the
  // first attempt and pass the second.
  YResult result = Y_OK;
};

// Counts the call and stores the pointer before looking at the wanted result, so a failed attempt
// is counted as well. It never releases the memory, since the tests hand it arrays on the stack.
YResult RecordFree(void* ptr, void* pParam) {
  auto pRecord = static_cast<FreeRecord*>(pParam);
  ++pRecord->calls;
  pRecord->ptr = ptr;
  if (Y_FAILED(pRecord->result)) return Y_REPORT(pRecord->result, u"free failed", nullptr);
  return Y_OK;
}

// The cast hides the signature from the compiler, so RecordFree must keep the parameters and
// return type with which a free procedure is called.
YCallbackProc FreeProc() { return reinterpret_cast<YCallbackProc>(RecordFree); }

// Takes the handle as the address of the record, without any check of its type, so it may be used
// on buffers only.
YBuffer_* AsBuffer(HYObject hBuffer) { return reinterpret_cast<YBuffer_*>(hBuffer); }

// Uses the non-fatal check because a fatal one returns without a value, which a function with a
// result cannot do. After a failure the test therefore runs on with the handle it got.
HYObject NewBuffer(YSizeType size) {
  HYObject hBuffer = nullptr;
  Y_EXPECT_OK(YBufferCreate(size, &hBuffer));
  return hBuffer;
}

// A buffer of size bytes 0, 1, 2, ...
HYObject NewCounting(YSizeType size) {
  HYObject hBuffer = NewBuffer(size);
  auto pBytes = static_cast<YUInt8*>(AsBuffer(hBuffer)->ptr);
  // Byte i holds i modulo 256, so in these small buffers the value of a copied byte tells the
  // offset it came from.
  for (YSizeType i = 0; i < size; ++i) pBytes[i] = static_cast<YUInt8>(i);
  return hBuffer;
}

class BufferTest : public ::testing::Test {
 protected:
  // The last error outlives the call that set it; one left by an earlier test would make
  // ExpectNoLastError fail here.
  void SetUp() override { ycore::ErrorClearLast(); }
};

TEST_F(BufferTest, TheTypeRecord) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YBufferTypeOf(&hType));
  EXPECT_EQ(ytcBuffer, hType->typeCode);
  EXPECT_EQ(sizeof(YBuffer_), hType->instanceSize);
  EXPECT_TRUE(ycore::ObjectRecord(hType)->isSealed);
  EXPECT_TRUE(ycore::ObjectRecord(hType)->isCloneable);
  EXPECT_EQ(YBufferClone, ycore::ObjectRecord(hType)->slots.Clone);
  EXPECT_EQ(YObjectDefaultEquals, ycore::ObjectRecord(hType)->slots.Equals);
  // The type handle came with a reference of its own, which has to be given back like that of an
  // object.
  YObjectUnref(ycore::TypeAsObject(hType));
}

TEST_F(BufferTest, CreateOwnsNewMemory) {
  HYObject hBuffer = NewBuffer(16);
  void* ptr = nullptr;
  YSizeType size = 0;
  Y_ASSERT_OK(YBufferGetPtr(hBuffer, &ptr));
  Y_ASSERT_OK(YBufferGetSize(hBuffer, &size));
  EXPECT_NE(nullptr, ptr);
  EXPECT_EQ(16u, size);
  EXPECT_EQ(ymmtDefault, AsBuffer(hBuffer)->memoryType);
  std::memset(ptr, 0xAB, 16);  // the memory is writable; ASan checks its extent
  // A result of 0 means that the last reference went, and the memory with it.
  EXPECT_EQ(0, YObjectUnref(hBuffer));

  // Size 0 is a valid request. Such a buffer has a null pointer, so code that uses ptr must look
  // at the size first.
  HYObject hEmpty = NewBuffer(0);
  Y_ASSERT_OK(YBufferGetPtr(hEmpty, &ptr));
  EXPECT_EQ(nullptr, ptr);
  YObjectUnref(hEmpty);
  ExpectNoLastError();
}

TEST_F(BufferTest, CreationArgumentFailures) {
  HYObject hBuffer = reinterpret_cast<HYObject>(1);
  YUInt8 bytes[4] = {};
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBufferCreateFromPtr(nullptr, 5, Y_FALSE, &hBuffer));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"ptr is NULL", u"ptr");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBufferCreateFromPtr(bytes, 4, Y_FALSE, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phBuffer is NULL", u"phBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBufferCreate(4, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phBuffer is NULL", u"phBuffer");
  // Each of these types is refused here: ymmtNone is what wrapping with Y_FALSE records,
  // ymmtCustom belongs to the forms that take a callback, and 6 is not an accepted value.
  for (YMemoryType type : {ymmtNone, ymmtCustom, static_cast<YMemoryType>(6)}) {
    hBuffer = reinterpret_cast<HYObject>(1);
    EXPECT_EQ(Y_E_ARGUMENT_ENUM, YBufferCreateFromPtrEx(bytes, 4, type, &hBuffer));
    ExpectLastError(Y_E_ARGUMENT_ENUM, u"ptrType is an invalid enum value", u"ptrType");
  }
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBufferCreateFromPtrWithFree(bytes, 4, nullptr, &hBuffer));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hFree is NULL", u"hFree");
  // A NULL procedure without parameter makes no callback.
  hBuffer = reinterpret_cast<HYObject>(1);
  // The error names hFree although a procedure was passed, the same error as that of the callback
  // form above.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBufferCreateFromPtrWithFreeProc(bytes, 4, nullptr, nullptr, &hBuffer));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hFree is NULL", u"hFree");
  EXPECT_EQ(nullptr, hBuffer);
  // A failed allocation leaves no buffer.
  {
    ytest::FailAllocation fail(1);
    // Starts from a value that is not null, so the null found below can only have been written by
    // the failing call.
    hBuffer = reinterpret_cast<HYObject>(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YBufferCreate(8, &hBuffer));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, hBuffer);
}

TEST_F(BufferTest, WrappedMemoryIsNeverFreedAndOwnedMemoryIsFreedByType) {
  YUInt8 bytes[4] = {1, 2, 3, 4};
  HYObject hWrap = nullptr;
  Y_ASSERT_OK(YBufferCreateFromPtr(bytes, 4, Y_FALSE, &hWrap));
  // ymmtNone marks memory that the buffer does not own, which is why the release below leaves the
  // array alone.
  EXPECT_EQ(ymmtNone, AsBuffer(hWrap)->memoryType);
  EXPECT_EQ(0, YObjectUnref(hWrap));  // freeing stack memory would crash under ASan

  // Memory of each freeable kind is adopted and given back (ASan reports a
  // leak or a mismatched free otherwise).
  void* pDefault = nullptr;
  Y_ASSERT_OK(YMemoryAllocate(8, &pDefault));
  HYObject hOwned = nullptr;
  // Y_TRUE hands the block over and records it as ymmtDefault, so it has to come from
  // YMemoryAllocate. The test must not free it afterwards.
  Y_ASSERT_OK(YBufferCreateFromPtr(pDefault, 8, Y_TRUE, &hOwned));
  EXPECT_EQ(ymmtDefault, AsBuffer(hOwned)->memoryType);
  EXPECT_EQ(0, YObjectUnref(hOwned));

  void* pStandard = std::malloc(8);
  HYObject hStandard = nullptr;
  // The type must match the allocator. A block from malloc goes with ymmtStandard, while the
  // Y_TRUE form above would have recorded ymmtDefault.
  Y_ASSERT_OK(YBufferCreateFromPtrEx(pStandard, 8, ymmtStandard, &hStandard));
  EXPECT_EQ(ymmtStandard, AsBuffer(hStandard)->memoryType);
  EXPECT_EQ(0, YObjectUnref(hStandard));
  ExpectNoLastError();
}

TEST_F(BufferTest, TheFreeProcedureIsCalledOnceWithPointerAndParameter) {
  YUInt8 bytes[3] = {};
  FreeRecord record;
  HYObject hBuffer = nullptr;
  Y_ASSERT_OK(YBufferCreateFromPtrWithFreeProc(bytes, 3, FreeProc(), &record, &hBuffer));
  EXPECT_EQ(ymmtCustom, AsBuffer(hBuffer)->memoryType);
  // The count goes from 1 to 2, back to 1 and then to 0, and only the last step may call the
  // procedure.
  ASSERT_EQ(2, YObjectRef(hBuffer));
  EXPECT_EQ(1, YObjectUnref(hBuffer));
  EXPECT_EQ(0, record.calls);
  EXPECT_EQ(0, YObjectUnref(hBuffer));
  EXPECT_EQ(1, record.calls);
  EXPECT_EQ(bytes, record.ptr);

  // The callback form keeps its own reference to the callback.
  FreeRecord second;
  HYCallback hFree = nullptr;
  Y_ASSERT_OK(YCallbackCreate(FreeProc(), &second, &hFree));
  Y_ASSERT_OK(YBufferCreateFromPtrWithFree(bytes, 3, hFree, &hBuffer));
  // Dropped before the buffer on purpose: from here on the buffer holds the last reference, and
  // the one call counted below shows that the callback survived.
  YCallbackUnref(hFree);
  EXPECT_EQ(0, second.calls);
  EXPECT_EQ(0, YObjectUnref(hBuffer));
  EXPECT_EQ(1, second.calls);
  ExpectNoLastError();
}

TEST_F(BufferTest, AFailingFreeProcedureFailsTheRelease) {
  YUInt8 bytes[3] = {};
  FreeRecord record;
  record.result = Y_E_IO_ERROR;
  HYObject hBuffer = nullptr;
  Y_ASSERT_OK(YBufferCreateFromPtrWithFreeProc(bytes, 3, FreeProc(), &record, &hBuffer));
  // The code of the free procedure comes back in place of a reference count, so callers must test
  // the result for failure before they read it as a count.
  EXPECT_EQ(Y_E_IO_ERROR, YObjectUnref(hBuffer));
  ExpectLastError(Y_E_IO_ERROR, u"free failed", nullptr);
  EXPECT_EQ(1, record.calls);
  // The buffer was not freed and keeps its callback: dispose it again, now
  // with success, and free its block.
  record.result = Y_OK;
  Y_EXPECT_OK(YObjectDispose(hBuffer));
  EXPECT_EQ(2, record.calls);
  // Disposing lets go of what the buffer holds but not of the block of the object itself. As the
  // failed release left that block allocated, it would leak without this call.
  YMemoryFree(hBuffer);
}

TEST_F(BufferTest, SubBuffersViewTheirParentAndKeepItAlive) {
  HYObject hSource = NewCounting(20);
  HYObject hSub = nullptr;
  Y_ASSERT_OK(YBufferCreateSub(hSource, 10, 10, &hSub));
  // The view points into the memory of the source, 10 bytes in; nothing is copied.
  EXPECT_EQ(static_cast<YUInt8*>(AsBuffer(hSource)->ptr) + 10, AsBuffer(hSub)->ptr);
  EXPECT_EQ(10u, AsBuffer(hSub)->size);
  EXPECT_EQ(hSource, AsBuffer(hSub)->parent);
  // One reference belongs to the test and one to the view.
  EXPECT_EQ(2, hSource->refCount);

  HYObject hSubSub = nullptr;
  Y_ASSERT_OK(YBufferCreateSub(hSub, 5, 5, &hSubSub));
  EXPECT_EQ(hSub, AsBuffer(hSubSub)->parent);  // only the direct parent
  // Still 2, because the nested view counts on hSub alone. The source is kept through the chain
  // from hSubSub to hSub to hSource.
  EXPECT_EQ(2, hSource->refCount);

  // The source's last outside reference goes; the bytes stay valid (ASan).
  EXPECT_EQ(1, YObjectUnref(hSource));
  EXPECT_EQ(1, YObjectUnref(hSub));
  auto pBytes = static_cast<const YUInt8*>(AsBuffer(hSubSub)->ptr);
  // The inner view starts 5 bytes into a view that starts at 10, so its first byte is byte 15 of
  // the source and its fifth is byte 19.
  EXPECT_EQ(15, pBytes[0]);
  EXPECT_EQ(19, pBytes[4]);
  // No other reference is held by the test, so this one release has to let go of hSub and, through
  // it, of hSource.
  EXPECT_EQ(0, YObjectUnref(hSubSub));
  ExpectNoLastError();
}

TEST_F(BufferTest, SubBufferRangeChecks) {
  HYObject hSource = NewBuffer(20);
  HYObject hSub = reinterpret_cast<HYObject>(1);
  // 10 + 11 is 21, one more than the 20 bytes of the source.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YBufferCreateSub(hSource, 10, 11, &hSub));
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"offset plus size is greater than hSrcBuffer size", nullptr);
  // The sum wraps around to 0, which a plain comparison with 20 would let pass. The overflow
  // therefore needs a check of its own, with its own code.
  EXPECT_EQ(Y_E_OVERFLOW, YBufferCreateSub(hSource, kMaxSize - 1, 2, &hSub));
  ExpectLastError(Y_E_OVERFLOW, nullptr, nullptr);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBufferCreateSub(nullptr, 0, 0, &hSub));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"hSrcBuffer is NULL", u"hSrcBuffer");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBufferCreateSub(hSource, 0, 1, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phBuffer is NULL", u"phBuffer");
  // A refused view must not leave a reference on the source, or the source would never be freed.
  EXPECT_EQ(1, hSource->refCount);
  // The whole buffer and an empty view at its end are fine.
  Y_ASSERT_OK(YBufferCreateSub(hSource, 0, 20, &hSub));
  YObjectUnref(hSub);
  Y_ASSERT_OK(YBufferCreateSub(hSource, 20, 0, &hSub));
  YObjectUnref(hSub);
  YObjectUnref(hSource);
}

TEST_F(BufferTest, TheSharedEmptyBufferAndCloning) {
  HYObject hEmpty = nullptr;
  Y_ASSERT_OK(YBufferGetEmpty(&hEmpty));
  EXPECT_EQ(0u, AsBuffer(hEmpty)->size);
  EXPECT_EQ(nullptr, AsBuffer(hEmpty)->ptr);

  HYObject hZero = NewBuffer(0);
  HYObject hFirst = nullptr;
  HYObject hSecond = nullptr;
  Y_ASSERT_OK(YObjectClone(hZero, &hFirst));
  Y_ASSERT_OK(YObjectClone(hZero, &hSecond));
  // Cloning a buffer of size 0 yields the shared empty buffer instead of a new object. Each clone
  // still carries a reference, which the test releases.
  EXPECT_EQ(hEmpty, hFirst);
  EXPECT_EQ(hEmpty, hSecond);
  YObjectUnref(hFirst);
  YObjectUnref(hSecond);

  HYObject hThree = NewCounting(3);
  HYObject hClone = nullptr;
  Y_ASSERT_OK(YObjectClone(hThree, &hClone));
  EXPECT_NE(hThree, hClone);
  EXPECT_NE(AsBuffer(hThree)->ptr, AsBuffer(hClone)->ptr);
  EXPECT_EQ(3u, AsBuffer(hClone)->size);
  EXPECT_EQ(0, std::memcmp(AsBuffer(hThree)->ptr, AsBuffer(hClone)->ptr, 3));
  EXPECT_EQ(ymmtDefault, AsBuffer(hClone)->memoryType);

  // A clone of a sub-buffer owns its memory and has no parent.
  HYObject hSub = nullptr;
  Y_ASSERT_OK(YBufferCreateSub(hThree, 1, 2, &hSub));
  HYObject hSubClone = nullptr;
  Y_ASSERT_OK(YObjectClone(hSub, &hSubClone));
  EXPECT_EQ(nullptr, AsBuffer(hSubClone)->parent);
  // The view starts at offset 1 of the bytes 0, 1, 2, so its clone begins with 1.
  EXPECT_EQ(1, static_cast<YUInt8*>(AsBuffer(hSubClone)->ptr)[0]);
  // The empty buffer is released too, since YBufferGetEmpty gave a reference. The view may go
  // before or after hThree, because it holds a reference to its parent.
  for (HYObject h : {hSubClone, hSub, hClone, hThree, hZero, hEmpty}) YObjectUnref(h);

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBufferGetEmpty(nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phBuffer is NULL", u"phBuffer");
}

TEST_F(BufferTest, CopiesBetweenBuffersAndMemory) {
  HYObject hSource = NewCounting(8);
  HYObject hTarget = NewBuffer(8);
  // Fills the target with a value that the source does not contain, so untouched bytes show up as
  // 255.
  std::memset(AsBuffer(hTarget)->ptr, 0xFF, 8);
  // Reads the buffer anew at each call, and as int so that a mismatch is printed as numbers
  // instead of characters.
  auto target = [&] {
    auto p = static_cast<const YUInt8*>(AsBuffer(hTarget)->ptr);
    return std::vector<int>(p, p + 8);
  };
  Y_ASSERT_OK(YBufferCopy(hSource, 2, hTarget, 4, 3));
  // Bytes 2, 3 and 4 of the source land at offsets 4 to 6; the byte on either side stays 255.
  EXPECT_EQ((std::vector<int>{255, 255, 255, 255, 2, 3, 4, 255}), target());
  Y_ASSERT_OK(YBufferCopyTo(hSource, hTarget, 0));
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}), target());
  // Overlapping ranges of one buffer are copied as a move.
  Y_ASSERT_OK(YBufferCopy(hTarget, 0, hTarget, 2, 6));
  // A plain forward copy would read bytes it had already overwritten and give 0, 1, 0, 1, 0, 1, 0,
  // 1.
  EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 2, 3, 4, 5}), target());

  YUInt8 out[8] = {};
  Y_ASSERT_OK(YBufferCopyToMemory(hSource, out, sizeof out));
  EXPECT_EQ(7, out[7]);
  YUInt8 range[2] = {};
  Y_ASSERT_OK(YBufferCopyRangeToMemory(hSource, 6, range, sizeof range, 2));
  EXPECT_EQ(6, range[0]);
  EXPECT_EQ(7, range[1]);
  const YUInt8 in[2] = {42, 43};
  Y_ASSERT_OK(YBufferCopyFromMemory(hTarget, in, sizeof in, 6));
  EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 2, 3, 42, 43}), target());

  void* pNew = nullptr;
  YSizeType newSize = 0;
  // The new block belongs to the caller, who frees it with YMemoryFree.
  Y_ASSERT_OK(YBufferCopyToNewMemory(hSource, &newSize, &pNew));
  EXPECT_EQ(8u, newSize);
  EXPECT_EQ(0, std::memcmp(pNew, AsBuffer(hSource)->ptr, 8));
  YMemoryFree(pNew);
  // Size 0 copies nothing, even with NULL memory.
  Y_EXPECT_OK(YBufferCopyRangeToMemory(hSource, 8, nullptr, 0, 0));
  YObjectUnref(hSource);
  YObjectUnref(hTarget);
  ExpectNoLastError();
}

TEST_F(BufferTest, CopyRangeFailuresTouchNoByte) {
  HYObject hSource = NewCounting(8);
  HYObject hTarget = NewBuffer(4);
  std::memset(AsBuffer(hTarget)->ptr, 0xEE, 4);
  YUInt8 small[7] = {};
  using Call = std::function<YResult()>;
  // One refused call with the error it must leave. Wrapping the call in a closure lets functions
  // with different parameters share a table.
  struct Case {
    Call call;
    YResult code;
    const char16_t* message;
    const char16_t* paramName;
  };
  // The rows depend on the sizes above: 8 bytes in hSource, 4 in hTarget and 7 in small. Offset 7
  // with size 2 ends at 9, past 8, and offset 3 with size 2 ends at 5, past 4. The rows with
  // kMaxSize would wrap to a small sum, for example kMaxSize + 1 to 0, so they expect the overflow
  // code.
  const Case cases[] = {
      {[&] { return YBufferCopy(nullptr, 0, hTarget, 0, 1); }, Y_E_ARGUMENT_NULL, u"hSrcBuffer is NULL", u"hSrcBuffer"},
      {[&] { return YBufferCopy(hSource, 0, nullptr, 0, 1); }, Y_E_ARGUMENT_NULL, u"hDstBuffer is NULL", u"hDstBuffer"},
      {[&] { return YBufferCopy(hSource, 7, hTarget, 0, 2); }, Y_E_INVALID_ARGUMENT,
       u"offset plus size is greater than hBuffer size", nullptr},
      {[&] { return YBufferCopy(hSource, 0, hTarget, 3, 2); }, Y_E_INVALID_ARGUMENT,
       u"dstOffset plus size is greater than hDstBuffer size", nullptr},
      {[&] { return YBufferCopy(hSource, kMaxSize, hTarget, 0, 1); }, Y_E_OVERFLOW, nullptr, nullptr},
      {[&] { return YBufferCopy(hSource, 0, hTarget, kMaxSize, 1); }, Y_E_OVERFLOW, nullptr, nullptr},
      {[&] { return YBufferCopyTo(nullptr, hTarget, 0); }, Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer"},
      {[&] { return YBufferCopyTo(hSource, nullptr, 0); }, Y_E_ARGUMENT_NULL, u"hDstBuffer is NULL", u"hDstBuffer"},
      {[&] { return YBufferCopyTo(hSource, hTarget, 0); }, Y_E_INVALID_ARGUMENT,
       u"dstOffset plus hBuffer size is greater than hDstBuffer size", nullptr},
      {[&] { return YBufferCopyTo(hSource, hTarget, kMaxSize); }, Y_E_OVERFLOW, nullptr, nullptr},
      {[&] { return YBufferCopyToMemory(nullptr, small, 7); }, Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer"},
      {[&] { return YBufferCopyToMemory(hSource, small, 7); }, Y_E_INVALID_ARGUMENT,
       u"dstBufferSize is less than hBuffer size", nullptr},
      {[&] { return YBufferCopyRangeToMemory(hSource, 7, small, 7, 2); }, Y_E_INVALID_ARGUMENT,
       u"offset plus size is greater than hBuffer size", nullptr},
      {[&] { return YBufferCopyRangeToMemory(hSource, 0, small, 1, 2); }, Y_E_INVALID_ARGUMENT,
       u"dstBufferSize is less than size", nullptr},
      {[&] { return YBufferCopyRangeToMemory(hSource, kMaxSize, small, 7, 2); }, Y_E_OVERFLOW, nullptr, nullptr},
      {[&] { return YBufferCopyFromMemory(nullptr, small, 1, 0); }, Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer"},
      {[&] { return YBufferCopyFromMemory(hTarget, small, 2, 3); }, Y_E_INVALID_ARGUMENT,
       u"offset plus srcBufferSize is greater than hBuffer size", nullptr},
      {[&] { return YBufferCopyFromMemory(hTarget, small, 2, kMaxSize); }, Y_E_OVERFLOW, nullptr, nullptr},
      {[&] { return YBufferGetPtr(nullptr, nullptr); }, Y_E_ARGUMENT_NULL, u"hBuffer is NULL", u"hBuffer"},
      {[&] { return YBufferGetPtr(hSource, nullptr); }, Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue"},
      {[&] { return YBufferGetSize(hSource, nullptr); }, Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, c.call());
    ExpectLastError(c.code, c.message, c.paramName);
  }
  // Checked once after all calls, so a stray write by one of them is found, but not which one made
  // it.
  for (YUInt8 b : small) EXPECT_EQ(0, b);
  auto pTarget = static_cast<const YUInt8*>(AsBuffer(hTarget)->ptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(0xEE, pTarget[i]);

  // The new-memory copy resets the out-parameters it was given on failure.
  void* pNew = reinterpret_cast<void*>(1);
  YSizeType newSize = 9;
  // The size pointer is missing, yet the memory pointer must still be reset, so that a caller who
  // frees it after a failure does not free garbage.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBufferCopyToNewMemory(hSource, nullptr, &pNew));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pBufferSize is NULL", u"pBufferSize");
  EXPECT_EQ(nullptr, pNew);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBufferCopyToNewMemory(hSource, &newSize, nullptr));
  ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBuffer is NULL", u"ppBuffer");
  {
    ytest::FailAllocation fail(1);
    pNew = reinterpret_cast<void*>(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YBufferCopyToNewMemory(hSource, &newSize, &pNew));
  }
  ycore::ErrorClearLast();
  EXPECT_EQ(nullptr, pNew);
  // A failed allocation must not leave the size of the source behind next to a null pointer.
  EXPECT_EQ(0u, newSize);
  YObjectUnref(hSource);
  YObjectUnref(hTarget);
}

}  // namespace
