// Tests of the JSON reader: the lenient grammar as one table of inputs and
// their tokens or failures, quote characters, U+0000 in the input, the typed
// reads, the argument checks, the same inputs handed out in chunks, and the
// buffer's memory over long streams, long strings and deep nesting.
#include "core/io/tests/json_test_support.h"
#include "testing/shared.h"

#include <string>
#include <vector>

namespace {

using ytest::ExpectErrors;
using ytest::ExpectLastError;
using ytest::JsonRun;
using ytest::JsonToken;
using ytest::ReadJsonChunked;
using ytest::ReadJsonText;

// Checks the pull reader by comparing what successive reads deliver with expected tokens, codes
// and messages. One table of inputs feeds two tests, first as whole texts and then cut into small
// chunks, so a new row is covered both ways. The remaining tests drive a reader handle directly,
// where the state between reads matters: quote character, token after a failure, typed conversions
// and buffer capacity. Handles made by Reader belong to the test, which must release them with
// YObjectUnref.
JsonToken T(Y_JSON_TOKEN kind) { return {kind, false, {}}; }
JsonToken T(Y_JSON_TOKEN kind, const char16_t* text) { return {kind, true, text}; }

// One input and its complete outcome. The tokens are those delivered before the end or the
// failure: [1q] gives StartArray and Integer 1, and only the following read fails with -13.
struct GrammarCase {
  const char* name;
  // A counted string, because some inputs contain U+0000 and pass their length explicitly.
  std::u16string input;
  std::vector<JsonToken> tokens;
  YResult code;            // 0: the read after the tokens reports the end
  // nullptr leaves the message unchecked, as in the rows that end without an error.
  const char16_t* message;
};

const std::vector<GrammarCase>& GrammarCases() {
  // Built once and shared by both table tests. Some outcomes are easy to misjudge: text that ends
  // inside an open array or object is a normal end with code 0, while an end inside a string,
  // name, comment or constructor gives -15. A string cut off right after a backslash gives -13
  // instead, with the same message as the -15 case. Loose numbers stay one token, so 1-2 is a
  // single Integer, and 0x1E is expected as a Float.
  static const std::vector<GrammarCase> cases = {
      {"empty", u"", {}, 0, nullptr},
      {"white space", u" \t\r\n\r \n ", {}, 0, nullptr},
      {"trailing comma", u"[1,2,]",
       {T(yjtStartArray), T(yjtInteger, u"1"), T(yjtInteger, u"2"), T(yjtEndArray)}, 0, nullptr},
      {"single-quoted name", u"{'a':1,}",
       {T(yjtStartObject), T(yjtPropertyName, u"a"), T(yjtInteger, u"1"), T(yjtEndObject)}, 0, nullptr},
      {"unquoted name", u"{a$_1 : true}",
       {T(yjtStartObject), T(yjtPropertyName, u"a$_1"), T(yjtBoolean, u"true"), T(yjtEndObject)}, 0, nullptr},
      {"empty element", u"[1,,2]",
       {T(yjtStartArray), T(yjtInteger, u"1"), T(yjtUndefined), T(yjtInteger, u"2"), T(yjtEndArray)}, 0, nullptr},
      {"lone comma", u"[,]", {T(yjtStartArray), T(yjtUndefined), T(yjtEndArray)}, 0, nullptr},
      {"constructor", u"new Date(1)",
       {T(yjtStartConstructor, u"Date"), T(yjtInteger, u"1"), T(yjtEndConstructor)}, 0, nullptr},
      {"constructor of literals", u"new Foo(true, null)",
       {T(yjtStartConstructor, u"Foo"), T(yjtBoolean, u"true"), T(yjtNull), T(yjtEndConstructor)}, 0, nullptr},
      {"comment then value", u"/* c */ 5", {T(yjtComment, u" c "), T(yjtInteger, u"5")}, 0, nullptr},
      {"line comment", u"// c", {}, -13, u"Error parsing comment, actual char does not match expected * char"},
      {"escapes", u"\"a\\nb\\tc\"", {T(yjtString, u"a\nb\tc")}, 0, nullptr},
      {"all escapes", u"'\\\"\\'\\/\\\\\\b\\f\\n\\r\\t\"'", {T(yjtString, u"\"'/\\\b\f\n\r\t\"")}, 0, nullptr},
      {"unicode escape", u"\"\\u0041\"", {}, -6, u"Unicode escaped chars are not supported yet"},
      {"bad escape", u"\"\\q\"", {}, -13, u"Bad JSON escape sequence"},
      {"backslash at the end", u"\"ab\\", {}, -13, u"Unterminated string. Expected delimiter"},
      {"unterminated string", u"\"ab", {}, -15, u"Unterminated string. Expected delimiter"},
      {"float", u"1.5e3", {T(yjtFloat, u"1.5e3")}, 0, nullptr},
      {"negative integer", u"-12", {T(yjtInteger, u"-12")}, 0, nullptr},
      {"hexadecimal float", u"0x1E", {T(yjtFloat, u"0x1E")}, 0, nullptr},
      {"loose number", u"[12abc,1-2]", {T(yjtStartArray), T(yjtInteger, u"12abc"), T(yjtInteger, u"1-2"),
       T(yjtEndArray)}, 0, nullptr},
      {"number then junk", u"[1q]", {T(yjtStartArray), T(yjtInteger, u"1")}, -13,
       u"After parsing a value an unexpected character was encountered"},
      {"negative infinity", u"-Infinity", {T(yjtFloat, u"-Infinity")}, 0, nullptr},
      {"named floats", u"[NaN,Infinity]", {T(yjtStartArray), T(yjtFloat, u"NaN"), T(yjtFloat, u"Infinity"),
       T(yjtEndArray)}, 0, nullptr},
      {"undefined", u"[undefined]", {T(yjtStartArray), T(yjtUndefined), T(yjtEndArray)}, 0, nullptr},
      {"mismatched close", u"[1}", {T(yjtStartArray), T(yjtInteger, u"1")}, -1,
       u"YJsonToken is not valid for closing YJsonType"},
      {"close at top level", u"]", {}, -1, u"YJsonToken is not valid for closing YJsonType"},
      {"additional text", u"{} x", {T(yjtStartObject), T(yjtEndObject)}, -13,
       u"Additional text encountered after finished reading JSON content"},
      {"comment after the end", u"{} /*c*/", {T(yjtStartObject), T(yjtEndObject), T(yjtComment, u"c")}, 0,
       nullptr},
      {"open array", u"[1", {T(yjtStartArray), T(yjtInteger, u"1")}, 0, nullptr},
      {"open object", u"{\"a\":[{", {T(yjtStartObject), T(yjtPropertyName, u"a"), T(yjtStartArray),
       T(yjtStartObject)}, 0, nullptr},
      {"literal with junk", u"truex", {}, -13, u"Error parsing boolean value"},
      {"literal at the end", u"true", {T(yjtBoolean, u"true")}, 0, nullptr},
      {"short literal", u"fals", {}, -13, u"Error parsing boolean value"},
      {"null with junk", u"nullx", {}, -13, u"Error parsing null value"},
      {"lone n", u"n", {}, -13, u"Unexpected end"},
      {"n then junk", u"nx", {}, -13, u"Unexpected character encountered while parsing value"},
      {"bad undefined", u"undefinex", {}, -13, u"Error parsing undefined value"},
      {"bad NaN", u"Nan", {}, -13, u"Error parsing NaN value"},
      {"bad infinity", u"Infinit", {}, -13, u"Error parsing positive infinity value"},
      {"bad negative infinity", u"-Inf", {}, -13, u"Error parsing negative infinity value"},
      {"literal before a comment", u"[true/**/]", {T(yjtStartArray), T(yjtBoolean, u"true"), T(yjtComment, u""),
       T(yjtEndArray)}, 0, nullptr},
      {"literal before a slash", u"[true/]", {T(yjtStartArray)}, -13, u"Error parsing boolean value"},
      {"paren outside a constructor", u"[true)", {T(yjtStartArray)}, -13, u"Error parsing boolean value"},
      {"colon as value", u":", {}, -13, u"Unexpected character encountered while parsing value"},
      {"value closes an object", u"{\"a\":}", {T(yjtStartObject), T(yjtPropertyName, u"a")}, -13,
       u"Unexpected character encountered while parsing value"},
      {"bad name start", u"{-a:1}", {T(yjtStartObject)}, -13, u"Invalid property identifier character"},
      {"bad name character", u"{a-b:1}", {T(yjtStartObject)}, -13,
       u"Invalid JavaScript property identifier character"},
      {"name at the end", u"{abc", {T(yjtStartObject)}, -15, u"Unexpected end while parsing unquoted property name"},
      {"name without colon", u"{\"a\" 1}", {T(yjtStartObject)}, -13, u"Invalid character after parsing property name"},
      {"unterminated comment", u"/* c", {}, -15, u"Unexpected end while parsing comment"},
      {"bad constructor", u"newx(1)", {}, -13, u"Failed to parse contructor"},
      {"constructor name junk", u"new Da-te(1)", {}, -13, u"Unexpected character while parsing constructor"},
      {"constructor without paren", u"new Date 1", {}, -13, u"Unexpected character while parsing constructor"},
      {"constructor at the end", u"new Date", {}, -15, u"Unexpected end while parsing constructor"},
      {"value after value", u"1 2", {T(yjtInteger, u"1")}, -13,
       u"Additional text encountered after finished reading JSON content"},
      {"comma at top level", u"1,", {T(yjtInteger, u"1")}, -13,
       u"Additional text encountered after finished reading JSON content"},
      {"U+0000 between tokens", std::u16string(u"[1,\0 2]", 7),
       {T(yjtStartArray), T(yjtInteger, u"1"), T(yjtInteger, u"2"), T(yjtEndArray)}, 0, nullptr},
      {"U+0000 in a string", std::u16string(u"\"a\0b\"", 5), {{yjtString, true, std::u16string(u"a\0b", 3)}}, 0,
       nullptr},
      {"U+0000 ends a literal", std::u16string(u"[true\0]", 7),
       {T(yjtStartArray), T(yjtBoolean, u"true"), T(yjtEndArray)}, 0, nullptr},
      {"line ends in a string", u"\"a\r\nb\"", {T(yjtString, u"a\r\nb")}, 0, nullptr},
  };
  return cases;
}

TEST(JsonReader, GrammarTable) {
  for (const GrammarCase& c : GrammarCases()) {
    SCOPED_TRACE(c.name);
    JsonRun run = ReadJsonText(c.input);
    // EXPECT rather than ASSERT, so one bad row doesn't hide the results of the rows after it.
    EXPECT_EQ(c.tokens, run.tokens);
    EXPECT_EQ(c.code, run.code);
    if (c.message != nullptr) {
      EXPECT_EQ(ytest::Narrow(c.message), ytest::Narrow(run.message));
    }
  }
}

// Every chunk size gives the tokens and the failure of the whole read.
TEST(JsonReader, GrammarTableInChunks) {
  for (const GrammarCase& c : GrammarCases()) {
    // Such small chunks split tokens at many places: in chunks of 3 the literal true arrives as
    // tru and e, and in chunks of 1 even the two units that open a comment come separately.
    for (YInt32 chunk : {1, 2, 3}) {
      SCOPED_TRACE(std::string(c.name) + " in chunks of " + std::to_string(chunk));
      JsonRun run = ReadJsonChunked(c.input, chunk);
      EXPECT_EQ(c.tokens, run.tokens);
      EXPECT_EQ(c.code, run.code);
      if (c.message != nullptr) {
      EXPECT_EQ(ytest::Narrow(c.message), ytest::Narrow(run.message));
    }
    }
  }
}

// Takes terminated text without a length, so inputs with U+0000 can't come this way. The caller
// owns the returned handle.
HYObject Reader(const char16_t* sz) {
  HYObject h = nullptr;
  Y_EXPECT_OK(YJsonReaderCreateFromStringW(sz, &h));
  return h;
}

// One read that must succeed. Y_FALSE means that the text has ended, not that the read failed;
// tests that expect a failure call YJsonReaderRead themselves.
YBoolean Next(HYObject h) {
  YBoolean read = Y_FALSE;
  Y_EXPECT_OK(YJsonReaderRead(h, &read));
  return read;
}

TEST(JsonReader, QuoteCharacters) {
  HYObject h = Reader(u"{'a':\"x\",b:'y'}");
  // Both start at 1, so the zeros expected below must really have been stored by the getters.
  YWChar quote = 1;
  YAChar quoteA = 1;
  Y_EXPECT_OK(YJsonReaderGetQuoteCharW(h, &quote));
  EXPECT_EQ(0, quote);  // none before the first string
  // The quote belongs to the last name or string read. The unquoted name b resets it to 0, 'y'
  // sets it to the single quote, and the closing brace leaves it there, which is why EndObject
  // still expects a quote.
  const std::pair<Y_JSON_TOKEN, YWChar> expected[] = {
      {yjtStartObject, 0}, {yjtPropertyName, u'\''}, {yjtString, u'"'},
      {yjtPropertyName, 0}, {yjtString, u'\''}, {yjtEndObject, u'\''},
  };
  for (const auto& [kind, q] : expected) {
    ASSERT_TRUE(Next(h));
    Y_JSON_TOKEN token = yjtNone;
    Y_EXPECT_OK(YJsonReaderGetTokenType(h, &token));
    EXPECT_EQ(kind, token);
    Y_EXPECT_OK(YJsonReaderGetQuoteCharW(h, &quote));
    EXPECT_EQ(q, quote);
    Y_EXPECT_OK(YJsonReaderGetQuoteCharA(h, &quoteA));
    EXPECT_EQ(static_cast<YAChar>(q), quoteA);
  }
  EXPECT_FALSE(Next(h));
  // Starts as a real token kind, to show that the read at the end has put the reader back to
  // yjtNone.
  Y_JSON_TOKEN token = yjtString;
  Y_EXPECT_OK(YJsonReaderGetTokenType(h, &token));
  EXPECT_EQ(yjtNone, token);
  // A marker that is neither dereferenced nor released; the getter has to replace it with nullptr.
  HYString hValue = reinterpret_cast<HYString>(1);
  Y_EXPECT_OK(YJsonReaderGetValue(h, &hValue));
  EXPECT_EQ(nullptr, hValue);
  YObjectUnref(h);
}

// A closing token that does not match fails with the token already set and
// the container gone; a literal whose units differ fails again in place.
TEST(JsonReader, FailuresLeaveTheReaderWhereTheyStopped) {
  HYObject h = Reader(u"[1}");
  EXPECT_TRUE(Next(h));
  EXPECT_TRUE(Next(h));
  YBoolean read = Y_TRUE;
  // The third read meets a brace while an array is open. The token checked below is the brace's
  // own yjtEndObject, not the kind that would have matched the array.
  EXPECT_EQ(-1, YJsonReaderRead(h, &read));
  ytest::ExpectLastError(-1, u"YJsonToken is not valid for closing YJsonType", nullptr);
  Y_JSON_TOKEN token = yjtNone;
  Y_EXPECT_OK(YJsonReaderGetTokenType(h, &token));
  EXPECT_EQ(yjtEndObject, token);
  EXPECT_FALSE(Next(h));  // nothing is open any more and the text has ended
  YObjectUnref(h);

  h = Reader(u"[tru]");
  EXPECT_TRUE(Next(h));
  // The unit after tru is a bracket where an e is needed. Getting the same error on the second
  // pass shows that the failed read did not skip the literal.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(-13, YJsonReaderRead(h, &read));
    ytest::ExpectLastError(-13, u"Error parsing boolean value", nullptr);
  }
  YObjectUnref(h);
}

TEST(JsonReader, TypedReads) {
  // Each typed call reads the next token itself, so the calls below must follow the order of the
  // elements. No separate Next is needed between them.
  HYObject h = Reader(u"[42, 'True', 2.5, \"text\"]");
  YInt32 i = 0;
  EXPECT_GT(0, YJsonReaderReadAsInt(h, &i));  // StartArray has no text
  ycore::ErrorClearLast();
  // The failed call above still consumed the opening bracket; otherwise this one would not reach
  // 42.
  Y_EXPECT_OK(YJsonReaderReadAsInt(h, &i));
  EXPECT_EQ(42, i);
  YBoolean b = Y_FALSE;
  // The quoted text 'True' converts as well: neither the token kind nor the capital letter
  // prevents it.
  Y_EXPECT_OK(YJsonReaderReadAsBool(h, &b));
  EXPECT_EQ(Y_TRUE, b);
  YSingle f = 0;
  Y_EXPECT_OK(YJsonReaderReadAsFloat(h, &f));
  EXPECT_EQ(2.5f, f);
  HYString hText = nullptr;
  Y_EXPECT_OK(YJsonReaderReadAsString(h, &hText));
  EXPECT_EQ(u"text", ytest::TakeTextOrNullW(hText));
  // A token without text is a success with a null string here, unlike the integer read of
  // StartArray above. It also uses up the last token, so the calls that follow meet the end.
  Y_EXPECT_OK(YJsonReaderReadAsString(h, &hText));  // EndArray: no text
  EXPECT_EQ(nullptr, hText);
  // All four run on the same finished reader, so the end has to be reported again on every call,
  // with a message that names the requested type.
  ExpectErrors({
      {"string", [&] { return YJsonReaderReadAsString(h, &hText); }, -15,
       u"Can not read value as string as end of stream occured", nullptr},
      {"bool", [&] { return YJsonReaderReadAsBool(h, &b); }, -15,
       u"Can not read value as bool as end of stream occured", nullptr},
      {"int", [&] { return YJsonReaderReadAsInt(h, &i); }, -15,
       u"Can not read value as int as end of stream occured", nullptr},
      {"float", [&] { return YJsonReaderReadAsFloat(h, &f); }, -15,
       u"Can not read value as float as end of stream occured", nullptr},
  });
  YObjectUnref(h);

  h = Reader(u"abc");
  EXPECT_EQ(-13, YJsonReaderReadAsInt(h, &i));  // the lexical failure comes first
  ycore::ErrorClearLast();
  YObjectUnref(h);
}

// Each row passes a single null argument and valid values for the rest, so the message and
// parameter name can only come from the check it is meant for.
TEST(JsonReader, ArgumentChecks) {
  HYObject h = Reader(u"1");
  HYObject hNew = nullptr;
  YBoolean b = Y_FALSE;
  YInt32 i = 0;
  YSingle f = 0;
  YWChar w = 0;
  YAChar a = 0;
  Y_JSON_TOKEN token = yjtNone;
  HYString hText = nullptr;
  HYObject hTextReader = nullptr;
  // A real text reader is needed for the row with the null out parameter; with a null reader the
  // other check could answer first.
  Y_ASSERT_OK(YStringReaderCreateW(u"1", -1, &hTextReader));
  ExpectErrors({
      {"create text reader", [&] { return YJsonReaderCreate(nullptr, &hNew); }, -11, u"hTextReader is NULL",
       u"hTextReader"},
      {"create out", [&] { return YJsonReaderCreate(hTextReader, nullptr); }, -11, u"phReader is NULL",
       u"phReader"},
      {"read", [&] { return YJsonReaderRead(nullptr, &b); }, -11, u"hReader is NULL", u"hReader"},
      {"read out", [&] { return YJsonReaderRead(h, nullptr); }, -11, u"pValue is NULL", u"pValue"},
      {"token", [&] { return YJsonReaderGetTokenType(nullptr, &token); }, -11, u"hReader is NULL", u"hReader"},
      {"token out", [&] { return YJsonReaderGetTokenType(h, nullptr); }, -11, u"pValue is NULL", u"pValue"},
      {"value", [&] { return YJsonReaderGetValue(nullptr, &hText); }, -11, u"hReader is NULL", u"hReader"},
      {"value out", [&] { return YJsonReaderGetValue(h, nullptr); }, -11, u"phValue is NULL", u"phValue"},
      {"quote A", [&] { return YJsonReaderGetQuoteCharA(nullptr, &a); }, -11, u"hReader is NULL", u"hReader"},
      {"quote A out", [&] { return YJsonReaderGetQuoteCharA(h, nullptr); }, -11, u"pValue is NULL", u"pValue"},
      {"quote W", [&] { return YJsonReaderGetQuoteCharW(nullptr, &w); }, -11, u"hReader is NULL", u"hReader"},
      {"quote W out", [&] { return YJsonReaderGetQuoteCharW(h, nullptr); }, -11, u"pValue is NULL", u"pValue"},
      {"as string", [&] { return YJsonReaderReadAsString(h, nullptr); }, -11, u"phValue is NULL", u"phValue"},
      {"as bool", [&] { return YJsonReaderReadAsBool(nullptr, &b); }, -11, u"hReader is NULL", u"hReader"},
      {"as int", [&] { return YJsonReaderReadAsInt(nullptr, &i); }, -11, u"hReader is NULL", u"hReader"},
      {"as int out", [&] { return YJsonReaderReadAsInt(h, nullptr); }, -11, u"pValue is NULL", u"pValue"},
      {"as float", [&] { return YJsonReaderReadAsFloat(nullptr, &f); }, -11, u"hReader is NULL", u"hReader"},
      {"as float out", [&] { return YJsonReaderReadAsFloat(h, nullptr); }, -11, u"pValue is NULL", u"pValue"},
  });
  // The failed creation must not have stored a handle.
  EXPECT_EQ(nullptr, hNew);
  YObjectUnref(hTextReader);
  YObjectUnref(h);
}

TEST(JsonReader, CreationFormsAndFailures) {
  HYObject h = nullptr;
  Y_ASSERT_OK(YJsonReaderCreateFromStringA("[1]", &h));
  // StartArray, Integer and EndArray: the narrow form must give the same three tokens as the wide
  // text would.
  EXPECT_EQ(3u, ytest::ReadJson(h).tokens.size());
  YObjectUnref(h);
  // Moves the forced allocation failure one step further on each pass, to reach different points
  // of the creation.
  for (YInt32 countdown = 1; countdown <= 6; ++countdown) {
    SCOPED_TRACE(countdown);
    // A marker to be overwritten: after a failure the out parameter must be nullptr and not keep
    // its old value.
    HYObject hFailing = reinterpret_cast<HYObject>(1);
    YResult result = Y_OK;
    {
      ytest::FailAllocation fail(countdown);
      result = YJsonReaderCreateFromStringW(u"[1]", &hFailing);
    }
    // Either outcome is allowed, since a late countdown may lie beyond the last allocation the
    // creation makes. A success then yields a real handle, which has to be released.
    if (Y_FAILED(result)) {
      EXPECT_EQ(nullptr, hFailing);
      ycore::ErrorClearLast();
    } else {
      YObjectUnref(hFailing);
    }
  }
}

// Asks an internal function of ycore for the current size of the reader's buffer, which the memory
// tests use to tell whether it has grown.
YInt32 CapacityOf(HYObject h) {
  YInt32 capacity = 0;
  Y_EXPECT_OK(ycore::JsonReaderGetBufferCapacity(h, &capacity));
  return capacity;
}

// An endless array of small tokens, generated as it is read: literals that
// straddle every buffer end, numbers and strings under 100 units.
class SmallTokenSource : public ytest::UnitSource {
 public:
  // The argument is a lower bound on the units between the outer brackets, since whole patterns
  // are handed out. One pattern has 162 units: the 97 letters of the long string and 65 units
  // around them.
  explicit SmallTokenSource(YInt64 units) : remaining_(units) {
    for (int i = 0; i < 97; ++i) long_ += static_cast<char16_t>(u'a' + i % 26);
    pattern_ = u"true,false,null,12345,-1.5e3,\"" + long_ + u"\",\"ab\",undefined,NaN, [ ] ,{\"k\":7},";
  }
  // Writes up to count units and returns how many; 0 means the end. The outer brackets are each
  // handed out alone, in a call of their own, and are stored without looking at count, so count
  // must be at least 1.
  YInt32 Fill(YWChar* pUnits, YInt32 count) override {
    if (!started_) {
      started_ = true;
      pUnits[0] = u'[';
      return 1;
    }
    YInt32 n = 0;
    while (n < count && remaining_ > 0) {
      pUnits[n++] = pattern_[next_];
      next_ = (next_ + 1) % pattern_.size();
      // The remainder is lowered only when the pattern wraps, so the loop can't stop in the middle
      // of a token. The text may run past the requested amount by up to 161 units.
      if (next_ == 0) remaining_ -= static_cast<YInt64>(pattern_.size());
    }
    // Reached with n at 0 once the patterns are used up. The flag lets the closing bracket out
    // once; the call after it returns 0.
    if (n == 0 && !closed_) {
      closed_ = true;
      pUnits[0] = u']';
      return 1;
    }
    return n;
  }

 private:
  YInt64 remaining_;
  std::u16string long_;
  std::u16string pattern_;
  // Position in the pattern, kept between calls so that a fill may stop anywhere and the next one
  // carries on from there.
  size_t next_ = 0;
  bool started_ = false;
  bool closed_ = false;
};

TEST(JsonReaderMemory, SmallTokensKeepTheBuffer) {
  // 100 << 20 is 104,857,600 units. The source is declared before the reader that points to it, so
  // it is destroyed after it.
  SmallTokenSource source(YInt64{100} << 20);
  ytest::ChunkedJson json(&source);
  YInt64 tokens = 0;
  YInt32 depth = 0;
  for (;;) {
    YBoolean read = Y_FALSE;
    // ASSERT, because a reader that fails in place would otherwise keep this loop running for
    // ever.
    Y_ASSERT_OK(YJsonReaderRead(json.h, &read));
    if (!read) break;
    ++tokens;
    Y_JSON_TOKEN token = yjtNone;
    YJsonReaderGetTokenType(json.h, &token);
    // Arrays and objects are enough here, as the pattern contains no constructors. Each container
    // adds 1 and its close takes it back, so a complete read ends at 0.
    if (token == yjtStartArray || token == yjtStartObject) ++depth;
    if (token == yjtEndArray || token == yjtEndObject) --depth;
  }
  EXPECT_EQ(0, depth);
  // A pattern gives 15 tokens, and 647,270 patterns are needed to cover the units. With the outer
  // brackets that makes 9,709,052 tokens, above the bound of 9,437,184.
  EXPECT_LT(YInt64{9} << 20, tokens);
  // After all those units the buffer still has 1024, so space of finished tokens must have been
  // reused.
  EXPECT_EQ(1024, CapacityOf(json.h));
}

TEST(JsonReader, LongStringGrowsTheBuffer) {
  // 1,048,576 units, far more than the 1024 of the buffer in the test above, so the string can't
  // fit without growth.
  std::u16string text(YInt32{1} << 20, u'x');
  for (YInt32 chunk : {1023, 4096}) {
    // The escape after the long run must be decoded once the buffer has grown; the expected text
    // therefore ends in a line feed instead of a backslash and an n.
    ytest::TextSource source(u"[\"" + text + u"\\n\"]", chunk);
    ytest::ChunkedJson json(&source);
    JsonRun run = ytest::ReadJson(json.h);
    ASSERT_EQ(0, run.code);
    // Guards the access to element 1, the string between StartArray and EndArray.
    ASSERT_EQ(3u, run.tokens.size());
    EXPECT_EQ(text + u"\n", run.tokens[1].text);
    EXPECT_LE(YInt32{1} << 20, CapacityOf(json.h));
  }
}

// None of the 100,000 arrays is closed. Ending inside open containers is no error, so each bracket
// gives one StartArray and the read after them reports the end with code 0.
TEST(JsonReader, DeepNestingEndsCleanly) {
  std::u16string text(100000, u'[');
  JsonRun run = ReadJsonChunked(text, 1024);
  EXPECT_EQ(0, run.code);
  EXPECT_EQ(100000u, run.tokens.size());
}

}  // namespace
