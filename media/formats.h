/* YMedia's image file formats: the NIST comment block, WSQ, JPEG 2000, TIFF,
 * NIST IHead, lossless JPEG, JPEG and PNG: their information types, their
 * accessors and their one-call load and save functions.  The formats'
 * descriptors, registry and creators are in media/image.h.  Plain C; every
 * function is extern "C", never throws. */
#ifndef Y_MEDIA_FORMATS_H
#define Y_MEDIA_FORMATS_H

#include "media/image.h"

/* ---- NIST comment block -------------------------------------------------------- */

#include "core/values.h" /* YNameStringPair */

/* NIST_Com: the "NIST_COM" attribute block of NIST fingerprint files, an
 * ordered list of key/value lines whose first item ("NIST_COM", the item
 * count) is kept up to date.  Keys and values are ASCII without white space;
 * a value holds one token (text after it on a line is not kept).  Item 0 is
 * protected: it cannot be replaced, removed or inserted before (-12), and
 * the key "NIST_COM" cannot be set or added (-10). */
Y_API YResult YNistComDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YNistComTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YNistComCreate(YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromStream(HYStream hStream, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromFile(HYString hFileName, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromFileA(const YAChar* szFileName, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromFileW(const YWChar* szFileName, YUInt32 flags, HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                       HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                       HYObject* phNistCom) Y_NOEXCEPT;
Y_API YResult YNistComSaveToStream(HYObject hNistCom, HYStream hStream) Y_NOEXCEPT;
Y_API YResult YNistComSaveToFile(HYObject hNistCom, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YNistComSaveToFileA(HYObject hNistCom, const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YNistComSaveToFileW(HYObject hNistCom, const YWChar* szFileName) Y_NOEXCEPT;
Y_API YResult YNistComGetCount(HYObject hNistCom, YInt32* pValue) Y_NOEXCEPT;
/* The pair receives counted references; the caller releases both strings. */
Y_API YResult YNistComGetPair(HYObject hNistCom, YInt32 index, YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNistComSetPair(HYObject hNistCom, YInt32 index, const YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNistComInsertPair(HYObject hNistCom, YInt32 index, const YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNistComAddPair(HYObject hNistCom, const YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNistComRemoveAt(HYObject hNistCom, YInt32 index) Y_NOEXCEPT;
Y_API YResult YNistComClear(HYObject hNistCom) Y_NOEXCEPT;
/* NULL without error when no item has the key. */
Y_API YResult YNistComGetValue(HYObject hNistCom, HYString hKey, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YNistComGetValueA(HYObject hNistCom, const YAChar* szKey, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YNistComGetValueW(HYObject hNistCom, const YWChar* szKey, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YNistComSetValue(HYObject hNistCom, HYString hKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComSetValueKeyA(HYObject hNistCom, const YAChar* szKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComSetValueKeyW(HYObject hNistCom, const YWChar* szKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComSetValueA(HYObject hNistCom, const YAChar* szKey, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YNistComSetValueW(HYObject hNistCom, const YWChar* szKey, const YWChar* szValue) Y_NOEXCEPT;
Y_API YResult YNistComAdd(HYObject hNistCom, HYString hKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComAddKeyA(HYObject hNistCom, const YAChar* szKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComAddKeyW(HYObject hNistCom, const YWChar* szKey, HYString hValue) Y_NOEXCEPT;
Y_API YResult YNistComAddA(HYObject hNistCom, const YAChar* szKey, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YNistComAddW(HYObject hNistCom, const YWChar* szKey, const YWChar* szValue) Y_NOEXCEPT;
/* The key and value rules: Y_OK, or -10/-13 with the rule's message. */
Y_API YResult YNistComCheckKey(HYString hKey) Y_NOEXCEPT;
Y_API YResult YNistComCheckValue(HYString hValue) Y_NOEXCEPT;

/* ---- WSQ ----------------------------------------------------------------------- */

/* WSQ_Info (type functions in media/image.h): the tables and frame header of
 * the last read and the writer's settings.  BitRate lies in (0, 8]. */
Y_API YResult YWsqInfoGetBitRate(HYObject hInfo, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YWsqInfoSetBitRate(HYObject hInfo, YSingle value) Y_NOEXCEPT;
Y_API YResult YWsqInfoGetHasNISTCom(HYObject hInfo, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YWsqInfoSetHasNISTCom(HYObject hInfo, YBoolean value) Y_NOEXCEPT;
/* A counted reference to the info's NIST_Com block. */
Y_API YResult YWsqInfoGetNISTCom(HYObject hInfo, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YWsqInfoGetImplementationNumber(HYObject hInfo, YUInt16* pValue) Y_NOEXCEPT;
/* Copy up to valuesLength elements and return the element count (64, or
 * Width x Height for BinIndex; 0 without kept coefficients); a NULL array
 * returns the count alone. */
Y_API YResult YWsqInfoGetSubbands(HYObject hInfo, YRect* arValues, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YWsqInfoGetQBin(HYObject hInfo, YDouble* arValues, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YWsqInfoGetZBin(HYObject hInfo, YDouble* arValues, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YWsqInfoGetBinIndex(HYObject hInfo, YInt16* arValues, YInt32 valuesLength) Y_NOEXCEPT;
/* Whether hImage can be written as WSQ (either handle may be NULL). */
Y_API YResult YWsqCheckImage(HYObject hInfo, HYObject hImage, YUInt32 flags) Y_NOEXCEPT;

/* One-call functions over the registered WSQ format.  The savers take the
 * bit rate in (0, 8]. */
Y_API YResult YWsqLoadImageFromFile(HYString hFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqLoadImageFromFileA(const YAChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqLoadImageFromFileW(const YWChar* szFileName, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqLoadImageFromBuffer(HYObject hBuffer, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqLoadImageFromMemory(const void* pBuffer, YSizeType bufferSize, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqLoadImageFromStream(HYStream hStream, HYObject* phImage) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToFile(HYObject hImage, YSingle bitRate, HYString hFileName) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToFileA(HYObject hImage, YSingle bitRate, const YAChar* szFileName) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToFileW(HYObject hImage, YSingle bitRate, const YWChar* szFileName) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToBuffer(HYObject hImage, YSingle bitRate, HYObject* phBuffer) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToMemory(HYObject hImage, YSingle bitRate, void** ppBuffer,
                                    YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YWsqSaveImageToStream(HYObject hImage, YSingle bitRate, HYStream hStream) Y_NOEXCEPT;

/* ---- JPEG 2000 ----------------------------------------------------------------- */

/* ---- TIFF ---------------------------------------------------------------------- */

/* ---- NIST IHead ---------------------------------------------------------------- */

/* ---- Lossless JPEG ------------------------------------------------------------- */

/* ---- JPEG ---------------------------------------------------------------------- */

/* ---- PNG ----------------------------------------------------------------------- */

#endif /* Y_MEDIA_FORMATS_H */
