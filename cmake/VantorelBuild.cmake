# Compiler set-up shared by every target: warnings, ccache, sanitizers and the layout of the
# build tree, which has the shape of the install tree (bin/, lib/, plugins/, share/vantorel/).

include(GNUInstallDirs)
set(CMAKE_INSTALL_LIBDIR lib)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/static)
set(VT_PLUGIN_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins)
set(VT_SHARE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/share/vantorel)

# Programs and libraries find the libraries beside them through $ORIGIN, in the build tree and
# when installed alike.
set(CMAKE_SKIP_BUILD_RPATH OFF)
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")

find_program(VT_CCACHE ccache)
if(VT_CCACHE)
  # Precompiled headers need these to be cached.
  set(_launcher ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${VT_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
  message(STATUS "Using ccache: ${VT_CCACHE}")
endif()

if(VT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build (scripts/fuzz.sh, build-fuzz/): clang, every target instrumented for libFuzzer's
# coverage and built with the address and undefined-behaviour sanitizers; only the fuzz programs
# link libFuzzer itself (vt_add_fuzz_target).
if(VT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VT_FUZZ needs clang: configure with CC=clang CXX=clang++ (scripts/fuzz.sh does)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for our own code; third-party headers (Qt, QScintilla, unixODBC, the system's) come in as
# system headers, so they never warn here. With VT_WERROR a warning of our own code fails the build.
set(VT_WARNINGS -Wall -Wextra)
if(VT_WERROR)
  list(APPEND VT_WARNINGS -Werror)
endif()
