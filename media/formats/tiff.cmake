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
    ${CMAKE_CURRENT_LIST_DIR}/../image/tests/test_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tiff_codec_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tiff_fuzz_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tiff_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tiff_suite_test.cpp
  )
  target_link_libraries(ymedia_tiff_tests PRIVATE ymedia)
  set(y_tiff_data "${Y_TEST_DATA_DIR}")
  if(WIN32 AND y_tiff_data)
    set(y_tiff_data "Z:${y_tiff_data}")
  endif()
  target_compile_definitions(ymedia_tiff_tests PRIVATE Y_MEDIA_TEST_DATA_DIR="${y_tiff_data}")
  y_test_shards(ymedia_tiff_tests SLOW TiffFuzz)
  set_tests_properties(ymedia_tiff_tests.TiffFuzz PROPERTIES LABELS "slow;fuzz")
endif()
