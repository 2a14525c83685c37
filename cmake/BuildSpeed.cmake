# How the build is kept quick.
#
# Unity builds: each target compiles its sources in batches, one translation unit per batch, so the
# heavy headers (the test framework, JSON, fmt, the standard library) are parsed and their inline code
# generated once per batch instead of once per file. The cost is that names in a file's anonymous
# namespace share a batch with other files' names: they must be unique within their target.
# MEW_UNITY=OFF compiles file by file (quicker when a single file changes).
option(MEW_UNITY "Compile each target's sources in batches (unity build)" ON)
set(CMAKE_UNITY_BUILD ${MEW_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
# The test programs may keep their batches in a file-by-file build: the clang-tidy build reads the
# game's sources one by one and the tests in their batches, which takes a sixth of the time per test.
option(MEW_UNITY_TESTS "Compile the test programs in batches" ${MEW_UNITY})

# lld links the large test programs in about half the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld MEW_HAVE_LLD)
if(MEW_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Debug builds (the sanitizer preset among them) still optimise the few loops that touch every pixel or
# every sample: the software blitter, the art's pixel conversion and the sound synthesis. Unoptimised
# and instrumented, they made a single test that draws whole screens or renders the music take up to a
# minute.
# The sanitizers instrument these files as before. (Files with options of their own leave the batches.)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  file(GLOB _sound CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/sound/*.cpp)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/render/QuadBlitter.cpp
                              ${CMAKE_SOURCE_DIR}/src/game/art/ArtCanvas.cpp ${_sound} PROPERTIES COMPILE_OPTIONS -O1)
endif()
