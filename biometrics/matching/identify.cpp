// Identification and verification: the matcher's identification state
// (start with a probe template, score gallery templates, end), the fusion of
// the modality scores in up to two passes and the cut at the matching
// threshold, verification as start, one scoring and end, the buffer forms
// the engine adapter calls, the preparation of template objects, and
// matching details read back from stored bytes.
#include "biometrics/matching/matching_internal.h"

namespace {

// ---- The modality table -------------------------------------------------------------

// What a modality's start reads of the matcher: the core parameters of its
// block (fingers, palms, faces, irises) or the whole block (voices).
template <auto Block>
const auto* CoreParamsOf(const YMatcher_* pMatcher) noexcept {
  // The pointer leads into the matcher's own block, not to a copy, so it is valid only as long as
  // the matcher is.
  return &(pMatcher->*Block).Params;
}
template <auto Block>
const auto* BlockOf(const YMatcher_* pMatcher) noexcept {
  return &(pMatcher->*Block);
}

// One modality's steps in the table's shape: the start with what StartArg
// picks, the scoring with the modality's block, the end and the release of
// one prepared record.
template <auto Block, auto StartArg, auto Start, auto Next, auto End>
struct Row {
  // Start gets the addresses of the record count and the match data, so it can fill in the probe
  // state that RowNext and RowEnd later work on.
  static YResult RowStart(const YMatcher_* pMatcher, const void* pTemplate, YSizeType templateSize,
                          YMatcherProbeState* pState, HYMatchingDetails hMatchingDetails) noexcept {
    return Start(pTemplate, templateSize, StartArg(pMatcher), &pState->recordCount, &pState->matchData,
                 hMatchingDetails);
  }
  static YResult RowNext(const YMatcher_* pMatcher, const YMatcherProbeState* pState, const void* pTemplate,
                         YSizeType templateSize, HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept {
    // Scoring reads the probe through a const state: the count goes by value, and the gallery
    // template comes as one part's bytes, not as the whole template.
    return Next(&(pMatcher->*Block), pState->recordCount, &pState->matchData, pTemplate, templateSize,
                hMatchingDetails, pScore);
  }
  static YResult RowEnd(YMatcherProbeState* pState) noexcept { return End(&pState->recordCount, &pState->matchData); }
};

// Gives a typed release function the void* signature that the table stores. Data must be the type
// that the same row's start puts into matchData, because the cast checks nothing.
template <typename Data, YResult (*Free)(Data*) noexcept>
YResult FreeDataOf(void* pData) noexcept {
  return Free(static_cast<Data*>(pData));
}

using Fingers = Row<&YMatcher_::fingers, CoreParamsOf<&YMatcher_::fingers>, YFMatchIdentifyStart,
                    YFMatchIdentifyNext, YFMatchIdentifyEnd>;
using Palms = Row<&YMatcher_::palms, CoreParamsOf<&YMatcher_::palms>, YFMatchIdentifyStart, YFMatchIdentifyNext,
                  YFMatchIdentifyEnd>;
using Faces = Row<&YMatcher_::faces, CoreParamsOf<&YMatcher_::faces>, YLMatchIdentifyStart, YLMatchIdentifyNext,
                  YLMatchIdentifyEnd>;
using Irises = Row<&YMatcher_::irises, CoreParamsOf<&YMatcher_::irises>, YEMatchIdentifyStart,
                   YEMatchIdentifyNext, YEMatchIdentifyEnd>;
using Voices = Row<&YMatcher_::voices, BlockOf<&YMatcher_::voices>, YSMatchIdentifyStart, YSMatchIdentifyNext,
                   YSMatchIdentifyEnd>;

}  // namespace

// Starts, scorings and ends all walk this table from top to bottom, and row.part picks the
// modality's slot in Parts. Fingers and palms share the YFMatch functions and differ only in the
// matcher block, the probe state and the part they name.
const YMatcherModality kYMatcherModalities[kYMatcherModalityCount] = {
    {ybtFinger, kYTemplateFingers, &YMatcher_::fingerProbe, Fingers::RowStart, Fingers::RowNext, Fingers::RowEnd,
     FreeDataOf<YFMatchData, YFMatchFreeData>},  // fingers
    {ybtFace, kYTemplateFaces, &YMatcher_::faceProbe, Faces::RowStart, Faces::RowNext, Faces::RowEnd,
     FreeDataOf<YLMatchData, YLMatchFreeData>},  // faces
    {ybtIris, kYTemplateIrises, &YMatcher_::irisProbe, Irises::RowStart, Irises::RowNext, Irises::RowEnd,
     FreeDataOf<YEMatchData, YEMatchFreeData>},  // irises
    {ybtPalm, kYTemplatePalms, &YMatcher_::palmProbe, Palms::RowStart, Palms::RowNext, Palms::RowEnd,
     FreeDataOf<YFMatchData, YFMatchFreeData>},  // palms
    {ybtVoice, kYTemplateVoices, &YMatcher_::voiceProbe, Voices::RowStart, Voices::RowNext, Voices::RowEnd,
     FreeDataOf<YSMatchData, YSMatchFreeData>},  // voices
};

namespace {

// The five parts of a stored template, in the table's order.
struct Parts {
  // A null pointer here is what start and scoring take as "the template has no such modality".
  const void* parts[kYTemplatePartCount] = {};
  YSizeType sizes[kYTemplatePartCount] = {};
};

// Slot k receives the pointer and size of part k, so the argument order must stay in step with the
// part constants that index these arrays.
YResult ReadParts(const void* pTemplate, YSizeType templateSize, Parts* pParts) noexcept {
  Parts& p = *pParts;
  return YTemplateReadParts(pTemplate, templateSize, nullptr, nullptr, nullptr, &p.parts[0], &p.sizes[0], &p.parts[1],
                            &p.sizes[1], &p.parts[2], &p.sizes[2], &p.parts[3], &p.sizes[3], &p.parts[4], &p.sizes[4]);
}

// Serves both the regular end and the undo of a failed start. The identifying flag falls first, so
// the matcher no longer counts as started even when a row's end fails.
YResult EndIdentification(YMatcher_* p) noexcept {
  p->identifying = Y_FALSE;
  for (const YMatcherModality& row : kYMatcherModalities) {
    YMatcherProbeState& state = p->*row.probe;
    if (!state.prepared) continue;
    // The prepared flag is cleared only after the row's end succeeded.
    Y_CHECK(row.end(&state));
    state.prepared = Y_FALSE;
  }
  p->modalityCount = 0;
  // The handle is only forgotten, not released, because the reference belongs to the caller.
  p->lastMatchingDetails = nullptr;
  return Y_OK;
}

// Whether a modality is scored in the first pass of the fusion type.
bool InFirstPass(YMFusionType fusionType, YBiometricType type) {
  // With ymftSelectByFaceThenFuse, faces fall into pass 0 and the other four modalities into pass
  // 1. Types that select nothing put every modality into pass 0.
  if (fusionType == ymftSelectByFaceThenFuse) return type == ybtFace;
  if (fusionType == ymftSelectByIrisThenFuse) return type == ybtIris;
  return true;
}

}  // namespace

// Gives the memory and size of a buffer object without taking a reference, so the caller has to
// keep the buffer alive while it uses the pointer. The pointer is handed out only when both reads
// succeeded.
YResult YMatcherBufferMemory(HYObject hBuffer, const void** ppMemory, YSizeType* pSize) noexcept {
  Y_CHECK_ARG_KIND(hBuffer, YBuffer);
  void* pMemory = nullptr;
  Y_CHECK(YBufferGetPtr(hBuffer, &pMemory));
  Y_CHECK(YBufferGetSize(hBuffer, pSize));
  *ppMemory = pMemory;
  return Y_OK;
}

// ---- Identification -----------------------------------------------------------------------

extern "C" YResult YMIdentifyStartEx(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                                     HYMatchingDetails* phMatchingDetails) noexcept {
  Y_CHECK_ARG_KIND(hMatcher, YMatcher);
  YMatcher_* p = YMatcherOfUnchecked(hMatcher);
  // A refused second start leaves the running identification as it is: its
  // details handle is the caller's and scoring can go on.
  if (p->identifying) return Y_REPORT(Y_E_INVALID_OPERATION, u"Identification is already started", nullptr);
  // Cleared only after the check above, since the caller's variable may still hold the handle of
  // the running identification.
  if (phMatchingDetails != nullptr) *phMatchingDetails = nullptr;
  Parts parts;
  // The template is read before the matcher changes, so an unreadable one leaves no state to undo.
  Y_CHECK(ReadParts(pTemplate, templateSize, &parts));
  // From here on a failure must go through EndIdentification. All present modalities are marked
  // prepared before the first start runs, so the undo also calls the end of rows whose start was
  // not reached, and a row's end has to accept that.
  p->identifying = Y_TRUE;
  p->modalityCount = 0;
  for (const YMatcherModality& row : kYMatcherModalities) {
    bool present = parts.parts[row.part] != nullptr;
    (p->*row.probe).prepared = present ? Y_TRUE : Y_FALSE;
    // Counts the probe's modalities, which fusion later uses. A probe with fingers and a face
    // gives 2, even against a gallery template that has fingers only.
    if (present) ++p->modalityCount;
  }
  HYMatchingDetails hDetails = nullptr;
  YResult result = Y_OK;
  if (phMatchingDetails != nullptr) result = YMatchingDetailsCreate(&hDetails);
  for (const YMatcherModality& row : kYMatcherModalities) {
    // Tested at the top of the loop so that a failed creation of the details skips every start and
    // drops into the cleanup below.
    if (Y_FAILED(result)) break;
    if (parts.parts[row.part] == nullptr) continue;
    result = row.start(p, parts.parts[row.part], parts.sizes[row.part], &(p->*row.probe), hDetails);
  }
  // Undo in two steps, the details and then the started rows. An error met while cleaning up
  // replaces the one that caused it.
  if (Y_FAILED(result)) {
    if (hDetails != nullptr) {
      YResult released = YObjectUnref(hDetails);
      if (Y_FAILED(released)) result = released;
    }
    if (p->identifying) {
      YResult ended = EndIdentification(p);
      if (Y_FAILED(ended)) result = ended;
    }
    return result;
  }
  if (phMatchingDetails != nullptr) *phMatchingDetails = hDetails;
  // The matcher takes no reference of its own, so the caller must keep the handle alive while it
  // goes on scoring. Without details this is null, and YMIdentifyNextEx then accepts only null.
  p->lastMatchingDetails = hDetails;
  return Y_OK;
}

// Scores one gallery template against the prepared probe and can be called repeatedly between
// start and end. On an error *pScore is not written.
extern "C" YResult YMIdentifyNextEx(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                                    HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept {
  Y_CHECK_ARG_KIND(hMatcher, YMatcher);
  Y_CHECK_ARG_NULL(pTemplate);
  Y_CHECK_ARG_NULL(pScore);
  YMatcher_* p = YMatcherOfUnchecked(hMatcher);
  if (!p->identifying) {
    return Y_REPORT(Y_E_INVALID_OPERATION,
                    u"Identification is not started, use YMIdentifyStartEx() to initialize identification", nullptr);
  }
  if (hMatchingDetails != p->lastMatchingDetails) {
    return ycore::ReportInvalidArgument(
        u"Matching details handle is not the same as returned by the last call to YMIdentifyStartEx()",
        u"hMatchingDetails");
  }
  Parts parts;
  Y_CHECK(ReadParts(pTemplate, templateSize, &parts));
  // The same details object serves each scoring, so what the previous gallery template left must
  // go first. A caller that wants to keep those values has to read them before the next call.
  if (hMatchingDetails != nullptr) Y_CHECK(YMatchingDetailsBaseClear(hMatchingDetails));
  // The modality scores add up in 64 bits and the sum is clamped to the
  // 32-bit range before fusion.
  YInt64 sum = 0;
  bool select = p->FusionType == ymftSelectByFaceThenFuse || p->FusionType == ymftSelectByIrisThenFuse;
  bool stopped = false;
  // A selecting fusion type runs the selecting modality alone in pass 0 and the others in pass 1.
  // The stopped flag is needed because the break below leaves only the inner loop.
  for (YInt32 pass = 0; pass < (select ? 2 : 1) && !stopped; ++pass) {
    for (const YMatcherModality& row : kYMatcherModalities) {
      const YMatcherProbeState& state = p->*row.probe;
      if (!state.prepared) continue;
      // Puts each prepared modality into exactly one pass, so no score is added twice.
      if (InFirstPass(p->FusionType, row.type) != (pass == 0)) continue;
      // A modality that the gallery template lacks keeps the score 0. It adds nothing to the sum,
      // and as the selecting modality it fails any threshold above 0.
      YInt32 score = 0;
      if (parts.parts[row.part] != nullptr) {
        Y_CHECK(row.next(p, &state, parts.parts[row.part], parts.sizes[row.part], hMatchingDetails, &score));
      }
      if (select && pass == 0) {
        // With a selecting type only the face or the iris row gets this far in pass 0, so two
        // thresholds cover every case.
        YInt32 threshold = row.type == ybtFace ? p->FacesMatchingThreshold : p->IrisesMatchingThreshold;
        // A score equal to the threshold passes. One below it ends the scoring before it is added,
        // so the sum stays 0 and the remaining modalities are not compared.
        if (score < threshold) {
          stopped = true;
          break;
        }
      }
      // A selecting score that passed is added as well, so it counts in the fusion next to those
      // of the second pass.
      sum += score;
    }
  }
  // Scores of 2,000,000,000 and 1,000,000,000 add up to 3,000,000,000 in 64 bits and become
  // 2,147,483,647 here, where a 32-bit sum would have overflowed.
  YInt32 result = sum > INT32_MAX ? INT32_MAX : static_cast<YInt32>(sum);
  // Without NormalizeScore the clamped plain sum itself is compared with the matching threshold.
  if (p->modalityCount != 0 && p->NormalizeScore) result = YMFuseScores(p->modalityCount, result);
  // With a threshold of 48, a result of 47 is reported as 0 while 48 stays 48.
  if (result < p->MatchingThreshold) result = 0;
  // The details are the ones the start handed out (checked above).
  if (hMatchingDetails != nullptr) YMatchingDetailsBaseOfUnchecked(p->lastMatchingDetails)->score = result;
  *pScore = result;
  return Y_OK;
}

// The details handle from the start remains the caller's to release after this call.
extern "C" YResult YMIdentifyEnd(HYMatcher hMatcher) noexcept {
  Y_CHECK_ARG_KIND(hMatcher, YMatcher);
  YMatcher_* p = YMatcherOfUnchecked(hMatcher);
  if (!p->identifying) return Y_REPORT(Y_E_INVALID_OPERATION, u"Identification is not started", nullptr);
  return EndIdentification(p);
}

// The first template is the probe and the second the gallery. The matcher's single identification
// state is used, so the call is refused while an identification is running.
extern "C" YResult YMVerifyEx(HYMatcher hMatcher, const void* pTemplate1, YSizeType template1Size,
                              const void* pTemplate2, YSizeType template2Size, HYMatchingDetails* phMatchingDetails,
                              YInt32* pScore) noexcept {
  // A null matcher passes this line and is left to the argument check in YMIdentifyStartEx.
  if (hMatcher != nullptr) Y_CHECK_KIND(hMatcher, YMatcher);
  // Holds the details until everything has succeeded, so the early returns below need no release
  // of their own.
  ycore::Ref<HYMatchingDetails> details;
  if (phMatchingDetails != nullptr) *phMatchingDetails = nullptr;
  Y_CHECK(
      YMIdentifyStartEx(hMatcher, pTemplate1, template1Size, phMatchingDetails != nullptr ? details.out() : nullptr));
  YResult result = YMIdentifyNextEx(hMatcher, pTemplate2, template2Size, details.get(), pScore);
  // Ended before either result is looked at, otherwise a failed scoring would leave the matcher
  // identifying and block the next start. The scoring error is reported ahead of the end's.
  YResult ended = YMIdentifyEnd(hMatcher);
  Y_CHECK(result);
  Y_CHECK(ended);
  if (phMatchingDetails != nullptr) *phMatchingDetails = details.release();
  return result;
}

// ---- Buffer forms -------------------------------------------------------------------------

extern "C" YResult YMIdentifyStartExFromBuffer(HYMatcher hMatcher, HYObject hTemplate,
                                               HYMatchingDetails* phMatchingDetails) noexcept {
  if (hMatcher != nullptr) Y_CHECK_KIND(hMatcher, YMatcher);
  // Cleared here too, because reading the buffer can fail before YMIdentifyStartEx is reached.
  if (phMatchingDetails != nullptr) *phMatchingDetails = nullptr;
  const void* pMemory = nullptr;
  YSizeType size = 0;
  Y_CHECK(YMatcherBufferMemory(hTemplate, &pMemory, &size));
  return YMIdentifyStartEx(hMatcher, pMemory, size, phMatchingDetails);
}

extern "C" YResult YMIdentifyNextExFromBuffer(HYMatcher hMatcher, HYObject hTemplate,
                                              HYMatchingDetails hMatchingDetails, YInt32* pScore) noexcept {
  if (hMatcher != nullptr) Y_CHECK_KIND(hMatcher, YMatcher);
  const void* pMemory = nullptr;
  YSizeType size = 0;
  // The buffer is resolved first, so a bad buffer is reported before the matcher's identification
  // state is looked at.
  Y_CHECK(YMatcherBufferMemory(hTemplate, &pMemory, &size));
  return YMIdentifyNextEx(hMatcher, pMemory, size, hMatchingDetails, pScore);
}

extern "C" YResult YMVerifyExFromBuffer(HYMatcher hMatcher, HYObject hTemplate1, HYObject hTemplate2,
                                        HYMatchingDetails* phMatchingDetails, YInt32* pScore) noexcept {
  if (hMatcher != nullptr) Y_CHECK_KIND(hMatcher, YMatcher);
  if (phMatchingDetails != nullptr) *phMatchingDetails = nullptr;
  const void* pMemory1 = nullptr;
  const void* pMemory2 = nullptr;
  YSizeType size1 = 0, size2 = 0;
  Y_CHECK(YMatcherBufferMemory(hTemplate1, &pMemory1, &size1));
  // Both buffers are resolved before the verification begins, so a bad second one never starts an
  // identification.
  Y_CHECK(YMatcherBufferMemory(hTemplate2, &pMemory2, &size2));
  return YMVerifyEx(hMatcher, pMemory1, size1, pMemory2, size2, phMatchingDetails, pScore);
}

// ---- Template preparation -------------------------------------------------------------------

YResult YLMatchPrepareRecord(const YLMatchParams*, HYObject) noexcept { return Y_OK; }
// Leaves the record untouched, so for irises YMPrepareTemplate only walks the records and passes
// on errors of the getters and releases.
YResult YEMatchPrepareRecord(const YEMatchParams*, HYObject) noexcept { return Y_OK; }
YResult YSMatchPrepareRecord(const YSMatchParams*, HYObject) noexcept { return Y_OK; }

namespace {

// Visits the records of one record-list part of a template object with the
// record getters of its kind; every reference taken is released.
template <typename Prepare>
YResult VisitRecords(HYObject hPart, YResult (*getCount)(HYObject, YInt32*),
                     YResult (*getRecord)(HYObject, YInt32, HYObject*), Prepare prepare) noexcept {
  // The count is read once, so prepare must not add or remove records.
  YInt32 count = 0;
  Y_CHECK(getCount(hPart, &count));
  for (YInt32 i = 0; i < count; ++i) {
    HYObject hRecord = nullptr;
    Y_CHECK(getRecord(hPart, i, &hRecord));
    YResult result = prepare(hRecord);
    // Released before the result is checked, so a failed prepare does not leak the record. Its
    // error comes first, and the first error ends the visit.
    YResult released = YObjectUnref(hRecord);
    Y_CHECK(result);
    Y_CHECK(released);
  }
  return Y_OK;
}

// One part of a template object through its getter (a new reference), the
// visit, and the release.
template <typename Visit>
YResult VisitPart(HYTemplate hTemplate, YResult (*getPart)(HYTemplate, HYObject*), Visit visit) noexcept {
  HYObject hPart = nullptr;
  Y_CHECK(getPart(hTemplate, &hPart));
  // A template without this part counts as success, and visit is not called.
  if (hPart == nullptr) return Y_OK;
  YResult result = visit(hPart);
  YResult released = YObjectUnref(hPart);
  Y_CHECK(result);
  return released;
}

}  // namespace

// Prepares the parts one after the other and stops at the first error; parts already visited stay
// prepared.
extern "C" YResult YMPrepareTemplate(HYMatcher hMatcher, HYTemplate hTemplate) noexcept {
  Y_CHECK_ARG_KIND(hMatcher, YMatcher);
  const YMatcher_* p = YMatcherOfUnchecked(hMatcher);
  // Fingers, like palms below, go to YFMatchPrepareTemplate as a whole part, while the other three
  // kinds are walked record by record.
  Y_CHECK(VisitPart(hTemplate, YTemplateGetFingers, [&](HYObject hPart) {
    return YFMatchPrepareTemplate(&p->fingers, hPart);
  }));
  Y_CHECK(VisitPart(hTemplate, YTemplateGetFaces, [&](HYObject hPart) {
    return VisitRecords(hPart, YLTemplateGetRecordCount, YLTemplateGetRecord,
                        [&](HYObject hRecord) { return YLMatchPrepareRecord(&p->faces, hRecord); });
  }));
  Y_CHECK(VisitPart(hTemplate, YTemplateGetIrises, [&](HYObject hPart) {
    return VisitRecords(hPart, YETemplateGetRecordCount, YETemplateGetRecord,
                        [&](HYObject hRecord) { return YEMatchPrepareRecord(&p->irises, hRecord); });
  }));
  Y_CHECK(VisitPart(hTemplate, YTemplateGetPalms, [&](HYObject hPart) {
    return YFMatchPrepareTemplate(&p->palms, hPart);
  }));
  return VisitPart(hTemplate, YTemplateGetVoices, [&](HYObject hPart) {
    return VisitRecords(hPart, YSTemplateGetRecordCount, YSTemplateGetRecord,
                        [&](HYObject hRecord) { return YSMatchPrepareRecord(&p->voices, hRecord); });
  });
}

// ---- Matching details from stored bytes --------------------------------------------------------

extern "C" YResult YMatchingDetailsCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                                   HYMatchingDetails* phMatchingDetails) noexcept {
  // Both outputs are reset first, so each early return leaves 0 and null behind.
  if (pSize != nullptr) *pSize = 0;
  if (phMatchingDetails != nullptr) *phMatchingDetails = nullptr;
  HYStream hStream = nullptr;
  if (hBuffer != nullptr) Y_CHECK_KIND(hBuffer, YBuffer);
  Y_CHECK(YMemoryStreamCreateFromBuffer(hBuffer, yfaRead, Y_FALSE, &hStream));
  YResult result = YMatchingDetailsCreateFromStream(hStream, flags, phMatchingDetails);
  if (pSize != nullptr) {
    // The bytes consumed, also after a failed read.
    YSizeType consumed = 0;
    YResult sized = YStreamGetSizeSincePosition(hStream, 0, &consumed);
    // If measuring fails, *pSize stays 0, and that error is reported only when the read itself
    // succeeded.
    if (Y_SUCCEEDED(sized)) {
      *pSize = consumed;
    } else if (Y_SUCCEEDED(result)) {
      result = sized;
    }
  }
  YResult released = YObjectUnref(reinterpret_cast<HYObject>(hStream));
  if (Y_SUCCEEDED(result) && Y_FAILED(released)) result = released;
  // The details may exist although a later step failed. They are released here so that the caller
  // receives a handle only together with success.
  if (Y_FAILED(result) && phMatchingDetails != nullptr && *phMatchingDetails != nullptr) {
    YObjectUnrefKeepError(*phMatchingDetails);
    *phMatchingDetails = nullptr;
  }
  return result;
}

extern "C" YResult YMatchingDetailsCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                                   YSizeType* pSize, HYMatchingDetails* phMatchingDetails) noexcept {
  if (pSize != nullptr) *pSize = 0;
  if (phMatchingDetails != nullptr) *phMatchingDetails = nullptr;
  HYObject hBuffer = nullptr;
  // The cast only fits the parameter type; the stream made over this buffer is opened with
  // yfaRead.
  Y_CHECK(YBufferCreateFromPtr(const_cast<void*>(pBuffer), bufferSize, Y_FALSE, &hBuffer));
  YResult result = YMatchingDetailsCreateFromBuffer(hBuffer, flags, pSize, phMatchingDetails);
  YResult released = YObjectUnref(hBuffer);
  if (Y_SUCCEEDED(result) && Y_FAILED(released)) {
    YObjectUnrefKeepError(*phMatchingDetails);
    *phMatchingDetails = nullptr;
    return released;
  }
  return result;
}
