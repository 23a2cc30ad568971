# Fails when a gfx source includes a header through "..": such a path reaches past the layer
# folders the compiler is shown, so it could pull in a higher layer unseen.
foreach(layer IN LISTS GFX_LAYERS)
  file(GLOB_RECURSE files ${GFX_DIR}/${layer}/*.h ${GFX_DIR}/${layer}/*.c ${GFX_DIR}/${layer}/*.cpp)
  foreach(f IN LISTS files)
    file(STRINGS ${f} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.")
    if(climbing)
      message(FATAL_ERROR "${f}: include with \"..\" (name the layer folder instead): ${climbing}")
    endif()
  endforeach()
endforeach()
