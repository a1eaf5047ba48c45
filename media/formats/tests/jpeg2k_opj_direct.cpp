// OpenJPEG's own reading of a main header, over the tests' bytes.
#include "media/formats/tests/jpeg2k_opj_direct.h"

#include "media/formats/tests/jpeg2k_opj_stream.h"

namespace jp2test {

// Opens the bytes as an OpjMemory, has OpenJPEG read the main header without decoding tiles, then
// scans the code-block styles of the default tile's components. Both flags stay false if the codec
// cannot be created or the header is refused.
MainHeaderParse OpenJpegMainHeader(const std::vector<YUInt8>& codestream) {
  MainHeaderParse parse;
  OpjMemory memory(codestream);
  opj_image_t* image = nullptr;
  if (memory.codec == nullptr || !opj_read_header(memory.stream, memory.codec, &image)) {
    // The image belongs to the caller, so the failing path has to release it too.
    if (image != nullptr) opj_image_destroy(image);
    return parse;
  }
  parse.read = true;
  opj_codestream_info_v2_t* pInfo = opj_get_cstr_info(memory.codec);
  for (OPJ_UINT32 i = 0; pInfo != nullptr && pInfo->m_default_tile_info.tccp_info != nullptr && i < pInfo->nbcomps;
       ++i) {
    if ((pInfo->m_default_tile_info.tccp_info[i].cblksty & 0x40) != 0) parse.highThroughputStyle = true;
  }
  if (pInfo != nullptr) opj_destroy_cstr_info(&pInfo);
  opj_image_destroy(image);
  return parse;
}

}  // namespace jp2test
