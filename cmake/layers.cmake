# The native layers, bottom to top. Each layer is one static library that
# links only the layers below it and compiles against an include folder of its
# own (layers/<layer> in the build folder): links to its source folders and to
# those below, and, for every header of the folders above, a stand-in that
# stops the build with #error. An upward include cannot compile.
# The program (main.cpp and the GTK backend, platform/linux/) and the unit
# tests sit on top of all of them and include from the whole of src/.
set(BRISEL_LAYERS base platform features app)
set(BRISEL_LAYER_base ipc config)
set(BRISEL_LAYER_platform platform)
set(BRISEL_LAYER_features ai net oauth speech tools files updater store layout)
set(BRISEL_LAYER_app app)
set(BRISEL_PROGRAM_FOLDER platform/linux)

# A folder of src/ in no layer would be left out of every library.
set(layered_folders)
foreach(layer IN LISTS BRISEL_LAYERS)
  list(APPEND layered_folders ${BRISEL_LAYER_${layer}})
endforeach()
file(GLOB src_entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*)
foreach(entry IN LISTS src_entries)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${entry} AND NOT entry IN_LIST layered_folders)
    message(FATAL_ERROR "src/${entry} is in no layer: add it to the right BRISEL_LAYER_ list in ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()

# Builds the include folder of `layer`, which sees the folders `visible`.
function(brisel_layer_include_root layer root visible)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS visible)
    if(folder STREQUAL "platform")
      # platform/linux/ belongs to the program: link the rest of platform/ entry by entry.
      file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src/platform CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/src/platform/*)
      list(REMOVE_ITEM entries linux)
      file(MAKE_DIRECTORY ${root}/platform)
      foreach(entry IN LISTS entries)
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/platform/${entry} ${root}/platform/${entry} SYMBOLIC)
      endforeach()
    else()
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  list(JOIN visible "/ " seen)
  set(hidden ${BRISEL_PROGRAM_FOLDER})
  foreach(upper IN LISTS layered_folders)
    if(NOT upper IN_LIST visible)
      list(APPEND hidden ${upper})
    endif()
  endforeach()
  foreach(folder IN LISTS hidden)
    file(GLOB_RECURSE headers RELATIVE ${CMAKE_SOURCE_DIR}/src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    foreach(header IN LISTS headers)
      file(WRITE ${root}/${header} "#error \"upward include: ${header} is above the ${layer} layer, \
whose files include only from ${seen}/ (see Layers in ARCHITECTURE.md)\"\n")
    endforeach()
  endforeach()
endfunction()

set(visible)
set(below)
foreach(layer IN LISTS BRISEL_LAYERS)
  list(APPEND visible ${BRISEL_LAYER_${layer}})
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  brisel_layer_include_root(${layer} ${root} "${visible}")
  set(sources)
  foreach(folder IN LISTS BRISEL_LAYER_${layer})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/src/${BRISEL_PROGRAM_FOLDER}/")
  add_library(brisel_${layer} STATIC ${sources})
  target_include_directories(brisel_${layer} PRIVATE ${root})
  if(below)
    target_link_libraries(brisel_${layer} PUBLIC brisel_${below})
  endif()
  set(below ${layer})
endforeach()
