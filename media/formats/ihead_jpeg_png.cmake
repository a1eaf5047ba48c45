# ihead_jpeg_png: sources, dependencies and tests of these formats (target_sources on ymedia).

# ---- PNG ------------------------------------------------------------------------------------
# The descriptor and the one-call functions (png_format.cpp) in every build;
# the coding over libpng and zlib where the build has them, else the
# placeholder types of placeholder.cpp.
target_sources(ymedia PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/formats/png_format.cpp)
if(TARGET y_dep_png AND TARGET y_dep_zlib)
  set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/placeholder.cpp APPEND PROPERTY COMPILE_DEFINITIONS Y_PNG_CODING)
  target_sources(ymedia PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/formats/png_codec.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/formats/png_glue.c
  )
  target_link_libraries(ymedia PRIVATE y_dep_png y_dep_zlib)
  if(Y_BUILD_TESTS)
    y_add_test_executable(ymedia_png_tests
      ${CMAKE_CURRENT_SOURCE_DIR}/formats/tests/png_format_test.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/formats/tests/png_fuzz_test.cpp
    )
    target_link_libraries(ymedia_png_tests PRIVATE ymedia ytest_main_media ytest_support)
    y_test_path(y_png_data "${Y_TEST_DATA_DIR}")
    target_compile_definitions(ymedia_png_tests PRIVATE Y_MEDIA_TEST_DATA_DIR="${y_png_data}")
    set(y_png_fuzz PngFuzz PngFuzzFinger1of2 PngFuzzFinger2of2 PngFuzzFace1of4 PngFuzzFace2of4 PngFuzzFace3of4
        PngFuzzFace4of4)
    y_test_shards(ymedia_png_tests SHARDS 2 SLOW ${y_png_fuzz})
    # The fuzz runs cap single allocations, as a decoder must never need more.
    foreach(y_suite IN LISTS y_png_fuzz)
      set_tests_properties(ymedia_png_tests.${y_suite} PROPERTIES LABELS "slow;fuzz"
                           ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::max_allocation_size_mb=1024")
    endforeach()
    # Under Wine the suite files' run shows the error paths across the static
    # libraries; the NIST images' thousands of decodes belong to the
    # sanitizer build.
    if(WIN32)
      list(REMOVE_ITEM y_png_fuzz PngFuzz)
      foreach(y_suite IN LISTS y_png_fuzz)
        set_tests_properties(ymedia_png_tests.${y_suite} PROPERTIES DISABLED TRUE)
      endforeach()
    endif()
  endif()
endif()

# ---- IHead and JPEG ----------------------------------------------------------------
# IHead and the lossless codecs need no library; JPEG's descriptor and
# one-call functions (jpeg_format.cpp) are in every build, its coding needs
# libjpeg, which the Windows build has only once its dependency prefix is
# there: until then the placeholder JPEG types and functions of
# placeholder.cpp stay in that build, and its tests check that they refuse
# instead of coding JPEG files.
target_sources(ymedia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpegl_block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpegl_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpegl_encoder.cpp
)
if(TARGET y_dep_jpeg)
  set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/jpeg_format.cpp ${CMAKE_CURRENT_LIST_DIR}/placeholder.cpp
               APPEND PROPERTY COMPILE_DEFINITIONS Y_JPEG_CODING)
  target_sources(ymedia PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/jpeg_codec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpeg_glue.c
  )
  target_link_libraries(ymedia PRIVATE y_dep_jpeg)
endif()

if(Y_BUILD_TESTS)
  set(y_jpeg_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg_allocation_cap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ihead_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/jpegl_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ihead_jpegl_fuzz_test.cpp
  )
  if(TARGET y_dep_jpeg)
    list(APPEND y_jpeg_tests
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg_damage_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg_fuzz_test.cpp
    )
  else()
    list(APPEND y_jpeg_tests ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg_placeholder_test.cpp)
  endif()
  y_add_test_executable(ymedia_jpeg_tests ${y_jpeg_tests})
  target_link_libraries(ymedia_jpeg_tests PRIVATE ymedia ytest_main_media ytest_support)
  if(TARGET y_dep_jpeg)
    target_compile_definitions(ymedia_jpeg_tests PRIVATE Y_TEST_HAVE_JPEG)
    # The damaged-file tests encode their fixtures with libjpeg itself.
    target_link_libraries(ymedia_jpeg_tests PRIVATE y_dep_jpeg)
  endif()
  y_test_path(y_jpeg_data "${Y_TEST_DATA_DIR}")
  target_compile_definitions(ymedia_jpeg_tests PRIVATE Y_MEDIA_TEST_DATA_DIR="${y_jpeg_data}")
  y_test_shards(ymedia_jpeg_tests SLOW IHeadFuzz LosslessFuzz JpegFuzz)
  # The program caps single allocations at 1 GiB under AddressSanitizer itself.
  set_tests_properties(ymedia_jpeg_tests.IHeadFuzz ymedia_jpeg_tests.LosslessFuzz ymedia_jpeg_tests.JpegFuzz PROPERTIES LABELS "slow;fuzz")
endif()
