// The image information object YImageInfo, the base of every file format's
// info, with its creation, its format getters and the preparation of a
// format's info for writing an image.
#include "media/image/image_private.h"

#include "core/module_kit.h"

#include <cstddef>

namespace {

using ymedia::ImageFormat;
using ymedia::ImageInfo;
using ymedia::ImageInfoTypeRecord;

// The base preparation: a plain info cannot prepare anything for writing.
YResult PrepareForImageNotImplemented(HYObject, HYObject, HYString, YUInt32) {
  // A format that supports writing supplies its own slot. An info type that keeps this one makes
  // YImageFormatCreateInfoForImage fail with this code.
  return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
}

// Routes the Format member through the exported getter, so both ways of reading it share one kind
// check and one reference rule.
YResult GetFormatProperty(HYObject hInfo, HYObject* phValue) { return YImageInfoGetFormat(hInfo, phValue); }

// Member tables are writable: their cached names are filled on use.
YMemberInfo kInfoMembers[] = {
    Y_FIELD_MEMBER_OF(ImageInfo, Format, YImageFormatTypeOf)
        .Public().ReadOnly().Procs(ycore::MemberProc<GetFormatProperty>(), nullptr),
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
    .PrepareForImage = PrepareForImageNotImplemented,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YImageInfo, kInfoRecord);

extern "C" YResult YImageFormatCreateInfo(HYObject hImageFormat, HYObject* phInfo) noexcept {
  // A null format is valid and yields a plain YImageInfo. Otherwise the format's InfoType decides
  // which info type is created.
  if (hImageFormat != nullptr) Y_CHECK_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_NULL(phInfo);
  *phInfo = nullptr;
  // Holds the new info until it is complete, so a failure further down releases it and leaves
  // *phInfo null.
  ycore::Ref<HYObject> info;
  if (hImageFormat == nullptr) {
    Y_CHECK(YObjectCreate(YImageInfoTypeOf, info.out()));
  } else {
    Y_CHECK(YTypeCreateInstance(reinterpret_cast<ImageFormat*>(hImageFormat)->InfoType, info.out()));
  }
  // Creation can succeed and still leave no object, so this is tested before the cast below writes
  // to Format.
  if (info.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  if (hImageFormat != nullptr) {
    // Ties the info to the format that made it; YImageGetSaveFormat later reads this field to
    // choose how to save.
    Y_CHECK(YObjectSetVariable(hImageFormat, &reinterpret_cast<ImageInfo*>(info.get())->Format));
  }
  *phInfo = info.release();
  return Y_OK;
}

extern "C" YResult YImageInfoCreate(HYObject* phInfo) noexcept { return YImageFormatCreateInfo(nullptr, phInfo); }

extern "C" YResult YImageInfoGetFormat(HYObject hInfo, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YImageInfo);
  return YObjectRefOut(reinterpret_cast<ImageInfo*>(hInfo)->Format, phValue);
}

// Hands out the stored pointer without adding a reference. The caller must not release it, and may
// use it only while the info keeps its Format.
extern "C" YResult YImageInfoGetFormatNoRef(HYObject hInfo, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hInfo, YImageInfo);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = reinterpret_cast<ImageInfo*>(hInfo)->Format;
  return Y_OK;
}

extern "C" YResult YImageFormatCreateInfoForImage(HYObject hImageFormat, HYObject hImage, YUInt32 flags,
                                                  HYObject* phInfo) noexcept {
  Y_CHECK_ARG_KIND(hImageFormat, YImageFormat);
  Y_CHECK_ARG_KIND(hImage, YImage);
  // A format without a writer type is refused before phInfo is looked at, so *phInfo is left
  // untouched in that case.
  if (reinterpret_cast<ImageFormat*>(hImageFormat)->WriterType == nullptr) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"The image format does not support writing", nullptr);
  }
  Y_CHECK_ARG_NULL(phInfo);
  *phInfo = nullptr;
  ycore::Ref<HYObject> info;
  Y_CHECK(YImageFormatCreateInfo(hImageFormat, info.out()));
  // The slot is looked up on the info just created, so the format's own info type does the
  // preparation. If it fails, the info is released and *phInfo stays null.
  Y_CHECK((ycore::CallSlot<ImageInfoTypeRecord, &ImageInfoTypeRecord::PrepareForImage>(
      info.get(), YImageInfoTypeOf, hImage, static_cast<HYString>(nullptr), flags)));
  *phInfo = info.release();
  return Y_OK;
}
