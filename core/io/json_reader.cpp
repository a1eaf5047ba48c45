// YJsonReader: the forward-only pull reader of JSON text over a text reader,
// with the token kind enum Y_JSON_TOKEN.  Text comes in chunks into a
// growable UTF-16 buffer of the reader's own; the open containers live on a
// heap stack, so nesting never recurses, and the buffer stays within a small
// multiple of the longest token however long the input is.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <cstring>
#include <iterator>

namespace {

// Pairs the published name of each token kind with its enum value. The assertion below checks only
// the number of rows, so a row added or moved must still carry the matching name and value.
constexpr YEnumConstant kJsonTokenValues[] = {
    {u"None", yjtNone},                          // 0
    {u"StartObject", yjtStartObject},            // 1
    {u"StartArray", yjtStartArray},              // 2
    {u"StartConstructor", yjtStartConstructor},  // 3
    {u"PropertyName", yjtPropertyName},          // 4
    {u"Comment", yjtComment},                    // 5
    {u"Raw", yjtRaw},                            // 6
    {u"Integer", yjtInteger},                    // 7
    {u"Float", yjtFloat},                        // 8
    {u"String", yjtString},                      // 9
    {u"Boolean", yjtBoolean},                    // 10
    {u"Null", yjtNull},                          // 11
    {u"Undefined", yjtUndefined},                // 12
    {u"EndObject", yjtEndObject},                // 13
    {u"EndArray", yjtEndArray},                  // 14
    {u"EndConstructor", yjtEndConstructor},      // 15
    {u"Date", yjtDate},                          // 16
    {u"Bytes", yjtBytes},                        // 17
};
static_assert(std::size(kJsonTokenValues) == 18, "18 token kinds");

constexpr YEnumTypeRecord kJsonTokenRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"Y_JSON_TOKEN", u"YJT", Y_FALSE, kJsonTokenValues);

// Where the reader stands between tokens.
enum State : YInt32 {
  // Nothing read yet: the next token is parsed as a value, and a comment leaves the reader here.
  kStart = 0,
  // A property name and its ':' are behind the position, so ParseValue runs next. A '}' here is
  // refused, because only ParseObject and ParsePostValue accept it.
  kProperty = 2,
  // Just after '{'. ReadToken treats it the same as kObject: a name, a comment or '}' may follow.
  kObjectStart = 3,
  kObject = 4,
  // Just after '['. It goes through ParseValue like kArray, so ']' can close the array at once.
  kArrayStart = 5,
  kArray = 6,
  // A value inside a container is complete. ParsePostValue then looks at current to pick the state
  // that a ',' leads to.
  kPostValue = 8,
  // Just after the '(' of a constructor. Together with kConstructor it is what lets MatchLiteral
  // accept ')' directly behind a literal.
  kConstructorStart = 9,
  kConstructor = 10,
  // The outermost value is complete or the input ended after a value; from here only white space
  // and comments are accepted.
  kFinished = 12,
};

// In UTF-16 units, one of which is kept for the terminating 0, so the first block takes up to 1023
// units of text.
constexpr YInt32 kInitialCapacity = 1024;
constexpr YInt32 kStackCapacity = 4;
// The buffer holds at most as many units as the longest string.
constexpr YInt64 kMaxCapacity = Y_INT32_MAX;

struct JsonReader {
  // Must stay the first member: the object handle is cast straight to JsonReader and back.
  YObject_ header;
  Y_JSON_TOKEN tokenType;
  HYString value;          // owned; NULL for tokens without text
  // Set by ScanString for strings and quoted names, and to 0 by an unquoted name. Other tokens
  // leave it alone, so after a number it still shows the earlier quote.
  YWChar quoteChar;
  YInt32 state;
  YJsonType current;       // the innermost open container
  YStack stack;            // the enclosing containers' kinds, YInt32 each
  HYObject textReader;     // counted
  YWChar* buffer;          // capacity units; buffer[held] is always 0
  YInt32 capacity;
  // Units of text in the buffer, read or not; 0 <= position <= held < capacity holds between
  // calls.
  YInt32 held;
  // Index of the next unit to read. Compacting sets it to 0, so an index saved earlier is
  // worthless after a Compact refill, SkipWhiteSpace or Shift.
  YInt32 position;
  YBoolean endOfInput;     // the text reader gave nothing once: never asked again
  // The two ready flags record which parts were initialised, so that dispose can also take apart a
  // reader whose creation stopped halfway.
  YBoolean stackReady;
  YBoolean builderReady;
  YStringBuilder builder;  // the text of strings with escapes
};

// Checks nothing; the public functions test the handle's kind before they come here.
JsonReader* ReaderOfUnchecked(HYObject hObject) { return reinterpret_cast<JsonReader*>(hObject); }

// Appending keeps every held unit in place (a token's own text is being
// scanned); compacting drops what was read (between tokens).
enum class Mode { Append, Compact };

// Sets the capacity in units, terminator included. The fields change only after the reallocation
// succeeded, so a failure leaves the old buffer and capacity in use. The block may move, so
// pointers into the buffer do not survive this call, while indexes do.
YResult Grow(JsonReader* r, YInt64 capacity) {
  if (capacity > kMaxCapacity) return ycore::ReportOverflow();
  void* pBlock = r->buffer;
  Y_CHECK(YMemoryReallocate(&pBlock, static_cast<YSizeType>(capacity) * sizeof(YWChar)));
  r->buffer = static_cast<YWChar*>(pBlock);
  r->capacity = static_cast<YInt32>(capacity);
  return Y_OK;
}

// With position 1000 and held 1010, the ten unread units go to index 0, held becomes 10 and
// position 0. The ranges may overlap, hence memmove; with nothing unread, only the counters and
// the terminator are reset.
void MoveUnreadToStart(JsonReader* r) {
  YInt32 unread = r->held - r->position;
  if (r->position != 0 && unread > 0) {
    std::memmove(r->buffer, r->buffer + r->position, static_cast<size_t>(unread) * sizeof(YWChar));
  }
  r->held = unread;
  r->position = 0;
  r->buffer[r->held] = 0;
}

// Asks the text reader for more text, with room for at least required units.
YResult Refill(JsonReader* r, Mode mode, YInt32 required) {
  if (r->endOfInput) return Y_OK;
  // Computed in 64 bits, since held plus required could pass the 32-bit range near the largest
  // capacity.
  YInt64 needed = static_cast<YInt64>(r->held) + required;
  // The test keeps a unit for the terminator and grows slightly early: with capacity 1024, held
  // 1021 and required 1 still fits (1022 < 1023), while held 1022 takes the branch.
  if (needed >= static_cast<YInt64>(r->capacity) - 1) {
    if (mode == Mode::Append) {
      // Doubling keeps the copying for a long token proportional to its length; a larger request
      // gets exactly its need plus the terminator. From 1024 with needed 1023, the new capacity is
      // 2048.
      YInt64 doubled = 2 * static_cast<YInt64>(r->capacity);
      YInt64 capacity = doubled > needed + 1 ? doubled : needed + 1;
      // When doubling would pass the limit but the need itself does not, the limit is used, so
      // that Grow reports overflow only for text that really cannot fit.
      if (capacity > kMaxCapacity && needed + 1 <= kMaxCapacity) capacity = kMaxCapacity;
      Y_CHECK(Grow(r, capacity));
    } else {
      MoveUnreadToStart(r);
      // Measured again after the move, because held has shrunk; often the freed space is enough
      // and no growth follows.
      YInt64 fit = static_cast<YInt64>(r->held) + required + 1;
      if (fit > r->capacity) Y_CHECK(Grow(r, fit));
    }
  }
  YInt32 count = 0;
  // Asks for all the free room except the terminator's unit, not just for required. The reader may
  // deliver fewer units than required, which is why Ensure calls in a loop.
  Y_CHECK(YTextReaderReadCharsW(r->textReader, r->buffer + r->held, r->capacity - r->held - 1, &count));
  if (count <= 0) {
    r->endOfInput = Y_TRUE;
  } else {
    r->held += count;
  }
  r->buffer[r->held] = 0;
  return Y_OK;
}

// Makes n units from the position available; *pHave tells whether they are.
YResult Ensure(JsonReader* r, YInt32 n, Mode mode, bool* pHave) {
  // The missing amount is worked out anew on each pass, since a compacting refill changes both
  // position and held. With position 9, held 10 and n 2, one more unit is required. Running out of
  // input is not an error here: the result is Y_OK with *pHave false, and the caller decides what
  // that means.
  while (r->held - r->position < n && !r->endOfInput) {
    Y_CHECK(Refill(r, mode, r->position + n - r->held));
  }
  *pHave = r->held - r->position >= n;
  return Y_OK;
}

// Whether the unit at the position exists, refilling at the end of the held text.
YResult HaveUnit(JsonReader* r, Mode mode, bool* pHave) { return Ensure(r, 1, mode, pHave); }

// Before a token's own text is scanned: when little room is left behind the
// position, the unread units move to the start so that the token can grow
// in place without growing the buffer.
void Shift(JsonReader* r) {
  // At capacity 1024 the move happens from position 922 on (1024 - 922 = 102). Scanners must call
  // this before they save their start index, because the move would make that index point at other
  // text.
  if (r->capacity - r->position <= r->capacity / 10) MoveUnreadToStart(r);
}

bool IsLineEnd(YWChar c) { return c == u'\n' || c == u'\r'; }
// The classification's answers for ASCII, taken once.
struct AsciiSpaces {
  bool isSpace[128];
  AsciiSpaces() noexcept {
    // Filling the table on first use spares a classification call for each ASCII unit; the static
    // in IsWhiteSpace is initialised once, even with several threads.
    for (YWChar c = 0; c < 128; ++c) isSpace[c] = YWCharIsWhiteSpace(c) != 0;
  }
};

bool IsWhiteSpace(YWChar c) {
  static const AsciiSpaces kAscii;
  if (c < 0x80) return kAscii.isSpace[c] || IsLineEnd(c);
  return YWCharIsWhiteSpace(c);
}
bool IsDigit(YWChar c) { return c >= u'0' && c <= u'9'; }
// The same test serves the first and the later units of an unquoted name, so a name may begin with
// a digit.
bool IsIdentifierChar(YWChar c) { return YWCharIsLetter(c) || IsDigit(c) || c == u'_' || c == u'$'; }
// Wide enough to take forms such as 1e-5 and 0x1F in one run. It only finds where the run ends;
// whether the text is a number is left to the typed read that parses it.
bool IsNumberChar(YWChar c) {
  return IsDigit(c) || c == u'+' || c == u'-' || c == u'.' || (c >= u'A' && c <= u'F') ||
         (c >= u'a' && c <= u'f') || c == u'X' || c == u'x';
}

YResult Lexical(const YWChar* szMessage) { return Y_REPORT(Y_E_ARGUMENT_FORMAT, szMessage, nullptr); }
YResult UnexpectedEnd(const YWChar* szMessage) { return Y_REPORT(Y_E_END_OF_STREAM, szMessage, nullptr); }

// Skips white space, line ends and inner U+0000; *pHave is false at the end
// of input, else the position is at the next unit.
YResult SkipWhiteSpace(JsonReader* r, bool* pHave) {
  for (;;) {
    if (r->position >= r->held) {
      // Compact is allowed because no token is being scanned. Callers must therefore finish with
      // any saved index, or have made their string from it, before skipping white space.
      Y_CHECK(HaveUnit(r, Mode::Compact, pHave));
      if (!*pHave) return Y_OK;
    }
    YWChar c = r->buffer[r->position];
    if (c != 0 && !IsWhiteSpace(c)) {
      *pHave = true;
      return Y_OK;
    }
    ++r->position;
  }
}

// Works on indexes rather than pointers, as the buffer may have moved since start was taken.
YResult TextOf(JsonReader* r, YInt32 start, YInt32 end, HYString* phText) {
  return YStringCreateW(r->buffer + start, end - start, phText);
}

// Takes over the caller's reference to hText and releases the previous text, so a borrowed value
// ends with the next token. Callers do the steps that can fail first, which keeps the old token
// intact when they do.
void SetToken(JsonReader* r, Y_JSON_TOKEN type, HYString hText) {
  YStringUnref(r->value);
  r->value = hText;
  r->tokenType = type;
}

YJsonType ContainerOf(YInt32 value) { return static_cast<YJsonType>(value); }

// The state after a token that neither opens a container nor names a property.
void AfterValue(JsonReader* r) { r->state = r->current != yjcNone ? kPostValue : kFinished; }

// Saves the enclosing kind, not the new one. For "[{" the stack holds None, Array while current is
// Object; closing both brings back Array and then None. The outermost container thus pushes None,
// and current and state change only after the push succeeded.
YResult Push(JsonReader* r, YJsonType kind, YInt32 state) {
  YInt32 enclosing = r->current;
  Y_CHECK(YStackPush(&r->stack, nullptr, &enclosing, sizeof enclosing));
  r->current = kind;
  r->state = state;
  return Y_OK;
}

// The closing token is already set: the innermost container goes, and it
// must be of the kind that the token closes.
YResult Close(JsonReader* r, Y_JSON_TOKEN token, YJsonType expected) {
  SetToken(r, token, nullptr);
  // Kept before the pop, which overwrites current with the enclosing kind; the comparison below
  // needs the container that was open.
  YJsonType closed = r->current;
  if (r->stack.count > 0) {
    YInt32 enclosing = 0;
    Y_CHECK(YStackPop(&r->stack, nullptr, &enclosing, sizeof enclosing));
    r->current = ContainerOf(enclosing);
  } else {
    r->current = yjcNone;
  }
  if (closed != expected) {
    return Y_REPORT(Y_E_OPERATION_FAILED, u"YJsonToken is not valid for closing YJsonType", nullptr);
  }
  AfterValue(r);
  return Y_OK;
}

// Matches a literal at the position.  *pMatched is false when the units
// differ (position unchanged) or when no separator follows (position after
// the literal).
YResult MatchLiteral(JsonReader* r, const char16_t* szLiteral, bool* pMatched) {
  YInt32 length = 0;
  while (szLiteral[length] != 0) ++length;
  *pMatched = false;
  // Must come before the first Ensure: the scan below appends, so making room now can avoid
  // growing the buffer.
  Shift(r);
  bool have = false;
  // Input shorter than the literal, such as "tru" at the end, leaves *pMatched false without an
  // error; the callers turn that into their own message.
  Y_CHECK(Ensure(r, length, Mode::Append, &have));
  if (!have) return Y_OK;
  for (YInt32 i = 0; i < length; ++i) {
    if (r->buffer[r->position + i] != szLiteral[i]) return Y_OK;
  }
  r->position += length;
  // The unit behind the literal is only looked at, not consumed, so "true," leaves the ',' for
  // ParsePostValue. The end of input counts as a separator, while "truex" is no match.
  Y_CHECK(HaveUnit(r, Mode::Append, &have));
  if (!have) {
    *pMatched = true;
    return Y_OK;
  }
  YWChar c = r->buffer[r->position];
  // These separators are accepted whatever container is open; a wrong closing unit is found later
  // by Close.
  if (c == 0 || IsWhiteSpace(c) || c == u',' || c == u']' || c == u'}') {
    *pMatched = true;
  } else if (c == u')') {
    *pMatched = r->state == kConstructor || r->state == kConstructorStart;
  } else if (c == u'/') {
    // A '/' separates only when it opens a comment, so two units are needed to decide.
    Y_CHECK(Ensure(r, 2, Mode::Append, &have));
    *pMatched = have && r->buffer[r->position + 1] == u'*';
  }
  return Y_OK;
}

// A literal token: its kind and whether it carries the literal as text.
YResult ReadLiteral(JsonReader* r, const char16_t* szLiteral, Y_JSON_TOKEN token, bool withText,
                    const YWChar* szFailure) {
  bool matched = false;
  Y_CHECK(MatchLiteral(r, szLiteral, &matched));
  if (!matched) return Lexical(szFailure);
  HYString hText = nullptr;
  // The text is the literal itself, so true, false and the special floats can be parsed by the
  // typed reads; null and undefined carry no text.
  if (withText) Y_CHECK(YStringCreateW(szLiteral, -1, &hText));
  SetToken(r, token, hText);
  AfterValue(r);
  return Y_OK;
}

// Scans a string after its opening delimiter into *phText.
YResult ScanString(JsonReader* r, YWChar quote, HYString* phText) {
  Shift(r);
  // Taken after Shift, and every refill from here on appends, so start and chunk stay valid until
  // the closing delimiter.
  YInt32 start = r->position;
  YInt32 chunk = start;  // the first unit not yet in the builder
  bool escaped = false;
  for (;;) {
    // The plain units of the held text first, in one run.
    while (r->position < r->held && r->buffer[r->position] != quote && r->buffer[r->position] != u'\\') {
      ++r->position;
    }
    bool have = false;
    Y_CHECK(HaveUnit(r, Mode::Append, &have));
    if (!have) return UnexpectedEnd(u"Unterminated string. Expected delimiter");
    YWChar c = r->buffer[r->position];
    if (c == quote) break;
    if (c != u'\\') {
      // A refill brought a plain unit after the run had reached the end of the held text; step
      // over it and resume the fast run.
      ++r->position;
      continue;
    }
    if (!escaped) {
      // The builder is used only from the first escape on. It is emptied first because an earlier
      // scan that failed may have left text in it.
      Y_CHECK(YStringBuilderClearW(&r->builder));
      escaped = true;
    }
    // Copies the plain units since the last escape. For a\nb written with the escape, "a" is
    // appended here, then the line feed, chunk moves to "b", and the end of the string appends
    // that "b".
    Y_CHECK(YStringBuilderAppendW(&r->builder, r->buffer + chunk, r->position - chunk));
    ++r->position;
    Y_CHECK(HaveUnit(r, Mode::Append, &have));
    if (!have) return Lexical(u"Unterminated string. Expected delimiter");
    YWChar e = r->buffer[r->position++];
    YWChar decoded = 0;
    switch (e) {
      case u'"':
      case u'\'':
      case u'/':
      case u'\\': decoded = e; break;
      case u'b': decoded = 0x08; break;
      case u'f': decoded = 0x0C; break;
      case u'n': decoded = 0x0A; break;
      case u'r': decoded = 0x0D; break;
      case u't': decoded = 0x09; break;
      case u'u': return Y_REPORT(Y_E_NOT_SUPPORTED, u"Unicode escaped chars are not supported yet", nullptr);
      default: return Lexical(u"Bad JSON escape sequence");
    }
    Y_CHECK(YStringBuilderAppendCharW(&r->builder, decoded));
    chunk = r->position;
  }
  if (!escaped) {
    // Without escapes the text is taken directly from the buffer, with no copy through the
    // builder.
    Y_CHECK(TextOf(r, start, r->position, phText));
  } else {
    Y_CHECK(YStringBuilderAppendW(&r->builder, r->buffer + chunk, r->position - chunk));
    YResult result = YStringBuilderToStringW(&r->builder, phText);
    // Emptied before the result is checked, so a failed conversion leaves no text behind either.
    YStringBuilderClearW(&r->builder);
    Y_CHECK(result);
  }
  // Passes the closing delimiter, only after the text was made from the units in front of it.
  ++r->position;
  r->quoteChar = quote;
  return Y_OK;
}

YResult ReadString(JsonReader* r, YWChar quote) {
  ++r->position;
  HYString hText = nullptr;
  Y_CHECK(ScanString(r, quote, &hText));
  SetToken(r, yjtString, hText);
  AfterValue(r);
  return Y_OK;
}

// The longest run of number characters, as written; no check of its form.
YResult ReadNumber(JsonReader* r) {
  Shift(r);
  YInt32 start = r->position;
  bool isFloat = false;
  for (;;) {
    if (r->position >= r->held) {
      bool have = false;
      Y_CHECK(HaveUnit(r, Mode::Append, &have));
      if (!have) break;
    }
    YWChar c = r->buffer[r->position];
    if (c != 0 && !IsNumberChar(c)) break;
    // The kind comes from the spelling alone: 12 is an Integer, 1.5 and 1e5 are Floats.
    if (c == u'.' || c == u'e' || c == u'E') isFloat = true;
    ++r->position;
  }
  HYString hText = nullptr;
  Y_CHECK(TextOf(r, start, r->position, &hText));
  SetToken(r, isFloat ? yjtFloat : yjtInteger, hText);
  AfterValue(r);
  return Y_OK;
}

// On '/': a block comment; the state stays as it was.
YResult ReadComment(JsonReader* r) {
  ++r->position;
  bool have = false;
  // Compacting is fine here because start is not taken yet. Two units are asked for: the '*' and
  // at least one behind it.
  Y_CHECK(Ensure(r, 2, Mode::Compact, &have));
  if (!have || r->buffer[r->position] != u'*') {
    return Lexical(u"Error parsing comment, actual char does not match expected * char");
  }
  ++r->position;
  Shift(r);
  YInt32 start = r->position;
  for (;;) {
    Y_CHECK(HaveUnit(r, Mode::Append, &have));
    if (!have) return UnexpectedEnd(u"Unexpected end while parsing comment");
    if (r->buffer[r->position] == u'*') {
      // A '*' ends the comment only together with the next unit, which may lie in the next chunk.
      // If the input stops after it, the next pass reports the unexpected end.
      Y_CHECK(Ensure(r, 2, Mode::Append, &have));
      if (have && r->buffer[r->position + 1] == u'/') break;
    }
    ++r->position;
  }
  HYString hText = nullptr;
  Y_CHECK(TextOf(r, start, r->position, &hText));
  // Passes the closing pair, which is not part of the comment's text.
  r->position += 2;
  SetToken(r, yjtComment, hText);
  return Y_OK;
}

// On "ne": new, a name of letters and digits, '('.
YResult ReadConstructor(JsonReader* r) {
  bool matched = false;
  Y_CHECK(MatchLiteral(r, u"new", &matched));
  if (!matched) return Lexical(u"Failed to parse contructor");
  bool have = false;
  Y_CHECK(SkipWhiteSpace(r, &have));
  if (!have) return UnexpectedEnd(u"Unexpected end while parsing constructor");
  Shift(r);
  YInt32 start = r->position;
  for (;;) {
    Y_CHECK(HaveUnit(r, Mode::Append, &have));
    if (!have) return UnexpectedEnd(u"Unexpected end while parsing constructor");
    YWChar c = r->buffer[r->position];
    if (YWCharIsLetter(c) || IsDigit(c)) {
      ++r->position;
      continue;
    }
    if (c == 0 || c == u'(' || IsWhiteSpace(c)) break;
    return Lexical(u"Unexpected character while parsing constructor");
  }
  HYString hName = nullptr;
  // The name becomes a string before white space is skipped, since skipping may compact the buffer
  // and make start useless. From here on hName is owned, so the steps below collect their failure
  // in result and release it in one place.
  Y_CHECK(TextOf(r, start, r->position, &hName));
  YResult result = SkipWhiteSpace(r, &have);
  if (Y_SUCCEEDED(result) && !have) result = UnexpectedEnd(u"Unexpected end while parsing constructor");
  if (Y_SUCCEEDED(result) && r->buffer[r->position] != u'(') {
    result = Lexical(u"Unexpected character while parsing constructor");
  }
  if (Y_SUCCEEDED(result)) result = Push(r, yjcConstructor, kConstructorStart);
  if (Y_FAILED(result)) {
    YStringUnref(hName);
    return result;
  }
  ++r->position;
  // Hands the constructor's name to the token as its text; the arguments follow as separate tokens
  // until ')'.
  SetToken(r, yjtStartConstructor, hName);
  return Y_OK;
}

// Leaves *pRead false only when the input ends before a value. Besides values it handles comments
// and the closing ']' and ')', so empty arrays and argument lists need no path of their own.
YResult ParseValue(JsonReader* r, bool* pRead) {
  bool have = false;
  Y_CHECK(SkipWhiteSpace(r, &have));
  if (!have) return Y_OK;
  *pRead = true;
  YWChar c = r->buffer[r->position];
  switch (c) {
    case u'{':
      ++r->position;
      // The push comes before the token is set, so a failed push does not report an object that
      // was never opened.
      Y_CHECK(Push(r, yjcObject, kObjectStart));
      SetToken(r, yjtStartObject, nullptr);
      return Y_OK;
    case u'[':
      ++r->position;
      Y_CHECK(Push(r, yjcArray, kArrayStart));
      SetToken(r, yjtStartArray, nullptr);
      return Y_OK;
    case u'"':
    case u'\'': return ReadString(r, c);
    case u't': return ReadLiteral(r, u"true", yjtBoolean, true, u"Error parsing boolean value");
    case u'f': return ReadLiteral(r, u"false", yjtBoolean, true, u"Error parsing boolean value");
    case u'n': {
      // 'n' starts both null and new, so the second unit decides. It is read through position
      // after the call, because compacting may have moved the text.
      Y_CHECK(Ensure(r, 2, Mode::Compact, &have));
      if (!have) return Lexical(u"Unexpected end");
      YWChar next = r->buffer[r->position + 1];
      if (next == u'u') return ReadLiteral(r, u"null", yjtNull, false, u"Error parsing null value");
      if (next == u'e') return ReadConstructor(r);
      return Lexical(u"Unexpected character encountered while parsing value");
    }
    case u'u': return ReadLiteral(r, u"undefined", yjtUndefined, false, u"Error parsing undefined value");
    case u'N': return ReadLiteral(r, u"NaN", yjtFloat, true, u"Error parsing NaN value");
    case u'I': return ReadLiteral(r, u"Infinity", yjtFloat, true, u"Error parsing positive infinity value");
    case u'-':
      Y_CHECK(Ensure(r, 2, Mode::Compact, &have));
      if (have && r->buffer[r->position + 1] == u'I') {
        return ReadLiteral(r, u"-Infinity", yjtFloat, true, u"Error parsing negative infinity value");
      }
      return ReadNumber(r);
    case u',':
      // A missing value is reported as Undefined and the ',' is left in place; ParsePostValue
      // consumes it on the next read. "[,1]" gives StartArray, Undefined, Integer, EndArray.
      SetToken(r, yjtUndefined, nullptr);
      AfterValue(r);
      return Y_OK;
    case u']': ++r->position; return Close(r, yjtEndArray, yjcArray);
    case u')': ++r->position; return Close(r, yjtEndConstructor, yjcConstructor);
    case u'/': return ReadComment(r);
    default:
      if (IsDigit(c) || c == u'.') return ReadNumber(r);
      return Lexical(u"Unexpected character encountered while parsing value");
  }
}

// A property name, quoted or not, and its ':'.
YResult ReadPropertyName(JsonReader* r, YWChar c) {
  HYString hName = nullptr;
  // Only a name that starts with a quote may contain escapes or white space; ScanString also
  // records which quote it was.
  if (c == u'"' || c == u'\'') {
    ++r->position;
    Y_CHECK(ScanString(r, c, &hName));
  } else {
    if (!IsIdentifierChar(c)) return Lexical(u"Invalid property identifier character");
    Shift(r);
    YInt32 start = r->position;
    for (;;) {
      bool have = false;
      Y_CHECK(HaveUnit(r, Mode::Append, &have));
      if (!have) return UnexpectedEnd(u"Unexpected end while parsing unquoted property name");
      YWChar u = r->buffer[r->position];
      if (IsIdentifierChar(u)) {
        ++r->position;
        continue;
      }
      if (u == 0 || u == u':' || IsWhiteSpace(u)) break;
      return Lexical(u"Invalid JavaScript property identifier character");
    }
    // Made before the white space in front of ':' is skipped, as that may compact the buffer.
    // hName is then owned here until SetToken takes it, and every failure in between releases it.
    Y_CHECK(TextOf(r, start, r->position, &hName));
    r->quoteChar = 0;
  }
  bool have = false;
  YResult result = SkipWhiteSpace(r, &have);
  if (Y_SUCCEEDED(result) && (!have || r->buffer[r->position] != u':')) {
    result = Lexical(u"Invalid character after parsing property name");
  }
  if (Y_FAILED(result)) {
    YStringUnref(hName);
    return result;
  }
  ++r->position;
  SetToken(r, yjtPropertyName, hName);
  r->state = kProperty;
  // The builder's memory goes with the name: names rarely need it again soon.
  return YStringBuilderSetCapacityW(&r->builder, 0);
}

YResult ParseObject(JsonReader* r, bool* pRead) {
  bool have = false;
  Y_CHECK(SkipWhiteSpace(r, &have));
  if (!have) return Y_OK;
  *pRead = true;
  YWChar c = r->buffer[r->position];
  // Accepted in both object states, so an empty object closes here.
  if (c == u'}') {
    ++r->position;
    return Close(r, yjtEndObject, yjcObject);
  }
  if (c == u'/') return ReadComment(r);
  return ReadPropertyName(r, c);
}

// After a value: a separator, a closing token or a comment.  *pRead stays
// false when no token was read (a ',' or the end of input).
YResult ParsePostValue(JsonReader* r, bool* pRead) {
  bool have = false;
  Y_CHECK(SkipWhiteSpace(r, &have));
  if (!have) {
    r->state = kFinished;
    return Y_OK;
  }
  YWChar c = r->buffer[r->position];
  switch (c) {
    case u',':
      ++r->position;
      // A ',' yields no token; it only selects where the next one is parsed, and ReadToken loops
      // on with the new state.
      switch (r->current) {
        case yjcObject: r->state = kObject; break;
        case yjcArray: r->state = kArray; break;
        case yjcConstructor: r->state = kConstructor; break;
        default: r->state = kFinished; break;
      }
      return Y_OK;
    case u'}': *pRead = true; ++r->position; return Close(r, yjtEndObject, yjcObject);
    case u']': *pRead = true; ++r->position; return Close(r, yjtEndArray, yjcArray);
    case u')': *pRead = true; ++r->position; return Close(r, yjtEndConstructor, yjcConstructor);
    case u'/': *pRead = true; return ReadComment(r);
    default: return Lexical(u"After parsing a value an unexpected character was encountered");
  }
}

YResult ParseFinished(JsonReader* r, bool* pRead) {
  // Once everything is consumed, further reads end at once and keep reporting no token.
  if (r->endOfInput && r->position >= r->held) return Y_OK;
  bool have = false;
  Y_CHECK(SkipWhiteSpace(r, &have));
  if (!have) return Y_OK;
  if (r->buffer[r->position] == u'/') {
    *pRead = true;
    return ReadComment(r);
  }
  return Lexical(u"Additional text encountered after finished reading JSON content");
}

YResult ReadToken(JsonReader* r, bool* pRead) {
  *pRead = false;
  for (;;) {
    switch (r->state) {
      case kObjectStart:
      case kObject: return ParseObject(r, pRead);
      case kPostValue: {
        Y_CHECK(ParsePostValue(r, pRead));
        if (*pRead) return Y_OK;
        // Continues the outer loop, not the switch. ParsePostValue has left kPostValue by then,
        // for a container state or kFinished, so the loop cannot spin.
        continue;
      }
      case kFinished: return ParseFinished(r, pRead);
      default: return ParseValue(r, pRead);
    }
  }
}

// Runs one read; a read that ends without a token leaves the token None.
YResult Advance(JsonReader* r, bool* pRead) {
  // A failed read returns before the token is cleared, and the position may already have moved
  // past part of the text.
  Y_CHECK(ReadToken(r, pRead));
  if (!*pRead) SetToken(r, yjtNone, nullptr);
  return Y_OK;
}

// A typed read: the next token's text, or -15 with the message at the end.
YResult NextText(HYObject hReader, const YWChar* szAtEnd, HYString* phText) {
  // Takes whichever token comes next, comments and brackets included, without checking its kind.
  // The text handed out is borrowed from the reader and lasts until the next token is set, so
  // callers must not release it.
  bool read = false;
  Y_CHECK(Advance(ReaderOfUnchecked(hReader), &read));
  if (!read) return Y_REPORT(Y_E_END_OF_STREAM, szAtEnd, nullptr);
  *phText = ReaderOfUnchecked(hReader)->value;
  return Y_OK;
}

constexpr YObjectTypeRecord kJsonReaderRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YJsonReader",
    .instanceSize = sizeof(JsonReader),
    .isSealed = Y_TRUE,
    .dispose = YJsonReaderDispose,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YJsonToken, kJsonTokenRecord);
Y_DEFINE_TYPE_FUNCTIONS(YJsonReader, kJsonReaderRecord);

namespace ycore {

// Reports the whole capacity, the terminator's unit included.
YResult JsonReaderGetBufferCapacity(HYObject hReader, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YJsonReader);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = ReaderOfUnchecked(hReader)->capacity;
  return Y_OK;
}

}  // namespace ycore

extern "C" YResult YJsonReaderDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YJsonReader);
  JsonReader* r = ReaderOfUnchecked(hObject);
  // Each part is released only if it was set up, and its flag or pointer is then cleared, so a
  // second call finds nothing left to release.
  if (r->stackReady) YStackDispose(&r->stack);
  r->stackReady = Y_FALSE;
  YStringUnref(r->value);
  r->value = nullptr;
  if (r->textReader != nullptr) YObjectUnref(r->textReader);
  r->textReader = nullptr;
  if (r->builderReady) YStringBuilderDisposeW(&r->builder);
  r->builderReady = Y_FALSE;
  YMemoryFree(r->buffer);
  r->buffer = nullptr;
  return Y_OK;
}

extern "C" YResult YJsonReaderCreate(HYObject hTextReader, HYObject* phReader) noexcept {
  Y_CHECK_ARG_KIND(hTextReader, YTextReader);
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  HYObject hReader = nullptr;
  // The creation below never sets value, held or position, so it depends on the new instance
  // starting out zeroed.
  Y_CHECK(YObjectCreate(YJsonReaderTypeOf, &hReader));
  if (hReader == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  JsonReader* r = ReaderOfUnchecked(hReader);
  YResult result = YObjectRef(hTextReader);
  if (Y_SUCCEEDED(result)) {
    // Stored only after the reference was taken, so dispose never releases a reference that the
    // reader does not hold.
    r->textReader = hTextReader;
    void* pBlock = nullptr;
    // Zeroed so that the empty buffer already has its terminator at index 0.
    result = YMemoryAllocateZeroed(kInitialCapacity * sizeof(YWChar), &pBlock);
    r->buffer = static_cast<YWChar*>(pBlock);
  }
  if (Y_SUCCEEDED(result)) {
    r->capacity = kInitialCapacity;
    result = YStringBuilderInitW(&r->builder);
  }
  if (Y_SUCCEEDED(result)) {
    r->builderReady = Y_TRUE;
    result = YStackInitCapacity(&r->stack, sizeof(YInt32), nullptr, kStackCapacity);
  }
  if (Y_FAILED(result)) {
    // Dropping the only reference runs the dispose, which frees whatever was completed, while the
    // first error is the one returned.
    YObjectUnrefKeepError(hReader);
    return result;
  }
  r->stackReady = Y_TRUE;
  r->tokenType = yjtNone;
  r->state = kStart;
  r->current = yjcNone;
  *phReader = hReader;
  return Y_OK;
}

extern "C" YResult YJsonReaderCreateFromString(HYString hString, HYObject* phReader) noexcept {
  Y_CHECK_ARG_NULL(phReader);
  *phReader = nullptr;
  // Holds the string reader only for this call; the JSON reader takes its own reference, which
  // keeps the text source alive afterwards.
  ycore::Ref<HYObject> textReader;
  Y_CHECK(YStringReaderCreate(hString, textReader.out()));
  return YJsonReaderCreate(textReader.get(), phReader);
}

extern "C" YResult YJsonReaderCreateFromStringA(const YAChar* szString, HYObject* phReader) noexcept {
  return ycore::WithWrappedText(szString, [&](HYString hString) { return YJsonReaderCreateFromString(hString, phReader); });
}

extern "C" YResult YJsonReaderCreateFromStringW(const YWChar* szString, HYObject* phReader) noexcept {
  return ycore::WithWrappedText(szString, [&](HYString hString) { return YJsonReaderCreateFromString(hString, phReader); });
}

extern "C" YResult YJsonReaderRead(HYObject hReader, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YJsonReader);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Y_FALSE;
  bool read = false;
  Y_CHECK(Advance(ReaderOfUnchecked(hReader), &read));
  *pValue = read ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YJsonReaderGetTokenType(HYObject hReader, Y_JSON_TOKEN* pValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YJsonReader);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = ReaderOfUnchecked(hReader)->tokenType;
  return Y_OK;
}

extern "C" YResult YJsonReaderGetValue(HYObject hReader, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YJsonReader);
  Y_CHECK_ARG_NULL(phValue);
  // The caller gets a string of its own to release, since the reader lets go of its value at the
  // next token.
  return YStringClone(ReaderOfUnchecked(hReader)->value, phValue);
}

extern "C" YResult YJsonReaderGetQuoteCharA(HYObject hReader, YAChar* pValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YJsonReader);
  Y_CHECK_ARG_NULL(pValue);
  // Converted into a local first, so a failed conversion leaves *pValue untouched.
  YAChar c = 0;
  Y_CHECK(YWCharToCharsA(ReaderOfUnchecked(hReader)->quoteChar, nullptr, &c, 1));
  *pValue = c;
  return Y_OK;
}

extern "C" YResult YJsonReaderGetQuoteCharW(HYObject hReader, YWChar* pValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YJsonReader);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = ReaderOfUnchecked(hReader)->quoteChar;
  return Y_OK;
}

extern "C" YResult YJsonReaderReadAsString(HYObject hReader, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hReader, YJsonReader);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  HYString hText = nullptr;
  Y_CHECK(NextText(hReader, u"Can not read value as string as end of stream occured", &hText));
  return YStringClone(hText, phValue);
}

namespace {

// A typed read: the next value's text parsed as the type; the end of the
// stream fails with the type's own message.
template <typename T>
YResult ReadAs(HYObject hReader, T* pValue, const YWChar* szEndMessage,
               YResult (*parse)(HYString, HYString, T*) noexcept) {
  Y_CHECK_ARG_KIND(hReader, YJsonReader);
  Y_CHECK_ARG_NULL(pValue);
  HYString hText = nullptr;
  Y_CHECK(NextText(hReader, szEndMessage, &hText));
  // Parses the borrowed text before anything else can advance the reader. A failed parse does not
  // put the token back: the next read goes on behind it.
  return parse(hText, nullptr, pValue);
}

}  // namespace

extern "C" YResult YJsonReaderReadAsBool(HYObject hReader, YBoolean* pValue) noexcept {
  return ReadAs(hReader, pValue, u"Can not read value as bool as end of stream occured", YBooleanParse);
}

extern "C" YResult YJsonReaderReadAsInt(HYObject hReader, YInt32* pValue) noexcept {
  return ReadAs(hReader, pValue, u"Can not read value as int as end of stream occured", YInt32Parse);
}

extern "C" YResult YJsonReaderReadAsFloat(HYObject hReader, YSingle* pValue) noexcept {
  return ReadAs(hReader, pValue, u"Can not read value as float as end of stream occured", YSingleParse);
}
