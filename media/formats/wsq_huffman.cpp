// WSQ entropy coding: decode tables and the block decoder over the file's
// byte cursor, symbol counting, Huffman table building (code sizes, length
// limiting, canonical codes) and the block encoder.
#include "media/formats/wsq_private.h"

#include <cstring>

namespace ymedia {

namespace {

using ycore::ByteCursor;

using ycore::FileFormat;

// ---- Bit reader ----

// Reads entropy-coded bits most significant first.  A 0xFF byte followed by
// 0x00 is the data byte 0xFF; followed by anything else it is a marker, which
// ends the bits (fill bytes 0xFF before it are skipped).
class BitReader {
 public:
  // The cursor is borrowed, not owned. DecodeInto hands the same one to the marker and table
  // readers, so a byte taken here is gone for them as well.
  explicit BitReader(ByteCursor* pCursor) : cursor_(pCursor) {}

  // Drops the unread bits of the current byte, so the next bit comes from a fresh byte of the
  // cursor. NextBit meets a marker only when no bits are left, so straight after a marker this
  // changes nothing.
  void Empty() { bitsLeft_ = 0; }

  // One bit into *pBit, or *pMarker set (non-zero) when a marker came first.
  YResult NextBit(YInt32* pBit, YUInt16* pMarker) {
    *pMarker = 0;
    // A marker is noticed only here, once the current byte is used up. Padding bits in front of it
    // are therefore handed out as ordinary bits first, and the caller has to cope with them. When
    // a marker is returned, the cursor stands just past it and bitsLeft_ stays 0.
    if (bitsLeft_ == 0) {
      YUInt8 byte = 0;
      Y_CHECK(cursor_->ReadUInt8(&byte));
      if (byte == 0xFF) {
        YUInt8 next = 0;
        Y_CHECK(cursor_->ReadUInt8(&next));
        while (next == 0xFF) Y_CHECK(cursor_->ReadUInt8(&next));
        if (next != 0x00) {
          const YUInt16 marker = static_cast<YUInt16>(0xFF00 | next);
          if (!((marker >= kWsqSoi && marker <= kWsqCom) || (marker >= kWsqRst0 && marker <= kWsqRst7))) {
            return FileFormat(u"Invalid WSQ marker");
          }
          *pMarker = marker;
          return Y_OK;
        }
      }
      byte_ = byte;
      bitsLeft_ = 8;
    }
    --bitsLeft_;
    *pBit = (byte_ >> bitsLeft_) & 1;
    return Y_OK;
  }

  // count raw bits (8 or 16); a marker inside them is a format error.
  YResult RawBits(YInt32 count, YUInt32* pValue) {
    // Builds the value most significant bit first, the order in which BitWriter::Put writes it.
    // The bits need not start on a byte boundary, since they follow directly on a code.
    YUInt32 value = 0;
    for (YInt32 i = 0; i < count; ++i) {
      YInt32 bit = 0;
      YUInt16 marker = 0;
      Y_CHECK(NextBit(&bit, &marker));
      if (marker != 0) return FileFormat();
      value = (value << 1) | static_cast<YUInt32>(bit);
    }
    *pValue = value;
    return Y_OK;
  }

 private:
  ByteCursor* cursor_;
  YUInt32 byte_ = 0;
  YInt32 bitsLeft_ = 0;
};

// Saturates instead of wrapping: a 16-bit magnitude of 40000 becomes 32767, and its negative
// becomes -32768. A plain cast would flip the sign of such values.
YInt16 ClampCoefficient(YInt64 value) {
  return static_cast<YInt16>(value > 32767 ? 32767 : value < -32768 ? -32768 : value);
}

// ---- Symbols of a coefficient stream ----

// Calls emit(symbol, rawBits, rawBitCount) for every symbol of a block.
template <typename Emit>
YResult EmitSymbols(const YInt16* arBlock, YSizeType count, Emit emit) {
  // Zeros are only counted here and come out as one symbol when a non-zero value or the end of the
  // block is reached. The block 0, 0, 5, -300 gives symbol 2 (a run of two), symbol 185 (5 + 180),
  // then symbol 104 with 300 in 16 raw bits. DecodeInto undoes exactly this mapping, so the two
  // must change together.
  YUInt32 run = 0;
  auto flushRun = [&]() -> YResult {
    if (run == 0) return Y_OK;
    YResult result = Y_OK;
    // Runs up to 100 are their own symbol. A run of 101 to 255 is symbol 105 with 8 raw bits, and
    // a longer one is symbol 106 with 16.
    if (run <= 100) {
      result = emit(static_cast<YInt32>(run), 0u, 0);
    } else if (run <= 255) {
      result = emit(105, run, 8);
    } else {
      result = emit(106, run, 16);
    }
    run = 0;
    return result;
  };
  for (YSizeType i = 0; i < count; ++i) {
    const YInt32 c = arBlock[i];
    if (c == 0) {
      // 65535 is the longest run that 16 raw bits can hold, so a longer one is split: 70000 zeros
      // come out as runs of 65535 and 4465.
      if (run == 65535) Y_CHECK(flushRun());
      ++run;
      continue;
    }
    Y_CHECK(flushRun());
    // Small values are folded into the symbol itself, -73 giving 107 and 74 giving 254. Others
    // carry their magnitude as raw bits, with the sign in the choice of symbol. c is 32 bits wide,
    // so negating -32768 gives 32768, which still fits 16 raw bits.
    if (c >= -73 && c <= 74) {
      Y_CHECK(emit(c + 180, 0u, 0));
    } else if (c > 0) {
      Y_CHECK(c <= 255 ? emit(101, static_cast<YUInt32>(c), 8) : emit(103, static_cast<YUInt32>(c), 16));
    } else {
      Y_CHECK(c >= -255 ? emit(102, static_cast<YUInt32>(-c), 8) : emit(104, static_cast<YUInt32>(-c), 16));
    }
  }
  // Zeros at the end of the block are still pending here. Since they are flushed, a run never
  // reaches over into the next block.
  return flushRun();
}

// ---- Table building ----

constexpr YInt32 kSymbols = 257;       // 0-255 and the reserved 256
constexpr YInt32 kMaxCodeSize = 256;   // no code can be longer than the symbol count

// The symbol with the least non-zero frequency (ties: the larger symbol),
// skipping `skip`; -1 when there is none.
void YWsqFindTwoLeast(const YInt64* arFrequencies, YInt32* pValue1, YInt32* pValue2) {
  // v1 gets the least non-zero frequency and v2 the least among the remaining symbols; v2 stays -1
  // when fewer than two are left, which ends the merging. The <= lets the later symbol win a tie,
  // so the reserved symbol 256, with its count of 1, is the first one taken.
  YInt32 v1 = -1, v2 = -1;
  for (YInt32 i = 0; i < kSymbols; ++i) {
    if (arFrequencies[i] != 0 && (v1 < 0 || arFrequencies[i] <= arFrequencies[v1])) v1 = i;
  }
  for (YInt32 i = 0; i < kSymbols; ++i) {
    if (i != v1 && arFrequencies[i] != 0 && (v2 < 0 || arFrequencies[i] <= arFrequencies[v2])) v2 = i;
  }
  *pValue1 = v1;
  *pValue2 = v2;
}

// Huffman merging without an explicit tree. The two least frequent groups are joined until one is
// left, and each join makes every code in both groups one bit longer. With counts 5 for A, 2 for B
// and 1 for the reserved symbol, the reserved symbol and B join first, then A joins them: sizes 2,
// 2 and 1. The frequencies are used up on the way. With a single non-zero frequency nothing is
// joined and all sizes stay 0.
void YWsqCodeSizes(YInt64* arFrequencies, YInt32* arCodeSizes) {
  // Links the symbols of a group into a chain, with -1 at its end. A group is known by the symbol
  // that still holds its frequency, which is the head of the chain.
  YInt32 others[kSymbols];
  for (YInt32 i = 0; i < kSymbols; ++i) {
    others[i] = -1;
    arCodeSizes[i] = 0;
  }
  for (;;) {
    YInt32 v1 = -1, v2 = -1;
    YWsqFindTwoLeast(arFrequencies, &v1, &v2);
    if (v2 < 0) break;
    arFrequencies[v1] += arFrequencies[v2];
    arFrequencies[v2] = 0;
    ++arCodeSizes[v1];
    while (others[v1] >= 0) {
      v1 = others[v1];
      ++arCodeSizes[v1];
    }
    // v1 now stands at the last symbol of its chain, so the whole chain of v2 is appended there.
    // Its members are lengthened afterwards by the second walk, starting from v2.
    others[v1] = v2;
    ++arCodeSizes[v2];
    while (others[v2] >= 0) {
      v2 = others[v2];
      ++arCodeSizes[v2];
    }
  }
}

// Moves codes longer than 16 bits down, then drops the reserved symbol's code.
YResult YWsqLimitCodeLengths(YInt32* arHuffBits) {
  for (YInt32 i = kMaxCodeSize; i > 16; --i) {
    while (arHuffBits[i] > 0) {
      // Two codes of length i share a prefix of i - 1 bits. One of them takes that prefix as its
      // code; the other joins a shorter code of length j, which is split into two codes of length
      // j + 1. Both the number of codes and the code space in use stay the same.
      YInt32 j = i - 2;
      while (j > 0 && arHuffBits[j] == 0) --j;
      if (j <= 0) return Y_REPORT(Y_E_OPERATION_FAILED, u"WSQ Huffman code length greater than 16", nullptr);
      arHuffBits[i] -= 2;
      arHuffBits[i - 1] += 1;
      arHuffBits[j + 1] += 2;
      arHuffBits[j] -= 1;
    }
  }
  // Removing one code from the greatest length in use frees the last canonical code, the one made
  // of 1 bits alone. No symbol then owns a code that the 1 bits added by BitWriter::Finish could
  // complete.
  YInt32 i = 16;
  while (i > 0 && arHuffBits[i] == 0) --i;
  if (i > 0) --arHuffBits[i];
  for (YInt32 k = 17; k <= kMaxCodeSize; ++k) {
    // The loop above leaves a length once its count is zero or below, so a count that was odd
    // would stand at -1 and be caught here.
    if (arHuffBits[k] != 0) return Y_REPORT(Y_E_OPERATION_FAILED, u"WSQ Huffman code length greater than 16", nullptr);
  }
  return Y_OK;
}

// Symbols 0-255 that have a code, by code size and then by value.
YInt32 YWsqSortValues(const YInt32* arCodeSizes, YUInt8* arHuffValues) {
  // The order comes from the code sizes before limiting, while the lengths come from the limited
  // counts. That works because limiting changes only how many codes each length has, and the
  // values are dealt out to the lengths in this order. The reserved symbol 256 is never listed.
  YInt32 k = 0;
  for (YInt32 size = 1; size <= kMaxCodeSize; ++size) {
    for (YInt32 symbol = 0; symbol < 256; ++symbol) {
      if (arCodeSizes[symbol] == size) arHuffValues[k++] = static_cast<YUInt8>(symbol);
    }
  }
  return k;
}

// ---- Bit writer ----

class BitWriter {
 public:
  BitWriter(YUInt8* arOutput, YSizeType capacity) : out_(arOutput), capacity_(capacity) {}

  // Appends the low count bits of bits, highest first; a count of 0 writes nothing, as for symbols
  // without raw bits.
  YResult Put(YUInt32 bits, YInt32 count) {
    for (YInt32 i = count - 1; i >= 0; --i) {
      current_ = (current_ << 1) | ((bits >> i) & 1);
      if (++filled_ == 8) Y_CHECK(Flush());
    }
    return Y_OK;
  }

  // Fills the last byte with 1 bits.
  YResult Finish() {
    if (filled_ == 0) return Y_OK;
    while (filled_ < 8) {
      current_ = (current_ << 1) | 1;
      ++filled_;
    }
    return Flush();
  }

  YSizeType Size() const { return size_; }

 private:
  YResult Byte(YUInt8 value) {
    if (size_ >= capacity_) return Y_REPORT(Y_E_OVERFLOW, u"WSQ block output buffer is too small", nullptr);
    out_[size_++] = value;
    return Y_OK;
  }
  // Writes the collected byte and starts a new one. A data byte 0xFF gets 0x00 after it, without
  // which BitReader would take it for the start of a marker. The stuffed byte counts against the
  // capacity too.
  YResult Flush() {
    const YUInt8 value = static_cast<YUInt8>(current_ & 0xFF);
    current_ = 0;
    filled_ = 0;
    Y_CHECK(Byte(value));
    return value == 0xFF ? Byte(0x00) : Y_OK;
  }

  YUInt8* out_;
  YSizeType capacity_;
  YSizeType size_ = 0;
  YUInt32 current_ = 0;
  YInt32 filled_ = 0;
};

}  // namespace

// ---- Decoding ----

YResult YWsqBuildDecodeTable(const WsqHuffmanTable* pHuffmanTable, WsqDecodeTable* pDecodeTable) noexcept {
  // Gives each code length its first code, last code and first value index. With two codes of
  // length 2 and one of length 3, length 2 covers codes 0 to 1 from value 0, and length 3 covers
  // code 4 alone at value 2.
  Y_CHECK_ARG_NULL(pHuffmanTable);
  Y_CHECK_ARG_NULL(pDecodeTable);
  YInt32 code = 0, k = 0;
  for (YInt32 length = 1; length <= 16; ++length) {
    const YInt32 count = pHuffmanTable->Bits[length - 1];
    if (count == 0) {
      // Codes are never negative, so -1 makes the test MaxCode[length] >= code fail for a length
      // that has no codes.
      pDecodeTable->MaxCode[length] = -1;
      pDecodeTable->MinCode[length] = 0;
      pDecodeTable->ValuePointer[length] = 0;
    } else {
      pDecodeTable->ValuePointer[length] = k;
      pDecodeTable->MinCode[length] = code;
      code += count;
      k += count;
      pDecodeTable->MaxCode[length] = code - 1;
    }
    code <<= 1;
  }
  pDecodeTable->ValueCount = k;
  return Y_OK;
}

namespace {

// Stores a value at place p: in the array when it holds p, else apart.
YResult StoreCoefficient(WsqCoefficients* pCoefficients, YUInt64 p, YInt16 value) {
  // Zero runs move the place forward without storing anything, so a small input can reach places
  // beyond the array. Those values wait in a list that grows from 256 entries by doubling.
  if (p < pCoefficients->held) {
    pCoefficients->values.as<YInt16>()[p] = value;
    return Y_OK;
  }
  if (pCoefficients->farCount == pCoefficients->farCapacity) {
    const YSizeType grown = pCoefficients->farCapacity == 0 ? 256 : 2 * pCoefficients->farCapacity;
    Y_CHECK(YMemoryReallocate(pCoefficients->far.inOut(), grown * sizeof(WsqFarCoefficient)));
    pCoefficients->farCapacity = grown;
  }
  pCoefficients->far.as<WsqFarCoefficient>()[pCoefficients->farCount++] = {p, value};
  return Y_OK;
}

// The array grown to every place (the new ones zeroed), then the values kept
// apart put in their places, in the order they were decoded.
YResult CompleteCoefficients(WsqCoefficients* pCoefficients, YSizeType coefficientCount) {
  if (pCoefficients->held < coefficientCount) {
    Y_CHECK(YMemoryReallocate(pCoefficients->values.inOut(), coefficientCount * sizeof(YInt16)));
    std::memset(pCoefficients->values.as<YInt16>() + pCoefficients->held, 0,
                (coefficientCount - pCoefficients->held) * sizeof(YInt16));
    pCoefficients->held = coefficientCount;
  }
  const WsqFarCoefficient* pFar = pCoefficients->far.as<WsqFarCoefficient>();
  for (YSizeType i = 0; i < pCoefficients->farCount; ++i) {
    pCoefficients->values.as<YInt16>()[pFar[i].place] = pFar[i].value;
  }
  // The list is spent once its values are in place; counts and capacity go back to 0 with it, so
  // that a later StoreCoefficient would start a new one.
  pCoefficients->far.reset();
  pCoefficients->farCount = pCoefficients->farCapacity = 0;
  return Y_OK;
}

}  // namespace

YResult YWsqCheckCodedBytes(const WsqInfo* pInfo, YUInt64 from, YSizeType codedBytes) noexcept {
  // Without a quantization table it is unknown which subbands are coded, so nothing can be judged
  // yet.
  if ((pInfo->DefinedFields & kWsqDefinedDqt) == 0) return Y_OK;
  YRect waveletTree[kWsqWaveletNodes], quantizationTree[kWsqSubbands];
  Y_CHECK(YWsqBuildWaveletTree(pInfo->Width, pInfo->Height, waveletTree));
  Y_CHECK(YWsqBuildQuantizationTree(waveletTree, quantizationTree));
  YUInt64 coded = 0;
  for (YInt32 k = 0; k < kWsqSubbands; ++k) {
    // A subband with a bin width of 0 has no coefficients in the stream, so its area does not
    // count.
    if (pInfo->Quantization.QBin[k] != 0) {
      coded += static_cast<YUInt64>(quantizationTree[k].Width) * static_cast<YUInt64>(quantizationTree[k].Height);
    }
  }
  // from is the number of places already decoded; the subtraction is guarded because the values
  // are unsigned. The division rounds down, so a borderline amount of data is accepted.
  const YUInt64 left = coded > from ? coded - from : 0;
  if (left / kWsqMaxPlacesPerByte > codedBytes) return FileFormat(u"WSQ data is too short for the image dimensions");
  return Y_OK;
}

namespace {

// Alternates between tables and blocks: read the tables up to a block marker, pick the Huffman
// table, then decode symbols until a marker ends the block. The place p runs on across blocks. An
// EOI marker ends the work with success even when p has not reached end, and the places not stored
// keep the value zero.
YResult DecodeInto(ByteCursor* pReader, WsqInfo* pInfo, YSizeType coefficientCount,
                   WsqCoefficients* pCoefficients) {
  const YUInt64 end = coefficientCount;
  YUInt64 p = 0;
  BitReader bits(pReader);
  YUInt16 marker = 0;
  Y_CHECK(YWsqReadMarker(pReader, &marker));
  for (;;) {
    if (marker == kWsqEoi) return Y_OK;
    Y_CHECK(YWsqReadTables(pReader, pInfo, &marker));
    if (marker == kWsqEoi) return Y_OK;
    // The bin widths may only now be known, and the bytes left must still
    // describe the coded coefficients after p.
    Y_CHECK(YWsqCheckCodedBytes(pInfo, p, pReader->Remaining()));
    if (marker != kWsqSob) return FileFormat(u"WSQ SOB marker not found");
    Y_CHECK(YWsqExpectSegmentLength(pReader, 1));
    YUInt8 selector = 0;
    Y_CHECK(pReader->ReadUInt8(&selector));
    if (selector >= kWsqHuffmanTables) return FileFormat(u"Invalid WSQ Huffman table selector value");
    // A block naming a table that was not read falls back to table 0, and fails only when that one
    // is absent as well.
    if ((pInfo->DefinedFields & (YUInt32{1} << selector)) == 0) {
      if ((pInfo->DefinedFields & 1u) == 0) return FileFormat(u"WSQ Huffman table undefined");
      selector = 0;
    }
    const WsqHuffmanTable& table = pInfo->HuffmanTables[selector];
    WsqDecodeTable decode{};
    Y_CHECK(YWsqBuildDecodeTable(&table, &decode));
    const YUInt64 interval = pInfo->RestartInterval;
    // limit is the end of the current restart interval, cut to end. Without an interval it is end
    // at once.
    YUInt64 limit = interval != 0 && p + interval < end ? p + interval : end;
    YInt32 lastRestart = -1;
    bits.Empty();
    marker = 0;
    while (marker == 0) {
      // One code, or a marker.
      YInt32 code = 0, length = 0;
      YUInt16 met = 0;
      bool complete = false;
      while (length < 16) {
        YInt32 bit = 0;
        Y_CHECK(bits.NextBit(&bit, &met));
        if (met != 0) break;
        code = (code << 1) | bit;
        ++length;
        // In a canonical code, the first length whose last code is not below the bits read so far
        // is the length of the code.
        if (decode.MaxCode[length] >= code) {
          complete = true;
          break;
        }
      }
      if (met != 0) {
        if (met >= kWsqRst0 && met <= kWsqRst7) {
          const YInt32 number = met - kWsqRst0;
          // Restart numbers count modulo 8, so 0 after 7 is a step of 1, and a repeated number is
          // a step of 8. With an interval of 1000, RST0 followed by RST2 is a step of 2: limit
          // goes from 2000 to 4000, p resumes at 3000, and the skipped places 2000 to 2999 stay
          // zero.
          YInt32 d = number - lastRestart;
          if (d <= 0) d += 8;
          const YUInt64 newLimit = limit + interval * static_cast<YUInt64>(d);
          p = newLimit - interval;
          // With no restart interval set, newLimit equals end and so does p, so a restart marker
          // is then a format error.
          if (p >= end) return FileFormat();
          limit = newLimit < end ? newLimit : end;
          lastRestart = number;
          bits.Empty();
          continue;
        }
        if (met == kWsqEoi) return Y_OK;
        marker = met;  // the next block or tables
        break;
      }
      if (!complete) return p == end ? Y_OK : FileFormat();
      // Further codes after the last place are ignored. A code at the end of an earlier interval
      // is an error, because a restart marker had to come first.
      if (p >= limit) return p == end ? Y_OK : FileFormat();
      const YInt32 index = decode.ValuePointer[length] + code - decode.MinCode[length];
      if (index < 0 || index >= decode.ValueCount) return FileFormat();
      const YInt32 symbol = table.Values[index];
      YUInt32 raw = 0;
      YUInt64 run = 0;
      YInt64 value = 0;
      bool isRun = false;
      if (symbol >= 1 && symbol <= 100) {
        run = static_cast<YUInt64>(symbol);
        isRun = true;
      } else if (symbol == 101 || symbol == 102) {
        Y_CHECK(bits.RawBits(8, &raw));
        value = symbol == 101 ? static_cast<YInt64>(raw) : -static_cast<YInt64>(raw);
      } else if (symbol == 103 || symbol == 104) {
        Y_CHECK(bits.RawBits(16, &raw));
        value = symbol == 103 ? static_cast<YInt64>(raw) : -static_cast<YInt64>(raw);
      } else if (symbol == 105 || symbol == 106) {
        Y_CHECK(bits.RawBits(symbol == 105 ? 8 : 16, &raw));
        run = raw;
        isRun = true;
      } else if (symbol >= 107) {
        value = symbol - 180;
      } else {
        return FileFormat();
      }
      if (isRun) {
        // A run is cut at the interval's end, so p never passes limit.
        p += run < limit - p ? run : limit - p;  // the places are zeroed
      } else {
        Y_CHECK(StoreCoefficient(pCoefficients, p++, ClampCoefficient(value)));
      }
    }
  }
}

}  // namespace

YResult YWsqAllocateCoefficients(YSizeType coefficientCount, YSizeType codedBytes,
                                 WsqCoefficients* pCoefficients) noexcept {
  Y_CHECK_ARG_NULL(pCoefficients);
  // The product is saturated, since a wrapped one could give an array that is far too small.
  const YUInt64 describable = static_cast<YUInt64>(codedBytes) > UINT64_MAX / kWsqMaxCoefficientsPerByte
                                  ? UINT64_MAX
                                  : static_cast<YUInt64>(codedBytes) * kWsqMaxCoefficientsPerByte;
  // Sizes the array by what the coded bytes can describe, not by the dimensions alone, so a short
  // input with a large frame does not take the full amount up front. Must run before
  // YWsqDecodeBlocks, which relies on held and on the empty list.
  const YSizeType held =
      describable < coefficientCount ? static_cast<YSizeType>(describable) : coefficientCount;
  Y_CHECK(YMemoryAllocateZeroed(held * sizeof(YInt16), pCoefficients->values.out()));
  pCoefficients->held = held;
  pCoefficients->far.reset();
  pCoefficients->farCount = pCoefficients->farCapacity = 0;
  return Y_OK;
}

YResult YWsqDecodeBlocks(ByteCursor* pReader, WsqInfo* pInfo, YSizeType coefficientCount,
                         WsqCoefficients* pCoefficients) noexcept {
  Y_CHECK_ARG_NULL(pReader);
  Y_CHECK_ARG_NULL(pInfo);
  Y_CHECK_ARG_NULL(pCoefficients);
  // The array is brought to its full length only after a successful decode; on an error it may
  // still be shorter than coefficientCount.
  Y_CHECK(DecodeInto(pReader, pInfo, coefficientCount, pCoefficients));
  return CompleteCoefficients(pCoefficients, coefficientCount);
}

// ---- Encoding ----

YResult YWsqCountSymbols(const YInt16* arBlock, YSizeType count, YInt32* arFrequencies) noexcept {
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arBlock, count);
  Y_CHECK_ARG_NULL(arFrequencies);
  return EmitSymbols(arBlock, count, [&](YInt32 symbol, YUInt32, YInt32) -> YResult {
    // Adds to the counts already there, so the caller clears the array first and may sum over
    // several calls. Symbols run from 1 to 254 and index it directly.
    ++arFrequencies[symbol];
    return Y_OK;
  });
}

YResult YWsqBuildHuffmanTable(const YInt16* arBlock, const YSizeType* arSizes, YInt32 blockCount,
                              WsqHuffmanTable* pTable) noexcept {
  Y_CHECK_ARG_NULL(arSizes);
  Y_CHECK_ARG_NULL(pTable);
  // Counted in 64 bits: a block holds up to 2^32 coefficients.
  YInt64 frequencies[kSymbols] = {};
  // The blocks lie one after another in arBlock. They are counted one by one because zero runs end
  // at block borders, just as they do when each block is encoded.
  const YInt16* pBlock = arBlock;
  for (YInt32 b = 0; b < blockCount; ++b) {
    Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBlock, arSizes[b]);
    Y_CHECK(EmitSymbols(pBlock, arSizes[b], [&](YInt32 symbol, YUInt32, YInt32) -> YResult {
      ++frequencies[symbol];
      return Y_OK;
    }));
    pBlock += arSizes[b];
  }
  // The reserved symbol makes sure that a single real symbol still has a partner to merge with and
  // so gets a code of length 1 instead of 0.
  frequencies[256] = 1;
  YInt32 codeSizes[kSymbols] = {};
  YWsqCodeSizes(frequencies, codeSizes);
  YInt32 huffBits[kMaxCodeSize + 1] = {};
  for (YInt32 i = 0; i < kSymbols; ++i) {
    if (codeSizes[i] != 0) ++huffBits[codeSizes[i]];
  }
  Y_CHECK(YWsqLimitCodeLengths(huffBits));
  // Clearing the table leaves Length 0 for symbols that never occurred, which is how
  // YWsqEncodeBlock recognizes them.
  std::memset(pTable, 0, sizeof *pTable);
  for (YInt32 i = 0; i < 16; ++i) pTable->Bits[i] = static_cast<YUInt8>(huffBits[i + 1]);
  const YInt32 valueCount = YWsqSortValues(codeSizes, pTable->Values);
  // Canonical codes for the values in order.
  YUInt32 code = 0;
  YInt32 k = 0;
  // Codes count up within a length and gain a 0 bit on going to the next. For the sizes A = 1 and
  // B = 2, A gets 0 and B gets 10, while 11 stays unassigned.
  for (YInt32 length = 1; length <= 16; ++length) {
    for (YInt32 n = 0; n < pTable->Bits[length - 1] && k < valueCount; ++n, ++k) {
      pTable->Codes[pTable->Values[k]] = {length, code++};
    }
    code <<= 1;
  }
  return Y_OK;
}

YResult YWsqEncodeBlock(HYBinaryWriter hWriter, YInt32 tableId, const WsqHuffmanTable* pTable, const YInt16* arBlock,
                        YSizeType count, YUInt8* arOutput, YSizeType outputCapacity, YSizeType* pOutputSize) noexcept {
  Y_CHECK_ARG_NULL(hWriter);
  Y_CHECK_ARG_NULL(pTable);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arBlock, count);
  Y_CHECK_ARG_NULL(arOutput);
  Y_CHECK_ARG_NULL(pOutputSize);
  *pOutputSize = 0;
  // The whole block is coded into arOutput before the writer is touched, so a missing code or a
  // buffer that is too small leaves no partial block behind.
  BitWriter out(arOutput, outputCapacity);
  Y_CHECK(EmitSymbols(arBlock, count, [&](YInt32 symbol, YUInt32 raw, YInt32 rawCount) -> YResult {
    const WsqHuffmanCode& code = pTable->Codes[symbol];
    if (code.Length == 0) return Y_REPORT(Y_E_OPERATION_FAILED, u"WSQ Huffman symbol has no code", nullptr);
    Y_CHECK(out.Put(code.Code, code.Length));
    return out.Put(raw, rawCount);
  }));
  Y_CHECK(out.Finish());
  // The header is the SOB marker, a segment length for one byte, and the table id, as DecodeInto
  // expects it. The size returned counts only the coded bytes after it.
  Y_CHECK(YWsqWriteMarker(hWriter, kWsqSob));
  Y_CHECK(YWsqWriteSegmentLength(hWriter, 1));
  Y_CHECK(YBinaryWriterWriteByte(hWriter, tableId));
  Y_CHECK(YBinaryWriterWrite(hWriter, arOutput, out.Size()));
  *pOutputSize = out.Size();
  return Y_OK;
}

}  // namespace ymedia
