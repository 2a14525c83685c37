# The web build (preset `web`, emscripten's toolchain): the game as WebAssembly + WebGL in one page.
#
# C libraries come from tools/web-deps.sh (Debian's source packages built for WebAssembly, MEW_WEB_PREFIX);
# header-only ones from Debian's own headers, each folder linked into one include folder so the compiler
# never sees /usr/include as a whole (its headers are for this machine, not for WebAssembly).
# The page's differences from the desktop live in src/platform/backend/web; the desktop's curl client,
# OpenSSL digest, crash report and fontconfig lookup are left out. The art comes baked (no Cairo).
# Programs that run at build time (the icon tool, the art baker) come from a desktop build: MEW_HOST_TOOLS.
set(MEW_WEB_PREFIX "" CACHE PATH "Prefix of the web libraries (printed by tools/web-deps.sh)")
set(MEW_HOST_TOOLS "" CACHE PATH "A desktop build folder holding mewstack-icon (and the art baker)")
if(NOT MEW_WEB_PREFIX OR NOT EXISTS ${MEW_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "MEW_WEB_PREFIX must name the folder tools/web-deps.sh built (make web sets it)")
endif()

set(_sysinc ${CMAKE_BINARY_DIR}/sysinc)
file(MAKE_DIRECTORY ${_sysinc})
foreach(_h fmt spdlog nlohmann toml++ CLI)
  if(NOT EXISTS ${_sysinc}/${_h})
    file(CREATE_LINK /usr/include/${_h} ${_sysinc}/${_h} SYMBOLIC)
  endif()
endforeach()

# One exception mode for every piece of the page (the libraries were built with it too); symmetric
# transfer between routines needs WebAssembly tail calls.
set(MEW_WEB_FLAGS -fexceptions -mtail-call)
add_compile_options(${MEW_WEB_FLAGS} -Wno-deprecated-experimental-coroutine)
add_link_options(${MEW_WEB_FLAGS})

add_library(mew_web_deps INTERFACE)
target_include_directories(mew_web_deps SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/src/platform/backend/web/compat ${MEW_WEB_PREFIX}/include/SDL2 ${MEW_WEB_PREFIX}/include
                           ${MEW_WEB_PREFIX}/include/freetype2 ${_sysinc})
# The C++ this emscripten's libc++ lacks (<coroutine>, bit_cast, float from_chars) comes from one header
# put in front of every file, so the sources stay as they are.
target_compile_options(mew_web_deps INTERFACE
  "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/backend/web/WebCompat.h")
target_compile_definitions(mew_web_deps INTERFACE FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL SPDLOG_HEADER_ONLY
                           TOML_HEADER_ONLY=1)
foreach(_l SDL2_ttf freetype SDL2_image SDL2_mixer SDL2 box2d sqlite3)
  target_link_libraries(mew_web_deps INTERFACE ${MEW_WEB_PREFIX}/lib/lib${_l}.a)
endforeach()

# The same libraries as the desktop's, so each unity batch holds the same files (names in a file's
# anonymous namespace are unique only within its library), less what the page does not use.
set(_web_skip "/platform/(net/HttpClient|os/Md5|os/CrashReport|core/MainLoop|backend/sdl/SdlFontLookup)\\.cpp$")
set(_web_libs "")
function(mew_web_module name)
  set(_srcs "")
  foreach(_f ${ARGN})
    file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${_f}/*.cpp)
    list(APPEND _srcs ${_s})
  endforeach()
  list(FILTER _srcs EXCLUDE REGEX "${_web_skip}")
  add_library(mew_web_${name} STATIC ${_srcs})
  target_include_directories(mew_web_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(mew_web_${name} PUBLIC mew_web_deps)
  target_compile_definitions(mew_web_${name} PUBLIC MEWSTACK_VERSION="${PROJECT_VERSION}")
  mew_warnings(mew_web_${name})
  set(_web_libs ${_web_libs} mew_web_${name} PARENT_SCOPE)
endfunction()
mew_web_module(core platform/core platform/routine platform/tween platform/input platform/render platform/physics)
foreach(_m audio ui anim storage net os sdk)
  mew_web_module(${_m} platform/${_m})
endforeach()
mew_web_module(backend platform/backend/sdl platform/backend/web)

# The game, less the drawing half of the art (it needs Cairo; the page reads the baked atlases).
file(GLOB_RECURSE _game CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/*.cpp)
set(MEW_WEB_ART_READER BakedArt GameArt)
file(GLOB _art CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/art/*.cpp)
foreach(_f ${_art})
  get_filename_component(_n ${_f} NAME_WE)
  if(NOT _n IN_LIST MEW_WEB_ART_READER)
    list(REMOVE_ITEM _game ${_f})
  endif()
endforeach()
add_library(mew_web_gamecode STATIC ${_game})
target_link_libraries(mew_web_gamecode PUBLIC ${_web_libs})
mew_warnings(mew_web_gamecode)

file(GLOB _app CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
list(FILTER _app EXCLUDE REGEX "(_main|/app/WindowIcon|/app/DrawnArt)\\.cpp$")
add_library(mew_web_game STATIC ${_app})
target_link_libraries(mew_web_game PUBLIC mew_web_gamecode)
target_compile_definitions(mew_web_game PRIVATE MEWSTACK_INSTALLED_DATA_RELATIVE="../share/mewstack"
                           MEWSTACK_DEV_DATA_MARKER="mewstack-dev-data")
mew_warnings(mew_web_game)

mew_code_hashes(mew_web_gamecode)

add_subdirectory(${CMAKE_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}/page)
