// The image information object YImageInfo, the base of every file format's
// info, with its creation and format getters, and the type record of the
// format descriptor YImageFormat (its fields, text and disposal).  The
// descriptor's constructor, getters and registry live with the readers.
#include "media/image/image_private.h"

#include "core/types/member_private.h"

#include <cstddef>

namespace {

using ymedia::ImageFormat;
using ymedia::ImageInfo;
using ymedia::ImageInfoTypeRecord;

// The base preparation: a plain info cannot prepare anything for writing.
YResult PrepareForImageNotImplemented(HYObject, HYObject, HYString, YUInt32) {
  return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
}

YResult GetFormatProperty(HYObject hInfo, HYObject* phValue) { return YImageInfoGetFormat(hInfo, phValue); }

// Member tables are writable: their cached names are filled on use.
YMemberInfo kInfoMembers[] = {
    Y_MEMBER_OF(ImageInfo, Format, u"Format", YImageFormatTypeOf)
        .Public().ReadOnly().Procs(ycore::MemberProc(GetFormatProperty), nullptr),  // Format
};

constexpr ImageInfoTypeRecord kInfoRecord = {
    .expandable = {
        .object = ycore::ObjectPart<ImageInfoTypeRecord, YExpandableObjectTypeRecord>(YMediaModuleOf, {
            .name = u"YImageInfo",
            .baseTypeOf = YExpandableObjectTypeOf,
            .baseInstanceSize = sizeof(YExpandableObjectData),
            .instanceSize = sizeof(ImageInfo),
            .members = kInfoMembers,
            .isCloneable = Y_TRUE,
        }),
        .CopyFrom = YExpandableObjectCopyFromSlot,  // CopyFrom, the expandable object's
    },
    .PrepareForImage = PrepareForImageNotImplemented,  // PrepareForImage
};

YResult FormatToString(HYObject hObject, HYString, HYString* phValue) {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(phValue);
  return YStringClone(reinterpret_cast<ImageFormat*>(hObject)->Name, phValue);
}

void ReleaseType(HYType* phType) {
  if (*phType != nullptr) YObjectUnrefKeepError(ycore::TypeAsObject(*phType));
  *phType = nullptr;
}

YResult FormatDispose(HYObject hObject) {
  Y_CHECK_ARG_NULL(hObject);
  auto* pFormat = reinterpret_cast<ImageFormat*>(hObject);
  ReleaseType(&pFormat->InfoType);
  ReleaseType(&pFormat->ReaderType);
  ReleaseType(&pFormat->WriterType);
  for (HYString* phText : {&pFormat->Name, &pFormat->DefaultFileExtension, &pFormat->DefaultInternetMediaType,
                           &pFormat->FileFilter, &pFormat->InternetMediaTypes}) {
    YStringUnref(*phText);
    *phText = nullptr;
  }
  return Y_OK;
}

constexpr YObjectTypeRecord kFormatRecord = ycore::ObjectRecord(YMediaModuleOf, {
    .name = u"YImageFormat",
    .instanceSize = sizeof(ImageFormat),
    .isSealed = Y_TRUE,
    .dispose = FormatDispose,
    .slots = {
        .ToString = FormatToString,
    },
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YImageInfo, kInfoRecord);
Y_DEFINE_TYPE_FUNCTIONS(YImageFormat, kFormatRecord);

extern "C" YResult YImageFormatCreateInfo(HYObject hImageFormat, HYObject* phInfo) noexcept {
  Y_CHECK_ARG_NULL(phInfo);
  *phInfo = nullptr;
  HYObject hInfo = nullptr;
  if (hImageFormat == nullptr) {
    Y_CHECK(YObjectCreate(YImageInfoTypeOf, &hInfo));
  } else {
    Y_CHECK(YTypeCreateInstance(reinterpret_cast<ImageFormat*>(hImageFormat)->InfoType, &hInfo));
  }
  if (hInfo == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  if (hImageFormat != nullptr) {
    YResult result = YObjectSetVariable(hImageFormat, &reinterpret_cast<ImageInfo*>(hInfo)->Format);
    if (Y_FAILED(result)) {
      YObjectUnrefKeepError(hInfo);
      return result;
    }
  }
  *phInfo = hInfo;
  return Y_OK;
}

extern "C" YResult YImageInfoCreate(HYObject* phInfo) noexcept { return YImageFormatCreateInfo(nullptr, phInfo); }

extern "C" YResult YImageInfoGetFormat(HYObject hInfo, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  return YObjectRefOut(reinterpret_cast<ImageInfo*>(hInfo)->Format, phValue);
}

extern "C" YResult YImageInfoGetFormatNoRef(HYObject hInfo, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(hInfo);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = reinterpret_cast<ImageInfo*>(hInfo)->Format;
  return Y_OK;
}
