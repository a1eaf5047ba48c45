// YMatcher: the object that carries the whole configuration of matching as a
// table of 170 typed parameters (general, fingers, faces, irises, palms,
// voices), its type record and slots (reset, parameter-code mapping, the
// write guard during identification, parameter copying) and the hooks that
// run the parameter rules.
#include "biometrics/matching/matching_internal.h"

#include "core/module_kit.h"

#include <cstdint>
#include <cstring>

// ---- Rows -----------------------------------------------------------------------------

// The value types of the finger and palm rows whose fields are YInt32.
Y_PARAMETER_VALUE_TYPE(YMatchingSpeed, ::YInt32, YMatchingSpeedTypeOf);
Y_PARAMETER_VALUE_TYPE(YFSubRecordTypes, ::YInt32, YFSubRecordTypesTypeOf);

// The dispose slot: the object system hands it an object of the type.
YResult YMDisposeUnchecked(HYObject hObject) noexcept;

namespace {

// The attribute column of the block rows: P public, S sign-neutral byte, X
// only standard values (an enum's members, or the listed scanner modes).
constexpr YAttributes kNone = 0;
constexpr YAttributes kP = yaPublic;
constexpr YAttributes kS = yaSignNeutral;
constexpr YAttributes kPS = yaPublic | yaSignNeutral;
constexpr YAttributes kX = yaStdValuesExclusive;
constexpr YAttributes kPX = yaPublic | yaStdValuesExclusive;

// The finger and palm block rows, from matcher_params.inc.
#include "biometrics/matching/matcher_params.inc"

// The finger block: the list's ids and the finger hooks.
struct FingerBlock : ycore::ParameterBlock<0> {
  static constexpr auto MatchingSpeed = &YMSetFingersMatchingSpeed;
  static constexpr auto Mode = &YMSetFingersMode;
  static constexpr auto ParamsUsePro = &YMSetFingersParamsUsePro;
  static constexpr auto ParamsUseAsm = &YMSetFingersParamsUseAsm;
};

// The palm block: the finger ids plus 24000, the palm hooks, and Palms.Mode
// is not public.
struct PalmBlock : ycore::ParameterBlock<YM_PALM_PARAMETER_OFFSET> {
  // Both block structs use the same four hook names, so a single row list serves fingers and
  // palms, and the block type passed to the list picks which setter each row runs.
  static constexpr auto MatchingSpeed = &YMSetPalmsMatchingSpeed;
  static constexpr auto Mode = &YMSetPalmsMode;
  static constexpr auto ParamsUsePro = &YMSetPalmsParamsUsePro;
  static constexpr auto ParamsUseAsm = &YMSetPalmsParamsUseAsm;
  // This is the finger id, before the 24000 offset is added. The assertion on kFingerIds[4] ties
  // it to the row list, so moving or renumbering that row stops the build.
  static constexpr YUInt16 kFingersModeId = 4536;
  // Clears only the public bit, and only for id 4536. A row marked yaPublic | yaStdValuesExclusive
  // would keep yaStdValuesExclusive, and any other id gets its attributes back unchanged.
  static constexpr YAttributes Attributes(YUInt16 id, YAttributes attributes) {
    return id == kFingersModeId ? (attributes & ~static_cast<YAttributes>(yaPublic)) : attributes;
  }
};

using ycore::MemberProc;

// The whole table: general, fingers, faces, irises, palms, voices.
YMemberInfo kMatcherMembers[] = {
    Y_BOOLEAN_FIELD_MEMBER(YMatcher_, EnableBlockedParams)
        .Id(YM_PARAMETER_ENABLE_BLOCKED_PARAMS)
        .Default(false)
        .Procs(nullptr, MemberProc<YMSetEnableBlockedParams>()),
    Y_FIELD_MEMBER_OF(YMatcher_, FusionType, YMFusionTypeTypeOf)
        .Public()
        .Attributes(yaStdValuesExclusive)
        .Id(YM_PARAMETER_FUSION_TYPE)
        .Default(ymftFuseAlways),
    Y_FIELD_MEMBER(YMatcher_, MatchingThreshold).Public().Id(YM_PARAMETER_MATCHING_THRESHOLD)
        .Default(48).Min(0),
    Y_BOOLEAN_FIELD_MEMBER(YMatcher_, NormalizeScore).Id(YM_PARAMETER_NORMALIZE_SCORE).Default(true),
    Y_FIELD_MEMBER(YMatcher_, FacesMatchingThreshold).Public()
        .Id(YM_PARAMETER_FACES_MATCHING_THRESHOLD).Default(24).Min(0),
    ycore::TypedMember<YDouble>(u"FacesMatchingThresholdDouble", 0).Public()
        .Id(YM_PARAMETER_FACES_MATCHING_THRESHOLD_DOUBLE)
        .Procs(MemberProc<YMGetFacesMatchingThresholdDouble>(), MemberProc<YMSetFacesMatchingThresholdDouble>()),
    Y_FIELD_MEMBER(YMatcher_, FacesB).Id(YM_PARAMETER_FACES_B).Default(0.55).Range(0.0, 1.0),
    Y_FIELD_MEMBER(YMatcher_, FacesK).Id(YM_PARAMETER_FACES_K).Default(400).Min(0),
    ycore::TypedMember<YDouble>(u"MatchingThresholdDouble", 0).Id(YM_PARAMETER_MATCHING_THRESHOLD_DOUBLE)
        .Procs(MemberProc<YMGetMatchingThresholdDouble>(), MemberProc<YMSetMatchingThresholdDouble>()),
    Y_FIELD_MEMBER(YMatcher_, IrisesMatchingThreshold).Public()
        .Id(YM_PARAMETER_IRISES_MATCHING_THRESHOLD).Default(24).Min(0),

    Y_FMATCH_PARAMETERS(Y_SHARED_BLOCK_ROW, (YMatcher_, fingers, Fingers, FingerBlock))

    Y_MEMBER_OF(YMatcher_, faces.MatchingSpeed, u"Faces.MatchingSpeed", YMatchingSpeedTypeOf)
        .Public()
        .Attributes(yaStdValuesExclusive)
        .Id(11537)
        .Default(ymsLow)
        .Procs(nullptr, MemberProc<YMSetFacesMatchingSpeed>()),
    Y_MEMBER(YMatcher_, faces.Params.LimitProbeSubrecordCountTo, u"Faces.Params.LimitProbeSubrecordCountTo")
        .Id(11637).Default(INT32_MAX),
    Y_MEMBER(YMatcher_, faces.Params.LimitGallerySubrecordCountTo, u"Faces.Params.LimitGallerySubrecordCountTo")
        .Id(11638).Default(INT32_MAX),
    Y_BOOLEAN_MEMBER(YMatcher_, faces.Params.NormalizationUse, u"Faces.Params.Normalization.Use")
        .Id(11737).Default(true),
    Y_MEMBER(YMatcher_, faces.Params.NormalizationScoreLow, u"Faces.Params.Normalization.ScoreLow")
        .Id(11738).Default(0.4).Range(0.0, 1.0).Procs(nullptr, MemberProc<YMSetFacesNormalizationScoreLow>()),
    Y_MEMBER(YMatcher_, faces.Params.NormalizationScoreHigh, u"Faces.Params.Normalization.ScoreHigh")
        .Id(11739).Default(0.6).Range(0.0, 1.0).Procs(nullptr, MemberProc<YMSetFacesNormalizationScoreHigh>()),
    // Its system default, 0, lies below the range: the type registration
    // refuses a declared default outside the range, so the row declares the
    // range alone and the reset slot puts the 0 back.
    Y_MEMBER(YMatcher_, faces.Params.MaximumsCount, u"Faces.Params.MaximumsCount").Id(11639).Range(1, 16),
    Y_BOOLEAN_MEMBER(YMatcher_, faces.Params.ModifySimilarityByIod, u"Faces.Params.ModifySimilarityByIod")
        .Id(11640).Default(false),

    Y_MEMBER(YMatcher_, irises.MinMatchedCount, u"Irises.MinMatchedCount").Public().Id(20737)
        .Default(255).Range(1, 255),
    Y_MEMBER(YMatcher_, irises.MinMatchedCountThreshold, u"Irises.MinMatchedCountThreshold").Public().Id(20738)
        .Default(24).Min(0),
    Y_MEMBER_OF(YMatcher_, irises.MatchingSpeed, u"Irises.MatchingSpeed", YMatchingSpeedTypeOf)
        .Public()
        .Attributes(yaStdValuesExclusive)
        .Id(19537)
        .Default(ymsLow)
        .Procs(nullptr, MemberProc<YMSetIrisesMatchingSpeed>()),
    Y_BOOLEAN_MEMBER(YMatcher_, irises.Params.MatchWithOculane20Records, u"Irises.Params.MatchWithOculane20Records")
        .Id(19836).Default(false),
    Y_MEMBER(YMatcher_, irises.Params.MaximalRotation, u"Irises.MaximalRotation").Public()
        .Attributes(yaSignNeutral).Id(19538).Default(11).Max(128),
    Y_BOOLEAN_MEMBER(YMatcher_, irises.Params.NormalizeScore, u"Irises.Params.NormalizeScore").Id(19737).Default(true),
    Y_BOOLEAN_MEMBER(YMatcher_, irises.Params.UseVShifts, u"Irises.Params.UseVShifts").Id(19637),
    Y_MEMBER(YMatcher_, irises.Params.ThresholdAfterSmall, u"Irises.Params.ThresholdAfterSmall").Id(19638),
    Y_MEMBER(YMatcher_, irises.Params.ThresholdAfterHShifts, u"Irises.Params.ThresholdAfterHShifts").Id(19639),
    Y_BOOLEAN_MEMBER(YMatcher_, irises.Params.UseApproxCompactMatch, u"Irises.Params.UseApproxCompactMatch").Id(19640),
    Y_MEMBER(YMatcher_, irises.Params.ThresholdAfterCompactSmall, u"Irises.Params.ThresholdAfterCompactSmall")
        .Id(19641),

    Y_FMATCH_PARAMETERS(Y_SHARED_BLOCK_ROW, (YMatcher_, palms, Palms, PalmBlock))

    Y_BOOLEAN_MEMBER(YMatcher_, voices.UniquePhrasesOnly, u"Voices.UniquePhrasesOnly").Public().Id(35538)
        .Default(true),
    Y_BOOLEAN_MEMBER(YMatcher_, voices.ParamsNormalizeScore, u"Voices.Params.NormalizeScore").Id(35737).Default(true),
    Y_MEMBER(YMatcher_, voices.ParamsCorrelFeaturesWeight, u"Voices.Params.CorrelFeaturesWeight").Id(35837)
        .Default(0.5),
    Y_MEMBER(YMatcher_, voices.ParamsBinaryFeaturesWeight, u"Voices.Params.BinaryFeaturesWeight").Id(35838)
        .Default(0.5),
    Y_MEMBER(YMatcher_, voices.ParamsNbrMode, u"Voices.Params.NbrMode").Id(35846).Default(1),
    Y_MEMBER(YMatcher_, voices.ParamsTrajMode, u"Voices.Params.TrajMode").Id(35839).Default(3),
    Y_MEMBER(YMatcher_, voices.ParamsNormMode, u"Voices.Params.NormMode").Id(35840).Default(0),
    Y_MEMBER(YMatcher_, voices.ParamsFillMode, u"Voices.Params.FillMode").Id(35841).Default(0),
    Y_MEMBER(YMatcher_, voices.ParamsRevMode, u"Voices.Params.RevMode").Id(35842).Default(0),
    Y_MEMBER(YMatcher_, voices.ParamsWinRad, u"Voices.Params.WinRad").Id(35843).Default(3),
    Y_BOOLEAN_MEMBER(YMatcher_, voices.ParamsUseFrameSimSqr, u"Voices.Params.UseFrameSimSqr").Id(35844).Default(false),
    Y_MEMBER(YMatcher_, voices.ParamsSelfSimWeight, u"Voices.Params.SelfSimWeight").Id(35845).Default(-1.0),
    Y_MEMBER(YMatcher_, voices.ParamsRevSimWeight, u"Voices.Params.RevSimWeight").Id(35847).Default(-0.5),
    // The coarse grid's step of the voice alignment: 0 would divide by zero.
    Y_MEMBER(YMatcher_, voices.ParamsInitFramesSimilStep, u"Voices.Params.InitFramesSimilStep").Id(35848)
        .Default(3).Min(1),
    Y_BOOLEAN_MEMBER(YMatcher_, voices.ParamsSlowMode, u"Voices.Params.SlowMode").Id(35849).Default(false),
};
// The sum is 10 general rows, 63 for fingers, 8 for faces, 11 for irises, 63 for palms and 15 for
// voices. Adding a row means updating this number, the id list below and the array size in
// IdsAreUnique together.
static_assert(sizeof kMatcherMembers / sizeof kMatcherMembers[0] == 170, "170 matcher parameters");

// The finger ids, for the checks of the block rows.
constexpr YUInt16 kFingerIds[] = {Y_FMATCH_PARAMETERS(Y_PARAMETER_ID, ~)};
static_assert(sizeof kFingerIds / sizeof kFingerIds[0] == 63, "63 parameters per finger or palm block");
// Index 4 is the fifth row of the shared list. Without this check a reordered list could leave the
// palm block testing for an id that no longer belongs to Mode.
static_assert(kFingerIds[4] == PalmBlock::kFingersModeId, "the palm block hides the Mode row");

// The general, face, iris and voice ids in table order.
constexpr YUInt16 kOtherIds[] = {
    YM_PARAMETER_ENABLE_BLOCKED_PARAMS, YM_PARAMETER_FUSION_TYPE, YM_PARAMETER_MATCHING_THRESHOLD,  // general
    YM_PARAMETER_NORMALIZE_SCORE, YM_PARAMETER_FACES_MATCHING_THRESHOLD, YM_PARAMETER_FACES_MATCHING_THRESHOLD_DOUBLE,
    YM_PARAMETER_FACES_B, YM_PARAMETER_FACES_K, YM_PARAMETER_MATCHING_THRESHOLD_DOUBLE,
    YM_PARAMETER_IRISES_MATCHING_THRESHOLD,
    11537, 11637, 11638, 11737, 11738, 11739, 11639, 11640,                              // faces
    20737, 20738, 19537, 19836, 19538, 19737, 19637, 19638, 19639, 19640, 19641,         // irises
    35538, 35737, 35837, 35838, 35846, 35839, 35840, 35841, 35842, 35843, 35844, 35845,  // voices
    35847, 35848, 35849,
};
// There are 44 ids listed by hand plus two blocks of 63, which gives 170. The list repeats the ids
// of the table rows, so a new row outside the blocks must be entered in both places.
static_assert(sizeof kOtherIds / sizeof kOtherIds[0] + 2 * 63 == 170, "every non-block id listed");

// Every id of the table is unique: the finger ids, their palm twins (+24000)
// and the others.
constexpr bool IdsAreUnique() {
  // The ids are held as 32-bit values so that adding the palm offset cannot wrap. The array has
  // room for exactly 170; a further id would write past its end, which is an error in constant
  // evaluation and so stops the build.
  YInt32 all[170] = {};
  YInt32 n = 0;
  for (YUInt16 id : kFingerIds) all[n++] = id;
  for (YUInt16 id : kFingerIds) all[n++] = id + YM_PALM_PARAMETER_OFFSET;
  for (YUInt16 id : kOtherIds) all[n++] = id;
  // Compares each pair once, since j starts after i. With 170 ids that is 14365 comparisons, all
  // done at compile time.
  for (YInt32 i = 0; i < n; ++i) {
    for (YInt32 j = i + 1; j < n; ++j) {
      if (all[i] == all[j]) return false;
    }
  }
  // A shortfall fails as well, so the zeros left in unused elements can never pass for checked
  // ids.
  return n == 170;
}
static_assert(IdsAreUnique(), "parameter ids are unique");
// The palm twins stay inside the 16-bit id range and below the voice ids.
constexpr bool PalmIdsFit() {
  for (YUInt16 id : kFingerIds) {
    // The second bound is the tighter one: a finger id has to stay below 11000. Id 4536, for
    // example, becomes 28536 and passes both tests.
    if (id + YM_PALM_PARAMETER_OFFSET > 0xFFFF || id + YM_PALM_PARAMETER_OFFSET >= 35000) return false;
  }
  return true;
}
static_assert(PalmIdsFit(), "palm ids are the finger ids plus 24000");

// ---- Type -----------------------------------------------------------------------------------

YResult MatcherInit(HYObject hObject) noexcept {
  YMatcher_* p = YMatcherOfUnchecked(hObject);
  // Fingers and palms go through the same YFMatch functions, so this flag in the block is what
  // records which of the two it is. It is set here, before YMCreate runs the first explicit
  // parameter reset.
  p->fingers.isPalm = Y_FALSE;
  p->palms.isPalm = Y_TRUE;
  for (YMatcherProbeState* pState : {&p->fingerProbe, &p->faceProbe, &p->irisProbe, &p->palmProbe, &p->voiceProbe}) {
    // The elements are bare pointers, which is why YMDisposeUnchecked can read the items as a
    // void* array. A failing init returns at once and leaves the remaining lists without their
    // setup.
    Y_CHECK(YListInit(&pState->matchData, sizeof(void*), nullptr));
  }
  return Y_OK;
}

// Connects the parameter table and the slots to the type. The dispose entry skips the kind check
// that the exported YMDispose makes, while the Reset entry is YMReset, which does one step more
// than YMResetParameters.
constexpr YObjectTypeRecord kMatcherRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YMatcher",
    .instanceSize = sizeof(YMatcher_),
    .members = kMatcherMembers,
    .instanceInit = MatcherInit,
    .dispose = YMDisposeUnchecked,
    .slots =
        {
            .Reset = YMReset,
            .MapParameter = YMMapParameter,
            .CheckPropertyChange = YMCheckPropertyChange,
            .CopyParameters = YMCopyParameters,
        },
});

// Finds the record of the base type so that the slots below can pass work on to the slot they
// replace. It gives null when there is no base type, and each caller turns that into
// Y_E_NULL_OBJECT_REFERENCE.
const YObjectTypeRecord* BaseRecord() noexcept {
  HYType hBase = YTypeGetBaseNoRef(YMatcherTypeOf);
  return hBase == nullptr ? nullptr : ycore::ObjectRecord(hBase);
}

YInt32 ThresholdFromDouble(const YMatcher_* p, YDouble x) noexcept {
  YDouble t = (x - p->FacesB) * static_cast<YDouble>(p->FacesK);
  // Written as a negated comparison so that a NaN, for which every ordered comparison is false,
  // also becomes 0 and never reaches the integer cast.
  if (!(t > 0.0)) t = 0.0;
  // Adding a half before the truncating cast rounds to nearest. This works because t cannot be
  // negative here.
  t += 0.5;
  // The limit is tested before the cast because converting a double beyond the integer range is
  // undefined. With FacesK at INT32_MAX, FacesB at 0 and x at 1, t is 2147483647.5 and the result
  // is INT32_MAX.
  return t >= 2147483647.0 ? INT32_MAX : static_cast<YInt32>(t);
}

// Shared by the two setters that take a threshold as a double; the member pointer says which
// integer field receives the result. Only the integer is stored, so the double that was passed in
// is not kept.
YResult WriteThreshold(HYMatcher hObject, YDouble value, YInt32 YMatcher_::*field) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  // Both ends of the range are accepted, and the negated form rejects NaN along with values
  // outside it.
  if (!(value >= 0.0 && value <= 1.0)) return ycore::ReportOutOfRange(u"pValue is out of range", u"pValue");
  YMatcher_* p = YMatcherOfUnchecked(hObject);
  // The conversion uses FacesB and FacesK as they are at this moment. Changing them later leaves
  // the stored integer alone but changes what reads back: 24 reads as 0.61 with a FacesK of 400
  // and as 0.58 with 800. Set those two before the threshold.
  p->*field = ThresholdFromDouble(p, value);
  return Y_OK;
}

// The inverse of ThresholdFromDouble, exact only to the integer step. With the defaults a step is
// 1/400, so writing 0.611 stores 24 and reads back as 0.61. Values below FacesB are stored as 0
// and read back as FacesB, so 0.2 returns as 0.55.
YResult ReadThreshold(HYMatcher hObject, YDouble* pValue, YInt32 YMatcher_::*field) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  Y_CHECK_ARG_NULL(pValue);
  const YMatcher_* p = YMatcherOfUnchecked(hObject);
  *pValue = static_cast<YDouble>(p->*field) / static_cast<YDouble>(p->FacesK) + p->FacesB;
  return Y_OK;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YMatcher, kMatcherRecord);

extern "C" YResult YMCreate(HYMatcher* phMatcher) noexcept {
  // The output is set to null before any work, so a caller whose creation fails finds null there
  // and not an old handle.
  Y_CHECK_ARG_NULL(phMatcher);
  *phMatcher = nullptr;
  // Holds the new object while creation is still under way, so an early return lets go of it. Only
  // the release() at the end hands ownership to the caller.
  ycore::Ref<HYObject> made;
  Y_CHECK(YObjectCreate(YMatcherTypeOf, made.out()));
  Y_CHECK(YMResetParameters(made.get()));
  *phMatcher = made.release();
  return Y_OK;
}

// Puts the finger, face, iris and palm blocks back through their own reset functions. It does not
// itself write the general or the voice fields.
extern "C" YResult YMResetParameters(HYMatcher hMatcher) noexcept {
  Y_CHECK_ARG_KIND(hMatcher, YMatcher);
  YMatcher_* p = YMatcherOfUnchecked(hMatcher);
  // Identification is ended before any parameter changes, so it never sees a half-reset
  // configuration. If ending it fails, the function returns with the blocks untouched.
  if (p->identifying) Y_CHECK(YMIdentifyEnd(hMatcher));
  YFMatchResetParameters(&p->fingers);
  YLMatchResetParameters(&p->faces);
  YEMatchResetParameters(&p->irises);
  YFMatchResetParameters(&p->palms);
  // These two lines must follow YFMatchResetParameters so that their values are the ones that
  // last. They apply to fingers only; the palm block keeps what the shared reset gave it.
  // YFMatchDefaultParams repeats the same rule for a block on its own.
  p->fingers.Params.UsePro = Y_TRUE;
  p->fingers.Params.UseAsm = Y_TRUE;
  // Only the pointer is cleared; nothing is released here.
  p->lastMatchingDetails = nullptr;
  return Y_OK;
}

namespace {

// A row's default into its field; a row without one leaves the field as it is.
template <typename F, typename V>
void PutDefault(F& field, V value) noexcept {
  field = static_cast<F>(value);
}
// Overload resolution prefers this version for a NoConstant argument because it is the more
// specialised template. The macro below can therefore expand every row the same way, with or
// without a default.
template <typename F>
void PutDefault(F&, ycore::NoConstant) noexcept {}

}  // namespace

// Makes one PutDefault call per row out of the field and default columns and ignores the others.
// It is undefined again after the one function that uses it.
#define Y_FMATCH_DEFAULT_ROW(p, field, tag, id, def, lo, hi, attributes, hook, stdValues) PutDefault((p)->field, def);

// Prepares a finger or palm block that stands alone, with no YMatcher around it. The order
// matters: zeros first, then row defaults, then the palm flag, then the shared reset, and last the
// finger-only switches.
void YFMatchDefaultParams(YBoolean isPalm, YFMatchParams* pParams) noexcept {
  // Rows without a default leave their field as it is, so this is what makes those fields start at
  // zero. It also clears the members that no row describes.
  std::memset(pParams, 0, sizeof *pParams);
  Y_FMATCH_PARAMETERS(Y_FMATCH_DEFAULT_ROW, pParams)
  pParams->isPalm = isPalm != 0 ? Y_TRUE : Y_FALSE;
  YFMatchResetParameters(pParams);
  // Keeps a standalone finger block in step with YMResetParameters, which switches on the same two
  // fields for fingers and not for palms. A change to one place needs the same change in the
  // other.
  if (!isPalm) {
    pParams->Params.UsePro = Y_TRUE;
    pParams->Params.UseAsm = Y_TRUE;
  }
}

#undef Y_FMATCH_DEFAULT_ROW

// The Reset slot of the type record. It adds the one value the table cannot supply and leaves the
// rest to YMResetParameters, so it ends a running identification too.
extern "C" YResult YMReset(HYType, HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YMatcherOfUnchecked(hObject)->faces.Params.MaximumsCount = 0;  // its default, which its row cannot declare
  return YMResetParameters(hObject);
}

// Gives up what the matcher holds: a running identification first, then the entries of each probe
// list, then the lists. An error at any point returns at once, leaving the remaining lists as they
// were.
YResult YMDisposeUnchecked(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YMatcher_* p = YMatcherOfUnchecked(hObject);
  if (p->identifying) Y_CHECK(YMIdentifyEnd(hObject));
  // Each list entry is released by its modality's own function; an entry
  // that fails to go stays in its list, which then is not disposed.
  for (const YMatcherModality& row : kYMatcherModalities) {
    // Each row names its probe state by member pointer and supplies the matching free function.
    // Only states with a row are released here, so a list added in MatcherInit needs a row as
    // well.
    YList& list = (p->*row.probe).matchData;
    void** arData = static_cast<void**>(list.items);
    // Entries go from the back, and the count drops only after one has been freed. If a list of
    // three fails on its second free, index 2 is gone, the count is 2, and entries 0 and 1 are
    // still there for another attempt.
    for (; list.count > 0; --list.count) {
      Y_CHECK(row.freeData(arData[list.count - 1]));
      arData[list.count - 1] = nullptr;
    }
    Y_CHECK(YListDispose(&list));
  }
  return Y_OK;
}

// The exported entry checks the kind of the handle, which the slot version leaves out, and then
// does the same work.
extern "C" YResult YMDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  return YMDisposeUnchecked(hObject);
}

extern "C" YResult YMMapParameter(HYType* phType, HYObject* phObject, YInt32* pPartId, YInt32* pCode) noexcept {
  Y_CHECK_ARG_NULL(pPartId);
  Y_CHECK_ARG_NULL(pCode);
  // Only the low 16 bits decide who maps the code. Part id 0x00010000 goes to the base type, while
  // 0x00010002 is mapped here. The cast to unsigned keeps the test independent of the sign.
  if ((static_cast<YUInt32>(*pPartId) & 0xFFFFu) == 0) {
    const YObjectTypeRecord* pBase = BaseRecord();
    if (pBase == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    // The type and object pointers are used only on this path; the matcher's own mapping below
    // works on the part id and the code alone.
    return pBase->slots.MapParameter(phType, phObject, pPartId, pCode);
  }
  YMMapParameterCode(pPartId, pCode);
  return Y_OK;
}

extern "C" YResult YMCheckPropertyChange(HYType hType, HYObject hObject, const YMemberInfo* pProperty) noexcept {
  // A null object is allowed. In that case only the check of the base type applies, as there is no
  // matcher that could be identifying.
  if (hObject != nullptr) Y_CHECK_KIND(hObject, YMatcher);
  const YObjectTypeRecord* pBase = BaseRecord();
  if (pBase == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // The base type decides first, so its refusal is the error the caller sees even while an
  // identification is running.
  Y_CHECK(pBase->slots.CheckPropertyChange(hType, hObject, pProperty));
  // The property itself is not looked at: during identification every change that passes through
  // this slot is refused, whichever parameter it concerns.
  if (hObject != nullptr && YMatcherOfUnchecked(hObject)->identifying) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Cannot change property during identification", nullptr);
  }
  return Y_OK;
}

extern "C" YResult YMCopyParameters(HYObject hDstObject, HYObject hSrcObject) noexcept {
  // A null handle passes these two kind checks and goes on to the base slot; the null checks after
  // that call are what protect the field accesses below.
  if (hDstObject != nullptr) Y_CHECK_KIND(hDstObject, YMatcher);
  if (hSrcObject != nullptr) Y_CHECK_KIND(hSrcObject, YMatcher);
  const YObjectTypeRecord* pBase = BaseRecord();
  if (pBase == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Y_CHECK(pBase->slots.CopyParameters(hDstObject, hSrcObject));
  Y_CHECK_ARG_NULL_AS(hDstObject, hObject);
  Y_CHECK_ARG_NULL(hSrcObject);
  YMatcher_* pDst = YMatcherOfUnchecked(hDstObject);
  const YMatcher_* pSrc = YMatcherOfUnchecked(hSrcObject);
  if (pDst->identifying) return Y_REPORT(Y_E_INVALID_OPERATION, u"Cannot copy properties during identification", nullptr);
  // The values the hooks keep: the blocked-parameters switch, each finger and
  // palm block's switch, speed and mode, the face speed with Normalization.Use,
  // ScoreLow, ScoreHigh and their factor, and the iris speed.
  pDst->EnableBlockedParams = pSrc->EnableBlockedParams;
  // Copied per block because each block has its own switch, speed and mode. The assignments are
  // direct, so no hook runs and one copied value cannot alter another. A new value kept by a hook
  // has to be added to this function by hand.
  for (auto block : {&YMatcher_::fingers, &YMatcher_::palms}) {
    (pDst->*block).blockedParamsEnabled = (pSrc->*block).blockedParamsEnabled;
    (pDst->*block).MatchingSpeed = (pSrc->*block).MatchingSpeed;
    (pDst->*block).Mode = (pSrc->*block).Mode;
  }
  pDst->faces.MatchingSpeed = pSrc->faces.MatchingSpeed;
  pDst->faces.Params.NormalizationUse = pSrc->faces.Params.NormalizationUse;
  pDst->faces.Params.NormalizationScoreLow = pSrc->faces.Params.NormalizationScoreLow;
  pDst->faces.Params.NormalizationScoreHigh = pSrc->faces.Params.NormalizationScoreHigh;
  // The factor is copied with the two bounds because no hook runs here to bring it up to date;
  // otherwise the destination would pair new bounds with its old factor.
  pDst->faces.Params.normalizationFactor = pSrc->faces.Params.normalizationFactor;
  pDst->irises.MatchingSpeed = pSrc->irises.MatchingSpeed;
  return Y_OK;
}

// ---- Hooks ----------------------------------------------------------------------------------------

extern "C" YResult YMSetEnableBlockedParams(HYMatcher hObject, YBoolean value) noexcept {
  // Fans one parameter out to three places, since the finger and palm blocks each carry their own
  // switch. The matcher's field keeps the value as given, while the blocks get a strict Y_TRUE or
  // Y_FALSE.
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YMatcher_* p = YMatcherOfUnchecked(hObject);
  p->EnableBlockedParams = value;
  p->fingers.blockedParamsEnabled = value != 0 ? Y_TRUE : Y_FALSE;
  p->palms.blockedParamsEnabled = value != 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// A plain store that touches the finger block alone. The value lasts until the next reset, which
// sets it to Y_TRUE again.
extern "C" YResult YMSetFingersParamsUsePro(HYMatcher hObject, YBoolean value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YMatcherOfUnchecked(hObject)->fingers.Params.UsePro = value;
  return Y_OK;
}

extern "C" YResult YMSetFingersParamsUseAsm(HYMatcher hObject, YBoolean value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YMatcherOfUnchecked(hObject)->fingers.Params.UseAsm = value;
  return Y_OK;
}

// Hands the speed to the function shared with palms, with only the block differing. That function
// reports nothing back here, so a valid handle always yields Y_OK.
extern "C" YResult YMSetFingersMatchingSpeed(HYMatcher hObject, YMatchingSpeed value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YFMatchSetMatchingSpeed(&YMatcherOfUnchecked(hObject)->fingers, value);
  return Y_OK;
}

extern "C" YResult YMSetFingersMode(HYMatcher hObject, YUInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YFMatchSetMode(&YMatcherOfUnchecked(hObject)->fingers, value);
  return Y_OK;
}

// Palm twin of the finger setter. YMResetParameters does not force this field on after the shared
// reset, as it does for fingers.
extern "C" YResult YMSetPalmsParamsUsePro(HYMatcher hObject, YBoolean value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YMatcherOfUnchecked(hObject)->palms.Params.UsePro = value;
  return Y_OK;
}

extern "C" YResult YMSetPalmsParamsUseAsm(HYMatcher hObject, YBoolean value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YMatcherOfUnchecked(hObject)->palms.Params.UseAsm = value;
  return Y_OK;
}

extern "C" YResult YMSetPalmsMatchingSpeed(HYMatcher hObject, YMatchingSpeed value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YFMatchSetMatchingSpeed(&YMatcherOfUnchecked(hObject)->palms, value);
  return Y_OK;
}

// Still needed although the palm Mode row is not public, because the palm block names it as its
// Mode hook.
extern "C" YResult YMSetPalmsMode(HYMatcher hObject, YUInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YFMatchSetMode(&YMatcherOfUnchecked(hObject)->palms, value);
  return Y_OK;
}

// Goes through the face function and does not store the bound directly, because
// normalizationFactor has to be kept in step with the two bounds.
extern "C" YResult YMSetFacesNormalizationScoreLow(HYMatcher hObject, YDouble value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YLMatchSetNormalizationScoreLow(&YMatcherOfUnchecked(hObject)->faces, value);
  return Y_OK;
}

extern "C" YResult YMSetFacesNormalizationScoreHigh(HYMatcher hObject, YDouble value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YLMatchSetNormalizationScoreHigh(&YMatcherOfUnchecked(hObject)->faces, value);
  return Y_OK;
}

// Unlike the finger, palm and iris speed hooks, this one passes on the result of the modality's
// function, so an error from the face side reaches the caller.
extern "C" YResult YMSetFacesMatchingSpeed(HYMatcher hObject, YMatchingSpeed value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  return YLMatchSetMatchingSpeed(&YMatcherOfUnchecked(hObject)->faces, value);
}

extern "C" YResult YMSetIrisesMatchingSpeed(HYMatcher hObject, YMatchingSpeed value) noexcept {
  Y_CHECK_ARG_KIND(hObject, YMatcher);
  YEMatchSetMatchingSpeed(&YMatcherOfUnchecked(hObject)->irises, value);
  return Y_OK;
}

extern "C" YResult YMGetFacesMatchingThresholdDouble(HYMatcher hObject, YDouble* pValue) noexcept {
  return ReadThreshold(hObject, pValue, &YMatcher_::FacesMatchingThreshold);
}

extern "C" YResult YMSetFacesMatchingThresholdDouble(HYMatcher hObject, YDouble value) noexcept {
  return WriteThreshold(hObject, value, &YMatcher_::FacesMatchingThreshold);
}

// The general threshold is converted with FacesB and FacesK too, not with constants of its own.
// Its default of 48 therefore reads as 48 / 400 + 0.55 = 0.67.
extern "C" YResult YMGetMatchingThresholdDouble(HYMatcher hObject, YDouble* pValue) noexcept {
  return ReadThreshold(hObject, pValue, &YMatcher_::MatchingThreshold);
}

// Writes the same integer field as the MatchingThreshold parameter, so the later of the two writes
// wins. The clamp in ThresholdFromDouble keeps the result within that row's minimum of 0.
extern "C" YResult YMSetMatchingThresholdDouble(HYMatcher hObject, YDouble value) noexcept {
  return WriteThreshold(hObject, value, &YMatcher_::MatchingThreshold);
}
