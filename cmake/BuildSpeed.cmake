# How the build is kept quick.
#
# Unity builds: each target compiles its sources in batches, one translation unit per batch, so the
# heavy headers (the test framework, JSON, fmt, the standard library) are parsed and their inline code
# generated once per batch instead of once per file. The cost is that names in a file's anonymous
# namespace share a batch with other files' names: they must be unique within their target.
# MEW_UNITY=OFF compiles file by file (quicker when a single file changes).
option(MEW_UNITY "Compile each target's sources in batches (unity build)" ON)
set(CMAKE_UNITY_BUILD ${MEW_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# lld links the large test programs in about half the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld MEW_HAVE_LLD)
if(MEW_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
