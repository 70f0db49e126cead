# Address and undefined-behaviour sanitizers for a second, checking build (scripts/test runs one over
# the modules that decode outside input). Qt and the other system libraries stay uninstrumented.
# float-cast-overflow is named on its own: GCC's "undefined" group leaves it out, and a double out of
# an integer's range is exactly what decoders meet.
option(TARNWICK_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(TARNWICK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow
                      -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# Packed relative relocations need binutils 2.38 and glibc 2.36.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" TARNWICK_LINKER_RELR)

# Programs link with lld when there is one (15 or later, for packed relocations): several times faster
# than ld.bfd on the program's many static libraries.
find_program(TARNWICK_LLD ld.lld PATHS /usr/lib/llvm-19/bin /usr/lib/llvm-18/bin /usr/lib/llvm-17/bin
             /usr/lib/llvm-16/bin /usr/lib/llvm-15/bin NO_DEFAULT_PATH)
set(TARNWICK_LINK_LLD OFF)
if(TARNWICK_LLD)
  cmake_path(GET TARNWICK_LLD PARENT_PATH TARNWICK_LLD_DIR)
  # The compiler marks start-up, exit and cold code in section names; ld.bfd groups each kind on its
  # own, lld only when asked, and otherwise spreads the static constructors over the whole program, so
  # that a start touches a page of code in nearly every part of it.
  set(TARNWICK_LLD_OPTIONS -fuse-ld=lld -B${TARNWICK_LLD_DIR} -Wl,-z,keep-text-section-prefix)
  set(CMAKE_REQUIRED_FLAGS "-fuse-ld=lld -B${TARNWICK_LLD_DIR}")
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" TARNWICK_LLD_RELR)
  unset(CMAKE_REQUIRED_FLAGS)
  set(TARNWICK_LINK_LLD ${TARNWICK_LLD_RELR})
endif()

# Only these modules' tests are built when set (a semicolon list); every module's otherwise.
set(TARNWICK_TEST_ONLY "" CACHE STRING "Semicolon list: build the tests of these modules only")

# Unity batches by folder: which files compile together depends only on each file's own folder, so a
# file added in one folder never moves another folder's files into a new batch (where a repeated
# file-local name would break a compile that has nothing to do with the new file). A folder with more
# sources than TARNWICK_UNITY_BATCH_SIZE is split by a hash of each file's name; only a file added to
# that folder can regroup it. Files marked SKIP_UNITY_BUILD_INCLUSION still compile on their own.
function(tarnwick_unity_groups target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(paths)
  set(folders)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(GET path PARENT_PATH folder)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" folder)
    list(APPEND paths ${path})
    list(APPEND folders ${folder})
    if(NOT DEFINED count_${folder})
      set(count_${folder} 0)
    endif()
    math(EXPR count_${folder} "${count_${folder}} + 1")
  endforeach()
  foreach(path folder IN ZIP_LISTS paths folders)
    math(EXPR parts "(${count_${folder}} + ${TARNWICK_UNITY_BATCH_SIZE} - 1) / ${TARNWICK_UNITY_BATCH_SIZE}")
    set(group ${folder})
    if(parts GREATER 1)
      cmake_path(GET path FILENAME name)
      string(MD5 hash ${name})
      string(SUBSTRING ${hash} 0 6 hash)
      math(EXPR part "0x${hash} % ${parts}")
      set(group ${folder}_${part})
    endif()
    set_property(SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# A pkg-config target that asks for -Wl,--export-dynamic (gmodule does, for g_module_open(NULL) lookups
# in the program, which nothing here makes) loses it: it made each program export all its own symbols,
# about 18,000 names (2 MB of symbol tables) that the loader searches first for every library's symbols.
function(tarnwick_drop_export_dynamic target)
  get_target_property(options ${target} INTERFACE_LINK_OPTIONS)
  if(options)
    list(REMOVE_ITEM options -Wl,--export-dynamic)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_OPTIONS "${options}")
  endif()
endfunction()

# The program's plugins: what links a large stack (the calendar store, the keyring) is a library the
# program loads from the folder plugins/ beside itself the first time it needs it, so a run that never
# does never maps that stack. TarnwickCore's ProgramPlugin finds and loads them. Installed, the program,
# its browser-bridge host and the plugins live together in lib/tarnwick. The program in the build tree
# has the plugins beside it too; tests and the gallery are told the folder through TARNWICK_PLUGIN_PATH.
#   tarnwick_add_plugin(name SOURCES ... LINKS ...)   (builds lib<name>.so)
# The build tree's programs (the program, its helpers, the gallery) are built into bin/.
set(TARNWICK_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin)
set(TARNWICK_PLUGIN_DIR ${TARNWICK_PROGRAM_DIR}/plugins)
set(TARNWICK_INSTALL_PROGRAM_DIR lib/tarnwick)
function(tarnwick_add_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  tarnwick_apply_policy(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES PREFIX "lib" LIBRARY_OUTPUT_DIRECTORY ${TARNWICK_PLUGIN_DIR})
  install(TARGETS ${name} LIBRARY DESTINATION ${TARNWICK_INSTALL_PROGRAM_DIR}/plugins)
endfunction()

# The loader looks each symbol up in a program's libraries in the order the program names them, and
# most lookups at start (the program's and every library's) end in the C and C++ runtimes, Qt's core
# modules or GLib. Naming those first cut the program's start-up instructions by an eighth.
#   tarnwick_link_first(target LIBRARY...)   (an imported target, or a name for -l)
function(tarnwick_link_first target)
  set(first)
  foreach(library IN LISTS ARGN)
    if(TARGET ${library})
      list(APPEND first $<TARGET_LINKER_FILE:${library}>)
    else()
      list(APPEND first -l${library})
    endif()
  endforeach()
  target_link_options(${target} PRIVATE LINKER:--push-state,--no-as-needed ${first} LINKER:--pop-state)
endfunction()

# The one compile policy every target of the project follows.
function(tarnwick_apply_policy target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    -Werror=switch -Werror=return-type -Werror=unused-result)
  # A section per function and per object, so that a program's link can leave out what nothing reaches
  # (below): the unity batches otherwise keep every function of a batch if one of them is called.
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  if(TARNWICK_UNITY_BUILD)
    # GCC takes the sources a unity file includes for headers and warns when a type there (a coroutine
    # frame, say) has a member from an unnamed namespace; each source is still one file's own code.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    tarnwick_unity_groups(${target})
  endif()
  target_compile_definitions(${target} PRIVATE
    QT_NO_KEYWORDS
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_STRICT_ITERATORS)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    # The loader applies a program's relative relocations at every start; packed (DT_RELR), their table
    # shrinks from hundreds of kilobytes to a few. Lazy binding stays (-z now would slow the start).
    target_link_options(${target} PRIVATE -Wl,-O1 $<$<BOOL:${TARNWICK_LINKER_RELR}>:-Wl,-z,pack-relative-relocs>)
    # Unreached code out of the program: half a megabyte of its text, and a start in the tray touches
    # 0.3-0.5 MB fewer of its pages. Plugins keep every section: Qt finds their metadata by section name.
    # lld's identical-code folding was measured too and left out: --icf=safe folds nothing of GCC's
    # objects (they carry no address-significance tables), --icf=all saves 0.2 MB of text and touches
    # no fewer pages, and it would make distinct slots compare equal when disconnected by address.
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
    if(TARNWICK_LINK_LLD)
      target_link_options(${target} PRIVATE ${TARNWICK_LLD_OPTIONS})
    endif()
  endif()
endfunction()

# A library module: tarnwick_add_library(Name SOURCES ... LINKS ...)
function(tarnwick_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tarnwick_apply_policy(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
endfunction()

# A test executable of a module, registered with CTest: tarnwick_add_test(Name [WIDGETS] SOURCES ... LINKS ...)
# Only tests of widgets (WIDGETS) link Qt Widgets; the others run in a GUI application without it.
function(tarnwick_add_test name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LINKS" ${ARGN})
  if(NOT TARNWICK_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  tarnwick_apply_policy(${name})
  if(ARG_WIDGETS)
    set(entry TestMainWidgets)
  else()
    set(entry TestMain)
  endif()
  # A program with a main.cpp of its own (one that must prepare its process before Qt starts) uses it.
  set(own_main ${ARG_SOURCES})
  list(FILTER own_main INCLUDE REGEX "/main\\.cpp$")
  if(own_main)
    set(entry)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} TestSupport ${entry} GTest::gtest GTest::gmock)
  # About one shard per six test files, so CTest spreads a large program over the cores; each shard
  # runs its share of the test cases (GoogleTest's own sharding).
  set(cpp ${ARG_SOURCES})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  list(LENGTH cpp count)
  math(EXPR shards "(${count} + 5) / 6")
  if(shards GREATER 8)
    set(shards 8)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    if(shards EQUAL 1)
      set(test_name ${name})
    else()
      set(test_name ${name}.${index})
    endif()
    add_test(NAME ${test_name} COMMAND ${name})
    set_tests_properties(${test_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARNWICK_TESTING=1;TARNWICK_PLUGIN_PATH=${TARNWICK_PLUGIN_DIR};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
      TIMEOUT 300)
  endforeach()
endfunction()

# Compiles a module's string tables into its binary under ":/i18n".
function(tarnwick_add_translations target)
  qt_add_translations(${target} TS_FILES ${ARGN} RESOURCE_PREFIX /i18n LRELEASE_OPTIONS -silent)
endfunction()

# Compiles the string tables a module keeps in its feature folders (<Feature>/i18n/*.ts), all holding
# the one context `table`, into its binary under ":/i18n/<table>/", where a lookup in `table` reads
# every file of its language. A feature's new table needs no edit here. The files are stored
# uncompressed so that loading one reads it in place instead of inflating a copy.
function(tarnwick_add_feature_translations target table)
  file(GLOB ts_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/i18n/*.ts)
  qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files OPTIONS -silent)
  qt_add_resources(${target} ${target}_translations PREFIX /i18n/${table} BASE ${CMAKE_CURRENT_BINARY_DIR}
                   OPTIONS -no-compress FILES ${qm_files})
endfunction()

# A module whose sources are every .cpp below its folder except tests/ and testing/ (and main.cpp).
#   tarnwick_module(Name LINKS ... [PRIVATE_LINKS ...])
# A folder testing/ beside it becomes the library NameTesting (fakes and stand-ins for tests).
function(tarnwick_module name)
  cmake_parse_arguments(ARG "" "" "LINKS;PRIVATE_LINKS;TESTING_LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "${CMAKE_CURRENT_SOURCE_DIR}/(tests|testing|tools|Screens)/")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  # A folder Plugin/ holds the sources of a plugin the module builds on its own (tarnwick_add_plugin).
  list(FILTER sources EXCLUDE REGEX "${CMAKE_CURRENT_SOURCE_DIR}/(.*/)?Plugin/")
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    # Nothing compiled yet: an interface target keeps the module's name and dependencies usable.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  tarnwick_apply_policy(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  if(TARNWICK_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/testing)
    file(GLOB_RECURSE testing_sources CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.h)
    if(testing_sources)
      add_library(${name}Testing STATIC ${testing_sources})
      tarnwick_apply_policy(${name}Testing)
      target_link_libraries(${name}Testing PUBLIC ${name} ${ARG_TESTING_LINKS} TestSupport)
    endif()
  endif()
endfunction()

# One test executable per sub-folder of tests/ (NameFolderTests), and one for the .cpp files directly
# in tests/ (NameTests). Each links the module, its Testing library when there is one, and LINKS.
# Sub-folders named Screens... test widgets: they also link SCREEN_LINKS and Qt Widgets. WIDGETS makes
# every test of the module a widgets test (the design module). A folder is a process of its own, so
# tests that start windows, buses or the program itself never share one with unrelated tests.
function(tarnwick_module_tests name)
  cmake_parse_arguments(ARG "WIDGETS" "" "LINKS;SCREEN_LINKS" ${ARGN})
  set(widgets_flag)
  if(ARG_WIDGETS)
    set(widgets_flag WIDGETS)
  endif()
  if(NOT TARNWICK_BUILD_TESTS)
    return()
  endif()
  if(TARNWICK_TEST_ONLY AND NOT name IN_LIST TARNWICK_TEST_ONLY)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  set(links ${name} ${ARG_LINKS})
  if(TARGET ${name}Testing)
    list(APPEND links ${name}Testing)
  endif()
  file(GLOB top CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(top)
    tarnwick_add_test(${name}Tests ${widgets_flag} SOURCES ${top} LINKS ${links})
  endif()
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child})
      get_filename_component(sub ${child} NAME)
      file(GLOB_RECURSE subsources CONFIGURE_DEPENDS ${child}/*.cpp ${child}/*.h)
      if(subsources)
        if(sub MATCHES "^Screens")
          tarnwick_add_test(${name}${sub}Tests WIDGETS SOURCES ${subsources} LINKS ${links} ${ARG_SCREEN_LINKS})
        else()
          tarnwick_add_test(${name}${sub}Tests ${widgets_flag} SOURCES ${subsources} LINKS ${links})
        endif()
      endif()
    endif()
  endforeach()
endfunction()

# The screens of a module (its Screens/ folder): a library of widgets over the module and the design
# module, kept apart so the module's services and view models build without Qt Widgets.
#   tarnwick_screens(Name LINKS ...)
function(tarnwick_screens name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/Screens/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Screens/*.h)
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  tarnwick_apply_policy(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} Qt6::Widgets)
endfunction()
