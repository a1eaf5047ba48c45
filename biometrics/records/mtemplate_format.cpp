// The stored form of the multi-modal template: a 10-byte header ('Y' 'T' 0,
// version, stored size, header size, part count) and at most one stored
// record-list template of each modality behind it.  The size calculation, the
// writer, the part reader (which also takes a bare part or a bare record in
// place of a whole template), the check and the size queries.
#include "biometrics/records/records_internal.h"

namespace {

// The third byte sets a whole template apart from its parts: 0 here, where a stored part has 'T'
// and a bare record 'R'. The reader picks its road from these three bytes alone.
constexpr YUInt8 kMagic[3] = {'Y', 'T', 0};
// Major version in the high four bits, minor in the low four. The reader insists on major 1 and
// lets any minor pass.
constexpr YUInt8 kVersion = 0x10;  // 1.0

// What the five parts differ in, one row per part in stored order.
struct PartFormat {
  // It also leads the reader from a part's second byte back to its row, so no two rows may share a
  // letter.
  char kind;                        // the second byte of the part's magic
  const YWChar* sizeName;           // the size parameter
  const YWChar* sizeTooSmall;       // a size of 1 to 9
  const YWChar* pointerName;        // the pointer parameter
  const YWChar* pointerNull;        // a NULL pointer with a size
  const YWChar* wrongMagic;         // the writer's magic test
  const YWChar* wrongSize;          // the writer's stored-size test
  const YWChar* twice;              // the reader's second occurrence
  YResult (*check)(const void* pBuffer, YSizeType bufferSize);
};

// The row number is the part's index everywhere: in the pointer and size arrays the exported
// functions build, in kYTemplateFingers and kYTemplatePalms, and in the order parts are written.
// Moving a row means moving all of these together. Fingers and palms share one check function and
// differ in their letter.
constexpr PartFormat kParts[] = {
    {'F', u"fingersTemplateSize", u"fingersTemplateSize is less than minimal possible value", u"pFingersTemplate",
     u"pFingersTemplate is NULL", u"pFingersTemplate does not specify a finger YFTemplate",
     u"fingersTemplateSize value is not equal to finger YFTemplate stored size",
     u"More than one finger YFTemplate in a YTemplate", YFTemplateCheck},  // fingers
    {'L', u"facesTemplateSize", u"facesTemplateSize is less than minimal possible value", u"pFacesTemplate",
     u"pFacesTemplate is NULL", u"pFacesTemplate does not specify a YLTemplate",
     u"facesTemplateSize value is not equal to YLTemplate stored size", u"More than one YLTemplate in a YTemplate",
     YLTemplateCheck},  // faces
    {'E', u"irisesTemplateSize", u"irisesTemplateSize is less than minimal possible value", u"pIrisesTemplate",
     u"pIrisesTemplate is NULL", u"pIrisesTemplate does not specify a YETemplate",
     u"irisesTemplateSize value is not equal to YETemplate stored size", u"More than one YETemplate in a YTemplate",
     YETemplateCheck},  // irises
    {'P', u"palmsTemplateSize", u"palmsTemplateSize is less than minimal possible value", u"pPalmsTemplate",
     u"pPalmsTemplate is NULL", u"pPalmsTemplate does not specify a palm YFTemplate",
     u"palmsTemplateSize value is not equal to palm YFTemplate stored size",
     u"More than one palm YFTemplate in a YTemplate", YFTemplateCheck},  // palms
    {'S', u"voicesTemplateSize", u"voicesTemplateSize is less than minimal possible value", u"pVoicesTemplate",
     u"pVoicesTemplate is NULL", u"pVoicesTemplate does not specify a YSTemplate",
     u"voicesTemplateSize value is not equal to YSTemplate stored size", u"More than one YSTemplate in a YTemplate",
     YSTemplateCheck},  // voices
};
// This catches a missing or extra row, but not two rows that changed places.
static_assert(sizeof kParts / sizeof kParts[0] == kYTemplatePartCount, "one row per part");

// The part whose magic is 'Y' kind 'T', or -1.
YInt32 PartOfKind(YUInt8 kind) {
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    if (static_cast<YUInt8>(kParts[i].kind) == kind) return i;
  }
  return -1;
}

// Adds the header to the five part sizes, 0 meaning the part is absent. Sizes of 100 for fingers
// and 60 for palms give 10 + 100 + 60 = 170, and five zeros give 10, a template of a header alone.
// *pSize is written on success only.
YResult CalculateSize(const YSizeType* arSizes, YSizeType* pSize) {
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    // WriteParts relies on this lower bound when it reads a part's magic and its stored size at
    // offset 4.
    if (arSizes[i] != 0 && arSizes[i] < kYTemplateHeaderSize) {
      return ycore::ReportInvalidArgument(kParts[i].sizeTooSmall, kParts[i].sizeName);
    }
  }
  // Tested after the sizes, so a bad part size is the error reported when both are wrong.
  Y_CHECK_ARG_NULL(pSize);
  YUInt64 total = kYTemplateHeaderSize;
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    // Comparing with the room left keeps the test itself from wrapping; total never passes
    // 0xFFFFFFFF, so the subtraction cannot go below zero. With total at 10, a size of 0xFFFFFFF5
    // just fits and 0xFFFFFFF6 is refused.
    if (0xFFFFFFFFu - total < arSizes[i]) {
      return Y_REPORT(Y_E_OVERFLOW, u"YTemplate size is greater than Y_UINT_MAX", nullptr);
    }
    total += arSizes[i];
  }
  *pSize = static_cast<YSizeType>(total);
  return Y_OK;
}

// All pointer and size arguments are tested before the first byte is written. A part refused
// later, in the copying loop, leaves the header and the earlier parts already in pBuffer, but
// *pSize stays untouched until everything is in place.
YResult WriteParts(const void* const* arpParts, const YSizeType* arSizes, void* pBuffer, YSizeType bufferSize,
                   YSizeType* pSize) {
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    // The opposite case, a pointer with size 0, passes here and is refused in the copying loop.
    if (arpParts[i] == nullptr && arSizes[i] != 0) {
      return Y_REPORT(Y_E_ARGUMENT_NULL, kParts[i].pointerNull, kParts[i].pointerName);
    }
  }
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  Y_CHECK_ARG_NULL(pSize);
  YSizeType total = 0;
  Y_CHECK(CalculateSize(arSizes, &total));
  // The total is at least 10, so a buffer of size 0 always ends here and out is not used.
  if (bufferSize < total) return ycore::ReportInvalidArgument(u"bufferSize is insufficient", u"bufferSize");
  YUInt8* out = static_cast<YUInt8*>(pBuffer);
  YInt32 count = 0;
  // Parts are counted by pointer, not by size. The two agree in any finished template, because a
  // pointer with size 0 fails below.
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) count += arpParts[i] != nullptr ? 1 : 0;
  // The writer is bound to the ten header bytes, which the fields fill exactly: 3 magic, 1
  // version, 4 size, 1 header size, 1 count.
  ycore::ByteWriter header(out, kYTemplateHeaderSize);
  Y_CHECK(header.WriteBlock(kMagic, 3));
  Y_CHECK(header.WriteUInt8(kVersion));
  Y_CHECK(header.WriteUInt32LE(static_cast<YUInt32>(total)));
  Y_CHECK(header.WriteUInt8(kYTemplateHeaderSize));
  Y_CHECK(header.WriteUInt8(static_cast<YUInt32>(count)));
  // Parts follow each other without gaps or padding. With fingers of 100 bytes and palms of 60,
  // fingers start at 10, palms at 110, and the end is 170.
  YSizeType at = kYTemplateHeaderSize;
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    const YUInt8* part = static_cast<const YUInt8*>(arpParts[i]);
    if (part == nullptr) continue;
    YSizeType size = arSizes[i];
    // A stored part is never empty; a pointer with size 0 names no bytes to
    // look at.  Any other size passed the size calculation, so the part's
    // magic and its stored size (8 bytes) lie within it.
    if (size == 0) return ycore::ReportInvalidArgument(kParts[i].wrongSize, nullptr);
    // The letter must be that of the row, so a palm template handed in as fingers is refused even
    // though both kinds share a check function.
    if (part[0] != 'Y' || part[1] != static_cast<YUInt8>(kParts[i].kind) || part[2] != 'T') {
      return ycore::ReportInvalidArgument(kParts[i].wrongMagic, nullptr);
    }
    // The reader steps from part to part by this stored size, so a differing argument would make
    // it look for the next part in the wrong place.
    if (ycore::LoadUInt32LE(part + 4) != size) return ycore::ReportInvalidArgument(kParts[i].wrongSize, nullptr);
    // A part already at its place (the object's save) is left there; any other
    // is moved with memmove, which stays defined should a caller pass
    // overlapping data.
    if (part != out + at) std::memmove(out + at, part, size);
    at += size;
  }
  // Both sums run over the same sizes, since an absent part has size 0 by now. The test holds the
  // size calculation and this loop to each other if either is changed.
  if (at != total) {
    return Y_REPORT(Y_E_OPERATION_FAILED, u"Actual and calculated sizes of saved YTemplate do not match", nullptr);
  }
  *pSize = total;
  return Y_OK;
}

// A bare part or record in place of a whole template: 'Y' and one of the
// accepted pairs.  The fingerprint forms are fingers or palms by what the
// finger template functions report.
YResult ReadBare(const YUInt8* p, YSizeType bufferSize, YUInt16* pVersion, YUInt32* pSize, YUInt8* pHeaderSize,
                 const void** const* arppParts, YSizeType* const* arpSizes) {
  // Stays -1 for every form not accepted below. The caller has already read three bytes, so p[0]
  // to p[2] exist.
  YInt32 part = -1;
  YSizeType storedSize = 0;
  if (p[0] == 'Y') {
    YUInt8 kind = p[1], form = p[2];
    // A bare stored fingerprint record never comes here: the part reader
    // takes it first.
    if ((kind == 'F' || kind == 'P') && form == 'T') {
      // The letter only admits the buffer to this branch; the row comes from isPalm.
      YBoolean isPalm = Y_FALSE;
      Y_CHECK(YFTemplateIsPalmFromMemory(p, bufferSize, &isPalm));
      part = isPalm ? kYTemplatePalms : kYTemplateFingers;
      Y_CHECK(YFTemplateGetSizeFromMemory(p, bufferSize, &storedSize));
    } else if ((kind == 'L' || kind == 'E' || kind == 'S') && (form == 'T' || form == 'R')) {
      // Each of these three letters has a row, so the result is never -1 here. Template and record
      // forms share the row and the size function.
      part = PartOfKind(kind);
      YResult (*getSize)(const void*, YSizeType, YSizeType*) = kind == 'L'   ? YLTemplateGetSizeFromMemory
                                                               : kind == 'E' ? YETemplateGetSizeFromMemory
                                                                             : YSTemplateGetSizeFromMemory;
      Y_CHECK(getSize(p, bufferSize, &storedSize));
    }
  }
  // Reached by a first byte other than 'Y' as well as by an unknown pair after it. The part
  // outputs were cleared by the caller.
  if (part < 0) return ycore::FileFormat(u"Invalid YTemplate format identifier");
  if (arppParts != nullptr && arppParts[part] != nullptr) *arppParts[part] = p;
  if (arpSizes != nullptr && arpSizes[part] != nullptr) *arpSizes[part] = bufferSize;  // the whole buffer
  // Version 0 and header size 0 tell the caller that there was no template header, as a real one
  // gives at least 256 and 10.
  if (pVersion != nullptr) *pVersion = 0;
  // This is the size the data states for itself and can differ from the part size output: if a
  // 256-byte buffer holds a record that reports 200, *pSize is 200 and the part size 256.
  if (pSize != nullptr) *pSize = static_cast<YUInt32>(storedSize);
  if (pHeaderSize != nullptr) *pHeaderSize = 0;
  return Y_OK;
}

// An output can be absent in two ways: the whole array is null, or its entry for one part is.
bool NoPartOutputs(const void** const* arppParts, YSizeType* const* arpSizes) {
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    if (arppParts != nullptr && arppParts[i] != nullptr) return false;
    if (arpSizes != nullptr && arpSizes[i] != nullptr) return false;
  }
  return true;
}

}  // namespace

// The part pointers handed out point into pBuffer, nothing is copied, so they last no longer than
// that memory. Any output may be null. After a failure, outputs found before the error may already
// be set, so callers must go by the result.
YResult YTemplateReadPartsOf(const void* pBuffer, YSizeType bufferSize, YUInt16* pVersion, YUInt32* pSize,
                             YUInt8* pHeaderSize, const void** const* arppParts, YSizeType* const* arpSizes) noexcept {
  const YUInt8* p = static_cast<const YUInt8*>(pBuffer);
  // This runs before the null check on pBuffer, hence its own tests of pointer and length.
  if (p != nullptr && bufferSize >= 3 && p[0] == 'Y' && p[1] == 'F' && p[2] == 'R') {
    // The matcher's road, a bare stored record, read before any output is
    // touched: the header once, then every part cleared and one set.
    YFPosition position = 0;
    YSizeType storedSize = 0;
    YResult result = YFRecordPeekSizeAndPosition(p, bufferSize, &storedSize, &position);
    // If the peek failed, the row chosen here does not matter, since no part is set then.
    YInt32 part = YFPositionIsPalm(position) ? kYTemplatePalms : kYTemplateFingers;
    for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
      // The result is returned after this loop, so a failed peek still leaves every part output
      // cleared.
      bool here = Y_SUCCEEDED(result) && i == part;
      if (arppParts != nullptr && arppParts[i] != nullptr) *arppParts[i] = here ? p : nullptr;
      if (arpSizes != nullptr && arpSizes[i] != nullptr) *arpSizes[i] = here ? bufferSize : 0;  // the whole buffer
    }
    Y_CHECK(result);
    if (pVersion != nullptr) *pVersion = 0;
    if (pSize != nullptr) *pSize = static_cast<YUInt32>(storedSize);
    if (pHeaderSize != nullptr) *pHeaderSize = 0;
    return Y_OK;
  }
  // Clearing comes before the argument check, so even a null pBuffer leaves no stale part pointers
  // with the caller.
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    if (arppParts != nullptr && arppParts[i] != nullptr) *arppParts[i] = nullptr;
    if (arpSizes != nullptr && arpSizes[i] != nullptr) *arpSizes[i] = 0;
  }
  Y_CHECK_ARG_NULL(pBuffer);
  ycore::ByteCursor cursor(p, bufferSize);
  YUInt8 magic[3] = {};
  Y_CHECK(cursor.ReadBlock(magic, 3));
  if (std::memcmp(magic, kMagic, 3) != 0) {
    return ReadBare(p, bufferSize, pVersion, pSize, pHeaderSize, arppParts, arpSizes);
  }
  // Asks for the other seven header bytes at once, before any field is read.
  Y_CHECK(cursor.CheckAvailable(kYTemplateHeaderSize - 3, 1));
  YUInt8 version = 0, headerSize = 0, count = 0;
  YUInt32 storedSize = 0;
  Y_CHECK(cursor.ReadUInt8(&version));
  Y_CHECK(cursor.ReadUInt32LE(&storedSize));
  Y_CHECK(cursor.ReadUInt8(&headerSize));
  Y_CHECK(cursor.ReadUInt8(&count));
  if ((version >> 4) != 1) return ycore::FileFormat(u"Invalid YTemplate version");
  // Widens the nibbles to a byte each: 0x10 becomes 0x0100, and 0x12 would become 0x0102.
  if (pVersion != nullptr) *pVersion = static_cast<YUInt16>((version >> 4) * 256 + (version & 0xF));
  // A longer header is accepted, and the parts are then looked for behind its stated length.
  if (headerSize < kYTemplateHeaderSize) {
    return ycore::FileFormat(u"YTemplate stored header size is less than minimal possible value");
  }
  if (storedSize < headerSize) return ycore::FileFormat(u"YTemplate stored size is less than expected");
  // With the test above this gives headerSize <= storedSize <= bufferSize, which the walk needs.
  // Bytes behind the stored size are allowed and ignored.
  if (bufferSize < storedSize) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  if (pSize != nullptr) *pSize = storedSize;
  if (pHeaderSize != nullptr) *pHeaderSize = headerSize;
  // Queries for version or sizes end here, so they succeed without looking at the parts, even
  // where the walk would report an error.
  if (NoPartOutputs(arppParts, arpSizes)) return Y_OK;

  // The walk stays inside the stored size; extra header bytes are skipped.
  ycore::ByteCursor parts(p, storedSize);
  Y_CHECK(parts.Seek(headerSize));
  bool seen[kYTemplatePartCount] = {};
  for (YInt32 n = 0; n < count; ++n) {
    // Ten bytes must remain before the part's magic and its size at offset 4 are read.
    if (parts.Remaining() < kYTemplateHeaderSize) {
      return ycore::FileFormat(u"Invalid stored YTemplate size: no space for sub template header");
    }
    const YUInt8* sub = p + parts.Position();
    YUInt32 subSize = ycore::LoadUInt32LE(sub + 4);
    // Compared with what remains rather than added to the position, so a huge stored size cannot
    // wrap. In the 170-byte example 160 bytes remain for the 100 of the fingers, then 60 for the
    // palms.
    if (subSize > parts.Remaining()) {
      return ycore::FileFormat(u"Invalid stored YTemplate size: no space for sub template");
    }
    // Inside a whole template only the 'T' form counts as a part; a record ending in 'R' gets -1
    // here.
    YInt32 part = sub[0] == 'Y' && sub[2] == 'T' ? PartOfKind(sub[1]) : -1;
    if (part >= 0) {
      // Anything else is stepped over, and counted.
      if (seen[part]) return ycore::FileFormat(kParts[part].twice);
      seen[part] = true;
      if (arppParts != nullptr && arppParts[part] != nullptr) *arppParts[part] = sub;
      if (arpSizes != nullptr && arpSizes[part] != nullptr) *arpSizes[part] = subSize;
    }
    Y_CHECK(parts.Skip(subSize));
  }
  // The counted parts must fill the stored size exactly; too low a count leaves bytes over and
  // fails here.
  if (!parts.AtEnd()) return ycore::FileFormat(u"YTemplate size is greater than expected");
  return Y_OK;
}

extern "C" YResult YTemplateCalculateSize(YSizeType fingersTemplateSize, YSizeType facesTemplateSize,
                                          YSizeType irisesTemplateSize, YSizeType palmsTemplateSize,
                                          YSizeType voicesTemplateSize, YSizeType* pSize) noexcept {
  // Same order as the rows of kParts, as in the arrays of the two functions below.
  const YSizeType sizes[kYTemplatePartCount] = {fingersTemplateSize, facesTemplateSize, irisesTemplateSize,
                                                palmsTemplateSize, voicesTemplateSize};
  return CalculateSize(sizes, pSize);
}

extern "C" YResult YTemplateWriteParts(const void* pFingersTemplate, YSizeType fingersTemplateSize,
                                       const void* pFacesTemplate, YSizeType facesTemplateSize,
                                       const void* pIrisesTemplate, YSizeType irisesTemplateSize,
                                       const void* pPalmsTemplate, YSizeType palmsTemplateSize,
                                       const void* pVoicesTemplate, YSizeType voicesTemplateSize, void* pBuffer,
                                       YSizeType bufferSize, YSizeType* pSize) noexcept {
  // Parts are matched to rows by position alone; a swapped pair would show up as a wrong magic in
  // WriteParts.
  const void* const parts[kYTemplatePartCount] = {pFingersTemplate, pFacesTemplate, pIrisesTemplate, pPalmsTemplate,
                                                  pVoicesTemplate};
  const YSizeType sizes[kYTemplatePartCount] = {fingersTemplateSize, facesTemplateSize, irisesTemplateSize,
                                                palmsTemplateSize, voicesTemplateSize};
  return WriteParts(parts, sizes, pBuffer, bufferSize, pSize);
}

extern "C" YResult YTemplateReadParts(const void* pBuffer, YSizeType bufferSize, YUInt16* pVersion, YUInt32* pSize,
                                      YUInt8* pHeaderSize, const void** ppFingers, YSizeType* pFingersSize,
                                      const void** ppFaces, YSizeType* pFacesSize, const void** ppIrises,
                                      YSizeType* pIrisesSize, const void** ppPalms, YSizeType* pPalmsSize,
                                      const void** ppVoices, YSizeType* pVoicesSize) noexcept {
  // A null argument becomes a null entry, which the reader passes over; if all ten are null, the
  // parts are not walked.
  const void** const parts[kYTemplatePartCount] = {ppFingers, ppFaces, ppIrises, ppPalms, ppVoices};
  YSizeType* const sizes[kYTemplatePartCount] = {pFingersSize, pFacesSize, pIrisesSize, pPalmsSize, pVoicesSize};
  return YTemplateReadPartsOf(pBuffer, bufferSize, pVersion, pSize, pHeaderSize, parts, sizes);
}

// Checks the frame by reading it, then each part found by its row's function, stopping at the
// first failure. A template without parts passes.
extern "C" YResult YTemplateCheck(const void* pBuffer, YSizeType bufferSize) noexcept {
  const void* parts[kYTemplatePartCount] = {};
  YSizeType sizes[kYTemplatePartCount] = {};
  // Asking for every part is what makes the reader walk them; with null arrays it would stop after
  // the header.
  const void** const partOutputs[kYTemplatePartCount] = {&parts[0], &parts[1], &parts[2], &parts[3], &parts[4]};
  YSizeType* const sizeOutputs[kYTemplatePartCount] = {&sizes[0], &sizes[1], &sizes[2], &sizes[3], &sizes[4]};
  Y_CHECK(YTemplateReadPartsOf(pBuffer, bufferSize, nullptr, nullptr, nullptr, partOutputs, sizeOutputs));
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    // For a bare part or record the size passed on is the whole bufferSize, not the size stored in
    // the data.
    if (parts[i] != nullptr) Y_CHECK(kParts[i].check(parts[i], sizes[i]));
  }
  return Y_OK;
}

// Gives the stored size of a whole template or of a bare part or record. It goes through a local,
// so *pValue keeps its value on failure.
extern "C" YResult YTemplateGetSizeFromMemory(const void* pBuffer, YSizeType bufferSize, YSizeType* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YUInt32 size = 0;
  Y_CHECK(YTemplateReadPartsOf(pBuffer, bufferSize, nullptr, &size, nullptr, nullptr, nullptr));
  *pValue = size;
  return Y_OK;
}

// The result is that of YTemplateCheck on the pointer and size the lambda is given.
extern "C" YResult YTemplateCheckFromBuffer(HYObject hBuffer) noexcept {
  return WithBufferMemory(hBuffer, [](void* p, YSizeType size) { return YTemplateCheck(p, size); });
}

// A null pValue is tested inside the lambda, by YTemplateGetSizeFromMemory, not before hBuffer is
// used.
extern "C" YResult YTemplateGetSizeFromBuffer(HYObject hBuffer, YSizeType* pValue) noexcept {
  return WithBufferMemory(hBuffer,
                          [&](void* p, YSizeType size) { return YTemplateGetSizeFromMemory(p, size, pValue); });
}
