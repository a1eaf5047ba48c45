// The kit's holders: clearing a handle variable releases the one reference it
// holds, sets it to NULL and keeps the thread's last error, and leaves a NULL
// variable alone; a reference holder releases through out(), reset() and its
// end only; a memory block is freed with its owner unless it was handed
// on (a block that stayed would show as a leak under the sanitizer).
#include "core/kit/holders.h"

#include "core/io.h"
#include "core/kit/checks.h"
#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using ytest::ExpectLastError;

}  // namespace

TEST(KitHolders, ClearHandleReleasesOneReferenceAndClearsTheVariable) {
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreate(&hStream));
  ASSERT_EQ(2, YObjectRef(reinterpret_cast<HYObject>(hStream)));  // the count it now holds
  HYStream hSecond = hStream;

  ycore::ClearHandle(&hSecond);  // one of the two references
  EXPECT_EQ(nullptr, hSecond);
  ycore::ClearHandle(&hSecond);  // a NULL variable stays NULL and releases nothing
  EXPECT_EQ(nullptr, hSecond);
  YInt64 length = -1;
  Y_EXPECT_OK(YStreamGetLength(hStream, &length));  // the other reference still holds the stream
  EXPECT_EQ(0, length);

  // The last reference: the stream goes, the thread's last error stays.
  ycore::ErrorClearLast();
  Y_REPORT(Y_E_INVALID_OPERATION, u"kept", nullptr);
  ycore::ClearHandle(&hStream);
  EXPECT_EQ(nullptr, hStream);
  ExpectLastError(Y_E_INVALID_OPERATION, u"kept", nullptr);
}

TEST(KitHolders, ClearHandleReleasesTheReferenceOfAType) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YMemoryStreamTypeOf(&hType));
  ycore::ClearHandle(&hType);
  EXPECT_EQ(nullptr, hType);
}

TEST(KitHolders, RefReleasesOnlyThroughOutResetAndItsEnd) {
  HYStream hStream = nullptr;
  Y_ASSERT_OK(YMemoryStreamCreate(&hStream));  // this test's own reference
  HYObject hObject = reinterpret_cast<HYObject>(hStream);
  // The count of references, seen as the count a new one makes.
  auto countAfterRef = [hObject] {
    YInt32 count = YObjectRef(hObject);
    EXPECT_EQ(count - 1, YObjectUnref(hObject));  // the count it leaves
    return count;
  };
  {
    ASSERT_EQ(2, YObjectRef(hObject));
    ycore::Ref<HYStream> stream(hStream);
    EXPECT_EQ(hStream, stream.get());
    EXPECT_EQ(hStream, *stream.inOut());  // the in/out slot keeps what the holder has
    EXPECT_EQ(3, countAfterRef());
    HYStream* phSlot = stream.out();  // the out slot releases it first
    EXPECT_EQ(nullptr, *phSlot);
    EXPECT_EQ(2, countAfterRef());
    ASSERT_EQ(2, YObjectRef(hObject));
    *phSlot = hStream;
    stream.reset();
    EXPECT_EQ(nullptr, stream.get());
    EXPECT_EQ(2, countAfterRef());
    ASSERT_EQ(2, YObjectRef(hObject));
    *stream.out() = hStream;
  }  // the holder's end releases what it had
  EXPECT_EQ(2, countAfterRef());
  EXPECT_EQ(0, YObjectUnref(hObject));  // the last reference
}

// The kit's block holder: out() frees what it held before the call stores a
// new block (the sanitizer build sees a leak otherwise), inOut() hands the
// block to a reallocation that keeps its bytes, release() hands it on.
TEST(KitHolders, BlockFreesOnOutAndEndKeepsOnInOutAndHandsOn) {
  void* pHandedOn = nullptr;
  {
    ycore::Block block;
    EXPECT_EQ(nullptr, block.get());
    Y_ASSERT_OK(YMemoryAllocate(8, block.out()));
    Y_ASSERT_OK(YMemoryAllocate(64, block.out()));  // the 8 bytes are freed first
    std::memset(block.as<YUInt8>(), 0xAB, 64);
    Y_ASSERT_OK(YMemoryReallocate(block.inOut(), 128));
    EXPECT_EQ(0xAB, block.as<YUInt8>()[63]);
    ycore::Block empty;  // a holder of nothing frees nothing
    EXPECT_EQ(nullptr, empty.as<YUInt8>());
    void* pBlock = nullptr;
    Y_ASSERT_OK(YMemoryAllocate(16, &pBlock));
    ycore::Block taken(pBlock);
    EXPECT_EQ(pBlock, taken.get());
    pHandedOn = taken.release();
    EXPECT_EQ(pBlock, pHandedOn);
    EXPECT_EQ(nullptr, taken.get());
    ycore::Block early;
    Y_ASSERT_OK(YMemoryAllocate(16, early.out()));
    early.reset();
    EXPECT_EQ(nullptr, early.get());
  }
  std::memset(pHandedOn, 0, 16);  // still the caller's after the holder went
  YMemoryFree(pHandedOn);
}

namespace {

// A release that records what it was given, in order.
std::vector<int> gReleased;
void RecordRelease(int value) { gReleased.push_back(value); }

}  // namespace

TEST(KitHolders, HolderReleasesItsValueOnceUnlessHandedOnOrEmpty) {
  using Recorded = ycore::Holder<int, RecordRelease>;
  gReleased.clear();
  {
    Recorded held(7);
    EXPECT_EQ(7, held.get());
    Recorded empty;  // the empty value is never released
    EXPECT_EQ(0, empty.get());
    Recorded handed(9);
    EXPECT_EQ(9, handed.release());
    EXPECT_EQ(0, handed.get());
    Recorded refilled(3);
    *refilled.out() = 4;  // out() releases 3 first
    EXPECT_EQ(std::vector<int>{3}, gReleased);
    EXPECT_EQ(4, refilled.get());
    refilled.reset();
    refilled.reset();  // a second reset releases nothing more
    EXPECT_EQ((std::vector<int>{3, 4}), gReleased);
  }
  EXPECT_EQ((std::vector<int>{3, 4, 7}), gReleased);  // only the value still held, when its holder went
}
