# channels_public_folder(TARGET [AS PATH] [OWN_HEADERS]): the users of TARGET include the headers
# of the current source folder by its name ("player/movie_window.h"), or by PATH
# ("backend/sdl/viewport.h"), and see no other folder of the tree. A link in the build tree gives
# them that prefix, so that the source root need not be on anyone's include path and a header of
# a folder one does not link is not found. OWN_HEADERS links the folder's own headers one by one
# instead of the folder, for a folder whose subfolders are targets of their own.
function(channels_public_folder target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_HEADERS" "AS" "")
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(arg_AS)
    set(folder ${arg_AS})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(arg_OWN_HEADERS)
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(header IN LISTS headers)
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  else()
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
