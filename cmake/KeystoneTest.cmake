# Every test program fails a test in which a dialog or modal window opens from a timer.
add_library(keystone_modal_watch OBJECT ${PROJECT_SOURCE_DIR}/tests/support/modal_watch.cpp)
target_link_libraries(keystone_modal_watch PUBLIC keystone_forms GTest::gtest)

# keystone_test(<name> SOURCES ... LIBS ... [TABLES <suite>...]): one GoogleTest executable
# registered with CTest, a CTest entry a test. A table of cases over many inputs (a suite
# instantiated over a corpus, each case a few milliseconds) named in TABLES (as GoogleTest names
# it, "Prefix/Suite") runs as one entry, <name>.<Prefix>, in one process: a process each would
# cost far more to start than its case takes, a second each under the sanitizers.
function(keystone_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;TABLES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE keystone_modal_watch ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KEYSTONE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(tables "")
  foreach(table IN LISTS T_TABLES)
    string(REGEX REPLACE "/.*" "" entry "${table}")
    add_test(NAME ${name}.${entry} COMMAND ${name} --gtest_filter=${table}.*)
    set_tests_properties(${name}.${entry} PROPERTIES TIMEOUT 300)
    string(APPEND tables ":${table}.*")
  endforeach()
  if(tables)
    string(SUBSTRING "${tables}" 1 -1 tables)
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 180 TEST_FILTER "-${tables}" PROPERTIES TIMEOUT 300)
  else()
    gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 180 PROPERTIES TIMEOUT 300)
  endif()
endfunction()
