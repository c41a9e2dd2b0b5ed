# kavto_add_test_suites(target [PREFIX name.] [FILTER gtest-filter] [CASE_TIMEOUT seconds]
#                       [PROPERTIES name value ...])
# Registers each GoogleTest suite of target as one CTest test that runs all of
# its cases in one process: a Qt application per case costs far more than the
# cases themselves, above all under the sanitizers. The suites are listed when
# CTest runs, as gtest_discover_tests(... DISCOVERY_MODE PRE_TEST) does, and
# listed again only after the executable changed. FILTER (GoogleTest's syntax)
# chooses the cases to run; CASE_TIMEOUT gives each case of a suite that many
# seconds.
function(kavto_add_test_suites target)
  cmake_parse_arguments(SUITES "" "PREFIX;FILTER;CASE_TIMEOUT" "PROPERTIES" ${ARGN})
  if(NOT SUITES_FILTER)
    set(SUITES_FILTER "*")
  endif()
  string(MAKE_C_IDENTIFIER "${target}_${SUITES_PREFIX}" id)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${id}_include.cmake")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${id}_suites.cmake")
  # Properties go through as one list with its own separator, since CTest
  # values (environments) hold semicolons of their own.
  string(REPLACE ";" "\\;" properties "${SUITES_PROPERTIES}")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"include(\"${KAVTO_LIST_SUITES_SCRIPT}\")
kavto_list_suites(\"$<TARGET_FILE:${target}>\" \"${list_file}\" \"${SUITES_PREFIX}\" \"${SUITES_FILTER}\" \"${SUITES_CASE_TIMEOUT}\" \"${properties}\")
include(\"${list_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

set(KAVTO_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)
