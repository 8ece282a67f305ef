# step_library(NAME FOLDER [STATIC] [PART WHOLE] [EXCLUDE file...] [PUBLIC dep...] [PRIVATE dep...])
# One library per source folder. Its headers are public, those under its
# internal/ folder are not installed and only the toolkit's own sources
# include them. The folder and the project folders it may include are written
# to layers.txt, in the order the libraries are made, which scripts/check-layers
# compares with the sources' includes.
#
# A PART is a library of its own for layering, built into WHOLE, which is
# made by step_whole_library and is what is linked and installed: the
# parts share internals that a shared WHOLE keeps to itself. A library that
# names a part as a dependency links its whole and may include the part's
# folder only.
set(STEP_LAYERS_FILE ${CMAKE_BINARY_DIR}/layers.txt)
file(WRITE ${STEP_LAYERS_FILE} "")

# The toolkit's libraries as installed: one soname each, only the sc
# namespace exported from a shared one.
set(STEP_EXPORT_MAP ${CMAKE_SOURCE_DIR}/cmake/exports.map)

# Names, version and exports of a library that is installed.
function(step_installed_library name)
  string(REPLACE "platform_" "stepcontrols-" output ${name})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${output}
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    EXPORT_NAME ${output})
  if(BUILD_SHARED_LIBS)
    # Installed side by side, each finds the others wherever the prefix is.
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${STEP_EXPORT_MAP} INSTALL_RPATH "$ORIGIN")
    target_link_options(${name} PRIVATE -Wl,--version-script=${STEP_EXPORT_MAP} -Wl,--no-undefined)
  endif()
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/stepcontrols>)
  set_property(GLOBAL APPEND PROPERTY STEP_INSTALLED_LIBRARIES ${name})
endfunction()

function(step_library name dir)
  cmake_parse_arguments(arg "STATIC" "PART" "EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB_RECURSE internal_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/internal/*.cpp)
  list(APPEND srcs ${internal_srcs})
  foreach(excluded ${arg_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()

  # A part's dependencies on parts of another whole are links to that whole.
  set(allowed "")
  foreach(kind PUBLIC PRIVATE)
    set(links_${kind} "")
    foreach(dep ${arg_${kind}})
      if(TARGET ${dep})
        get_target_property(depdir ${dep} STEP_FOLDER)
        if(depdir)
          list(APPEND allowed ${depdir})
        endif()
        get_target_property(whole ${dep} STEP_PART_OF)
        if(whole AND NOT whole STREQUAL "${arg_PART}")
          set(dep ${whole})
        endif()
      endif()
      list(APPEND links_${kind} ${dep})
    endforeach()
    list(REMOVE_DUPLICATES links_${kind})
  endforeach()

  if(arg_PART)
    add_library(${name} OBJECT ${srcs})
    set_target_properties(${name} PROPERTIES STEP_PART_OF ${arg_PART}
      POSITION_INDEPENDENT_CODE ${BUILD_SHARED_LIBS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY STEP_PARTS_${arg_PART} ${name})
    # What the whole links: the parts' dependencies outside it.
    foreach(kind PUBLIC PRIVATE)
      foreach(dep ${links_${kind}})
        if(TARGET ${dep})
          get_target_property(whole ${dep} STEP_PART_OF)
          if(whole STREQUAL arg_PART)
            continue()
          endif()
        endif()
        set_property(GLOBAL APPEND PROPERTY STEP_${kind}_${arg_PART} ${dep})
      endforeach()
    endforeach()
  elseif(arg_STATIC)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  else()
    add_library(${name} ${srcs})
    step_installed_library(${name})
  endif()
  target_link_libraries(${name} PUBLIC ${links_PUBLIC} PRIVATE ${links_PRIVATE})
  set_property(TARGET ${name} PROPERTY STEP_FOLDER ${dir})

  list(REMOVE_DUPLICATES allowed)
  list(JOIN allowed " " allowed)
  file(APPEND ${STEP_LAYERS_FILE} "${dir}: ${allowed}\n")
endfunction()

# step_whole_library(NAME): the library its parts are built into.
function(step_whole_library name)
  get_property(parts GLOBAL PROPERTY STEP_PARTS_${name})
  get_property(public GLOBAL PROPERTY STEP_PUBLIC_${name})
  get_property(private GLOBAL PROPERTY STEP_PRIVATE_${name})
  set(objects "")
  set(folders "")
  foreach(part ${parts})
    list(APPEND objects $<TARGET_OBJECTS:${part}>)
    get_target_property(dir ${part} STEP_FOLDER)
    list(APPEND folders ${dir})
  endforeach()
  list(REMOVE_DUPLICATES public)
  list(REMOVE_DUPLICATES private)
  add_library(${name} ${objects})
  step_installed_library(${name})
  target_link_libraries(${name} PUBLIC ${public} PRIVATE ${private})
  # The folders whose public headers it installs.
  set_property(TARGET ${name} PROPERTY STEP_FOLDER ${folders})
endfunction()
