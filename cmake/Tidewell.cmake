# Helpers shared by every folder's CMakeLists.txt.

# tidewell_library(<target> SOURCES ... DEPS ...)
# A logic or platform library: plain C++, no Qt.
function(tidewell_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# tidewell_ui_library(<target> SOURCES ... DEPS ...)
# The windows of one folder: Qt Widgets, moc, and the shared precompiled header.
function(tidewell_ui_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC Qt6::Widgets ${ARG_DEPS})
  tidewell_qt_pch(${target})
endfunction()

# All Qt targets share one precompiled header, built once.
function(tidewell_qt_pch target)
  if(NOT TARGET tidewell_qt_pch_host)
    add_library(tidewell_qt_pch_host STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    target_link_libraries(tidewell_qt_pch_host PUBLIC Qt6::Widgets)
    target_precompile_headers(tidewell_qt_pch_host PRIVATE
      <QtWidgets/QtWidgets> <string> <vector> <memory> <functional>)
  endif()
  if(NOT target STREQUAL "tidewell_qt_pch_host")
    target_precompile_headers(${target} REUSE_FROM tidewell_qt_pch_host)
  endif()
endfunction()

# tidewell_program(<name> SOURCES ... DEPS ...)
function(tidewell_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Every program lands in bin/, where ./run starts it.
  set_target_properties(${name} PROPERTIES AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE Qt6::Widgets ${ARG_DEPS})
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
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TIDEWELL_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TIDEWELL_GOLDEN="${PROJECT_SOURCE_DIR}/tests/golden")
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test tidewell_qt_test_main)
    tidewell_qt_pch(${name})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set(env "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen")
  if(ARG_QT)
    # Qt and fontconfig keep caches for the life of the process.
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
