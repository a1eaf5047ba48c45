# tiff: sources, dependencies and tests of these formats (target_sources on ymedia).
# TIFF and its codecs (LZW, PackBits, CCITT Group 3 and 4) need no library.
target_sources(ymedia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ccitt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lzw_packbits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiff_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiff_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiff_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiff_reader.cpp
)

if(Y_BUILD_TESTS)
  y_add_test_executable(ymedia_tiff_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/tiff_codec_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tiff_fuzz_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tiff_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tiff_suite_test.cpp
  )
  target_link_libraries(ymedia_tiff_tests PRIVATE ymedia ytest_main_media ytest_support)
  y_test_path(y_tiff_data "${Y_TEST_DATA_DIR}")
  target_compile_definitions(ymedia_tiff_tests PRIVATE Y_MEDIA_TEST_DATA_DIR="${y_tiff_data}")
  y_test_shards(ymedia_tiff_tests SLOW TiffFuzz TiffFuzzFlips)
  # The bit flips run in five entries, a fifth of the files each; the fuzz
  # entries forbid single allocations over 1 GB.
  set(y_tiff_fuzz_env "TIFF_FUZZ=1")
  if(Y_SANITIZE)
    list(APPEND y_tiff_fuzz_env "ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1:max_allocation_size_mb=1024")
  endif()
  set_tests_properties(ymedia_tiff_tests.TiffFuzz PROPERTIES LABELS "slow;fuzz" ENVIRONMENT "${y_tiff_fuzz_env}")
  set_tests_properties(ymedia_tiff_tests.TiffFuzzFlips PROPERTIES LABELS "slow;fuzz"
                       ENVIRONMENT "${y_tiff_fuzz_env};GTEST_TOTAL_SHARDS=5;GTEST_SHARD_INDEX=0")
  foreach(y_index 1 2 3 4)
    add_test(NAME ymedia_tiff_tests.TiffFuzzFlips.${y_index}
             COMMAND ymedia_tiff_tests "--gtest_filter=TiffFuzzFlips.*:*/TiffFuzzFlips.*")
    set_tests_properties(ymedia_tiff_tests.TiffFuzzFlips.${y_index} PROPERTIES LABELS "slow;fuzz"
                         TIMEOUT ${Y_TEST_SHARD_TIMEOUT}
                         ENVIRONMENT "${y_tiff_fuzz_env};GTEST_TOTAL_SHARDS=5;GTEST_SHARD_INDEX=${y_index}")
  endforeach()
endif()
