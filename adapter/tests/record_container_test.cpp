// The secure record container: put, read and replace, element reads and
// writes across block boundaries, appends, deletes, the blob's masked length
// and record order, and parsing of every truncation and of bit-flipped
// blobs (no crash, no leak: the suites run under AddressSanitizer).
#include "adapter/adapter_private.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace yadapter;

// Gives unique_ptr a way to release a container through RecordContainerFree. An ASSERT returns
// from the test at once, so without an owning pointer a failed check would leak the container and
// add a sanitizer report on top of the real failure. unique_ptr skips the deleter for NULL, so a
// refused parse can be held the same way.
struct ContainerDeleter {
  void operator()(RecordContainer* p) const { RecordContainerFree(p); }
};
using ContainerPtr = std::unique_ptr<RecordContainer, ContainerDeleter>;

ContainerPtr NewContainer() { return ContainerPtr(RecordContainerCreate()); }

// Copies the blob into a vector and releases the original, so the tests never own raw blob memory.
// A NULL blob comes back as an empty vector, not as an error, so a test that depends on the blob
// should check its size.
std::vector<uint8_t> Serialize(const RecordContainer* pContainer) {
  uint64_t size = 0;
  uint8_t* blob = RecordContainerSerialize(pContainer, &size);
  std::vector<uint8_t> bytes;
  if (blob != nullptr) bytes.assign(blob, blob + size);
  // The copy has to come first: this call wipes the bytes as well as freeing them.
  WipeAndFree(blob, static_cast<size_t>(size));
  return bytes;
}

// Three elements of 5 bytes make 15, one short of two cipher blocks, so the record holds a padding
// byte that a read must not hand out.
TEST(RecordContainerTest, PutStoresEncipheredPaddedDataAndReadReturnsExactlyIt) {
  auto c = NewContainer();
  const uint8_t data[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  ASSERT_EQ(RecordContainerPut(c.get(), 7, data, 5, 3), 0);
  ASSERT_NE(c->head, nullptr);
  EXPECT_NE(std::memcmp(c->head->data, data, 15), 0) << "held enciphered";
  // The buffer is longer than the record and filled with 0xEE. A read that deciphered both blocks
  // straight into it would put the padding byte at out[15] and fail the check below.
  uint8_t out[20];
  std::memset(out, 0xEE, sizeof out);
  ASSERT_EQ(RecordContainerRead(c.get(), 7, out, 15), 0);
  EXPECT_EQ(std::memcmp(out, data, 15), 0);
  EXPECT_EQ(out[15], 0xEE) << "nothing past size x count is written";
  // The length passed must be exactly size x count; 14 is refused although the buffer could hold
  // more.
  EXPECT_EQ(RecordContainerRead(c.get(), 7, out, 14), -1);
  uint64_t size = 0, count = 0;
  ASSERT_EQ(RecordContainerGetInfo(c.get(), 7, &size, &count), 0);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(count, 3u);
}

TEST(RecordContainerTest, PutReplacesAndAFailedPutKeepsTheOldRecord) {
  auto c = NewContainer();
  uint32_t first = 0x11111111u, second = 0x22222222u, out = 0;
  ASSERT_EQ(RecordContainerPut(c.get(), 1, &first, 4, 1), 0);
  // The second put uses the same id, so it has to take the place of the first record instead of
  // adding another beside it. Both the value and the end of the list are checked, since a
  // duplicate could stay hidden behind a correct read.
  ASSERT_EQ(RecordContainerPut(c.get(), 1, &second, 4, 1), 0);
  ASSERT_EQ(RecordContainerRead(c.get(), 1, &out, 4), 0);
  EXPECT_EQ(out, second);
  EXPECT_EQ(c->head->next, nullptr) << "ids stay unique";
  // A refused put (zero count) changes nothing.
  EXPECT_EQ(RecordContainerPut(c.get(), 1, &first, 4, 0), -1);
  // A negative id is refused too. The read that follows shows that 0x22222222 survived both
  // refusals.
  EXPECT_EQ(RecordContainerPut(c.get(), -1, &first, 4, 1), -1);
  ASSERT_EQ(RecordContainerRead(c.get(), 1, &out, 4), 0);
  EXPECT_EQ(out, second);
}

// Runs one record through write, append and read with 3-byte elements, which do not divide the
// 8-byte block, and keeps a plain copy in expected that every step must match.
TEST(RecordContainerTest, ElementsAreReadWrittenAndAppendedAcrossBlocks) {
  auto c = NewContainer();
  std::vector<uint8_t> expected;
  uint8_t element[3];
  for (int i = 0; i < 5; ++i) {
    // Element i holds 10i, 10i + 1 and 10i + 2, so element 2 is 20, 21, 22. No byte repeats among
    // the five elements, and a misplaced one shows up.
    for (int k = 0; k < 3; ++k) element[k] = static_cast<uint8_t>(10 * i + k);
    expected.insert(expected.end(), element, element + 3);
  }
  ASSERT_EQ(RecordContainerPut(c.get(), 3, expected.data(), 3, 5), 0);
  // Element 2 covers bytes 6..8, across the first block boundary.
  const uint8_t replacement[3] = {0xA1, 0xA2, 0xA3};
  // Bytes 6 and 7 end the first block and byte 8 begins the second. Both blocks are therefore only
  // partly replaced, and their other bytes have to be kept.
  ASSERT_EQ(RecordContainerWriteElement(c.get(), 3, replacement, 3, 2), 0);
  std::memcpy(expected.data() + 6, replacement, 3);
  // Appending 6 elements grows 15 bytes to 33 (data 40).
  std::vector<uint8_t> more(18);
  for (size_t i = 0; i < more.size(); ++i) more[i] = static_cast<uint8_t>(0xC0 + i);
  // The new data begins at byte 15, the padding byte of the second block. One byte completes that
  // block, sixteen fill the next two, and the last lands at byte 32 in a fifth block, so a single
  // append meets a partial start, whole blocks and a partial end.
  ASSERT_EQ(RecordContainerAppend(c.get(), 3, more.data(), 3, 6), 0);
  expected.insert(expected.end(), more.begin(), more.end());
  std::vector<uint8_t> out(expected.size());
  ASSERT_EQ(RecordContainerRead(c.get(), 3, out.data(), out.size()), 0);
  EXPECT_EQ(out, expected);
  // The 5 original and 6 appended elements give indices 0 to 10. Index 11 equals the count and is
  // refused below, as is an element size of 4.
  for (uint64_t i = 0; i < 11; ++i) {
    ASSERT_EQ(RecordContainerReadElement(c.get(), 3, element, 3, i), 0);
    EXPECT_EQ(std::memcmp(element, expected.data() + 3 * i, 3), 0) << i;
  }
  EXPECT_EQ(RecordContainerReadElement(c.get(), 3, element, 3, 11), -1);
  EXPECT_EQ(RecordContainerReadElement(c.get(), 3, element, 4, 0), -1);
  EXPECT_EQ(RecordContainerAppend(c.get(), 3, more.data(), 2, 1), -1) << "element size differs";
  // Append to an absent id puts a new record.
  ASSERT_EQ(RecordContainerAppend(c.get(), 4, more.data(), 2, 2), 0);
  uint64_t size = 0, count = 0;
  ASSERT_EQ(RecordContainerGetInfo(c.get(), 4, &size, &count), 0);
  EXPECT_EQ(count, 2u);
}

TEST(RecordContainerTest, DeleteAndFindLink) {
  auto c = NewContainer();
  uint8_t b = 1;
  ASSERT_EQ(RecordContainerPut(c.get(), 1, &b, 1, 1), 0);
  ASSERT_EQ(RecordContainerPut(c.get(), 2, &b, 1, 1), 0);
  // A link is the address of the pointer that leads to a record, here starting from head. For an
  // absent id it is still a valid address, whose content is NULL.
  ContainerRecord** link = RecordContainerFindLink(&c->head, 9);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(*link, nullptr) << "an absent id gives the terminating link";
  // A refused call returns a NULL link, which differs from a link that holds NULL. Callers have to
  // test the link itself before they dereference it.
  EXPECT_EQ(RecordContainerFindLink(&c->head, -1), nullptr);
  EXPECT_EQ(RecordContainerFindLink(nullptr, 1), nullptr);
  // Delete has three results: 0 when a record was removed, 1 when the id is absent, and -1 for a
  // refused call. Deleting id 1 twice shows the first two in turn.
  EXPECT_EQ(RecordContainerDelete(c.get(), 9), 1);
  EXPECT_EQ(RecordContainerDelete(c.get(), 1), 0);
  EXPECT_EQ(RecordContainerDelete(c.get(), 1), 1);
  EXPECT_EQ(RecordContainerDelete(nullptr, 1), -1);
  // Removing record 1 must leave record 2 reachable from head, whichever of them came first in the
  // list.
  EXPECT_EQ((*RecordContainerFindLink(&c->head, 2))->id, 2);
}

TEST(RecordContainerTest, AnEmptyContainerSerialisesToItsMaskAlone) {
  auto c = NewContainer();
  std::vector<uint8_t> blob = Serialize(c.get());
  // With no records the blob is an 8-byte key followed by a 4-byte length field.
  ASSERT_EQ(blob.size(), 12u);
  uint64_t key = 0;
  // The key is read with its first byte as the most significant. The length field below is read
  // the other way round, least significant byte first.
  for (int i = 0; i < 8; ++i) key = key << 8 | blob[i];
  // The mask is bits 3 to 34 of the key. A key of 256, for example, gives a mask of 32.
  uint32_t mask = static_cast<uint32_t>(key >> 3);
  uint32_t field = static_cast<uint32_t>(blob[8]) | static_cast<uint32_t>(blob[9]) << 8 |
                   static_cast<uint32_t>(blob[10]) << 16 | static_cast<uint32_t>(blob[11]) << 24;
  // There are no record bytes to count, so the length is zero and the field shows the bare mask.
  EXPECT_EQ(field, mask);
  // An empty container parses to a container whose head is NULL. That is a success, unlike the
  // NULL container returned for a refused blob.
  ContainerPtr parsed(RecordContainerParse(blob.data(), blob.size()));
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(parsed->head, nullptr);
}

TEST(RecordContainerTest, BlobsDifferButParseToTheSameRecordsInReverseOrder) {
  auto c = NewContainer();
  const char text[] = "fingerprint";
  uint64_t value = 0x0102030405060708u;
  ASSERT_EQ(RecordContainerPut(c.get(), 5, text, 1, sizeof text), 0);
  ASSERT_EQ(RecordContainerPut(c.get(), 6, &value, 8, 1), 0);
  std::vector<uint8_t> a = Serialize(c.get()), b = Serialize(c.get());
  // The 12 bytes of key and length come first. Each record then takes 24 bytes plus its padded
  // data: the text is 11 characters and a terminator, 12 bytes padded to 16, and the value is
  // exactly 8. The total is 84.
  ASSERT_EQ(a.size(), 12u + 24 + 16 + 24 + 8);
  EXPECT_NE(a, b) << "a fresh blob key each time";
  // Both blobs must give back the same records, although their bytes differ.
  for (const auto* blob : {&a, &b}) {
    ContainerPtr parsed(RecordContainerParse(blob->data(), blob->size()));
    ASSERT_NE(parsed, nullptr);
    ASSERT_NE(parsed->head, nullptr);
    EXPECT_EQ(parsed->head->id, 5) << "reverse of the blob's order (6, 5)";
    char outText[sizeof text];
    uint64_t outValue = 0;
    ASSERT_EQ(RecordContainerRead(parsed.get(), 5, outText, sizeof outText), 0);
    ASSERT_EQ(RecordContainerRead(parsed.get(), 6, &outValue, 8), 0);
    // Comparing as a C string is possible because the record was stored with sizeof text,
    // terminator included.
    EXPECT_STREQ(outText, text);
    EXPECT_EQ(outValue, value);
  }
}

// A record's whole data block deciphered with its own key, independently of
// the block helpers: the element bytes followed by the zero padding.
std::vector<uint8_t> DecipherAll(const ContainerRecord* pRecord) {
  // Data is held in whole blocks, so 15 element bytes occupy 16. The result includes the padding,
  // which RecordContainerRead does not return.
  uint64_t length = RoundUpToMultiple(pRecord->elementSize * pRecord->elementCount, 8);
  std::vector<uint8_t> plain(static_cast<size_t>(length));
  // The 0 selects deciphering. EXPECT is used because ASSERT cannot return from a function that
  // yields a value.
  EXPECT_GE(DesCryptEcb(pRecord->schedule, pRecord->data, static_cast<int32_t>(length), 0, plain.data()), 0);
  return plain;
}

// Returns NULL both for an absent id and for an id the lookup refuses. The record still belongs to
// the container and must not be freed by the caller.
ContainerRecord* RecordOf(RecordContainer* pContainer, int32_t id) {
  ContainerRecord** link = RecordContainerFindLink(&pContainer->head, id);
  return link != nullptr ? *link : nullptr;
}

TEST(RecordContainerTest, RoundingToMultiples) {
  struct Case {
    uint64_t n, m, down, up;
  };
  // The multiple need not be a power of two: 10 by 3 gives 9 and 12. An exact multiple stays put
  // in both directions. The last row rounds up to the largest multiple of 8 that 64 bits can hold,
  // so it would expose a calculation that wraps there.
  const Case cases[] = {
      {0, 8, 0, 0},   {1, 8, 0, 8},     {7, 8, 0, 8},    {8, 8, 8, 8},
      {9, 8, 8, 16},  {15, 8, 8, 16},   {16, 8, 16, 16}, {10, 3, 9, 12},
      {5, 1, 5, 5},   {0xFFFFFFFFFFFFFFF7u, 8, 0xFFFFFFFFFFFFFFF0u, 0xFFFFFFFFFFFFFFF8u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundDownToMultiple(c.n, c.m), c.down) << c.n << " by " << c.m;
    EXPECT_EQ(RoundUpToMultiple(c.n, c.m), c.up) << c.n << " by " << c.m;
  }
}

// The partial-block helpers on a record of three blocks: each reads or
// writes exactly the bytes it names, at the block's head or its tail, and
// what they write reads back through the container.
TEST(RecordContainerTest, PartialBlockHeadsAndTailsReadAndWriteTheirBytesOnly) {
  auto c = NewContainer();
  std::vector<uint8_t> model(24);
  for (size_t i = 0; i < model.size(); ++i) model[i] = static_cast<uint8_t>(0x30 + i);
  ASSERT_EQ(RecordContainerPut(c.get(), 1, model.data(), 1, model.size()), 0);
  ContainerRecord* pRecord = RecordOf(c.get(), 1);
  ASSERT_NE(pRecord, nullptr);
  uint8_t fill = 0x80;
  // block is a byte offset, not an index: 0, 8 and 16. n stops at 7 because a full block is not a
  // partial one.
  for (uint64_t block = 0; block < 24; block += 8) {
    for (size_t n = 1; n <= 7; ++n) {
      uint8_t out[9];
      std::memset(out, 0xEE, sizeof out);
      ASSERT_EQ(ContainerRecordReadBlockHead(pRecord, block, out, n), 0);
      EXPECT_EQ(std::memcmp(out, model.data() + block, n), 0) << block << " head " << n;
      EXPECT_EQ(out[n], 0xEE) << "nothing past the n bytes";
      std::memset(out, 0xEE, sizeof out);
      // The tail is the last n bytes of the block. For block 8 and n = 3 these are bytes 13 to 15,
      // which is where block + 8 - n points.
      ASSERT_EQ(ContainerRecordReadBlockTail(pRecord, block, out, n), 0);
      EXPECT_EQ(std::memcmp(out, model.data() + block + 8 - n, n), 0) << block << " tail " << n;
      EXPECT_EQ(out[n], 0xEE) << "nothing past the n bytes";

      uint8_t bytes[7];
      // The loops draw 168 values from fill, running from 0x80 through the wrap to 0x27. None
      // repeats and none lies in the initial 0x30 to 0x47, so a write that did nothing could not
      // match the model by chance.
      for (size_t k = 0; k < n; ++k) bytes[k] = fill++;
      ASSERT_EQ(ContainerRecordWriteBlockHead(pRecord, block, 24, bytes, n), 0);
      std::memcpy(model.data() + block, bytes, n);
      for (size_t k = 0; k < n; ++k) bytes[k] = fill++;
      // For n above 4 the two writes overlap: with n = 5 the head covers bytes 0 to 4 and the tail
      // 3 to 7. The tail comes second and wins, so the model has to be updated in the same order.
      ASSERT_EQ(ContainerRecordWriteBlockTail(pRecord, block, 24, bytes, n), 0);
      std::memcpy(model.data() + block + 8 - n, bytes, n);
      // Reading the whole record also catches damage to the rest of the block and to its
      // neighbours.
      std::vector<uint8_t> read(model.size());
      ASSERT_EQ(RecordContainerRead(c.get(), 1, read.data(), read.size()), 0);
      ASSERT_EQ(read, model) << block << " " << n;
    }
  }
  // A block at or past the end of the enciphered data is taken as zeros:
  // whatever the data block holds there is not deciphered into the result.
  ASSERT_EQ(ContainerRecordWritePartialBlock(pRecord, 16, 16, 2, model.data(), 3), 0);
  // The record is deciphered directly to see the whole last block. Three bytes were written at
  // offset 2, and the other five must be zeros instead of the values stored there before.
  std::vector<uint8_t> plain = DecipherAll(pRecord);
  const uint8_t expected[8] = {0, 0, model[0], model[1], model[2], 0, 0, 0};
  EXPECT_EQ(std::memcmp(plain.data() + 16, expected, 8), 0);
  EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 16, model.begin())) << "the blocks before are untouched";
}

// Element writes and appends of every element size from 1 to 17 against a
// plain model: whole reads, element reads, the enciphered zero padding after
// the last element, and the record carried through a blob.
TEST(RecordContainerTest, ElementWritesAndAppendsAgreeWithAPlainModel) {
  struct Case {
    uint64_t size, count, appended;
  };
  std::vector<Case> cases;
  // Sizes 1 to 17 cover elements smaller than a block, exactly one or two blocks long, and just
  // over either. The counts vary where the appended data starts within a block.
  for (uint64_t size = 1; size <= 17; ++size) {
    cases.push_back({size, 1, 1});
    cases.push_back({size, 3, 5});
    cases.push_back({size, 8, 2});
  }
  uint8_t next = 1;
  for (const Case& k : cases) {
    auto c = NewContainer();
    std::vector<uint8_t> model(k.size * k.count);
    for (auto& b : model) b = next++;
    ASSERT_EQ(RecordContainerPut(c.get(), 9, model.data(), k.size, k.count), 0);
    std::vector<uint8_t> element(k.size);
    // Only every second element is rewritten. Those between must keep their bytes, even where they
    // share a block with a rewritten one.
    for (uint64_t i = 0; i < k.count; i += 2) {
      for (auto& b : element) b = next++;
      ASSERT_EQ(RecordContainerWriteElement(c.get(), 9, element.data(), k.size, i), 0) << k.size << " at " << i;
      std::copy(element.begin(), element.end(), model.begin() + static_cast<std::ptrdiff_t>(i * k.size));
    }
    std::vector<uint8_t> more(k.size * k.appended);
    for (auto& b : more) b = next++;
    // The append starts at byte size x count. With size 3 and count 3 that is byte 9, inside the
    // second block; with size 8 it is always a block boundary.
    ASSERT_EQ(RecordContainerAppend(c.get(), 9, more.data(), k.size, k.appended), 0) << k.size;
    model.insert(model.end(), more.begin(), more.end());
    const uint64_t count = k.count + k.appended;

    // The same checks serve the live container and the one parsed from its blob. An ASSERT in here
    // leaves only the lambda, so the test goes on with its next step.
    auto check = [&](RecordContainer* pContainer, const char* where) {
      uint64_t size = 0, n = 0;
      ASSERT_EQ(RecordContainerGetInfo(pContainer, 9, &size, &n), 0) << where;
      EXPECT_EQ(size, k.size) << where;
      EXPECT_EQ(n, count) << where;
      std::vector<uint8_t> read(model.size() + 3, 0xEE);
      ASSERT_EQ(RecordContainerRead(pContainer, 9, read.data(), model.size()), 0) << where;
      EXPECT_TRUE(std::equal(model.begin(), model.end(), read.begin())) << where << " size " << k.size;
      EXPECT_EQ(read[model.size()], 0xEE) << where;
      for (uint64_t i = 0; i < count; ++i) {
        std::vector<uint8_t> out(k.size + 1, 0xEE);
        ASSERT_EQ(RecordContainerReadElement(pContainer, 9, out.data(), k.size, i), 0) << where << " " << i;
        EXPECT_TRUE(std::equal(out.begin(), out.end() - 1, model.begin() + static_cast<std::ptrdiff_t>(i * k.size)))
            << where << " size " << k.size << " element " << i;
        EXPECT_EQ(out.back(), 0xEE) << where;
      }
      // Padding is invisible through the container's own reads, so the data is deciphered
      // directly. GetInfo has succeeded by now, so the record exists and RecordOf does not return
      // NULL.
      std::vector<uint8_t> plain = DecipherAll(RecordOf(pContainer, 9));
      ASSERT_EQ(plain.size(), RoundUpToMultiple(model.size(), 8)) << where;
      EXPECT_TRUE(std::equal(model.begin(), model.end(), plain.begin())) << where;
      // When the element bytes already fill their last block there is no padding and this loop
      // does not run.
      for (size_t i = model.size(); i < plain.size(); ++i) EXPECT_EQ(plain[i], 0) << where << " padding " << i;
    };
    check(c.get(), "in memory");
    std::vector<uint8_t> blob = Serialize(c.get());
    // One record makes the size easy to predict: size 3 with 3 + 5 elements is 24 bytes of data,
    // giving a blob of 60.
    ASSERT_EQ(blob.size(), 12 + 24 + RoundUpToMultiple(model.size(), 8));
    ContainerPtr parsed(RecordContainerParse(blob.data(), blob.size()));
    ASSERT_NE(parsed, nullptr) << k.size;
    check(parsed.get(), "parsed");
  }
}

// Every refused element call returns -1 and leaves the record as it was.
TEST(RecordContainerTest, RefusedElementCallsChangeNothing) {
  auto c = NewContainer();
  const uint8_t data[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  ASSERT_EQ(RecordContainerPut(c.get(), 2, data, 5, 3), 0);
  // The buffer is all zeros while the record's bytes are not, so a write wrongly accepted from it
  // would change what is read at the end.
  uint8_t buffer[32] = {};
  uint64_t size = 0, count = 0;
  RecordContainer* pc = c.get();
  struct Case {
    const char* what;
    int32_t result;
  };
  // The calls run in order while this table is built, before any result is checked. In the
  // oversized appends, 5 x 0xFFFFFFFFFFFFFFFF wraps to 0xFFFFFFFFFFFFFFFB, whereas 5 x
  // 0x3333333333333333 is exactly 0xFFFFFFFFFFFFFFFF and does not wrap until the existing 15 bytes
  // are added. A check of the product alone would miss the second.
  const Case cases[] = {
      {"info of a NULL container", RecordContainerGetInfo(nullptr, 2, &size, &count)},
      {"info of an absent id", RecordContainerGetInfo(pc, 3, &size, &count)},
      {"info of a negative id", RecordContainerGetInfo(pc, -2, &size, &count)},
      {"info without a size", RecordContainerGetInfo(pc, 2, nullptr, &count)},
      {"info without a count", RecordContainerGetInfo(pc, 2, &size, nullptr)},
      {"read from a NULL container", RecordContainerReadElement(nullptr, 2, buffer, 5, 0)},
      {"read of an absent id", RecordContainerReadElement(pc, 3, buffer, 5, 0)},
      {"read into NULL", RecordContainerReadElement(pc, 2, nullptr, 5, 0)},
      {"read of size 0", RecordContainerReadElement(pc, 2, buffer, 0, 0)},
      {"read of another size", RecordContainerReadElement(pc, 2, buffer, 3, 0)},
      {"read at the count", RecordContainerReadElement(pc, 2, buffer, 5, 3)},
      {"write into a NULL container", RecordContainerWriteElement(nullptr, 2, buffer, 5, 0)},
      {"write to an absent id", RecordContainerWriteElement(pc, 3, buffer, 5, 0)},
      {"write to a negative id", RecordContainerWriteElement(pc, -2, buffer, 5, 0)},
      {"write from NULL", RecordContainerWriteElement(pc, 2, nullptr, 5, 0)},
      {"write of size 0", RecordContainerWriteElement(pc, 2, buffer, 0, 0)},
      {"write of another size", RecordContainerWriteElement(pc, 2, buffer, 6, 0)},
      {"write at the count", RecordContainerWriteElement(pc, 2, buffer, 5, 3)},
      {"write far past the count", RecordContainerWriteElement(pc, 2, buffer, 5, 0xFFFFFFFFFFFFFFFFu)},
      {"append to a NULL container", RecordContainerAppend(nullptr, 2, buffer, 5, 1)},
      {"append to a negative id", RecordContainerAppend(pc, -2, buffer, 5, 1)},
      {"append from NULL", RecordContainerAppend(pc, 2, nullptr, 5, 1)},
      {"append of size 0", RecordContainerAppend(pc, 2, buffer, 0, 1)},
      {"append of no elements", RecordContainerAppend(pc, 2, buffer, 5, 0)},
      {"append of another size", RecordContainerAppend(pc, 2, buffer, 4, 1)},
      // Counts whose byte total cannot exist: the record's count must not wrap.
      {"append of a count that wraps the total", RecordContainerAppend(pc, 2, buffer, 5, 0xFFFFFFFFFFFFFFFFu)},
      {"append of a count past every record", RecordContainerAppend(pc, 2, buffer, 5, 0x3333333333333333u)},
      {"append of a new record too large", RecordContainerAppend(pc, 4, buffer, 5, 0xFFFFFFFFFFFFFFFFu)},
  };
  for (const Case& k : cases) EXPECT_EQ(k.result, -1) << k.what;
  ASSERT_EQ(RecordContainerGetInfo(pc, 2, &size, &count), 0);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(count, 3u);
  uint8_t out[15];
  ASSERT_EQ(RecordContainerRead(pc, 2, out, sizeof out), 0);
  EXPECT_EQ(std::memcmp(out, data, sizeof data), 0);
  // The refused append to absent id 4 must not leave a new, empty record behind.
  EXPECT_EQ(RecordOf(pc, 4), nullptr);
  EXPECT_EQ(c->head->next, nullptr);
}

// Every truncation and a few thousand seeded bit flips of a real blob parse
// to NULL or to a container, never crash, and leak nothing.
TEST(RecordContainerFuzzTest, TruncationsAndBitFlipsParseSafely) {
  auto c = NewContainer();
  uint8_t keys[16];
  for (int i = 0; i < 16; ++i) keys[i] = static_cast<uint8_t>(i * 17);
  ASSERT_EQ(RecordContainerPut(c.get(), 1, keys, 8, 1), 0);
  ASSERT_EQ(RecordContainerPut(c.get(), 2, keys + 8, 8, 1), 0);
  // Thirteen bytes are padded to 16, so the blob also contains a record with padding. It is 116
  // bytes long in all: 12, three times 24, then 8, 8 and 16.
  ASSERT_EQ(RecordContainerPut(c.get(), 3, keys, 1, 13), 0);
  std::vector<uint8_t> blob = Serialize(c.get());
  // Every proper prefix has to be refused, from no bytes at all to just one missing.
  for (size_t n = 0; n < blob.size(); ++n) {
    ContainerPtr parsed(RecordContainerParse(blob.data(), n));
    EXPECT_EQ(parsed, nullptr) << "truncated to " << n;
  }
  // The fixed seed gives the same damage on each run, so a failing round can be repeated.
  std::mt19937 flips(2024);
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint8_t> damaged = blob;
    int count = 1 + static_cast<int>(flips() % 3);
    // Two flips in a round may hit the same bit and cancel out, so a round can also parse the
    // undamaged blob.
    for (int k = 0; k < count; ++k) damaged[flips() % damaged.size()] ^= static_cast<uint8_t>(1u << (flips() % 8));
    ContainerPtr parsed(RecordContainerParse(damaged.data(), damaged.size()));
    // Neither outcome is an error for a single round; what matters is that the parse ends cleanly
    // under the sanitizer. Of the 116 bytes 32 are record data, so accepted blobs are expected
    // over 4,000 rounds.
    if (parsed != nullptr) ++accepted;
  }
  // A flip inside the enciphered record data is not detected: that parse
  // succeeds with a record whose content differs.
  EXPECT_GT(accepted, 0);
  // The length is that of a valid empty blob, so it is the NULL pointer that causes the refusal.
  EXPECT_EQ(RecordContainerParse(nullptr, 12), nullptr);
}

}  // namespace
