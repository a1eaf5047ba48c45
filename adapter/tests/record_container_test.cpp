// The secure record container: put, read and replace, element reads and
// writes across block boundaries, appends, deletes, the blob's masked length
// and record order, and parsing of every truncation and of bit-flipped
// blobs (no crash, no leak: the suites run under AddressSanitizer).
#include "adapter/adapter_private.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace yadapter;

struct ContainerDeleter {
  void operator()(RecordContainer* p) const { RecordContainerFree(p); }
};
using ContainerPtr = std::unique_ptr<RecordContainer, ContainerDeleter>;

ContainerPtr NewContainer() { return ContainerPtr(RecordContainerCreate()); }

std::vector<uint8_t> Serialize(const RecordContainer* pContainer) {
  uint64_t size = 0;
  uint8_t* blob = RecordContainerSerialize(pContainer, &size);
  std::vector<uint8_t> bytes;
  if (blob != nullptr) bytes.assign(blob, blob + size);
  WipeAndFree(blob, static_cast<size_t>(size));
  return bytes;
}

TEST(RecordContainerTest, PutStoresEncipheredPaddedDataAndReadReturnsExactlyIt) {
  auto c = NewContainer();
  const uint8_t data[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  ASSERT_EQ(RecordContainerPut(c.get(), 7, data, 5, 3), 0);
  ASSERT_NE(c->head, nullptr);
  EXPECT_NE(std::memcmp(c->head->data, data, 15), 0) << "held enciphered";
  uint8_t out[20];
  std::memset(out, 0xEE, sizeof out);
  ASSERT_EQ(RecordContainerRead(c.get(), 7, out, 15), 0);
  EXPECT_EQ(std::memcmp(out, data, 15), 0);
  EXPECT_EQ(out[15], 0xEE) << "nothing past size x count is written";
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
  ASSERT_EQ(RecordContainerPut(c.get(), 1, &second, 4, 1), 0);
  ASSERT_EQ(RecordContainerRead(c.get(), 1, &out, 4), 0);
  EXPECT_EQ(out, second);
  EXPECT_EQ(c->head->next, nullptr) << "ids stay unique";
  // A refused put (zero count) changes nothing.
  EXPECT_EQ(RecordContainerPut(c.get(), 1, &first, 4, 0), -1);
  EXPECT_EQ(RecordContainerPut(c.get(), -1, &first, 4, 1), -1);
  ASSERT_EQ(RecordContainerRead(c.get(), 1, &out, 4), 0);
  EXPECT_EQ(out, second);
}

TEST(RecordContainerTest, ElementsAreReadWrittenAndAppendedAcrossBlocks) {
  auto c = NewContainer();
  std::vector<uint8_t> expected;
  uint8_t element[3];
  for (int i = 0; i < 5; ++i) {
    for (int k = 0; k < 3; ++k) element[k] = static_cast<uint8_t>(10 * i + k);
    expected.insert(expected.end(), element, element + 3);
  }
  ASSERT_EQ(RecordContainerPut(c.get(), 3, expected.data(), 3, 5), 0);
  // Element 2 covers bytes 6..8, across the first block boundary.
  const uint8_t replacement[3] = {0xA1, 0xA2, 0xA3};
  ASSERT_EQ(RecordContainerWriteElement(c.get(), 3, replacement, 3, 2), 0);
  std::memcpy(expected.data() + 6, replacement, 3);
  // Appending 6 elements grows 15 bytes to 33 (data 40).
  std::vector<uint8_t> more(18);
  for (size_t i = 0; i < more.size(); ++i) more[i] = static_cast<uint8_t>(0xC0 + i);
  ASSERT_EQ(RecordContainerAppend(c.get(), 3, more.data(), 3, 6), 0);
  expected.insert(expected.end(), more.begin(), more.end());
  std::vector<uint8_t> out(expected.size());
  ASSERT_EQ(RecordContainerRead(c.get(), 3, out.data(), out.size()), 0);
  EXPECT_EQ(out, expected);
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
  ContainerRecord** link = RecordContainerFindLink(&c->head, 9);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(*link, nullptr) << "an absent id gives the terminating link";
  EXPECT_EQ(RecordContainerFindLink(&c->head, -1), nullptr);
  EXPECT_EQ(RecordContainerFindLink(nullptr, 1), nullptr);
  EXPECT_EQ(RecordContainerDelete(c.get(), 9), 1);
  EXPECT_EQ(RecordContainerDelete(c.get(), 1), 0);
  EXPECT_EQ(RecordContainerDelete(c.get(), 1), 1);
  EXPECT_EQ(RecordContainerDelete(nullptr, 1), -1);
  EXPECT_EQ((*RecordContainerFindLink(&c->head, 2))->id, 2);
}

TEST(RecordContainerTest, AnEmptyContainerSerialisesToItsMaskAlone) {
  auto c = NewContainer();
  std::vector<uint8_t> blob = Serialize(c.get());
  ASSERT_EQ(blob.size(), 12u);
  uint64_t key = 0;
  for (int i = 0; i < 8; ++i) key = key << 8 | blob[i];
  uint32_t mask = static_cast<uint32_t>(key >> 3);
  uint32_t field = static_cast<uint32_t>(blob[8]) | static_cast<uint32_t>(blob[9]) << 8 |
                   static_cast<uint32_t>(blob[10]) << 16 | static_cast<uint32_t>(blob[11]) << 24;
  EXPECT_EQ(field, mask);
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
  ASSERT_EQ(a.size(), 12u + 24 + 16 + 24 + 8);
  EXPECT_NE(a, b) << "a fresh blob key each time";
  for (const auto* blob : {&a, &b}) {
    ContainerPtr parsed(RecordContainerParse(blob->data(), blob->size()));
    ASSERT_NE(parsed, nullptr);
    ASSERT_NE(parsed->head, nullptr);
    EXPECT_EQ(parsed->head->id, 5) << "reverse of the blob's order (6, 5)";
    char outText[sizeof text];
    uint64_t outValue = 0;
    ASSERT_EQ(RecordContainerRead(parsed.get(), 5, outText, sizeof outText), 0);
    ASSERT_EQ(RecordContainerRead(parsed.get(), 6, &outValue, 8), 0);
    EXPECT_STREQ(outText, text);
    EXPECT_EQ(outValue, value);
  }
}

// Every truncation and a few thousand seeded bit flips of a real blob parse
// to NULL or to a container, never crash, and leak nothing.
TEST(RecordContainerFuzzTest, TruncationsAndBitFlipsParseSafely) {
  auto c = NewContainer();
  uint8_t keys[16];
  for (int i = 0; i < 16; ++i) keys[i] = static_cast<uint8_t>(i * 17);
  ASSERT_EQ(RecordContainerPut(c.get(), 1, keys, 8, 1), 0);
  ASSERT_EQ(RecordContainerPut(c.get(), 2, keys + 8, 8, 1), 0);
  ASSERT_EQ(RecordContainerPut(c.get(), 3, keys, 1, 13), 0);
  std::vector<uint8_t> blob = Serialize(c.get());
  for (size_t n = 0; n < blob.size(); ++n) {
    ContainerPtr parsed(RecordContainerParse(blob.data(), n));
    EXPECT_EQ(parsed, nullptr) << "truncated to " << n;
  }
  std::mt19937 flips(2024);
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint8_t> damaged = blob;
    int count = 1 + static_cast<int>(flips() % 3);
    for (int k = 0; k < count; ++k) damaged[flips() % damaged.size()] ^= static_cast<uint8_t>(1u << (flips() % 8));
    ContainerPtr parsed(RecordContainerParse(damaged.data(), damaged.size()));
    if (parsed != nullptr) ++accepted;
  }
  // A flip inside the enciphered record data is not detected: that parse
  // succeeds with a record whose content differs.
  EXPECT_GT(accepted, 0);
  EXPECT_EQ(RecordContainerParse(nullptr, 12), nullptr);
}

}  // namespace
