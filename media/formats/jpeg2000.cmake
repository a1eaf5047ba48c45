# jpeg2000: sources, dependencies and tests of these formats (target_sources on ymedia).
# The JPEG 2000 format over OpenJPEG and Little CMS where both are there; a
# build without them keeps the placeholder types and functions of
# placeholder.cpp, which refuse with -6.  The descriptor and the one-call
# functions (jpeg2k_format.cpp) are in both.
target_sources(ymedia PRIVATE ${CMAKE_CURRENT_LIST_DIR}/jpeg2k_format.cpp)
if(TARGET y_dep_openjpeg AND TARGET y_dep_lcms2)
  set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/jpeg2k_format.cpp ${CMAKE_CURRENT_LIST_DIR}/placeholder.cpp
               APPEND PROPERTY COMPILE_DEFINITIONS Y_JPEG2K_CODING)
  target_sources(ymedia PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/jpeg2k_box_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpeg2k_box_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpeg2k_header.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpeg2k_info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpeg2k_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpeg2k_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jpeg2k_opj_bridge.cpp
  )
  target_link_libraries(ymedia PRIVATE y_dep_openjpeg y_dep_lcms2)
  if(WIN32)
    target_compile_definitions(ymedia PRIVATE OPJ_STATIC CMS_NO_REGISTER_KEYWORD=1)
  endif()

  if(Y_BUILD_TESTS)
    y_add_test_executable(ymedia_jpeg2k_tests
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg2k_support.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg2k_box_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg2k_reader_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg2k_writer_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg2k_fuzz_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg2k_opj_direct.cpp
    )
    # OpenJPEG's own decoding in a child process, where the host has fork.
    if(WIN32)
      target_sources(ymedia_jpeg2k_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg2k_child_win32.cpp)
    else()
      target_sources(ymedia_jpeg2k_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg2k_child_posix.cpp)
    endif()
    target_link_libraries(ymedia_jpeg2k_tests PRIVATE ymedia ytest_main_media ytest_support y_dep_openjpeg)
    if(WIN32)
      target_compile_definitions(ymedia_jpeg2k_tests PRIVATE OPJ_STATIC)
    endif()
    y_test_path(y_jpeg2k_data "${Y_TEST_DATA_DIR}")
    target_compile_definitions(ymedia_jpeg2k_tests PRIVATE Y_MEDIA_TEST_DATA_DIR="${y_jpeg2k_data}")
    # The peer tool that reads our files back; absent in the Windows build.
    if(NOT WIN32)
      find_program(Y_OPJ_DUMP opj_dump)
      if(Y_OPJ_DUMP)
        target_compile_definitions(ymedia_jpeg2k_tests PRIVATE Y_OPJ_DUMP="${Y_OPJ_DUMP}")
      endif()
    endif()
    # The hostile-input runs are slow entries of their own, labelled fuzz,
    # with allocations above 1 GB refused by the sanitizer.
    set(y_jpeg2k_fuzz Jpeg2KFuzz Jpeg2KPeak)
    foreach(part IN ITEMS A B C D E F G H)
      list(APPEND y_jpeg2k_fuzz Jpeg2KFuzzFlips${part})
    endforeach()
    y_test_shards(ymedia_jpeg2k_tests SHARDS 2 SLOW ${y_jpeg2k_fuzz})
    foreach(suite IN LISTS y_jpeg2k_fuzz)
      set_tests_properties(ymedia_jpeg2k_tests.${suite} PROPERTIES LABELS "slow;fuzz"
                           ENVIRONMENT "ASAN_OPTIONS=max_allocation_size_mb=1024:abort_on_error=1:detect_leaks=1")
    endforeach()
  endif()
else()
  if(Y_BUILD_TESTS)
    y_add_test_executable(ymedia_jpeg2k_tests
      ${CMAKE_CURRENT_LIST_DIR}/tests/jpeg2k_placeholder_test.cpp
    )
    target_link_libraries(ymedia_jpeg2k_tests PRIVATE ymedia ytest_main_media ytest_support)
    y_test_shards(ymedia_jpeg2k_tests SHARDS 1)
  endif()
endif()
