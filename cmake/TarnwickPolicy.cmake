# The one compile policy every target of the project follows.
function(tarnwick_apply_policy target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    -Werror=switch -Werror=return-type -Werror=unused-result)
  target_compile_definitions(${target} PRIVATE
    QT_NO_KEYWORDS
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_STRICT_ITERATORS)
endfunction()

# A library module: tarnwick_add_library(Name SOURCES ... LINKS ...)
function(tarnwick_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tarnwick_apply_policy(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
endfunction()

# A test executable of a module, registered with CTest: tarnwick_add_test(Name SOURCES ... LINKS ...)
function(tarnwick_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT TARNWICK_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  tarnwick_apply_policy(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} TestSupport GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARNWICK_TESTING=1"
    TIMEOUT 300)
endfunction()

# Compiles a module's string tables into its binary under ":/i18n".
function(tarnwick_add_translations target)
  qt_add_translations(${target} TS_FILES ${ARGN} RESOURCE_PREFIX /i18n LRELEASE_OPTIONS -silent)
endfunction()
