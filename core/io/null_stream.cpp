// YNullStream: the stream that reads nothing and swallows every write, with
// length and position 0 and all three capabilities on.  The only instance is
// the shared null stream, made by the static initialisation of YStream.
#include "core/io/io_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

namespace {

HYType gNullStreamType = nullptr;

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

const YStreamTypeRecord kNullStreamRecord = {
    {
        {
            {},                               // header
            nullptr,                          // typeVariable
            nullptr,                          // cachedName
            0,                                // cachedNameHash
            nullptr,                          // module
            nullptr,                          // baseType
            YCoreModuleOf,                    // moduleOf
            YStreamTypeOf,                    // baseTypeOf
            sizeof(YStreamTypeRecord),        // baseSize
            sizeof(YStreamTypeRecord),        // size
            0,                                // reserved
            sizeof(YStream_),                 // baseInstanceSize
            sizeof(YStream_),                 // instanceSize
            ytcOther,                         // typeCode
            Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,  // kind
            nullptr,                          // relatedTypeOf
            u"YNullStream",                   // name
            nullptr,                          // valueNamePrefix
            nullptr,                          // members
            0,                                // memberCount
            Y_FALSE,                          // isEquatable
            Y_FALSE,                          // isComparable
            Y_FALSE,                          // isParsable
            nullptr,                          // DisposeValue
            nullptr,                          // CopyValue
            nullptr,                          // SetValue
            nullptr,                          // EqualsValues
            nullptr,                          // CompareValues
            nullptr,                          // GetValueHashCode
            nullptr,                          // ValueToString
            nullptr,                          // ParseValue
        },
        0,                                    // staticInitRunning
        0,                                    // staticInitDone
        0,                                    // instanceOffset
        Y_FALSE,                              // isStatic
        Y_TRUE,                               // isSealed
        nullptr,                              // ownerTypeOf
        nullptr,                              // staticInit
        nullptr,                              // staticUninit
        nullptr,                              // instanceInit
        nullptr,                              // dispose
        Y_FALSE,                              // isCloneable
        Y_FALSE,                              // isSerializable
        Y_FALSE,                              // isMemorySerializable
        {},                                   // slots: all from the base
    },
    NullFlush,                                // Flush
    NullGetLength,                            // GetLength
    NullSetLength,                            // SetLength
    NullGetPosition,                          // GetPosition
    NullSetPosition,                          // SetPosition
    NullSeek,                                 // Seek
    NullReadByte,                             // ReadByte
    NullRead,                                 // Read
    NullWriteByte,                            // WriteByte
    NullWrite,                                // Write
};

}  // namespace

extern "C" YResult YNullStreamDefineType(HYType* ppType) noexcept {
  Y_CHECK_ARG_NULL(ppType);
  return ycore::TypeDefineFrom(&kNullStreamRecord, sizeof kNullStreamRecord, ppType);
}

extern "C" YResult YNullStreamTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YNullStreamDefineType, &gNullStreamType, phType);
}

YResult YNullStreamCreate(HYStream* phStream) noexcept {
  Y_CHECK_ARG_NULL(phStream);
  *phStream = nullptr;
  HYObject hObject = nullptr;
  YResult result = YObjectCreate(YNullStreamTypeOf, &hObject);
  if (Y_FAILED(result)) return result;
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  HYStream hStream = ycore::ObjectAsStream(hObject);
  hStream->canRead = Y_TRUE;
  hStream->canWrite = Y_TRUE;
  hStream->canSeek = Y_TRUE;
  *phStream = hStream;
  return Y_OK;
}
