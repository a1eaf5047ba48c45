/** \file
 * YCore's streams, files and text I/O: the I/O enumerations and byte order,
 * the stream object with its null and synchronised streams, operations on
 * path texts, text writers and text readers.  Plain C; every function is
 * extern "C", never throws. */
#ifndef Y_CORE_IO_H
#define Y_CORE_IO_H

#include "core.h"
#include "text.h"
#include "types.h"

/* ---- I/O enumerations and byte order ----------------------------------------- */

/** The order of the bytes of a multi-byte value. Like each I/O enumeration
 * here, a registered enum type over YInt32 whose values print and parse by
 * their names (prefixes "YBO", "YSO", "YFM", "YFA", "YFS"). */
typedef enum YByteOrder_ Y_ENUM_BASE {
  yboLittleEndian = 0, /**< least significant byte first */
  yboBigEndian = 1     /**< most significant byte first */
} YByteOrder;

/** Where a seek's offset counts from. */
typedef enum YSeekOrigin_ Y_ENUM_BASE {
  ysoBegin = 0,   /**< from the start of the stream */
  ysoCurrent = 1, /**< from the current position */
  ysoEnd = 2      /**< from the end: the new position is length + offset */
} YSeekOrigin;

/** How a file stream opens a file. */
typedef enum YFileMode_ Y_ENUM_BASE {
  yfmCreateNew = 1,    /**< create; fail when the file exists */
  yfmCreate = 2,       /**< create, emptying an existing file */
  yfmOpen = 3,         /**< open; fail when the file does not exist */
  yfmOpenOrCreate = 4, /**< open, creating the file when it does not exist */
  yfmTruncate = 5,     /**< open an existing file and empty it */
  yfmAppend = 6        /**< open or create for writing, positioned at the end */
} YFileMode;

/** What a stream or file may do (flags): bit 1 reading, bit 2 writing. */
typedef enum YFileAccess_ Y_ENUM_BASE {
  yfaRead = 1,
  yfaWrite = 2,
  yfaReadWrite = 3
} YFileAccess;

/** What other openers of the same file may do (flags). */
typedef enum YFileShare_ Y_ENUM_BASE {
  yfsNone = 0,
  yfsRead = 1,
  yfsWrite = 2,
  yfsReadWrite = 3
} YFileShare;

/** @{ */
/** The non-flags twins of the two flags enumerations: the same names and
 * values, registered as types of their own. */
typedef YFileAccess YFileAccess_Alternative;
typedef YFileShare YFileShare_Alternative;
/** @} */

/** \ingroup streams
 * Tells whether a value is one of the two byte orders.  Records no error.
 * @param value The value.
 * @return 1 for yboLittleEndian and yboBigEndian, else 0. */
Y_API YBoolean YByteOrderIsValid(YByteOrder value) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether a value is one of the three seek origins.  Records no error.
 * @param value The value.
 * @return 1 for ysoBegin, ysoCurrent and ysoEnd, else 0. */
Y_API YBoolean YSeekOriginIsValid(YSeekOrigin value) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether a value is one of the six file modes.  Records no error.
 * @param value The value.
 * @return 1 for yfmCreateNew to yfmAppend, else 0. */
Y_API YBoolean YFileModeIsValid(YFileMode value) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether a file access value is valid: at least one of its two bits
 * and nothing else (1 to 3).  Records no error.
 * @param value The value.
 * @return 1 for yfaRead, yfaWrite and yfaReadWrite, else 0. */
Y_API YBoolean YFileAccessIsValid(YFileAccess value) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether a file sharing value is valid: its two bits and nothing else
 * (0 to 3).  Records no error.
 * @param value The value.
 * @return 1 for yfsNone to yfsReadWrite, else 0. */
Y_API YBoolean YFileShareIsValid(YFileShare value) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the byte order of the machine the library runs on.  Records no
 * error.
 * @return yboLittleEndian on every supported platform (yboBigEndian on a
 *         big-endian one). */
Y_API YByteOrder YByteOrderGetMachine(void) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether data in a byte order must have its bytes reversed to be
 * read on this machine.  Records no error.
 * @param byteOrder The data's byte order.
 * @return 1 when it differs from YByteOrderGetMachine(), else 0. */
Y_API YBoolean YByteOrderNeedsSwap(YByteOrder byteOrder) Y_NOEXCEPT;

/** \ingroup streams
 * Makes a fresh definition record of the YByteOrder enum type for the
 * registry (YTypeRegister calls it through YByteOrderTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YByteOrderDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YByteOrder enum type (names "LittleEndian" and "BigEndian",
 * prefix "YBO"), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YByteOrderTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the YSeekOrigin enum type for the
 * registry (YTypeRegister calls it through YSeekOriginTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YSeekOriginDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YSeekOrigin enum type (names "Begin", "Current" and "End",
 * prefix "YSO"), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YSeekOriginTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the YFileMode enum type for the
 * registry (YTypeRegister calls it through YFileModeTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YFileModeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YFileMode enum type (names "CreateNew", "Create", "Open",
 * "OpenOrCreate", "Truncate", "Append", prefix "YFM"), registered on its
 * first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YFileModeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the YFileAccess flags type for the
 * registry (YTypeRegister calls it through YFileAccessTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YFileAccessDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YFileAccess flags type (names "Read", "Write", "ReadWrite",
 * prefix "YFA"), which lists its non-flags twin as its one alternative type,
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YFileAccessTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of YFileAccess's non-flags twin for the
 * registry (YTypeRegister calls it through YFileAccessAlternativeTypeOf; a
 * program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YFileAccessAlternativeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out YFileAccess's non-flags twin, an enum type of the same name and
 * values, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YFileAccessAlternativeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the YFileShare flags type for the
 * registry (YTypeRegister calls it through YFileShareTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YFileShareDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YFileShare flags type (names "None", "Read", "Write",
 * "ReadWrite", prefix "YFS"), which lists its non-flags twin as its one
 * alternative type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YFileShareTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of YFileShare's non-flags twin for the
 * registry (YTypeRegister calls it through YFileShareAlternativeTypeOf; a
 * program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YFileShareAlternativeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out YFileShare's non-flags twin, an enum type of the same name and
 * values, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YFileShareAlternativeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of YIOTypes, a static type without
 * instances or members of its own, for the registry (YTypeRegister calls it
 * through YIOTypesTypeOf).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YIOTypesDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the static type YIOTypes, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YIOTypesTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Streams ------------------------------------------------------------------ */

/** A stream: the abstract byte stream. Positions and lengths are signed
 * 64-bit byte counts. A short read, and the end of the data (0 bytes, or -1
 * from ReadByte), are not errors. The public functions check the handle and
 * call the class slot of the object's own type; every rule about
 * capabilities, positions and limits belongs to the slots. A non-negative
 * slot result is returned as Y_OK. Released with YObjectUnref after a cast
 * to HYObject. */
typedef struct YStream_* HYStream;

/** The instance part every stream begins with. A creator sets the three
 * flags once, through YStreamSetCapabilities, right after creating it. */
struct YStream_ {
  /** @{ */
  /** The object header, then what the stream can do: read, write, seek. */
  struct YObject_ header;
  YBoolean canRead;
  YBoolean canWrite;
  YBoolean canSeek;
  /** @} */
};

/** The record of YStream and its derived types: the 22 object slots, then
 * the ten class slots in this order. */
typedef struct YStreamTypeRecord_ {
  /** @{ */
  /** The object record, then the class slots behind the YStream functions of
   * the same names: ReadByte gives the next byte as 0 to 255, or -1 at the
   * end of the data; Read gives up to bufferSize bytes, 0 in *pSizeRead at
   * the end; Write writes all bufferSize bytes. */
  YObjectTypeRecord object;
  YResult (*Flush)(HYStream hStream);
  YResult (*GetLength)(HYStream hStream, YInt64* pValue);
  YResult (*SetLength)(HYStream hStream, YInt64 value);
  YResult (*GetPosition)(HYStream hStream, YInt64* pValue);
  YResult (*SetPosition)(HYStream hStream, YInt64 value);
  YResult (*Seek)(HYStream hStream, YInt64 offset, YSeekOrigin origin);
  /* The next byte as 0 to 255, or -1 at the end of the data. */
  YResult (*ReadByte)(HYStream hStream, YInt32* pValue);
  /* Up to bufferSize bytes; 0 in *pSizeRead at the end of the data. */
  YResult (*Read)(HYStream hStream, void* pBuffer, YSizeType bufferSize, YSizeType* pSizeRead);
  YResult (*WriteByte)(HYStream hStream, YUInt8 value);
  /* Writes all bufferSize bytes. */
  YResult (*Write)(HYStream hStream, const void* pBuffer, YSizeType bufferSize);
  /** @} */
} YStreamTypeRecord;

/** \ingroup streams
 * Makes a fresh definition record of the abstract YStream type for the
 * registry (YTypeRegister calls it through YStreamTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YStreamDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the abstract YStream type, registered on its first use (its
 * static initialisation makes the shared null stream).
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register or initialise the type (-7 once
 *         the core's stop has begun, -4). */
Y_API YResult YStreamTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YStream's static initialisation, which the type registry runs once: makes
 * the shared null stream YStreamGetNull hands out.
 * @return Y_OK; -4 when memory runs out. */
Y_API YResult YStreamInitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YStream's static uninitialisation, which the type registry runs as the
 * core stops: releases the shared null stream (a failed release keeps it).
 * @return Y_OK; the failure of the stream's release. */
Y_API YResult YStreamUninitStatic(void) Y_NOEXCEPT;

/** \ingroup streams
 * For the creator of a stream of a derived type: sets once, right after
 * creating it, whether the stream can read, write and seek.
 * @param hStream The new stream.  Not NULL.
 * @param canRead Non-zero when it can read.
 * @param canWrite Non-zero when it can write.
 * @param canSeek Non-zero when it can seek (and has a length and position).
 * @return Y_OK; -11 "hStream is NULL"; -10 "The object is not of the expected
 *         type" for an hStream that is not a stream. */
Y_API YResult YStreamSetCapabilities(HYStream hStream, YBoolean canRead, YBoolean canWrite,
                                     YBoolean canSeek) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether a stream can read.
 * @param hStream The stream.  Not NULL.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hStream that is not a stream. */
Y_API YResult YStreamCanRead(HYStream hStream, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether a stream can write.
 * @param hStream The stream.  Not NULL.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hStream that is not a stream. */
Y_API YResult YStreamCanWrite(HYStream hStream, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether a stream can seek, and so has a length and a position.
 * @param hStream The stream.  Not NULL.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hStream that is not a stream. */
Y_API YResult YStreamCanSeek(HYStream hStream, YBoolean* pValue) Y_NOEXCEPT;

/** \ingroup streams
 * Writes out what a stream holds buffered, through its type's Flush slot.
 * @param hStream The stream.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL"; -10 "The object is not of the
 *         expected type" for an object that is no stream; the slot's failures
 *         (-5 for a type that does not fill it; -14 for a device's write
 *         error). */
Y_API YResult YStreamFlush(HYStream hStream) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a stream's length in bytes, through its type's GetLength slot.
 * @param hStream The stream.  Not NULL.
 * @param[out] pValue Receives the length.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" (or, from the slot, "pValue is
 *         NULL"); -10 "The object is not of the expected type"; the slot's
 *         failures (-6 for a stream that cannot seek; -5 for a type that does
 *         not fill the slot). */
Y_API YResult YStreamGetLength(HYStream hStream, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Sets a stream's length, cutting or extending its data, through its type's
 * SetLength slot.
 * @param hStream The stream.  Not NULL.
 * @param value The new length, 0 or more.
 * @return Y_OK; -11 "hStream is NULL"; -10 "The object is not of the
 *         expected type"; the slot's failures (-12 for a negative length, -6
 *         for a stream that cannot seek or write, -5 for a type that does not
 *         fill the slot). */
Y_API YResult YStreamSetLength(HYStream hStream, YInt64 value) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a stream's position in bytes from its start, through its type's
 * GetPosition slot.
 * @param hStream The stream.  Not NULL.
 * @param[out] pValue Receives the position.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" (or, from the slot, "pValue is
 *         NULL"); -10 "The object is not of the expected type"; the slot's
 *         failures (-6 for a stream that cannot seek; -5 for a type that does
 *         not fill the slot). */
Y_API YResult YStreamGetPosition(HYStream hStream, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Moves a stream's position, through its type's SetPosition slot; a
 * position past the end is allowed where the stream's type allows it.
 * @param hStream The stream.  Not NULL.
 * @param value The new position, 0 or more.
 * @return Y_OK; -11 "hStream is NULL"; -10 "The object is not of the
 *         expected type"; the slot's failures (-12 for a negative position,
 *         -6 for a stream that cannot seek, -5 for a type that does not fill
 *         the slot). */
Y_API YResult YStreamSetPosition(HYStream hStream, YInt64 value) Y_NOEXCEPT;
/** \ingroup streams
 * Moves a stream's position by an offset from an origin, through its type's
 * Seek slot.
 * @param hStream The stream.  Not NULL.
 * @param offset The offset in bytes, negative to move back.
 * @param origin Where the offset counts from.
 * @return Y_OK; -11 "hStream is NULL"; -10 "The object is not of the
 *         expected type"; the slot's failures (-16 for an invalid origin;
 *         for a position before the start, -14 "Can not seek before the
 *         start of the YMemoryStream" from a memory stream and the host's
 *         refusal from a file stream, -91 "Win32 error occurred" on a POSIX
 *         host; -6 for a stream that cannot seek, -5 for a type that does not
 *         fill the slot). */
Y_API YResult YStreamSeek(HYStream hStream, YInt64 offset, YSeekOrigin origin) Y_NOEXCEPT;
/** \ingroup streams
 * Reads the next byte of a stream, through its type's ReadByte slot.
 * @param hStream The stream.  Not NULL.
 * @param[out] pValue Receives the byte, 0 to 255, or -1 at the end of the
 *        data (not a failure).  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" (or, from the slot, "pValue is
 *         NULL"); -10 "The object is not of the expected type"; the slot's
 *         failures (-6 for a stream that cannot read, -14 for a device's read
 *         error, -5 for a type that does not fill the slot). */
Y_API YResult YStreamReadByte(HYStream hStream, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Reads up to a number of bytes of a stream, through its type's Read slot;
 * a short read is not a failure.
 * @param hStream The stream.  Not NULL.
 * @param[out] pBuffer The buffer that receives the bytes; NULL only when
 *        bufferSize is 0.
 * @param bufferSize The most bytes read.
 * @param[out] pSizeRead Receives the bytes read, 0 at the end of the data.
 *        Not NULL.
 * @return Y_OK; -11 "hStream is NULL" (or, from the slot, "pBuffer is NULL"
 *         or "pSizeRead is NULL"); -10 "The object is not of the expected
 *         type"; the slot's failures (-6 for a stream that cannot read, -14
 *         for a device's read error, -5 for a type that does not fill the
 *         slot). */
Y_API YResult YStreamRead(HYStream hStream, void* pBuffer, YSizeType bufferSize, YSizeType* pSizeRead) Y_NOEXCEPT;
/** \ingroup streams
 * Reads into the whole memory of a YBuffer object, as YStreamRead does.
 * @param hStream The stream.  Not NULL.
 * @param hBuffer The YBuffer whose memory receives the bytes.  Not NULL.
 * @param[out] pSizeRead Receives the bytes read.  Not NULL.
 * @return Y_OK; -11 "hBuffer is NULL"; the failures of YStreamRead; -10 "The
 *         object is not of the expected type" for an hStream that is not a
 *         stream or an hBuffer that is not a buffer. */
Y_API YResult YStreamReadBuffer(HYStream hStream, HYObject hBuffer, YSizeType* pSizeRead) Y_NOEXCEPT;
/** \ingroup streams
 * Writes one byte, the low 8 bits of value, through the stream type's
 * WriteByte slot.
 * @param hStream The stream.  Not NULL.
 * @param value The byte, in its low 8 bits (the others are ignored).
 * @return Y_OK; -11 "hStream is NULL"; -10 "The object is not of the
 *         expected type"; the slot's failures (-6 for a stream that cannot
 *         write, -14 for a device's write error, -5 for a type that does not
 *         fill the slot). */
Y_API YResult YStreamWriteByte(HYStream hStream, YInt32 value) Y_NOEXCEPT;
/** \ingroup streams
 * Writes all of a number of bytes, through the stream type's Write slot.
 * @param hStream The stream.  Not NULL.
 * @param[in] pBuffer The bytes; NULL only when bufferSize is 0.
 * @param bufferSize The number of bytes.
 * @return Y_OK; -11 "hStream is NULL" (or, from the slot, "pBuffer is
 *         NULL"); -10 "The object is not of the expected type"; the slot's
 *         failures (-6 for a stream that cannot write, -14 for a device's
 *         write error, -5 for a type that does not fill the slot). */
Y_API YResult YStreamWrite(HYStream hStream, const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** \ingroup streams
 * Writes the whole memory of a YBuffer object, as YStreamWrite does.
 * @param hStream The stream.  Not NULL.
 * @param hBuffer The YBuffer whose memory is written.  Not NULL.
 * @return Y_OK; -11 "hBuffer is NULL"; the failures of YStreamWrite; -10 "The
 *         object is not of the expected type" for an hStream that is not a
 *         stream or an hBuffer that is not a buffer. */
Y_API YResult YStreamWriteBuffer(HYStream hStream, HYObject hBuffer) Y_NOEXCEPT;

/** \ingroup streams
 * Copies the rest of a stream, from its position, into another in blocks of
 * a size; both positions end behind the copied data and the destination is
 * not flushed.
 * @param hStream The source.  Not NULL.
 * @param hDstStream The destination.  Not NULL.
 * @param bufferSize The block size in bytes, 1 or more.
 * @return Y_OK; -11 "hStream is NULL" or "hDstStream is NULL"; -6 "hStream
 *         can not read" or "hDstStream can not write"; -12 "bufferSize is
 *         zero"; -4 when the block cannot be allocated; the failures of
 *         YStreamRead and YStreamWrite (what was copied before stays); -10 "The
 *         object is not of the expected type" for an hStream or hDstStream that
 *         is not a stream. */
Y_API YResult YStreamCopyToEx(HYStream hStream, HYStream hDstStream, YSizeType bufferSize) Y_NOEXCEPT;
/** \ingroup streams
 * Copies the rest of a stream, from its position, into another in blocks of
 * 4,096 bytes: YStreamCopyToEx with that size.
 * @param hStream The source.  Not NULL.
 * @param hDstStream The destination.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "hDstStream is NULL"; -6 "hStream
 *         can not read" or "hDstStream can not write"; -4; the failures of
 *         YStreamRead and YStreamWrite; -10 "The object is not of the expected
 *         type" for an hStream or hDstStream that is not a stream. */
Y_API YResult YStreamCopyTo(HYStream hStream, HYStream hDstStream) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the bytes between a start position and a stream's current position
 * (what was read or written since).
 * @param hStream The stream; NULL gives 0.
 * @param startPosition The start position; a negative one gives 0.
 * @param[out] pSize Receives the size (0 first); NULL does nothing.
 * @return Y_OK (also for the NULL and negative cases above); the failures of
 *         YStreamGetPosition; -10 when the position lies before
 *         startPosition; -10 "The object is not of the expected type" for an
 *         hStream that is not a stream. */
Y_API YResult YStreamGetSizeSincePosition(HYStream hStream, YInt64 startPosition, YSizeType* pSize) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a new reference to the shared null stream, which reads nothing and
 * swallows every write.
 * @param[out] phStream Receives the stream, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phStream is NULL"; a failure to initialise YStream
 *         (YStreamTypeOf); -3 once the core's stop has released it. */
Y_API YResult YStreamGetNull(HYStream* phStream) Y_NOEXCEPT;

/** \ingroup streams
 * Makes a fresh definition record of YNullStream, the sealed internal type
 * of the shared null stream, for the registry.
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YNullStreamDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out YNullStream, the type of the shared null stream (length and
 * position 0, reads nothing, swallows writes), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YNullStreamTypeOf(HYType* phType) Y_NOEXCEPT;

/** \ingroup streams
 * Makes a fresh definition record of YSyncStream, the stream that
 * serialises another's operations, for the registry.
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YSyncStreamDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out YSyncStream, whose ten operations run on a wrapped stream under
 * a critical section of its own, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YSyncStreamTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YSyncStream's instance disposal, which YObjectUnref runs at the last
 * release: releases the wrapped stream and disposes of the critical section
 * (also when that release fails).
 * @param hObject The synchronised stream.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; the failure of the wrapped stream's
 *         release; -10 "The object is not of the expected type" for an hObject
 *         that is not a synchronised stream. */
Y_API YResult YSyncStreamDisposeInstance(HYObject hObject) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new synchronised stream around another, whose capabilities it
 * takes and which it holds a reference to: several threads may then use it
 * at once.
 * @param hStream The stream wrapped.  Not NULL.
 * @param[out] phSyncStream Receives the new stream, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "phSyncStream is NULL"; -4 when
 *         memory runs out; a failure to register YSyncStream; -10 "The object
 *         is not of the expected type" for an hStream that is not a stream. */
Y_API YResult YSyncStreamCreate(HYStream hStream, HYStream* phSyncStream) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a stream that several threads may use at once: the stream itself,
 * with one more reference, when it is a YSyncStream already, else a new
 * YSyncStream around it.
 * @param hStream The stream.  Not NULL.
 * @param[out] phSyncStream Receives the stream, which the caller releases
 *        with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "phSyncStream is NULL"; the
 *         failures of YSyncStreamCreate; -10 "The object is not of the expected
 *         type" for an hStream that is not a stream. */
Y_API YResult YStreamSynchronized(HYStream hStream, HYStream* phSyncStream) Y_NOEXCEPT;

/* ---- Memory stream ---------------------------------------------------------------- */

/** \ingroup streams
 * Makes a fresh definition record of the sealed YMemoryStream type for the
 * registry (YTypeRegister calls it through YMemoryStreamTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YMemoryStreamDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out YMemoryStream, the stream over memory held in a YBuffer,
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YMemoryStreamTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's instance disposal, which YObjectUnref runs at the last
 * release: releases the stream's YBuffer (views handed out keep the memory
 * alive).
 * @param hObject The memory stream.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; the failure of the buffer's
 *         release; -10 "The object is not of the expected type" for an hObject
 *         that is not a memory stream. */
Y_API YResult YMemoryStreamDisposeInstance(HYObject hObject) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new growable memory stream, empty and without memory, that can
 * read, write and seek; it owns its memory, which grows as it is written (to
 * the length rounded up to 256 bytes, or twice the old capacity when that is
 * larger).  A position past the length reads nothing and cannot be written.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phStream is NULL"; -4 when memory runs out. */
Y_API YResult YMemoryStreamCreate(HYStream* phStream) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new growable memory stream, empty, with a first capacity; as
 * YMemoryStreamCreate otherwise.
 * @param capacity The bytes allocated now.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phStream is NULL"; -4 when memory runs out. */
Y_API YResult YMemoryStreamCreateWithCapacity(YSizeType capacity, HYStream* phStream) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new fixed memory stream over a YBuffer's memory, which it
 * references: its length is the buffer's size and it never grows; it can
 * seek, and read and write as access says.
 * @param hBuffer The buffer.  Not NULL.
 * @param access yfaRead, yfaWrite or yfaReadWrite: what the stream can do.
 * @param exposable Non-zero to let YMemoryStreamGetBuffer hand out views.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hBuffer is NULL" or "phStream is NULL"; -16 "access is
 *         an invalid enum value"; -8 for a buffer larger than YInt64 can
 *         count; -4 when memory runs out; -10 "The object is not of the
 *         expected type" for an hBuffer that is not a buffer. */
Y_API YResult YMemoryStreamCreateFromBuffer(HYObject hBuffer, YFileAccess access, YBoolean exposable,
                                            HYStream* phStream) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new fixed memory stream over the caller's memory, not copied: the
 * memory must outlive the stream (and its views); as
 * YMemoryStreamCreateFromBuffer otherwise.
 * @param pBuffer The memory; NULL only when bufferSize is 0.
 * @param bufferSize Its size in bytes: the stream's length.
 * @param access yfaRead, yfaWrite or yfaReadWrite: what the stream can do.
 * @param exposable Non-zero to let YMemoryStreamGetBuffer hand out views.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "ptr is NULL" for a NULL pBuffer with a size, or
 *         "phStream is NULL"; -16 "access is an invalid enum value"; -8 for
 *         a size larger than YInt64 can count; -4 when memory runs out. */
Y_API YResult YMemoryStreamCreateFromMemory(void* pBuffer, YSizeType bufferSize, YFileAccess access,
                                            YBoolean exposable, HYStream* phStream) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out a new YBuffer viewing bytes 0 to length - 1 of a memory stream's
 * memory, without copying; it keeps the memory alive, and from then on a
 * growth moves the stream to new memory (and YMemoryStreamDetachBuffer is
 * refused).
 * @param hStream A memory stream (another kind of stream is refused).  Not
 *        NULL.
 * @param[out] phValue Receives the view, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "phValue is NULL"; -10 "The object is
 *         not of the expected type" for another kind of stream; -7
 *         "YMemoryStream buffer is not exposable" for a stream made without
 *         exposable; -4 when memory runs out. */
Y_API YResult YMemoryStreamGetBuffer(HYStream hStream, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup streams
 * Copies bytes 0 to length - 1 of a memory stream into a new block.
 * @param hStream A memory stream (another kind of stream is refused).  Not
 *        NULL.
 * @param[out] pBufferSize Receives the length (0 first).  Not NULL.
 * @param[out] ppBuffer Receives the new block, which the caller frees with
 *        YMemoryFree; NULL for an empty stream and on failure.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL", "ppBuffer is NULL" or "pBufferSize is
 *         NULL"; -10 "The object is not of the expected type" for another kind
 *         of stream; -4 when memory runs out. */
Y_API YResult YMemoryStreamToArray(HYStream hStream, YSizeType* pBufferSize, void** ppBuffer) Y_NOEXCEPT;
/** \ingroup streams
 * Hands a growable stream's memory block and its length over to the caller and
 * leaves the stream empty (growing anew as it is written).  Refused for a
 * stream over a caller's buffer or memory, and once YMemoryStreamGetBuffer has
 * handed out a view: even after every view is released, until the stream moves
 * to new memory (a growth, or YMemoryStreamSetCapacity).
 * @param hStream The memory stream (another kind of stream is refused).  Not
 *        NULL.
 * @param[out] ppBuffer Receives the block, which the caller frees with
 *        YMemoryFree; NULL on failure.  Not NULL.
 * @param[out] pBufferSize Receives the stream's length in bytes (the block may
 *        be larger); 0 on failure.  Not NULL.
 * @return Y_OK; -11 when hStream, ppBuffer or pBufferSize is NULL; -10 "The
 *         object is not of the expected type" for another kind of stream; -7
 *         "YMemoryStream does not own its buffer" for a stream made over a
 *         caller's buffer or memory; -7 "YMemoryStream buffer is exposed" once
 *         a view has been handed out, as above. */
Y_API YResult YMemoryStreamDetachBuffer(HYStream hStream, void** ppBuffer, YSizeType* pBufferSize) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a memory stream's capacity, the size of its memory (for a fixed
 * stream, its length).
 * @param hStream A memory stream (another kind of stream is refused).  Not
 *        NULL.
 * @param[out] pValue Receives the capacity in bytes.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for another kind of stream. */
Y_API YResult YMemoryStreamGetCapacity(HYStream hStream, YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Reallocates a growable memory stream's memory to exactly a capacity (0 frees
 * it); once a view was handed out, the bytes move to new memory and the views
 * keep the old.
 * @param hStream A growable memory stream (another kind of stream is refused).
 *        Not NULL.
 * @param value The new capacity in bytes, at least the length.
 * @return Y_OK (also for the capacity it has); -11 "hStream is NULL"; -10 "The
 *         object is not of the expected type" for another kind of stream; -12
 *         "value is less than YMemoryStream length"; -7 "YMemoryStream
 *         capacity can not be changed" for a fixed stream; -4 when memory runs
 *         out. */
Y_API YResult YMemoryStreamSetCapacity(HYStream hStream, YSizeType value) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a memory stream's position as a pointer into its memory, valid until
 * the memory moves (a growth or a capacity change).
 * @param hStream A memory stream (another kind of stream is refused).  Not
 *        NULL.
 * @param[out] pValue Receives the pointer (it may lie past the length).  Not
 *        NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for another kind of stream. */
Y_API YResult YMemoryStreamGetPositionPointer(HYStream hStream, void** pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Sets a memory stream's position from a pointer into its memory.
 * @param hStream A memory stream (another kind of stream is refused).  Not
 *        NULL.
 * @param pointer The new position's address, at or after the memory's start
 *        (past the length is allowed, as for YStreamSetPosition).
 * @return Y_OK; -11 "hStream is NULL"; -10 "The object is not of the expected
 *         type" for another kind of stream; -14 "Can not set position pointer
 *         before the start of the YMemoryStream"; -8 for an offset past
 *         YInt64's range. */
Y_API YResult YMemoryStreamSetPositionPointer(HYStream hStream, void* pointer) Y_NOEXCEPT;
/** \ingroup streams
 * Writes bytes 0 to length - 1 of a memory stream to another stream with one
 * YStreamWrite; the memory stream's own position does not move.
 * @param hStream A memory stream (another kind of stream is refused).  Not
 *        NULL.
 * @param hDstStream The destination.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" (also for a NULL hDstStream, by
 *         YStreamWrite's name); -10 "The object is not of the expected type"
 *         for another kind of stream or an hDstStream that is not a stream;
 *         the failures of YStreamWrite. */
Y_API YResult YMemoryStreamWriteTo(HYStream hStream, HYStream hDstStream) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's Flush slot (reached through YStreamFlush): there is
 * nothing to write out.
 * @param hStream The memory stream.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL"; -10 "The object is not of the expected
 *         type" for an hStream that is not a memory stream. */
Y_API YResult YMemoryStreamFlush(HYStream hStream) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's GetLength slot (reached through YStreamGetLength): the
 * valid bytes.
 * @param hStream The memory stream.  Not NULL.
 * @param[out] pValue Receives the length.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hStream that is not a memory
 *         stream. */
Y_API YResult YMemoryStreamGetLength(HYStream hStream, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's SetLength slot (reached through YStreamSetLength): cuts
 * the data or extends it with zero bytes, growing a growable stream.
 * @param hStream The memory stream.  Not NULL.
 * @param value The new length, 0 or more.
 * @return Y_OK; -11 "hStream is NULL"; -6 "The specified stream does not
 *         support writing"; -12 "value is less than zero"; -7 "YMemoryStream
 *         capacity can not be changed" for a fixed stream asked to grow; -8
 *         for a capacity past the address space (only where YSizeType is
 *         narrower than 64 bits); -4 when memory runs out; -10 "The object is
 *         not of the expected type" for an hStream that is not a memory
 *         stream. */
Y_API YResult YMemoryStreamSetLength(HYStream hStream, YInt64 value) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's GetPosition slot (reached through YStreamGetPosition).
 * @param hStream The memory stream.  Not NULL.
 * @param[out] pValue Receives the position (it may lie past the length).
 *        Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hStream that is not a memory
 *         stream. */
Y_API YResult YMemoryStreamGetPosition(HYStream hStream, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's SetPosition slot (reached through YStreamSetPosition); a
 * position past the length is allowed.
 * @param hStream The memory stream.  Not NULL.
 * @param value The new position, 0 or more.
 * @return Y_OK; -11 "hStream is NULL"; -12 "value is less than zero"; -10 "The
 *         object is not of the expected type" for an hStream that is not a
 *         memory stream. */
Y_API YResult YMemoryStreamSetPosition(HYStream hStream, YInt64 value) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's Seek slot (reached through YStreamSeek); a position past
 * the length is allowed.
 * @param hStream The memory stream.  Not NULL.
 * @param offset The offset in bytes.
 * @param origin Where it counts from.
 * @return Y_OK; -11 "hStream is NULL"; -16 "origin is an invalid enum
 *         value"; -8 when the position passes YInt64's range; -14 "Can not
 *         seek before the start of the YMemoryStream"; -10 "The object is not
 *         of the expected type" for an hStream that is not a memory stream. */
Y_API YResult YMemoryStreamSeek(HYStream hStream, YInt64 offset, YSeekOrigin origin) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's ReadByte slot (reached through YStreamReadByte).
 * @param hStream The memory stream.  Not NULL.
 * @param[out] pValue Receives the byte, or -1 at or past the end.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -6 "The specified
 *         stream does not support reading"; -10 "The object is not of the
 *         expected type" for an hStream that is not a memory stream. */
Y_API YResult YMemoryStreamReadByte(HYStream hStream, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's Read slot (reached through YStreamRead): up to bufferSize
 * bytes from the position.
 * @param hStream The memory stream.  Not NULL.
 * @param[out] pBuffer The buffer; NULL only when bufferSize is 0.
 * @param bufferSize The most bytes read.
 * @param[out] pSizeRead Receives the bytes read, 0 at or past the end.  Not
 *        NULL.
 * @return Y_OK; -11 "hStream is NULL", "pSizeRead is NULL" or "pBuffer is
 *         NULL"; -6 "The specified stream does not support reading"; -8 for
 *         a size past YInt64's range; -10 "The object is not of the expected
 *         type" for an hStream that is not a memory stream. */
Y_API YResult YMemoryStreamRead(HYStream hStream, void* pBuffer, YSizeType bufferSize,
                                YSizeType* pSizeRead) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's WriteByte slot (reached through YStreamWriteByte): writes
 * at the position, extending the length at its end.
 * @param hStream The memory stream.  Not NULL.
 * @param value The byte.
 * @return Y_OK; -11 "hStream is NULL"; -6 "The specified stream does not
 *         support writing"; -14 "Can not write byte beyond the end of the
 *         memory stream" at a position past the length; -7 "YMemoryStream
 *         capacity can not be changed" at a fixed stream's end; -4 when
 *         memory runs out; -10 "The object is not of the expected type" for an
 *         hStream that is not a memory stream. */
Y_API YResult YMemoryStreamWriteByte(HYStream hStream, YUInt8 value) Y_NOEXCEPT;
/** \ingroup streams
 * YMemoryStream's Write slot (reached through YStreamWrite): writes at the
 * position, extending the length past its end.
 * @param hStream The memory stream.  Not NULL.
 * @param[in] pBuffer The bytes; NULL only when bufferSize is 0.
 * @param bufferSize The number of bytes.
 * @return Y_OK; -11 "hStream is NULL" or "pBuffer is NULL"; -6 "The
 *         specified stream does not support writing"; -14 "Can not write
 *         beyond the end of the memory stream" at a position past the length;
 *         -8 past YInt64's range; -7 "YMemoryStream capacity can not be
 *         changed" past a fixed stream's end; -4 when memory runs out; -10 "The
 *         object is not of the expected type" for an hStream that is not a
 *         memory stream. */
Y_API YResult YMemoryStreamWrite(HYStream hStream, const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;

/* ---- Binary reader ---------------------------------------------------------------- */

/** A binary reader: binary values from a stream, multi-byte values in the
 * byte order chosen at creation, characters decoded from a YEncoding. Values
 * are read straight from the stream. Bytes that the character operations
 * read but did not decode are given back to a seekable stream (it is moved
 * back) and kept for the next call on one that cannot seek, so nothing is
 * lost; a character outside the Basic Multilingual Plane read one UTF-16
 * unit at a time gives its high surrogate and keeps the low one for the next
 * wide character operation. Setting the position or seeking drops what is
 * kept. One thread at a time. */
typedef struct YBinaryReader_* HYBinaryReader;

/** \ingroup streams
 * Makes a fresh definition record of the sealed YBinaryReader type for the
 * registry (YTypeRegister calls it through YBinaryReaderTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YBinaryReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YBinaryReader type, registered on its first use (its static
 * initialisation makes the shared null reader).
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register or initialise the type (-7 once
 *         the core's stop has begun, -4). */
Y_API YResult YBinaryReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YBinaryReader's static initialisation, which the type registry runs once:
 * makes the shared null reader (over the null stream, in the machine's byte
 * order, decoding Utf8).
 * @return Y_OK; the failures of YStreamGetNull and YBinaryReaderCreateEx. */
Y_API YResult YBinaryReaderInitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YBinaryReader's static uninitialisation, which the type registry runs as
 * the core stops: releases the shared null reader (a failed release keeps
 * it).
 * @return Y_OK; the failure of the reader's release. */
Y_API YResult YBinaryReaderUninitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YBinaryReader's instance disposal, which YObjectUnref runs at the last
 * release: frees the decoding buffer (bytes read but not decoded are lost)
 * and releases the reader's stream.
 * @param hObject The reader.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; the failure of the stream's release; -10
 *         "The object is not of the expected type" for an hObject that is not a
 *         binary reader. */
Y_API YResult YBinaryReaderDisposeInstance(HYObject hObject) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new binary reader over a readable stream, which it references:
 * multi-byte values in a byte order, characters decoded from an encoding.
 * @param hStream The stream, able to read.  Not NULL.
 * @param byteOrder The byte order of multi-byte values.
 * @param encoding The encoding characters are decoded from.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "phReader is NULL"; -16 "byteOrder
 *         is an invalid enum value" or "encoding is an invalid enum value";
 *         -10 "The specified stream does not support reading"; -5 for yeUtf7;
 *         -4 when memory runs out; -10 "The object is not of the expected type"
 *         for an hStream that is not a stream. */
Y_API YResult YBinaryReaderCreateEx(HYStream hStream, YByteOrder byteOrder, YEncoding encoding,
                                    HYBinaryReader* phReader) Y_NOEXCEPT;
/* YBinaryReaderCreateEx with Utf8. */
/** \ingroup streams
 * Makes a new binary reader over a readable stream decoding characters from
 * Utf8: YBinaryReaderCreateEx with yeUtf8.
 * @param hStream The stream, able to read.  Not NULL.
 * @param byteOrder The byte order of multi-byte values.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "phReader is NULL"; -16 "byteOrder
 *         is an invalid enum value"; -10 "The specified stream does not
 *         support reading"; -4 when memory runs out; -10 "The object is not of
 *         the expected type" for an hStream that is not a stream. */
Y_API YResult YBinaryReaderCreate(HYStream hStream, YByteOrder byteOrder, HYBinaryReader* phReader) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a new reference to the shared null reader, over the null stream:
 * every value read meets the end of the data.
 * @param[out] phReader Receives the reader, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phReader is NULL"; a failure to initialise the type;
 *         -3 once the core's stop has released it. */
Y_API YResult YBinaryReaderGetNull(HYBinaryReader* phReader) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a new reference to a reader's stream.
 * @param hReader The reader.  Not NULL.
 * @param[out] phStream Receives the stream, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL", or for a NULL phStream (the message
 *         names YObjectRefOut's parameter); -10 "The object is not of the
 *         expected type" for an hReader that is not a binary reader. */
Y_API YResult YBinaryReaderGetStream(HYBinaryReader hReader, HYStream* phStream) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the byte order a reader reads multi-byte values in.
 * @param hReader The reader.  Not NULL.
 * @param[out] pValue Receives the byte order.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hReader that is not a binary
 *         reader. */
Y_API YResult YBinaryReaderGetByteOrder(HYBinaryReader hReader, YByteOrder* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the position of the next byte a reader will decode: the stream's
 * position less the bytes it holds read but not yet decoded.
 * @param hReader The reader.  Not NULL.
 * @param[out] pValue Receives the position.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" (or, from the stream, "pValue is
 *         NULL"); the failures of YStreamGetPosition; -10 "The object is not of
 *         the expected type" for an hReader that is not a binary reader. */
Y_API YResult YBinaryReaderGetPosition(HYBinaryReader hReader, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Moves a reader's stream to a position, dropping the bytes and the low
 * surrogate the reader kept.
 * @param hReader The reader.  Not NULL.
 * @param value The new position.
 * @return Y_OK; -11 "hReader is NULL"; the failures of YStreamSetPosition
 *         (-6 for a stream that cannot seek); -10 "The object is not of the
 *         expected type" for an hReader that is not a binary reader. */
Y_API YResult YBinaryReaderSetPosition(HYBinaryReader hReader, YInt64 value) Y_NOEXCEPT;
/** \ingroup streams
 * Moves a reader's stream by an offset from an origin (from the current
 * position, counted from the next byte the reader would decode), dropping
 * what the reader kept.
 * @param hReader The reader.  Not NULL.
 * @param offset The offset in bytes.
 * @param origin Where it counts from.
 * @return Y_OK; -11 "hReader is NULL"; -8 when the offset passes YInt64's
 *         range; the failures of YStreamSeek (-6 for a stream that cannot
 *         seek); -10 "The object is not of the expected type" for an hReader
 *         that is not a binary reader. */
Y_API YResult YBinaryReaderSeek(HYBinaryReader hReader, YInt64 offset, YSeekOrigin origin) Y_NOEXCEPT;
/** \ingroup streams
 * Reads one byte.
 * @param hReader The reader.  Not NULL.
 * @param[out] pValue Receives the byte.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -15 at the end of
 *         the data; the failures of YStreamReadByte; -10 "The object is not of
 *         the expected type" for an hReader that is not a binary reader. */
Y_API YResult YBinaryReaderReadByte(HYBinaryReader hReader, YUInt8* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Reads one byte as a signed value.
 * @param hReader The reader.  Not NULL.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL" or "hReader is NULL"; -15 at the end of
 *         the data; the failures of YStreamReadByte; -10 "The object is not of
 *         the expected type" for an hReader that is not a binary reader. */
Y_API YResult YBinaryReaderReadSByte(HYBinaryReader hReader, YInt8* pValue) Y_NOEXCEPT;
/* 1 for any non-zero byte. */
/** \ingroup streams
 * Reads one byte as a Boolean: 1 for any non-zero byte, else 0.
 * @param hReader The reader.  Not NULL.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL" or "hReader is NULL"; -15 at the end of
 *         the data; the failures of YStreamReadByte; -10 "The object is not of
 *         the expected type" for an hReader that is not a binary reader. */
Y_API YResult YBinaryReaderReadBoolean(HYBinaryReader hReader, YBoolean* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Reads one value of the type the name gives, its bytes in the reader's
 * byte order: the same operation for each of these types.
 * @param hReader The reader.  Not NULL.
 * @param[out] pValue Receives the value; not written when the data ends
 *        inside it.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL", or "pBuffer is NULL" for a NULL
 *         pValue; -15 when the data ends inside the value; the failures of
 *         YStreamRead; -10 "The object is not of the expected type" for an
 *         hReader that is not a binary reader. */
Y_API YResult YBinaryReaderReadUInt16(HYBinaryReader hReader, YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadInt16(HYBinaryReader hReader, YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadUInt32(HYBinaryReader hReader, YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadInt32(HYBinaryReader hReader, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadUInt64(HYBinaryReader hReader, YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadInt64(HYBinaryReader hReader, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadSingle(HYBinaryReader hReader, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadDouble(HYBinaryReader hReader, YDouble* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Reads up to a number of bytes, first the ones the reader kept.
 * @param hReader The reader.  Not NULL.
 * @param[out] pBuffer The buffer; NULL only when bufferSize is 0.
 * @param bufferSize The most bytes read.
 * @param readAll Non-zero to require all bufferSize bytes: a short read is
 *        then -15 (the bytes read stay in pBuffer).
 * @param[out] pSizeRead Receives the bytes read; may be NULL with readAll,
 *        required without.
 * @return Y_OK; -11 "hReader is NULL", "pBuffer is NULL" or "pSizeRead is
 *         NULL"; -15 for a short read with readAll; the failures of
 *         YStreamRead; -10 "The object is not of the expected type" for an
 *         hReader that is not a binary reader. */
Y_API YResult YBinaryReaderRead(HYBinaryReader hReader, void* pBuffer, YSizeType bufferSize, YBoolean readAll,
                                YSizeType* pSizeRead) Y_NOEXCEPT;
/** \ingroup streams
 * Reads into the whole memory of a YBuffer, as YBinaryReaderRead.
 * @param hReader The reader.  Not NULL.
 * @param hBuffer The YBuffer whose memory receives the bytes.  Not NULL.
 * @param readAll Non-zero to require the whole buffer (-15 otherwise).
 * @param[out] pSizeRead Receives the bytes read; may be NULL with readAll.
 * @return Y_OK; -11 "hBuffer is NULL"; the failures of YBinaryReaderRead; -10
 *         "The object is not of the expected type" for an hBuffer that is not a
 *         buffer or an hReader that is not a binary reader. */
Y_API YResult YBinaryReaderReadBuffer(HYBinaryReader hReader, HYObject hBuffer, YBoolean readAll,
                                      YSizeType* pSizeRead) Y_NOEXCEPT;
/** \ingroup streams
 * Reads up to a number of bytes into a new YBuffer, whose size is then the
 * count read.
 * @param hReader The reader.  Not NULL.
 * @param size The most bytes read.
 * @param readAll Non-zero to require all size bytes (-15 otherwise).
 * @param[out] phBuffer Receives the new buffer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phBuffer is NULL" or "hReader is NULL"; -4 when memory
 *         runs out; the failures of YBinaryReaderRead; -10 "The object is not
 *         of the expected type" for an hReader that is not a binary reader. */
Y_API YResult YBinaryReaderReadNewBuffer(HYBinaryReader hReader, YSizeType size, YBoolean readAll,
                                         HYObject* phBuffer) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Reads the next character, decoded from the reader's encoding into a char
 * of the ANSI code page (A) or a UTF-16 unit (W); a character outside the
 * Basic Multilingual Plane gives its high surrogate (W) and keeps the low
 * one for the next wide read.
 * @param hReader The reader.  Not NULL.
 * @param[out] pValue Receives the char or unit, or -1 at the end of the data
 *        (not a failure).  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -13 for bytes that
 *         are not valid in the encoding; -91 (A) for a character the code
 *         page lacks; -4 when the decoding buffer cannot be allocated; the
 *         failures of the stream's reads; -10 "The object is not of the
 *         expected type" for an hReader that is not a binary reader. */
Y_API YResult YBinaryReaderReadNextCharA(HYBinaryReader hReader, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadNextCharW(HYBinaryReader hReader, YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Gives the next character as YBinaryReaderReadNextCharA or
 * YBinaryReaderReadNextCharW would, without consuming it; on a stream that
 * cannot seek it gives -1.
 * @param hReader The reader.  Not NULL.
 * @param[out] pValue Receives the char or unit, or -1 at the end of the data
 *        or on a stream that cannot seek.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -13, -91 (A) and
 *         -4 as YBinaryReaderReadNextCharA; the failures of the stream's
 *         reads and seeks; -10 "The object is not of the expected type" for an
 *         hReader that is not a binary reader. */
Y_API YResult YBinaryReaderPeekCharA(HYBinaryReader hReader, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderPeekCharW(HYBinaryReader hReader, YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Reads the next character as YBinaryReaderReadNextCharA or
 * YBinaryReaderReadNextCharW, the end of the data being a failure.
 * @param hReader The reader.  Not NULL.
 * @param[out] pValue Receives the char (A) or UTF-16 unit (W).  Not NULL.
 * @return Y_OK; -11 "pValue is NULL" or "hReader is NULL"; -15 at the end of
 *         the data; -13, -91 (A) and -4 as YBinaryReaderReadNextCharA; -10 "The
 *         object is not of the expected type" for an hReader that is not a
 *         binary reader. */
Y_API YResult YBinaryReaderReadCharA(HYBinaryReader hReader, YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadCharW(HYBinaryReader hReader, YWChar* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Reads up to a number of characters, decoded into chars of the ANSI code
 * page (A) or UTF-16 units (W), into the caller's array.
 * @param hReader The reader.  Not NULL.
 * @param[out] arChars The array; NULL only when count is 0.
 * @param count The most chars or units read, 0 or more.
 * @param readAll Non-zero to require all count: fewer is then -15 (what was
 *        read stays in arChars and *pCountRead).
 * @param[out] pCountRead Receives the chars or units read; may be NULL with
 *        readAll, required without.
 * @return Y_OK; -11 "hReader is NULL", "arChars is NULL" or "pCountRead is
 *         NULL"; -12 "count is less than zero"; -15 for a short read with
 *         readAll; -13, -91 (A) and -4 as YBinaryReaderReadNextCharA; -10 "The
 *         object is not of the expected type" for an hReader that is not a
 *         binary reader. */
Y_API YResult YBinaryReaderReadCharsA(HYBinaryReader hReader, YAChar* arChars, YInt32 count, YBoolean readAll,
                                      YInt32* pCountRead) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadCharsW(HYBinaryReader hReader, YWChar* arChars, YInt32 count, YBoolean readAll,
                                      YInt32* pCountRead) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Reads up to a number of characters, decoded into chars of the ANSI code
 * page (A) or UTF-16 units (W), into a new array without a terminating NUL.
 * @param hReader The reader.  Not NULL.
 * @param count The most chars or units read, 0 or more.
 * @param readAll Non-zero to require all count (-15 otherwise).
 * @param[out] pCharCount Receives the count read (0 on failure); may be NULL
 *        with readAll, required without.
 * @param[out] parChars Receives the new array, which the caller frees with
 *        YMemoryFree; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "parChars is NULL", "pCharCount is NULL" or "hReader is
 *         NULL"; -12 for a negative count; -4 when memory runs out; the
 *         failures of YBinaryReaderReadCharsA and YBinaryReaderReadCharsW; -10
 *         "The object is not of the expected type" for an hReader that is not a
 *         binary reader. */
Y_API YResult YBinaryReaderReadNewCharsA(HYBinaryReader hReader, YInt32 count, YBoolean readAll,
                                         YInt32* pCharCount, YAChar** parChars) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadNewCharsW(HYBinaryReader hReader, YInt32 count, YBoolean readAll,
                                         YInt32* pCharCount, YWChar** parChars) Y_NOEXCEPT;
/** @} */

/* ---- Binary writer ---------------------------------------------------------------- */

/** A binary writer: binary values to a stream in the byte order chosen at
 * creation, characters encoded into a YEncoding. Every call hands its bytes
 * to the stream before it returns; the writer never flushes the stream by
 * itself. One thread at a time. */
typedef struct YBinaryWriter_* HYBinaryWriter;

/** \ingroup streams
 * Makes a fresh definition record of the sealed YBinaryWriter type for the
 * registry (YTypeRegister calls it through YBinaryWriterTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YBinaryWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YBinaryWriter type, registered on its first use (its static
 * initialisation makes the shared null writer).
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register or initialise the type (-7 once
 *         the core's stop has begun, -4). */
Y_API YResult YBinaryWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YBinaryWriter's static initialisation, which the type registry runs once:
 * makes the shared null writer (to the null stream, in the machine's byte
 * order, encoding Utf8).
 * @return Y_OK; the failures of YStreamGetNull and YBinaryWriterCreateEx. */
Y_API YResult YBinaryWriterInitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YBinaryWriter's static uninitialisation, which the type registry runs as
 * the core stops: releases the shared null writer (a failed release keeps
 * it).
 * @return Y_OK; the failure of the writer's release. */
Y_API YResult YBinaryWriterUninitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YBinaryWriter's instance disposal, which YObjectUnref runs at the last
 * release: frees the encoding buffer and releases the writer's stream (not
 * flushed).
 * @param hObject The writer.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; the failure of the stream's release; -10
 *         "The object is not of the expected type" for an hObject that is not a
 *         binary writer. */
Y_API YResult YBinaryWriterDisposeInstance(HYObject hObject) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new binary writer to a writable stream, which it references:
 * multi-byte values in a byte order, characters encoded into an encoding.
 * @param hStream The stream, able to write.  Not NULL.
 * @param byteOrder The byte order of multi-byte values.
 * @param encoding The encoding characters are written in.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "phWriter is NULL"; -16 "byteOrder
 *         is an invalid enum value" or "encoding is an invalid enum value";
 *         -10 "The specified stream does not support writing"; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an
 *         hStream that is not a stream.  (A writer for yeUtf7 is made; its
 *         character writes fail, as not implemented.) */
Y_API YResult YBinaryWriterCreateEx(HYStream hStream, YByteOrder byteOrder, YEncoding encoding,
                                    HYBinaryWriter* phWriter) Y_NOEXCEPT;
/* YBinaryWriterCreateEx with Utf8. */
/** \ingroup streams
 * Makes a new binary writer to a writable stream encoding characters into
 * Utf8: YBinaryWriterCreateEx with yeUtf8.
 * @param hStream The stream, able to write.  Not NULL.
 * @param byteOrder The byte order of multi-byte values.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "phWriter is NULL"; -16 "byteOrder
 *         is an invalid enum value"; -10 "The specified stream does not
 *         support writing"; -4 when memory runs out; -10 "The object is not of
 *         the expected type" for an hStream that is not a stream. */
Y_API YResult YBinaryWriterCreate(HYStream hStream, YByteOrder byteOrder, HYBinaryWriter* phWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a new reference to the shared null writer, to the null stream,
 * which swallows every write.
 * @param[out] phWriter Receives the writer, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phWriter is NULL"; a failure to initialise the type;
 *         -3 once the core's stop has released it. */
Y_API YResult YBinaryWriterGetNull(HYBinaryWriter* phWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a new reference to a writer's stream.
 * @param hWriter The writer.  Not NULL.
 * @param[out] phStream Receives the stream, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL", or for a NULL phStream (the message
 *         names YObjectRefOut's parameter); -10 "The object is not of the
 *         expected type" for an hWriter that is not a binary writer. */
Y_API YResult YBinaryWriterGetStream(HYBinaryWriter hWriter, HYStream* phStream) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the byte order a writer writes multi-byte values in.
 * @param hWriter The writer.  Not NULL.
 * @param[out] pValue Receives the byte order.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hWriter that is not a binary
 *         writer. */
Y_API YResult YBinaryWriterGetByteOrder(HYBinaryWriter hWriter, YByteOrder* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Flushes a writer's stream (the writer itself holds nothing back).
 * @param hWriter The writer.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL"; the failures of YStreamFlush; -10 "The
 *         object is not of the expected type" for an hWriter that is not a
 *         binary writer. */
Y_API YResult YBinaryWriterFlush(HYBinaryWriter hWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a writer's stream's position.
 * @param hWriter The writer.  Not NULL.
 * @param[out] pValue Receives the position.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL"; the failures of YStreamGetPosition; -10
 *         "The object is not of the expected type" for an hWriter that is not a
 *         binary writer. */
Y_API YResult YBinaryWriterGetPosition(HYBinaryWriter hWriter, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Moves a writer's stream to a position.
 * @param hWriter The writer.  Not NULL.
 * @param value The new position.
 * @return Y_OK; -11 "hWriter is NULL"; the failures of YStreamSetPosition; -10
 *         "The object is not of the expected type" for an hWriter that is not a
 *         binary writer. */
Y_API YResult YBinaryWriterSetPosition(HYBinaryWriter hWriter, YInt64 value) Y_NOEXCEPT;
/** \ingroup streams
 * Moves a writer's stream by an offset from an origin.
 * @param hWriter The writer.  Not NULL.
 * @param offset The offset in bytes.
 * @param origin Where it counts from.
 * @return Y_OK; -11 "hWriter is NULL"; the failures of YStreamSeek; -10 "The
 *         object is not of the expected type" for an hWriter that is not a
 *         binary writer. */
Y_API YResult YBinaryWriterSeek(HYBinaryWriter hWriter, YInt64 offset, YSeekOrigin origin) Y_NOEXCEPT;
/** \ingroup streams
 * Writes one byte, the low 8 bits of value.
 * @param hWriter The writer.  Not NULL.
 * @param value The byte, in its low 8 bits.
 * @return Y_OK; -11 "hWriter is NULL"; the failures of YStreamWriteByte; -10
 *         "The object is not of the expected type" for an hWriter that is not a
 *         binary writer. */
Y_API YResult YBinaryWriterWriteByte(HYBinaryWriter hWriter, YInt32 value) Y_NOEXCEPT;
/** \ingroup streams
 * Writes one signed byte, the low 8 bits of value (the same byte
 * YBinaryWriterWriteByte writes).
 * @param hWriter The writer.  Not NULL.
 * @param value The value, in its low 8 bits.
 * @return Y_OK; -11 "hWriter is NULL"; the failures of YStreamWriteByte; -10
 *         "The object is not of the expected type" for an hWriter that is not a
 *         binary writer. */
Y_API YResult YBinaryWriterWriteSByte(HYBinaryWriter hWriter, YInt32 value) Y_NOEXCEPT;
/* The byte 1 for any non-zero value, else 0. */
/** \ingroup streams
 * Writes a Boolean as one byte: 1 for any non-zero value, else 0.
 * @param hWriter The writer.  Not NULL.
 * @param value The value.
 * @return Y_OK; -11 "hWriter is NULL"; the failures of YStreamWriteByte; -10
 *         "The object is not of the expected type" for an hWriter that is not a
 *         binary writer. */
Y_API YResult YBinaryWriterWriteBoolean(HYBinaryWriter hWriter, YBoolean value) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Writes one value of the type the name gives, its bytes in the writer's
 * byte order, with one YStreamWrite: the same operation for each of these
 * types.
 * @param hWriter The writer.  Not NULL.
 * @param value The value.
 * @return Y_OK; -11 "hWriter is NULL"; the failures of YStreamWrite; -10 "The
 *         object is not of the expected type" for an hWriter that is not a
 *         binary writer. */
Y_API YResult YBinaryWriterWriteUInt16(HYBinaryWriter hWriter, YUInt16 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteInt16(HYBinaryWriter hWriter, YInt16 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteUInt32(HYBinaryWriter hWriter, YUInt32 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteInt32(HYBinaryWriter hWriter, YInt32 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteUInt64(HYBinaryWriter hWriter, YUInt64 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteInt64(HYBinaryWriter hWriter, YInt64 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteSingle(HYBinaryWriter hWriter, YSingle value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteDouble(HYBinaryWriter hWriter, YDouble value) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Writes all of a number of bytes, as they are.
 * @param hWriter The writer.  Not NULL.
 * @param[in] pBuffer The bytes; NULL only when bufferSize is 0.
 * @param bufferSize The number of bytes.
 * @return Y_OK; -11 "hWriter is NULL"; the failures of YStreamWrite; -10 "The
 *         object is not of the expected type" for an hWriter that is not a
 *         binary writer. */
Y_API YResult YBinaryWriterWrite(HYBinaryWriter hWriter, const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** \ingroup streams
 * Writes the whole memory of a YBuffer, as it is.
 * @param hWriter The writer.  Not NULL.
 * @param hBuffer The YBuffer.  Not NULL.
 * @return Y_OK; -11 "hBuffer is NULL" or "hWriter is NULL"; the failures of
 *         YStreamWrite; -10 "The object is not of the expected type" for an
 *         hBuffer that is not a buffer or an hWriter that is not a binary
 *         writer. */
Y_API YResult YBinaryWriterWriteBuffer(HYBinaryWriter hWriter, HYObject hBuffer) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Writes one char of the ANSI code page (A) or one UTF-16 unit (W), encoded
 * into the writer's encoding; a surrogate alone is refused.
 * @param hWriter The writer.  Not NULL.
 * @param value The char or unit.
 * @return Y_OK; -11 "hWriter is NULL"; -13 for a character the encoding
 *         cannot hold ("Unicode character is beyond ASCII limits" and the
 *         like) or (W) a surrogate alone ("Missing UTF-16 LE surrogate pair
 *         bytes" for a high one, "Invalid UTF-16 LE char" for a low one); -91
 *         (W) for a unit the Default code page lacks (every char of the code
 *         page has its byte there, so the A form never meets it); -5 for
 *         yeUtf7; -4 when the encoding buffer cannot be allocated; the
 *         failures of YStreamWrite; -10 "The object is not of the expected
 *         type" for an hWriter that is not a binary writer. */
Y_API YResult YBinaryWriterWriteCharA(HYBinaryWriter hWriter, YAChar value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteCharW(HYBinaryWriter hWriter, YWChar value) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Writes chars of the ANSI code page (A) or UTF-16 units (W), encoded into
 * the writer's encoding, in writes of at most 128 bytes; at a character that
 * cannot be written what came before it stays written.
 * @param hWriter The writer.  Not NULL.
 * @param[in] arChars The chars or units; NULL only when count is 0.
 * @param count Their number, 0 or more.
 * @return Y_OK; -11 "hWriter is NULL" or "arChars is NULL"; -12 "count is
 *         less than zero"; -13 for a character the encoding cannot hold or
 *         (W) an unpaired surrogate (a high one last: "Missing UTF-16 LE
 *         surrogate pair bytes"); -91 (W) for a unit the Default code page
 *         lacks (every char of the code page has its byte there, so the A
 *         form never meets it); -5 for yeUtf7; -4 when the encoding buffer
 *         cannot be allocated; the failures of YStreamWrite; -10 "The object
 *         is not of the expected type" for an hWriter that is not a binary
 *         writer. */
Y_API YResult YBinaryWriterWriteCharsA(HYBinaryWriter hWriter, const YAChar* arChars, YInt32 count) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteCharsW(HYBinaryWriter hWriter, const YWChar* arChars, YInt32 count) Y_NOEXCEPT;
/** @} */

/* ---- Paths ------------------------------------------------------------------ */

/* Paths are texts; positions and lengths count UTF-16 units of the wide form.
 * They follow the host's rules: on Windows '\\', '/' and ':' end a directory
 * part, joining inserts '\\', and a path is rooted when it starts with '\\' or
 * with a letter and ':'; on POSIX '/' alone ends a directory part and joins,
 * and a path is rooted when it starts with '/'.  A NULL path is the empty path
 * (except for validation).  Every result string is a new reference; on failure
 * a string out-parameter is set to NULL.  The A and W forms wrap their
 * zero-terminated arguments without copying.  Nothing but the two temporary
 * operations touches the file system. */

/** \ingroup streams
 * Checks that a path is usable: not NULL, not empty nor white space, and
 * without a U+0000 inside.  The file system is not consulted.
 * @param hPath The path.
 * @return Y_OK; -10 "The specified path is NULL, empty string or white
 *         space" or "The specified path has embedded NULL characters". */
Y_API YResult YPathValidate(HYString hPath) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Checks that a NUL-terminated char (A) or UTF-16 (W) path is usable: not
 * NULL, not empty nor white space.  The file system is not consulted.
 * @param szPath The path, NUL-terminated.
 * @return Y_OK; -10 "The specified path is NULL, empty string or white
 *         space". */
Y_API YResult YPathValidateA(const YAChar* szPath) Y_NOEXCEPT;
Y_API YResult YPathValidateW(const YWChar* szPath) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Tells whether a path starts at a root by the host's rules (on Windows a
 * '\\' or a letter and ':'; on POSIX a '/').
 * @param hPath The path; NULL is the empty path (not rooted).
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL"; -4 when the path's UTF-16 form cannot
 *         be made. */
Y_API YResult YPathIsRooted(HYString hPath, YBoolean* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Tells whether a NUL-terminated char (A) or UTF-16 (W) path starts at a
 * root, as YPathIsRooted.
 * @param szPath The path; NULL is the empty path.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL"; -4 when memory runs out. */
Y_API YResult YPathIsRootedA(const YAChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YPathIsRootedW(const YWChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Gives the host's temporary directory, with its trailing separator.
 * @param[out] phPath Receives the path as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "phPath is NULL"; -1 "GetTempPath call failed,
 *         insufficient buffer" for a directory longer than the host's path
 *         limit; the host's failure, mapped from its error; -4 when memory
 *         runs out. */
Y_API YResult YPathGetTempPath(HYString* phPath) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new, empty file with a unique name (beginning "ytmp") in the
 * host's temporary directory; the caller owns it and deletes it.
 * @param[out] phFileName Receives the file's full path as a new string,
 *        which the caller releases with YStringUnref; NULL on failure.  Not
 *        NULL.
 * @return Y_OK; -11 "phFileName is NULL"; the failures of YPathGetTempPath;
 *         the host's failure to make the file, mapped from its error; -4 when
 *         memory runs out. */
Y_API YResult YPathGetTempFileName(HYString* phFileName) Y_NOEXCEPT;
/** \ingroup streams
 * Joins two paths: path2 when path1 is empty or path2 is rooted; path1 when
 * path2 is empty; else path1, the host's separator unless path1 ends with a
 * separator, and path2.
 * @param hPath1 The first path; NULL is empty.
 * @param hPath2 The second path; NULL is empty.
 * @param[out] phValue Receives the result as a new string (a new reference
 *        to one of the two when it is that one), which the caller releases
 *        with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -8 for a result of 0x7FFFFFFF units
 *         or more; -4 when memory runs out. */
Y_API YResult YPathCombine(HYString hPath1, HYString hPath2, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Joins a path with a NUL-terminated char (A) or UTF-16 (W) path, as
 * YPathCombine.
 * @param hPath1 The first path; NULL is empty.
 * @param szPath2 The second path, NUL-terminated; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -8 for a result of 0x7FFFFFFF units
 *         or more; -4 when memory runs out. */
Y_API YResult YPathCombineWithA(HYString hPath1, const YAChar* szPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineWithW(HYString hPath1, const YWChar* szPath2, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Joins a NUL-terminated char (A) or UTF-16 (W) path with a path string, as
 * YPathCombine.
 * @param szPath1 The first path, NUL-terminated; NULL is empty.
 * @param hPath2 The second path; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -8 for a result of 0x7FFFFFFF units
 *         or more; -4 when memory runs out. */
Y_API YResult YPathCombineAWithString(const YAChar* szPath1, HYString hPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineWWithString(const YWChar* szPath1, HYString hPath2, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Joins two NUL-terminated char (A) or UTF-16 (W) paths, as YPathCombine.
 * @param szPath1 The first path; NULL is empty.
 * @param szPath2 The second path; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -8 for a result of 0x7FFFFFFF units
 *         or more; -4 when memory runs out. */
Y_API YResult YPathCombineA(const YAChar* szPath1, const YAChar* szPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineW(const YWChar* szPath1, const YWChar* szPath2, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Gives the part of a path before its last separator (by the host's rules),
 * or the empty string when it has none.
 * @param hPath The path; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -4 when memory runs out. */
Y_API YResult YPathGetDirectoryName(HYString hPath, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Gives the part of a NUL-terminated char (A) or UTF-16 (W) path before its
 * last separator, as YPathGetDirectoryName.
 * @param szPath The path; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -4 when memory runs out. */
Y_API YResult YPathGetDirectoryNameA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetDirectoryNameW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Gives the part of a path after its last separator (by the host's rules),
 * or the whole path when it has none.
 * @param hPath The path; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -4 when memory runs out. */
Y_API YResult YPathGetFileName(HYString hPath, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Gives the part of a NUL-terminated char (A) or UTF-16 (W) path after its
 * last separator, as YPathGetFileName.
 * @param szPath The path; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -4 when memory runs out. */
Y_API YResult YPathGetFileNameA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetFileNameW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Gives a path's file name up to its first '.' ("a.b.c" gives "a"), or the
 * whole file name when it has none.
 * @param hPath The path; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -4 when memory runs out. */
Y_API YResult YPathGetFileNameWithoutExtension(HYString hPath, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Gives a NUL-terminated char (A) or UTF-16 (W) path's file name up to its
 * first '.', as YPathGetFileNameWithoutExtension.
 * @param szPath The path; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -4 when memory runs out. */
Y_API YResult YPathGetFileNameWithoutExtensionA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetFileNameWithoutExtensionW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Gives the position of the last '.' of a path's file name, in UTF-16
 * units.
 * @param hPath The path; NULL is empty.
 * @param[out] pIndex Receives the position, or -1 when the file name has no
 *        '.'.  Not NULL.
 * @return Y_OK; -11 "pIndex is NULL"; -4 when the path's UTF-16 form cannot
 *         be made. */
Y_API YResult YPathGetExtensionIndex(HYString hPath, YInt32* pIndex) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a path's extension, from the last '.' of its file name, with the
 * '.'; the empty string when there is none.
 * @param hPath The path; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -4 when memory runs out. */
Y_API YResult YPathGetExtension(HYString hPath, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Gives a NUL-terminated char (A) or UTF-16 (W) path's extension with its
 * '.', as YPathGetExtension.
 * @param szPath The path; NULL is empty.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -4 when memory runs out. */
Y_API YResult YPathGetExtensionA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetExtensionW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Tells whether a path's file name has a '.', and so an extension.
 * @param hPath The path; NULL is empty.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL"; -4 when the path's UTF-16 form cannot
 *         be made. */
Y_API YResult YPathHasExtension(HYString hPath, YBoolean* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Tells whether a NUL-terminated char (A) or UTF-16 (W) path's file name has
 * an extension, as YPathHasExtension.
 * @param szPath The path; NULL is empty.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL"; -4 when memory runs out. */
Y_API YResult YPathHasExtensionA(const YAChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YPathHasExtensionW(const YWChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Gives a path with its extension replaced: the part before the file name's
 * last '.' (or all of it), a '.' unless the extension begins with one, and
 * the extension; an empty extension removes it.
 * @param hPath The path; NULL is empty.
 * @param hExtension The new extension, "txt" or ".txt" alike; NULL or empty
 *        removes the extension.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -8 for a result of 0x7FFFFFFF units
 *         or more; -4 when memory runs out. */
Y_API YResult YPathChangeExtension(HYString hPath, HYString hExtension, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Gives a path with its extension replaced by a NUL-terminated char (A) or
 * UTF-16 (W) one, as YPathChangeExtension.
 * @param hPath The path; NULL is empty.
 * @param szExtension The new extension; NULL or empty removes it.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -8 for a result too long; -4 when
 *         memory runs out. */
Y_API YResult YPathChangeExtensionToA(HYString hPath, const YAChar* szExtension, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathChangeExtensionToW(HYString hPath, const YWChar* szExtension, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Gives a NUL-terminated char (A) or UTF-16 (W) path with its extension
 * replaced by one of the same kind, as YPathChangeExtension.
 * @param szPath The path; NULL is empty.
 * @param szExtension The new extension; NULL or empty removes it.
 * @param[out] phValue Receives the result as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -8 for a result too long; -4 when
 *         memory runs out. */
Y_API YResult YPathChangeExtensionA(const YAChar* szPath, const YAChar* szExtension, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathChangeExtensionW(const YWChar* szPath, const YWChar* szExtension, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Makes a fresh definition record of YPath, a static type without instances
 * that holds the path functions, for the registry (YTypeRegister calls it
 * through YPathTypeOf).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YPathDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the static type YPath, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YPathTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Text writers ------------------------------------------------------------ */

/* YTextWriter is the abstract object type of everything that writes text:
 * characters, strings, the values of every primitive kind, typed values,
 * objects and composite-formatted text, each with a twin that ends the line
 * with NewLine.  Every public operation checks hWriter, then its own pointer
 * arguments, and calls the class slot of the writer's own type; a
 * non-negative slot result is reported as Y_OK.  The defaults of the slots go
 * through the public operations, so a derived type that overrides WriteCharW
 * alone can write everything; the typed writes make the value's text (its
 * wide to-text function, no format) and pass it to WriteString, and every
 * line form writes its value and then calls WriteLine.  The writers take no
 * locks; YSyncTextWriter serialises every call on another writer. */

/** The instance of YTextWriter, the abstract object type of everything that
 * writes text: characters, strings, the values of every primitive kind,
 * typed values, objects and composite-formatted text, each with a twin that
 * ends the line with NewLine. The writers take no locks (one thread at a
 * time); YSyncTextWriter serialises every call on another writer. */
struct YTextWriter_ {
  /** @{ */
  /** The object header, and the text that ends every line (an owned
   * reference, never NULL while the writer lives): carriage return and line
   * feed unless set otherwise. */
  struct YObject_ header;
  HYString NewLine;
  /** @} */
};

/** The type record of YTextWriter: the object record, then its 43 class
 * slots in their fixed order (slots 24-42 are the line forms of slots 4-22).
 * The defaults of the slots go through the public operations, so a derived
 * type that overrides WriteCharW alone can write everything. */
typedef struct YTextWriterTypeRecord_ {
  /** @{ */
  /** The object record and the class slots, one behind each public operation
   * of the same name. */
  YObjectTypeRecord object;
  YResult (*GetEncoding)(HYObject hWriter, YEncoding* pValue);
  YResult (*GetNewLine)(HYObject hWriter, HYString* phValue);
  YResult (*SetNewLine)(HYObject hWriter, HYString hValue);
  YResult (*Flush)(HYObject hWriter);
  YResult (*WriteCharA)(HYObject hWriter, YAChar value);
  YResult (*WriteCharW)(HYObject hWriter, YWChar value);
  YResult (*WriteCharsA)(HYObject hWriter, const YAChar* arValue, YInt32 valueLength);
  YResult (*WriteCharsW)(HYObject hWriter, const YWChar* arValue, YInt32 valueLength);
  YResult (*WriteUInt32)(HYObject hWriter, YUInt32 value);
  YResult (*WriteInt32)(HYObject hWriter, YInt32 value);
  YResult (*WriteUInt64)(HYObject hWriter, YUInt64 value);
  YResult (*WriteInt64)(HYObject hWriter, YInt64 value);
  YResult (*WriteSingle)(HYObject hWriter, YSingle value);
  YResult (*WriteDouble)(HYObject hWriter, YDouble value);
  YResult (*WriteBoolean)(HYObject hWriter, YBoolean value);
  YResult (*WriteSizeType)(HYObject hWriter, YSizeType value);
  YResult (*WriteSSizeType)(HYObject hWriter, YSSizeType value);
  YResult (*WritePointer)(HYObject hWriter, void* value);
  YResult (*WriteResult)(HYObject hWriter, YResult value);
  YResult (*WriteValue)(HYObject hWriter, HYType hType, const void* pValue, YSizeType valueSize);
  YResult (*WriteObject)(HYObject hWriter, HYObject hObject);
  YResult (*WriteString)(HYObject hWriter, HYString hValue);
  YResult (*WriteFormatStringArgs)(HYObject hWriter, HYString hFormat, va_list args);
  YResult (*WriteLine)(HYObject hWriter);
  YResult (*WriteLineCharA)(HYObject hWriter, YAChar value);
  YResult (*WriteLineCharW)(HYObject hWriter, YWChar value);
  YResult (*WriteLineCharsA)(HYObject hWriter, const YAChar* arValue, YInt32 valueLength);
  YResult (*WriteLineCharsW)(HYObject hWriter, const YWChar* arValue, YInt32 valueLength);
  YResult (*WriteLineUInt32)(HYObject hWriter, YUInt32 value);
  YResult (*WriteLineInt32)(HYObject hWriter, YInt32 value);
  YResult (*WriteLineUInt64)(HYObject hWriter, YUInt64 value);
  YResult (*WriteLineInt64)(HYObject hWriter, YInt64 value);
  YResult (*WriteLineSingle)(HYObject hWriter, YSingle value);
  YResult (*WriteLineDouble)(HYObject hWriter, YDouble value);
  YResult (*WriteLineBoolean)(HYObject hWriter, YBoolean value);
  YResult (*WriteLineSizeType)(HYObject hWriter, YSizeType value);
  YResult (*WriteLineSSizeType)(HYObject hWriter, YSSizeType value);
  YResult (*WriteLinePointer)(HYObject hWriter, void* value);
  YResult (*WriteLineResult)(HYObject hWriter, YResult value);
  YResult (*WriteLineValue)(HYObject hWriter, HYType hType, const void* pValue, YSizeType valueSize);
  YResult (*WriteLineObject)(HYObject hWriter, HYObject hObject);
  YResult (*WriteLineString)(HYObject hWriter, HYString hValue);
  YResult (*WriteLineFormatStringArgs)(HYObject hWriter, HYString hFormat, va_list args);
  /** @} */
} YTextWriterTypeRecord;

/** \ingroup streams
 * Makes a fresh definition record of the abstract YTextWriter type for the
 * registry (YTypeRegister calls it through YTextWriterTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTextWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the abstract YTextWriter type, registered on its first use (its
 * static initialisation makes the shared null text writer).
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register or initialise the type (-7 once
 *         the core's stop has begun, -4). */
Y_API YResult YTextWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YTextWriter's static initialisation, which the type registry runs once:
 * makes the shared null text writer.
 * @return Y_OK; the failures of YNullTextWriterCreate. */
Y_API YResult YTextWriterInitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YTextWriter's static uninitialisation, which the type registry runs as the
 * core stops: releases the shared null text writer (a failed release keeps
 * it).
 * @return Y_OK; the failure of the writer's release. */
Y_API YResult YTextWriterUninitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YTextWriter's instance initialisation, which object creation runs for
 * every writer: sets NewLine to carriage return and line feed.
 * @param hObject The new writer.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; -4 when memory runs out; -10 "The object
 *         is not of the expected type" for an hObject that is not a text
 *         writer. */
Y_API YResult YTextWriterInit(HYObject hObject) Y_NOEXCEPT;
/** \ingroup streams
 * YTextWriter's instance disposal, which YObjectUnref runs at the last
 * release: releases NewLine.
 * @param hObject The writer.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; -10 "The object is not of the expected
 *         type" for an hObject that is not a text writer. */
Y_API YResult YTextWriterDispose(HYObject hObject) Y_NOEXCEPT;

/** \ingroup streams
 * Gives the encoding a text writer writes in, through its type's slot.
 * @param hWriter The text writer.  Not NULL.
 * @param[out] pValue Receives the encoding.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an object that is no text writer; -5
 *         for a type that does not fill the slot. */
Y_API YResult YTextWriterGetEncoding(HYObject hWriter, YEncoding* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the text a text writer ends every line with.
 * @param hWriter The text writer.  Not NULL.
 * @param[out] phValue Receives a new reference to the text, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL", or "phResultString is NULL" for a
 *         NULL phValue (YStringClone's name); -10 "The object is not of the
 *         expected type". */
Y_API YResult YTextWriterGetNewLine(HYObject hWriter, HYString* phValue) Y_NOEXCEPT;
/** \ingroup streams
 * Sets the text a text writer ends every line with (the writer keeps a
 * reference).
 * @param hWriter The text writer.  Not NULL.
 * @param hValue The text; NULL or empty restores carriage return and line
 *        feed.
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; -4 when memory runs out. */
Y_API YResult YTextWriterSetNewLine(HYObject hWriter, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Sets the text a text writer ends every line with, from a NUL-terminated
 * char (A) or UTF-16 (W) text (copied into a string of its own).
 * @param hWriter The text writer.  Not NULL.
 * @param szValue The text; NULL or empty restores carriage return and line
 *        feed.
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; -4 when memory runs out. */
Y_API YResult YTextWriterSetNewLineA(HYObject hWriter, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YTextWriterSetNewLineW(HYObject hWriter, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Writes out what a text writer holds buffered, through its type's slot
 * (the default does nothing).
 * @param hWriter The text writer.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; the writer's own failures (those of its stream). */
Y_API YResult YTextWriterFlush(HYObject hWriter) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Writes one char of the ANSI code page (A) or one UTF-16 unit (W), through
 * the writer type's slot.
 * @param hWriter The text writer.  Not NULL.
 * @param value The char or unit.
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; -5 for a type that does not fill the slot; the
 *         writer's own failures (encoding, its stream). */
Y_API YResult YTextWriterWriteCharA(HYObject hWriter, YAChar value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteCharW(HYObject hWriter, YWChar value) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Writes an array of chars of the ANSI code page (A) or UTF-16 units (W),
 * through the writer type's slot (the default writes them one by one as
 * UTF-16 units).
 * @param hWriter The text writer.  Not NULL.
 * @param[in] arValue The array.  Not NULL, even when valueLength is 0.
 * @param valueLength The number of chars or units, 0 or more.
 * @return Y_OK; -11 "hWriter is NULL" or "arValue is NULL"; -12 "valueLength
 *         is less than zero"; -10 "The object is not of the expected type";
 *         -5 for a type that fills no write slot; the writer's own
 *         failures. */
Y_API YResult YTextWriterWriteCharsA(HYObject hWriter, const YAChar* arValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteCharsW(HYObject hWriter, const YWChar* arValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Writes the default text of a value of the type the name gives (its wide
 * to-text function with no format, passed to YTextWriterWriteString), through
 * the writer type's slot: the same operation for each of these types.
 * @param hWriter The text writer.  Not NULL.
 * @param value The value.
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; -4 when memory runs out; the writer's own
 *         failures. */
Y_API YResult YTextWriterWriteUInt32(HYObject hWriter, YUInt32 value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteInt32(HYObject hWriter, YInt32 value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteUInt64(HYObject hWriter, YUInt64 value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteInt64(HYObject hWriter, YInt64 value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteSingle(HYObject hWriter, YSingle value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteDouble(HYObject hWriter, YDouble value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteBoolean(HYObject hWriter, YBoolean value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteSizeType(HYObject hWriter, YSizeType value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteSSizeType(HYObject hWriter, YSSizeType value) Y_NOEXCEPT;
Y_API YResult YTextWriterWritePointer(HYObject hWriter, void* value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteResult(HYObject hWriter, YResult value) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Writes the text of a value of a type (YTypeValueToString with no format),
 * through the writer type's slot.
 * @param hWriter The text writer.  Not NULL.
 * @param hType The value's type.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes, as the type requires.
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; the failures of YTypeValueToString (-11 "hType is
 *         NULL" or "pValue is NULL", -10 for a size the type refuses); the
 *         writer's own failures. */
Y_API YResult YTextWriterWriteValue(HYObject hWriter, HYType hType, const void* pValue,
                                    YSizeType valueSize) Y_NOEXCEPT;
/* Checks pTypeOf before hWriter; the type is released again. */
/** \ingroup streams
 * Writes the text of a value as YTextWriterWriteValue, with the type its
 * type function gives (released again after the write); pTypeOf is checked
 * before hWriter.
 * @param hWriter The text writer.  Not NULL.
 * @param pTypeOf The value's type function.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes, as the type requires.
 * @return Y_OK; -11 "pTypeOf is NULL", then as YTextWriterWriteValue; the
 *         type function's failures; -10 "The object is not of the expected
 *         type" for an hWriter that is not a text writer. */
Y_API YResult YTextWriterWriteValueByTypeOf(HYObject hWriter, YTypeOfProc pTypeOf, const void* pValue,
                                            YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup streams
 * Writes an object's text (YObjectToString with no format), through the
 * writer type's slot.
 * @param hWriter The text writer.  Not NULL.
 * @param hObject The object; NULL writes nothing.
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; the failures of the object's ToString; the
 *         writer's own failures. */
Y_API YResult YTextWriterWriteObject(HYObject hWriter, HYObject hObject) Y_NOEXCEPT;
/** \ingroup streams
 * Writes a string's text, through the writer type's slot (the default
 * writes its UTF-16 form with YTextWriterWriteCharsW).
 * @param hWriter The text writer.  Not NULL.
 * @param hValue The string; NULL writes nothing.
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; -4 when the UTF-16 form cannot be made; the
 *         writer's own failures. */
Y_API YResult YTextWriterWriteString(HYObject hWriter, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Writes a NUL-terminated char (A) or UTF-16 (W) text, wrapped without
 * copying and written with YTextWriterWriteString.
 * @param hWriter The text writer.  Not NULL.
 * @param szValue The text; NULL writes nothing.
 * @return Y_OK; the failures of YTextWriterWriteString; -10 "The object is not
 *         of the expected type" for an hWriter that is not a text writer. */
Y_API YResult YTextWriterWriteSzA(HYObject hWriter, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteSzW(HYObject hWriter, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Writes a composite format's text (see YStringFormatArgs), with its
 * placeholders' arguments from an argument list, through the writer type's
 * slot.
 * @param hWriter The text writer.  Not NULL.
 * @param hFormat The composite format; NULL is the empty text.
 * @param args The placeholders' arguments (a copy of the list is read).
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; the format's failures (-13, -10, as
 *         YStringFormatToBuilderA); the writer's own failures. */
Y_API YResult YTextWriterWriteFormatStringArgs(HYObject hWriter, HYString hFormat, va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Writes a NUL-terminated char (A) or UTF-16 (W) composite format's text,
 * with its placeholders' arguments from an argument list: the format wrapped
 * and written with YTextWriterWriteFormatStringArgs.
 * @param hWriter The text writer.  Not NULL.
 * @param szFormat The composite format; NULL is the empty text.
 * @param args The placeholders' arguments.
 * @return Y_OK; the failures of YTextWriterWriteFormatStringArgs; -10 "The
 *         object is not of the expected type" for an hWriter that is not a text
 *         writer. */
Y_API YResult YTextWriterWriteFormatArgsA(HYObject hWriter, const YAChar* szFormat, va_list args) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteFormatArgsW(HYObject hWriter, const YWChar* szFormat, va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Writes a composite format's text with its placeholders' arguments
 * following it, as YTextWriterWriteFormatStringArgs.
 * @param hWriter The text writer.  Not NULL.
 * @param hFormat The composite format; NULL is the empty text.
 * @return Y_OK; the failures of YTextWriterWriteFormatStringArgs; -10 "The
 *         object is not of the expected type" for an hWriter that is not a text
 *         writer. */
Y_API YResult YTextWriterWriteFormatString(HYObject hWriter, HYString hFormat, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Writes a NUL-terminated char (A) or UTF-16 (W) composite format's text
 * with its placeholders' arguments following it, as
 * YTextWriterWriteFormatArgsA and YTextWriterWriteFormatArgsW.
 * @param hWriter The text writer.  Not NULL.
 * @param szFormat The composite format; NULL is the empty text.
 * @return Y_OK; the failures of YTextWriterWriteFormatStringArgs; -10 "The
 *         object is not of the expected type" for an hWriter that is not a text
 *         writer. */
Y_API YResult YTextWriterWriteFormatA(HYObject hWriter, const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteFormatW(HYObject hWriter, const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Ends the line: writes the writer's NewLine, through its type's slot.
 * @param hWriter The text writer.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; the failures of YTextWriterWriteString. */
Y_API YResult YTextWriterWriteLine(HYObject hWriter) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Writes one char (A) or UTF-16 unit (W) and then NewLine, through the
 * writer type's slot.
 * @param hWriter The text writer.  Not NULL.
 * @param value The char or unit.
 * @return Y_OK; the failures of YTextWriterWriteCharA or
 *         YTextWriterWriteCharW and YTextWriterWriteLine (a failing line end
 *         leaves the value written); -10 "The object is not of the expected
 *         type" for an hWriter that is not a text writer. */
Y_API YResult YTextWriterWriteLineCharA(HYObject hWriter, YAChar value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineCharW(HYObject hWriter, YWChar value) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Writes an array of chars (A) or UTF-16 units (W) and then NewLine, through
 * the writer type's slot.
 * @param hWriter The text writer.  Not NULL.
 * @param[in] arValue The array.  Not NULL, even when valueLength is 0.
 * @param valueLength The number of chars or units, 0 or more.
 * @return Y_OK; -11 "hWriter is NULL" or "arValue is NULL"; -12 "valueLength
 *         is less than zero"; the failures of YTextWriterWriteCharsA or
 *         YTextWriterWriteCharsW and YTextWriterWriteLine; -10 "The object is
 *         not of the expected type" for an hWriter that is not a text
 *         writer. */
Y_API YResult YTextWriterWriteLineCharsA(HYObject hWriter, const YAChar* arValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineCharsW(HYObject hWriter, const YWChar* arValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Writes the default text of a value of the type the name gives and then
 * NewLine, through the writer type's slot: the same operation for each of
 * these types.
 * @param hWriter The text writer.  Not NULL.
 * @param value The value.
 * @return Y_OK; -11 "hWriter is NULL"; -10 "The object is not of the
 *         expected type"; -4 when memory runs out; the failures of the value's
 *         write and of YTextWriterWriteLine. */
Y_API YResult YTextWriterWriteLineUInt32(HYObject hWriter, YUInt32 value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineInt32(HYObject hWriter, YInt32 value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineUInt64(HYObject hWriter, YUInt64 value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineInt64(HYObject hWriter, YInt64 value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineSingle(HYObject hWriter, YSingle value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineDouble(HYObject hWriter, YDouble value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineBoolean(HYObject hWriter, YBoolean value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineSizeType(HYObject hWriter, YSizeType value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineSSizeType(HYObject hWriter, YSSizeType value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLinePointer(HYObject hWriter, void* value) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineResult(HYObject hWriter, YResult value) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Writes the text of a value of a type, as YTextWriterWriteValue, and then
 * NewLine.
 * @param hWriter The text writer.  Not NULL.
 * @param hType The value's type.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes, as the type requires.
 * @return Y_OK; the failures of YTextWriterWriteValue and
 *         YTextWriterWriteLine; -10 "The object is not of the expected type"
 *         for an hType that is not a type or an hWriter that is not a text
 *         writer. */
Y_API YResult YTextWriterWriteLineValue(HYObject hWriter, HYType hType, const void* pValue,
                                        YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup streams
 * Writes the text of a value, with the type its type function gives, and
 * then NewLine; pTypeOf is checked before hWriter.
 * @param hWriter The text writer.  Not NULL.
 * @param pTypeOf The value's type function.  Not NULL.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size in bytes, as the type requires.
 * @return Y_OK; -11 "pTypeOf is NULL"; the type function's failures; then as
 *         YTextWriterWriteLineValue; -10 "The object is not of the expected
 *         type" for an hWriter that is not a text writer. */
Y_API YResult YTextWriterWriteLineValueByTypeOf(HYObject hWriter, YTypeOfProc pTypeOf, const void* pValue,
                                                YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup streams
 * Writes an object's text, as YTextWriterWriteObject, and then NewLine.
 * @param hWriter The text writer.  Not NULL.
 * @param hObject The object; NULL writes the line end alone.
 * @return Y_OK; the failures of YTextWriterWriteObject and
 *         YTextWriterWriteLine; -10 "The object is not of the expected type"
 *         for an hWriter that is not a text writer. */
Y_API YResult YTextWriterWriteLineObject(HYObject hWriter, HYObject hObject) Y_NOEXCEPT;
/** \ingroup streams
 * Writes a string's text and then NewLine.
 * @param hWriter The text writer.  Not NULL.
 * @param hValue The string; NULL writes the line end alone.
 * @return Y_OK; the failures of YTextWriterWriteString and
 *         YTextWriterWriteLine; -10 "The object is not of the expected type"
 *         for an hWriter that is not a text writer. */
Y_API YResult YTextWriterWriteLineString(HYObject hWriter, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Writes a NUL-terminated char (A) or UTF-16 (W) text and then NewLine.
 * @param hWriter The text writer.  Not NULL.
 * @param szValue The text; NULL writes the line end alone.
 * @return Y_OK; the failures of YTextWriterWriteLineString; -10 "The object is
 *         not of the expected type" for an hWriter that is not a text
 *         writer. */
Y_API YResult YTextWriterWriteLineSzA(HYObject hWriter, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineSzW(HYObject hWriter, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Writes a composite format's text with its placeholders' arguments from an
 * argument list, and then NewLine.
 * @param hWriter The text writer.  Not NULL.
 * @param hFormat The composite format; NULL is the empty text.
 * @param args The placeholders' arguments.
 * @return Y_OK; the failures of YTextWriterWriteFormatStringArgs and
 *         YTextWriterWriteLine; -10 "The object is not of the expected type"
 *         for an hWriter that is not a text writer. */
Y_API YResult YTextWriterWriteLineFormatStringArgs(HYObject hWriter, HYString hFormat, va_list args) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Writes a NUL-terminated char (A) or UTF-16 (W) composite format's text
 * with its placeholders' arguments from an argument list, and then NewLine.
 * @param hWriter The text writer.  Not NULL.
 * @param szFormat The composite format; NULL is the empty text.
 * @param args The placeholders' arguments.
 * @return Y_OK; the failures of YTextWriterWriteLineFormatStringArgs; -10 "The
 *         object is not of the expected type" for an hWriter that is not a text
 *         writer. */
Y_API YResult YTextWriterWriteLineFormatArgsA(HYObject hWriter, const YAChar* szFormat, va_list args) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineFormatArgsW(HYObject hWriter, const YWChar* szFormat, va_list args) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Writes a composite format's text with its placeholders' arguments
 * following it, and then NewLine.
 * @param hWriter The text writer.  Not NULL.
 * @param hFormat The composite format; NULL is the empty text.
 * @return Y_OK; the failures of YTextWriterWriteLineFormatStringArgs; -10 "The
 *         object is not of the expected type" for an hWriter that is not a text
 *         writer. */
Y_API YResult YTextWriterWriteLineFormatString(HYObject hWriter, HYString hFormat, ...) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Writes a NUL-terminated char (A) or UTF-16 (W) composite format's text
 * with its placeholders' arguments following it, and then NewLine.
 * @param hWriter The text writer.  Not NULL.
 * @param szFormat The composite format; NULL is the empty text.
 * @return Y_OK; the failures of YTextWriterWriteLineFormatStringArgs; -10 "The
 *         object is not of the expected type" for an hWriter that is not a text
 *         writer. */
Y_API YResult YTextWriterWriteLineFormatA(HYObject hWriter, const YAChar* szFormat, ...) Y_NOEXCEPT;
Y_API YResult YTextWriterWriteLineFormatW(HYObject hWriter, const YWChar* szFormat, ...) Y_NOEXCEPT;
/** @} */

/** \ingroup streams
 * Gives a new reference to the shared null text writer, which accepts
 * everything and discards it.
 * @param[out] phWriter Receives the writer, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 for a NULL phWriter (the message names phValue); a
 *         failure to initialise YTextWriter; -3 once the core's stop has
 *         released it. */
Y_API YResult YTextWriterGetNull(HYObject* phWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new null text writer, of the sealed YNullTextWriter type: it
 * accepts everything, discards it and reports the Default encoding.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phWriter is NULL"; -4 when memory runs out. */
Y_API YResult YNullTextWriterCreate(HYObject* phWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the sealed YNullTextWriter type for the
 * registry (YTypeRegister calls it through YNullTextWriterTypeOf).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YNullTextWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YNullTextWriter type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YNullTextWriterTypeOf(HYType* phType) Y_NOEXCEPT;

/** \ingroup streams
 * Makes a new synchronised text writer around another, which it references:
 * every slot runs on it inside a critical section of its own (recursive for
 * its thread), so several threads may write at once.
 * @param hWriter The text writer wrapped.  Not NULL.
 * @param[out] phSyncWriter Receives the new writer, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL" or "phSyncWriter is NULL"; -4 when
 *         memory runs out; -10 "The object is not of the expected type" for an
 *         hWriter that is not a text writer. */
Y_API YResult YSyncTextWriterCreate(HYObject hWriter, HYObject* phSyncWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a text writer that several threads may use at once: the writer
 * itself, with one more reference, when it is a YSyncTextWriter already,
 * else a new YSyncTextWriter around it.
 * @param hWriter The text writer.  Not NULL.
 * @param[out] phSyncWriter Receives the writer, which the caller releases
 *        with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL" or "phSyncWriter is NULL"; the failures
 *         of YSyncTextWriterCreate; -10 "The object is not of the expected
 *         type" for an hWriter that is not a text writer. */
Y_API YResult YTextWriterSynchronized(HYObject hWriter, HYObject* phSyncWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the sealed YSyncTextWriter type for the
 * registry (YTypeRegister calls it through YSyncTextWriterTypeOf).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YSyncTextWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YSyncTextWriter type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YSyncTextWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YSyncTextWriter's instance disposal, which YObjectUnref runs at the last
 * release: releases the wrapped writer and the critical section.
 * @param hObject The synchronised writer.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; the failure of the wrapped writer's
 *         release; -10 "The object is not of the expected type" for an hObject
 *         that is not a synchronised text writer. */
Y_API YResult YSyncTextWriterDispose(HYObject hObject) Y_NOEXCEPT;

/* ---- Text readers ------------------------------------------------------------ */

/* YTextReader is the abstract base of the text readers: eight class slots
 * that peek or read the next char (A) or wide char (W), read a block, a line
 * or the rest of the text.  A single character is a 32-bit value widened
 * without sign (0-255, 0-65535); -1 only at the end of the text.  A line ends
 * at CR, LF or CR LF (one terminator), which is consumed and not returned; a
 * NULL line means nothing was left.  A reader fixes char or wide mode at its
 * first read; a read of the other form then fails with -7.  The public
 * operations check hReader and their out-parameters (the block reads also the
 * buffer, even for a count of 0, and the sign of count) and call the slot of
 * the reader's own type.  YSyncTextReader serialises every call on another
 * reader. */

/** The instance of YTextReader, the abstract base of the text readers: eight
 * class slots that peek or read the next char (A) or wide char (W), read a
 * block, a line or the rest of the text. No fields of its own. No lock:
 * YSyncTextReader serialises every call on another reader. */
struct YTextReader_ {
  /** The object header. */
  struct YObject_ header;
};

/** The type record of YTextReader: the object record, then the eight class
 * slots behind the public operations. */
typedef struct YTextReaderTypeRecord_ {
  /** @{ */
  /** The object record and the class slots, one behind each public operation
   * of the same name. */
  YObjectTypeRecord object;
  YResult (*PeekCharA)(HYObject hReader, YInt32* pValue);
  YResult (*PeekCharW)(HYObject hReader, YInt32* pValue);
  YResult (*ReadCharA)(HYObject hReader, YInt32* pValue);
  YResult (*ReadCharW)(HYObject hReader, YInt32* pValue);
  YResult (*ReadCharsA)(HYObject hReader, YAChar* szBuffer, YInt32 count, YInt32* pCharsRead);
  YResult (*ReadCharsW)(HYObject hReader, YWChar* szBuffer, YInt32 count, YInt32* pCharsRead);
  YResult (*ReadLine)(HYObject hReader, HYString* phValue);
  YResult (*ReadToEnd)(HYObject hReader, HYString* phValue);
  /** @} */
} YTextReaderTypeRecord;

/** \ingroup streams
 * Makes a fresh definition record of the abstract YTextReader type for the
 * registry (YTypeRegister calls it through YTextReaderTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTextReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the abstract YTextReader type, registered on its first use (its
 * static initialisation makes the shared null text reader).
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register or initialise the type (-7 once
 *         the core's stop has begun, -4). */
Y_API YResult YTextReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YTextReader's static initialisation, which the type registry runs once:
 * makes the shared null text reader.
 * @return Y_OK; the failures of YNullTextReaderCreate. */
Y_API YResult YTextReaderInitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YTextReader's static uninitialisation, which the type registry runs as the
 * core stops: releases the shared null text reader (a failed release keeps
 * it).
 * @return Y_OK; the failure of the reader's release. */
Y_API YResult YTextReaderUninitStatic(void) Y_NOEXCEPT;

/** @{ */
/** \ingroup streams
 * Gives the next char of the ANSI code page (A) or UTF-16 unit (W) without
 * consuming it, through the reader type's slot.
 * @param hReader The text reader.  Not NULL.
 * @param[out] pValue Receives the char or unit widened without sign (0-255,
 *        0-65535), or -1 at the end of the text.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an object that is no text reader; -7
 *         once the reader has started reading in the other form; -5 for a type
 *         that does not fill the slot; the reader's own failures (its stream,
 *         its decoding). */
Y_API YResult YTextReaderPeekCharA(HYObject hReader, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTextReaderPeekCharW(HYObject hReader, YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Reads the next char of the ANSI code page (A) or UTF-16 unit (W), through
 * the reader type's slot.
 * @param hReader The text reader.  Not NULL.
 * @param[out] pValue Receives the char or unit widened without sign, or -1
 *        at the end of the text.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type"; -7 once the reader has started reading in
 *         the other form; -5 for a type that does not fill the slot; the
 *         reader's own failures. */
Y_API YResult YTextReaderReadCharA(HYObject hReader, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTextReaderReadCharW(HYObject hReader, YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Reads up to a number of chars of the ANSI code page (A) or UTF-16 units
 * (W) into the caller's buffer, not terminated, through the reader type's
 * slot.
 * @param hReader The text reader.  Not NULL.
 * @param[out] szBuffer The buffer.  Not NULL, even when count is 0.
 * @param count The most chars or units read, 0 or more.
 * @param[out] pCharsRead Receives the count read, 0 at the end of the text.
 *        Not NULL.
 * @return Y_OK; -11 "hReader is NULL", "szBuffer is NULL" or "pCharsRead is
 *         NULL"; -12 "count is less than one" (sic) for a negative count; -10
 *         "The object is not of the expected type"; -7 once the reader has
 *         started reading in the other form; -5 for a type that does not fill
 *         the slot; the reader's own failures. */
Y_API YResult YTextReaderReadCharsA(HYObject hReader, YAChar* szBuffer, YInt32 count, YInt32* pCharsRead) Y_NOEXCEPT;
Y_API YResult YTextReaderReadCharsW(HYObject hReader, YWChar* szBuffer, YInt32 count, YInt32* pCharsRead) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Reads the next line, through the reader type's slot: the text up to CR, LF
 * or CR LF (one terminator), which is consumed and not returned.
 * @param hReader The text reader.  Not NULL.
 * @param[out] phValue Receives the line as a new string, which the caller
 *        releases with YStringUnref; NULL when nothing was left.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "phValue is NULL"; -10 "The object
 *         is not of the expected type"; -5 for a type that does not fill the
 *         slot; -4 when memory runs out; the reader's own failures. */
Y_API YResult YTextReaderReadLine(HYObject hReader, HYString* phValue) Y_NOEXCEPT;
/** \ingroup streams
 * Reads the rest of the text, through the reader type's slot.
 * @param hReader The text reader.  Not NULL.
 * @param[out] phValue Receives the rest as a new string, which the caller
 *        releases with YStringUnref (empty, or NULL for some readers, when
 *        nothing was left).  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "phValue is NULL"; -10 "The object
 *         is not of the expected type"; -5 for a type that does not fill the
 *         slot; -4 when memory runs out; the reader's own failures. */
Y_API YResult YTextReaderReadToEnd(HYObject hReader, HYString* phValue) Y_NOEXCEPT;

/** \ingroup streams
 * Gives a new reference to the shared null text reader, always at its end:
 * -1 for characters, 0 characters for blocks, NULL lines and a NULL rest.
 * @param[out] phReader Receives the reader, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 for a NULL phReader (the message names phValue); a
 *         failure to initialise YTextReader; -3 once the core's stop has
 *         released it. */
Y_API YResult YTextReaderGetNull(HYObject* phReader) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new null text reader, of the sealed YNullTextReader type, always
 * at its end.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phReader is NULL"; -4 when memory runs out. */
Y_API YResult YNullTextReaderCreate(HYObject* phReader) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the sealed YNullTextReader type for the
 * registry (YTypeRegister calls it through YNullTextReaderTypeOf).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YNullTextReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YNullTextReader type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YNullTextReaderTypeOf(HYType* phType) Y_NOEXCEPT;

/** \ingroup streams
 * Makes a new synchronised text reader around another, which it references:
 * every slot runs on it inside a critical section of its own, so several
 * threads may read at once.
 * @param hReader The text reader wrapped.  Not NULL.
 * @param[out] phSyncReader Receives the new reader, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "phSyncReader is NULL"; -4 when
 *         memory runs out; -10 "The object is not of the expected type" for an
 *         hReader that is not a text reader. */
Y_API YResult YSyncTextReaderCreate(HYObject hReader, HYObject* phSyncReader) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a text reader that several threads may use at once: the reader
 * itself, with one more reference, when it is a YSyncTextReader already,
 * else a new YSyncTextReader around it.
 * @param hReader The text reader.  Not NULL.
 * @param[out] phSyncReader Receives the reader, which the caller releases
 *        with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "phSyncReader is NULL"; the failures
 *         of YSyncTextReaderCreate; -10 "The object is not of the expected
 *         type" for an hReader that is not a text reader. */
Y_API YResult YTextReaderSynchronized(HYObject hReader, HYObject* phSyncReader) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the sealed YSyncTextReader type for the
 * registry (YTypeRegister calls it through YSyncTextReaderTypeOf).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YSyncTextReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YSyncTextReader type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YSyncTextReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YSyncTextReader's instance disposal, which YObjectUnref runs at the last
 * release: releases the wrapped reader and the critical section.
 * @param hObject The synchronised reader.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; the failure of the wrapped reader's
 *         release; -10 "The object is not of the expected type" for an hObject
 *         that is not a synchronised text reader. */
Y_API YResult YSyncTextReaderDispose(HYObject hObject) Y_NOEXCEPT;

/* ---- String reader ------------------------------------------------------------- */

/** \ingroup streams
 * Makes a new text reader over a string, which it references; its first
 * read loads the string's char or UTF-16 form and fixes the reader's mode.
 * @param hValue The string.  Not NULL (a NULL string is refused).
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL" or "phReader is NULL"; -4 when memory
 *         runs out.  Its reads refuse the other form once one has been used,
 *         as YTextReaderReadCharA says. */
Y_API YResult YStringReaderCreate(HYString hValue, HYObject* phReader) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Makes a new text reader over the caller's char (A) or UTF-16 (W) array,
 * not copied: the array must stay valid and unchanged while the reader is
 * read, which starts in the array's mode.
 * @param arValue The text; NULL only with valueLength 0 or -1 (empty).
 * @param valueLength Its length in units, or -1 when it is NUL-terminated.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 "arValue is
 *         NULL" (with another length) or "phReader is NULL"; -8 for a text too
 *         long; -4 when memory runs out. */
Y_API YResult YStringReaderCreateA(const YAChar* arValue, YInt32 valueLength, HYObject* phReader) Y_NOEXCEPT;
Y_API YResult YStringReaderCreateW(const YWChar* arValue, YInt32 valueLength, HYObject* phReader) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Makes a fresh definition record of the sealed YStringReader type for the
 * registry (YTypeRegister calls it through YStringReaderTypeOf).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YStringReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YStringReader type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YStringReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YStringReader's instance disposal, which YObjectUnref runs at the last
 * release: releases the string it reads.
 * @param hObject The string reader.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; -10 "The object is not of the expected
 *         type" for an hObject that is not a string reader. */
Y_API YResult YStringReaderDispose(HYObject hObject) Y_NOEXCEPT;

/* ---- Stream writer ------------------------------------------------------------ */

/** The instance of YStreamWriter, the text writer that collects chars (char
 * mode) or UTF-16 units (wide mode; the first write fixes the mode) in a
 * text buffer, encodes them in its encoding into a byte buffer of bufferSize
 * bytes and writes the bytes to its stream, with the encoding's byte-order
 * mark once in front of the first bytes (none when the stream was seekable
 * and past its start at creation, or after YStreamWriterSetPreambleWritten).
 * A string is written in either mode; only the char writes on a wide-mode
 * writer and the wide writes on a char-mode writer fail with -7. With
 * AutoFlush every write ends with a flush down to the stream. Disposal
 * flushes, then frees the buffers and releases the stream whatever the flush
 * gave, and returns the first failure. */
struct YStreamWriter_ {
  /** @{ */
  /** The text writer part, the stream (counted; NULL only in the null stream
   * writer), AutoFlush, the encoding and whether its mark is written, the
   * byte buffer of bufferSize bytes, the mode, the two text buffers, their
   * capacity and the elements waiting in them. */
  struct YTextWriter_ base;
  HYStream stream;          /**< counted; NULL only in the null stream writer */
  YBoolean AutoFlush;
  YEncoding encoding;
  YBoolean preambleWritten;
  YUInt8* byteBuffer;       /**< bufferSize bytes, the encoder's output */
  YSizeType bufferSize;
  YBoolean charMode;
  YBoolean wideMode;
  YAChar* charBuffer;       /**< text buffer of char mode */
  YWChar* wideBuffer;       /**< text buffer of wide mode */
  YInt32 capacity;          /**< elements the text buffer holds */
  YInt32 pending;           /**< elements waiting in it */
  /** @} */
};

/** The text writer's 43 slots, then slots 43-45. */
typedef struct YStreamWriterTypeRecord_ {
  /** @{ */
  /** The text writer record and the three slots behind
   * YStreamWriterGetStream, GetAutoFlush and SetAutoFlush. */
  YTextWriterTypeRecord writer;
  YResult (*GetStream)(HYObject hWriter, HYStream* phValue);
  YResult (*GetAutoFlush)(HYObject hWriter, YBoolean* pValue);
  YResult (*SetAutoFlush)(HYObject hWriter, YBoolean value);
  /** @} */
} YStreamWriterTypeRecord;

/** \ingroup streams
 * Makes a fresh definition record of the YStreamWriter type for the registry
 * (YTypeRegister calls it through YStreamWriterTypeOf; a program has no need
 * to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YStreamWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YStreamWriter type, registered on its first use (its static
 * initialisation makes the shared null stream writer).
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register or initialise the type (-7 once
 *         the core's stop has begun, -4). */
Y_API YResult YStreamWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YStreamWriter's static initialisation, which the type registry runs once:
 * makes the shared null stream writer.
 * @return Y_OK; the failures of YNullStreamWriterCreate. */
Y_API YResult YStreamWriterInitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YStreamWriter's static uninitialisation, which the type registry runs as
 * the core stops: releases the shared null stream writer (a failed release
 * keeps it).
 * @return Y_OK; the failure of the writer's release. */
Y_API YResult YStreamWriterUninitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YStreamWriter's instance disposal, which YObjectUnref runs at the last
 * release: flushes what is pending down to the stream, then frees the
 * buffers and releases the stream whatever the flush gave.
 * @param hObject The stream writer.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; the first failure of the flush or of
 *         the stream's release; -10 "The object is not of the expected type"
 *         for an hObject that is not a stream writer. */
Y_API YResult YStreamWriterDispose(HYObject hObject) Y_NOEXCEPT;

/** \ingroup streams
 * Makes a new stream writer over a stream, which it references, encoding
 * its text in an encoding through a byte buffer of a size; the encoding's
 * byte-order mark goes in front of the first bytes unless the stream is
 * seekable and past its start.  The stream's ability to write is not
 * checked here: writes to a stream that cannot write fail when they reach
 * it.
 * @param hStream The stream.  Not NULL.
 * @param encoding The encoding of the bytes written.
 * @param bufferSize The byte buffer's size: room for one char and for two
 *        UTF-16 units encoded.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "phWriter is NULL"; -16 "encoding is
 *         an invalid enum value"; -12 "bufferSize is too small for the
 *         encoding"; the failures of the stream's position; -4 when memory
 *         runs out; -10 "The object is not of the expected type" for an hStream
 *         that is not a stream. */
Y_API YResult YStreamWriterCreateEx(HYStream hStream, YEncoding encoding, YSizeType bufferSize,
                                    HYObject* phWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new stream writer over a stream in an encoding with a 1,024-byte
 * buffer: YStreamWriterCreateEx with that size.
 * @param hStream The stream.  Not NULL.
 * @param encoding The encoding of the bytes written.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamWriterCreateEx; -10 "The object is not
 *         of the expected type" for an hStream that is not a stream. */
Y_API YResult YStreamWriterCreateWithEncoding(HYStream hStream, YEncoding encoding, HYObject* phWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new stream writer over a stream in Utf8 with a 1,024-byte buffer:
 * YStreamWriterCreateEx with those.
 * @param hStream The stream.  Not NULL.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamWriterCreateEx; -10 "The object is not
 *         of the expected type" for an hStream that is not a stream. */
Y_API YResult YStreamWriterCreate(HYStream hStream, HYObject* phWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new stream writer over a file it opens for writing, with sharing
 * Read and a 4,096-byte file buffer: created (or emptied), or with append
 * opened at its end (made when missing), where a file that has content gets
 * no second mark.  The arguments are checked before the file is opened; the
 * writer owns the file stream, and releasing it closes the file.
 * @param hFileName The file's path.  Not NULL.
 * @param append Non-zero to write at the file's end, zero to empty it.
 * @param encoding The encoding of the bytes written.
 * @param bufferSize The byte buffer's size, as YStreamWriterCreateEx
 *        requires.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hFileName is NULL" or "phWriter is NULL"; -16 "encondig
 *         is an invalid enum value" (sic); -12 "bufferSize is too small for
 *         the encoding"; the failures of YFileStreamCreateWithShare (-10 for an
 *         unusable path; the host's failure to open the file, such as -19 for
 *         a missing directory or -24 for denied access); -4 when memory runs
 *         out. */
Y_API YResult YStreamWriterCreateFromFileEx(HYString hFileName, YBoolean append, YEncoding encoding,
                                            YSizeType bufferSize, HYObject* phWriter) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Makes a new stream writer over a file named by a NUL-terminated char (A)
 * or UTF-16 (W) path, as YStreamWriterCreateFromFileEx.
 * @param szFileName The file's path; NULL is refused.
 * @param append Non-zero to write at the file's end, zero to empty it.
 * @param encoding The encoding of the bytes written.
 * @param bufferSize The byte buffer's size, as YStreamWriterCreateEx
 *        requires.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hFileName is NULL" for a NULL szFileName; the failures
 *         of YStreamWriterCreateFromFileEx. */
Y_API YResult YStreamWriterCreateFromFileExA(const YAChar* szFileName, YBoolean append, YEncoding encoding,
                                             YSizeType bufferSize, HYObject* phWriter) Y_NOEXCEPT;
Y_API YResult YStreamWriterCreateFromFileExW(const YWChar* szFileName, YBoolean append, YEncoding encoding,
                                             YSizeType bufferSize, HYObject* phWriter) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Makes a new stream writer over a file in an encoding with a 1,024-byte
 * buffer: YStreamWriterCreateFromFileEx with that size.
 * @param hFileName The file's path.  Not NULL.
 * @param append Non-zero to write at the file's end, zero to empty it.
 * @param encoding The encoding of the bytes written.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamWriterCreateFromFileEx. */
Y_API YResult YStreamWriterCreateFromFileWithEncoding(HYString hFileName, YBoolean append, YEncoding encoding,
                                                      HYObject* phWriter) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Makes a new stream writer over a file named by a NUL-terminated char (A)
 * or UTF-16 (W) path, as YStreamWriterCreateFromFileWithEncoding.
 * @param szFileName The file's path; NULL is refused.
 * @param append Non-zero to write at the file's end, zero to empty it.
 * @param encoding The encoding of the bytes written.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamWriterCreateFromFileEx. */
Y_API YResult YStreamWriterCreateFromFileWithEncodingA(const YAChar* szFileName, YBoolean append,
                                                       YEncoding encoding, HYObject* phWriter) Y_NOEXCEPT;
Y_API YResult YStreamWriterCreateFromFileWithEncodingW(const YWChar* szFileName, YBoolean append,
                                                       YEncoding encoding, HYObject* phWriter) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Makes a new stream writer over a file in Utf16LE with a 1,024-byte
 * buffer: YStreamWriterCreateFromFileEx with those.
 * @param hFileName The file's path.  Not NULL.
 * @param append Non-zero to write at the file's end, zero to empty it.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamWriterCreateFromFileEx. */
Y_API YResult YStreamWriterCreateFromFile(HYString hFileName, YBoolean append, HYObject* phWriter) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Makes a new stream writer over a file named by a NUL-terminated char (A)
 * or UTF-16 (W) path, as YStreamWriterCreateFromFile.
 * @param szFileName The file's path; NULL is refused.
 * @param append Non-zero to write at the file's end, zero to empty it.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamWriterCreateFromFileEx. */
Y_API YResult YStreamWriterCreateFromFileA(const YAChar* szFileName, YBoolean append,
                                           HYObject* phWriter) Y_NOEXCEPT;
Y_API YResult YStreamWriterCreateFromFileW(const YWChar* szFileName, YBoolean append,
                                           HYObject* phWriter) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Gives a new reference to a stream writer's stream.
 * @param hWriter The stream writer.  Not NULL.
 * @param[out] phValue Receives the stream (NULL for the null stream writer),
 *        which the caller releases with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL" or "phValue is NULL"; -7 "The object is
 *         not a YStreamWriter". */
Y_API YResult YStreamWriterGetStream(HYObject hWriter, HYStream* phValue) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether a stream writer flushes down to its stream after every
 * write.
 * @param hWriter The stream writer.  Not NULL.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "hWriter is NULL" or "pValue is NULL"; -7 "The object is
 *         not a YStreamWriter". */
Y_API YResult YStreamWriterGetAutoFlush(HYObject hWriter, YBoolean* pValue) Y_NOEXCEPT;
/* A non-zero value flushes at once. */
/** \ingroup streams
 * Sets whether a stream writer flushes down to its stream after every
 * write; turning it on flushes at once.
 * @param hWriter The stream writer.  Not NULL.
 * @param value Non-zero to flush after every write.
 * @return Y_OK; -11 "hWriter is NULL"; -7 "The object is not a
 *         YStreamWriter"; the failures of the flush. */
Y_API YResult YStreamWriterSetAutoFlush(HYObject hWriter, YBoolean value) Y_NOEXCEPT;
/* Stored unchanged: non-zero suppresses the mark, 0 makes the next flush write it. */
/** \ingroup streams
 * Sets whether the encoding's byte-order mark counts as written: non-zero
 * suppresses it, 0 makes the next flush write it.
 * @param hWriter The stream writer.  Not NULL.
 * @param value The flag, stored as it is.
 * @return Y_OK; -11 "hWriter is NULL"; -7 "The object is not a
 *         YStreamWriter". */
Y_API YResult YStreamWriterSetPreambleWritten(HYObject hWriter, YBoolean value) Y_NOEXCEPT;

/** \ingroup streams
 * Gives a new reference to the shared null stream writer, which has no
 * stream, reports Utf16LE and discards everything.
 * @param[out] phWriter Receives the writer, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 for a NULL phWriter (the message names phValue); a
 *         failure to initialise YStreamWriter; -3 once the core's stop has
 *         released it. */
Y_API YResult YStreamWriterGetNull(HYObject* phWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new null stream writer, of the sealed YNullStreamWriter type.
 * @param[out] phWriter Receives the new writer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phWriter is NULL"; -4 when memory runs out. */
Y_API YResult YNullStreamWriterCreate(HYObject* phWriter) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the sealed YNullStreamWriter type for
 * the registry (YTypeRegister calls it through YNullStreamWriterTypeOf).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YNullStreamWriterDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YNullStreamWriter type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YNullStreamWriterTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Stream reader ------------------------------------------------------------ */

/** The type record of YStreamReader, the text reader over a readable
 * YStream. It reads the stream in blocks of up to bufferSize bytes, drops
 * its encoding's own mark at the start of the text and, with detectEncoding,
 * takes the encoding from a mark at the start (UTF-8, UTF-16 and UTF-32 of
 * either byte order; the decision waits while the first bytes may still grow
 * into a longer mark, and is off once any character has been decoded). Bytes
 * are decoded into chars of the ANSI code page (char mode) or UTF-16 units
 * (wide mode); a character split between reads is decoded whole; an
 * incomplete character at the end of the stream is dropped. After a decoding
 * error the bytes stay held and every later read reports the error again. At
 * the end every read reports the end but asks the stream again, so a growing
 * stream is read further. */
typedef struct YStreamReaderTypeRecord_ {
  /** @{ */
  /** The text reader record and the two slots behind YStreamReaderGetStream
   * and GetEncoding. */
  YTextReaderTypeRecord reader;
  YResult (*GetStream)(HYObject hReader, HYStream* phValue);
  YResult (*GetEncoding)(HYObject hReader, YEncoding* pValue);
  /** @} */
} YStreamReaderTypeRecord;

/** \ingroup streams
 * Makes a fresh definition record of the YStreamReader type for the registry
 * (YTypeRegister calls it through YStreamReaderTypeOf; a program has no need
 * to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YStreamReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YStreamReader type, registered on its first use (its static
 * initialisation makes the shared null stream reader).
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register or initialise the type (-7 once
 *         the core's stop has begun, -4). */
Y_API YResult YStreamReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YStreamReader's static initialisation, which the type registry runs once:
 * makes the shared null stream reader.
 * @return Y_OK; the failures of YNullStreamReaderCreate. */
Y_API YResult YStreamReaderInitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YStreamReader's static uninitialisation, which the type registry runs as
 * the core stops: releases the shared null stream reader (a failed release
 * keeps it).
 * @return Y_OK; the failure of the reader's release. */
Y_API YResult YStreamReaderUninitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YStreamReader's instance disposal, which YObjectUnref runs at the last
 * release: frees its buffers and releases the stream.
 * @param hObject The stream reader.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; the failure of the stream's release; -10
 *         "The object is not of the expected type" for an hObject that is not a
 *         stream reader. */
Y_API YResult YStreamReaderDispose(HYObject hObject) Y_NOEXCEPT;

/** \ingroup streams
 * Makes a new stream reader over a readable stream, which it references,
 * decoding from an encoding (or the one a byte-order mark at the start
 * names, with detectEncoding) in blocks of up to a number of bytes; nothing
 * is read at creation.
 * @param hStream The stream, able to read.  Not NULL.
 * @param encoding The encoding of the bytes read.
 * @param detectEncoding Non-zero to take the encoding from a UTF-8, UTF-16 or
 *        UTF-32 byte-order mark at the start.
 * @param bufferSize The block size in bytes, 4 or more.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "phReader is NULL"; -16 "encoding is
 *         an invalid enum value"; -12 "bufferSize is less than four"; -10 "The
 *         specified stream does not support reading"; -4 when memory runs
 *         out; -10 "The object is not of the expected type" for an hStream that
 *         is not a stream. */
Y_API YResult YStreamReaderCreateEx(HYStream hStream, YEncoding encoding, YBoolean detectEncoding,
                                    YSizeType bufferSize, HYObject* phReader) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new stream reader over a readable stream with a 1,024-byte
 * buffer: YStreamReaderCreateEx with that size.
 * @param hStream The stream, able to read.  Not NULL.
 * @param encoding The encoding of the bytes read.
 * @param detectEncoding Non-zero to take the encoding from a byte-order mark
 *        at the start.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateEx; -10 "The object is not
 *         of the expected type" for an hStream that is not a stream. */
Y_API YResult YStreamReaderCreateWithEncoding(HYStream hStream, YEncoding encoding, YBoolean detectEncoding,
                                              HYObject* phReader) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new stream reader over a readable stream in Utf8, with detection
 * and a 1,024-byte buffer: YStreamReaderCreateEx with those.
 * @param hStream The stream, able to read.  Not NULL.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateEx; -10 "The object is not
 *         of the expected type" for an hStream that is not a stream. */
Y_API YResult YStreamReaderCreate(HYStream hStream, HYObject* phReader) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new stream reader over a file it opens for reading (sharing Read,
 * a 4,096-byte file buffer); the file is opened first, the reader's
 * arguments checked after.  The reader owns the file stream; releasing it
 * closes the file.
 * @param hFileName The file's path.
 * @param encoding The encoding of the bytes read.
 * @param detectEncoding Non-zero to take the encoding from a byte-order mark
 *        at the start.
 * @param bufferSize The block size in bytes, 4 or more.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YFileStreamCreate (-10 for a NULL, empty or
 *         unusable path; -21 for a missing file, -19 for a missing directory,
 *         -24 for denied access); then those of YStreamReaderCreateEx. */
Y_API YResult YStreamReaderCreateFromFileEx(HYString hFileName, YEncoding encoding, YBoolean detectEncoding,
                                            YSizeType bufferSize, HYObject* phReader) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Makes a new stream reader over a file named by a NUL-terminated char (A)
 * or UTF-16 (W) path, as YStreamReaderCreateFromFileEx.
 * @param szFileName The file's path.
 * @param encoding The encoding of the bytes read.
 * @param detectEncoding Non-zero to take the encoding from a byte-order mark
 *        at the start.
 * @param bufferSize The block size in bytes, 4 or more.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx. */
Y_API YResult YStreamReaderCreateFromFileExA(const YAChar* szFileName, YEncoding encoding, YBoolean detectEncoding,
                                             YSizeType bufferSize, HYObject* phReader) Y_NOEXCEPT;
Y_API YResult YStreamReaderCreateFromFileExW(const YWChar* szFileName, YEncoding encoding, YBoolean detectEncoding,
                                             YSizeType bufferSize, HYObject* phReader) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Makes a new stream reader over a file with a 1,024-byte buffer:
 * YStreamReaderCreateFromFileEx with that size.
 * @param hFileName The file's path.
 * @param encoding The encoding of the bytes read.
 * @param detectEncoding Non-zero to take the encoding from a byte-order mark
 *        at the start.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx. */
Y_API YResult YStreamReaderCreateFromFileWithEncoding(HYString hFileName, YEncoding encoding,
                                                      YBoolean detectEncoding, HYObject* phReader) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Makes a new stream reader over a file named by a NUL-terminated char (A)
 * or UTF-16 (W) path, as YStreamReaderCreateFromFileWithEncoding.
 * @param szFileName The file's path.
 * @param encoding The encoding of the bytes read.
 * @param detectEncoding Non-zero to take the encoding from a byte-order mark
 *        at the start.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx. */
Y_API YResult YStreamReaderCreateFromFileWithEncodingA(const YAChar* szFileName, YEncoding encoding,
                                                       YBoolean detectEncoding, HYObject* phReader) Y_NOEXCEPT;
Y_API YResult YStreamReaderCreateFromFileWithEncodingW(const YWChar* szFileName, YEncoding encoding,
                                                       YBoolean detectEncoding, HYObject* phReader) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Makes a new stream reader over a file in Utf8, with detection and a
 * 1,024-byte buffer: YStreamReaderCreateFromFileEx with those.
 * @param hFileName The file's path.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx. */
Y_API YResult YStreamReaderCreateFromFile(HYString hFileName, HYObject* phReader) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Makes a new stream reader over a file named by a NUL-terminated char (A)
 * or UTF-16 (W) path, as YStreamReaderCreateFromFile.
 * @param szFileName The file's path.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx. */
Y_API YResult YStreamReaderCreateFromFileA(const YAChar* szFileName, HYObject* phReader) Y_NOEXCEPT;
Y_API YResult YStreamReaderCreateFromFileW(const YWChar* szFileName, HYObject* phReader) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Gives a new reference to a stream reader's stream.
 * @param hReader The stream reader.  Not NULL.
 * @param[out] phValue Receives the stream (NULL for the null stream reader),
 *        which the caller releases with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "phValue is NULL"; -7 "The object is
 *         not a YStreamReader". */
Y_API YResult YStreamReaderGetStream(HYObject hReader, HYStream* phValue) Y_NOEXCEPT;
/* The encoding in use (after detection, the detected one). */
/** \ingroup streams
 * Gives the encoding a stream reader decodes from: after detection, the
 * detected one.
 * @param hReader The stream reader.  Not NULL.
 * @param[out] pValue Receives the encoding.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -7 "The object is
 *         not a YStreamReader". */
Y_API YResult YStreamReaderGetEncoding(HYObject hReader, YEncoding* pValue) Y_NOEXCEPT;
/* False while decoded characters are left or before the first read; else
 * whether the stream gives no further character. */
/** \ingroup streams
 * Tells whether a stream reader's stream gives no further character: 0
 * while decoded characters are left or before the first read, else whether
 * a fresh read of the stream gives none (that read's characters are kept).
 * @param hReader The stream reader.  Not NULL.
 * @param[out] pValue Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -7 "The object is
 *         not a YStreamReader"; the failures of the stream's read and of the
 *         decoding (-13). */
Y_API YResult YStreamReaderIsEndOfStream(HYObject hReader, YBoolean* pValue) Y_NOEXCEPT;

/** \ingroup streams
 * Gives a new reference to the shared null stream reader, always at its
 * end, without a stream, reporting Utf16LE.
 * @param[out] phReader Receives the reader, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 for a NULL phReader (the message names phValue); a
 *         failure to initialise YStreamReader; -3 once the core's stop has
 *         released it. */
Y_API YResult YStreamReaderGetNull(HYObject* phReader) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new null stream reader, of the sealed YNullStreamReader type.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phReader is NULL"; -4 when memory runs out. */
Y_API YResult YNullStreamReaderCreate(HYObject* phReader) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the sealed YNullStreamReader type for
 * the registry (YTypeRegister calls it through YNullStreamReaderTypeOf).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YNullStreamReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YNullStreamReader type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YNullStreamReaderTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- File stream ------------------------------------------------------------ */

/** \ingroup streams
 * Makes a fresh definition record of the sealed YFileStream type for the
 * registry (YTypeRegister calls it through YFileStreamTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YFileStreamDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out YFileStream, the buffered stream over a platform file handle,
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YFileStreamTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's instance disposal, which YObjectUnref runs at the last
 * release: writes what waits in the buffer, then frees it and closes an
 * owned handle in every case.
 * @param hObject The file stream.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; the first failure of the write or the
 *         close (the system's error, mapped); -10 "The object is not of the
 *         expected type" for an hObject that is not a file stream. */
Y_API YResult YFileStreamDisposeInstance(HYObject hObject) Y_NOEXCEPT;
/** \ingroup streams
 * Opens a file as a new file stream with one buffer of a size (reads and
 * writes of at least its size go straight to the file); the mode's creation
 * rule applies: CreateNew a new file, Create made or emptied, Open must
 * exist, OpenOrCreate, Truncate must exist and is emptied, Append made or
 * opened and kept at its end.  The stream can read and write as access says
 * and seek for disk files only.
 * @param hPath The file's path, as YPathValidate accepts it.
 * @param mode How the file is opened.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param share What other openers of the file may do.
 * @param bufferSize The buffer's size in bytes, 1 to 2,147,483,647.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure.  Not NULL.
 * @return Y_OK; -10 "The specified path is NULL, empty string or white
 *         space" or "The specified path has embedded NULL characters"; -11
 *         "phStream is NULL"; -12 "bufferSize is less than one" or
 *         "bufferSize is greater than 2147483647"; -16 "mode is an invalid
 *         enum value", "access ..." or "share ..."; -10 "file mode
 *         yfmCreateNew is not compatible with access mode yfaRead", "mode
 *         yfmTruncate specified with access other than yfaWrite" or "mode
 *         yfmAppend can only be specified with access yfaWrite"; the system's
 *         failure to open the file with the path as parameter name (its error
 *         2 gives -21, 3 gives -19, 5 and 32 give -24); -4 when memory runs
 *         out. */
Y_API YResult YFileStreamCreateEx(HYString hPath, YFileMode mode, YFileAccess access, YFileShare share,
                                  YSizeType bufferSize, HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens a file named by a NUL-terminated char (A) or UTF-16 (W) path as a
 * new file stream, as YFileStreamCreateEx.
 * @param szPath The file's path.
 * @param mode How the file is opened.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param share What other openers of the file may do.
 * @param bufferSize The buffer's size in bytes, 1 to 2,147,483,647.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx. */
Y_API YResult YFileStreamCreateExA(const YAChar* szPath, YFileMode mode, YFileAccess access, YFileShare share,
                                   YSizeType bufferSize, HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileStreamCreateExW(const YWChar* szPath, YFileMode mode, YFileAccess access, YFileShare share,
                                   YSizeType bufferSize, HYStream* phStream) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Opens a file as a new file stream with a 4,096-byte buffer:
 * YFileStreamCreateEx with that size.
 * @param hPath The file's path.
 * @param mode How the file is opened.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param share What other openers of the file may do.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx. */
Y_API YResult YFileStreamCreateWithShare(HYString hPath, YFileMode mode, YFileAccess access, YFileShare share,
                                         HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens a file named by a NUL-terminated char (A) or UTF-16 (W) path as a
 * new file stream, as YFileStreamCreateWithShare.
 * @param szPath The file's path.
 * @param mode How the file is opened.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param share What other openers of the file may do.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx. */
Y_API YResult YFileStreamCreateWithShareA(const YAChar* szPath, YFileMode mode, YFileAccess access,
                                          YFileShare share, HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileStreamCreateWithShareW(const YWChar* szPath, YFileMode mode, YFileAccess access,
                                          YFileShare share, HYStream* phStream) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Opens a file as a new file stream with a 4,096-byte buffer, sharing Read,
 * with the access the mode implies: Write for Append, Read for Open,
 * ReadWrite otherwise.
 * @param hPath The file's path.
 * @param mode How the file is opened.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx. */
Y_API YResult YFileStreamCreate(HYString hPath, YFileMode mode, HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens a file named by a NUL-terminated char (A) or UTF-16 (W) path as a
 * new file stream, as YFileStreamCreate.
 * @param szPath The file's path.
 * @param mode How the file is opened.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx. */
Y_API YResult YFileStreamCreateA(const YAChar* szPath, YFileMode mode, HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileStreamCreateW(const YWChar* szPath, YFileMode mode, HYStream* phStream) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Opens a file as a new file stream with a 4,096-byte buffer and an access,
 * sharing Read (nothing when access is exactly Write).
 * @param hPath The file's path.
 * @param mode How the file is opened.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx. */
Y_API YResult YFileStreamCreateWithAccess(HYString hPath, YFileMode mode, YFileAccess access,
                                          HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens a file named by a NUL-terminated char (A) or UTF-16 (W) path as a
 * new file stream, as YFileStreamCreateWithAccess.
 * @param szPath The file's path.
 * @param mode How the file is opened.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx. */
Y_API YResult YFileStreamCreateWithAccessA(const YAChar* szPath, YFileMode mode, YFileAccess access,
                                           HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileStreamCreateWithAccessW(const YWChar* szPath, YFileMode mode, YFileAccess access,
                                           HYStream* phStream) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Makes a new file stream over an open platform handle, with a buffer of a
 * size; a seekable handle starts where its file pointer stands.  The handle
 * is exposed: before relying on the file pointer the stream checks that
 * nobody moved it, adopts the new place when somebody did, and fails with
 * -14 "Stream position has changed externally" when bytes were waiting
 * (they are dropped).
 * @param handle The handle.  Not NULL nor the invalid handle value.
 * @param ownsHandle Non-zero (bit 0) to close the handle at the stream's
 *        disposal; a handle whose stream could not be made stays open.
 * @param access yfaRead, yfaWrite or yfaReadWrite: what the stream can do.
 * @param bufferSize The buffer's size in bytes, 1 to 2,147,483,647.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -16 "access is an invalid enum value"; -12 "bufferSize is
 *         less than one" or "bufferSize is greater than 2147483647"; -11
 *         "phStream is NULL" or "handle is NULL"; -10 "handle is invalid"; the
 *         system's failure to ask the handle's kind or position, mapped; -4
 *         when memory runs out. */
Y_API YResult YFileStreamCreateFromHandleEx(void* handle, YBoolean ownsHandle, YFileAccess access,
                                            YSizeType bufferSize, HYStream* phStream) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new file stream over an open platform handle with a 4,096-byte
 * buffer: YFileStreamCreateFromHandleEx with that size.
 * @param handle The handle.  Not NULL nor the invalid handle value.
 * @param ownsHandle Non-zero to close the handle at the stream's disposal.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param[out] phStream Receives the new stream, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateFromHandleEx. */
Y_API YResult YFileStreamCreateFromHandle(void* handle, YBoolean ownsHandle, YFileAccess access,
                                          HYStream* phStream) Y_NOEXCEPT;
/** \ingroup streams
 * Gives a file stream's platform handle itself (its ownership does not
 * change); the stream is exposed from then on, as an adopted handle is.
 * @param hFileStream A file stream (another kind of stream is refused).  Not
 *        NULL.
 * @param[out] phValue Receives the handle.  Not NULL.
 * @return Y_OK; -11 "hFileStream is NULL" or "phValue is NULL"; -10 "The
 *         object is not of the expected type" for another kind of stream. */
Y_API YResult YFileStreamGetHandle(HYStream hFileStream, void** phValue) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's Flush slot (reached through YStreamFlush): writes what waits
 * in the buffer, or gives unread buffered bytes back to the file pointer; it
 * does not ask the system to commit the file to the disk.
 * @param hStream A file stream (another kind of stream is refused).
 *        Not NULL.
 * @return Y_OK; -11 "hStream is NULL"; -14 "Not all bytes were written to
 *         the file" or "Stream position has changed externally"; the system's
 *         write or seek failure, mapped; -10 "The object is not of the expected
 *         type" for an hStream that is not a file stream. */
Y_API YResult YFileStreamFlush(HYStream hStream) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's GetLength slot (reached through YStreamGetLength): the
 * file's size, with bytes waiting in the buffer counted.
 * @param hStream A file stream (another kind of stream is refused).
 *        Not NULL.
 * @param[out] pValue Receives the length.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -6 "The specified
 *         stream does not support seeking"; the system's failure, mapped; -10
 *         "The object is not of the expected type" for an hStream that is not a
 *         file stream. */
Y_API YResult YFileStreamGetLength(HYStream hStream, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's SetLength slot (reached through YStreamSetLength): cuts or
 * extends the file.
 * @param hStream A file stream (another kind of stream is refused).
 *        Not NULL.
 * @param value The new length, 0 or more.
 * @return Y_OK; -11 "hStream is NULL"; -12 "value is less than zero"; -6 "The
 *         specified stream does not support seeking" or "... writing"; -14
 *         "New length lower than append position" for an Append stream; the
 *         system's failure, mapped; -10 "The object is not of the expected
 *         type" for an hStream that is not a file stream. */
Y_API YResult YFileStreamSetLength(HYStream hStream, YInt64 value) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's GetPosition slot (reached through YStreamGetPosition).
 * @param hStream A file stream (another kind of stream is refused).
 *        Not NULL.
 * @param[out] pValue Receives the position.  Not NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -6 "The specified
 *         stream does not support seeking"; -14 "Stream position has changed
 *         externally" for an exposed handle moved with bytes waiting; the
 *         system's failure, mapped; -10 "The object is not of the expected
 *         type" for an hStream that is not a file stream. */
Y_API YResult YFileStreamGetPosition(HYStream hStream, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's SetPosition slot (reached through YStreamSetPosition); a
 * position past the end is allowed and, unlike YFileStreamSeek, so is one
 * before an Append stream's starting point.
 * @param hStream A file stream (another kind of stream is refused).
 *        Not NULL.
 * @param value The new position, 0 or more.
 * @return Y_OK; -11 "hStream is NULL"; -12 "value is less than zero"; -6 "The
 *         specified stream does not support seeking"; the system's failure,
 *         mapped; -10 "The object is not of the expected type" for an hStream
 *         that is not a file stream. */
Y_API YResult YFileStreamSetPosition(HYStream hStream, YInt64 value) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's Seek slot (reached through YStreamSeek).
 * @param hStream A file stream (another kind of stream is refused).
 *        Not NULL.
 * @param offset The offset in bytes.
 * @param origin Where it counts from.
 * @return Y_OK; -11 "hStream is NULL"; -6 "The specified stream does not
 *         support seeking"; -10 "origin is invalid"; -14 "Seek to position
 *         before append starting point" for an Append stream; the system's
 *         failure (a position before the start included), mapped; -10 "The
 *         object is not of the expected type" for an hStream that is not a file
 *         stream. */
Y_API YResult YFileStreamSeek(HYStream hStream, YInt64 offset, YSeekOrigin origin) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's ReadByte slot (reached through YStreamReadByte).
 * @param hStream A file stream (another kind of stream is refused).
 *        Not NULL.
 * @param[out] pValue Receives the byte, or -1 at the end of the file.  Not
 *        NULL.
 * @return Y_OK; -11 "hStream is NULL" or "pValue is NULL"; -6 "The specified
 *         stream does not support reading"; the system's read failure,
 *         mapped; -10 "The object is not of the expected type" for an hStream
 *         that is not a file stream. */
Y_API YResult YFileStreamReadByte(HYStream hStream, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's Read slot (reached through YStreamRead).
 * @param hStream A file stream (another kind of stream is refused).
 *        Not NULL.
 * @param[out] pBuffer The buffer; NULL only when bufferSize is 0.
 * @param bufferSize The most bytes read.
 * @param[out] pSizeRead Receives the bytes read, 0 at the end of the file.
 *        Not NULL.
 * @return Y_OK; -11 "hStream is NULL", "pBuffer is NULL" or "pSizeRead is
 *         NULL"; -6 "The specified stream does not support reading"; the
 *         system's read failure, mapped; -10 "The object is not of the expected
 *         type" for an hStream that is not a file stream. */
Y_API YResult YFileStreamRead(HYStream hStream, void* pBuffer, YSizeType bufferSize, YSizeType* pSizeRead) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's WriteByte slot (reached through YStreamWriteByte): the byte
 * waits in the buffer until it fills or is flushed.
 * @param hStream A file stream (another kind of stream is refused).
 *        Not NULL.
 * @param value The byte.
 * @return Y_OK; -11 "hStream is NULL"; -6 "The specified stream does not
 *         support writing"; the system's write failure, mapped; -10 "The object
 *         is not of the expected type" for an hStream that is not a file
 *         stream. */
Y_API YResult YFileStreamWriteByte(HYStream hStream, YUInt8 value) Y_NOEXCEPT;
/** \ingroup streams
 * YFileStream's Write slot (reached through YStreamWrite).
 * @param hStream A file stream (another kind of stream is refused).
 *        Not NULL.
 * @param[in] pBuffer The bytes; NULL only when bufferSize is 0.
 * @param bufferSize The number of bytes.
 * @return Y_OK; -11 "hStream is NULL" or "pBuffer is NULL"; -6 "The
 *         specified stream does not support writing"; -14 "Not all bytes were
 *         written to the file"; the system's write failure, mapped; -10 "The
 *         object is not of the expected type" for an hStream that is not a file
 *         stream. */
Y_API YResult YFileStreamWrite(HYStream hStream, const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;

/* ---- File operations ---------------------------------------------------------- */

/** The attributes of a path that the library reports (flags, prefix "YFAT"). */
typedef enum YFileAttributes_ Y_ENUM_BASE {
  yfatNone = 0,
  yfatDirectory = 1
} YFileAttributes;

/* YFile's functions: every path comes as a string, a char text (A) and a
 * wide text (W), and is validated (YPathValidate) except by YFileExists.
 * Streams and buffers handed out are new references (YObjectUnref); on
 * failure the out-parameter is NULL.  Objects made inside are released
 * before returning, and a failed release (a final write) is reported when
 * nothing failed before. */

/** \ingroup streams
 * Makes a fresh definition record of the YFileAttributes flags type for the
 * registry (YTypeRegister calls it through YFileAttributesTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be allocated. */
Y_API YResult YFileAttributesDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YFileAttributes flags type (names "None" and "Directory",
 * prefix "YFAT"), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YFileAttributesTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Turns the platform's attribute bits into the library's: yfatDirectory when
 * the directory bit (0x10) is set, else yfatNone. Records no error.
 * @param attributes The platform's attribute bits.
 * @return yfatDirectory or yfatNone. */
Y_API YFileAttributes YFileAttributesFromWin32(YUInt32 attributes) Y_NOEXCEPT;

/** \ingroup streams
 * Makes a fresh definition record of YFile, a static type without instances
 * that holds the file functions, for the registry (YTypeRegister calls it
 * through YFileTypeOf).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be allocated. */
Y_API YResult YFileDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the static type YFile, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YFileTypeOf(HYType* phType) Y_NOEXCEPT;

/** \ingroup streams
 * Gives the attributes of the file or directory a path names.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[out] pValue Receives yfatDirectory or yfatNone. Not NULL.
 * @return Y_OK; -10 "The specified path is NULL, empty string or white space"
 *         or "The specified path has embedded NULL characters"; -11 "pValue is
 *         NULL"; the system's failure with the path as parameter name: -21 for
 *         a missing file, -19 for a missing directory on the way, -24 for
 *         denied access or a sharing violation. */
Y_API YResult YFileGetAttributes(HYString hPath, YFileAttributes* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Gives the attributes of the file or directory a path names, the path given as
 * a NUL-terminated char (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[out] pValue Receives yfatDirectory or yfatNone. Not NULL.
 * @return Y_OK; -10 "The specified path is NULL, empty string or white space"
 *         or "The specified path has embedded NULL characters"; -11 "pValue is
 *         NULL"; the system's failure with the path as parameter name: -21 for
 *         a missing file, -19 for a missing directory on the way, -24 for
 *         denied access or a sharing violation. */
Y_API YResult YFileGetAttributesA(const YAChar* szPath, YFileAttributes* pValue) Y_NOEXCEPT;
Y_API YResult YFileGetAttributesW(const YWChar* szPath, YFileAttributes* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Tells whether a file (not a directory) is there; a path that cannot name one
 * (NULL, empty, with an embedded zero, missing, unreachable) gives 0 and
 * nothing is reported.
 * @param hPath The path.
 * @param[out] pValue Receives 1 or 0. Not NULL.
 * @return Y_OK; -11 "pValue is NULL". */
Y_API YResult YFileExists(HYString hPath, YBoolean* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Tells whether a file (not a directory) is there, the path given as a
 * NUL-terminated char (A) or UTF-16 (W) text, as YFileExists.
 * @param szPath The path.
 * @param[out] pValue Receives 1 or 0. Not NULL.
 * @return Y_OK; -11 "pValue is NULL". */
Y_API YResult YFileExistsA(const YAChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YFileExistsW(const YWChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Deletes a file.
 * @param hPath The path, as YPathValidate accepts it.
 * @return Y_OK; -10 "The specified path is NULL, empty string or white space"
 *         or "The specified path has embedded NULL characters"; the system's
 *         failure with the path as parameter name (-21, -19, -24, as
 *         YFileGetAttributes). */
Y_API YResult YFileDelete(HYString hPath) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Deletes a file, the path given as a NUL-terminated char (A) or UTF-16 (W)
 * text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @return Y_OK; -10 "The specified path is NULL, empty string or white space"
 *         or "The specified path has embedded NULL characters"; the system's
 *         failure with the path as parameter name (-21, -19, -24, as
 *         YFileGetAttributes). */
Y_API YResult YFileDeleteA(const YAChar* szPath) Y_NOEXCEPT;
Y_API YResult YFileDeleteW(const YWChar* szPath) Y_NOEXCEPT;
/** @} */

/** \ingroup streams
 * Opens a file as a new file stream, as YFileStreamCreate (a 4,096-byte buffer,
 * sharing Read, the access the mode implies).
 * @param hPath The path, as YPathValidate accepts it.
 * @param mode How the file is opened.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the modes' and access' -10 and -16, the system's failure to open the
 *         file with the path as parameter name: -21, -19, -24 and the like); -4
 *         when memory runs out. */
Y_API YResult YFileOpen(HYString hPath, YFileMode mode, HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens a file as a new file stream, as YFileStreamCreate (a 4,096-byte buffer,
 * sharing Read, the access the mode implies), the path given as a
 * NUL-terminated char (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param mode How the file is opened.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the modes' and access' -10 and -16, the system's failure to open the
 *         file with the path as parameter name: -21, -19, -24 and the like); -4
 *         when memory runs out. */
Y_API YResult YFileOpenA(const YAChar* szPath, YFileMode mode, HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileOpenW(const YWChar* szPath, YFileMode mode, HYStream* phStream) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Opens a file as a new file stream with an access, as
 * YFileStreamCreateWithAccess.
 * @param hPath The path, as YPathValidate accepts it.
 * @param mode How the file is opened.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the modes' and access' -10 and -16, the system's failure to open the
 *         file with the path as parameter name: -21, -19, -24 and the like); -4
 *         when memory runs out. */
Y_API YResult YFileOpenWithAccess(HYString hPath, YFileMode mode, YFileAccess access, HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens a file as a new file stream with an access, as
 * YFileStreamCreateWithAccess, the path given as a NUL-terminated char (A) or
 * UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param mode How the file is opened.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the modes' and access' -10 and -16, the system's failure to open the
 *         file with the path as parameter name: -21, -19, -24 and the like); -4
 *         when memory runs out. */
Y_API YResult YFileOpenWithAccessA(const YAChar* szPath, YFileMode mode, YFileAccess access,
                                   HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileOpenWithAccessW(const YWChar* szPath, YFileMode mode, YFileAccess access,
                                   HYStream* phStream) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Opens a file as a new file stream with an access and a sharing, as
 * YFileStreamCreateWithShare.
 * @param hPath The path, as YPathValidate accepts it.
 * @param mode How the file is opened.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param share What other openers of the file may do.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the modes' and access' -10 and -16, the system's failure to open the
 *         file with the path as parameter name: -21, -19, -24 and the like); -4
 *         when memory runs out. */
Y_API YResult YFileOpenWithShare(HYString hPath, YFileMode mode, YFileAccess access, YFileShare share,
                                 HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens a file as a new file stream with an access and a sharing, as
 * YFileStreamCreateWithShare, the path given as a NUL-terminated char (A) or
 * UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param mode How the file is opened.
 * @param access yfaRead, yfaWrite or yfaReadWrite.
 * @param share What other openers of the file may do.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the modes' and access' -10 and -16, the system's failure to open the
 *         file with the path as parameter name: -21, -19, -24 and the like); -4
 *         when memory runs out. */
Y_API YResult YFileOpenWithShareA(const YAChar* szPath, YFileMode mode, YFileAccess access, YFileShare share,
                                  HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileOpenWithShareW(const YWChar* szPath, YFileMode mode, YFileAccess access, YFileShare share,
                                  HYStream* phStream) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Creates a file, or empties it, as a new file stream (Create, ReadWrite,
 * sharing Read, a 4,096-byte buffer).
 * @param hPath The path, as YPathValidate accepts it.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the system's failure to open the file with the path as parameter
 *         name: -19, -24 and the like); -4 when memory runs out. */
Y_API YResult YFileCreate(HYString hPath, HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, as a new file stream (Create, ReadWrite,
 * sharing Read, a 4,096-byte buffer), the path given as a NUL-terminated char
 * (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the system's failure to open the file with the path as parameter
 *         name: -19, -24 and the like); -4 when memory runs out. */
Y_API YResult YFileCreateA(const YAChar* szPath, HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileCreateW(const YWChar* szPath, HYStream* phStream) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Creates a file, or empties it, as a new file stream with a buffer of a size
 * (Create, ReadWrite, no sharing).
 * @param hPath The path, as YPathValidate accepts it.
 * @param bufferSize The buffer's size in bytes, 1 to 2,147,483,647.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; -12 "bufferSize is less than one" or "bufferSize is greater
 *         than 2147483647"; the failures of YFileStreamCreateEx (-10 for an
 *         unusable path, the system's failure to open the file with the path as
 *         parameter name: -19, -24 and the like); -4 when memory runs out. */
Y_API YResult YFileCreateWithBufferSize(HYString hPath, YSizeType bufferSize, HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, as a new file stream with a buffer of a size
 * (Create, ReadWrite, no sharing), the path given as a NUL-terminated char (A)
 * or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param bufferSize The buffer's size in bytes, 1 to 2,147,483,647.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; -12 "bufferSize is less than one" or "bufferSize is greater
 *         than 2147483647"; the failures of YFileStreamCreateEx (-10 for an
 *         unusable path, the system's failure to open the file with the path as
 *         parameter name: -19, -24 and the like); -4 when memory runs out. */
Y_API YResult YFileCreateWithBufferSizeA(const YAChar* szPath, YSizeType bufferSize, HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileCreateWithBufferSizeW(const YWChar* szPath, YSizeType bufferSize, HYStream* phStream) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Opens an existing file for reading as a new file stream (Open, Read, sharing
 * Read, a 4,096-byte buffer).
 * @param hPath The path, as YPathValidate accepts it.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the system's failure to open the file with the path as parameter
 *         name: -21, -19, -24 and the like); -4 when memory runs out. */
Y_API YResult YFileOpenRead(HYString hPath, HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens an existing file for reading as a new file stream (Open, Read, sharing
 * Read, a 4,096-byte buffer), the path given as a NUL-terminated char (A) or
 * UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the system's failure to open the file with the path as parameter
 *         name: -21, -19, -24 and the like); -4 when memory runs out. */
Y_API YResult YFileOpenReadA(const YAChar* szPath, HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileOpenReadW(const YWChar* szPath, HYStream* phStream) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Opens a file for writing as a new file stream, making it when missing
 * (OpenOrCreate, Write, no sharing, a 4,096-byte buffer); the position is at
 * its start.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the system's failure to open the file with the path as parameter
 *         name: -19, -24 and the like); -4 when memory runs out. */
Y_API YResult YFileOpenWrite(HYString hPath, HYStream* phStream) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens a file for writing as a new file stream, making it when missing
 * (OpenOrCreate, Write, no sharing, a 4,096-byte buffer); the position is at
 * its start, the path given as a NUL-terminated char (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[out] phStream Receives the new file stream, which the caller releases
 *        with YObjectUnref (closing the file); NULL on failure. Not NULL.
 * @return Y_OK; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the system's failure to open the file with the path as parameter
 *         name: -19, -24 and the like); -4 when memory runs out. */
Y_API YResult YFileOpenWriteA(const YAChar* szPath, HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YFileOpenWriteW(const YWChar* szPath, HYStream* phStream) Y_NOEXCEPT;
/** @} */

/** \ingroup streams
 * Reads a whole file into a new YBuffer of its length.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[out] phContent Receives the new buffer, which the caller releases with
 *        YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 "phContent is NULL"; the failures of YFileStreamCreateEx
 *         (-10 for an unusable path, the system's failure to open the file with
 *         the path as parameter name: -21, -19, -24 and the like); -6 "The
 *         specified stream does not support seeking" for a device or a pipe,
 *         which has no length; -4 when memory runs out; -15 for a file that
 *         delivers fewer bytes than its length; -8 for a length past the
 *         address space (only where YSizeType is narrower than YInt64). */
Y_API YResult YFileReadAllBytes(HYString hPath, HYObject* phContent) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Reads a whole file into a new YBuffer of its length, the path given as a
 * NUL-terminated char (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[out] phContent Receives the new buffer, which the caller releases with
 *        YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 "phContent is NULL"; the failures of YFileStreamCreateEx
 *         (-10 for an unusable path, the system's failure to open the file with
 *         the path as parameter name: -21, -19, -24 and the like); -6 "The
 *         specified stream does not support seeking" for a device or a pipe,
 *         which has no length; -4 when memory runs out; -15 for a file that
 *         delivers fewer bytes than its length; -8 for a length past the
 *         address space (only where YSizeType is narrower than YInt64). */
Y_API YResult YFileReadAllBytesA(const YAChar* szPath, HYObject* phContent) Y_NOEXCEPT;
Y_API YResult YFileReadAllBytesW(const YWChar* szPath, HYObject* phContent) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Creates a file, or empties it, with bytes; the block is checked before the
 * file is opened, so a refused block leaves an existing file as it was.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[in] pBuffer The bytes; NULL only when bufferSize is 0.
 * @param bufferSize The number of bytes.
 * @return Y_OK; -10 for an unusable path (as YPathValidate); -11 "pBuffer is
 *         NULL"; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the system's failure to open the file with the path as parameter
 *         name: -19, -24 and the like); -4 when memory runs out; the failures
 *         of the write and the close. */
Y_API YResult YFileWriteAllBytes(HYString hPath, const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, with bytes; the block is checked before the
 * file is opened, so a refused block leaves an existing file as it was, the
 * path given as a NUL-terminated char (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[in] pBuffer The bytes; NULL only when bufferSize is 0.
 * @param bufferSize The number of bytes.
 * @return Y_OK; -10 for an unusable path (as YPathValidate); -11 "pBuffer is
 *         NULL"; the failures of YFileStreamCreateEx (-10 for an unusable path,
 *         the system's failure to open the file with the path as parameter
 *         name: -19, -24 and the like); -4 when memory runs out; the failures
 *         of the write and the close. */
Y_API YResult YFileWriteAllBytesA(const YAChar* szPath, const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
Y_API YResult YFileWriteAllBytesW(const YWChar* szPath, const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Creates a file, or empties it, with the whole memory of a YBuffer; the buffer
 * is checked before the file is opened.
 * @param hPath The path, as YPathValidate accepts it.
 * @param hBuffer The YBuffer. Not NULL.
 * @return Y_OK; -10 for an unusable path; -11 "hBuffer is NULL"; the failures
 *         of YFileStreamCreateEx (-10 for an unusable path, the system's
 *         failure to open the file with the path as parameter name: -19, -24
 *         and the like); -4 when memory runs out; the failures of the write and
 *         the close; -10 "The object is not of the expected type" for an
 *         hBuffer that is not a buffer. */
Y_API YResult YFileWriteAllBytesFromBuffer(HYString hPath, HYObject hBuffer) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, with the whole memory of a YBuffer; the buffer
 * is checked before the file is opened, the path given as a NUL-terminated char
 * (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param hBuffer The YBuffer. Not NULL.
 * @return Y_OK; -10 for an unusable path; -11 "hBuffer is NULL"; the failures
 *         of YFileStreamCreateEx (-10 for an unusable path, the system's
 *         failure to open the file with the path as parameter name: -19, -24
 *         and the like); -4 when memory runs out; the failures of the write and
 *         the close; -10 "The object is not of the expected type" for an
 *         hBuffer that is not a buffer. */
Y_API YResult YFileWriteAllBytesFromBufferA(const YAChar* szPath, HYObject hBuffer) Y_NOEXCEPT;
Y_API YResult YFileWriteAllBytesFromBufferW(const YWChar* szPath, HYObject hBuffer) Y_NOEXCEPT;
/** @} */

/** \ingroup streams
 * Opens a file as a new stream reader: UTF-8 with detection of a byte-order
 * mark, a 1,024-byte buffer, the file opened Open, Read, sharing Read
 * (YStreamReaderCreateFromFile).
 * @param hPath The path, as YPathValidate accepts it.
 * @param[out] phReader Receives the new stream reader, which the caller
 *        releases with YObjectUnref (closing the file); NULL on failure. Not
 *        NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx. */
Y_API YResult YFileOpenText(HYString hPath, HYObject* phReader) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens a file as a new stream reader: UTF-8 with detection of a byte-order
 * mark, a 1,024-byte buffer, the file opened Open, Read, sharing Read
 * (YStreamReaderCreateFromFile), the path given as a NUL-terminated char (A) or
 * UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[out] phReader Receives the new stream reader, which the caller
 *        releases with YObjectUnref (closing the file); NULL on failure. Not
 *        NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx. */
Y_API YResult YFileOpenTextA(const YAChar* szPath, HYObject* phReader) Y_NOEXCEPT;
Y_API YResult YFileOpenTextW(const YWChar* szPath, HYObject* phReader) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Opens a file to add text at its end as a new stream writer (UTF-16LE, a
 * 1,024-byte buffer, the file made when missing, Write, sharing Read); a file
 * that has content gets no second byte-order mark.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[out] phWriter Receives the new stream writer, which the caller
 *        releases with YObjectUnref (flushing and closing the file); NULL on
 *        failure. Not NULL.
 * @return Y_OK; the failures of YStreamWriterCreateFromFileEx. */
Y_API YResult YFileAppendText(HYString hPath, HYObject* phWriter) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Opens a file to add text at its end as a new stream writer (UTF-16LE, a
 * 1,024-byte buffer, the file made when missing, Write, sharing Read); a file
 * that has content gets no second byte-order mark, the path given as a
 * NUL-terminated char (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[out] phWriter Receives the new stream writer, which the caller
 *        releases with YObjectUnref (flushing and closing the file); NULL on
 *        failure. Not NULL.
 * @return Y_OK; the failures of YStreamWriterCreateFromFileEx. */
Y_API YResult YFileAppendTextA(const YAChar* szPath, HYObject* phWriter) Y_NOEXCEPT;
Y_API YResult YFileAppendTextW(const YWChar* szPath, HYObject* phWriter) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Creates a file, or empties it, as a new stream writer (UTF-16LE with its
 * byte-order mark, a 1,024-byte buffer, Write, sharing Read).
 * @param hPath The path, as YPathValidate accepts it.
 * @param[out] phWriter Receives the new stream writer, which the caller
 *        releases with YObjectUnref (flushing and closing the file); NULL on
 *        failure. Not NULL.
 * @return Y_OK; the failures of YStreamWriterCreateFromFileEx. */
Y_API YResult YFileCreateText(HYString hPath, HYObject* phWriter) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, as a new stream writer (UTF-16LE with its
 * byte-order mark, a 1,024-byte buffer, Write, sharing Read), the path given as
 * a NUL-terminated char (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[out] phWriter Receives the new stream writer, which the caller
 *        releases with YObjectUnref (flushing and closing the file); NULL on
 *        failure. Not NULL.
 * @return Y_OK; the failures of YStreamWriterCreateFromFileEx. */
Y_API YResult YFileCreateTextA(const YAChar* szPath, HYObject* phWriter) Y_NOEXCEPT;
Y_API YResult YFileCreateTextW(const YWChar* szPath, HYObject* phWriter) Y_NOEXCEPT;
/** @} */

/** \ingroup streams
 * Reads a whole file as text, UTF-8 with detection of a byte-order mark,
 * decoded to UTF-16 into a new string.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[out] phContent Receives the text as a new string (empty for an empty
 *        file), which the caller releases with YStringUnref; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "phContent is NULL"; the failures of
 *         YStreamReaderCreateFromFileEx and of the reading (-13 for bytes not
 *         valid in the encoding). */
Y_API YResult YFileReadAllText(HYString hPath, HYString* phContent) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Reads a whole file as text, UTF-8 with detection of a byte-order mark,
 * decoded to UTF-16 into a new string, the path given as a NUL-terminated char
 * (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[out] phContent Receives the text as a new string (empty for an empty
 *        file), which the caller releases with YStringUnref; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "phContent is NULL"; the failures of
 *         YStreamReaderCreateFromFileEx and of the reading (-13 for bytes not
 *         valid in the encoding). */
Y_API YResult YFileReadAllTextA(const YAChar* szPath, HYString* phContent) Y_NOEXCEPT;
Y_API YResult YFileReadAllTextW(const YWChar* szPath, HYString* phContent) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Reads a whole file as text in an encoding, decoded to UTF-16 into a new
 * string.
 * @param hPath The path, as YPathValidate accepts it.
 * @param encoding The encoding of the file's bytes.
 * @param detectEncoding Non-zero to take the encoding from a byte-order mark at
 *        the start.
 * @param[out] phContent Receives the text as a new string (empty for an empty
 *        file), which the caller releases with YStringUnref; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "phContent is NULL"; the failures of
 *         YStreamReaderCreateFromFileEx and of the reading (-13 for bytes not
 *         valid in the encoding). */
Y_API YResult YFileReadAllTextWithEncoding(HYString hPath, YEncoding encoding, YBoolean detectEncoding,
                                           HYString* phContent) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Reads a whole file as text in an encoding, decoded to UTF-16 into a new
 * string, the path given as a NUL-terminated char (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param encoding The encoding of the file's bytes.
 * @param detectEncoding Non-zero to take the encoding from a byte-order mark at
 *        the start.
 * @param[out] phContent Receives the text as a new string (empty for an empty
 *        file), which the caller releases with YStringUnref; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "phContent is NULL"; the failures of
 *         YStreamReaderCreateFromFileEx and of the reading (-13 for bytes not
 *         valid in the encoding). */
Y_API YResult YFileReadAllTextWithEncodingA(const YAChar* szPath, YEncoding encoding, YBoolean detectEncoding,
                                            HYString* phContent) Y_NOEXCEPT;
Y_API YResult YFileReadAllTextWithEncodingW(const YWChar* szPath, YEncoding encoding, YBoolean detectEncoding,
                                            HYString* phContent) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Reads a whole file as lines, UTF-8 with detection of a byte-order mark; the
 * file is opened before the out-parameters are checked.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[out] parhContent Receives a new array of new string references, one a
 *        line without its terminator, which the caller releases and frees with
 *        YStringFreeArray (a file ending with a terminator has no empty last
 *        line); NULL for a file without lines.  Not NULL.
 * @param[out] pContentLength Receives the number of lines, 0 for a file
 *        without lines.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx; then -11
 *         "parhContent is NULL" or "pContentLength is NULL"; the failures of
 *         the reading; -4 when memory runs out. */
Y_API YResult YFileReadAllLines(HYString hPath, HYString** parhContent, YInt32* pContentLength) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Reads a whole file as lines, UTF-8 with detection of a byte-order mark; the
 * file is opened before the out-parameters are checked, the path given as a
 * NUL-terminated char (A) or UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[out] parhContent Receives a new array of new string references, one a
 *        line without its terminator, which the caller releases and frees with
 *        YStringFreeArray (a file ending with a terminator has no empty last
 *        line); NULL for a file without lines.  Not NULL.
 * @param[out] pContentLength Receives the number of lines, 0 for a file
 *        without lines.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx; then -11
 *         "parhContent is NULL" or "pContentLength is NULL"; the failures of
 *         the reading; -4 when memory runs out. */
Y_API YResult YFileReadAllLinesA(const YAChar* szPath, HYString** parhContent, YInt32* pContentLength) Y_NOEXCEPT;
Y_API YResult YFileReadAllLinesW(const YWChar* szPath, HYString** parhContent, YInt32* pContentLength) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Reads a whole file as lines in an encoding; the file is opened before the
 * out-parameters are checked.
 * @param hPath The path, as YPathValidate accepts it.
 * @param encoding The encoding of the file's bytes.
 * @param detectEncoding Non-zero to take the encoding from a byte-order mark at
 *        the start.
 * @param[out] parhContent Receives a new array of new string references, one a
 *        line without its terminator, which the caller releases and frees with
 *        YStringFreeArray (a file ending with a terminator has no empty last
 *        line); NULL for a file without lines.  Not NULL.
 * @param[out] pContentLength Receives the number of lines, 0 for a file
 *        without lines.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx; then -11
 *         "parhContent is NULL" or "pContentLength is NULL"; the failures of
 *         the reading; -4 when memory runs out. */
Y_API YResult YFileReadAllLinesWithEncoding(HYString hPath, YEncoding encoding, YBoolean detectEncoding,
                                            HYString** parhContent, YInt32* pContentLength) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Reads a whole file as lines in an encoding; the file is opened before the
 * out-parameters are checked, the path given as a NUL-terminated char (A) or
 * UTF-16 (W) text.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param encoding The encoding of the file's bytes.
 * @param detectEncoding Non-zero to take the encoding from a byte-order mark at
 *        the start.
 * @param[out] parhContent Receives a new array of new string references, one a
 *        line without its terminator, which the caller releases and frees with
 *        YStringFreeArray (a file ending with a terminator has no empty last
 *        line); NULL for a file without lines.  Not NULL.
 * @param[out] pContentLength Receives the number of lines, 0 for a file
 *        without lines.  Not NULL.
 * @return Y_OK; the failures of YStreamReaderCreateFromFileEx; then -11
 *         "parhContent is NULL" or "pContentLength is NULL"; the failures of
 *         the reading; -4 when memory runs out. */
Y_API YResult YFileReadAllLinesWithEncodingA(const YAChar* szPath, YEncoding encoding, YBoolean detectEncoding,
                                             HYString** parhContent, YInt32* pContentLength) Y_NOEXCEPT;
Y_API YResult YFileReadAllLinesWithEncodingW(const YWChar* szPath, YEncoding encoding, YBoolean detectEncoding,
                                             HYString** parhContent, YInt32* pContentLength) Y_NOEXCEPT;
/** @} */

/** \ingroup streams
 * Adds text at the end of a file, made when missing (a file that has content
 * gets no second byte-order mark), UTF-16LE; no line terminator is added.
 * @param hPath The path, as YPathValidate accepts it.
 * @param hContent The text; NULL writes nothing.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileAppendAllText(HYString hPath, HYString hContent) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Adds text at the end of a file, made when missing (a file that has content
 * gets no second byte-order mark), UTF-16LE, the text given as a NUL-terminated
 * char (A) or UTF-16 (W) text.
 * @param hPath The path, as YPathValidate accepts it.
 * @param szContent The text; NULL writes nothing.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileAppendAllTextSzA(HYString hPath, const YAChar* szContent) Y_NOEXCEPT;
Y_API YResult YFileAppendAllTextSzW(HYString hPath, const YWChar* szContent) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Adds text at the end of a file, made when missing (a file that has content
 * gets no second byte-order mark), UTF-16LE, the path and the text given as
 * NUL-terminated char (A) or UTF-16 (W) texts.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param szContent The text; NULL writes nothing.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileAppendAllTextA(const YAChar* szPath, const YAChar* szContent) Y_NOEXCEPT;
Y_API YResult YFileAppendAllTextW(const YWChar* szPath, const YWChar* szContent) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Adds text in an encoding at the end of a file, made when missing; no line
 * terminator is added.
 * @param hPath The path, as YPathValidate accepts it.
 * @param hContent The text; NULL writes nothing.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileAppendAllTextWithEncoding(HYString hPath, HYString hContent, YEncoding encoding) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Adds text in an encoding at the end of a file, made when missing, the text
 * given as a NUL-terminated char (A) or UTF-16 (W) text.
 * @param hPath The path, as YPathValidate accepts it.
 * @param szContent The text; NULL writes nothing.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileAppendAllTextWithEncodingSzA(HYString hPath, const YAChar* szContent,
                                                YEncoding encoding) Y_NOEXCEPT;
Y_API YResult YFileAppendAllTextWithEncodingSzW(HYString hPath, const YWChar* szContent,
                                                YEncoding encoding) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Adds text in an encoding at the end of a file, made when missing, the path
 * and the text given as NUL-terminated char (A) or UTF-16 (W) texts.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param szContent The text; NULL writes nothing.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileAppendAllTextWithEncodingA(const YAChar* szPath, const YAChar* szContent,
                                              YEncoding encoding) Y_NOEXCEPT;
Y_API YResult YFileAppendAllTextWithEncodingW(const YWChar* szPath, const YWChar* szContent,
                                              YEncoding encoding) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Creates a file, or empties it, with text and its byte-order mark, UTF-16LE;
 * no line terminator is added.
 * @param hPath The path, as YPathValidate accepts it.
 * @param hContent The text; NULL writes nothing.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileWriteAllText(HYString hPath, HYString hContent) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, with text and its byte-order mark, UTF-16LE,
 * the text given as a NUL-terminated char (A) or UTF-16 (W) text.
 * @param hPath The path, as YPathValidate accepts it.
 * @param szContent The text; NULL writes nothing.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileWriteAllTextSzA(HYString hPath, const YAChar* szContent) Y_NOEXCEPT;
Y_API YResult YFileWriteAllTextSzW(HYString hPath, const YWChar* szContent) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, with text and its byte-order mark, UTF-16LE,
 * the path and the text given as NUL-terminated char (A) or UTF-16 (W) texts.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param szContent The text; NULL writes nothing.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileWriteAllTextA(const YAChar* szPath, const YAChar* szContent) Y_NOEXCEPT;
Y_API YResult YFileWriteAllTextW(const YWChar* szPath, const YWChar* szContent) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Creates a file, or empties it, with text in an encoding; no line terminator
 * is added.
 * @param hPath The path, as YPathValidate accepts it.
 * @param hContent The text; NULL writes nothing.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileWriteAllTextWithEncoding(HYString hPath, HYString hContent, YEncoding encoding) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, with text in an encoding, the text given as a
 * NUL-terminated char (A) or UTF-16 (W) text.
 * @param hPath The path, as YPathValidate accepts it.
 * @param szContent The text; NULL writes nothing.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileWriteAllTextWithEncodingSzA(HYString hPath, const YAChar* szContent,
                                               YEncoding encoding) Y_NOEXCEPT;
Y_API YResult YFileWriteAllTextWithEncodingSzW(HYString hPath, const YWChar* szContent,
                                               YEncoding encoding) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, with text in an encoding, the path and the
 * text given as NUL-terminated char (A) or UTF-16 (W) texts.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param szContent The text; NULL writes nothing.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path (as YPathValidate), checked before the
 *         file is opened; the failures of YStreamWriterCreateFromFileEx and of
 *         the writes and the close. */
Y_API YResult YFileWriteAllTextWithEncodingA(const YAChar* szPath, const YAChar* szContent,
                                             YEncoding encoding) Y_NOEXCEPT;
Y_API YResult YFileWriteAllTextWithEncodingW(const YWChar* szPath, const YWChar* szContent,
                                             YEncoding encoding) Y_NOEXCEPT;
/** @} */

/** \ingroup streams
 * Adds strings at the end of a file, made when missing, UTF-16LE: the strings
 * one after the other, no separator.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[in] arhContent The strings; NULL elements write nothing; NULL only
 *        with a count of 0.
 * @param count The number of strings.
 * @return Y_OK; -10 for an unusable path, then -11 "arhContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileAppendAllStrings(HYString hPath, const HYString* arhContent, YInt32 count) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Adds strings at the end of a file, made when missing, UTF-16LE:
 * NUL-terminated char (A) or UTF-16 (W) texts one after the other, no
 * separator.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[in] arszContent The texts; NULL elements write nothing; NULL only with
 *        a count of 0.
 * @param count The number of texts.
 * @return Y_OK; -10 for an unusable path, then -11 "arszContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileAppendAllStringsSzA(HYString hPath, const YAChar* const* arszContent, YInt32 count) Y_NOEXCEPT;
Y_API YResult YFileAppendAllStringsSzW(HYString hPath, const YWChar* const* arszContent, YInt32 count) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Adds strings at the end of a file, made when missing, UTF-16LE, the path
 * given as a NUL-terminated char (A) or UTF-16 (W) text: texts of that kind one
 * after the other, no separator.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[in] arszContent The texts; NULL elements write nothing; NULL only with
 *        a count of 0.
 * @param count The number of texts.
 * @return Y_OK; -10 for an unusable path, then -11 "arszContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileAppendAllStringsA(const YAChar* szPath, const YAChar* const* arszContent, YInt32 count) Y_NOEXCEPT;
Y_API YResult YFileAppendAllStringsW(const YWChar* szPath, const YWChar* const* arszContent, YInt32 count) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Adds strings in an encoding at the end of a file, made when missing: the
 * strings one after the other, no separator.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[in] arhContent The strings; NULL elements write nothing; NULL only
 *        with a count of 0.
 * @param count The number of strings.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path, then -11 "arhContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileAppendAllStringsWithEncoding(HYString hPath, const HYString* arhContent, YInt32 count,
                                                YEncoding encoding) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Adds strings in an encoding at the end of a file, made when missing:
 * NUL-terminated char (A) or UTF-16 (W) texts one after the other, no
 * separator.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[in] arszContent The texts; NULL elements write nothing; NULL only with
 *        a count of 0.
 * @param count The number of texts.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path, then -11 "arszContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileAppendAllStringsWithEncodingSzA(HYString hPath, const YAChar* const* arszContent, YInt32 count,
                                                   YEncoding encoding) Y_NOEXCEPT;
Y_API YResult YFileAppendAllStringsWithEncodingSzW(HYString hPath, const YWChar* const* arszContent, YInt32 count,
                                                   YEncoding encoding) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Adds strings in an encoding at the end of a file, made when missing, the path
 * given as a NUL-terminated char (A) or UTF-16 (W) text: texts of that kind one
 * after the other, no separator.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[in] arszContent The texts; NULL elements write nothing; NULL only with
 *        a count of 0.
 * @param count The number of texts.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path, then -11 "arszContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileAppendAllStringsWithEncodingA(const YAChar* szPath, const YAChar* const* arszContent,
                                                 YInt32 count, YEncoding encoding) Y_NOEXCEPT;
Y_API YResult YFileAppendAllStringsWithEncodingW(const YWChar* szPath, const YWChar* const* arszContent,
                                                 YInt32 count, YEncoding encoding) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Creates a file, or empties it, with strings, UTF-16LE: the strings one after
 * the other, no separator.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[in] arhContent The strings; NULL elements write nothing; NULL only
 *        with a count of 0.
 * @param count The number of strings.
 * @return Y_OK; -10 for an unusable path, then -11 "arhContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileWriteAllStrings(HYString hPath, const HYString* arhContent, YInt32 count) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, with strings, UTF-16LE: NUL-terminated char
 * (A) or UTF-16 (W) texts one after the other, no separator.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[in] arszContent The texts; NULL elements write nothing; NULL only with
 *        a count of 0.
 * @param count The number of texts.
 * @return Y_OK; -10 for an unusable path, then -11 "arszContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileWriteAllStringsSzA(HYString hPath, const YAChar* const* arszContent, YInt32 count) Y_NOEXCEPT;
Y_API YResult YFileWriteAllStringsSzW(HYString hPath, const YWChar* const* arszContent, YInt32 count) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, with strings, UTF-16LE, the path given as a
 * NUL-terminated char (A) or UTF-16 (W) text: texts of that kind one after the
 * other, no separator.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[in] arszContent The texts; NULL elements write nothing; NULL only with
 *        a count of 0.
 * @param count The number of texts.
 * @return Y_OK; -10 for an unusable path, then -11 "arszContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileWriteAllStringsA(const YAChar* szPath, const YAChar* const* arszContent, YInt32 count) Y_NOEXCEPT;
Y_API YResult YFileWriteAllStringsW(const YWChar* szPath, const YWChar* const* arszContent, YInt32 count) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Creates a file, or empties it, with strings in an encoding: the strings one
 * after the other, no separator.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[in] arhContent The strings; NULL elements write nothing; NULL only
 *        with a count of 0.
 * @param count The number of strings.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path, then -11 "arhContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileWriteAllStringsWithEncoding(HYString hPath, const HYString* arhContent, YInt32 count,
                                               YEncoding encoding) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, with strings in an encoding: NUL-terminated
 * char (A) or UTF-16 (W) texts one after the other, no separator.
 * @param hPath The path, as YPathValidate accepts it.
 * @param[in] arszContent The texts; NULL elements write nothing; NULL only with
 *        a count of 0.
 * @param count The number of texts.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path, then -11 "arszContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileWriteAllStringsWithEncodingSzA(HYString hPath, const YAChar* const* arszContent, YInt32 count,
                                                  YEncoding encoding) Y_NOEXCEPT;
Y_API YResult YFileWriteAllStringsWithEncodingSzW(HYString hPath, const YWChar* const* arszContent, YInt32 count,
                                                  YEncoding encoding) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup streams
 * Creates a file, or empties it, with strings in an encoding, the path given as
 * a NUL-terminated char (A) or UTF-16 (W) text: texts of that kind one after
 * the other, no separator.
 * @param szPath The path, NUL-terminated, as YPathValidate accepts it.
 * @param[in] arszContent The texts; NULL elements write nothing; NULL only with
 *        a count of 0.
 * @param count The number of texts.
 * @param encoding The encoding of the file's bytes.
 * @return Y_OK; -10 for an unusable path, then -11 "arszContent is NULL" for a
 *         NULL array with a count other than 0, both before the file is opened;
 *         the failures of YStreamWriterCreateFromFileEx and of the writes and
 *         the close. */
Y_API YResult YFileWriteAllStringsWithEncodingA(const YAChar* szPath, const YAChar* const* arszContent,
                                                YInt32 count, YEncoding encoding) Y_NOEXCEPT;
Y_API YResult YFileWriteAllStringsWithEncodingW(const YWChar* szPath, const YWChar* const* arszContent,
                                                YInt32 count, YEncoding encoding) Y_NOEXCEPT;
/** @} */

/* ---- Sockets -------------------------------------------------------------------- */

/* YSocket: a reference-counted object over one platform socket (Windows
 * Sockets semantics on every host: blocking calls, failures -31 with the
 * Windows Sockets error number and the failing call's name).  The socket
 * library is started when the first socket is created and cleaned up at the
 * core's shut-down.  Addresses are resolved from a host text and a port (the
 * first address found is used); a local endpoint is read as text such as
 * "127.0.0.1:5000" or "[::1]:5000".  Option level -1 is the socket level
 * with the option numbers of YSocketSetOption; other levels and their
 * numbers are the host's own. */

/** The address family of a socket. Like the other socket enumerations, a
 * registered enum type over YInt32 (prefixes "YAF", "YSOT", "YSF", "YPRT").
 * YSocket is a reference-counted object over one platform socket (Windows
 * Sockets semantics on every host: blocking calls, failures -31 with the
 * Windows Sockets error number and the failing call's name); the socket
 * library is started when the first socket is created and cleaned up at the
 * core's shut-down. */
typedef enum YAddressFamily_ Y_ENUM_BASE {
  yafInet = 1,
  yafInet6 = 2
} YAddressFamily;

/** The kind of a socket; Seqpacket is refused by YSocketCreate. */
typedef enum YSocketType_ Y_ENUM_BASE {
  ysotStream = 1,
  ysotDgram = 2,
  ysotRaw = 3,
  ysotRdm = 4,
  ysotSeqpacket = 5 /**< refused by YSocketCreate */
} YSocketType;

/** Flags of send and receive; other bits are dropped. */
typedef enum YSocketFlags_ Y_ENUM_BASE {
  ysfNone = 0,
  ysfOutOfBand = 1,
  ysfPeek = 2,
  ysfDontRoute = 4
} YSocketFlags;

/** The assigned internet protocol numbers (127 has no name). */
typedef enum YProtocolType_ Y_ENUM_BASE {
  yprtUndefined = -1,
  yprtIPv6HopByHopOptions = 0,
  yprtIcmp = 1,
  yprtIgmp = 2,
  yprtGgp = 3,
  yprtIPv4 = 4,
  yprtSt = 5,
  yprtTcp = 6,
  yprtCbt = 7,
  yprtEgp = 8,
  yprtIgp = 9,
  yprtBbnRccMon = 10,
  yprtNvp = 11,
  yprtPup = 12,
  yprtArgus = 13,
  yprtEmcon = 14,
  yprtXnet = 15,
  yprtChaos = 16,
  yprtUdp = 17,
  yprtMux = 18,
  yprtDcnMeans = 19,
  yprtHmp = 20,
  yprtPrm = 21,
  yprtIdp = 22,
  yprtTrunk1 = 23,
  yprtTrunk2 = 24,
  yprtLeaf1 = 25,
  yprtLeaf2 = 26,
  yprtRdp = 27,
  yprtIrtp = 28,
  yprtIsoTp4 = 29,
  yprtNetBlt = 30,
  yprtMfeNsp = 31,
  yprtMeritInp = 32,
  yprtDccp = 33,
  yprt3pc = 34,
  yprtIdpr = 35,
  yprtXtp = 36,
  yprtDdp = 37,
  yprtIdprCmtp = 38,
  yprtTpPlusPlus = 39,
  yprtIl = 40,
  yprtIPv6 = 41,
  yprtSdrp = 42,
  yprtIPv6RoutingHeader = 43,
  yprtIPv6FragmentHeader = 44,
  yprtIdrp = 45,
  yprtRsvp = 46,
  yprtGre = 47,
  yprtDsr = 48,
  yprtBna = 49,
  yprtIPSecEncapsulatingSecurityPayload = 50,
  yprtIPSecAuthenticationHeader = 51,
  yprtInlsp = 52,
  yprtSwipe = 53,
  yprtNarp = 54,
  yprtMobile = 55,
  yprtTlsp = 56,
  yprtSkip = 57,
  yprtIcmpV6 = 58,
  yprtIPv6NoNextHeader = 59,
  yprtIPv6DestinationOptions = 60,
  yprtHostInternal = 61,
  yprtCftp = 62,
  yprtLocalNetwork = 63,
  yprtSatExprak = 64,
  yprtKryptolan = 65,
  yprtRvd = 66,
  yprtIppc = 67,
  yprtDistributedFileSystem = 68,
  yprtSatMon = 69,
  yprtVisa = 70,
  yprtIpcv = 71,
  yprtCpnx = 72,
  yprtCphb = 73,
  yprtWsn = 74,
  yprtRvp = 75,
  yprtBrSatMon = 76,
  yprtND = 77,
  yprtWbMon = 78,
  yprtWbExpak = 79,
  yprtIsoIp = 80,
  yprtVmtp = 81,
  yprtSecureVmtp = 82,
  yprtVines = 83,
  yprtIptm = 84,
  yprtNsfnetIgp = 85,
  yprtDgp = 86,
  yprtTcf = 87,
  yprtEigrp = 88,
  yprtOspfigp = 89,
  yprtSpriteRpc = 90,
  yprtLarp = 91,
  yprtMtp = 92,
  yprtAx25 = 93,
  yprtIpip = 94,
  yprtMicp = 95,
  yprtSccSp = 96,
  yprtEtherip = 97,
  yprtEncap = 98,
  yprtPrivateEncryptionScheme = 99,
  yprtGmtp = 100,
  yprtIfmp = 101,
  yprtPnni = 102,
  yprtPim = 103,
  yprtAris = 104,
  yprtScps = 105,
  yprtQnx = 106,
  yprtAn = 107,
  yprtIpComp = 108,
  yprtSnp = 109,
  yprtCompaqPeer = 110,
  yprtIpxInIp = 111,
  yprtVrrp = 112,
  yprtPgm = 113,
  yprtZeroHopProtocol = 114,
  yprtLxtp = 115,
  yprtDdx = 116,
  yprtIatp = 117,
  yprtStp = 118,
  yprtSrp = 119,
  yprtUti = 120,
  yprtSmp = 121,
  yprtSm = 122,
  yprtPtp = 123,
  yprtIsisIPv4 = 124,
  yprtFire = 125,
  yprtCrtp = 126,
  yprtSscopmce = 128,
  yprtIplt = 129,
  yprtSps = 130,
  yprtPipe = 131,
  yprtSctp = 132,
  yprtFc = 133,
  yprtRsvpE2E = 134,
  yprtMobilityHeader = 135,
  yprtUdpLine = 136,
  yprtMplsIp = 137,
  yprtManet = 138,
  yprtHip = 139,
  yprtShim6 = 140,
  yprtWesp = 141,
  yprtRohc = 142
} YProtocolType;

/** \ingroup streams
 * Makes a fresh definition record of the YAddressFamily enum type for the
 * registry (YTypeRegister calls it through YAddressFamilyTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YAddressFamilyDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YAddressFamily enum type (names "Inet" and "Inet6", prefix
 * "YAF"), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YAddressFamilyTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the YSocketType enum type for the
 * registry (YTypeRegister calls it through YSocketTypeTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YSocketTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YSocketType enum type (names "Stream" to "Seqpacket", prefix
 * "YSOT"), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YSocketTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the YSocketFlags enum type for the
 * registry (YTypeRegister calls it through YSocketFlagsTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YSocketFlagsDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YSocketFlags enum type, a flags type (names "None",
 * "OutOfBand", "Peek" and "DontRoute", prefix "YSF"), registered on its
 * first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YSocketFlagsTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the YProtocolType enum type for the
 * registry (YTypeRegister calls it through YProtocolTypeTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YProtocolTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YProtocolType enum type (the 143 named protocol numbers from
 * "Undefined" to "Rohc", prefix "YPRT"), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YProtocolTypeTypeOf(HYType* phType) Y_NOEXCEPT;

/** \ingroup streams
 * Makes a fresh definition record of the sealed YSocket type for the
 * registry (YTypeRegister calls it through YSocketTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YSocketDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YSocket type, registered on its first use (its static
 * initialisation starts the socket library).
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4) or the failures of YSocketInitStatic. */
Y_API YResult YSocketTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YSocket's static initialisation, which the type registry runs once: loads
 * the socket library, starts it (once per process) and looks up its wide
 * resolver (a library without one resolves char host texts).
 * @return Y_OK; -31 when the library cannot be started (at WSAStartup); the
 *         code of the host's error number when the library cannot be
 *         loaded, looked into or released (at LoadLibraryExW, GetProcAddress
 *         or FreeLibrary). */
Y_API YResult YSocketInitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YSocket's static uninitialisation, which the type registry runs as the
 * core stops: cleans the socket library up when the static initialisation
 * started it (a failed clean-up leaves it started).
 * @return Y_OK; -31 when the clean-up fails (at WSACleanup). */
Y_API YResult YSocketUninitStatic(void) Y_NOEXCEPT;
/** \ingroup streams
 * YSocket's instance disposal, which YObjectUnref runs at the last release:
 * shuts a connected or listening socket down (a reset by the peer is no
 * failure) and closes it, whatever the shut-down gave.
 * @param hObject The socket.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; -31 when the shut-down or the close
 *         fails (the first failure counts; on Windows the shut-down of a
 *         listening socket is refused, 10057, so its release reports
 *         that); -10 "The object is not of the expected type" for an hObject
 *         that is not a socket. */
Y_API YResult YSocketDispose(HYObject hObject) Y_NOEXCEPT;

/** \ingroup streams
 * Opens a new platform socket of an address family, a kind and a protocol
 * number.
 * @param addressFamily yafInet or yafInet6.
 * @param type ysotStream, ysotDgram, ysotRaw or ysotRdm.
 * @param protocol A protocol number from 0 to 142 (0 lets the host choose),
 *        passed to the host unchanged.
 * @param reserved Not used.
 * @param[out] phSocket Receives the new socket, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phSocket is NULL"; -16 "addressFamily is an invalid
 *         enum value", "type is an invalid enum value" (ysotSeqpacket too) or
 *         "protocol is an invalid enum value" (yprtUndefined too); -31 when
 *         the host refuses the combination or has no socket to give (at
 *         socket); -4 when memory runs out; the failures of YSocketTypeOf's
 *         first use. */
Y_API YResult YSocketCreate(YAddressFamily addressFamily, YSocketType type, YProtocolType protocol, YUInt32 reserved,
                            HYObject* phSocket) Y_NOEXCEPT;
/** \ingroup streams
 * Connects a socket to a host and a port: the host text is resolved for the
 * socket's family, kind and protocol, and its first address is used.  The
 * call blocks until the connection is made or refused.
 * @param hSocket The socket.  Not NULL.
 * @param hHost The host: a name or an address text such as "127.0.0.1" or
 *        "::1".  Not NULL.
 * @param port The port, 0 to 65535.
 * @return Y_OK; -11 "hSocket is NULL" or "hHost is NULL"; -12 "port is out
 *         of range"; -7 "Socket is already connected" or "Socket is
 *         listening"; -31 with the resolver's number when the host cannot be
 *         resolved (at GetAddrInfoW or WspiapiGetAddrInfo); -1 "GetAddrInfoW
 *         failed to return filled addrinfo structure" when it gives no
 *         address; -31 when the connection fails (at connect; 10061 when it
 *         is refused); -10 "The object is not of the expected type" for an
 *         hSocket that is not a socket. */
Y_API YResult YSocketConnect(HYObject hSocket, HYString hHost, YUInt32 port) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Connects a socket to a NUL-terminated char (A) or UTF-16 (W) host text and
 * a port, as YSocketConnect.
 * @param hSocket The socket.  Not NULL.
 * @param szHost The host: a name or an address text.  Not NULL.
 * @param port The port, 0 to 65535.
 * @return Y_OK; -11 "hSocket is NULL" or "szHost is NULL"; -12 "port is out
 *         of range"; the failures of YSocketConnect after its checks (-7,
 *         -31, -1); -10 "The object is not of the expected type" for an hSocket
 *         that is not a socket. */
Y_API YResult YSocketConnectA(HYObject hSocket, const YAChar* szHost, YUInt32 port) Y_NOEXCEPT;
Y_API YResult YSocketConnectW(HYObject hSocket, const YWChar* szHost, YUInt32 port) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Binds a socket to a local address and a port: the host text resolved as
 * YSocketConnect does, or the family's any-address (0.0.0.0 or [::]).
 * @param hSocket The socket.  Not NULL.
 * @param hHost The local host or address text; NULL is the family's
 *        any-address.
 * @param port The port, 0 to 65535; 0 lets the host choose one.
 * @return Y_OK; -11 "hSocket is NULL"; -12 "port is out of range"; the
 *         resolver's failures of YSocketConnect (-31, -1); -31 when the bind
 *         fails (at bind; 10048 for an address in use, 10022 for a socket
 *         bound already); -10 "The object is not of the expected type" for an
 *         hSocket that is not a socket. */
Y_API YResult YSocketBind(HYObject hSocket, HYString hHost, YUInt32 port) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Binds a socket to a NUL-terminated char (A) or UTF-16 (W) host text and a
 * port, as YSocketBind.
 * @param hSocket The socket.  Not NULL.
 * @param szHost The local host or address text; NULL is the family's
 *        any-address.
 * @param port The port, 0 to 65535; 0 lets the host choose one.
 * @return Y_OK; -11 "hSocket is NULL"; -12 "port is out of range"; the
 *         failures of YSocketBind after its checks (-31, -1); -10 "The object
 *         is not of the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketBindA(HYObject hSocket, const YAChar* szHost, YUInt32 port) Y_NOEXCEPT;
Y_API YResult YSocketBindW(HYObject hSocket, const YWChar* szHost, YUInt32 port) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Makes a bound socket wait for connections, with a backlog of pending
 * ones; the socket then counts as listening.
 * @param hSocket The socket.  Not NULL.
 * @param backlog The number of pending connections the host keeps, passed
 *        to it unchanged.
 * @return Y_OK; -11 "hSocket is NULL"; -31 when the host refuses (at listen,
 *         as for a datagram socket); -10 "The object is not of the expected
 *         type" for an hSocket that is not a socket. */
Y_API YResult YSocketListen(HYObject hSocket, YInt32 backlog) Y_NOEXCEPT;
/** \ingroup streams
 * Takes the next pending connection of a listening socket as a new
 * connected socket of the same family, kind and protocol, waiting for one
 * when none is pending.
 * @param hSocket The listening socket.  Not NULL.
 * @param[out] phAcceptedSocket Receives the new socket, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "phAcceptedSocket is NULL"; -7
 *         "Socket is connected" or "Socket is not listening"; -4 when memory
 *         runs out; -31 when the accept fails (at accept); -10 "The object is
 *         not of the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketAccept(HYObject hSocket, HYObject* phAcceptedSocket) Y_NOEXCEPT;
/** \ingroup streams
 * Sends bytes to a connected socket's peer, blocking until the host takes
 * them.
 * @param hSocket The connected socket.  Not NULL.
 * @param[in] pBuffer The bytes.  Not NULL, even when bufferSize is 0.
 * @param bufferSize The number of bytes, at most 0x7FFFFFFF.
 * @param flags ysfNone or a combination of YSocketFlags, passed to the host
 *        (other bits are dropped).
 * @param[out] pSizeSent Receives the number of bytes sent; 0 on failure.
 *        Not NULL.
 * @return Y_OK; -11 "hSocket is NULL", "pBuffer is NULL" or "pSizeSent is
 *         NULL"; -8 for a bufferSize above 0x7FFFFFFF; -7 "Socket is not
 *         connected"; -31 when the send fails (at send; 10054 or 10053
 *         after a reset by the peer); -10 "The object is not of the expected
 *         type" for an hSocket that is not a socket. */
Y_API YResult YSocketSend(HYObject hSocket, const void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                          YSizeType* pSizeSent) Y_NOEXCEPT;
/** \ingroup streams
 * Sends bytes to a host and a port (resolved as YSocketConnect does), the
 * way a datagram socket sends; the socket need not be connected.
 * @param hSocket The socket.  Not NULL.
 * @param[in] pBuffer The bytes.  Not NULL, even when bufferSize is 0.
 * @param bufferSize The number of bytes, at most 0x7FFFFFFF.
 * @param flags ysfNone or a combination of YSocketFlags, passed to the host
 *        (other bits are dropped).
 * @param hHost The host: a name or an address text.  Not NULL.
 * @param port The port, 0 to 65535.
 * @param[out] pSizeSent Receives the number of bytes sent; 0 on failure.
 *        Not NULL.
 * @return Y_OK; -11 "hHost is NULL" (checked first), "hSocket is NULL",
 *         "pBuffer is NULL" or "pSizeSent is NULL"; -8 for a bufferSize above
 *         0x7FFFFFFF; -12 "port is out of range"; the resolver's failures of
 *         YSocketConnect (-31, -1); -31 when the send fails (at sendto); -10
 *         "The object is not of the expected type" for an hSocket that is not a
 *         socket. */
Y_API YResult YSocketSendTo(HYObject hSocket, const void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                            HYString hHost, YUInt32 port, YSizeType* pSizeSent) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Sends bytes to a NUL-terminated char (A) or UTF-16 (W) host text and a
 * port, as YSocketSendTo.
 * @param hSocket The socket.  Not NULL.
 * @param[in] pBuffer The bytes.  Not NULL, even when bufferSize is 0.
 * @param bufferSize The number of bytes, at most 0x7FFFFFFF.
 * @param flags ysfNone or a combination of YSocketFlags, passed to the host
 *        (other bits are dropped).
 * @param szHost The host: a name or an address text.  Not NULL.
 * @param port The port, 0 to 65535.
 * @param[out] pSizeSent Receives the number of bytes sent; 0 on failure.
 *        Not NULL.
 * @return Y_OK; -11 "hSocket is NULL", "pBuffer is NULL", "szHost is NULL"
 *         or "pSizeSent is NULL"; -8 for a bufferSize above 0x7FFFFFFF; -12
 *         "port is out of range"; the failures of YSocketSendTo after its
 *         checks (-31, -1); -10 "The object is not of the expected type" for an
 *         hSocket that is not a socket. */
Y_API YResult YSocketSendToA(HYObject hSocket, const void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                             const YAChar* szHost, YUInt32 port, YSizeType* pSizeSent) Y_NOEXCEPT;
Y_API YResult YSocketSendToW(HYObject hSocket, const void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                             const YWChar* szHost, YUInt32 port, YSizeType* pSizeSent) Y_NOEXCEPT;
/** @} */
/** \ingroup streams
 * Receives up to bufferSize bytes from a connected socket's peer, blocking
 * until some arrive, the peer closes or the receive timeout passes.
 * @param hSocket The connected socket.  Not NULL.
 * @param[out] pBuffer Receives the bytes.  Not NULL, even when bufferSize
 *        is 0.
 * @param bufferSize The room in pBuffer, at most 0x7FFFFFFF.
 * @param flags ysfNone or a combination of YSocketFlags, passed to the host
 *        (other bits are dropped; ysfPeek leaves the bytes to be received
 *        again).
 * @param[out] pSizeReceived Receives the number of bytes received, 0 when
 *        the peer has closed; 0 on failure.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL", "pBuffer is NULL" or "pSizeReceived
 *         is NULL"; -8 for a bufferSize above 0x7FFFFFFF; -7 "Socket is not
 *         connected"; -31 when the receive fails (at recv; 10060 when the
 *         timeout passes); -10 "The object is not of the expected type" for an
 *         hSocket that is not a socket. */
Y_API YResult YSocketReceive(HYObject hSocket, void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                             YSizeType* pSizeReceived) Y_NOEXCEPT;
/* reserved is not used; the sender's address is not read. */
/** \ingroup streams
 * Receives up to bufferSize bytes from whoever sends to the socket, the way
 * a datagram socket receives; the sender's address is not read and the
 * socket need not be connected.
 * @param hSocket The socket.  Not NULL.
 * @param[out] pBuffer Receives the bytes.  Not NULL, even when bufferSize
 *        is 0.
 * @param bufferSize The room in pBuffer, at most 0x7FFFFFFF.
 * @param flags ysfNone or a combination of YSocketFlags, passed to the host
 *        (other bits are dropped).
 * @param reserved Not used.
 * @param[out] pSizeReceived Receives the number of bytes received; 0 on
 *        failure.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL", "pBuffer is NULL" or "pSizeReceived
 *         is NULL"; -8 for a bufferSize above 0x7FFFFFFF; -31 when the
 *         receive fails (at recvfrom); -10 "The object is not of the expected
 *         type" for an hSocket that is not a socket. */
Y_API YResult YSocketReceiveFrom(HYObject hSocket, void* pBuffer, YSizeType bufferSize, YSocketFlags flags,
                                 void* reserved, YSizeType* pSizeReceived) Y_NOEXCEPT;
/** \ingroup streams
 * Shuts both directions of a connected or listening socket down (a reset by
 * the peer is no failure); the socket counts as neither connected nor
 * listening afterwards, also when the shut-down fails.  The socket stays
 * open until its last release.
 * @param hSocket The socket.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL"; -31 when the shut-down fails (at
 *         shutdown; 10057 for a listening socket on Windows); -10 "The object
 *         is not of the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketShutdown(HYObject hSocket) Y_NOEXCEPT;
/** \ingroup streams
 * Sets a socket option.  Level -1 is the socket level with option numbers
 * 1 to 16: debug, accepting connections, reuse address (3 and 4, the same
 * option), do not route, broadcast, linger, out-of-band data inline, send
 * and receive buffers, send and receive low-water marks, send and receive
 * timeouts, error status and socket type; other numbers of level -1, and
 * other levels with their numbers, go to the host unchanged.
 * @param hSocket The socket.  Not NULL.
 * @param level The level: -1, or the host's own.
 * @param optionName The option's number at that level.
 * @param[in] pOptionValue The option's value, as the host reads it.
 * @param optionSize The size of the value in bytes, at most 0x7FFFFFFF.
 * @return Y_OK; -11 "hSocket is NULL"; -8 for an optionSize above
 *         0x7FFFFFFF; -31 when the host refuses (at setsockopt; 10042 for an
 *         unknown option); -10 "The object is not of the expected type" for an
 *         hSocket that is not a socket. */
Y_API YResult YSocketSetOption(HYObject hSocket, YInt32 level, YInt32 optionName, const void* pOptionValue,
                               YSizeType optionSize) Y_NOEXCEPT;
/** \ingroup streams
 * Reads a socket option, with the levels and option numbers of
 * YSocketSetOption.
 * @param hSocket The socket.  Not NULL.
 * @param level The level: -1, or the host's own.
 * @param optionName The option's number at that level.
 * @param[out] pOptionValue Receives the option's value, as the host writes
 *        it.
 * @param[in,out] pOptionSize The room in pOptionValue in bytes, at most
 *        0x7FFFFFFF; receives the size written.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "pOptionSize is NULL"; -8 for a
 *         room above 0x7FFFFFFF; -31 when the host refuses (at
 *         getsockopt); -10 "The object is not of the expected type" for an
 *         hSocket that is not a socket. */
Y_API YResult YSocketGetOption(HYObject hSocket, YInt32 level, YInt32 optionName, void* pOptionValue,
                               YSizeType* pOptionSize) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the address family a socket was made with.
 * @param hSocket The socket.  Not NULL.
 * @param[out] pValue Receives the family.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketGetAddressFamily(HYObject hSocket, YAddressFamily* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the kind a socket was made with.
 * @param hSocket The socket.  Not NULL.
 * @param[out] pValue Receives the kind.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketGetSocketType(HYObject hSocket, YSocketType* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the protocol number a socket was made with (0 when the host chose).
 * @param hSocket The socket.  Not NULL.
 * @param[out] pValue Receives the protocol number.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketGetProtocolType(HYObject hSocket, YProtocolType* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether a socket is connected: made so by YSocketConnect or
 * YSocketAccept and not shut down since.
 * @param hSocket The socket.  Not NULL.
 * @param[out] pResult Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "pResult is NULL"; -10 "The object is
 *         not of the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketIsConnected(HYObject hSocket, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup streams
 * Tells whether a socket is listening: made so by YSocketListen and not shut
 * down since.
 * @param hSocket The socket.  Not NULL.
 * @param[out] pResult Receives 1 or 0.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "pResult is NULL"; -10 "The object is
 *         not of the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketIsListening(HYObject hSocket, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the local address and port of a connected or listening socket as
 * text, such as "127.0.0.1:5000" or "[::1]:5000".
 * @param hSocket The socket, connected or listening.  Not NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "phValue is NULL"; -7 "Socket is
 *         not connected and/or is not listening"; -31 when the host cannot
 *         give the address or its text (at getsockname or
 *         WSAAddressToStringW); -4 when memory runs out; -10 "The object is not
 *         of the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketGetLocalEndPoint(HYObject hSocket, HYString* phValue) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the size of a socket's receive buffer, as the host reports it.
 * @param hSocket The socket.  Not NULL.
 * @param[out] pValue Receives the size in bytes; 0 on failure.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "pValue is NULL"; -31 when the host
 *         refuses (at getsockopt); -8 for a negative size from the host; -10
 *         "The object is not of the expected type" for an hSocket that is not a
 *         socket. */
Y_API YResult YSocketGetReceiveBufferSize(HYObject hSocket, YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the size of a socket's send buffer, as the host reports it.
 * @param hSocket The socket.  Not NULL.
 * @param[out] pValue Receives the size in bytes; 0 on failure.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "pValue is NULL"; -31 when the host
 *         refuses (at getsockopt); -8 for a negative size from the host; -10
 *         "The object is not of the expected type" for an hSocket that is not a
 *         socket. */
Y_API YResult YSocketGetSendBufferSize(HYObject hSocket, YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Asks for a size of a socket's receive buffer (the host may round it up).
 * @param hSocket The socket.  Not NULL.
 * @param value The size in bytes, at most 0x7FFFFFFF.
 * @return Y_OK; -11 "hSocket is NULL"; -12 "value is out of range"; -31 when
 *         the host refuses (at setsockopt); -10 "The object is not of the
 *         expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketSetReceiveBufferSize(HYObject hSocket, YSizeType value) Y_NOEXCEPT;
/** \ingroup streams
 * Asks for a size of a socket's send buffer (the host may round it up).
 * @param hSocket The socket.  Not NULL.
 * @param value The size in bytes, at most 0x7FFFFFFF.
 * @return Y_OK; -11 "hSocket is NULL"; -12 "value is out of range"; -31 when
 *         the host refuses (at setsockopt); -10 "The object is not of the
 *         expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketSetSendBufferSize(HYObject hSocket, YSizeType value) Y_NOEXCEPT;
/** \ingroup streams
 * Gives how long a receive on the socket waits before it fails.
 * @param hSocket The socket.  Not NULL.
 * @param[out] pValue Receives the time in milliseconds, 0 for no limit; 0 on
 *        failure.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "pValue is NULL"; -31 when the host
 *         refuses (at getsockopt); -10 "The object is not of the expected type"
 *         for an hSocket that is not a socket. */
Y_API YResult YSocketGetReceiveTimeout(HYObject hSocket, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Gives how long a send on the socket waits before it fails.
 * @param hSocket The socket.  Not NULL.
 * @param[out] pValue Receives the time in milliseconds, 0 for no limit; 0 on
 *        failure.  Not NULL.
 * @return Y_OK; -11 "hSocket is NULL" or "pValue is NULL"; -31 when the host
 *         refuses (at getsockopt); -10 "The object is not of the expected type"
 *         for an hSocket that is not a socket. */
Y_API YResult YSocketGetSendTimeout(HYObject hSocket, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Sets how long a receive on the socket waits before it fails (with -31,
 * number 10060).
 * @param hSocket The socket.  Not NULL.
 * @param value The time in milliseconds; 0 or -1 for no limit (-1 reads
 *        back as 0).
 * @return Y_OK; -11 "hSocket is NULL"; -12 "value is less than minus one";
 *         -31 when the host refuses (at setsockopt); -10 "The object is not of
 *         the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketSetReceiveTimeout(HYObject hSocket, YInt32 value) Y_NOEXCEPT;
/** \ingroup streams
 * Sets how long a send on the socket waits before it fails.
 * @param hSocket The socket.  Not NULL.
 * @param value The time in milliseconds; 0 or -1 for no limit (-1 reads
 *        back as 0).
 * @return Y_OK; -11 "hSocket is NULL"; -12 "value is less than minus one";
 *         -31 when the host refuses (at setsockopt); -10 "The object is not of
 *         the expected type" for an hSocket that is not a socket. */
Y_API YResult YSocketSetSendTimeout(HYObject hSocket, YInt32 value) Y_NOEXCEPT;

/* ---- JSON reader ------------------------------------------------------------ */

/* YJsonReader: a forward-only pull reader of JSON text from any text reader.
 * Each YJsonReaderRead moves to the next token and exposes its kind and its
 * source text; nothing is converted until a typed read parses the text.
 * Besides strict JSON it reads single-quoted strings, unquoted property names,
 * block comments, constructors (new Name(args)), the literals undefined, NaN,
 * Infinity and -Infinity, empty elements and trailing commas; it refuses the
 * backslash-u escape (-6) and line comments (-13).
 *
 * A document that ends inside open containers reads as a shorter one: the
 * read after the last token reports the end (false) without an error.  A
 * caller that must know that the text was complete checks that every
 * container it saw open was closed.  A failed read leaves no error state. */

/** The kind of the current token of a JSON reader (registered as
 * "Y_JSON_TOKEN", prefix "YJT"). A JSON reader is a forward-only pull reader
 * of JSON text from any text reader: each YJsonReaderRead moves to the next
 * token and exposes its kind and its source text; nothing is converted until
 * a typed read parses the text. Besides strict JSON it reads single-quoted
 * strings, unquoted property names, block comments, constructors (new
 * Name(args)), the literals undefined, NaN, Infinity and -Infinity, empty
 * elements and trailing commas; it refuses the backslash-u escape (-6) and
 * line comments (-13). A document that ends inside open containers reads as
 * a shorter one: the read after the last token reports the end (false)
 * without an error, so a caller that must know that the text was complete
 * checks that every container it saw open was closed. A failed read leaves
 * no error state. */
typedef enum Y_JSON_TOKEN_ Y_ENUM_BASE {
  yjtNone = 0,             /**< before the first read and at the end */
  yjtStartObject = 1,      /**< '{' */
  yjtStartArray = 2,       /**< '[' */
  yjtStartConstructor = 3, /**< new Name( : the name */
  yjtPropertyName = 4,     /**< name : the name without quotes */
  yjtComment = 5,          /**< the text between the comment's delimiters */
  yjtRaw = 6,              /**< never produced */
  yjtInteger = 7,          /**< a number without '.', 'e' or 'E', as written */
  yjtFloat = 8,            /**< a number with them, or NaN, Infinity, -Infinity */
  yjtString = 9,           /**< the decoded text */
  yjtBoolean = 10,         /**< "true" or "false" */
  yjtNull = 11,
  yjtUndefined = 12,       /**< undefined, or an empty element */
  yjtEndObject = 13,
  yjtEndArray = 14,
  yjtEndConstructor = 15,
  yjtDate = 16,            /**< never produced */
  yjtBytes = 17            /**< never produced */
} Y_JSON_TOKEN;

/** The kind of an open container. */
typedef enum YJsonType_ Y_ENUM_BASE {
  yjcNone = 0,
  yjcObject = 1,
  yjcArray = 2,
  yjcConstructor = 3
} YJsonType;

/** \ingroup streams
 * Makes a fresh definition record of the sealed YJsonReader type for the
 * registry (YTypeRegister calls it through YJsonReaderTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YJsonReaderDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the YJsonReader type, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YJsonReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup streams
 * YJsonReader's instance disposal, which YObjectUnref runs at the last
 * release: frees the reader's buffers and its current token's text and
 * releases its text reader.
 * @param hObject The JSON reader.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL"; -10 "The object is not of the expected
 *         type" for an hObject that is not a JSON reader. */
Y_API YResult YJsonReaderDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a fresh definition record of the Y_JSON_TOKEN enum type for the
 * registry (YTypeRegister calls it through YJsonTokenTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 "ppType is NULL"; -4 when the record cannot be
 *         allocated. */
Y_API YResult YJsonTokenDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup streams
 * Hands out the Y_JSON_TOKEN enum type (prefix "YJT"), registered on its
 * first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YJsonTokenTypeOf(HYType* phType) Y_NOEXCEPT;

/** \ingroup streams
 * Makes a new JSON reader over a text reader, which it references and reads
 * from as it goes; the new reader stands before the first token (yjtNone).
 * @param hTextReader The text reader, of any YTextReader type.  Not NULL.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hTextReader is NULL" or "phReader is NULL"; -4 when
 *         memory runs out; on the first use, the failures of
 *         YJsonReaderTypeOf; -10 "The object is not of the expected type" for
 *         an hTextReader that is not a text reader. */
Y_API YResult YJsonReaderCreate(HYObject hTextReader, HYObject* phReader) Y_NOEXCEPT;
/** \ingroup streams
 * Makes a new JSON reader over the text of a string, read through a string
 * reader of its own (which references the string).
 * @param hString The JSON text.  Not NULL.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phReader is NULL", or "hValue is NULL" for a NULL
 *         hString (YStringReaderCreate's name); -4 when memory runs out. */
Y_API YResult YJsonReaderCreateFromString(HYString hString, HYObject* phReader) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Makes a new JSON reader over a NUL-terminated char (A) or UTF-16 (W)
 * text, copied into a string of its own, as YJsonReaderCreateFromString.
 * @param szString The JSON text.  Not NULL.
 * @param[out] phReader Receives the new reader, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phReader is NULL", or "hValue is NULL" for a NULL
 *         szString (YStringReaderCreate's name); -4 when memory runs out. */
Y_API YResult YJsonReaderCreateFromStringA(const YAChar* szString, HYObject* phReader) Y_NOEXCEPT;
Y_API YResult YJsonReaderCreateFromStringW(const YWChar* szString, HYObject* phReader) Y_NOEXCEPT;
/** @} */

/** \ingroup streams
 * Moves a JSON reader to the next token, reading as much of the text as the
 * token needs; its kind, text and delimiter are then those of the new token.
 * @param hReader The JSON reader.  Not NULL.
 * @param[out] pValue Receives 1 when a token was read, 0 at the end of the
 *        text (the token is then yjtNone without text); 0 on failure.
 *        Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -13 for text that
 *         is not JSON, its message saying why (such as "Unexpected character
 *         encountered while parsing value", "Error parsing boolean value",
 *         "Error parsing comment, actual char does not match expected *
 *         char" for a line comment, "After parsing a value an unexpected
 *         character was encountered" or "Additional text encountered after
 *         finished reading JSON content"); -15 when the text ends inside a
 *         string, a comment, a constructor or an unquoted property name
 *         ("Unterminated string. Expected delimiter", "Unexpected end while
 *         parsing comment"); -6 "Unicode escaped chars are not supported yet"
 *         for a backslash-u escape; -1 "YJsonToken is not valid for closing
 *         YJsonType" for a closing bracket of the wrong kind (the closing
 *         token is then current and the container closed); -8 for a token
 *         of 0x7FFFFFFF units or more; -4 when memory runs out; the failures
 *         of the text reader; -10 "The object is not of the expected type" for
 *         an hReader that is not a JSON reader. */
Y_API YResult YJsonReaderRead(HYObject hReader, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the kind of a JSON reader's current token.
 * @param hReader The JSON reader.  Not NULL.
 * @param[out] pValue Receives the kind; yjtNone before the first read and
 *        at the end.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hReader that is not a JSON
 *         reader. */
Y_API YResult YJsonReaderGetTokenType(HYObject hReader, Y_JSON_TOKEN* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Gives the text of a JSON reader's current token: a string's decoded text,
 * a property or constructor name, a comment's text, or a number or literal
 * as written.
 * @param hReader The JSON reader.  Not NULL.
 * @param[out] phValue Receives a new reference to the text, which the caller
 *        releases with YStringUnref; NULL for a token without text (brackets,
 *        null, undefined, empty elements, yjtNone).  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "phValue is NULL"; -10 "The object is
 *         not of the expected type" for an hReader that is not a JSON
 *         reader. */
Y_API YResult YJsonReaderGetValue(HYObject hReader, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup streams
 * Gives the delimiter of the last string or quoted property name a JSON
 * reader read, a double or a single quote (U+0000 after an unquoted name),
 * as a char of the ANSI code page (A) or a UTF-16 unit (W).
 * @param hReader The JSON reader.  Not NULL.
 * @param[out] pValue Receives the delimiter.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hReader that is not a JSON
 *         reader. */
Y_API YResult YJsonReaderGetQuoteCharA(HYObject hReader, YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YJsonReaderGetQuoteCharW(HYObject hReader, YWChar* pValue) Y_NOEXCEPT;
/** @} */

/** \ingroup streams
 * Reads the next token, whatever its kind, and gives its text
 * (YJsonReaderGetValue after YJsonReaderRead).
 * @param hReader The JSON reader.  Not NULL.
 * @param[out] phValue Receives a new reference to the token's text, which
 *        the caller releases with YStringUnref; NULL for a token without
 *        text and on failure.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "phValue is NULL"; -15 "Can not
 *         read value as string as end of stream occured" at the end of the
 *         text; the failures of YJsonReaderRead; -10 "The object is not of the
 *         expected type" for an hReader that is not a JSON reader. */
Y_API YResult YJsonReaderReadAsString(HYObject hReader, HYString* phValue) Y_NOEXCEPT;
/** \ingroup streams
 * Reads the next token, whatever its kind, and parses its text as a boolean
 * (YBooleanParse: "true" or "false" in any case).
 * @param hReader The JSON reader.  Not NULL.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -15 "Can not
 *         read value as bool as end of stream occured" at the end of the
 *         text; the failures of YJsonReaderRead; -13 for a text that does
 *         not read as a boolean or a token without text; -10 "The object is not
 *         of the expected type" for an hReader that is not a JSON reader. */
Y_API YResult YJsonReaderReadAsBool(HYObject hReader, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Reads the next token, whatever its kind, and parses its text as a YInt32
 * (YInt32Parse in the general format).
 * @param hReader The JSON reader.  Not NULL.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -15 "Can not
 *         read value as int as end of stream occured" at the end of the
 *         text; the failures of YJsonReaderRead; -13 for a text that does
 *         not read as an integer or a token without text; -8 for a number
 *         outside YInt32's range; -10 "The object is not of the expected type"
 *         for an hReader that is not a JSON reader. */
Y_API YResult YJsonReaderReadAsInt(HYObject hReader, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup streams
 * Reads the next token, whatever its kind, and parses its text as a YSingle
 * (YSingleParse in the general notation).
 * @param hReader The JSON reader.  Not NULL.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 "hReader is NULL" or "pValue is NULL"; -15 "Can not
 *         read value as float as end of stream occured" at the end of the
 *         text; the failures of YJsonReaderRead; -13 for a text that does
 *         not read as a number or a token without text; -8 "Value is either
 *         to small or to large"; -10 "The object is not of the expected type"
 *         for an hReader that is not a JSON reader. */
Y_API YResult YJsonReaderReadAsFloat(HYObject hReader, YSingle* pValue) Y_NOEXCEPT;

#endif
