# The browser build runs tools that run on the build machine: rcpack packs the program's
# resources, and the demo disc comes from mkdemo. Both are the Linux build's, which must be
# built first (cmake --build --preset linux --target rcpack demo); CHANNELS_HOST_BUILD names
# another Linux build folder.
set(CHANNELS_HOST_BUILD ${CMAKE_SOURCE_DIR}/build/linux CACHE PATH
    "The Linux build whose rcpack and demo disc the browser build uses")
if(NOT EXISTS ${CHANNELS_HOST_BUILD}/bin/rcpack)
  message(FATAL_ERROR "The browser build needs the Linux build's rcpack: run "
                      "'cmake --preset linux && cmake --build --preset linux --target rcpack demo' "
                      "first (or set CHANNELS_HOST_BUILD to a Linux build folder)")
endif()
add_executable(rcpack IMPORTED)
set_target_properties(rcpack PROPERTIES IMPORTED_LOCATION ${CHANNELS_HOST_BUILD}/bin/rcpack)
