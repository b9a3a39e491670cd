# The browser build (emscripten): the SDL2 family, zlib and pugixml come from the prefix that
# tools/web/build-libs.sh fills (SAFARI_WEB_PREFIX), as imported targets under the names the
# desktop build finds them by. The archives are linked by path: a `-lSDL2_mixer` would make
# emcc fetch its own port.
set(SAFARI_WEB_PREFIX "" CACHE PATH "Prefix of the web libraries (tools/web/build-libs.sh)")
if(NOT EXISTS "${SAFARI_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in SAFARI_WEB_PREFIX='${SAFARI_WEB_PREFIX}'; "
                      "run tools/web/build-libs.sh (make web does)")
endif()

function(safari_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(name ${ARGN})
    list(APPEND archives "${SAFARI_WEB_PREFIX}/lib/${name}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

set(inc "${SAFARI_WEB_PREFIX}/include")
safari_web_library(ZLIB::ZLIB libz.a)
safari_web_library(SDL2::SDL2 libSDL2.a)
set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${inc};${inc}/SDL2")
safari_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a)
safari_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
safari_web_library(freetype_web libfreetype.a libz.a)
safari_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a)
set_property(TARGET PkgConfig::SDL2_TTF APPEND PROPERTY INTERFACE_LINK_LIBRARIES freetype_web)
foreach(t PkgConfig::SDL2_IMAGE PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF)
  set_property(TARGET ${t} APPEND PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
  set_property(TARGET ${t} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${inc};${inc}/SDL2")
endforeach()
safari_web_library(pugixml::pugixml libpugixml.a)
set_target_properties(pugixml::pugixml PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${inc}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${inc}")
# One thread: the browser build has no worker threads (HTTP goes through the page's fetch).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The game throws and catches (file and data readers).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# EM_ASM names its arguments $0, $1, ...
list(APPEND SAFARI_WARNINGS -Wno-dollar-in-identifier-extension)
