# Headers holding hashes of the code that draws the art and synthesizes the sound, for the keys of
# what is baked or cached from them; the desktop's game library and the web build's both use them.
function(mew_code_hashes target)
  # The art cache's key includes a hash of the code that draws and packs the art: a change to it
  # makes cached atlases stale.
  file(GLOB ART_CODE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/art/*.cpp ${CMAKE_SOURCE_DIR}/src/game/art/*.h
       ${CMAKE_SOURCE_DIR}/src/platform/render/Atlas.cpp ${CMAKE_SOURCE_DIR}/src/platform/render/Atlas.h)
  set(ART_CODE_HASH_H ${CMAKE_BINARY_DIR}/generated/ArtCodeHash.h)
  string(REPLACE ";" "|" ART_CODE_LIST "${ART_CODE}")
  add_custom_command(OUTPUT ${ART_CODE_HASH_H}
    COMMAND ${CMAKE_COMMAND} -DOUT=${ART_CODE_HASH_H} "-DSOURCES=${ART_CODE_LIST}" -P ${CMAKE_SOURCE_DIR}/cmake/HashSources.cmake
    DEPENDS ${ART_CODE} ${CMAKE_SOURCE_DIR}/cmake/HashSources.cmake
    COMMENT "Hashing the art's sources" VERBATIM)
  target_sources(${target} PRIVATE ${ART_CODE_HASH_H})
  # The same for the sound synthesis: the effects' lengths baked with the art follow it.
  file(GLOB SOUND_CODE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/sound/*.cpp ${CMAKE_SOURCE_DIR}/src/game/sound/*.h)
  set(SOUND_CODE_HASH_H ${CMAKE_BINARY_DIR}/generated/SoundCodeHash.h)
  string(REPLACE ";" "|" SOUND_CODE_LIST "${SOUND_CODE}")
  add_custom_command(OUTPUT ${SOUND_CODE_HASH_H}
    COMMAND ${CMAKE_COMMAND} -DOUT=${SOUND_CODE_HASH_H} "-DSOURCES=${SOUND_CODE_LIST}" -DNAME=MEWSTACK_SOUND_CODE_HASH
            -P ${CMAKE_SOURCE_DIR}/cmake/HashSources.cmake
    DEPENDS ${SOUND_CODE} ${CMAKE_SOURCE_DIR}/cmake/HashSources.cmake
    COMMENT "Hashing the sound's sources" VERBATIM)
  target_sources(${target} PRIVATE ${SOUND_CODE_HASH_H})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
