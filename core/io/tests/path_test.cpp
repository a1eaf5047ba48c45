// Tests of the path operations under both rule sets (Windows and POSIX, on
// every host), the host-rule public functions with their char and wide forms,
// validation, the argument checks, and the temporary directory and files.
#include "core/io/io_private.h"
#include "core/runtime/tests/test_support.h"
#include "core/text/tests/string_test_support.h"
#include "core/types/types_private.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using ycore::PathRules;
using ytest::ExpectLastError;
using ytest::Str;
using ytest::TakeTextOrNullW;

// One row of a table for an operation that takes one path and gives one string. The rule set is
// part of the row, so Windows and POSIX expectations stand side by side and both run on any host.
struct UnaryCase {
  PathRules rules;
  const char16_t* path;  // nullptr: NULL
  // The text after TakeTextOrNullW, so an empty result is u"" here, while a NULL result would have
  // to be written as u"<NULL>".
  const char16_t* expected;
};

// Builds the label that failed checks print, for example "windows C:\dir". A null path is spelled
// out here, because Narrow must get real text.
std::string Describe(PathRules rules, const char16_t* path) {
  return std::string(rules == PathRules::Windows ? "windows " : "posix ") +
         (path == nullptr ? "<NULL>" : ytest::Narrow(path));
}

// Under the Windows rules a leading backslash or a letter followed by a colon makes a path rooted,
// so "C:x" is rooted but "1:" and "/x" are not. Under the POSIX rules a leading slash decides, and
// "C:x" is an ordinary relative name.
TEST(PathTest, RootedTest) {
  const struct { PathRules rules; const char16_t* path; bool rooted; } cases[] = {
      {PathRules::Windows, u"\\x", true},   {PathRules::Windows, u"C:", true},
      {PathRules::Windows, u"x:", true},    {PathRules::Windows, u"C:x", true},
      {PathRules::Windows, u"c:\\x", true}, {PathRules::Windows, u"/x", false},
      {PathRules::Windows, u"//server\\share", false}, {PathRules::Windows, u"1:", false},
      {PathRules::Windows, u"", false},     {PathRules::Windows, nullptr, false},
      {PathRules::Posix, u"/x", true},      {PathRules::Posix, u"/", true},
      {PathRules::Posix, u"\\x", false},    {PathRules::Posix, u"C:x", false},
      {PathRules::Posix, u"x/", false},     {PathRules::Posix, u"", false},
  };
  for (const auto& c : cases) {
    Str path(c.path);
    // Starts at a value that is neither of the expected answers, so a call that reports success
    // without writing its output fails the comparison.
    YBoolean rooted = 7;
    Y_ASSERT_OK(ycore::PathIsRooted(c.rules, path.h, &rooted)) << Describe(c.rules, c.path);
    EXPECT_EQ(rooted, c.rooted ? Y_TRUE : Y_FALSE) << Describe(c.rules, c.path);
  }
}

// A rooted second path replaces the first; otherwise the two are joined, with a separator put in
// unless the first already ends in one. Under the Windows rules a colon or a slash at the end also
// counts, so "C:" and "b" give "C:b". "/b" is not rooted there, so "a" and "/b" give "a\/b". Under
// the POSIX rules a backslash is an ordinary character, so "a\" and "b" give "a\/b". An empty or
// NULL side yields the other one, and two NULLs yield NULL.
TEST(PathTest, Combine) {
  const struct { PathRules rules; const char16_t* path1; const char16_t* path2; const char16_t* expected; } cases[] = {
      {PathRules::Windows, u"C:\\a", u"b", u"C:\\a\\b"},
      {PathRules::Windows, u"C:\\a\\", u"b", u"C:\\a\\b"},
      {PathRules::Windows, u"C:", u"b", u"C:b"},
      {PathRules::Windows, u"a/", u"b", u"a/b"},
      {PathRules::Windows, u"a", u"\\b", u"\\b"},
      {PathRules::Windows, u"a", u"D:b", u"D:b"},
      {PathRules::Windows, u"a", u"/b", u"a\\/b"},
      {PathRules::Windows, u"", u"b", u"b"},
      {PathRules::Windows, u"a", u"", u"a"},
      {PathRules::Windows, nullptr, nullptr, u"<NULL>"},
      {PathRules::Windows, u"a", nullptr, u"a"},
      {PathRules::Posix, u"/usr", u"lib", u"/usr/lib"},
      {PathRules::Posix, u"/usr/", u"lib", u"/usr/lib"},
      {PathRules::Posix, u"a", u"/b", u"/b"},
      {PathRules::Posix, u"a\\", u"b", u"a\\/b"},
      {PathRules::Posix, u"C:", u"b", u"C:/b"},
      {PathRules::Posix, u"a", u"C:b", u"a/C:b"},
      {PathRules::Posix, u"", u"b", u"b"},
      {PathRules::Posix, u"a", u"", u"a"},
  };
  for (const auto& c : cases) {
    Str path1(c.path1);
    Str path2(c.path2);
    // A handle that is not null and not real: the row with two NULL paths passes only if the call
    // itself writes NULL over it.
    HYString hValue = reinterpret_cast<HYString>(1);
    Y_ASSERT_OK(ycore::PathCombine(c.rules, path1.h, path2.h, &hValue)) << Describe(c.rules, c.path1);
    // The message swaps a null second path for empty text before Narrow sees it; Describe does the
    // same job for the first path.
    EXPECT_EQ(TakeTextOrNullW(hValue), c.expected)
        << Describe(c.rules, c.path1) << " + " << ytest::Narrow(c.path2 ? c.path2 : u"");
  }
}

// The result is the text before the last separator, without that separator: "C:\" gives "C:". A
// colon is a separator under the Windows rules, so "C:file" gives "C" and "a/b:c" gives "a/b",
// while the POSIX rules cut the latter at the slash and give "a". A path without a separator gives
// empty text, and so does NULL.
TEST(PathTest, DirectoryName) {
  const UnaryCase cases[] = {
      {PathRules::Windows, u"C:\\dir\\file.txt", u"C:\\dir"}, {PathRules::Windows, u"C:\\", u"C:"},
      {PathRules::Windows, u"C:file", u"C"},                  {PathRules::Windows, u"\\file", u""},
      {PathRules::Windows, u"a\\b\\c", u"a\\b"},              {PathRules::Windows, u"c", u""},
      {PathRules::Windows, nullptr, u""},                     {PathRules::Windows, u"a/b:c", u"a/b"},
      {PathRules::Posix, u"/usr/lib/x.so", u"/usr/lib"},      {PathRules::Posix, u"/x", u""},
      {PathRules::Posix, u"a\\b", u""},                       {PathRules::Posix, u"a/b:c", u"a"},
  };
  for (const auto& c : cases) {
    Str path(c.path);
    HYString hValue = nullptr;
    Y_ASSERT_OK(ycore::PathGetDirectoryName(c.rules, path.h, &hValue)) << Describe(c.rules, c.path);
    EXPECT_EQ(TakeTextOrNullW(hValue), c.expected) << Describe(c.rules, c.path);
  }
}

// The name is what follows the last separator, and the stem ends at the first dot of that name,
// not at the last: "dir\a.b.c" has the name "a.b.c" and the stem "a". A name that starts with a
// dot therefore has an empty stem, and a path that ends in a separator has an empty name and stem.
// NULL gives NULL here, unlike the directory name, which is empty for NULL.
TEST(PathTest, FileNameAndStem) {
  const struct { PathRules rules; const char16_t* path; const char16_t* name; const char16_t* stem; } cases[] = {
      {PathRules::Windows, u"a\\b\\c.txt", u"c.txt", u"c"},
      {PathRules::Windows, u"a\\b\\", u"", u""},
      {PathRules::Windows, u"name", u"name", u"name"},
      {PathRules::Windows, nullptr, u"<NULL>", u"<NULL>"},
      {PathRules::Windows, u"dir.d\\file", u"file", u"file"},
      {PathRules::Windows, u"dir\\a.b.c", u"a.b.c", u"a"},
      {PathRules::Windows, u".profile", u".profile", u""},
      {PathRules::Windows, u"C:tool.setup.exe", u"tool.setup.exe", u"tool"},
      {PathRules::Posix, u"/opt/tool.setup.exe", u"tool.setup.exe", u"tool"},
      {PathRules::Posix, u"dir.d/file", u"file", u"file"},
      {PathRules::Posix, u"a\\b.c", u"a\\b.c", u"a\\b"},
      {PathRules::Posix, u"/home/u/", u"", u""},
  };
  for (const auto& c : cases) {
    Str path(c.path);
    HYString hName = nullptr;
    HYString hStem = nullptr;
    Y_ASSERT_OK(ycore::PathGetFileName(c.rules, path.h, &hName));
    Y_ASSERT_OK(ycore::PathGetFileNameWithoutExtension(c.rules, path.h, &hStem));
    EXPECT_EQ(TakeTextOrNullW(hName), c.name) << Describe(c.rules, c.path);
    EXPECT_EQ(TakeTextOrNullW(hStem), c.stem) << Describe(c.rules, c.path);
  }
}

// The extension starts at the last dot, provided no separator follows it: in "a.b.c" the index is
// 3 and the extension ".c". In "a.b:c" the colon ends the search under the Windows rules, giving
// -1, but is plain text under the POSIX rules, giving index 1 and ".b:c". A dot at the very start
// or end still counts, so ".profile" has index 0 and "file." has the extension ".".
TEST(PathTest, Extension) {
  const struct { PathRules rules; const char16_t* path; YInt32 index; const char16_t* extension; } cases[] = {
      {PathRules::Windows, u"dir.d\\file", -1, u""},
      {PathRules::Windows, u"a.b.c", 3, u".c"},
      {PathRules::Windows, u"file.", 4, u"."},
      {PathRules::Windows, u".profile", 0, u".profile"},
      {PathRules::Windows, u"x:y.z", 3, u".z"},
      {PathRules::Windows, u"a.b:c", -1, u""},
      {PathRules::Windows, nullptr, -1, u""},
      {PathRules::Posix, u"a.b:c", 1, u".b:c"},
      {PathRules::Posix, u"dir.d/file", -1, u""},
      {PathRules::Posix, u"dir\\x.y", 5, u".y"},
  };
  for (const auto& c : cases) {
    Str path(c.path);
    // The outputs start at values that no row expects, so an output left unwritten shows up as a
    // failure.
    YInt32 index = 99;
    YBoolean has = 7;
    HYString hExtension = nullptr;
    Y_ASSERT_OK(ycore::PathGetExtensionIndex(c.rules, path.h, &index));
    Y_ASSERT_OK(ycore::PathHasExtension(c.rules, path.h, &has));
    Y_ASSERT_OK(ycore::PathGetExtension(c.rules, path.h, &hExtension));
    EXPECT_EQ(index, c.index) << Describe(c.rules, c.path);
    // The flag has no column of its own: it must agree with the index, where -1 means that there
    // is no extension.
    EXPECT_EQ(has, c.index >= 0 ? Y_TRUE : Y_FALSE) << Describe(c.rules, c.path);
    EXPECT_EQ(TakeTextOrNullW(hExtension), c.extension) << Describe(c.rules, c.path);
  }
}

// The old extension is cut at its last dot and the new one added, with a dot in front if it has
// none: "a.b.c" with "x" gives "a.b.x". An empty or NULL extension only cuts. A lone "." still
// gets a dot before it, so "a.txt" becomes "a..". An extension with several dots goes in whole,
// which turns "host.exe" into "host.y.ini".
TEST(PathTest, ChangeExtension) {
  const struct { PathRules rules; const char16_t* path; const char16_t* extension; const char16_t* expected; } cases[] = {
      {PathRules::Windows, u"a.b.c", u"x", u"a.b.x"},
      {PathRules::Windows, u"a", u".txt", u"a.txt"},
      {PathRules::Windows, u"a", u"txt", u"a.txt"},
      {PathRules::Windows, u"a.txt", u"", u"a"},
      {PathRules::Windows, u"a.txt", nullptr, u"a"},
      {PathRules::Windows, u"a.txt", u".", u"a.."},
      {PathRules::Windows, u"dir.d\\f", u"x", u"dir.d\\f.x"},
      {PathRules::Windows, u"C:\\bin\\host.exe", u".y.ini", u"C:\\bin\\host.y.ini"},
      {PathRules::Posix, u"/usr/bin/host", u".y.ini", u"/usr/bin/host.y.ini"},
      {PathRules::Posix, u"dir.d/f", u"x", u"dir.d/f.x"},
      {PathRules::Posix, u"dir\\f.txt", u"x", u"dir\\f.x"},
  };
  for (const auto& c : cases) {
    Str path(c.path);
    Str extension(c.extension);
    HYString hValue = nullptr;
    Y_ASSERT_OK(ycore::PathChangeExtension(c.rules, path.h, extension.h, &hValue));
    EXPECT_EQ(TakeTextOrNullW(hValue), c.expected) << Describe(c.rules, c.path);
  }
}

TEST(PathTest, ResultIsTheCallersOwnStringNeverTheWrappedBuffer) {
  // The whole input comes back as a string of its own, even when the input
  // was wrapped over a caller's buffer that changes afterwards.
  char16_t buffer[] = u"name";
  HYString hValue = nullptr;
  Y_ASSERT_OK(YPathGetFileNameW(buffer, &hValue));
  // The buffer is changed before the result is read; a result that still pointed into it would
  // read "Xame" instead of "name".
  buffer[0] = u'X';
  EXPECT_EQ(TakeTextOrNullW(hValue), u"name");
  // With an empty first path the second comes back whole, so this is the other case where sharing
  // the input would be tempting. The buffer holds "Xame" at the call and "XYme" afterwards, and
  // the result must keep the former.
  Y_ASSERT_OK(YPathCombineW(u"", buffer, &hValue));
  buffer[1] = u'Y';
  EXPECT_EQ(TakeTextOrNullW(hValue), u"Xame");
}

TEST(PathTest, HostFormsFollowTheHostRules) {
  HYString hValue = nullptr;
  YBoolean rooted = Y_FALSE;
#ifdef _WIN32
  Y_ASSERT_OK(YPathCombineA("C:\\a", "b", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"C:\\a\\b");
  Y_ASSERT_OK(YPathIsRootedW(u"C:x", &rooted));
  EXPECT_EQ(rooted, Y_TRUE);
#else
  Y_ASSERT_OK(YPathCombineA("/a", "b", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"/a/b");
  Y_ASSERT_OK(YPathIsRootedW(u"/x", &rooted));
  EXPECT_EQ(rooted, Y_TRUE);
#endif
  // Every char, wide and mixed form reaches the same operation.
  Str stem(u"dir/f");
  Y_ASSERT_OK(YPathCombineWithA(stem.h, "g", &hValue));
  // "dir/f" ends in no separator, so the host's own one is put in. The slash already inside the
  // path is kept as it is, also under the Windows rules.
  std::u16string expected = ycore::kHostPathRules == PathRules::Windows ? u"dir/f\\g" : u"dir/f/g";
  EXPECT_EQ(TakeTextOrNullW(hValue), expected);
  Y_ASSERT_OK(YPathCombineWithW(stem.h, u"g", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), expected);
  Str tail(u"g");
  Y_ASSERT_OK(YPathCombineAWithString("dir/f", tail.h, &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), expected);
  Y_ASSERT_OK(YPathCombineWWithString(u"dir/f", tail.h, &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), expected);
  Y_ASSERT_OK(YPathCombineW(u"dir/f", u"g", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), expected);

  // From here on the inputs use forward slashes, which both rule sets treat as separators, so one
  // expectation holds on every host.
  Y_ASSERT_OK(YPathGetDirectoryNameA("x/y", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"x");
  Y_ASSERT_OK(YPathGetDirectoryNameW(u"x/y", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"x");
  Y_ASSERT_OK(YPathGetFileNameA("x/y.z", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"y.z");
  // The same text is cut in two places: the stem "y" ends at the first dot, while the extension
  // ".w" below starts at the last one.
  Y_ASSERT_OK(YPathGetFileNameWithoutExtensionA("x/y.z.w", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"y");
  Y_ASSERT_OK(YPathGetFileNameWithoutExtensionW(u"x/y.z.w", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"y");
  Y_ASSERT_OK(YPathGetExtensionA("x/y.z.w", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u".w");
  Y_ASSERT_OK(YPathGetExtensionW(u"x/y", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"");
  YBoolean has = Y_FALSE;
  Y_ASSERT_OK(YPathHasExtensionA("x.y", &has));
  EXPECT_EQ(has, Y_TRUE);
  Y_ASSERT_OK(YPathHasExtensionW(u"x/y", &has));
  EXPECT_EQ(has, Y_FALSE);
  Y_ASSERT_OK(YPathChangeExtensionA("x/host.exe", ".y.ini", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"x/host.y.ini");
  Y_ASSERT_OK(YPathChangeExtensionW(u"x/host", u"log", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"x/host.log");
  Y_ASSERT_OK(YPathChangeExtensionToA(stem.h, "a", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"dir/f.a");
  Y_ASSERT_OK(YPathChangeExtensionToW(stem.h, u".b", &hValue));
  EXPECT_EQ(TakeTextOrNullW(hValue), u"dir/f.b");
}

// Checks both the result code and the exact message. NULL, empty and all-blank paths share one
// message, and an embedded zero character has its own.
TEST(PathTest, Validation) {
  const struct { const char16_t* path; const char16_t* message; } refused[] = {
      {nullptr, u"The specified path is NULL, empty string or white space"},
      {u"", u"The specified path is NULL, empty string or white space"},
      {u"   ", u"The specified path is NULL, empty string or white space"},
      {u"\t\r\n", u"The specified path is NULL, empty string or white space"},
  };
  for (const auto& c : refused) {
    Str path(c.path);
    EXPECT_EQ(YPathValidate(path.h), Y_E_INVALID_ARGUMENT);
    ExpectLastError(Y_E_INVALID_ARGUMENT, c.message, nullptr);
  }
  HYString hEmbedded = nullptr;
  // The length is passed explicitly, so the zero in the middle becomes part of a three-character
  // string instead of ending it.
  Y_ASSERT_OK(YStringCreateW(u"a\0b", 3, &hEmbedded));
  EXPECT_EQ(YPathValidate(hEmbedded), Y_E_INVALID_ARGUMENT);
  ExpectLastError(Y_E_INVALID_ARGUMENT, u"The specified path has embedded NULL characters", nullptr);
  YStringUnref(hEmbedded);

  // Validation is not a check for legal file names: wildcards, angle brackets, quotes and control
  // characters pass, although Windows refuses them in names.
  for (const char16_t* accepted : {u"*?<>|", u"x", u"\"q\"", u"a\x01"}) {
    Str path(accepted);
    Y_EXPECT_OK(YPathValidate(path.h));
  }
  EXPECT_EQ(YPathValidateA(nullptr), Y_E_INVALID_ARGUMENT);
  // This refusal is not read through ExpectLastError, so its stored error is dropped here, before
  // the next call.
  ycore::ErrorClearLast();
  Y_EXPECT_OK(YPathValidateA("a"));
  EXPECT_EQ(YPathValidateW(u" "), Y_E_INVALID_ARGUMENT);
  ycore::ErrorClearLast();
  Y_EXPECT_OK(YPathValidateW(u"a"));
}

TEST(PathTest, ArgumentChecks) {
  Str path(u"a.b");
  // These four operations share one signature, so a single loop can check that each refuses a
  // missing output. The path passed is valid, which leaves the null output as the one thing to
  // complain about.
  YResult (*stringOps[])(HYString, HYString*) = {&YPathGetDirectoryName, &YPathGetFileName,
                                                 &YPathGetFileNameWithoutExtension, &YPathGetExtension};
  for (auto op : stringOps) {
    EXPECT_EQ(op(path.h, nullptr), Y_E_ARGUMENT_NULL);
    ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  }
  EXPECT_EQ(YPathCombine(path.h, path.h, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  EXPECT_EQ(YPathChangeExtension(path.h, path.h, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
  EXPECT_EQ(YPathIsRooted(path.h, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(YPathHasExtension(path.h, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
  EXPECT_EQ(YPathGetExtensionIndex(path.h, nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"pIndex is NULL", u"pIndex");
  EXPECT_EQ(YPathGetTempPath(nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phPath is NULL", u"phPath");
  EXPECT_EQ(YPathGetTempFileName(nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"phFileName is NULL", u"phFileName");
  EXPECT_EQ(YPathDefineType(nullptr), Y_E_ARGUMENT_NULL);
  ExpectLastError(Y_E_ARGUMENT_NULL, u"ppType is NULL", u"ppType");
}

TEST(PathTest, FailedAllocationLeavesNullResult) {
  // Again a handle that is not real, this time to prove that a failed call resets its output. A
  // caller who releases the result without looking at the code must not meet a stale handle.
  HYString hValue = reinterpret_cast<HYString>(1);
  {
    // The inner block limits the forced failure to the one call; it has ended before the checks,
    // which may allocate themselves.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(YPathCombineW(u"a", u"b", &hValue), Y_E_OUT_OF_MEMORY);
  }
  EXPECT_EQ(hValue, nullptr);
  ycore::ErrorClearLast();
}

// The host's temporary file name as a UTF-8 path for the C library.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    // An expectation rather than an assertion, since googletest's ASSERT macros cannot be used in
    // a function that returns a value. On a non-ASCII character the test is marked failed and the
    // conversion goes on.
    EXPECT_LT(c, 0x80) << "test paths are ASCII";
    out.push_back(static_cast<char>(c));
  }
  return out;
}

TEST(PathTest, TemporaryDirectoryAndFiles) {
  HYString hDirectory = nullptr;
  Y_ASSERT_OK(YPathGetTempPath(&hDirectory));
  std::u16string directory = TakeTextOrNullW(hDirectory);
  ASSERT_FALSE(directory.empty());
  char16_t last = directory.back();
  EXPECT_TRUE(last == u'/' || last == u'\\') << "keeps its trailing separator";

  HYString hFirst = nullptr;
  HYString hSecond = nullptr;
  // Each call leaves a file on disk, so the test has to remove both itself; the loop below does
  // that.
  Y_ASSERT_OK(YPathGetTempFileName(&hFirst));
  Y_ASSERT_OK(YPathGetTempFileName(&hSecond));
  std::u16string first = TakeTextOrNullW(hFirst);
  std::u16string second = TakeTextOrNullW(hSecond);
  EXPECT_NE(first, second);
  for (const std::u16string& name : {first, second}) {
    // The directory text keeps its separator, so comparing that prefix and cutting it off leaves
    // the bare file name.
    EXPECT_EQ(name.compare(0, directory.size(), directory), 0) << ytest::Narrow(name);
    std::u16string file = name.substr(directory.size());
    EXPECT_EQ(file.compare(0, 3, u"ytm"), 0) << ytest::Narrow(file);
    // Mode "rb" does not create a file, so a successful open proves that the library did.
    std::FILE* f = std::fopen(Utf8(name).c_str(), "rb");
    ASSERT_NE(f, nullptr) << "the file exists";
    EXPECT_EQ(std::fgetc(f), EOF) << "and is empty";
    // The file is closed before the removal because Windows does not delete a file that the C
    // library still holds open.
    std::fclose(f);
    EXPECT_EQ(std::remove(Utf8(name).c_str()), 0);
  }
}

TEST(PathTest, TypeIsStaticAndNamed) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YPathTypeOf(&hType));
  ASSERT_NE(hType, nullptr);
  HYString hName = nullptr;
  Y_ASSERT_OK(YTypeToString(ycore::TypeAsObject(hType), nullptr, &hName));
  EXPECT_EQ(TakeTextOrNullW(hName), u"YPath");
  HYObject hObject = nullptr;
  // Failure codes are negative, so this accepts any failure without fixing which one it is.
  EXPECT_LT(YObjectCreate(YPathTypeOf, &hObject), 0) << "a static type has no instances";
  EXPECT_EQ(hObject, nullptr);
  ycore::ErrorClearLast();
  // The type handle is an object reference like any other and is released through its object view.
  YObjectUnref(ycore::TypeAsObject(hType));
}

}  // namespace
