# Helpers that keep the build file short: folders are globbed, so adding a .cpp needs no CMake edit.

function(mew_glob_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# Every target of ours builds with the same warnings; CI (MEW_WERROR=ON) makes them errors.
option(MEW_WERROR "Treat compiler warnings as errors" OFF)
function(mew_warnings target)
  # Designated initializers name only what differs from a definition's defaults (the scene kit's
  # ImageDef, LabelDef…); GCC 12 would flag every member they leave out.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  if((MEW_UNITY OR MEW_UNITY_TESTS) AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch every file but the first counts as included, and GCC then flags a class of ours built
    # on a type of a file's anonymous namespace (a test fixture, say): harmless in a single batch.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(MEW_WERROR)
    # GCC 12 reports false overlaps inside std::string (its -Wrestrict); they stay warnings.
    target_compile_options(${target} PRIVATE -Werror -Wno-error=restrict)
  endif()
endfunction()

set(MEW_PLATFORM_MODULES "" CACHE INTERNAL "")

# mew_platform_module(name [FOLDERS f...] DEPS ...): src/platform/<name> (or the folders listed) becomes the static library mew_platform_<name>.
# The SDL backend lives in src/platform/backend/sdl and is the module "backend".
function(mew_platform_module name)
  cmake_parse_arguments(M "" "" "FOLDERS;DEPS" ${ARGN})
  if(NOT M_FOLDERS)
    set(M_FOLDERS ${name})
  endif()
  set(_srcs "")
  foreach(_f ${M_FOLDERS})
    mew_glob_sources(_s src/platform/${_f})
    list(APPEND _srcs ${_s})
  endforeach()
  set(lib mew_platform_${name})
  if(_srcs)
    add_library(${lib} STATIC ${_srcs})
    target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${lib} PUBLIC ${M_DEPS})
    mew_warnings(${lib})
  else()
    add_library(${lib} INTERFACE)
    target_include_directories(${lib} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${lib} INTERFACE ${M_DEPS})
  endif()
  set(MEW_PLATFORM_MODULES ${MEW_PLATFORM_MODULES} ${lib} CACHE INTERNAL "")
endfunction()
