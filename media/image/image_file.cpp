// YImageFile: the images of one file read in sequence through the reader it
// holds, until it is closed or released.
#include "media/image/image_private.h"

namespace {

// The header has to stay the first member: a YImageFile handle is reinterpreted as a pointer to
// this struct, so the object's own data begins at offset 0.
struct ImageFile {
  YObject_ header;
  HYObject Reader;  // NULL once closed
};

ImageFile* ImageFileOfUnchecked(HYObject hImageFile) { return reinterpret_cast<ImageFile*>(hImageFile); }

// Runs when the file object goes away and clears the reader handle, so a file released without
// YImageFileClose does not keep its reader.
YResult ImageFileDispose(HYObject hObject) {
  Y_CHECK_ARG_NULL(hObject);
  ImageFile* pFile = ImageFileOfUnchecked(hObject);
  ycore::ClearHandle(&pFile->Reader);
  return Y_OK;
}

constexpr YObjectTypeRecord kImageFileRecord = ycore::ObjectRecord(YMediaModuleOf, {
    .name = u"YImageFile",
    .instanceSize = sizeof(ImageFile),
    .isSealed = Y_TRUE,
    .dispose = ImageFileDispose,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YImageFile, kImageFileRecord);

extern "C" YResult YImageFileCreate(HYObject hReader, HYObject* phImageFile) noexcept {
  Y_CHECK_ARG_KIND(hReader, YImageReader);
  Y_CHECK_ARG_NULL(phImageFile);
  *phImageFile = nullptr;
  ycore::Ref<HYObject> file;
  Y_CHECK(YObjectCreate(YImageFileTypeOf, file.out()));
  // The reader goes straight into the new object's field. If this fails, the local reference still
  // owns the half-made file and the caller's handle stays NULL.
  Y_CHECK(YObjectSetVariable(hReader, &ImageFileOfUnchecked(file.get())->Reader));
  *phImageFile = file.release();
  return Y_OK;
}

extern "C" YResult YImageFileReadNext(HYObject hImageFile, HYObject* phImage) noexcept {
  Y_CHECK_ARG_KIND(hImageFile, YImageFile);
  HYObject hReader = ImageFileOfUnchecked(hImageFile)->Reader;
  // The closed test comes before the check of phImage, so a closed file reports
  // Y_E_INVALID_OPERATION even when phImage is NULL.
  if (hReader == nullptr) return Y_REPORT(Y_E_INVALID_OPERATION, u"YImageFile is closed", nullptr);
  Y_CHECK_ARG_NULL(phImage);
  return YImageReaderRead(hReader, 0, nullptr, phImage);
}

extern "C" YResult YImageFileClose(HYObject hImageFile) noexcept {
  Y_CHECK_ARG_KIND(hImageFile, YImageFile);
  ImageFile* pFile = ImageFileOfUnchecked(hImageFile);
  // Closing twice is allowed: the second call finds no reader and succeeds.
  if (pFile->Reader == nullptr) return Y_OK;
  HYObject hReader = pFile->Reader;
  // The field is emptied before the reference is dropped, so the file already counts as closed
  // while YObjectUnref runs, and stays closed if that call fails.
  pFile->Reader = nullptr;
  return ycore::SlotResult(YObjectUnref(hReader));
}

extern "C" YResult YImageFileIsOpen(HYObject hImageFile, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_KIND(hImageFile, YImageFile);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = ImageFileOfUnchecked(hImageFile)->Reader != nullptr ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

extern "C" YResult YImageFileGetFormat(HYObject hImageFile, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hImageFile, YImageFile);
  return YImageReaderGetFormat(ImageFileOfUnchecked(hImageFile)->Reader, phValue);
}

extern "C" YResult YImageFileGetFormatNoRef(HYObject hImageFile, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hImageFile, YImageFile);
  return YImageReaderGetFormatNoRef(ImageFileOfUnchecked(hImageFile)->Reader, phValue);
}
