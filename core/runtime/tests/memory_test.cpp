// Memory: plain, array and aligned blocks and freeing by memory type (the
// rows are in memory_row_test.cpp).  Wrong frees, overruns and leaks are left
// to AddressSanitizer; the tests make every such fault reachable.
#include "core/runtime/tests/memory_test_support.h"
#include "testing/shared.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Writes seed, seed + 7, seed + 14 and so on, cut to a byte; seed 1 gives 1, 8, 15. Neighbouring
// bytes differ, so shifted or partly lost content does not match by chance.
void FillPattern(void* p, YSizeType size, YUInt8 seed) {
  auto* bytes = static_cast<YUInt8*>(p);
  for (YSizeType i = 0; i < size; ++i) bytes[i] = static_cast<YUInt8>(seed + i * 7);
}

// Matches only with the seed given to FillPattern. The size may be smaller than what was filled,
// which is how the reallocation tests check the prefix that has to survive.
bool HasPattern(const void* p, YSizeType size, YUInt8 seed) {
  const auto* bytes = static_cast<const YUInt8*>(p);
  for (YSizeType i = 0; i < size; ++i) {
    if (bytes[i] != static_cast<YUInt8>(seed + i * 7)) return false;
  }
  return true;
}

// Returns true for size 0, so empty aligned blocks can go through the same check.
bool IsZero(const void* p, YSizeType size) {
  const auto* bytes = static_cast<const YUInt8*>(p);
  for (YSizeType i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// ---- Plain blocks ----------------------------------------------------------------

TEST_F(MemoryPlain, NullOutParameter) {
  // The size is valid in these three calls, so the missing pointer is the only thing to report.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryAllocate(8, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryAllocateZeroed(8, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryReallocate(nullptr, 8));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");
}

TEST_F(MemoryPlain, AllocateUsableAndZeroed) {
  void* p = nullptr;
  Y_ASSERT_OK(YMemoryAllocate(100, &p));
  ASSERT_NE(nullptr, p);
  // Writing to the last byte brings a block that is too short to light.
  FillPattern(p, 100, 1);
  YMemoryFree(p);

  Y_ASSERT_OK(YMemoryAllocateZeroed(100, &p));
  ASSERT_NE(nullptr, p);
  EXPECT_TRUE(IsZero(p, 100));
  YMemoryFree(p);
  // Freeing NULL is allowed and leaves no error behind.
  YMemoryFree(nullptr);
  ytest::ExpectNoLastError();
}

// Zero bytes succeed whatever the heap answers, and the answer is stored.
TEST_F(MemoryPlain, ZeroBytesSucceed) {
  for (bool zeroed : {false, true}) {
    // The sentinel tells "stored the heap's answer" apart from "left the pointer alone".
    void* p = kSentinel;
    Y_EXPECT_OK(zeroed ? YMemoryAllocateZeroed(0, &p) : YMemoryAllocate(0, &p));
    EXPECT_NE(kSentinel, p);
    YMemoryFree(p);

    // The injected failure makes the heap answer NULL. For zero bytes that is still success, and
    // the NULL is passed on.
    ytest::FailAllocation fail(1);
    p = kSentinel;
    Y_EXPECT_OK(zeroed ? YMemoryAllocateZeroed(0, &p) : YMemoryAllocate(0, &p));
    EXPECT_EQ(nullptr, p);
  }
  ytest::ExpectNoLastError();
}

TEST_F(MemoryPlain, OutOfMemoryStoresNull) {
  for (bool zeroed : {false, true}) {
    // Created inside the loop so that each form meets a failure of its own.
    ytest::FailAllocation fail(1);
    void* p = kSentinel;
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, zeroed ? YMemoryAllocateZeroed(16, &p) : YMemoryAllocate(16, &p));
    // A failed allocation overwrites the pointer with NULL, whereas a failed reallocation keeps
    // it.
    EXPECT_EQ(nullptr, p);
    ExpectOutOfMemory();
  }
}

TEST_F(MemoryPlain, ReallocateKeepsContents) {
  void* p = nullptr;
  Y_ASSERT_OK(YMemoryReallocate(&p, 16));  // from NULL: a new block
  ASSERT_NE(nullptr, p);
  FillPattern(p, 16, 3);
  Y_ASSERT_OK(YMemoryReallocate(&p, 4096));
  // Only the 16 bytes that existed before the growth have defined content.
  EXPECT_TRUE(HasPattern(p, 16, 3));
  // Fills the grown block to its end, which both tests its real size and gives the following
  // shrink a known prefix.
  FillPattern(p, 4096, 3);
  Y_ASSERT_OK(YMemoryReallocate(&p, 10));
  EXPECT_TRUE(HasPattern(p, 10, 3));
  // Size 0 frees the block and stores NULL, so the test needs no free at its end.
  Y_EXPECT_OK(YMemoryReallocate(&p, 0));
  EXPECT_EQ(nullptr, p);
  ytest::ExpectNoLastError();
}

TEST_F(MemoryPlain, ReallocateFailureKeepsOldBlock) {
  void* p = nullptr;
  Y_ASSERT_OK(YMemoryAllocate(32, &p));
  FillPattern(p, 32, 9);
  // The address is kept because a failed call must not change p; overwriting it would lose the
  // only pointer to a live block.
  void* old = p;
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YMemoryReallocate(&p, 1 << 20));
  }
  ExpectOutOfMemory();
  EXPECT_EQ(old, p);
  // The old block must still be readable with its content intact, not merely still pointed to.
  EXPECT_TRUE(HasPattern(p, 32, 9));
  // Freeing through a shrink to zero needs no heap request, so the injection
  // cannot keep the block alive.
  {
    ytest::FailAllocation fail(1);
    Y_EXPECT_OK(YMemoryReallocate(&p, 0));
    EXPECT_EQ(nullptr, p);
  }
}

TEST_F(MemoryPlain, ZeroSizeOperationsIgnoreNullBlocks) {
  Y_EXPECT_OK(YMemoryCopy(nullptr, nullptr, 0));
  Y_EXPECT_OK(YMemoryMove(nullptr, nullptr, 0));
  Y_EXPECT_OK(YMemoryFill(nullptr, 1, 0));
  // Starts at 99 so the zero below must come from the call: no bytes to compare counts as equal
  // and is stored.
  YInt32 result = 99;
  Y_EXPECT_OK(YMemoryCompare(nullptr, nullptr, 0, &result));
  EXPECT_EQ(0, result);
  ytest::ExpectNoLastError();
}

TEST_F(MemoryPlain, NullBlocks) {
  YUInt8 block[4] = {};
  YInt32 result = 0;
  // With both blocks NULL the destination is reported; the source gets its turn only once the
  // destination is valid.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryCopy(nullptr, nullptr, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pDstBlock is NULL", u"pDstBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryCopy(block, nullptr, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pSrcBlock is NULL", u"pSrcBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryMove(nullptr, nullptr, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pDstBlock is NULL", u"pDstBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryMove(block, nullptr, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pSrcBlock is NULL", u"pSrcBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryFill(nullptr, 0, 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBlock is NULL", u"pBlock");
  // pResult is checked first, even for zero bytes.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryCompare(nullptr, nullptr, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pResult is NULL", u"pResult");
  // Here too the first of two NULL blocks is the one named.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryCompare(nullptr, nullptr, 1, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBlock1 is NULL", u"pBlock1");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryCompare(block, nullptr, 1, &result));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBlock2 is NULL", u"pBlock2");
}

// Both functions have to cope with overlap, so YMemoryCopy may not be reduced to a plain memcpy,
// whose behaviour on overlapping ranges is undefined.
TEST_F(MemoryPlain, CopyAndMoveHandleOverlap) {
  for (bool move : {false, true}) {
    YUInt8 block[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Forward overlap: bytes 0..5 onto 2..7.
    Y_ASSERT_OK(move ? YMemoryMove(block + 2, block, 6) : YMemoryCopy(block + 2, block, 6));
    // A simple ascending byte loop would read bytes it had already overwritten and give 0, 1, 0,
    // 1, 0, 1, 0, 1 at the front.
    const YUInt8 forward[10] = {0, 1, 0, 1, 2, 3, 4, 5, 8, 9};
    EXPECT_EQ(0, std::memcmp(forward, block, 10)) << "move " << move;
    // Backward overlap: bytes 2..7 onto 0..5.
    Y_ASSERT_OK(move ? YMemoryMove(block, block + 2, 6) : YMemoryCopy(block, block + 2, 6));
    // Starts from the result of the first step: bytes 2 to 7 hold 0 to 5 and land on 0 to 5, while
    // the old 4 and 5 at places 6 and 7 stay.
    const YUInt8 backward[10] = {0, 1, 2, 3, 4, 5, 4, 5, 8, 9};
    EXPECT_EQ(0, std::memcmp(backward, block, 10)) << "move " << move;
  }
}

TEST_F(MemoryPlain, FillUsesLowByte) {
  YUInt8 block[6] = {1, 1, 1, 1, 1, 1};
  // Of 0x12AB only 0xAB is used, and the sixth byte lies past the count and must stay 1.
  Y_ASSERT_OK(YMemoryFill(block, 0x12AB, 5));
  const YUInt8 expected[6] = {0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 1};
  EXPECT_EQ(0, std::memcmp(expected, block, 6));
}

// Only the sign of the result is expected, since the size of the difference is not something
// callers may rely on.
struct CompareCase {
  YUInt8 a[3];
  YUInt8 b[3];
  YSizeType size;
  int sign;  // -1, 0, 1
};

TEST_F(MemoryPlain, CompareIsUnsignedBytewise) {
  const CompareCase cases[] = {
      {{1, 2, 3}, {1, 2, 3}, 3, 0},      // equal
      {{1, 2, 3}, {1, 2, 4}, 3, -1},     // last byte smaller
      {{1, 9, 0}, {1, 2, 255}, 3, 1},    // first difference decides
      {{0x80, 0, 0}, {0x01, 0, 0}, 1, 1},  // unsigned: 0x80 above 0x01
      {{0x7F, 0, 0}, {0xFF, 0, 0}, 1, -1},
      {{1, 2, 3}, {1, 2, 4}, 2, 0},      // difference beyond size
  };
  for (const CompareCase& c : cases) {
    YInt32 result = 99;
    Y_ASSERT_OK(YMemoryCompare(c.a, c.b, c.size, &result));
    // Reduces any result to -1, 0 or 1, so 5 and 1 both count as greater.
    EXPECT_EQ(c.sign, (result > 0) - (result < 0)) << int(c.a[0]) << " vs " << int(c.b[0]);
  }
}

// ---- Array forms ------------------------------------------------------------------

struct ArrayCheckCase {
  // One bad argument pair and the report it must give; paramName is NULL for overflow, which
  // concerns the product and not one argument.
  YSizeType elementSize;
  YInt32 length;
  YResult code;
  const char16_t* message;
  const char16_t* paramName;
};

// The order is element size, length, then overflow of their product. kMax / 2 times 3 is clearly
// too large, while the last case is the smallest element size that overflows with INT32_MAX
// elements.
const ArrayCheckCase kArrayCheckCases[] = {
    {0, 4, Y_E_ARGUMENT_OUT_OF_RANGE, u"elementSize is zero", u"elementSize"},
    {0, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"elementSize is zero", u"elementSize"},  // before the length
    {4, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than zero", u"length"},
    {4, INT32_MIN, Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than zero", u"length"},
    {kMax / 2, 3, Y_E_OVERFLOW, u"Overflow occurred", nullptr},
    {kMax, 2, Y_E_OVERFLOW, u"Overflow occurred", nullptr},
    {kMax / INT32_MAX + 1, INT32_MAX, Y_E_OVERFLOW, u"Overflow occurred", nullptr},  // one past the limit
};

// Each array form with a destination pointer and NULL blocks; the array checks
// must fail before any block is looked at or any heap request is made.
using ArrayCall = YResult (*)(YSizeType elementSize, YInt32 length, void** ppBlock);
// Brings functions with different parameter orders under one call type, so each array form runs
// through the same cases.
struct ArrayForm {
  const char* name;
  ArrayCall call;
};
// The last three forms ignore the pointer and pass NULL blocks. A NULL report in place of the
// expected one would show that the byte form was reached too early.
const ArrayForm kArrayForms[] = {
    {"AllocateArray", [](YSizeType e, YInt32 n, void** pp) { return YMemoryAllocateArray(e, n, pp); }},
    {"AllocateZeroedArray", [](YSizeType e, YInt32 n, void** pp) { return YMemoryAllocateZeroedArray(e, n, pp); }},
    {"ReallocateArray", [](YSizeType e, YInt32 n, void** pp) { return YMemoryReallocateArray(e, pp, n); }},
    {"CopyArray", [](YSizeType e, YInt32 n, void**) { return YMemoryCopyArray(e, nullptr, nullptr, n); }},
    {"MoveArray", [](YSizeType e, YInt32 n, void**) { return YMemoryMoveArray(e, nullptr, nullptr, n); }},
    {"ClearArray", [](YSizeType e, YInt32 n, void**) { return YMemoryClearArray(e, nullptr, n); }},
};

TEST_F(MemoryArray, ChecksComeFirstAndTouchNothing) {
  for (const ArrayForm& form : kArrayForms) {
    for (const ArrayCheckCase& c : kArrayCheckCases) {
      SCOPED_TRACE(::testing::Message() << form.name << " elementSize " << c.elementSize << " length " << c.length);
      // For the reallocating form this is also the old block, so the heap would be handed a bogus
      // pointer if the call got past the checks.
      void* p = kSentinel;
      ycore::MemorySetFailCountdown(1);
      EXPECT_EQ(c.code, form.call(c.elementSize, c.length, &p));
      ytest::ExpectLastError(c.code, c.message, c.paramName);
      // These checks store nothing, unlike a failed allocation, which stores NULL.
      EXPECT_EQ(kSentinel, p);
      // The failure armed above is still waiting, so the call made no heap request.
      EXPECT_TRUE(NextAllocationStillFails());
    }
  }
}

// The limit itself still passes the overflow test: the byte form runs.
TEST_F(MemoryArray, LargestByteCountPassesOverflowTest) {
  // The largest element size whose product with INT32_MAX still fits, because the division rounds
  // down.
  const YSizeType elementSize = kMax / INT32_MAX;
  Y_EXPECT_OK(YMemoryCopyArray(elementSize, nullptr, nullptr, 0));
  // A complaint about pBlock can only come after the overflow test, so it proves the size was
  // accepted.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryClearArray(elementSize, nullptr, INT32_MAX));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pBlock is NULL", u"pBlock");
  {
    // The injected failure answers in place of the heap, so the enormous request is not really
    // attempted.
    ytest::FailAllocation fail(1);
    void* p = kSentinel;
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YMemoryAllocateArray(elementSize, INT32_MAX, &p));
    // NULL replaces the sentinel because the call got past the array checks and failed in the
    // allocation itself.
    EXPECT_EQ(nullptr, p);
    ExpectOutOfMemory();
  }
}

TEST_F(MemoryArray, ByteFormChecksFollow) {
  // Element size and length are valid from here on, so the reports name the parameters of the byte
  // forms.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryAllocateArray(4, 2, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryAllocateZeroedArray(4, 2, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryReallocateArray(4, nullptr, 2));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");
  YUInt8 block[8] = {};
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryCopyArray(4, block, nullptr, 2));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pSrcBlock is NULL", u"pSrcBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryMoveArray(4, nullptr, block, 2));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pDstBlock is NULL", u"pDstBlock");
  // Zero elements succeed without blocks.
  Y_EXPECT_OK(YMemoryCopyArray(4, nullptr, nullptr, 0));
  Y_EXPECT_OK(YMemoryMoveArray(4, nullptr, nullptr, 0));
  Y_EXPECT_OK(YMemoryClearArray(4, nullptr, 0));
  ytest::ExpectNoLastError();
}

TEST_F(MemoryArray, MainPaths) {
  YInt32* p = nullptr;
  Y_ASSERT_OK(YMemoryAllocateArray(sizeof(YInt32), 10, reinterpret_cast<void**>(&p)));
  for (YInt32 i = 0; i < 10; ++i) p[i] = i * 3;
  // Lengths are in elements: this grows the block from 40 to 4000 bytes, and the ten values must
  // survive.
  Y_ASSERT_OK(YMemoryReallocateArray(sizeof(YInt32), reinterpret_cast<void**>(&p), 1000));
  for (YInt32 i = 0; i < 10; ++i) EXPECT_EQ(i * 3, p[i]);
  // Writes the last element, which a block sized in bytes instead of elements would not contain.
  p[999] = 1;

  YInt32* q = nullptr;
  Y_ASSERT_OK(YMemoryAllocateZeroedArray(sizeof(YInt32), 1000, reinterpret_cast<void**>(&q)));
  EXPECT_TRUE(IsZero(q, 1000 * sizeof(YInt32)));
  Y_ASSERT_OK(YMemoryCopyArray(sizeof(YInt32), q, p, 10));
  for (YInt32 i = 0; i < 10; ++i) EXPECT_EQ(i * 3, q[i]);
  // Ten elements were copied, so the eleventh must still hold its zero.
  EXPECT_EQ(0, q[10]);
  // Elements 0 to 8 move up by one place. The values 0, 3, 6 to 24 end up in q[1] to q[9], and
  // q[0] keeps its 0.
  Y_ASSERT_OK(YMemoryMoveArray(sizeof(YInt32), q + 1, q, 9));  // overlapping
  EXPECT_EQ(0, q[0]);
  for (YInt32 i = 1; i < 10; ++i) EXPECT_EQ((i - 1) * 3, q[i]);
  Y_ASSERT_OK(YMemoryClearArray(sizeof(YInt32), q + 3, 3));  // q[3..5]: 6, 9, 12
  // The neighbours on both sides, 3 at q[2] and 15 at q[6], show that the clear stayed within its
  // three elements.
  EXPECT_EQ(3, q[2]);
  EXPECT_EQ(0, q[3]);
  EXPECT_EQ(0, q[5]);
  EXPECT_EQ(15, q[6]);

  // Length 0 frees p and stores NULL; q is a separate block and still needs its own free.
  Y_ASSERT_OK(YMemoryReallocateArray(sizeof(YInt32), reinterpret_cast<void**>(&p), 0));
  EXPECT_EQ(nullptr, p);
  YMemoryFree(q);
  ytest::ExpectNoLastError();
}

TEST_F(MemoryArray, OutOfMemory) {
  {
    ytest::FailAllocation fail(1);
    void* p = kSentinel;
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YMemoryAllocateZeroedArray(8, 4, &p));
    EXPECT_EQ(nullptr, p);
    ExpectOutOfMemory();
  }
  void* p = nullptr;
  Y_ASSERT_OK(YMemoryAllocateArray(4, 4, &p));
  // Four elements of four bytes, so the pattern covers the whole block.
  FillPattern(p, 16, 5);
  void* old = p;
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YMemoryReallocateArray(4, &p, 4096));
    ExpectOutOfMemory();
  }
  // As with the byte form, the failed call leaves both the pointer and the content alone.
  EXPECT_EQ(old, p);
  EXPECT_TRUE(HasPattern(p, 16, 5));
  YMemoryFree(p);
}

// ---- Aligned blocks ---------------------------------------------------------------

struct AlignedCase {
  // Usable bytes, without the padding and the two header words that the layout check adds.
  YSizeType size;
  // 0 asks for the default of 8, and smaller alignments are raised to 8.
  YSizeType alignment;
  // The byte inside the block that has to lie on the boundary, so the block itself need not be
  // aligned. Values from 0 up to and including size are allowed.
  YSizeType offset;
};

// Covers offsets at both ends of their range and offsets that are no multiple of 8, where padding
// comes between the header and the block.
const AlignedCase kAlignedCases[] = {
    {0, 0, 0},         // empty block, default alignment
    {1, 0, 1},         // offset at the end of a one-byte block
    {10, 1, 3},        // alignments up to 8 all mean 8
    {100, 2, 7},
    {100, 4, 5},
    {100, 8, 8},
    {64, 16, 0},
    {64, 16, 1},
    {100, 64, 5},      // block + 5 on a 64-byte boundary
    {100, 64, 63},
    {33, 128, 33},     // offset == size
    {1000, 4096, 17},  // page alignment
    {7, 32, 6},
    {4096, 256, 4095},
};

// Checks an aligned block against its documented layout and writes over all
// of it (AddressSanitizer catches a block that leaves its allocation).
void CheckAlignedLayout(void* block, const AlignedCase& c) {
  // The header words need 8-byte alignment, so that is the smallest alignment in effect.
  const YSizeType a = c.alignment > 8 ? c.alignment : 8;
  // Distance from the last 8-byte boundary to the block. For offset 5 it is 3: block + 5 is a
  // multiple of 8, so the block sits 3 bytes past one.
  const YSizeType pad = (0 - c.offset) & 7;
  const uintptr_t b = reinterpret_cast<uintptr_t>(block);
  // The block rounded down to a multiple of 8; the header ends here.
  const uintptr_t h = b & ~static_cast<uintptr_t>(7);
  EXPECT_EQ(0u, (b + c.offset) % a);
  EXPECT_EQ(pad, b - h);

  void* originWord = nullptr;
  YUInt64 sizeWord = 0;
  // The word just below h holds the address the heap returned, and the one below that holds the
  // requested size. Anything that changes this layout also has to change the two getters compared
  // here.
  std::memcpy(&originWord, reinterpret_cast<const void*>(h - 8), sizeof(originWord));
  std::memcpy(&sizeWord, reinterpret_cast<const void*>(h - 16), sizeof(sizeWord));
  EXPECT_EQ(originWord, YMemoryAlignedGetOrigin(block));
  EXPECT_EQ(c.size, sizeWord);
  EXPECT_EQ(c.size, YMemoryAlignedGetSize(block));

  const uintptr_t origin = reinterpret_cast<uintptr_t>(originWord);
  // The most the allocation may take: size, padding, the worst shift to a boundary and two header
  // words. For size 100, alignment 64 and offset 5 that is 100 + 3 + 63 + 16 = 182.
  const YSizeType allocated = c.size + pad + (a - 1) + 16;
  // The size word must not start before the allocation, and the block must not end after it.
  EXPECT_GE(h - 16, origin);
  EXPECT_LE(b + c.size, origin + allocated);
  // Padding is at most 7, so alignment 64 may cost no more than 63 + 7 + 16 = 86 extra bytes.
  EXPECT_LE(allocated - c.size, (a - 1) + 7 + 16);  // waste bound
  FillPattern(block, c.size, 0x21);
}

TEST_F(MemoryAligned, LayoutTable) {
  for (const AlignedCase& c : kAlignedCases) {
    for (bool zeroed : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "size " << c.size << " alignment " << c.alignment << " offset "
                                        << c.offset << " zeroed " << zeroed);
      void* block = kSentinel;
      Y_ASSERT_OK(zeroed ? YMemoryAllocateAlignedZeroed(c.size, c.alignment, c.offset, &block)
                             : YMemoryAllocateAligned(c.size, c.alignment, c.offset, &block));
      ASSERT_NE(nullptr, block);
      // Has to come before the layout check, which fills the block with a pattern.
      if (zeroed) {
        EXPECT_TRUE(IsZero(block, c.size));
      }
      CheckAlignedLayout(block, c);
      YMemoryFreeAligned(block);
    }
  }
  ytest::ExpectNoLastError();
}

TEST_F(MemoryAligned, ArgumentChecks) {
  // The alignment 3 is wrong too, so this also shows that the pointer is checked first.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryAllocateAligned(8, 3, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryAllocateAlignedZeroed(8, 8, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");

  const YSizeType badAlignments[] = {3, 6, 12, 65, kMax};
  for (YSizeType alignment : badAlignments) {
    for (bool zeroed : {false, true}) {
      // The aligned functions store NULL when they refuse their arguments, so the sentinel must be
      // gone afterwards.
      void* block = kSentinel;
      // Checked before the offset.
      EXPECT_EQ(Y_E_INVALID_ARGUMENT, zeroed ? YMemoryAllocateAlignedZeroed(8, alignment, 9, &block)
                                             : YMemoryAllocateAligned(8, alignment, 9, &block));
      ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"alignment must be power of 2", nullptr);
      EXPECT_EQ(nullptr, block);
    }
  }

  void* block = kSentinel;
  // Offset 41 is one past the highest allowed value, because the offset may equal the size of 40.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YMemoryAllocateAligned(40, 16, 41, &block));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"offset is invalid", u"offset");
  EXPECT_EQ(nullptr, block);
  block = kSentinel;
  // An empty block leaves 0 as the only valid offset.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YMemoryAllocateAligned(0, 0, 1, &block));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"offset is invalid", u"offset");
  EXPECT_EQ(nullptr, block);
}

// The overflow test runs before the heap is asked; the largest size that fits
// reaches the heap (whose injected failure answers for it).
TEST_F(MemoryAligned, OverflowBoundary) {
  struct Case {
    YSizeType alignment;
    YSizeType offset;
    // Bytes needed beyond the size. Offset 3 needs padding 5, since 3 + 5 = 8, and alignment 8
    // adds 7 for the shift, which gives 5 + 7 + 16 = 28.
    YSizeType overhead;  // pad + (A - 1) + 16
  };
  const Case cases[] = {
      {0, 0, 0 + 7 + 16},
      {8, 3, 5 + 7 + 16},
      {64, 1, 7 + 63 + 16},
      {YSizeType{1} << 63, 0, 0 + ((YSizeType{1} << 63) - 1) + 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alignment " << c.alignment);
    void* block = kSentinel;
    ycore::MemorySetFailCountdown(1);
    // Size plus overhead comes to kMax + 1, the first total that no longer fits.
    EXPECT_EQ(Y_E_OVERFLOW, YMemoryAllocateAligned(kMax - c.overhead + 1, c.alignment, c.offset, &block));
    ExpectOverflow();
    EXPECT_EQ(nullptr, block);
    // The overflow was found by arithmetic alone; the armed failure has not been used up.
    EXPECT_TRUE(NextAllocationStillFails());

    block = kSentinel;
    ytest::FailAllocation fail(1);
    // Here the total is exactly kMax, so the request goes to the heap and the injected failure
    // answers it.
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YMemoryAllocateAligned(kMax - c.overhead, c.alignment, c.offset, &block));
    ExpectOutOfMemory();
    EXPECT_EQ(nullptr, block);
  }
}

// Even an empty aligned block needs room for its header, 23 bytes by the layout formula. A NULL
// from the heap is therefore out of memory, where a plain block of zero bytes would succeed.
TEST_F(MemoryAligned, OutOfMemory) {
  for (bool zeroed : {false, true}) {
    ytest::FailAllocation fail(1);
    void* block = kSentinel;
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, zeroed ? YMemoryAllocateAlignedZeroed(0, 0, 0, &block)
                                        : YMemoryAllocateAligned(0, 0, 0, &block));
    ExpectOutOfMemory();
    EXPECT_EQ(nullptr, block);
  }
}

TEST_F(MemoryAligned, NullBlockReaders) {
  // All three accept NULL, although the header they would otherwise read lies in front of the
  // block.
  YMemoryFreeAligned(nullptr);
  EXPECT_EQ(nullptr, YMemoryAlignedGetOrigin(nullptr));
  EXPECT_EQ(0u, YMemoryAlignedGetSize(nullptr));
}

TEST_F(MemoryAligned, ReallocateKeepsContents) {
  void* block = nullptr;
  Y_ASSERT_OK(YMemoryReallocateAligned(&block, 100, 16, 0));  // from NULL: a new block
  ASSERT_NE(nullptr, block);
  FillPattern(block, 100, 0x40);

  // The boundary position depends on alignment and offset, so a change of either may move the
  // content relative to the start of the allocation.
  Y_ASSERT_OK(YMemoryReallocateAligned(&block, 40, 64, 5));  // shrink, new alignment
  CheckAlignedLayout(block, {40, 64, 5});
  // CheckAlignedLayout overwrote the block; start again from a known pattern.
  FillPattern(block, 40, 0x41);
  Y_ASSERT_OK(YMemoryReallocateAligned(&block, 100, 32, 3));  // grow: the first 40 bytes stay
  // Must be tested before the layout check below wipes the content.
  EXPECT_TRUE(HasPattern(block, 40, 0x41));
  CheckAlignedLayout(block, {100, 32, 3});

  // Size 0 frees and stores NULL, whatever alignment and offset say.
  Y_EXPECT_OK(YMemoryReallocateAligned(&block, 0, 3, 77));
  EXPECT_EQ(nullptr, block);
  // Starting from NULL with size 0 there is nothing to free, and the call succeeds with NULL.
  Y_EXPECT_OK(YMemoryReallocateAligned(&block, 0, 8, 0));
  EXPECT_EQ(nullptr, block);
  ytest::ExpectNoLastError();

  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryReallocateAligned(nullptr, 8, 8, 0));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");
}

// A failed reallocation keeps the old block, valid and unchanged.
TEST_F(MemoryAligned, ReallocateFailureKeepsOldBlock) {
  void* block = nullptr;
  Y_ASSERT_OK(YMemoryAllocateAligned(48, 32, 0, &block));
  FillPattern(block, 48, 0x50);
  // Each failure below must leave this address in place, whether the heap or an argument check
  // refuses.
  void* old = block;
  {
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YMemoryReallocateAligned(&block, 4096, 32, 0));
    ExpectOutOfMemory();
  }
  EXPECT_EQ(old, block);
  EXPECT_TRUE(HasPattern(block, 48, 0x50));
  // The stored size must still describe the old block, not the 4096 bytes that were asked for.
  EXPECT_EQ(48u, YMemoryAlignedGetSize(block));

  // Allocation stores NULL for the same bad alignment, but here that would lose the old block, so
  // the pointer stays.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YMemoryReallocateAligned(&block, 64, 3, 0));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"alignment must be power of 2", nullptr);
  EXPECT_EQ(old, block);
  // The offset is measured against the new size: 65 is one past the 64 bytes requested.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YMemoryReallocateAligned(&block, 64, 8, 65));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"offset is invalid", u"offset");
  EXPECT_EQ(old, block);
  // The size alone fits, but not with the header and alignment bytes added.
  EXPECT_EQ(Y_E_OVERFLOW, YMemoryReallocateAligned(&block, kMax, 8, 0));
  ExpectOverflow();
  EXPECT_EQ(old, block);
  EXPECT_TRUE(HasPattern(block, 48, 0x50));
  YMemoryFreeAligned(block);
}

TEST_F(MemoryAligned, ArrayFormsScaleSizeAndOffset) {
  void* block = nullptr;
  // Length and offset are in elements, alignment in bytes: ten elements of 4 give 40 bytes, and
  // offset 3 becomes byte 12.
  Y_ASSERT_OK(YMemoryAllocateAlignedArray(4, 10, 64, 3, &block));
  CheckAlignedLayout(block, {40, 64, 12});
  FillPattern(block, 40, 0x60);
  // An offset equal to the length is the upper limit here as well, 20 elements or byte 80 of 80.
  Y_ASSERT_OK(YMemoryReallocateAlignedArray(4, &block, 20, 128, 20));
  CheckAlignedLayout(block, {80, 128, 80});
  // Length 0 frees the block as in the byte form.
  Y_ASSERT_OK(YMemoryReallocateAlignedArray(4, &block, 0, 0, 0));
  EXPECT_EQ(nullptr, block);

  Y_ASSERT_OK(YMemoryAllocateAlignedZeroedArray(8, 7, 32, 7, &block));
  EXPECT_TRUE(IsZero(block, 56));
  CheckAlignedLayout(block, {56, 32, 56});
  YMemoryFreeAligned(block);
  ytest::ExpectNoLastError();
}

struct AlignedArrayCheckCase {
  YSizeType elementSize;
  YInt32 length;
  // Counted in elements and signed like the length, so a negative value needs a check of its own.
  YInt32 offset;
  YResult code;
  const char16_t* message;
  const char16_t* paramName;
};

// Checks of the aligned array forms themselves: they leave *ppBlock untouched.
TEST_F(MemoryAligned, ArrayFormChecksTouchNothing) {
  // The order is element size, length, overflow of the size, sign of the offset, overflow of the
  // offset. In the last case 2^40 * 2^30 = 2^70 does not fit in 64 bits, although a length of 0
  // makes the size itself harmless.
  const AlignedArrayCheckCase cases[] = {
      {0, -1, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"elementSize is zero", u"elementSize"},
      {4, -1, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"length is less than zero", u"length"},
      {kMax / 2, 3, -1, Y_E_OVERFLOW, u"Overflow occurred", nullptr},
      {4, 2, -1, Y_E_ARGUMENT_OUT_OF_RANGE, u"offset is less than zero", u"offset"},
      {YSizeType{1} << 40, 0, 1 << 30, Y_E_OVERFLOW, u"Overflow occurred", nullptr},  // offset bytes wrap
  };
  for (const AlignedArrayCheckCase& c : cases) {
    for (int form = 0; form < 3; ++form) {
      SCOPED_TRACE(::testing::Message() << "form " << form << " elementSize " << c.elementSize);
      void* block = kSentinel;
      // Armed without a guard object so that the end of the loop can confirm no heap request used
      // it up.
      ycore::MemorySetFailCountdown(1);
      // The three forms take their arguments in different orders but must agree on each report.
      YResult result = form == 0   ? YMemoryAllocateAlignedArray(c.elementSize, c.length, 8, c.offset, &block)
                       : form == 1 ? YMemoryAllocateAlignedZeroedArray(c.elementSize, c.length, 8, c.offset, &block)
                                   : YMemoryReallocateAlignedArray(c.elementSize, &block, c.length, 8, c.offset);
      EXPECT_EQ(c.code, result);
      ytest::ExpectLastError(c.code, c.message, c.paramName);
      EXPECT_EQ(kSentinel, block);
      EXPECT_TRUE(NextAllocationStillFails());
    }
  }
}

// Past their own checks the aligned function decides.
TEST_F(MemoryAligned, ArrayFormsThenAlignedChecks) {
  void* block = kSentinel;
  // Offset 3 lies past two elements: 12 bytes in an 8-byte block. The array form has no objection,
  // and the aligned function refuses and stores NULL.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YMemoryAllocateAlignedArray(4, 2, 8, 3, &block));
  ytest::ExpectLastError(Y_E_INVALID_ARGUMENT, u"offset is invalid", u"offset");
  EXPECT_EQ(nullptr, block);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryAllocateAlignedZeroedArray(4, 2, 8, 0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YMemoryReallocateAlignedArray(4, nullptr, 2, 8, 0));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"ppBlock is NULL", u"ppBlock");
}

// ---- Memory types ------------------------------------------------------------------

TEST_F(MemoryType, ValidAndFreeable) {
  // Valid and freeable are separate questions: 0 and 15 are known types whose blocks are
  // nevertheless not to be freed.
  struct Case {
    YInt32 value;
    YBoolean valid;
    YBoolean freeable;
  };
  // Besides the valid values 0 to 5 and 15, this probes both edges of the gap between them and the
  // extremes of the integer range.
  const Case cases[] = {
      {-1, Y_FALSE, Y_FALSE}, {0, Y_TRUE, Y_FALSE},  {1, Y_TRUE, Y_TRUE},    {2, Y_TRUE, Y_TRUE},
      {3, Y_TRUE, Y_TRUE},    {4, Y_TRUE, Y_TRUE},   {5, Y_TRUE, Y_TRUE},    {6, Y_FALSE, Y_FALSE},
      {7, Y_FALSE, Y_FALSE},  {14, Y_FALSE, Y_FALSE}, {15, Y_TRUE, Y_FALSE}, {16, Y_FALSE, Y_FALSE},
      {INT32_MIN, Y_FALSE, Y_FALSE}, {INT32_MAX, Y_FALSE, Y_FALSE},
  };
  for (const Case& c : cases) {
    const auto type = static_cast<YMemoryType>(c.value);
    EXPECT_EQ(c.valid, YMemoryTypeIsValid(type)) << c.value;
    EXPECT_EQ(c.freeable, YMemoryTypeIsFreeable(type)) << c.value;
  }
}

// Not freeing: the block stays writable, and freeing it here afterwards would
// be a double free under AddressSanitizer had the call freed it.
TEST_F(MemoryType, FreeByTypeLeavesUnownedBlocks) {
  // Two valid types that own nothing, followed by numbers that are no memory type at all.
  const YInt32 unowned[] = {ymmtNone, ymmtCustom, 7, 6, -1};
  for (YInt32 type : unowned) {
    // Taken straight from malloc so that the matching free at the end does not depend on the code
    // under test.
    void* p = std::malloc(16);
    ASSERT_NE(nullptr, p);
    YMemoryFreeByType(p, static_cast<YMemoryType>(type));
    std::memset(p, 0x11, 16);
    std::free(p);
  }
}

// Freed blocks would leak (LeakSanitizer) if not freed, and a wrong free
// routine for the aligned block is a bad free under AddressSanitizer.
TEST_F(MemoryType, FreeByTypeFrees) {
  // Each of these types is expected to release a block that came from YMemoryAllocate.
  const YMemoryType heapTypes[] = {ymmtDefault, ymmtStandard, ymmtWin32Local, ymmtWin32Global};
  for (YMemoryType type : heapTypes) {
    void* p = nullptr;
    Y_ASSERT_OK(YMemoryAllocate(24, &p));
    YMemoryFreeByType(p, type);
  }
  void* block = nullptr;
  Y_ASSERT_OK(YMemoryAllocateAligned(100, 64, 5, &block));
  // The block starts behind its header, so its address is not the one the heap gave out and a
  // plain free of it would be wrong.
  ASSERT_NE(YMemoryAlignedGetOrigin(block), block);
  YMemoryFreeByType(block, ymmtAligned);

  const YMemoryType allTypes[] = {ymmtNone,       ymmtDefault,     ymmtAligned, ymmtStandard,
                                  ymmtWin32Local, ymmtWin32Global, ymmtCustom};
  // NULL is accepted for each type, including the aligned one, whose header must not be read then.
  for (YMemoryType type : allTypes) YMemoryFreeByType(nullptr, type);
  ytest::ExpectNoLastError();
}

}  // namespace
