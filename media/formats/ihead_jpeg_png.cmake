# ihead_jpeg_png: sources, dependencies and tests of these formats (target_sources on ymedia).

# ---- IHead and JPEG ----------------------------------------------------------------
# IHead and the lossless codecs need no library; JPEG needs libjpeg, which the
# Windows build has only once its dependency prefix is there: until then the
# placeholder JPEG types stay in that build and its JPEG tests are skipped.
target_sources(ymedia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/jpegl_block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpegl_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpegl_encoder.cpp
)
if(TARGET y_dep_jpeg)
  target_sources(ymedia PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/jpeg_format.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpeg_glue.c
  )
  target_link_libraries(ymedia PRIVATE y_dep_jpeg)
else()
  target_sources(ymedia PRIVATE ${CMAKE_CURRENT_LIST_DIR}/jpeg.cpp)
endif()

if(Y_BUILD_TESTS)
  set(y_jpeg_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg_test_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ihead_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/jpegl_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ihead_jpegl_fuzz_test.cpp
  )
  if(TARGET y_dep_jpeg)
    list(APPEND y_jpeg_tests
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg_fuzz_test.cpp
    )
  endif()
  y_add_test_executable(ymedia_jpeg_tests ${y_jpeg_tests})
  target_link_libraries(ymedia_jpeg_tests PRIVATE ymedia)
  if(TARGET y_dep_jpeg)
    target_compile_definitions(ymedia_jpeg_tests PRIVATE Y_TEST_HAVE_JPEG)
  endif()
  set(y_jpeg_data "${Y_TEST_DATA_DIR}")
  if(WIN32 AND y_jpeg_data)
    set(y_jpeg_data "Z:${y_jpeg_data}")
  endif()
  target_compile_definitions(ymedia_jpeg_tests PRIVATE Y_MEDIA_TEST_DATA_DIR="${y_jpeg_data}")
  y_test_shards(ymedia_jpeg_tests SLOW IHeadFuzz LosslessFuzz JpegFuzz)
  # The program caps single allocations at 1 GiB under AddressSanitizer itself.
  set_tests_properties(ymedia_jpeg_tests.IHeadFuzz ymedia_jpeg_tests.LosslessFuzz ymedia_jpeg_tests.JpegFuzz PROPERTIES LABELS "slow;fuzz")
endif()
