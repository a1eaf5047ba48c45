// NIST_Com: building, the header count, the key and value rules, the
// protected header, parsing and saving the text form, and every NIST_COM
// text of NIST's distribution.
#include "media/formats/tests/wsq_test_support.h"
#include "testing/shared.h"
#include "testing/temp_name.h"

#include <filesystem>

namespace {

using namespace wsqtest;

std::string Saved(HYObject hBlock) {
  const Bytes bytes = SaveComment(hBlock);
  return std::string(bytes.begin(), bytes.end());
}

// The length is passed explicitly, so the text needs no terminator. A non-null pSize receives the
// number of bytes the parser took.
YResult Parse(const std::string& text, Ref* pBlock, YSizeType* pSize = nullptr) {
  return YNistComCreateFromMemory(text.data(), text.size(), 0, pSize, pBlock->out());
}

YInt32 Count(HYObject hBlock) {
  // Starts at -1, which no block can report, since the header itself counts as one pair.
  YInt32 count = -1;
  Y_EXPECT_OK(YNistComGetCount(hBlock, &count));
  return count;
}

TEST(NistCom, BuildsAndKeepsTheCount) {
  Ref block;
  Y_ASSERT_OK(YNistComCreate(0, block.out()));
  // The number in the header includes the header's own line, so an empty block says 1 and one
  // added pair makes it 2.
  EXPECT_EQ("NIST_COM 1\n", Saved(block.get()));
  Y_ASSERT_OK(YNistComAddA(block.get(), "PPI", "500"));
  EXPECT_EQ("NIST_COM 2\nPPI 500\n", Saved(block.get()));
  // Index 0 is the header, so the first added pair is at 1.
  Y_ASSERT_OK(YNistComRemoveAt(block.get(), 1));
  EXPECT_EQ("NIST_COM 1\n", Saved(block.get()));
  // Duplicates: Add keeps both, Get and Set take the first.
  Y_ASSERT_OK(YNistComAddA(block.get(), "A", "1"));
  Y_ASSERT_OK(YNistComAddA(block.get(), "A", "2"));
  EXPECT_EQ("1", Value(block.get(), "A"));
  // Set replaces the value of the first A and leaves the second alone. For B, which is absent, it
  // appends a pair; the null value is saved as an empty one, with the blank after the key kept.
  // Header, A, A and B make 4.
  Y_ASSERT_OK(YNistComSetValueA(block.get(), "A", "3"));
  Y_ASSERT_OK(YNistComSetValueA(block.get(), "B", nullptr));
  EXPECT_EQ("NIST_COM 4\nA 3\nA 2\nB \n", Saved(block.get()));
  EXPECT_EQ("<none>", Value(block.get(), "C"));
  EXPECT_EQ("<none>", Value(block.get(), ""));
  // Insert and replace by index.
  Str key, value;
  Y_ASSERT_OK(YStringCreateA("X", -1, key.out()));
  Y_ASSERT_OK(YStringCreateA("9", -1, value.out()));
  YNameStringPair pair{key.h, value.h};
  // The insert moves "A 3" from index 1 to 2, where the next call overwrites it. The count
  // therefore rises by one, to 5, although the same pair is used twice.
  Y_ASSERT_OK(YNistComInsertPair(block.get(), 1, &pair));
  Y_ASSERT_OK(YNistComSetPair(block.get(), 2, &pair));
  EXPECT_EQ("NIST_COM 5\nX 9\nX 9\nA 2\nB \n", Saved(block.get()));
  // Index 3 is "A 2": the header is at 0 and the two X pairs at 1 and 2.
  YNameStringPair got{};
  Y_ASSERT_OK(YNistComGetPair(block.get(), 3, &got));
  Str gotKey, gotValue;
  gotKey.h = got.Key;
  gotValue.h = got.Value;
  EXPECT_EQ("A", ytest::TextA(gotKey.h));
  EXPECT_EQ("2", ytest::TextA(gotValue.h));
  Y_ASSERT_OK(YNistComClear(block.get()));
  EXPECT_EQ("NIST_COM 1\n", Saved(block.get()));
  // Clearing a block that holds nothing but its header succeeds and keeps the header.
  Y_ASSERT_OK(YNistComClear(block.get()));
  EXPECT_EQ(1, Count(block.get()));
  // Clone and the object save.
  Y_ASSERT_OK(YNistComAddA(block.get(), "K", "V"));
  Ref clone;
  Y_ASSERT_OK(YObjectClone(block.get(), clone.out()));
  // Changing the original after cloning shows that the clone has its own list: it still counts 2
  // and lacks L.
  Y_ASSERT_OK(YNistComAddA(block.get(), "L", "W"));
  EXPECT_EQ("NIST_COM 2\nK V\n", Saved(clone.get()));
}

TEST(NistCom, RulesAndTheProtectedHeaderChangeNothing) {
  Ref block;
  Y_ASSERT_OK(YNistComCreate(0, block.out()));
  Y_ASSERT_OK(YNistComAddA(block.get(), "PPI", "500"));
  // Each refused call below is followed by a comparison with this text, so a change made before
  // the refusal would show.
  const std::string before = Saved(block.get());
  struct Case {
    const YWChar* key;
    const YWChar* value;
    YResult code;
    const char* message;
  };
  // The key and value rules with the code and message each one gives. An empty or reserved key is
  // an invalid argument, while whitespace or a non-ASCII character is a format error. NIST_COM is
  // reserved because the block keeps that pair itself.
  const Case cases[] = {
      {u"", u"1", Y_E_INVALID_ARGUMENT, "Key is empty"},
      {u"A B", u"1", Y_E_ARGUMENT_FORMAT, "Key contains whitespace"},
      {u"A\tB", u"1", Y_E_ARGUMENT_FORMAT, "Key contains whitespace"},
      {u"A\u00e9", u"1", Y_E_ARGUMENT_FORMAT, "Non-ASCII char in Key"},
      {u"A", u"1 2", Y_E_ARGUMENT_FORMAT, "Value contains whitespace"},
      {u"A", u"\u00e9", Y_E_ARGUMENT_FORMAT, "Non-ASCII char in Value"},
      {u"NIST_COM", u"3", Y_E_INVALID_ARGUMENT, "Key is reserved"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, YNistComAddW(block.get(), c.key, c.value));
    // The message must be read before the Set call, which fails as well and records its own error.
    EXPECT_STREQ(c.message, ytest::LastMessage().c_str());
    EXPECT_EQ(c.code, YNistComSetValueW(block.get(), c.key, c.value));
    EXPECT_EQ(before, Saved(block.get()));
  }
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YNistComAddW(block.get(), nullptr, u"1"));
  // Index 0 is the header's.
  Str key, value;
  Y_ASSERT_OK(YStringCreateA("X", -1, key.out()));
  Y_ASSERT_OK(YStringCreateA("1", -1, value.out()));
  YNameStringPair pair{key.h, value.h};
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YNistComSetPair(block.get(), 0, &pair));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YNistComInsertPair(block.get(), 0, &pair));
  // The block has 2 pairs, so 1 is the one index that can be removed; the header, the index past
  // the end and a negative one are refused. Insert is tried at 3, beyond the append position 2.
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YNistComRemoveAt(block.get(), 0));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YNistComRemoveAt(block.get(), 2));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YNistComRemoveAt(block.get(), -1));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YNistComInsertPair(block.get(), 3, &pair));
  EXPECT_EQ(before, Saved(block.get()));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNistComGetCount(nullptr, nullptr));
  YInt32 count = 0;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YNistComGetCount(nullptr, &count));
}

TEST(NistCom, ParsesTheTextForm) {
  struct Case {
    const char* text;
    YResult code;
    const char* saved;  // for a success
  };
  // The count decides how many lines are read: with 2, the line "B 2" is left alone. Words after
  // the value are dropped, leading blanks are skipped, and LF, CR LF and a lone CR all end a line.
  // A blank line where a pair is due, or fewer pairs than announced, is an end of stream. A first
  // line with the wrong key, or without a count of at least 1, is a format error. The largest
  // 32-bit count must simply run out of text.
  const Case cases[] = {
      {"NIST_COM 3\nA 1\nB\n", Y_OK, "NIST_COM 3\nA 1\nB \n"},
      {"NIST_COM 2\nA 1 extra\nB 2\n", Y_OK, "NIST_COM 2\nA 1\n"},
      {"NIST_COM 3\r\nA 1\r\n  B 2\r\n", Y_OK, "NIST_COM 3\nA 1\nB 2\n"},
      {"NIST_COM 2\rA 1\r", Y_OK, "NIST_COM 2\nA 1\n"},
      {"NIST_COM 03\nA 1\nB 2", Y_OK, "NIST_COM 03\nA 1\nB 2\n"},
      {"NIST_COM 3\nA 1\n\nB 2\n", Y_E_END_OF_STREAM, nullptr},
      {"NIST_COM 3\nA 1\n", Y_E_END_OF_STREAM, nullptr},
      {"NIST_COM\nA 1\n", Y_E_FILE_FORMAT, nullptr},
      {"NIST_COM 0\n", Y_E_FILE_FORMAT, nullptr},
      {"NIST_COM x\n", Y_E_FILE_FORMAT, nullptr},
      {"NIST_COM -5\n", Y_E_FILE_FORMAT, nullptr},
      {"nist_com 1\n", Y_E_FILE_FORMAT, nullptr},
      {"NIST_COMX 1\n", Y_E_FILE_FORMAT, nullptr},
      {"", Y_E_END_OF_STREAM, nullptr},
      {"NIST_COM 2147483647\nA 1\n", Y_E_END_OF_STREAM, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Ref block;
    EXPECT_EQ(c.code, Parse(c.text, &block));
    if (c.code == Y_OK) {
      EXPECT_EQ(c.saved, Saved(block.get()));
    } else {
      // A failed parse must hand out no partly filled block.
      EXPECT_EQ(nullptr, block.get());
    }
  }
  // The header keeps its written form until an operation rewrites it.
  Ref block;
  Y_ASSERT_OK(Parse("NIST_COM 03\nA 1\nB 2\n", &block));
  // Adding a pair rewrites the header from the real count, so "03" becomes "4" and loses its
  // leading zero.
  Y_ASSERT_OK(YNistComAddA(block.get(), "C", "3"));
  EXPECT_EQ("NIST_COM 4\nA 1\nB 2\nC 3\n", Saved(block.get()));
}

TEST(NistCom, ParsesEveryNistText) {
  WSQ_REQUIRE_DATA();
  // Counted so that the test cannot pass by finding no files; the total is checked after the loop.
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DataPath("nist/imgtools"))) {
    if (entry.path().extension() != ".ncm") continue;
    ++files;
    SCOPED_TRACE(entry.path().string());
    const Bytes bytes = ReadFile(entry.path().string());
    Ref block;
    Y_ASSERT_OK(YNistComCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, block.out()));
    Str header;
    Y_ASSERT_OK(YNistComGetValueA(block.get(), "NIST_COM", header.out()));
    // The header's value is compared as text, so it must equal the pair count without leading
    // zeros.
    EXPECT_EQ(std::to_string(Count(block.get())), ytest::TextA(header.h));
    // Saving and parsing again gives the same keys and values.
    const Bytes saved = SaveComment(block.get());
    Ref again;
    Y_ASSERT_OK(YNistComCreateFromMemory(saved.data(), saved.size(), 0, nullptr, again.out()));
    EXPECT_EQ(saved, SaveComment(again.get()));
    // Each value is the first word of its line.
    for (YInt32 i = 1; i < Count(block.get()); ++i) {
      YNameStringPair pair{};
      Y_ASSERT_OK(YNistComGetPair(block.get(), i, &pair));
      Str key, value;
      key.h = pair.Key;
      value.h = pair.Value;
      EXPECT_EQ(std::string::npos, ytest::TextA(value.h).find(' '));
      EXPECT_FALSE(ytest::TextA(key.h).empty());
    }
  }
  EXPECT_EQ(35u, files);
  // The raw finger text: runs of blanks, "PPI -1" and the misspelt key.
  Ref block;
  const Bytes raw = ReadFile(DataPath("nist/imgtools/execs/djpeglsd/sd04_nist.ncm"));
  Y_ASSERT_OK(YNistComCreateFromMemory(raw.data(), raw.size(), 0, nullptr, block.out()));
  EXPECT_NE("<none>", Value(block.get(), "HISTORY"));
}

TEST(NistCom, FilesAndBuffers) {
  Ref block;
  Y_ASSERT_OK(YNistComCreate(0, block.out()));
  Y_ASSERT_OK(YNistComAddA(block.get(), "PPI", "500"));
  const std::string path = ytest::ProcessTempPath("ymedia_wsq_nistcom.ncm");
  Y_ASSERT_OK(YNistComSaveToFileA(block.get(), path.c_str()));
  Ref read;
  Y_ASSERT_OK(YNistComCreateFromFileA(path.c_str(), 0, read.out()));
  EXPECT_EQ(Saved(block.get()), Saved(read.get()));
  // With the file gone, the next load must fail.
  std::remove(path.c_str());
  EXPECT_NE(Y_OK, YNistComCreateFromFileA(path.c_str(), 0, read.out()));
  // The reference held the block read earlier; after the failed load it must be null and not still
  // show that block.
  EXPECT_EQ(nullptr, read.get());
  // The size taken from a buffer.
  YSizeType size = 0;
  Y_ASSERT_OK(Parse("NIST_COM 1\n", &read, &size));
  // Ten characters and the line feed make 11, so the line end belongs to the size.
  EXPECT_EQ(11u, size);
}

}  // namespace
