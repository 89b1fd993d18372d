# Helpers that every library, program, plug-in and test uses, so that all targets share one
# layout, one set of warnings and the precompiled Qt headers.
#
#   vt_add_library(name [STATIC|SHARED] SOURCES ... [LINK ...] [PCH CORE|GUI])
#   vt_add_program(name SOURCES ... [LINK ...] [PCH CORE|GUI])
#   vt_add_plugin(name SOURCES ... [LINK ...])
#   vt_add_test(name SOURCES ... [LINK ...] [LABELS ...] [PCH CORE|GUI])
#
# Public headers lie beside the sources: a library's folder is its include directory.

set(VT_PCH_CORE ${CMAKE_SOURCE_DIR}/cmake/pch/vt_pch_core.h)
set(VT_PCH_GUI ${CMAKE_SOURCE_DIR}/cmake/pch/vt_pch_gui.h)

function(_vt_common target pch)
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC OFF)
  target_compile_options(${target} PRIVATE ${VT_WARNINGS})
  if(VT_PCH AND pch)
    if(pch STREQUAL "CORE")
      target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${VT_PCH_CORE}>")
    else()
      target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${VT_PCH_GUI}>")
    endif()
  endif()
endfunction()

function(vt_add_library name)
  cmake_parse_arguments(A "STATIC;SHARED" "PCH;OUTPUT_NAME" "SOURCES;LINK;PRIVATE_LINK" ${ARGN})
  set(kind SHARED)
  if(A_STATIC)
    set(kind STATIC)
  endif()
  if(NOT A_PCH)
    set(A_PCH GUI)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LINK} PRIVATE ${A_PRIVATE_LINK})
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  _vt_common(${name} ${A_PCH})
  if(kind STREQUAL "SHARED")
    install(TARGETS ${name} LIBRARY DESTINATION lib)
  endif()
endfunction()

function(vt_add_program name)
  cmake_parse_arguments(A "" "PCH" "SOURCES;LINK" ${ARGN})
  if(NOT A_PCH)
    set(A_PCH GUI)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LINK})
  _vt_common(${name} ${A_PCH})
  install(TARGETS ${name} RUNTIME DESTINATION bin)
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
endfunction()

# A Qt Test executable run by CTest on the offscreen platform. Tests labelled "db" need the test
# database servers (scripts/with-test-servers.sh); the harness gives each test a private HOME.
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
endfunction()
