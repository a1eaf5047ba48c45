# nist_wsq: sources, dependencies and tests of these formats (target_sources on ymedia).
target_sources(ymedia PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/nist_com.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wsq_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wsq_huffman.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wsq_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wsq_quantize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wsq_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wsq_segments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wsq_transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wsq_writer.cpp
)

if(Y_BUILD_TESTS)
  y_add_test_executable(ymedia_wsq_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/nist_com_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wsq_decode_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wsq_encode_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wsq_fault_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/wsq_fuzz_test.cpp
  )
  target_link_libraries(ymedia_wsq_tests PRIVATE ymedia ytest_main_media ytest_support)
  # The shared test data; the Windows build reads it through Wine's drive Z:.
  y_test_path(y_wsq_data "${Y_TEST_DATA_DIR}")
  target_compile_definitions(ymedia_wsq_tests PRIVATE Y_MEDIA_TEST_DATA_DIR="${y_wsq_data}")
  # The fuzz suites run with an allocation ceiling, so that an oversized
  # allocation fails them; WSQ_FUZZ_FLIPS sets a longer or shorter budget.
  set(y_wsq_fuzz WsqFuzzCuts)
  foreach(file IN ITEMS Finger Comments Encoded)
    list(APPEND y_wsq_fuzz WsqFuzz${file}1 WsqFuzz${file}2 WsqFuzz${file}3 WsqFuzz${file}4)
  endforeach()
  foreach(part RANGE 1 8)
    list(APPEND y_wsq_fuzz WsqFuzzSd14${part})
  endforeach()
  y_test_shards(ymedia_wsq_tests SHARDS 2 SLOW ${y_wsq_fuzz})
  foreach(suite IN LISTS y_wsq_fuzz)
    set_tests_properties(ymedia_wsq_tests.${suite} PROPERTIES LABELS "slow;fuzz"
                         ENVIRONMENT "ASAN_OPTIONS=max_allocation_size_mb=1024:abort_on_error=1:detect_leaks=1")
  endforeach()
endif()
