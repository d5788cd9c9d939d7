# The libraries of the web build, under the same target names the desktop's packages give: the C
# libraries built to WebAssembly by scripts/web-deps.sh, the header-only ones from Debian's headers.
set(BASTIVOR_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "scripts/web-deps.sh's prefix")
set(web_include "${BASTIVOR_WEB_DEPS}/include")
foreach(library SDL2 SDL2_ttf SDL2_mixer freetype)
  if(NOT EXISTS "${BASTIVOR_WEB_DEPS}/lib/lib${library}.a")
    message(FATAL_ERROR "No lib${library}.a in ${BASTIVOR_WEB_DEPS}/lib: run scripts/web-deps.sh first")
  endif()
endforeach()

function(web_header_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
web_header_library(nlohmann_json::nlohmann_json "${web_include}")
web_header_library(glm::glm "${web_include}")
web_header_library(CLI11::CLI11 "${web_include}")
web_header_library(fmt::fmt "${web_include}")
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
web_header_library(spdlog::spdlog "${web_include}")
web_header_library(PkgConfig::STB "${web_include}/stb")

function(web_static_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${BASTIVOR_WEB_DEPS}/lib/${file}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${web_include}/SDL2")
endfunction()
web_static_library(SDL2::SDL2 libSDL2.a)
web_static_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a)
web_static_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
web_static_library(bastivor_web_freetype libfreetype.a)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES bastivor_web_freetype)

# Exceptions are part of the game's error handling (the JSON reader, the option parser): the
# browser's own WebAssembly exceptions carry them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
