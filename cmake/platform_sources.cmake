# One file per platform where behaviour differs: x_web.cpp is the browser's
# twin of x.cpp. platform_sources(<list-var>) keeps the files of the platform
# being built: on the desktop it drops every *_web.cpp; in the browser it drops
# each x.cpp that has an x_web.cpp beside it, and the desktop-only files named
# in WEB_LEFT_OUT (set by cmake/web.cmake).
function(platform_sources var)
  set(kept)
  foreach(src ${${var}})
    if(src MATCHES "_web\\.cpp$")
      if(EMSCRIPTEN)
        list(APPEND kept ${src})
      endif()
      continue()
    endif()
    if(EMSCRIPTEN)
      string(REGEX REPLACE "\\.cpp$" "_web.cpp" twin ${src})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
      if(EXISTS ${twin} OR rel IN_LIST WEB_LEFT_OUT)
        continue()
      endif()
    endif()
    list(APPEND kept ${src})
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
