/* YCore's streams, files and text I/O: the I/O enumerations and byte order,
 * the stream object with its null and synchronised streams, and operations on
 * path texts.  Plain C; every function is extern "C", never throws. */
#ifndef Y_CORE_IO_H
#define Y_CORE_IO_H

#include "core/core.h"
#include "core/text.h"
#include "core/types.h"

/* ---- I/O enumerations and byte order ----------------------------------------- */

/* Each enumeration is a registered enum type over YInt32 whose values print
 * and parse by the names below (prefixes "YBO", "YSO", "YFM", "YFA", "YFS"). */
typedef enum YByteOrder_ {
  yboLittleEndian = 0, /* least significant byte first */
  yboBigEndian = 1     /* most significant byte first */
} YByteOrder;

typedef enum YSeekOrigin_ {
  ysoBegin = 0,   /* from the start of the stream */
  ysoCurrent = 1, /* from the current position */
  ysoEnd = 2      /* from the end: the new position is length + offset */
} YSeekOrigin;

/* How a file stream opens a file. */
typedef enum YFileMode_ {
  yfmCreateNew = 1,    /* create; fail when the file exists */
  yfmCreate = 2,       /* create, emptying an existing file */
  yfmOpen = 3,         /* open; fail when the file does not exist */
  yfmOpenOrCreate = 4, /* open, creating the file when it does not exist */
  yfmTruncate = 5,     /* open an existing file and empty it */
  yfmAppend = 6        /* open or create for writing, positioned at the end */
} YFileMode;

/* What a stream or file may do (flags): bit 1 reading, bit 2 writing. */
typedef enum YFileAccess_ {
  yfaRead = 1,
  yfaWrite = 2,
  yfaReadWrite = 3
} YFileAccess;

/* What other openers of the same file may do (flags). */
typedef enum YFileShare_ {
  yfsNone = 0,
  yfsRead = 1,
  yfsWrite = 2,
  yfsReadWrite = 3
} YFileShare;

/* The non-flags twins of the two flags enumerations: the same names and
 * values, registered as types of their own. */
typedef YFileAccess YFileAccess_Alternative;
typedef YFileShare YFileShare_Alternative;

/* Validity tests: they answer directly and never fail. */
Y_API YBoolean YByteOrderIsValid(YByteOrder value) Y_NOEXCEPT;
Y_API YBoolean YSeekOriginIsValid(YSeekOrigin value) Y_NOEXCEPT;
Y_API YBoolean YFileModeIsValid(YFileMode value) Y_NOEXCEPT;
/* 1 to 3: at least one of the two bits, nothing else. */
Y_API YBoolean YFileAccessIsValid(YFileAccess value) Y_NOEXCEPT;
Y_API YBoolean YFileShareIsValid(YFileShare value) Y_NOEXCEPT;
/* The machine's byte order (LittleEndian on every supported platform), and
 * whether data in byteOrder must be reversed to be read on this machine. */
Y_API YByteOrder YByteOrderGetMachine(void) Y_NOEXCEPT;
Y_API YBoolean YByteOrderNeedsSwap(YByteOrder byteOrder) Y_NOEXCEPT;

Y_API YResult YByteOrderDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YByteOrderTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YSeekOriginDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSeekOriginTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YFileModeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YFileModeTypeOf(HYType* phType) Y_NOEXCEPT;
/* The flags types list their non-flags twins (same name and values) as their
 * one alternative type. */
Y_API YResult YFileAccessDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YFileAccessTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YFileAccessAlternativeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YFileAccessAlternativeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YFileShareDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YFileShareTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YFileShareAlternativeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YFileShareAlternativeTypeOf(HYType* phType) Y_NOEXCEPT;
/* YIOTypes is a static type: no instances, no members of its own. */
Y_API YResult YIOTypesDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YIOTypesTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Streams ------------------------------------------------------------------ */

/* YStream: the abstract byte stream.  Positions and lengths are signed 64-bit
 * byte counts.  A short read, and the end of the data (0 bytes, or -1 from
 * ReadByte), are not errors.  The public functions check the handle and call
 * the class slot of the object's own type; every rule about capabilities,
 * positions and limits belongs to the slots.  A non-negative slot result is
 * returned as Y_OK. */
typedef struct YStream_* HYStream;

/* The instance part every stream begins with.  A creator sets the three
 * flags once, through YStreamSetCapabilities, right after creating it. */
struct YStream_ {
  struct YObject_ header;
  YBoolean canRead;
  YBoolean canWrite;
  YBoolean canSeek;
};

/* The record of YStream and its derived types: the 22 object slots, then the
 * ten class slots in this order. */
typedef struct YStreamTypeRecord_ {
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
} YStreamTypeRecord;

Y_API YResult YStreamDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YStreamTypeOf(HYType* phType) Y_NOEXCEPT;
/* The type's static initialisation creates the shared null stream; its
 * uninitialisation (at shut-down) releases it. */
Y_API YResult YStreamInitStatic(void) Y_NOEXCEPT;
Y_API YResult YStreamUninitStatic(void) Y_NOEXCEPT;

/* For creators of derived types. */
Y_API YResult YStreamSetCapabilities(HYStream hStream, YBoolean canRead, YBoolean canWrite,
                                     YBoolean canSeek) Y_NOEXCEPT;
Y_API YResult YStreamCanRead(HYStream hStream, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YStreamCanWrite(HYStream hStream, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YStreamCanSeek(HYStream hStream, YBoolean* pValue) Y_NOEXCEPT;

Y_API YResult YStreamFlush(HYStream hStream) Y_NOEXCEPT;
Y_API YResult YStreamGetLength(HYStream hStream, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YStreamSetLength(HYStream hStream, YInt64 value) Y_NOEXCEPT;
Y_API YResult YStreamGetPosition(HYStream hStream, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YStreamSetPosition(HYStream hStream, YInt64 value) Y_NOEXCEPT;
Y_API YResult YStreamSeek(HYStream hStream, YInt64 offset, YSeekOrigin origin) Y_NOEXCEPT;
Y_API YResult YStreamReadByte(HYStream hStream, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YStreamRead(HYStream hStream, void* pBuffer, YSizeType bufferSize, YSizeType* pSizeRead) Y_NOEXCEPT;
/* Reads into the whole memory of a YBuffer. */
Y_API YResult YStreamReadBuffer(HYStream hStream, HYObject hBuffer, YSizeType* pSizeRead) Y_NOEXCEPT;
/* Only the low 8 bits of value are written. */
Y_API YResult YStreamWriteByte(HYStream hStream, YInt32 value) Y_NOEXCEPT;
Y_API YResult YStreamWrite(HYStream hStream, const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
/* Writes the whole memory of a YBuffer. */
Y_API YResult YStreamWriteBuffer(HYStream hStream, HYObject hBuffer) Y_NOEXCEPT;

/* Copies the rest of hStream, from its position, into hDstStream in blocks of
 * bufferSize bytes (4,096 for YStreamCopyTo); both positions end behind the
 * copied data and the destination is not flushed. */
Y_API YResult YStreamCopyToEx(HYStream hStream, HYStream hDstStream, YSizeType bufferSize) Y_NOEXCEPT;
Y_API YResult YStreamCopyTo(HYStream hStream, HYStream hDstStream) Y_NOEXCEPT;
/* The bytes between startPosition and the current position; 0 with success
 * when hStream is NULL or startPosition is negative. */
Y_API YResult YStreamGetSizeSincePosition(HYStream hStream, YInt64 startPosition, YSizeType* pSize) Y_NOEXCEPT;
/* A new reference to the shared null stream. */
Y_API YResult YStreamGetNull(HYStream* phStream) Y_NOEXCEPT;

/* YNullStream: reads nothing, swallows every write, length and position 0.
 * Sealed and internal; the only instance is the shared null stream. */
Y_API YResult YNullStreamDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YNullStreamTypeOf(HYType* phType) Y_NOEXCEPT;

/* YSyncStream: serialises the ten operations on another stream through a
 * critical section of its own; its capabilities are the wrapped stream's. */
Y_API YResult YSyncStreamDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSyncStreamTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YSyncStreamDisposeInstance(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YSyncStreamCreate(HYStream hStream, HYStream* phSyncStream) Y_NOEXCEPT;
/* hStream itself (one more reference) when it is a YSyncStream already, else
 * a new YSyncStream around it. */
Y_API YResult YStreamSynchronized(HYStream hStream, HYStream* phSyncStream) Y_NOEXCEPT;

/* ---- Memory stream ---------------------------------------------------------------- */

/* YMemoryStream: a stream over memory held in a YBuffer, whose size is the
 * stream's capacity.  A growable stream (YMemoryStreamCreate...) owns its
 * buffer, starts empty and grows as it is written: to the length rounded up
 * to 256 bytes, or twice the old capacity when that is larger.  A fixed
 * stream lies over a caller's buffer or memory, has its size as length and
 * never grows.  The position may lie beyond the length after a seek: reads
 * there give nothing, writes there fail.  No lock: one thread at a time. */
Y_API YResult YMemoryStreamDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMemoryStreamTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YMemoryStreamDisposeInstance(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YMemoryStreamCreate(HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YMemoryStreamCreateWithCapacity(YSizeType capacity, HYStream* phStream) Y_NOEXCEPT;
/* canRead and canWrite from the two bits of access; exposable tells whether
 * YMemoryStreamGetBuffer may hand out views.  The memory of
 * YMemoryStreamCreateFromMemory is not copied and must outlive the stream. */
Y_API YResult YMemoryStreamCreateFromBuffer(HYObject hBuffer, YFileAccess access, YBoolean exposable,
                                            HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YMemoryStreamCreateFromMemory(void* pBuffer, YSizeType bufferSize, YFileAccess access,
                                            YBoolean exposable, HYStream* phStream) Y_NOEXCEPT;
/* A new YBuffer viewing bytes 0 to length - 1 without copying; it keeps the
 * memory alive, and a later growth moves the stream to new memory. */
Y_API YResult YMemoryStreamGetBuffer(HYStream hStream, HYObject* phValue) Y_NOEXCEPT;
/* A new copy of bytes 0 to length - 1 (YMemoryFree); NULL and 0 when empty. */
Y_API YResult YMemoryStreamToArray(HYStream hStream, YSizeType* pBufferSize, void** ppBuffer) Y_NOEXCEPT;
/* Hands the owned memory block (YMemoryFree) and the length over and leaves
 * an empty growable stream; refused while a view is out. */
Y_API YResult YMemoryStreamDetachBuffer(HYStream hStream, void** ppBuffer, YSizeType* pBufferSize) Y_NOEXCEPT;
Y_API YResult YMemoryStreamGetCapacity(HYStream hStream, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YMemoryStreamSetCapacity(HYStream hStream, YSizeType value) Y_NOEXCEPT;
Y_API YResult YMemoryStreamGetPositionPointer(HYStream hStream, void** pValue) Y_NOEXCEPT;
Y_API YResult YMemoryStreamSetPositionPointer(HYStream hStream, void* pointer) Y_NOEXCEPT;
/* Writes bytes 0 to length - 1 to hDstStream with one YStreamWrite; the
 * stream's own position does not move. */
Y_API YResult YMemoryStreamWriteTo(HYStream hStream, HYStream hDstStream) Y_NOEXCEPT;
/* The class slots, reached through the YStream functions. */
Y_API YResult YMemoryStreamFlush(HYStream hStream) Y_NOEXCEPT;
Y_API YResult YMemoryStreamGetLength(HYStream hStream, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YMemoryStreamSetLength(HYStream hStream, YInt64 value) Y_NOEXCEPT;
Y_API YResult YMemoryStreamGetPosition(HYStream hStream, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YMemoryStreamSetPosition(HYStream hStream, YInt64 value) Y_NOEXCEPT;
Y_API YResult YMemoryStreamSeek(HYStream hStream, YInt64 offset, YSeekOrigin origin) Y_NOEXCEPT;
Y_API YResult YMemoryStreamReadByte(HYStream hStream, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YMemoryStreamRead(HYStream hStream, void* pBuffer, YSizeType bufferSize,
                                YSizeType* pSizeRead) Y_NOEXCEPT;
Y_API YResult YMemoryStreamWriteByte(HYStream hStream, YUInt8 value) Y_NOEXCEPT;
Y_API YResult YMemoryStreamWrite(HYStream hStream, const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;

/* ---- Binary reader ---------------------------------------------------------------- */

/* YBinaryReader: binary values from a stream, multi-byte values in the byte
 * order chosen at creation, characters decoded from a YEncoding.  Values are
 * read straight from the stream.  Bytes that the character operations read
 * but did not decode are given back to a seekable stream (it is moved back)
 * and kept for the next call on one that cannot seek, so nothing is lost; a
 * character outside the Basic Multilingual Plane read one UTF-16 unit at a
 * time gives its high surrogate and keeps the low one for the next wide
 * character operation.  Setting the position or seeking drops what is kept.
 * One thread at a time. */
typedef struct YBinaryReader_* HYBinaryReader;

Y_API YResult YBinaryReaderDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YBinaryReaderTypeOf(HYType* phType) Y_NOEXCEPT;
/* The static initialisation makes the shared null reader (the null stream,
 * the machine's byte order, Utf8); the uninitialisation releases it. */
Y_API YResult YBinaryReaderInitStatic(void) Y_NOEXCEPT;
Y_API YResult YBinaryReaderUninitStatic(void) Y_NOEXCEPT;
Y_API YResult YBinaryReaderDisposeInstance(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YBinaryReaderCreateEx(HYStream hStream, YByteOrder byteOrder, YEncoding encoding,
                                    HYBinaryReader* phReader) Y_NOEXCEPT;
/* YBinaryReaderCreateEx with Utf8. */
Y_API YResult YBinaryReaderCreate(HYStream hStream, YByteOrder byteOrder, HYBinaryReader* phReader) Y_NOEXCEPT;
Y_API YResult YBinaryReaderGetNull(HYBinaryReader* phReader) Y_NOEXCEPT;
Y_API YResult YBinaryReaderGetStream(HYBinaryReader hReader, HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YBinaryReaderGetByteOrder(HYBinaryReader hReader, YByteOrder* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderGetPosition(HYBinaryReader hReader, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderSetPosition(HYBinaryReader hReader, YInt64 value) Y_NOEXCEPT;
Y_API YResult YBinaryReaderSeek(HYBinaryReader hReader, YInt64 offset, YSeekOrigin origin) Y_NOEXCEPT;
/* The end of the data inside a value is -15 "Unexpected end of stream". */
Y_API YResult YBinaryReaderReadByte(HYBinaryReader hReader, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadSByte(HYBinaryReader hReader, YInt8* pValue) Y_NOEXCEPT;
/* 1 for any non-zero byte. */
Y_API YResult YBinaryReaderReadBoolean(HYBinaryReader hReader, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadUInt16(HYBinaryReader hReader, YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadInt16(HYBinaryReader hReader, YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadUInt32(HYBinaryReader hReader, YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadInt32(HYBinaryReader hReader, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadUInt64(HYBinaryReader hReader, YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadInt64(HYBinaryReader hReader, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadSingle(HYBinaryReader hReader, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadDouble(HYBinaryReader hReader, YDouble* pValue) Y_NOEXCEPT;
/* Up to bufferSize bytes.  With readAll a short result is -15 and pSizeRead
 * may be NULL; without it a short result is success and pSizeRead is needed. */
Y_API YResult YBinaryReaderRead(HYBinaryReader hReader, void* pBuffer, YSizeType bufferSize, YBoolean readAll,
                                YSizeType* pSizeRead) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadBuffer(HYBinaryReader hReader, HYObject hBuffer, YBoolean readAll,
                                      YSizeType* pSizeRead) Y_NOEXCEPT;
/* A new YBuffer of size bytes whose size is then the count read. */
Y_API YResult YBinaryReaderReadNewBuffer(HYBinaryReader hReader, YSizeType size, YBoolean readAll,
                                         HYObject* phBuffer) Y_NOEXCEPT;
/* Characters: the char forms give chars of the ANSI code page, the wide
 * forms UTF-16 units.  ReadNext and Peek give -1 at the end of the data (not
 * an error); Peek gives -1 on a stream that cannot seek.  ReadChar fails at
 * the end with -15. */
Y_API YResult YBinaryReaderReadNextCharA(HYBinaryReader hReader, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadNextCharW(HYBinaryReader hReader, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderPeekCharA(HYBinaryReader hReader, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderPeekCharW(HYBinaryReader hReader, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadCharA(HYBinaryReader hReader, YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadCharW(HYBinaryReader hReader, YWChar* pValue) Y_NOEXCEPT;
/* Up to count characters (readAll as for YBinaryReaderRead). */
Y_API YResult YBinaryReaderReadCharsA(HYBinaryReader hReader, YAChar* arChars, YInt32 count, YBoolean readAll,
                                      YInt32* pCountRead) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadCharsW(HYBinaryReader hReader, YWChar* arChars, YInt32 count, YBoolean readAll,
                                      YInt32* pCountRead) Y_NOEXCEPT;
/* A new array of count elements (no terminating zero; YMemoryFree). */
Y_API YResult YBinaryReaderReadNewCharsA(HYBinaryReader hReader, YInt32 count, YBoolean readAll,
                                         YInt32* pCharCount, YAChar** parChars) Y_NOEXCEPT;
Y_API YResult YBinaryReaderReadNewCharsW(HYBinaryReader hReader, YInt32 count, YBoolean readAll,
                                         YInt32* pCharCount, YWChar** parChars) Y_NOEXCEPT;

/* ---- Binary writer ---------------------------------------------------------------- */

/* YBinaryWriter: binary values to a stream in the byte order chosen at
 * creation, characters encoded into a YEncoding.  Every call hands its bytes
 * to the stream before it returns; the writer never flushes the stream by
 * itself.  One thread at a time. */
typedef struct YBinaryWriter_* HYBinaryWriter;

Y_API YResult YBinaryWriterDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YBinaryWriterTypeOf(HYType* phType) Y_NOEXCEPT;
/* The static initialisation makes the shared null writer (the null stream,
 * the machine's byte order, Utf8); the uninitialisation releases it. */
Y_API YResult YBinaryWriterInitStatic(void) Y_NOEXCEPT;
Y_API YResult YBinaryWriterUninitStatic(void) Y_NOEXCEPT;
Y_API YResult YBinaryWriterDisposeInstance(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YBinaryWriterCreateEx(HYStream hStream, YByteOrder byteOrder, YEncoding encoding,
                                    HYBinaryWriter* phWriter) Y_NOEXCEPT;
/* YBinaryWriterCreateEx with Utf8. */
Y_API YResult YBinaryWriterCreate(HYStream hStream, YByteOrder byteOrder, HYBinaryWriter* phWriter) Y_NOEXCEPT;
Y_API YResult YBinaryWriterGetNull(HYBinaryWriter* phWriter) Y_NOEXCEPT;
Y_API YResult YBinaryWriterGetStream(HYBinaryWriter hWriter, HYStream* phStream) Y_NOEXCEPT;
Y_API YResult YBinaryWriterGetByteOrder(HYBinaryWriter hWriter, YByteOrder* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryWriterFlush(HYBinaryWriter hWriter) Y_NOEXCEPT;
Y_API YResult YBinaryWriterGetPosition(HYBinaryWriter hWriter, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YBinaryWriterSetPosition(HYBinaryWriter hWriter, YInt64 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterSeek(HYBinaryWriter hWriter, YInt64 offset, YSeekOrigin origin) Y_NOEXCEPT;
/* The low 8 bits of value. */
Y_API YResult YBinaryWriterWriteByte(HYBinaryWriter hWriter, YInt32 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteSByte(HYBinaryWriter hWriter, YInt32 value) Y_NOEXCEPT;
/* The byte 1 for any non-zero value, else 0. */
Y_API YResult YBinaryWriterWriteBoolean(HYBinaryWriter hWriter, YBoolean value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteUInt16(HYBinaryWriter hWriter, YUInt16 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteInt16(HYBinaryWriter hWriter, YInt16 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteUInt32(HYBinaryWriter hWriter, YUInt32 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteInt32(HYBinaryWriter hWriter, YInt32 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteUInt64(HYBinaryWriter hWriter, YUInt64 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteInt64(HYBinaryWriter hWriter, YInt64 value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteSingle(HYBinaryWriter hWriter, YSingle value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteDouble(HYBinaryWriter hWriter, YDouble value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWrite(HYBinaryWriter hWriter, const void* pBuffer, YSizeType bufferSize) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteBuffer(HYBinaryWriter hWriter, HYObject hBuffer) Y_NOEXCEPT;
/* One character; a high surrogate alone is -13. */
Y_API YResult YBinaryWriterWriteCharA(HYBinaryWriter hWriter, YAChar value) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteCharW(HYBinaryWriter hWriter, YWChar value) Y_NOEXCEPT;
/* count characters in writes of at most 128 bytes; an array that ends inside
 * a character (a high surrogate last) writes what comes before it and fails
 * with -13. */
Y_API YResult YBinaryWriterWriteCharsA(HYBinaryWriter hWriter, const YAChar* arChars, YInt32 count) Y_NOEXCEPT;
Y_API YResult YBinaryWriterWriteCharsW(HYBinaryWriter hWriter, const YWChar* arChars, YInt32 count) Y_NOEXCEPT;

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

/* Y_OK, or -10 for a NULL, empty or white-space path or one with a U+0000 inside. */
Y_API YResult YPathValidate(HYString hPath) Y_NOEXCEPT;
Y_API YResult YPathValidateA(const YAChar* szPath) Y_NOEXCEPT;
Y_API YResult YPathValidateW(const YWChar* szPath) Y_NOEXCEPT;
Y_API YResult YPathIsRooted(HYString hPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YPathIsRootedA(const YAChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YPathIsRootedW(const YWChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
/* The temporary directory with its trailing separator; a new, empty temporary
 * file (named from "ytmp") that the caller owns and deletes. */
Y_API YResult YPathGetTempPath(HYString* phPath) Y_NOEXCEPT;
Y_API YResult YPathGetTempFileName(HYString* phFileName) Y_NOEXCEPT;
/* path2 when path1 is empty or path2 is rooted; path1 when path2 is empty;
 * else path1, a separator unless path1 ends with one, and path2. */
Y_API YResult YPathCombine(HYString hPath1, HYString hPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineWithA(HYString hPath1, const YAChar* szPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineWithW(HYString hPath1, const YWChar* szPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineAWithString(const YAChar* szPath1, HYString hPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineWWithString(const YWChar* szPath1, HYString hPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineA(const YAChar* szPath1, const YAChar* szPath2, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathCombineW(const YWChar* szPath1, const YWChar* szPath2, HYString* phValue) Y_NOEXCEPT;
/* The text before the last separator (empty when there is none). */
Y_API YResult YPathGetDirectoryName(HYString hPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetDirectoryNameA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetDirectoryNameW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
/* The text after the last separator (the whole path when there is none). */
Y_API YResult YPathGetFileName(HYString hPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetFileNameA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetFileNameW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
/* The file name up to its FIRST '.' ("a.b.c" gives "a"). */
Y_API YResult YPathGetFileNameWithoutExtension(HYString hPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetFileNameWithoutExtensionA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetFileNameWithoutExtensionW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
/* Position of the last '.' of the file name, or -1. */
Y_API YResult YPathGetExtensionIndex(HYString hPath, YInt32* pIndex) Y_NOEXCEPT;
/* The extension with its '.', or the empty string. */
Y_API YResult YPathGetExtension(HYString hPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetExtensionA(const YAChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathGetExtensionW(const YWChar* szPath, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathHasExtension(HYString hPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YPathHasExtensionA(const YAChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YPathHasExtensionW(const YWChar* szPath, YBoolean* pValue) Y_NOEXCEPT;
/* The path with its extension replaced ("txt" and ".txt" alike; "" removes it). */
Y_API YResult YPathChangeExtension(HYString hPath, HYString hExtension, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathChangeExtensionToA(HYString hPath, const YAChar* szExtension, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathChangeExtensionToW(HYString hPath, const YWChar* szExtension, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathChangeExtensionA(const YAChar* szPath, const YAChar* szExtension, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPathChangeExtensionW(const YWChar* szPath, const YWChar* szExtension, HYString* phValue) Y_NOEXCEPT;
/* YPath is a static type: no instances, only these functions. */
Y_API YResult YPathDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YPathTypeOf(HYType* phType) Y_NOEXCEPT;

#endif
