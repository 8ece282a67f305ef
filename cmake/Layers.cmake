# step_library(NAME FOLDER [STATIC] [EXCLUDE file...] [PUBLIC dep...] [PRIVATE dep...])
# One library per source folder. The folder and the project folders it may
# include are written to layers.txt, which scripts/check-layers compares with
# the sources' includes.
set(STEP_LAYERS_FILE ${CMAKE_BINARY_DIR}/layers.txt)
file(WRITE ${STEP_LAYERS_FILE} "")

# The toolkit's libraries as installed: one soname each, only the sc
# namespace exported from a shared one.
set(STEP_EXPORT_MAP ${CMAKE_SOURCE_DIR}/cmake/exports.map)

function(step_library name dir)
  cmake_parse_arguments(arg "STATIC" "" "EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(excluded ${arg_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()
  if(arg_STATIC)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} ${srcs})
    string(REPLACE "platform_" "stepcontrols-" output ${name})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${output}
      VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
      EXPORT_NAME ${output})
    if(BUILD_SHARED_LIBS)
      # Installed side by side, each finds the others wherever the prefix is.
      set_target_properties(${name} PROPERTIES LINK_DEPENDS ${STEP_EXPORT_MAP} INSTALL_RPATH "$ORIGIN")
      target_link_options(${name} PRIVATE -Wl,--version-script=${STEP_EXPORT_MAP} -Wl,--no-undefined)
    endif()
    set_property(GLOBAL APPEND PROPERTY STEP_INSTALLED_LIBRARIES ${name})
  endif()
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/stepcontrols>)
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  set_property(TARGET ${name} PROPERTY STEP_FOLDER ${dir})

  set(allowed "")
  foreach(dep ${arg_PUBLIC} ${arg_PRIVATE})
    if(TARGET ${dep})
      get_target_property(depdir ${dep} STEP_FOLDER)
      if(depdir)
        list(APPEND allowed ${depdir})
      endif()
    endif()
  endforeach()
  list(JOIN allowed " " allowed)
  file(APPEND ${STEP_LAYERS_FILE} "${dir}: ${allowed}\n")
endfunction()
