# Helpers shared by every folder's CMakeLists.txt.

# tidewell_library(<target> SOURCES ... DEPS ...)
# A logic or platform library: plain C++, no Qt.
function(tidewell_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} ${TIDEWELL_LIBRARY_TYPE} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  tidewell_pch(${target} std)
endfunction()

# tidewell_ui_library(<target> SOURCES ... DEPS ...)
# The windows of one folder: Qt Widgets, moc, and the shared precompiled header.
function(tidewell_ui_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} ${TIDEWELL_LIBRARY_TYPE} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC Qt6::Widgets ${ARG_DEPS})
  tidewell_qt_pch(${target})
endfunction()

# The libraries are static, or shared in the test build (TIDEWELL_SHARED_LIBS). A program does
# not relink when only a shared library it uses was rebuilt: it loads the new one when it starts.
if(TIDEWELL_SHARED_LIBS)
  set(TIDEWELL_LIBRARY_TYPE SHARED)
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
  set(TIDEWELL_LIBRARY_TYPE STATIC)
endif()

# Precompiled headers: one per kind of target, built once and shared by every target of its kind.
#   std      the plain libraries: the standard library
#   qt       the windows and programs: Qt Widgets and the standard library
#   test     the plain tests: GoogleTest, GoogleMock, the standard library and the tests' paths
#   qt_test  the window tests: Qt Widgets, Qt Test, GoogleTest, GoogleMock and the tests' paths
# A header's host target has the same flags as the targets that use it (GCC refuses a header
# built with other flags).
set(TIDEWELL_STD_HEADERS
  <algorithm> <array> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream> <functional>
  <map> <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility>
  <variant> <vector>)
function(tidewell_pch target kind)
  set(host tidewell_${kind}_pch_host)
  if(NOT TARGET ${host})
    add_library(${host} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    if(kind STREQUAL "std")
      set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE ${TIDEWELL_SHARED_LIBS})
      target_precompile_headers(${host} PRIVATE ${TIDEWELL_STD_HEADERS})
    elseif(kind STREQUAL "qt")
      target_link_libraries(${host} PUBLIC Qt6::Widgets)
      target_precompile_headers(${host} PRIVATE
        <QtWidgets/QtWidgets> <string> <vector> <memory> <functional>)
    elseif(kind STREQUAL "test")
      target_link_libraries(${host} PUBLIC GTest::gtest GTest::gmock tidewell_test_paths)
      target_precompile_headers(${host} PRIVATE <gtest/gtest.h> <gmock/gmock.h>
        ${TIDEWELL_STD_HEADERS} <tidewell_test_paths.h>)
    elseif(kind STREQUAL "qt_test")
      target_link_libraries(${host} PUBLIC Qt6::Widgets Qt6::Network Qt6::Test GTest::gtest
        GTest::gmock tidewell_test_paths)
      target_precompile_headers(${host} PRIVATE <QtWidgets/QtWidgets> <QtTest/QtTest>
        <gtest/gtest.h> <gmock/gmock.h> ${TIDEWELL_STD_HEADERS}
        <tidewell_test_paths.h>)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# All Qt targets share one precompiled header, built once.
function(tidewell_qt_pch target)
  tidewell_pch(${target} qt)
endfunction()

set(TIDEWELL_PROGRAM_LINK_OPTIONS -Wl,-O1 -Wl,--as-needed)

# tidewell_program(<name> SOURCES ... DEPS ...)
function(tidewell_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Every program lands in bin/, where ./run starts it.
  set_target_properties(${name} PROPERTIES AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE Qt6::Widgets ${ARG_DEPS})
  # Less for the loader at every start: no library the program does not call.
  target_link_options(${name} PRIVATE ${TIDEWELL_PROGRAM_LINK_OPTIONS})
  tidewell_qt_pch(${name})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# tidewell_program_files(<program> FILES ...)
# Files a program reads from its own folder (the coach-card editors' rule files): copied beside
# it in bin/ whenever they change, so that a build starts as an install does, and installed
# beside it.
function(tidewell_program_files program)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(copies)
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(name ${file} NAME)
    set(copy ${CMAKE_BINARY_DIR}/bin/${name})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${copy}
      DEPENDS ${file} VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(${program}_files DEPENDS ${copies})
  add_dependencies(${program} ${program}_files)
  install(FILES ${ARG_FILES} DESTINATION bin)
endfunction()

# tidewell_test(<name> SOURCES ... DEPS ... [QT])
# One GoogleTest executable, registered with CTest as one test.
function(tidewell_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # A test program's files are compiled in batches, as the libraries' are: the helpers of its
  # files have names of their own.
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock tidewell_test_paths ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TIDEWELL_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TIDEWELL_GOLDEN="${PROJECT_SOURCE_DIR}/tests/golden")
  if(ARG_QT)
    # No moc: the window tests declare no Q_OBJECT of their own (one that does sets AUTOMOC on
    # itself), and each moc pass would compile a file of its own with the window tests' header.
    # Qt Network for every window test, as for their shared precompiled header: Qt Test's headers
    # differ with it.
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Network Qt6::Test tidewell_qt_test_main)
    tidewell_pch(${name} qt_test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    tidewell_pch(${name} test)
  endif()
  set_property(GLOBAL APPEND PROPERTY TIDEWELL_TEST_TARGETS ${name})
  add_test(NAME ${name} COMMAND ${name})
  set(env "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen")
  if(ARG_QT)
    # Qt and fontconfig keep caches for the life of the process.
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()

# The tests' folders reach the tests as calls that look them up when the test runs
# (cmake/tidewell_test_paths.h) rather than as absolute paths compiled into them, so that a clone in another
# folder gets the compiled tests from the compiler cache. Called once every test is declared:
# rewrites each test's definitions of the tree's folders (TIDEWELL_FIXTURES, TIDEWELL_GOLDEN,
# TIDEWELL_TESTS, TIDEWELL_DEMO, TIDEWELL_CARD_RULES = "<path inside the tree>"), which the tests
# use as values, never as string literals, and keeps only the last of a name defined twice.
function(tidewell_relocatable_test_paths)
  get_property(tests GLOBAL PROPERTY TIDEWELL_TEST_TARGETS)
  foreach(test IN LISTS tests)
    get_target_property(defs ${test} COMPILE_DEFINITIONS)
    set(names)
    set(values)
    foreach(def IN LISTS defs)
      set(path)
      if(def MATCHES "^(TIDEWELL_(FIXTURES|GOLDEN|TESTS|DEMO|CARD_RULES))=\"([^\"]*)\"$")
        set(name ${CMAKE_MATCH_1})
        set(path ${CMAKE_MATCH_3})
      endif()
      string(FIND "${path}/" "${PROJECT_SOURCE_DIR}/" at)
      if(at EQUAL 0)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
        set(def "${name}=tidewell_tree_path(\"${relative}\")")
      elseif(def MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=")
        set(name ${CMAKE_MATCH_1})
      else()
        set(name ${def})
      endif()
      list(FIND names ${name} at)
      if(at EQUAL -1)
        list(APPEND names ${name})
        list(APPEND values "${def}")
      else()
        list(REMOVE_AT values ${at})
        list(INSERT values ${at} "${def}")
      endif()
    endforeach()
    set_property(TARGET ${test} PROPERTY COMPILE_DEFINITIONS "${values}")
  endforeach()
endfunction()
