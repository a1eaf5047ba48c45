// YNullStream: the stream that reads nothing and swallows every write, with
// length and position 0 and all three capabilities on.  The only instance is
// the shared null stream, made by the static initialisation of YStream.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

namespace {

// Operations that change nothing succeed whatever their arguments are; the
// out-parameters are checked as every stream checks them.
YResult NullFlush(HYStream) noexcept { return Y_OK; }
YResult NullSetLength(HYStream, YInt64) noexcept { return Y_OK; }
YResult NullSetPosition(HYStream, YInt64) noexcept { return Y_OK; }
YResult NullSeek(HYStream, YInt64, YSeekOrigin) noexcept { return Y_OK; }
YResult NullWriteByte(HYStream, YUInt8) noexcept { return Y_OK; }
YResult NullWrite(HYStream, const void*, YSizeType) noexcept { return Y_OK; }

YResult NullGetLength(HYStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = 0;
  return Y_OK;
}

YResult NullGetPosition(HYStream, YInt64* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = 0;
  return Y_OK;
}

YResult NullReadByte(HYStream, YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  *pValue = -1;
  return Y_OK;
}

YResult NullRead(HYStream, void*, YSizeType, YSizeType* pSizeRead) noexcept {
  Y_CHECK_ARG_NULL(pSizeRead);
  *pSizeRead = 0;
  return Y_OK;
}

constexpr YStreamTypeRecord kNullStreamRecord = {
    .object = ycore::ObjectPart<YStreamTypeRecord>(YCoreModuleOf, {
        .name = u"YNullStream",
        .baseTypeOf = YStreamTypeOf,
        .baseInstanceSize = sizeof(YStream_),
        .instanceSize = sizeof(YStream_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .isSealed = Y_TRUE,
    }),
    .Flush = NullFlush,
    .GetLength = NullGetLength,
    .SetLength = NullSetLength,
    .GetPosition = NullGetPosition,
    .SetPosition = NullSetPosition,
    .Seek = NullSeek,
    .ReadByte = NullReadByte,
    .Read = NullRead,
    .WriteByte = NullWriteByte,
    .Write = NullWrite,
};

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YNullStream, kNullStreamRecord);

YResult YNullStreamCreate(HYStream* phStream) noexcept {
  Y_CHECK_ARG_NULL(phStream);
  *phStream = nullptr;
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YNullStreamTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  HYStream hStream = ycore::ObjectAsStream(hObject);
  hStream->canRead = Y_TRUE;
  hStream->canWrite = Y_TRUE;
  hStream->canSeek = Y_TRUE;
  *phStream = hStream;
  return Y_OK;
}
