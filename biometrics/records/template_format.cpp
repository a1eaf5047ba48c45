// The stored form shared by the four record-list templates (fingerprint and
// palm, voice, iris, face): a 10-byte header and the stored records back to
// back.  One set of functions serves the family, driven by each member's row
// of magics, record size field, smallest record, record functions and names;
// the exported functions of each member forward to them.
#include "biometrics/records/records_internal.h"

#include <string>

namespace {

using ycore::LoadUInt16LE;
using ycore::LoadUInt32LE;
using ycore::StoreUInt32LE;

// The caller must have at least three readable bytes at p, since exactly three are compared and no
// length is passed. The readers reject buffers shorter than three bytes before calling this.
bool Begins(const void* p, const char* magic) { return std::memcmp(p, magic, 3) == 0; }

// The stored size and palm status of a record inside a template; p holds at
// least the member's smallest record.
void StoredRecord(const YTemplateMember& m, const YUInt8* p, YSizeType* pSize, bool* pPalm) {
  *pPalm = false;
  // The high half of byte 3 is the record's major version. A byte of 0x21 means version 2, so the
  // size is the 16 bits at offset 4 and the record counts as finger; 0x30 means version 3, with 32
  // bits at offset 4 and the position byte deciding. Reading offset 11 needs twelve bytes, which
  // this member's smallest record of 19 covers.
  if (m.hasPalm) {
    // Finger and palm records: 16-bit sizes below version 3, then 32-bit
    // sizes and the position byte at 11.
    if ((p[3] >> 4) < 3) {
      *pSize = LoadUInt16LE(p + 4);
    } else {
      *pSize = LoadUInt32LE(p + 4);
      *pPalm = YFPositionIsPalm(p[11]) != Y_FALSE;
    }
    // The version alone picks the size width here, so recordSizeIs32Bits has no effect for a
    // member with palms.
    return;
  }
  *pSize = m.recordSizeIs32Bits ? LoadUInt32LE(p + 4) : LoadUInt16LE(p + 4);
}

}  // namespace

// Sets the last error with a message shared by the family: %T becomes the member's template name,
// %R its record name and %M the name of its count limit. For the YE member, "Invalid %T version"
// reads "Invalid YETemplate version". Any other character, including a % before a different
// letter, is copied as it stands.
YResult YTemplateReportNamed(const YTemplateMember& member, YResult code, const char16_t* pattern,
                             const YWChar* szParam) {
  std::u16string text;
  for (const char16_t* p = pattern; *p != 0; ++p) {
    // Looking one character ahead stays inside the pattern: after a % in last place, p[1] is the
    // terminating zero, which matches none of the letters.
    if (*p == u'%' && (p[1] == u'T' || p[1] == u'R' || p[1] == u'M')) {
      text += p[1] == u'T' ? member.templateName : p[1] == u'R' ? member.recordName : member.limitName;
      // Steps over the letter; the loop's own increment then moves past it to the next character.
      ++p;
    } else {
      text += *p;
    }
  }
  return YErrorSetLastW(code, reinterpret_cast<const YWChar*>(text.c_str()), szParam, 0, nullptr, 0);
}

// Adds the record sizes to the 10-byte header, so sizes of 19 and 30 give 59 and an empty list
// gives 10. *pSize is written only on success. The writer runs this first and relies on its limits
// for the count, the smallest record and the total.
YResult YTemplateCalculateSizeOf(const YTemplateMember& m, YInt32 recordCount, const YSizeType* arRecordSizes,
                                 YSizeType* pSize) noexcept {
  if (recordCount < 0) {
    return ycore::ReportOutOfRange(u"recordCount is less than zero", u"recordCount");
  }
  // The count is stored in the single byte at offset 9, so this limit must never be raised above
  // 255.
  if (recordCount > kYTemplateMaxRecordCount) {
    return YTemplateReportNamed(m, Y_E_ARGUMENT_OUT_OF_RANGE, u"recordCount is greater than %M");
  }
  // An empty list may come with a null size array, because the loop then never reads it.
  if (recordCount != 0) Y_CHECK_ARG_NULL(arRecordSizes);
  Y_CHECK_ARG_NULL(pSize);
  // The sum is kept in 64 bits, while the check in the loop holds it to what the 32-bit size field
  // can store.
  YUInt64 total = kYTemplateHeaderSize;
  for (YInt32 i = 0; i < recordCount; ++i) {
    YSizeType size = arRecordSizes[i];
    // Besides refusing impossible sizes, this lets the writer read a record's magic, size and
    // position bytes without a length check of its own.
    if (size < m.smallestRecord) {
      return ycore::ReportInvalidArgument(u"One of arRecordSizes elements is less than minimal possible value",
                                          nullptr);
    }
    // Comparing against the room left avoids adding first and testing afterwards. Because total
    // never exceeds 0xFFFFFFFF, the subtraction cannot wrap, and a sum of exactly 0xFFFFFFFF is
    // still accepted.
    if (0xFFFFFFFFu - total < size) return YTemplateReportNamed(m, Y_E_OVERFLOW, u"%T size is greater than Y_UINT_MAX");
    total += size;
  }
  *pSize = static_cast<YSizeType>(total);
  return Y_OK;
}

// Writes the header and then validates and copies the records one at a time. A bad record is
// therefore found after the header and earlier records are already in pBuffer; on such a failure
// the buffer contents are incomplete and *pSize is left unset.
YResult YTemplateWriteRecordsOf(const YTemplateMember& m, YBoolean isPalm, YInt32 recordCount,
                                const void* const* arpRecords, const YSizeType* arRecordSizes, void* pBuffer,
                                YSizeType bufferSize, YSizeType* pSize) noexcept {
  if (recordCount != 0) Y_CHECK_ARG_NULL(arpRecords);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  Y_CHECK_ARG_NULL(pSize);
  YSizeType total = 0;
  // Also checks the count and arRecordSizes, so nothing is written until the count, the sizes and
  // their sum are known to be acceptable.
  Y_CHECK(YTemplateCalculateSizeOf(m, recordCount, arRecordSizes, &total));
  // A larger buffer is fine: only the first total bytes are used, and *pSize tells the caller how
  // many that is.
  if (bufferSize < total) return ycore::ReportInvalidArgument(u"bufferSize is insufficient", u"bufferSize");
  YUInt8* out = static_cast<YUInt8*>(pBuffer);
  // Members without palms ignore isPalm and use their ordinary magic.
  std::memcpy(out, m.hasPalm && isPalm ? m.palmMagic : m.magic, 3);
  // Major version 1 in the high half, minor 0 in the low half. The reading functions accept only
  // major version 1.
  out[3] = 0x10;
  StoreUInt32LE(out + 4, static_cast<YUInt32>(total));
  out[8] = static_cast<YUInt8>(kYTemplateHeaderSize);
  out[9] = static_cast<YUInt8>(recordCount);
  // Offset of the next record. Records follow one another without padding, so it grows by exactly
  // each record's size.
  YSizeType at = kYTemplateHeaderSize;
  for (YInt32 i = 0; i < recordCount; ++i) {
    const YUInt8* p = static_cast<const YUInt8*>(arpRecords[i]);
    if (p == nullptr) return ycore::ReportInvalidArgument(u"One of arpRecords elements is NULL", nullptr);
    // The sizes passed the size calculation, so the record header is there.
    if (!Begins(p, m.recordMagic)) {
      return YTemplateReportNamed(m, Y_E_INVALID_ARGUMENT, u"One of arpRecords elements does not specify a %R");
    }
    YSizeType size = 0;
    bool palm = false;
    StoredRecord(m, p, &size, &palm);
    // Finger and palm records may not be mixed in one template. Records below version 3 count as
    // finger, so they cannot go into a palm template.
    if (m.hasPalm && palm != (isPalm != Y_FALSE)) {
      return YTemplateReportNamed(m, Y_E_INVALID_ARGUMENT,
                                  u"One of arPRecords elements specifies finger %R in palm %T or vice versa");
    }
    // The total was built from the caller's sizes while the copy uses the size stored in the
    // record. Requiring them to be equal keeps the copies within total and lets a reader walk the
    // result by the stored sizes alone.
    if (size != arRecordSizes[i]) {
      return YTemplateReportNamed(m, Y_E_INVALID_ARGUMENT,
                                  u"One of arRecordSizes elements value is not equal to corresponding %R stored size");
    }
    // A record already at its place is left there; any other is moved with
    // memmove, which stays defined should a caller pass overlapping data.
    if (p != out + at) std::memmove(out + at, p, size);
    at += size;
  }
  *pSize = total;
  return Y_OK;
}

// Parses a template or a bare record; every output is optional. Entries in arpRecords point into
// pBuffer, so they are usable only while that memory is. Callers can pass null arrays to learn the
// count, then call again with arrays of that length. Header values are written before the records
// are walked, so a failure can leave some outputs set.
YResult YTemplateReadRecordsOf(const YTemplateMember& m, const void* pBuffer, YSizeType bufferSize, YBoolean* pIsPalm,
                               YUInt16* pVersion, YUInt32* pSize, YUInt8* pHeaderSize, YInt32* pRecordCount,
                               const void** arpRecords, YSizeType* arRecordSizes) noexcept {
  Y_CHECK_ARG_NULL(pBuffer);
  // The three magic bytes are needed to tell the formats apart; the full header length is checked
  // once a template is recognised.
  if (bufferSize < 3) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  const YUInt8* p = static_cast<const YUInt8*>(pBuffer);
  bool palm = false;
  // The hasPalm test comes first so that palmMagic is compared only for the member that uses it.
  if (m.hasPalm && Begins(p, m.palmMagic)) {
    palm = true;
  } else if (Begins(p, m.recordMagic)) {
    // A bare record: a template of that one record.
    YSizeType recordSize = 0;
    YBoolean barePalm = Y_FALSE;
    if (m.hasPalm) {
      // Size and position from one look at the record's header.
      YFPosition position = 0;
      Y_CHECK(YFRecordPeekSizeAndPosition(pBuffer, bufferSize, &recordSize, &position));
      barePalm = YFPositionIsPalm(position);
    } else {
      Y_CHECK(m.recordSize(pBuffer, bufferSize, &recordSize));
    }
    if (pRecordCount != nullptr) *pRecordCount = 1;
    if (arpRecords != nullptr) arpRecords[0] = pBuffer;
    // The entry receives the length of the whole buffer, while *pSize below receives the size
    // taken from the record itself.
    if (arRecordSizes != nullptr) arRecordSizes[0] = bufferSize;
    if (pSize != nullptr) *pSize = static_cast<YUInt32>(recordSize);
    // Version 0 and header size 0 mark a bare record: a real template yields a version of at least
    // 256 and a header size of at least 10.
    if (pVersion != nullptr) *pVersion = 0;
    if (pHeaderSize != nullptr) *pHeaderSize = 0;
    if (pIsPalm != nullptr) *pIsPalm = barePalm;
    return Y_OK;
  } else if (!Begins(p, m.magic)) {
    return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"Invalid %T format identifier");
  }
  if (bufferSize < kYTemplateHeaderSize) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  // Only the major version is tested, so a template with any minor version under major 1 is read.
  if ((p[3] >> 4) != 1) return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"Invalid %T version");
  // The two halves of the byte are spread over two bytes: 0x10 becomes 0x0100, and 0x12 would
  // become 0x0102.
  if (pVersion != nullptr) *pVersion = static_cast<YUInt16>((p[3] >> 4) * 256 + (p[3] & 0xF));
  YUInt8 headerSize = p[8];
  YUInt32 storedSize = LoadUInt32LE(p + 4);
  // The stored header size may be larger than 10; the records start where it ends, so extra header
  // bytes are skipped. A smaller one would place the first record inside the fixed header fields.
  if (headerSize < kYTemplateHeaderSize) {
    return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"%T stored header size is less than minimal possible value");
  }
  // Needed before the walk: it makes the first storedSize - at below non-negative, as these values
  // are unsigned.
  if (storedSize < headerSize) return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"%T stored size is less than expected");
  // Bytes after the stored size are allowed and ignored, since the walk is bounded by storedSize
  // and not by bufferSize.
  if (bufferSize < storedSize) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  YInt32 count = p[9];
  if (pSize != nullptr) *pSize = storedSize;
  if (pHeaderSize != nullptr) *pHeaderSize = headerSize;
  if (pRecordCount != nullptr) *pRecordCount = count;
  // With neither array wanted the records are not visited, so success here vouches only for the
  // header. Pass at least one array to have the record boundaries verified.
  if (arpRecords == nullptr && arRecordSizes == nullptr) {
    if (pIsPalm != nullptr) *pIsPalm = palm ? Y_TRUE : Y_FALSE;
    return Y_OK;
  }
  // Throughout the walk at stays at or below storedSize: it starts at headerSize, and each step
  // adds a size already compared with the room left.
  YSizeType at = headerSize;
  for (YInt32 i = 0; i < count; ++i) {
    YSizeType room = storedSize - at;
    // Must precede the magic comparison and StoredRecord, which read the record's first bytes
    // without knowing where the template ends.
    if (room < m.smallestRecord) {
      return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"Invalid stored %T size: no space for %R header");
    }
    const YUInt8* record = p + at;
    if (!Begins(record, m.recordMagic)) return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"%T record is not a %R");
    YSizeType size = 0;
    bool recordPalm = false;
    StoredRecord(m, record, &size, &recordPalm);
    if (m.hasPalm && recordPalm != palm) {
      return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"Palm %T contains finger %R or vice versa");
    }
    // Checked before the record is handed out, so no entry reaches past the template's stored
    // size.
    if (room < size) return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"Invalid stored %T size: no space for %R");
    if (arpRecords != nullptr) arpRecords[i] = record;
    if (arRecordSizes != nullptr) arRecordSizes[i] = size;
    at += size;
  }
  // The records must fill the template exactly. With a 10-byte header and records of 19 and 25, at
  // goes 10, 29, 54, and the stored size must be 54.
  if (at != storedSize) return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"%T size is greater than expected");
  if (pIsPalm != nullptr) *pIsPalm = palm ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// Validates in two passes, header first and then the record boundaries, before giving each record
// to the member's own check. The first failing record ends the check and its code is returned. A
// bare record goes the same way as a list of one.
YResult YTemplateCheckOf(const YTemplateMember& m, const void* pBuffer, YSizeType bufferSize) noexcept {
  YInt32 count = 0;
  Y_CHECK(YTemplateReadRecordsOf(m, pBuffer, bufferSize, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr));
  // Room for the largest count, on the stack: no allocation to fail or free.
  const void* arpRecords[kYTemplateMaxRecordCount + 1] = {};
  YSizeType arRecordSizes[kYTemplateMaxRecordCount + 1] = {};
  // The arrays make this pass walk the records, which the first pass skipped.
  Y_CHECK(YTemplateReadRecordsOf(m, pBuffer, bufferSize, nullptr, nullptr, nullptr, nullptr, &count, arpRecords,
                                 arRecordSizes));
  for (YInt32 i = 0; i < count; ++i) Y_CHECK(m.recordCheck(arpRecords[i], arRecordSizes[i]));
  return Y_OK;
}

// Tells a template from a bare record, and finger from palm, by looking only at the leading bytes;
// the stored size and the records of a template are not examined. *pIsRecord may already be set
// when a later test fails.
YResult YTemplateGetStoredKindOf(const YTemplateMember& m, const void* pBuffer, YSizeType bufferSize,
                                 YBoolean* pIsPalm, YBoolean* pIsRecord) noexcept {
  Y_CHECK_ARG_NULL(pBuffer);
  if (bufferSize < 3) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  const YUInt8* p = static_cast<const YUInt8*>(pBuffer);
  bool palmMagic = m.hasPalm && Begins(p, m.palmMagic);
  if (palmMagic || Begins(p, m.magic)) {
    // Only byte 3 is read here, yet the whole header is required, because
    // YTemplateGetRecordCountFromMemoryOf reads the count at offset 9 on the strength of this
    // check.
    if (bufferSize < kYTemplateHeaderSize) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    if (pIsRecord != nullptr) *pIsRecord = Y_FALSE;
    if ((p[3] >> 4) != 1) return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"Invalid %T major version");
    if (pIsPalm != nullptr) *pIsPalm = palmMagic ? Y_TRUE : Y_FALSE;
    return Y_OK;
  }
  if (Begins(p, m.recordMagic)) {
    if (pIsRecord != nullptr) *pIsRecord = Y_TRUE;
    YBoolean palm = Y_FALSE;
    if (m.hasPalm) {
      YFPosition position = 0;
      Y_CHECK(YFRecordGetPositionFromMemory(pBuffer, bufferSize, &position));
      palm = YFPositionIsPalm(position);
    } else {
      // Called with null outputs, purely for its result: an error from the version reader becomes
      // the error of this function. The YF row has no such function, but it has palms and so takes
      // the other branch.
      Y_CHECK(m.recordVersion(pBuffer, bufferSize, nullptr, nullptr));
    }
    if (pIsPalm != nullptr) *pIsPalm = palm;
    return Y_OK;
  }
  return YTemplateReportNamed(m, Y_E_FILE_FORMAT, u"Invalid %T format identifier");
}

// Gives the stored size of a template, or the record's own size for a bare record. *pValue is left
// alone on failure.
YResult YTemplateGetSizeFromMemoryOf(const YTemplateMember& m, const void* pBuffer, YSizeType bufferSize,
                                     YSizeType* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YUInt32 size = 0;
  // No arrays are passed, so a template's records are not walked, but its header and stored size
  // are checked against the buffer.
  Y_CHECK(YTemplateReadRecordsOf(m, pBuffer, bufferSize, nullptr, nullptr, &size, nullptr, nullptr, nullptr, nullptr));
  *pValue = size;
  return Y_OK;
}

// Relies on the kind check for a readable header. Unlike the size function, it does not compare
// the stored size with bufferSize, so the count can be had from a buffer that holds only the start
// of a template.
YResult YTemplateGetRecordCountFromMemoryOf(const YTemplateMember& m, const void* pBuffer, YSizeType bufferSize,
                                            YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YBoolean isRecord = Y_FALSE;
  Y_CHECK(YTemplateGetStoredKindOf(m, pBuffer, bufferSize, nullptr, &isRecord));
  *pValue = isRecord ? 1 : static_cast<const YUInt8*>(pBuffer)[9];
  return Y_OK;
}

// ---- The members ------------------------------------------------------------------------

namespace {

// Fills the recordSize slot of the YF row. YTemplateReadRecordsOf does not go through it, because
// for a member with palms it fetches size and position together.
YResult FRecordSize(const void* pBuffer, YSizeType bufferSize, YSizeType* pSize) {
  return YFRecordGetSizeFromMemory(pBuffer, bufferSize, pSize);
}

}  // namespace

// The initialisers are positional: three names for messages, the template, palm and record magics,
// the smallest record, hasPalm, recordSizeIs32Bits, then the check, size and version functions.
// The version function may be null only because hasPalm is true.
const YTemplateMember kYFTemplateMember = {u"YFTemplate", u"YFRecord", u"YFT_MAX_RECORD_COUNT", "YFT", "YPT", "YFR",
                                           19, true, false, YFRecordCheck, FRecordSize, nullptr};
// Records of this member carry 32-bit sizes. The smallest record must stay at 8 or more in every
// row, as the size field ends at offset 8 when it is 32 bits wide.
const YTemplateMember kYSTemplateMember = {u"YSTemplate", u"YSRecord", u"YST_MAX_RECORD_COUNT", "YST", "", "YSR",
                                           19, false, true, YSRecordCheck, YSRecordGetSizeFromMemory,
                                           YSRecordGetStoredVersion};
// The one row without palms whose records store 16-bit sizes.
const YTemplateMember kYETemplateMember = {u"YETemplate", u"YERecord", u"YET_MAX_RECORD_COUNT", "YET", "", "YER",
                                           16, false, false, YERecordCheck, YERecordGetSizeFromMemory,
                                           YERecordGetStoredVersion};
const YTemplateMember kYLTemplateMember = {u"YLTemplate", u"YLRecord", u"YLT_MAX_RECORD_COUNT", "YLT", "", "YLR",
                                           15, false, true, YLRecordCheck, YLRecordGetSizeFromMemory,
                                           YLRecordGetStoredVersion};

// The exported functions of the fingerprint and palm member.
extern "C" YResult YFTemplateCalculateSize(YBoolean isPalm, YInt32 recordCount, const YSizeType* arRecordSizes,
                                           YSizeType* pSize) noexcept {
  (void)isPalm;
  // isPalm plays no part, because finger and palm templates have the same header length and the
  // same smallest record.
  return YTemplateCalculateSizeOf(kYFTemplateMember, recordCount, arRecordSizes, pSize);
}
extern "C" YResult YFTemplateWriteRecords(YBoolean isPalm, YInt32 recordCount, const void* const* arpRecords,
                                          const YSizeType* arRecordSizes, void* pBuffer, YSizeType bufferSize,
                                          YSizeType* pSize) noexcept {
  return YTemplateWriteRecordsOf(kYFTemplateMember, isPalm, recordCount, arpRecords, arRecordSizes, pBuffer,
                                 bufferSize, pSize);
}
extern "C" YResult YFTemplateReadRecords(const void* pBuffer, YSizeType bufferSize, YBoolean* pIsPalm,
                                         YUInt16* pVersion, YUInt32* pSize, YUInt8* pHeaderSize, YInt32* pRecordCount,
                                         const void** arpRecords, YSizeType* arRecordSizes) noexcept {
  return YTemplateReadRecordsOf(kYFTemplateMember, pBuffer, bufferSize, pIsPalm, pVersion, pSize, pHeaderSize,
                                pRecordCount, arpRecords, arRecordSizes);
}
extern "C" YResult YFTemplateGetStoredKind(const void* pBuffer, YSizeType bufferSize, YBoolean* pIsPalm,
                                           YBoolean* pIsRecord) noexcept {
  return YTemplateGetStoredKindOf(kYFTemplateMember, pBuffer, bufferSize, pIsPalm, pIsRecord);
}
extern "C" YResult YFTemplateIsPalmFromMemory(const void* pBuffer, YSizeType bufferSize, YBoolean* pValue) noexcept {
  // The null test has to be here: the kind function treats its outputs as optional and would
  // succeed without storing an answer.
  Y_CHECK_ARG_NULL(pValue);
  return YTemplateGetStoredKindOf(kYFTemplateMember, pBuffer, bufferSize, pValue, nullptr);
}
extern "C" YResult YFTemplateIsPalmFromBuffer(HYObject hBuffer, YBoolean* pValue) noexcept {
  return WithBufferMemory(hBuffer,
                          [&](void* p, YSizeType size) { return YFTemplateIsPalmFromMemory(p, size, pValue); });
}

namespace {

// The three members without a palm flag.
YResult YTemplateReadRecordsPlain(const YTemplateMember& m, const void* pBuffer, YSizeType bufferSize,
                                  YUInt16* pVersion, YUInt32* pSize, YUInt8* pHeaderSize, YInt32* pRecordCount,
                                  const void** arpRecords, YSizeType* arRecordSizes) noexcept {
  // A null palm output is allowed by the shared reader, which then skips storing it.
  return YTemplateReadRecordsOf(m, pBuffer, bufferSize, nullptr, pVersion, pSize, pHeaderSize, pRecordCount,
                                arpRecords, arRecordSizes);
}

}  // namespace

// Generates the exported functions whose signatures lack a palm flag; P is pasted in front of each
// name, so YS yields YSTemplateCalculateSize. Writing passes Y_FALSE for the flag. The closing
// static_assert has no effect of its own and takes the semicolon written after each use.
#define Y_TEMPLATE_PLAIN_FORMAT_(P, member)                                                                          \
  extern "C" YResult P##TemplateCalculateSize(YInt32 recordCount, const YSizeType* arRecordSizes,                    \
                                              YSizeType* pSize) noexcept {                                           \
    return YTemplateCalculateSizeOf(member, recordCount, arRecordSizes, pSize);                                      \
  }                                                                                                                  \
  extern "C" YResult P##TemplateWriteRecords(YInt32 recordCount, const void* const* arpRecords,                      \
                                             const YSizeType* arRecordSizes, void* pBuffer, YSizeType bufferSize,    \
                                             YSizeType* pSize) noexcept {                                            \
    return YTemplateWriteRecordsOf(member, Y_FALSE, recordCount, arpRecords, arRecordSizes, pBuffer, bufferSize,     \
                                   pSize);                                                                           \
  }                                                                                                                  \
  extern "C" YResult P##TemplateReadRecords(const void* pBuffer, YSizeType bufferSize, YUInt16* pVersion,            \
                                            YUInt32* pSize, YUInt8* pHeaderSize, YInt32* pRecordCount,               \
                                            const void** arpRecords, YSizeType* arRecordSizes) noexcept {            \
    return YTemplateReadRecordsPlain(member, pBuffer, bufferSize, pVersion, pSize, pHeaderSize, pRecordCount,        \
                                     arpRecords, arRecordSizes);                                                     \
  }                                                                                                                  \
  extern "C" YResult P##TemplateGetStoredKind(const void* pBuffer, YSizeType bufferSize, YBoolean* pIsRecord) noexcept { \
    return YTemplateGetStoredKindOf(member, pBuffer, bufferSize, nullptr, pIsRecord);                                \
  }                                                                                                                  \
  static_assert(true, "")

// Generates the exported functions whose signatures are the same for all four members. Each comes
// in a memory form and, through WithBufferMemory, a buffer object form that ends in the same
// shared function.
#define Y_TEMPLATE_COMMON_FORMAT_(P, member)                                                                         \
  extern "C" YResult P##TemplateCheck(const void* pBuffer, YSizeType bufferSize) noexcept {                          \
    return YTemplateCheckOf(member, pBuffer, bufferSize);                                                            \
  }                                                                                                                  \
  extern "C" YResult P##TemplateCheckFromBuffer(HYObject hBuffer) noexcept {                                         \
    return WithBufferMemory(hBuffer, [](void* p, YSizeType size) { return YTemplateCheckOf(member, p, size); });     \
  }                                                                                                                  \
  extern "C" YResult P##TemplateGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize,                         \
                                                  YSizeType* pValue) noexcept {                                      \
    return YTemplateGetSizeFromMemoryOf(member, pBuffer, bufferSize, pValue);                                        \
  }                                                                                                                  \
  extern "C" YResult P##TemplateGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) noexcept {                    \
    return WithBufferMemory(hBuffer,                                                                                 \
                      [&](void* p, YSizeType size) { return YTemplateGetSizeFromMemoryOf(member, p, size, pValue); }); \
  }                                                                                                                  \
  extern "C" YResult P##TemplateGetRecordCountFromMemory(const void* pBuffer, YSizeType bufferSize,                  \
                                                         YInt32* pValue) noexcept {                                  \
    return YTemplateGetRecordCountFromMemoryOf(member, pBuffer, bufferSize, pValue);                                 \
  }                                                                                                                  \
  extern "C" YResult P##TemplateGetRecordCountFromBuffer(HYObject hBuffer, YInt32* pValue) noexcept {                \
    return WithBufferMemory(hBuffer, [&](void* p, YSizeType size) {                                                  \
      return YTemplateGetRecordCountFromMemoryOf(member, p, size, pValue);                                           \
    });                                                                                                              \
  }                                                                                                                  \
  static_assert(true, "")

// This member gets only the common set, since its calculate, write, read and kind functions take a
// palm argument and are written out by hand above.
Y_TEMPLATE_COMMON_FORMAT_(YF, kYFTemplateMember);
Y_TEMPLATE_COMMON_FORMAT_(YS, kYSTemplateMember);
Y_TEMPLATE_COMMON_FORMAT_(YE, kYETemplateMember);
Y_TEMPLATE_COMMON_FORMAT_(YL, kYLTemplateMember);
// The members without palms need both sets to have a complete group of exported functions; a new
// member of that sort needs a line in each.
Y_TEMPLATE_PLAIN_FORMAT_(YS, kYSTemplateMember);
Y_TEMPLATE_PLAIN_FORMAT_(YE, kYETemplateMember);
Y_TEMPLATE_PLAIN_FORMAT_(YL, kYLTemplateMember);
#undef Y_TEMPLATE_COMMON_FORMAT_
#undef Y_TEMPLATE_PLAIN_FORMAT_
