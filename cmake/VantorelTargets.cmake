# Helpers that every library, program, plug-in and test uses, so that all targets share one
# layout, one set of warnings and the precompiled Qt headers.
#
#   vt_add_library(name [STATIC|SHARED] SOURCES ... [INCLUDE_DIRS ...] [LINK ...] [PCH CORE|GUI])
#   vt_add_program(name SOURCES ... [LINK ...] [PCH CORE|GUI])
#   vt_add_plugin(name SOURCES ... [LINK ...])
#   vt_add_test(name SOURCES ... [LINK ...] [LABELS ...] [PCH CORE|GUI])
#   vt_add_benchmark(name SOURCES ... [LINK ...] [PCH CORE|GUI|NONE])
#   vt_add_fuzz_target(name SOURCES ... [LINK ...] [APP CORE|WIDGETS])
#
# The target "product" builds what the system runs (libraries, programs, plug-ins and the data
# under share/), without the tests and benchmarks: scripts/run.sh builds only that.
#
# PCH NONE builds a target without the precompiled headers, for code whose own definitions
# (say _DEFAULT_SOURCE from a library's flags) the shared headers were not made with.
#
# Public headers lie beside the sources: a library's folder is its include directory. A library
# with folders by concern names them in INCLUDE_DIRS (relative to its folder): each one is a public
# include directory too, so that users include its headers by their bare names.

set(VT_PCH_CORE ${CMAKE_SOURCE_DIR}/cmake/pch/vt_pch_core.h)
set(VT_PCH_GUI ${CMAKE_SOURCE_DIR}/cmake/pch/vt_pch_gui.h)

# One precompiled header per kind (Qt Core only, or the graphical modules) and per kind of code
# (position-independent for libraries, position-independent executables for programs), shared by
# every target through REUSE_FROM: a header per target would cost hundreds of megabytes each.
if(VT_PCH)
  foreach(kind CORE GUI)
    string(TOLOWER ${kind} k)
    add_library(vt_pch_${k}_lib STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/vt_pch.cpp ${CMAKE_SOURCE_DIR}/cmake/pch/vt_pch_c.c)
    add_executable(vt_pch_${k}_exe ${CMAKE_SOURCE_DIR}/cmake/pch/vt_pch.cpp ${CMAKE_SOURCE_DIR}/cmake/pch/vt_pch_c.c)
    foreach(t vt_pch_${k}_lib vt_pch_${k}_exe)
      target_compile_options(${t} PRIVATE ${VT_WARNINGS})
      target_precompile_headers(${t} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${VT_PCH_${kind}}>"
        "$<$<COMPILE_LANGUAGE:C>:<stddef.h$<ANGLE-R>>")
      set_target_properties(${t} PROPERTIES EXCLUDE_FROM_ALL ON
        ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch)
      # Only Qt's include folders and options, none of its module definitions (QT_XML_LIB ...):
      # the compiler refuses a precompiled header made with definitions the user lacks.
      set(mods Core)
      if(kind STREQUAL "GUI")
        set(mods Core Gui Widgets Xml)
      endif()
      foreach(m IN LISTS mods)
        target_include_directories(${t} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::${m},INTERFACE_INCLUDE_DIRECTORIES>)
      endforeach()
      target_compile_options(${t} PRIVATE $<TARGET_PROPERTY:Qt6::Core,INTERFACE_COMPILE_OPTIONS>)
      target_compile_definitions(${t} PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
      target_compile_features(${t} PRIVATE cxx_std_17)
      target_link_libraries(${t} PRIVATE $<LINK_ONLY:Qt6::Core>)
    endforeach()
  endforeach()
endif()

add_custom_target(product)

function(_vt_common target pch)
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC OFF)
  target_compile_options(${target} PRIVATE ${VT_WARNINGS})
  if(VT_PCH AND pch AND NOT pch STREQUAL "NONE")
    string(TOLOWER ${pch} k)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_precompile_headers(${target} REUSE_FROM vt_pch_${k}_exe)
    else()
      target_precompile_headers(${target} REUSE_FROM vt_pch_${k}_lib)
    endif()
  endif()
endfunction()

function(vt_add_library name)
  cmake_parse_arguments(A "STATIC;SHARED" "PCH;OUTPUT_NAME" "SOURCES;INCLUDE_DIRS;LINK;PRIVATE_LINK" ${ARGN})
  set(kind SHARED)
  if(A_STATIC)
    set(kind STATIC)
  endif()
  if(NOT A_PCH)
    set(A_PCH GUI)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dir IN LISTS A_INCLUDE_DIRS)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  endforeach()
  target_link_libraries(${name} PUBLIC ${A_LINK} PRIVATE ${A_PRIVATE_LINK})
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  _vt_common(${name} ${A_PCH})
  if(kind STREQUAL "SHARED")
    install(TARGETS ${name} LIBRARY DESTINATION lib)
  endif()
  # Libraries that only the tests use are no part of the product.
  if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
    add_dependencies(product ${name})
  endif()
endfunction()

# The executable of a program or a benchmark, from the arguments that vt_add_program takes.
macro(_vt_executable name)
  cmake_parse_arguments(A "" "PCH" "SOURCES;LINK" ${ARGN})
  if(NOT A_PCH)
    set(A_PCH GUI)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LINK})
  _vt_common(${name} ${A_PCH})
endmacro()

function(vt_add_program name)
  _vt_executable(${name} ${ARGN})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
  add_dependencies(product ${name})
endfunction()

# A database plug-in: a module loaded at run time from plugins/, finding the libraries in lib/.
function(vt_add_plugin name)
  cmake_parse_arguments(A "" "PCH" "SOURCES;LINK" ${ARGN})
  if(NOT A_PCH)
    set(A_PCH GUI)
  endif()
  add_library(${name} MODULE ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LINK})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${VT_PLUGIN_OUTPUT_DIRECTORY}
    INSTALL_RPATH "$ORIGIN/../lib")
  _vt_common(${name} ${A_PCH})
  install(TARGETS ${name} LIBRARY DESTINATION plugins)
  add_dependencies(product ${name})
endfunction()

# A Qt Test executable run by CTest on the offscreen platform. Tests labelled "db" need the test
# database servers (scripts/with-test-servers.sh) and run one at a time; the harness gives each
# test a private HOME.
function(vt_add_test name)
  cmake_parse_arguments(A "" "PCH;TIMEOUT" "SOURCES;LINK;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT A_PCH)
    set(A_PCH GUI)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vttest ${A_LINK})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin
    BUILD_WITH_INSTALL_RPATH OFF
    BUILD_RPATH "${CMAKE_BINARY_DIR}/lib")
  _vt_common(${name} ${A_PCH})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VT_BUILD_DIR=${CMAKE_BINARY_DIR};VT_SOURCE_DIR=${CMAKE_SOURCE_DIR};${A_ENVIRONMENT}")
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
  # The database tests share one SQLite file, and a connection holds its transaction open until it
  # commits (autocommit is off): run them one at a time, beside the tests that need no server.
  if("db" IN_LIST A_LABELS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK vt_test_databases)
  endif()
endfunction()

# A benchmark program (bench/, built with -DVT_BENCH=ON): it lands in the build tree's bench/
# folder, beside bin/ and lib/, and is never installed.
function(vt_add_benchmark name)
  _vt_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# A fuzz target (tests/fuzz/<name>/): SOURCES define vtFuzzOne (tests/fuzz/FuzzTarget.h). With
# -DVT_FUZZ=ON (a clang build of its own, see scripts/fuzz.sh) they become the libFuzzer program
# fuzz/fuzz_<name>; in every other build they become the test tst_fuzz_<name>, which runs each file
# of the target's seeds/ and regressions/ through vtFuzzOne. APP CORE starts a QCoreApplication
# instead of a QApplication.
function(vt_add_fuzz_target name)
  cmake_parse_arguments(A "" "APP" "SOURCES;LINK" ${ARGN})
  set(fuzz_dir ${CMAKE_SOURCE_DIR}/tests/fuzz)
  if(A_APP STREQUAL "CORE")
    set(app_lib Qt6::Core)
    set(app_def VT_FUZZ_APP_CORE)
  else()
    set(app_lib Qt6::Widgets)
    set(app_def "")
  endif()
  if(VT_FUZZ)
    set(t fuzz_${name})
    add_executable(${t} ${A_SOURCES} ${fuzz_dir}/FuzzMain.cpp ${fuzz_dir}/FuzzTarget.h)
    target_link_libraries(${t} PRIVATE ${A_LINK} ${app_lib})
    target_link_options(${t} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    _vt_common(${t} NONE)
  else()
    set(t tst_fuzz_${name})
    vt_add_test(${t} SOURCES ${A_SOURCES} ${fuzz_dir}/FuzzRegressionTest.cpp ${fuzz_dir}/FuzzTarget.h
      LINK ${A_LINK} ${app_lib} LABELS fuzz PCH NONE)
    target_compile_definitions(${t} PRIVATE "VT_FUZZ_TARGET_DIR=\"${CMAKE_CURRENT_SOURCE_DIR}\"")
  endif()
  target_include_directories(${t} PRIVATE ${fuzz_dir})
  if(app_def)
    target_compile_definitions(${t} PRIVATE ${app_def})
  endif()
endfunction()
