// Checking a stored record by loading it into a record that is released at
// once, and creating a record from a buffer object's memory.
#include "biometrics/records/records_internal.h"

namespace {

YResult BufferMemory(HYObject hBuffer, void** ppData, YSizeType* pSize) {
  Y_CHECK_ARG_KIND(hBuffer, YBuffer);
  Y_CHECK(YBufferGetPtr(hBuffer, ppData));
  return YBufferGetSize(hBuffer, pSize);
}

}  // namespace

extern "C" YResult YFRecordCheck(const void* pBuffer, YSizeType bufferSize) noexcept {
  HYFRecord hRecord = nullptr;
  Y_CHECK(YFRecordCreateFromMemory(pBuffer, bufferSize, 0, nullptr, &hRecord));
  Y_CHECK(YObjectUnref(hRecord));
  return Y_OK;
}

extern "C" YResult YFRecordCheckFromBuffer(HYObject hBuffer) noexcept {
  void* pData = nullptr;
  YSizeType size = 0;
  Y_CHECK(BufferMemory(hBuffer, &pData, &size));
  return YFRecordCheck(pData, size);
}

extern "C" YResult YFRecordCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                            HYFRecord* phRecord) noexcept {
  if (pSize != nullptr) *pSize = 0;
  if (phRecord != nullptr) *phRecord = nullptr;
  void* pData = nullptr;
  YSizeType size = 0;
  Y_CHECK(BufferMemory(hBuffer, &pData, &size));
  Y_CHECK(YFRecordCreateFromMemory(pData, size, flags, pSize, phRecord));
  return Y_OK;
}
