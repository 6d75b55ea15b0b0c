# The libraries of the WebAssembly build: built for the web by scripts/web-libs.sh into a
# prefix outside the tree (TARNWICK_WEB_PREFIX), and offered under the same target names the
# desktop build gets from pkg-config, so that the engine's and the game's CMake files serve both.
set(TARNWICK_WEB_PREFIX "" CACHE PATH "The prefix scripts/web-libs.sh built the web libraries into")
if(NOT TARNWICK_WEB_PREFIX OR NOT EXISTS ${TARNWICK_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "TARNWICK_WEB_PREFIX must name the libraries built by scripts/web-libs.sh (use `make web`)")
endif()

function(tarnwick_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs ${TARNWICK_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set(includes ${TARNWICK_WEB_PREFIX}/include)
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes ${TARNWICK_WEB_PREFIX}/include/${dir})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${libs};${ARG_LINK}")
endfunction()

# What the browser lacks, filled in for the engine: a font table standing in for fontconfig,
# floating-point charconv where the standard library has none, no process spawning.
include(CheckCXXSourceCompiles)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_REQUIRED_FLAGS "-std=c++20")
check_cxx_source_compiles("#include <charconv>\nint main() { char b[32]; std::to_chars(b, b + 32, 1.5); }"
                          TARNWICK_HAVE_TO_CHARS_FLOAT)
check_cxx_source_compiles("#include <charconv>\nint main() { double d; const char* s = \"1\"; std::from_chars(s, s + 1, d); }"
                          TARNWICK_HAVE_FROM_CHARS_FLOAT)
unset(CMAKE_REQUIRED_FLAGS)
set(compat_defines)
if(NOT TARNWICK_HAVE_TO_CHARS_FLOAT)
  list(APPEND compat_defines TARNWICK_COMPAT_TO_CHARS_FLOAT)
endif()
if(NOT TARNWICK_HAVE_FROM_CHARS_FLOAT)
  list(APPEND compat_defines TARNWICK_COMPAT_FROM_CHARS_FLOAT)
endif()
add_compile_definitions(${compat_defines})
add_compile_options("SHELL:$<$<COMPILE_LANGUAGE:CXX>:-include ${CMAKE_SOURCE_DIR}/web/compat/charconv_floats.h>")

add_library(tarnwick_web_compat STATIC
  ${CMAKE_SOURCE_DIR}/web/compat/FontTable.cpp
  ${CMAKE_SOURCE_DIR}/web/compat/NumberText.cpp
  ${CMAKE_SOURCE_DIR}/web/compat/Spawn.cpp)
target_include_directories(tarnwick_web_compat PUBLIC ${CMAKE_SOURCE_DIR})

tarnwick_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES SDL2)
tarnwick_web_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image INCLUDES SDL2 LINK PkgConfig::SDL2)
tarnwick_web_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES SDL2 LINK PkgConfig::SDL2)
tarnwick_web_library(PkgConfig::SDL2_TTF LIBS SDL2_ttf harfbuzz freetype INCLUDES SDL2 LINK PkgConfig::SDL2 ZLIB::ZLIB)
tarnwick_web_library(PkgConfig::ZSTD LIBS zstd)
tarnwick_web_library(PkgConfig::SQLITE3 LIBS sqlite3)
tarnwick_web_library(pugixml::pugixml LIBS pugixml)
tarnwick_web_library(ZLIB::ZLIB LIBS z)
tarnwick_web_library(PkgConfig::LIBDEFLATE LIBS deflate)
tarnwick_web_library(PkgConfig::FONTCONFIG LINK tarnwick_web_compat)
set_property(TARGET PkgConfig::FONTCONFIG APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/web/compat)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
