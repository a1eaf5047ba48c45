// OpenJPEG behind the bridge: the J2K codec only (the JP2 layer is ours), its
// byte streams over our memory, its error callback turned into the read's
// error and its warnings and information into a trace source.
#include "media/formats/jpeg2k_opj_bridge.h"

#include "core/module_kit.h"
#include "core/trace.h"
#include "media/image/image_private.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>

namespace {

using ymedia::opj::ColorSpace;

constexpr YSizeType kMaxMessageLength = 255;

// A message of the library without its trailing line break.
void CopyMessage(const char* szMessage, char (&text)[kMaxMessageLength + 1]) {
  YSizeType length = 0;
  while (szMessage != nullptr && szMessage[length] != 0 && length < kMaxMessageLength) {
    text[length] = szMessage[length];
    ++length;
  }
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
  text[length] = 0;
}

// What a handler is given: the result of the call and a trace source made on
// the first warning.
struct HandlerState {
  YResult* pResult;
  HYTraceSource hTrace;
  YResult failureCode;
};

void Trace(HandlerState* pState, YTraceEventType type, const char* szMessage) {
  if (pState->hTrace == nullptr && Y_FAILED(YTraceSourceCreateA("YMedia.Jpeg2K", &pState->hTrace))) {
    ycore::ErrorClearLast();
    pState->hTrace = nullptr;
    return;
  }
  char text[kMaxMessageLength + 1];
  CopyMessage(szMessage, text);
  YTraceSourceTraceEventA(pState->hTrace, type, 0, text);
}

void ReleaseTrace(HandlerState* pState) { ycore::ClearHandle(&pState->hTrace); }

void WarningHandler(const char* szMessage, void* pClient) {
  Trace(static_cast<HandlerState*>(pClient), ytetWarning, szMessage);
}

void InfoHandler(const char* szMessage, void* pClient) {
  Trace(static_cast<HandlerState*>(pClient), ytetInformation, szMessage);
}

// The first error of a call becomes its error: the code and the library's
// text; later ones only go to the trace.
void ErrorHandler(const char* szMessage, void* pClient) {
  auto* pState = static_cast<HandlerState*>(pClient);
  if (*pState->pResult == 0) {
    char text[kMaxMessageLength + 1];
    CopyMessage(szMessage, text);
    *pState->pResult = YErrorSetLastA(pState->failureCode, text, nullptr, 0, nullptr, 0);
  } else {
    Trace(pState, ytetError, szMessage);
  }
}

// The decoder's error callback: the read fails with -29 and the library's text.
void YJpeg2KDecoderErrorHandler(const char* szMessage, void* pClient) { ErrorHandler(szMessage, pClient); }

// ---- Memory streams -------------------------------------------------------------------------

struct ReadSource {
  const YUInt8* data;
  YSizeType size;
  YSizeType position;
};

OPJ_SIZE_T ReadBytes(void* pBuffer, OPJ_SIZE_T count, void* pUser) {
  auto* p = static_cast<ReadSource*>(pUser);
  const YSizeType left = p->size - p->position;
  if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
  const YSizeType n = count < left ? count : left;
  std::memcpy(pBuffer, p->data + p->position, n);
  p->position += n;
  return n;
}

OPJ_OFF_T SkipBytes(OPJ_OFF_T count, void* pUser) {
  auto* p = static_cast<ReadSource*>(pUser);
  if (count < 0) {
    const YSizeType back = static_cast<YSizeType>(-count);
    if (back > p->position) return -1;
    p->position -= back;
    return count;
  }
  const YSizeType left = p->size - p->position;
  const YSizeType n = static_cast<YUInt64>(count) < left ? static_cast<YSizeType>(count) : left;
  p->position += n;
  return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL SeekBytes(OPJ_OFF_T offset, void* pUser) {
  auto* p = static_cast<ReadSource*>(pUser);
  if (offset < 0 || static_cast<YUInt64>(offset) > p->size) return OPJ_FALSE;
  p->position = static_cast<YSizeType>(offset);
  return OPJ_TRUE;
}

ColorSpace FromOpj(COLOR_SPACE space) {
  switch (space) {
    case OPJ_CLRSPC_UNSPECIFIED: return ColorSpace::Unspecified;
    case OPJ_CLRSPC_SRGB: return ColorSpace::Srgb;
    case OPJ_CLRSPC_GRAY: return ColorSpace::Gray;
    case OPJ_CLRSPC_SYCC: return ColorSpace::Sycc;
    default: return ColorSpace::Other;
  }
}

COLOR_SPACE ToOpj(ColorSpace space) {
  switch (space) {
    case ColorSpace::Srgb: return OPJ_CLRSPC_SRGB;
    case ColorSpace::Gray: return OPJ_CLRSPC_GRAY;
    case ColorSpace::Sycc: return OPJ_CLRSPC_SYCC;
    case ColorSpace::Unspecified: return OPJ_CLRSPC_UNSPECIFIED;
    default: return OPJ_CLRSPC_UNKNOWN;
  }
}

// ---- High-throughput code streams ------------------------------------------------------------

constexpr YUInt32 kSiz = 0xFF51, kCap = 0xFF50, kCod = 0xFF52, kCoc = 0xFF53, kSot = 0xFF90, kSod = 0xFF93;
constexpr YUInt8 kHighThroughputStyle = 0x40;

YUInt32 Read16(const YUInt8* pData, YSizeType at) { return static_cast<YUInt32>(pData[at] << 8 | pData[at + 1]); }

// Whether the code-block style byte of a COD or COC segment at `at` of
// `length` bytes (its length field included) selects high-throughput coding,
// when the segment holds that byte.  A COC's component index is two bytes
// from 257 components on.
bool StyleSelects(const YUInt8* pData, YSizeType size, YUInt32 marker, YSizeType at, YSizeType length,
                  YUInt32 componentCount) {
  const YSizeType offset = marker == kCod ? 12 : componentCount < 257 ? 9 : 10;
  return offset < 2 + length && at + offset < size && (pData[at + offset] & kHighThroughputStyle) != 0;
}

// The main header's marker segments, walked from SOC by their lengths up
// to the first SOT: visit (marker, offset, length) for each; a walk that
// meets anything else than a marker segment stops there.  The walk ends,
// true, when visit returns true.
template <typename Visit>
bool VisitMainHeaderSegments(const YUInt8* pData, YSizeType size, Visit visit) {
  if (size < 2 || Read16(pData, 0) != 0xFF4F) return false;
  YSizeType at = 2;
  while (at + 4 <= size) {
    const YUInt32 marker = Read16(pData, at);
    const YUInt32 length = Read16(pData, at + 2);
    if ((marker & 0xFF00) != 0xFF00 || marker == 0xFFD9 || marker == kSot || marker == kSod || length < 2) break;
    if (visit(marker, at, length)) return true;
    at += 2 + YSizeType{length};
  }
  return false;
}

// Whether the main header announces or selects high-throughput block coding
// before OpenJPEG reads it: bit 14 of Rsiz in SIZ, a CAP marker segment, or
// bit 0x40 of the code-block style byte of a COD or COC segment (the decoder
// looks at that byte alone; the mixed mode 0xC0 has the bit too).  The
// segments are walked from SOC by their lengths up to the first SOT; a walk
// that meets anything else than a marker segment stops there with what it
// has seen.  OpenJPEG's own reading of the main header decides too
// (SelectedByMainHeader), so this walk only refuses earlier.
bool MainHeaderAnnounces(const YUInt8* pData, YSizeType size, YUInt32* pComponentCount) {
  return VisitMainHeaderSegments(pData, size, [&](YUInt32 marker, YSizeType at, YUInt32 length) {
    if (marker == kCap) return true;
    if (marker == kSiz && at + 6 <= size && (Read16(pData, at + 4) & 0x4000) != 0) return true;  // Rsiz
    if (marker == kSiz && at + 40 <= size) *pComponentCount = Read16(pData, at + 38);      // Csiz
    return (marker == kCod || marker == kCoc) && StyleSelects(pData, size, marker, at, length, *pComponentCount);
  });
}

// The markers OpenJPEG 2.5.0's decoder knows (its marker table): SOT, COD,
// COC, RGN, QCD, QCC, POC, SIZ, TLM, PLM, PLT, PPM, PPT, SOP, CRG, COM, MCT,
// CBD, CAP, CPF, MCC, MCO.  Any other is unknown to it.
bool OpenJpegKnowsMarker(YUInt32 marker) {
  switch (marker) {
    case 0xFF90: case 0xFF52: case 0xFF53: case 0xFF5E: case 0xFF5C: case 0xFF5D: case 0xFF5F: case 0xFF51:
    case 0xFF55: case 0xFF57: case 0xFF58: case 0xFF60: case 0xFF61: case 0xFF91: case 0xFF63: case 0xFF64:
    case 0xFF74: case 0xFF78: case 0xFF50: case 0xFF59: case 0xFF75: case 0xFF77:
      return true;
    default:
      return false;
  }
}

// The segments of the tile-part headers, walked from where OpenJPEG's
// reading of the main header ended (its first SOT) as OpenJPEG steps: SOT (Lsot 10, Isot,
// Psot, TPsot, TNsot), then the header's segments by their lengths up to
// SOD, the tile-parts followed by their Psot lengths (0: the last one,
// running to the end; 12: a tile-part of its SOT alone, which the decoder
// passes over).  A marker OpenJPEG does not know is scanned over two bytes
// at a time up to the next marker it knows (or SOD), as OpenJPEG does in a
// main header; OpenJPEG 2.5.0 itself fails the decoding at such a marker in
// a tile-part header, so a scan for what it refuses can only refuse more
// than it must.  visit (marker, offset, length) is called for each segment
// OpenJPEG knows; the walk ends, true, when it returns true.
template <typename Visit>
bool VisitTilePartSegments(const YUInt8* pData, YSizeType size, YSizeType at, Visit visit) {
  while (at + 12 <= size && Read16(pData, at) == kSot) {
    const YUInt64 partLength = YUInt64{Read16(pData, at + 6)} << 16 | Read16(pData, at + 8);
    if (partLength == 12) {
      at += 12;
      continue;
    }
    YSizeType segment = at + 2 + YSizeType{Read16(pData, at + 2)};
    while (segment + 2 <= size) {
      const YUInt32 marker = Read16(pData, segment);
      if (marker == kSod) break;
      if (!OpenJpegKnowsMarker(marker)) {
        segment += 2;
        continue;
      }
      if (marker == kSot || segment + 4 > size) return false;
      const YUInt32 length = Read16(pData, segment + 2);
      if (length < 2) return false;
      if (visit(marker, segment, length)) return true;
      segment += 2 + YSizeType{length};
    }
    if (segment + 2 > size) return false;
    if (partLength < 14 || partLength > size - at) return false;
    at += static_cast<YSizeType>(partLength);
  }
  return false;
}

// Whether a tile-part header selects high-throughput coding in a COD or COC
// segment.
bool TilePartHeadersSelect(const YUInt8* pData, YSizeType size, YSizeType at, YUInt32 componentCount) {
  return VisitTilePartSegments(pData, size, at, [&](YUInt32 marker, YSizeType segment, YUInt32 length) {
    return (marker == kCod || marker == kCoc) && StyleSelects(pData, size, marker, segment, length, componentCount);
  });
}

// Whether OpenJPEG's own reading of the main header (`opj_read_header` done)
// gives any component of the default tile a code-block style with bit 0x40.
bool SelectedByMainHeader(opj_codec_t* codec) {
  opj_codestream_info_v2_t* pInfo = opj_get_cstr_info(codec);
  if (pInfo == nullptr) return false;
  bool selected = false;
  for (OPJ_UINT32 i = 0; pInfo->m_default_tile_info.tccp_info != nullptr && i < pInfo->nbcomps; ++i) {
    if ((pInfo->m_default_tile_info.tccp_info[i].cblksty & kHighThroughputStyle) != 0) selected = true;
  }
  opj_destroy_cstr_info(&pInfo);
  return selected;
}

// Where OpenJPEG's reading of the main header ended: the offset of its first
// SOT, found as OpenJPEG finds it (OpenJPEG 2.5.0 gives no index of it after
// reading the header).  A marker it knows is stepped over by its length; one
// it does not know has no length for it: the bytes after it are scanned two
// at a time up to the next marker it knows.  Given a header OpenJPEG read
// without an error; 0 when the walk finds no SOT.
YSizeType FirstTilePart(const YUInt8* pData, YSizeType size) {
  YSizeType at = 2;
  while (at + 2 <= size) {
    const YUInt32 marker = Read16(pData, at);
    if (marker == kSot) return at;
    if (!OpenJpegKnowsMarker(marker)) {
      at += 2;
      while (at + 2 <= size && !(Read16(pData, at) >= 0xFF00 && OpenJpegKnowsMarker(Read16(pData, at)))) at += 2;
      continue;
    }
    if (at + 4 > size) return 0;
    at += 2 + YSizeType{Read16(pData, at + 2)};
  }
  return 0;
}

// OpenJPEG 2.5.0, the first release that decodes high-throughput code blocks,
// ends the process on damaged ones (a failed assertion in its MEL decoder,
// which later releases replaced by a check at run time), and with its
// assertions compiled out reads on past what it checked; earlier releases do
// not know the coding at all.  Releases up to 2.5.0 therefore never see such
// a stream.  The release is the library's own answer at run time, not the
// header's, as the library loaded may be another than the one built against.
bool LinkedReleaseFailsOnHighThroughput() {
  const char* szVersion = opj_version();
  YUInt32 parts[3] = {0, 0, 0};
  for (int i = 0; i < 3 && szVersion != nullptr && *szVersion != 0; ++i) {
    while (*szVersion >= '0' && *szVersion <= '9') {
      parts[i] = parts[i] * 10 + static_cast<YUInt32>(*szVersion - '0');
      if (parts[i] > 100000) return true;
      ++szVersion;
    }
    if (*szVersion != '.') break;
    ++szVersion;
  }
  const YUInt64 release = (YUInt64{parts[0]} << 40) | (YUInt64{parts[1]} << 20) | parts[2];
  return release <= ((YUInt64{2} << 40) | (YUInt64{5} << 20) | 0);
}

// ---- The main header's tiles ------------------------------------------------------------------

// What OpenJPEG 2.5.0's reading of the main header allocates for the tiles
// its SIZ states, before it reads any tile: per tile 8,792 bytes (the tile's
// coding parameters, its index of 100 markers and its copies of the default
// MCT and MCC record tables), and per tile and component 1,080 bytes (the
// component's coding parameters).  Measured on the linked library over
// streams of 1 to 2,000 tiles of 1 to 8 components.
constexpr YUInt64 kHeaderBytesPerTile = 8792;
constexpr YUInt64 kHeaderBytesPerTileComponent = 1080;
// Every tile has at least one tile-part, of at least its SOT segment (12
// bytes) and SOD (2).
constexpr YUInt64 kLeastTilePartBytes = 14;

YUInt32 Read32(const YUInt8* pData, YSizeType at) { return Read16(pData, at) << 16 | Read16(pData, at + 2); }

// Where OpenJPEG finds the SIZ segment: right after SOC, or after an unknown
// marker whose bytes it scans two at a time up to the next marker, which
// must be SIZ.  False where OpenJPEG finds none (it then fails on its own,
// before allocating for tiles).
bool FindSiz(const YUInt8* pData, YSizeType size, YSizeType* pAt) {
  if (size < 4 || Read16(pData, 0) != 0xFF4F) return false;
  const YUInt32 marker = Read16(pData, 2);
  if (marker == kSiz) {
    *pAt = 2;
    return true;
  }
  if (marker < 0xFF00 || OpenJpegKnowsMarker(marker)) return false;
  for (YSizeType at = 4; at + 2 <= size; at += 2) {
    const YUInt32 next = Read16(pData, at);
    if (next == kSiz) {
      *pAt = at;
      return true;
    }
    if (next >= 0xFF00) return false;
  }
  return false;
}

// Refuses, before OpenJPEG reads the main header, a SIZ whose tiles the
// stream cannot hold (-29) or whose tile parameters would pass the decoding
// limit (-6).  A SIZ OpenJPEG itself refuses before it allocates for the
// tiles (a segment of the wrong length, no image area, tiles of size 0 or
// not covering the image's origin, more than 65,535 tiles, a component
// of subsampling 0 or more than 31 bits) is left to OpenJPEG and its
// messages.
YResult CheckTiles(const YUInt8* pData, YSizeType size) {
  YSizeType at = 0;
  if (!FindSiz(pData, size, &at) || at + 4 > size) return Y_OK;
  const YSizeType length = Read16(pData, at + 2);
  const YSizeType end = at + 2 + length;
  if (length < 38 || end > size || (length - 38) % 3 != 0) return Y_OK;
  const YUInt32 x1 = Read32(pData, at + 6), y1 = Read32(pData, at + 10);
  const YUInt32 x0 = Read32(pData, at + 14), y0 = Read32(pData, at + 18);
  const YUInt32 tileWidth = Read32(pData, at + 22), tileHeight = Read32(pData, at + 26);
  const YUInt32 tileX0 = Read32(pData, at + 30), tileY0 = Read32(pData, at + 34);
  const YUInt32 components = Read16(pData, at + 38);
  if (components > 16384 || components != (length - 38) / 3) return Y_OK;
  if (x0 >= x1 || y0 >= y1 || tileWidth == 0 || tileHeight == 0) return Y_OK;
  if (tileX0 > x0 || tileY0 > y0 || YUInt64{tileX0} + tileWidth <= x0 || YUInt64{tileY0} + tileHeight <= y0) {
    return Y_OK;
  }
  for (YUInt32 i = 0; i < components; ++i) {
    const YSizeType component = at + 40 + 3 * YSizeType{i};
    if ((pData[component] & 0x7F) + 1 > 31 || pData[component + 1] == 0 || pData[component + 2] == 0) return Y_OK;
  }
  const YUInt64 across = (YUInt64{x1} - tileX0 + tileWidth - 1) / tileWidth;
  const YUInt64 down = (YUInt64{y1} - tileY0 + tileHeight - 1) / tileHeight;
  const YUInt64 tiles = across * down;
  if (tiles > 65535) return Y_OK;
  if (tiles * kLeastTilePartBytes > size - end) {
    return Y_REPORT(Y_E_FILE_FORMAT, u"JPEG 2000 code stream is too short for the tiles it states", nullptr);
  }
  if (tiles * (kHeaderBytesPerTile + components * kHeaderBytesPerTileComponent) > ymedia::gDecodingLimit.load()) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Image dimensions exceed the decoding limit", nullptr);
  }
  return Y_OK;
}

// ---- The tiles a stream holds ----------------------------------------------------------------

// The tiles of a main header as OpenJPEG read it, and which of them hold
// samples: a tile whose area holds no sample of any component (an image
// offset or subsampling can leave a row or column of tiles empty) may have
// no tile-part.
struct TileGrid {
  YUInt32 across = 0, down = 0;
  YUInt32 x0 = 0, y0 = 0, width = 0, height = 0;  // the first tile's origin, the tiles' size
  const opj_image_t* image = nullptr;

  bool HoldsSamples(YUInt32 tile) const {
    const YUInt64 column = tile % across, row = tile / across;
    const YUInt64 left = std::max<YUInt64>(x0 + column * width, image->x0);
    const YUInt64 right = std::min<YUInt64>(x0 + (column + 1) * width, image->x1);
    const YUInt64 top = std::max<YUInt64>(y0 + row * height, image->y0);
    const YUInt64 bottom = std::min<YUInt64>(y0 + (row + 1) * height, image->y1);
    for (OPJ_UINT32 i = 0; i < image->numcomps; ++i) {
      const YUInt64 dx = image->comps[i].dx, dy = image->comps[i].dy;
      if (dx == 0 || dy == 0) return true;
      if ((left + dx - 1) / dx < (right + dx - 1) / dx && (top + dy - 1) / dy < (bottom + dy - 1) / dy) return true;
    }
    return false;
  }
};

// OpenJPEG's tiles of the main header (`opj_read_header` done); none when it
// gives no information.
TileGrid TilesOf(opj_codec_t* codec, const opj_image_t* image) {
  TileGrid grid;
  opj_codestream_info_v2_t* pInfo = opj_get_cstr_info(codec);
  if (pInfo == nullptr) return grid;
  if (YUInt64{pInfo->tw} * pInfo->th <= 65535) {
    grid = {pInfo->tw, pInfo->th, pInfo->tx0, pInfo->ty0, pInfo->tdx, pInfo->tdy, image};
  }
  opj_destroy_cstr_info(&pInfo);
  return grid;
}

// Refuses, before OpenJPEG decodes the stream, a tile that holds samples but
// has no tile-part, or fewer tile-parts than its last SOT segment that states
// a count (TNsot, where it is not 0) says, as OpenJPEG takes it: OpenJPEG
// decodes such a stream with the missing tiles black and reports nothing.
// Where that tile's SOT segments state different counts, the message says
// so (the stream contradicts itself; it need not lack a tile-part).  The
// tile-parts are walked from
// the first SOT by their Psot lengths, as OpenJPEG walks them: a Psot of 0
// is the last tile-part, running to the end; the walk ends at anything but
// an SOT (the end marker, or a tile-part cut short, which OpenJPEG reports
// itself).
YResult CheckTileParts(const YUInt8* pData, YSizeType size, YSizeType at, const TileGrid& grid) {
  const YUInt32 tiles = grid.across * grid.down;
  if (tiles == 0) return Y_OK;
  // Per tile: the tile-parts seen (up to 255), the count an SOT states and
  // whether two of its SOT segments stated different counts.
  ycore::Block counts;
  Y_CHECK(YMemoryAllocateZeroed(3 * YSizeType{tiles}, counts.out()));
  YUInt8* pSeen = counts.as<YUInt8>();
  YUInt8* pStated = pSeen + tiles;
  YUInt8* pDiffers = pStated + tiles;
  while (at != 0 && at + 12 <= size && Read16(pData, at) == kSot) {
    const YUInt32 tile = Read16(pData, at + 4);
    const YUInt32 partLength = Read32(pData, at + 6);
    if (tile < tiles) {
      if (pSeen[tile] < 255) ++pSeen[tile];
      const YUInt8 stated = pData[at + 11];
      if (stated != 0 && pStated[tile] != 0 && stated != pStated[tile]) pDiffers[tile] = 1;
      if (stated != 0) pStated[tile] = stated;
    }
    if (partLength < 12 || partLength > size - at) break;
    at += partLength;
  }
  for (YUInt32 tile = 0; tile < tiles; ++tile) {
    if ((pSeen[tile] == 0 || pSeen[tile] < pStated[tile]) && grid.HoldsSamples(tile)) {
      if (pDiffers[tile] != 0) {
        return Y_REPORT(Y_E_FILE_FORMAT,
                        u"JPEG 2000 code stream is damaged: its tile-parts contradict each other's count", nullptr);
      }
      return Y_REPORT(Y_E_FILE_FORMAT, u"JPEG 2000 code stream is damaged or cut short: a tile-part is missing",
                      nullptr);
    }
  }
  return Y_OK;
}

// ---- OpenJPEG's memory for decoding -----------------------------------------------------------

// What OpenJPEG 2.5.0's decoding takes beside the main header's tile
// parameters (kHeaderBytesPerTile...), measured with valgrind's massif on the
// linked library over streams of 1 to 3 components, 0 to 5 wavelet levels,
// code blocks of 4 x 4 to 64 x 64, precincts of 2 x 2 up to none, and 1 to
// 256 tiles (the figures within 2 % of its peak):
// - the image's samples, 32 bits each, for every component;
// - with more than one tile, the samples of the tile it decodes as well
//   (a single tile's become the image's);
// - for each code block of that tile, 386 bytes (its decoding state and
//   its tag-tree nodes), and for each precinct of each resolution of each
//   component, 330 bytes;
// - the tile's coded bytes, which it reads into a block of their own (at
//   most the stream's), and 96 KiB of its own state and stream buffer;
// - the packet iterators of the tile (its pi.c): one for the default
//   progression and one for each progression order change (POC entry, at
//   most 32), each with its components and their resolutions, and the
//   table of the packets included so far that they share: 2 bytes for each
//   of (layers + 1) x resolutions x components x precincts, where the
//   resolutions are the most any component has and the precincts the most
//   any resolution of any component has.  A stream of a hundred bytes can
//   state 65,535 layers: that table is then its largest block;
// - the inverse wavelet transform's work lines (its dwt.c): up to 16
//   columns of 32-bit samples (or 8 floats a sample for the irreversible
//   transform) as long as the tile-component's largest side.
// The tile counted is the largest of the image; its code blocks, precincts,
// resolutions and layers come from the coding style of each component, as
// OpenJPEG read it from the main header, or as a COD or COC segment of a
// tile-part header gives it, whichever costs more.  The code-block data
// lists that the packets fill are not counted: they grow with the coded
// bytes, not with what the header states.
constexpr YUInt64 kDecodeBytesPerCodeBlock = 386;
constexpr YUInt64 kDecodeBytesPerPrecinct = 330;
constexpr YUInt64 kDecodeBytesFixed = 96 * 1024;
constexpr YUInt64 kBytesPerIncludedPacket = 2;      // OPJ_INT16
constexpr YUInt64 kBytesPerPacketIterator = 320;    // opj_pi_iterator_t
constexpr YUInt64 kIteratorBytesPerComponent = 24;  // opj_pi_comp_t
constexpr YUInt64 kIteratorBytesPerResolution = 16; // opj_pi_resolution_t
constexpr YUInt64 kIteratorSetUpPerComponent = 536; // the sizes read per component and resolution
constexpr YUInt64 kMostPacketIterators = 32;        // J2K_MAX_POCS
constexpr YUInt64 kWaveletBytesPerSample = 64;      // 16 columns of 4 bytes, or 8 floats of 4 bytes

// A component's coding style: its resolutions, its code blocks' and its
// precincts' sizes (powers of two).
struct CodingStyle {
  YUInt32 resolutions = 0;
  YUInt32 blockWidth = 0, blockHeight = 0;
  YUInt8 precinctWidth[33] = {}, precinctHeight[33] = {};
};

YUInt64 CeilShift(YUInt64 value, YUInt32 shift) { return (value + (YUInt64{1} << shift) - 1) >> shift; }

// The cells of 2^shift on a side that the span [from, to) meets.
YUInt64 Cells(YUInt64 from, YUInt64 to, YUInt32 shift) { return to > from ? CeilShift(to, shift) - (from >> shift) : 0; }

// OpenJPEG's decoding state for one tile-component of area [x0, x1) x
// [y0, y1) (in the component's samples) in that coding style: its code
// blocks and precincts, resolution by resolution and band by band as
// OpenJPEG lays them out.  *pMostPrecincts: the most precincts of one of
// its resolutions.
YUInt64 TileComponentBytes(const CodingStyle& style, YUInt64 x0, YUInt64 y0, YUInt64 x1, YUInt64 y1,
                           YUInt64* pMostPrecincts) {
  YUInt64 blocks = 0, precincts = 0;
  const YUInt32 levels = style.resolutions - 1;
  for (YUInt32 r = 0; r < style.resolutions; ++r) {
    const YUInt32 scale = levels - r;
    const YUInt32 pw = style.precinctWidth[r], ph = style.precinctHeight[r];
    const YUInt64 here = Cells(CeilShift(x0, scale), CeilShift(x1, scale), pw) *
                         Cells(CeilShift(y0, scale), CeilShift(y1, scale), ph);
    precincts += here;
    *pMostPrecincts = std::max(*pMostPrecincts, here);
    // Code blocks lie within precincts: at most half a precinct in the
    // bands of the resolutions above the first.
    const YUInt32 groupWidth = r == 0 ? pw : pw - 1, groupHeight = r == 0 ? ph : ph - 1;
    const YUInt32 bw = std::min(style.blockWidth, groupWidth), bh = std::min(style.blockHeight, groupHeight);
    if (r == 0) {
      blocks += Cells(CeilShift(x0, scale), CeilShift(x1, scale), bw) *
                Cells(CeilShift(y0, scale), CeilShift(y1, scale), bh);
      continue;
    }
    // The three bands of the level (HL, LH, HH), each at half the size.
    const YUInt32 level = scale + 1;
    const YUInt64 half = YUInt64{1} << (level - 1);
    for (const auto& [bx, by] : {std::pair<YUInt64, YUInt64>{1, 0}, {0, 1}, {1, 1}}) {
      const YUInt64 bx0 = x0 > half * bx ? CeilShift(x0 - half * bx, level) : 0;
      const YUInt64 bx1 = x1 > half * bx ? CeilShift(x1 - half * bx, level) : 0;
      const YUInt64 by0 = y0 > half * by ? CeilShift(y0 - half * by, level) : 0;
      const YUInt64 by1 = y1 > half * by ? CeilShift(y1 - half * by, level) : 0;
      blocks += Cells(bx0, bx1, bw) * Cells(by0, by1, bh);
    }
  }
  return blocks * kDecodeBytesPerCodeBlock + precincts * kDecodeBytesPerPrecinct;
}

// The coding style a COD or COC segment at `at` of `length` bytes gives, or
// false when it holds none OpenJPEG would take (too short, more than 32
// levels, code blocks outside 4 to 1,024 samples a side or above 4,096 in
// all, a precinct of 0 above the first resolution).  *pComponent is the
// COC's component, or -1 for a COD.
bool StyleOfSegment(const YUInt8* pData, YSizeType size, YUInt32 marker, YSizeType at, YSizeType length,
                    YUInt32 componentCount, YInt64* pComponent, CodingStyle* pStyle) {
  const YSizeType end = at + 2 + length;
  if (end > size) return false;
  YSizeType p = at + 4;
  YUInt8 styleFlags = 0;
  if (marker == kCod) {
    if (p + 5 > end) return false;
    styleFlags = pData[p];
    p += 5;  // Scod, progression order, layers, transform
    *pComponent = -1;
  } else {
    const YSizeType indexBytes = componentCount < 257 ? 1 : 2;
    if (p + indexBytes + 1 > end) return false;
    *pComponent = indexBytes == 1 ? pData[p] : static_cast<YInt64>(Read16(pData, p));
    styleFlags = pData[p + indexBytes];
    p += indexBytes + 1;
  }
  if (p + 5 > end) return false;
  const YUInt32 levels = pData[p], blockWidth = pData[p + 1] + 2u, blockHeight = pData[p + 2] + 2u;
  if (levels > 32 || blockWidth > 10 || blockHeight > 10 || blockWidth + blockHeight > 12) return false;
  p += 5;  // levels, code-block width and height, code-block style, transform
  pStyle->resolutions = levels + 1;
  pStyle->blockWidth = blockWidth;
  pStyle->blockHeight = blockHeight;
  for (YUInt32 r = 0; r <= levels; ++r) {
    YUInt8 sizes = 0xFF;
    if ((styleFlags & 1) != 0) {
      if (p >= end) return false;
      sizes = pData[p++];
    }
    pStyle->precinctWidth[r] = (styleFlags & 1) != 0 ? sizes & 0x0F : 15;
    pStyle->precinctHeight[r] = (styleFlags & 1) != 0 ? sizes >> 4 : 15;
    if (r > 0 && (pStyle->precinctWidth[r] == 0 || pStyle->precinctHeight[r] == 0)) return false;
  }
  return true;
}

// The layers and the progression order changes of the stream's COD and
// POC segments, in the main header and the tile-part headers: the most
// layers a COD states (beside *pLayers, OpenJPEG's reading of the main
// header) and the POC entries of all of them together.
void CountLayersAndChanges(const YUInt8* pData, YSizeType size, YSizeType firstTilePart, YUInt32 components,
                           YUInt64* pLayers, YUInt64* pChanges) {
  constexpr YUInt32 kPoc = 0xFF5F;
  auto visit = [&](YUInt32 marker, YSizeType at, YUInt32 length) {
    if (marker == kCod && length >= 5 && at + 8 <= size) *pLayers = std::max<YUInt64>(*pLayers, Read16(pData, at + 6));
    if (marker == kPoc) *pChanges += (length - 2) / (components < 257 ? 7 : 9);
    return false;
  };
  VisitMainHeaderSegments(pData, size, visit);
  VisitTilePartSegments(pData, size, firstTilePart, visit);
}

// The memory OpenJPEG's decoding would take beside the main header's tile
// parameters (above), 0 when it gives no information.
YUInt64 DecodeMemory(const YUInt8* pData, YSizeType size, opj_codec_t* codec, const opj_image_t* image) {
  opj_codestream_info_v2_t* pInfo = opj_get_cstr_info(codec);
  if (pInfo == nullptr || pInfo->m_default_tile_info.tccp_info == nullptr || pInfo->nbcomps != image->numcomps ||
      pInfo->tdx == 0 || pInfo->tdy == 0) {
    if (pInfo != nullptr) opj_destroy_cstr_info(&pInfo);
    return 0;
  }
  const YUInt64 across = pInfo->tw, down = pInfo->th, tiles = across * down;
  // The largest tile of the image: of the first two columns (and rows) the
  // wider one; any further one is whole, as wide as the second or the last,
  // which the image's end may cut.
  auto span = [](YUInt64 origin, YUInt64 size, YUInt64 index, YUInt64 from, YUInt64 to, YUInt64* pStart) {
    *pStart = std::max<YUInt64>(origin + index * size, from);
    const YUInt64 end = std::min<YUInt64>(origin + (index + 1) * size, to);
    return end > *pStart ? end - *pStart : 0;
  };
  YUInt64 tileX0 = 0, tileY0 = 0, secondX0 = 0, secondY0 = 0;
  YUInt64 tileWidth = span(pInfo->tx0, pInfo->tdx, 0, image->x0, image->x1, &tileX0);
  YUInt64 tileHeight = span(pInfo->ty0, pInfo->tdy, 0, image->y0, image->y1, &tileY0);
  if (across > 1) {
    const YUInt64 width = span(pInfo->tx0, pInfo->tdx, 1, image->x0, image->x1, &secondX0);
    if (width > tileWidth) tileX0 = secondX0, tileWidth = width;
  }
  if (down > 1) {
    const YUInt64 height = span(pInfo->ty0, pInfo->tdy, 1, image->y0, image->y1, &secondY0);
    if (height > tileHeight) tileY0 = secondY0, tileHeight = height;
  }
  const YUInt64 tileX1 = tileX0 + tileWidth, tileY1 = tileY0 + tileHeight;
  const YUInt32 components = image->numcomps;
  YUInt64 total = tiles * (kHeaderBytesPerTile + components * kHeaderBytesPerTileComponent) + size + kDecodeBytesFixed;
  const YSizeType firstTilePart = FirstTilePart(pData, size);
  YUInt64 layers = pInfo->m_default_tile_info.numlayers, changes = 0;
  CountLayersAndChanges(pData, size, firstTilePart, components, &layers, &changes);
  // The packet iterators' common factors: the most resolutions and the most
  // precincts of a resolution of any component.
  YUInt64 mostResolutions = 0, mostPrecincts = 0;
  for (YUInt32 c = 0; c < components; ++c) {
    const opj_image_comp_t& component = image->comps[c];
    const YUInt64 dx = component.dx, dy = component.dy;
    if (dx == 0 || dy == 0) continue;
    total += 4 * YUInt64{component.w} * component.h;
    const YUInt64 x0 = (tileX0 + dx - 1) / dx, x1 = (tileX1 + dx - 1) / dx;
    const YUInt64 y0 = (tileY0 + dy - 1) / dy, y1 = (tileY1 + dy - 1) / dy;
    if (x1 <= x0 || y1 <= y0) continue;
    if (tiles > 1) total += 4 * (x1 - x0) * (y1 - y0);
    // OpenJPEG's own reading gives the resolutions and code blocks (its
    // copy of the precincts' sizes, in opj_get_cstr_info, is cut short):
    // the precincts assumed where no segment gives them are 2^15 a side.
    const opj_tccp_info_t& read = pInfo->m_default_tile_info.tccp_info[c];
    CodingStyle style;
    style.resolutions = std::min<YUInt32>(read.numresolutions, 33);
    style.blockWidth = read.cblkw;
    style.blockHeight = read.cblkh;
    std::memset(style.precinctWidth, 15, sizeof style.precinctWidth);
    std::memset(style.precinctHeight, 15, sizeof style.precinctHeight);
    YUInt64 worst = style.resolutions > 0 ? TileComponentBytes(style, x0, y0, x1, y1, &mostPrecincts) : 0;
    YUInt32 resolutions = style.resolutions;
    auto visit = [&](YUInt32 marker, YSizeType at, YUInt32 length) {
      YInt64 target = -1;
      CodingStyle own;
      if ((marker == kCod || marker == kCoc) &&
          StyleOfSegment(pData, size, marker, at, length, components, &target, &own) && (target < 0 || target == c)) {
        worst = std::max(worst, TileComponentBytes(own, x0, y0, x1, y1, &mostPrecincts));
        resolutions = std::max(resolutions, own.resolutions);
      }
      return false;
    };
    VisitMainHeaderSegments(pData, size, visit);
    VisitTilePartSegments(pData, size, firstTilePart, visit);
    total += worst;
    mostResolutions = std::max<YUInt64>(mostResolutions, resolutions);
    if (resolutions > 1) total += kWaveletBytesPerSample * std::max(x1 - x0, y1 - y0);
  }
  opj_destroy_cstr_info(&pInfo);
  // The layers (below 2^16), resolutions (34) and components (2^14) make a
  // product below 2^36; the precincts' count may be far larger: the products
  // with it saturate.
  auto times = [](YUInt64 a, YUInt64 b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; };
  const YUInt64 iterators = std::min(changes + 1, kMostPacketIterators);
  const YUInt64 include =
      times(times((layers + 1) * mostResolutions * components, mostPrecincts), kBytesPerIncludedPacket);
  const YUInt64 iteratorBytes =
      iterators * (kBytesPerPacketIterator +
                   components * (kIteratorBytesPerComponent + mostResolutions * kIteratorBytesPerResolution)) +
      components * kIteratorSetUpPerComponent;
  total = total > UINT64_MAX - include ? UINT64_MAX : total + include;
  return total > UINT64_MAX - iteratorBytes ? UINT64_MAX : total + iteratorBytes;
}

// Refuses, before OpenJPEG decodes the stream, one whose decoding would take
// more than the decoding limit: the main header's tile parameters and the
// decoding's own memory (above), with ownBytes the caller holds meanwhile.
YResult CheckDecodeMemory(const YUInt8* pData, YSizeType size, opj_codec_t* codec, const opj_image_t* image,
                          YUInt64 ownBytes) {
  const YUInt64 opjBytes = DecodeMemory(pData, size, codec, image);
  const YUInt64 total = opjBytes > UINT64_MAX - ownBytes ? UINT64_MAX : opjBytes + ownBytes;
  ymedia::opj::gLastDecodeEstimate.store(total, std::memory_order_relaxed);
  if (total > ymedia::gDecodingLimit.load()) {
    return Y_REPORT(Y_E_NOT_SUPPORTED, u"Image dimensions exceed the decoding limit", nullptr);
  }
  return Y_OK;
}

YResult ReportHighThroughput() {
  return Y_REPORT(Y_E_NOT_SUPPORTED, u"High-throughput JPEG 2000 code streams are not supported with this OpenJPEG version",
                  nullptr);
}

// The decoder's state beside the codec: the source and the handlers' state.
struct DecodeState {
  ReadSource source;
  HandlerState handlers;
};

}  // namespace

namespace ymedia::opj {

Decoder::~Decoder() {
  if (image_ != nullptr) opj_image_destroy(static_cast<opj_image_t*>(image_));
  if (stream_ != nullptr) opj_stream_destroy(static_cast<opj_stream_t*>(stream_));
  if (codec_ != nullptr) opj_destroy_codec(static_cast<opj_codec_t*>(codec_));
  if (state_ != nullptr) {
    auto* pState = static_cast<DecodeState*>(state_);
    ReleaseTrace(&pState->handlers);
    YMemoryFree(pState);
  }
}

bool RefusesHighThroughput() noexcept { return LinkedReleaseFailsOnHighThroughput(); }

const char* LibraryVersion() noexcept { return opj_version(); }

YResult Decoder::ReadHeader(const YUInt8* pData, YSizeType size, YUInt32 layers) noexcept {
  const bool refusesHighThroughput = LinkedReleaseFailsOnHighThroughput();
  YUInt32 componentCount = 0;
  if (refusesHighThroughput && MainHeaderAnnounces(pData, size, &componentCount)) return ReportHighThroughput();
  Y_CHECK(CheckTiles(pData, size));
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(DecodeState), &pBlock));
  auto* pState = static_cast<DecodeState*>(pBlock);
  state_ = pState;
  pState->source = {pData, size, 0};
  pState->handlers = {&result_, nullptr, Y_E_FILE_FORMAT};
  opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
  if (codec == nullptr) return Y_REPORT(Y_E_OPERATION_FAILED, u"Could not initialize JPEG 2000 decoder", nullptr);
  codec_ = codec;
  opj_set_error_handler(codec, YJpeg2KDecoderErrorHandler, &pState->handlers);
  opj_set_warning_handler(codec, WarningHandler, &pState->handlers);
  opj_set_info_handler(codec, InfoHandler, &pState->handlers);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  parameters.cp_layer = layers;
  if (!opj_setup_decoder(codec, &parameters)) {
    return result_ != 0 ? result_ : Y_REPORT(Y_E_OPERATION_FAILED, u"Could not initialize JPEG 2000 decoder", nullptr);
  }
  opj_stream_t* stream = opj_stream_create(64 * 1024, OPJ_TRUE);
  if (stream == nullptr) return Y_REPORT(Y_E_OPERATION_FAILED, u"Could not open JPEG 2000 code stream", nullptr);
  stream_ = stream;
  opj_stream_set_user_data(stream, &pState->source, nullptr);
  opj_stream_set_user_data_length(stream, size);
  opj_stream_set_read_function(stream, ReadBytes);
  opj_stream_set_skip_function(stream, SkipBytes);
  opj_stream_set_seek_function(stream, SeekBytes);
  opj_image_t* image = nullptr;
  if (!opj_read_header(stream, codec, &image)) {
    if (image != nullptr) opj_image_destroy(image);
    return result_ != 0 ? result_ : Y_REPORT(Y_E_OPERATION_FAILED, u"Could not decode JPEG 2000 code stream", nullptr);
  }
  image_ = image;
  // The decision follows OpenJPEG's own reading of the main header; the
  // tile-part headers, which it reads only while decoding, are walked as it
  // walks them.
  if (refusesHighThroughput &&
      (SelectedByMainHeader(codec) || TilePartHeadersSelect(pData, size, FirstTilePart(pData, size), image->numcomps))) {
    return ReportHighThroughput();
  }
  return Y_OK;
}

Header Decoder::GetHeader() const noexcept {
  const auto* image = static_cast<const opj_image_t*>(image_);
  return {image->x0, image->y0, image->x1, image->y1, image->numcomps, FromOpj(image->color_space)};
}

Component Decoder::GetComponent(YUInt32 index) const noexcept {
  const opj_image_comp_t& c = static_cast<const opj_image_t*>(image_)->comps[index];
  return {c.dx, c.dy, c.w, c.h, c.x0, c.y0, static_cast<YInt32>(c.prec), c.sgnd != 0, c.data};
}

std::atomic<YUInt64> gLastDecodeEstimate{0};

YResult Decoder::Decode(YUInt64 ownBytes) noexcept {
  auto* codec = static_cast<opj_codec_t*>(codec_);
  auto* stream = static_cast<opj_stream_t*>(stream_);
  auto* image = static_cast<opj_image_t*>(image_);
  const ReadSource& source = static_cast<const DecodeState*>(state_)->source;
  Y_CHECK(CheckTileParts(source.data, source.size, FirstTilePart(source.data, source.size), TilesOf(codec, image)));
  Y_CHECK(CheckDecodeMemory(source.data, source.size, codec, image, ownBytes));
  if (!opj_decode(codec, stream, image) || !opj_end_decompress(codec, stream)) {
    return result_ != 0 ? result_ : Y_REPORT(Y_E_OPERATION_FAILED, u"Could not decode JPEG 2000 code stream", nullptr);
  }
  for (OPJ_UINT32 i = 0; i < image->numcomps; ++i) {
    if (image->comps[i].data == nullptr) {
      return Y_REPORT(Y_E_OPERATION_FAILED, u"Could not decode JPEG 2000 code stream", nullptr);
    }
  }
  return Y_OK;
}

// ---- Encoding -------------------------------------------------------------------------------

EncodeImage::~EncodeImage() {
  if (image_ != nullptr) opj_image_destroy(static_cast<opj_image_t*>(image_));
}

YResult EncodeImage::Create(YUInt32 width, YUInt32 height, YInt32 count, YInt32 precision, bool isSigned,
                            ColorSpace colorSpace) noexcept {
  opj_image_cmptparm_t parameters[4];
  if (count < 1 || count > 4) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  std::memset(parameters, 0, sizeof parameters);
  for (YInt32 i = 0; i < count; ++i) {
    parameters[i].dx = 1;
    parameters[i].dy = 1;
    parameters[i].w = width;
    parameters[i].h = height;
    parameters[i].x0 = 0;
    parameters[i].y0 = 0;
    parameters[i].prec = static_cast<OPJ_UINT32>(precision);
    parameters[i].sgnd = isSigned ? 1 : 0;
  }
  opj_image_t* image = opj_image_create(static_cast<OPJ_UINT32>(count), parameters, ToOpj(colorSpace));
  if (image == nullptr) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  image->x0 = 0;
  image->y0 = 0;
  image->x1 = width;
  image->y1 = height;
  image_ = image;
  return Y_OK;
}

YInt32* EncodeImage::ComponentData(YInt32 index) noexcept {
  return static_cast<opj_image_t*>(image_)->comps[index].data;
}

}  // namespace ymedia::opj

namespace {

using ymedia::opj::EncodedStream;

OPJ_SIZE_T WriteBytes(void* pBuffer, OPJ_SIZE_T count, void* pUser) {
  auto* p = static_cast<EncodedStream*>(pUser);
  if (count > SIZE_MAX - p->position) return static_cast<OPJ_SIZE_T>(-1);
  const YSizeType end = p->position + count;
  if (end > p->capacity) {
    YSizeType capacity = p->capacity < 65536 ? 65536 : p->capacity;
    while (capacity < end) capacity = capacity > SIZE_MAX / 2 ? end : capacity * 2;
    // A failed reallocation leaves the block as it was.
    if (Y_FAILED(YMemoryReallocate(p->block.inOut(), capacity))) return static_cast<OPJ_SIZE_T>(-1);
    p->capacity = capacity;
  }
  if (p->position > p->size) std::memset(p->data() + p->size, 0, p->position - p->size);
  std::memcpy(p->data() + p->position, pBuffer, count);
  p->position = end;
  if (end > p->size) p->size = end;
  return count;
}

OPJ_OFF_T SkipOut(OPJ_OFF_T count, void* pUser) {
  auto* p = static_cast<EncodedStream*>(pUser);
  if (count < 0 && static_cast<YSizeType>(-count) > p->position) return -1;
  p->position = static_cast<YSizeType>(static_cast<OPJ_OFF_T>(p->position) + count);
  return count;
}

OPJ_BOOL SeekOut(OPJ_OFF_T offset, void* pUser) {
  if (offset < 0) return OPJ_FALSE;
  static_cast<EncodedStream*>(pUser)->position = static_cast<YSizeType>(offset);
  return OPJ_TRUE;
}

}  // namespace

namespace ymedia::opj {

YResult Encode(const EncodeSettings& settings, EncodeImage& image, EncodedStream* pOut) noexcept {
  YResult result = 0;
  HandlerState handlers = {&result, nullptr, Y_E_OPERATION_FAILED};
  opj_codec_t* codec = opj_create_compress(OPJ_CODEC_J2K);
  if (codec == nullptr) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  opj_set_error_handler(codec, ErrorHandler, &handlers);
  opj_set_warning_handler(codec, WarningHandler, &handlers);
  opj_set_info_handler(codec, InfoHandler, &handlers);
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.cp_disto_alloc = 1;
  parameters.irreversible = settings.irreversible ? 1 : 0;
  parameters.numresolution = settings.resolutions;
  parameters.prog_order = settings.progression == Progression::RLCP   ? OPJ_RLCP
                          : settings.progression == Progression::RPCL ? OPJ_RPCL
                                                                      : OPJ_LRCP;
  parameters.tcp_numlayers = settings.layerCount;
  for (YInt32 i = 0; i < settings.layerCount; ++i) parameters.tcp_rates[i] = settings.rates[i];
  parameters.tcp_mct = settings.componentTransform ? 1 : 0;
  opj_stream_t* stream = nullptr;
  bool ok = opj_setup_encoder(codec, &parameters, static_cast<opj_image_t*>(image.get())) != 0;
  if (ok) {
    stream = opj_stream_create(64 * 1024, OPJ_FALSE);
    ok = stream != nullptr;
  }
  if (ok) {
    opj_stream_set_user_data(stream, pOut, nullptr);
    opj_stream_set_write_function(stream, WriteBytes);
    opj_stream_set_skip_function(stream, SkipOut);
    opj_stream_set_seek_function(stream, SeekOut);
    auto* pImage = static_cast<opj_image_t*>(image.get());
    ok = opj_start_compress(codec, pImage, stream) && opj_encode(codec, stream) && opj_end_compress(codec, stream);
  }
  if (stream != nullptr) opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  ReleaseTrace(&handlers);
  if (!ok) return result != 0 ? result : Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  return Y_OK;
}

}  // namespace ymedia::opj
