# The game as a web page: build/web/index.html with its .js, .wasm and .data (the content and the
# font). The page's shell and its script are in web/.
add_executable(bastivor src/app/web/web_main.cpp src/app/web/browser_page.cpp src/app/web/page_clipboard.cpp)
target_link_libraries(bastivor PRIVATE bastivor_app bastivor_engine_sdl)
set_target_properties(bastivor PROPERTIES OUTPUT_NAME index SUFFIX ".html")

set(BASTIVOR_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "where DejaVu Sans is (fonts-dejavu-core)")
set(web_shell "${CMAKE_SOURCE_DIR}/web/index.html")
set(web_script "${CMAKE_SOURCE_DIR}/web/pre.js")
target_link_options(bastivor PRIVATE
  "SHELL:--shell-file ${web_shell}"
  "SHELL:--pre-js ${web_script}"
  # The content where the page's main looks for it, and the font where the desktop finds it.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/content"
  "SHELL:--preload-file ${BASTIVOR_WEB_FONTS}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${BASTIVOR_WEB_FONTS}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  -lidbfs.js
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  # SDL's sound calls back into the game through dynCall, which is left out unless named (in a file,
  # as its name starts with a dollar).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2)
set_property(TARGET bastivor APPEND PROPERTY LINK_DEPENDS "${web_shell}" "${web_script}")
