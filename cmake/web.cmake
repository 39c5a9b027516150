# The browser build (emcmake; tools/web/build.sh drives it). The libraries
# come from WEB_DEPS_PREFIX, made from Debian's sources by
# tools/web/build-deps.sh, and are linked by path: naming them (-lSDL2_mixer,
# -sUSE_SDL=2) would switch on emscripten's ports, which download their
# sources. No threads: a page served without cross-origin isolation has none.
set(WEB_DEPS_PREFIX "" CACHE PATH "Install prefix of tools/web/build-deps.sh")
if(NOT EXISTS "${WEB_DEPS_PREFIX}/.complete")
  message(FATAL_ERROR "web build: no dependency build at '${WEB_DEPS_PREFIX}'; run tools/web/build.sh "
                      "(it makes one with tools/web/build-deps.sh and passes -DWEB_DEPS_PREFIX)")
endif()
foreach(flags CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS)
  if("${${flags}}" MATCHES "-sUSE_|USE_SDL|USE_LIBPNG|USE_ZLIB|USE_FREETYPE")
    message(FATAL_ERROR "web build: ${flags} asks for an emscripten port (${${flags}}); ports download their "
                        "sources, which this build never does: link the archive from ${WEB_DEPS_PREFIX} instead")
  endif()
endforeach()

# Sources the browser leaves out that have no x_web.cpp twin: libcurl's
# transfer (the browser's HttpClient fetches itself) and the desktop's host
# (host_browser_web.cpp is the browser's).
set(WEB_LEFT_OUT kiln/net/http_transfer.cpp kiln/platform/host_desktop.cpp)
set(BRINDLEBAKE_LINK_CHECK OFF)
set(BRINDLEBAKE_TESTS OFF)
set(BRINDLEBAKE_BENCH OFF)

set(dep "${WEB_DEPS_PREFIX}")
function(web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(lib ${L_LIBS})
    if(NOT EXISTS "${dep}/lib/${lib}")
      message(FATAL_ERROR "web build: ${dep}/lib/${lib} is missing; remove ${dep} and run tools/web/build.sh again")
    endif()
    list(APPEND paths "${dep}/lib/${lib}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths};${L_OPTIONS}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}")
endfunction()
web_library(PkgConfig::SDL2 LIBS libSDL2.a INCLUDES "${dep}/include/SDL2;${dep}/include")
web_library(PkgConfig::SDL2_MIXER LIBS libSDL2_mixer.a INCLUDES "${dep}/include/SDL2")
web_library(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a libfreetype.a libz.a INCLUDES "${dep}/include/SDL2")
web_library(PkgConfig::PNG LIBS libpng16.a libz.a INCLUDES "${dep}/include")
web_library(PkgConfig::JPEG LIBS libjpeg.a INCLUDES "${dep}/include")
web_library(PkgConfig::ZLIB LIBS libz.a INCLUDES "${dep}/include")
web_library(PkgConfig::TINYXML2 LIBS libtinyxml2.a INCLUDES "${dep}/include")
# WebGL is emscripten's own GLES2; there is no EGL, libcurl or thread library to link.
web_library(PkgConfig::GLES2 OPTIONS "-sMAX_WEBGL_VERSION=1")
web_library(PkgConfig::EGL)
web_library(PkgConfig::CURL)
web_library(Threads::Threads)

# RapidJSON is headers only: the system's, through a folder that holds nothing
# else (the whole of /usr/include would bring the host's C library headers).
find_path(RAPIDJSON_SYSTEM_DIR rapidjson/document.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(RAPIDJSON_INCLUDE_DIR ${CMAKE_BINARY_DIR}/rapidjson-include)
file(MAKE_DIRECTORY ${RAPIDJSON_INCLUDE_DIR})
file(CREATE_LINK ${RAPIDJSON_SYSTEM_DIR}/rapidjson ${RAPIDJSON_INCLUDE_DIR}/rapidjson SYMBOLIC)
# Its headers are the system's: their warnings under clang are not ours.
add_compile_options("SHELL:-isystem ${RAPIDJSON_INCLUDE_DIR}")

set(WEB_OUTPUT_DIR "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "Where the page and its files go")

# web_page(target): the game as build-web/index.html beside index.js,
# index.wasm and index.data (the 1x assets, preloaded into /Resources), with
# the page shell of tools/web/.
function(web_page target)
  set(web ${CMAKE_SOURCE_DIR}/tools/web)
  # A response file keeps the '$' of these names from the shell.
  file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
       "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                                             RUNTIME_OUTPUT_DIRECTORY ${WEB_OUTPUT_DIR})
  target_link_options(${target} PRIVATE
    "@${CMAKE_BINARY_DIR}/web-link.rsp"
    -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\"]"
    --shell-file ${web}/shell.html --pre-js ${web}/page-pre.js
    --preload-file ${CMAKE_SOURCE_DIR}/Resources@/Resources
    --exclude-file ${CMAKE_SOURCE_DIR}/Resources/2x)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/page-pre.js)
endfunction()
