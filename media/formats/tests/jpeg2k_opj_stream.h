// A J2K decoder of OpenJPEG over bytes in memory, its messages silenced:
// what the tests' direct calls of OpenJPEG share.
#pragma once

#include "core/types.h"

#include <openjpeg.h>

#include <cstring>
#include <vector>

namespace jp2test {

// Presents a byte vector to OpenJPEG as an input stream, with a J2K decoder beside it. The read,
// skip and seek callbacks all move the one position, which stays between 0 and the vector's size.
// The vector is held by reference and must outlive the object. The stream keeps this object's
// address as its user data, so a copy would share both handles and destroy them twice; copying is
// therefore deleted.
struct OpjMemory {
  const std::vector<YUInt8>& bytes;
  OPJ_SIZE_T position = 0;
  opj_codec_t* codec = nullptr;
  opj_stream_t* stream = nullptr;

  explicit OpjMemory(const std::vector<YUInt8>& data) : bytes(data) {
    codec = opj_create_decompress(OPJ_CODEC_J2K);
    // The stream stays null here as well, so a caller checks codec before using either.
    if (codec == nullptr) return;
    opj_set_error_handler(codec, [](const char*, void*) {}, nullptr);
    opj_set_warning_handler(codec, [](const char*, void*) {}, nullptr);
    opj_set_info_handler(codec, [](const char*, void*) {}, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_setup_decoder(codec, &parameters);
    stream = opj_stream_create(64 * 1024, OPJ_TRUE);
    opj_stream_set_user_data(stream, this, nullptr);
    opj_stream_set_user_data_length(stream, bytes.size());
    opj_stream_set_read_function(stream, [](void* p, OPJ_SIZE_T n, void* user) -> OPJ_SIZE_T {
      auto* m = static_cast<OpjMemory*>(user);
      const OPJ_SIZE_T left = m->bytes.size() - m->position;
      // OpenJPEG recognises the end of the input by -1, not by a count of 0.
      if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
      if (n > left) n = left;
      std::memcpy(p, m->bytes.data() + m->position, n);
      m->position += n;
      return n;
    });
    opj_stream_set_skip_function(stream, [](OPJ_OFF_T n, void* user) -> OPJ_OFF_T {
      auto* m = static_cast<OpjMemory*>(user);
      if (n < 0) {
        // A skip back past the start is refused and leaves the position unchanged.
        if (static_cast<OPJ_SIZE_T>(-n) > m->position) return -1;
        m->position -= static_cast<OPJ_SIZE_T>(-n);
        return n;
      }
      const OPJ_SIZE_T left = m->bytes.size() - m->position;
      if (static_cast<OPJ_SIZE_T>(n) > left) n = static_cast<OPJ_OFF_T>(left);
      m->position += static_cast<OPJ_SIZE_T>(n);
      return n;
    });
    opj_stream_set_seek_function(stream, [](OPJ_OFF_T n, void* user) -> OPJ_BOOL {
      auto* m = static_cast<OpjMemory*>(user);
      // An offset equal to the size is accepted and leaves nothing to read.
      if (n < 0 || static_cast<OPJ_SIZE_T>(n) > m->bytes.size()) return OPJ_FALSE;
      m->position = static_cast<OPJ_SIZE_T>(n);
      return OPJ_TRUE;
    });
  }
  ~OpjMemory() {
    if (stream != nullptr) opj_stream_destroy(stream);
    if (codec != nullptr) opj_destroy_codec(codec);
  }
  OpjMemory(const OpjMemory&) = delete;
  OpjMemory& operator=(const OpjMemory&) = delete;
};

}  // namespace jp2test
