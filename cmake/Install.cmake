# What `cmake --install` puts under the prefix: the public headers under
# include/stepcontrols, the libraries, the CMake package (StepControls::StepControls)
# and stepcontrols.pc.
include(CMakePackageConfigHelpers)

# Everything a program needs: the step controls, the stock controls, the
# description reader and writer, the hosts. Listed users first, for linkers
# that read static libraries once.
set(STEP_PUBLIC_LIBRARIES stepcontrols platform_host platform_accessibility platform_stock
  platform_streaming platform_controls platform_windowing platform_graphics platform_core)
add_library(StepControls INTERFACE)
target_link_libraries(StepControls INTERFACE stepcontrols platform_host platform_stock platform_streaming)
add_library(StepControls::StepControls ALIAS StepControls)

get_property(installed GLOBAL PROPERTY STEP_INSTALLED_LIBRARIES)
install(TARGETS ${installed} StepControls EXPORT StepControlsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)

# The headers of each library's folders; those under internal/ stay behind.
foreach(lib ${installed})
  get_target_property(dirs ${lib} STEP_FOLDER)
  foreach(dir ${dirs})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/stepcontrols/${dir} COMPONENT dev)
  endforeach()
endforeach()

# The imported targets of the Debian libraries the installed ones name: all
# of them when static, only those in the public headers when shared.
if(BUILD_SHARED_LIBS)
  set(STEP_PUBLIC_PKG PIXMAN pixman-1)
else()
  set(STEP_PUBLIC_PKG ${STEP_PKG_MODULES})
endif()
set(pkgs ${STEP_PUBLIC_PKG})
set(STEP_CONFIG_MODULES "")
set(STEP_PC_REQUIRES "")
while(pkgs)
  list(POP_FRONT pkgs name module)
  if(name IN_LIST STEP_OPENED_MODULES)
    continue()
  endif()
  string(APPEND STEP_CONFIG_MODULES "pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${module})\n")
  list(APPEND STEP_PC_REQUIRES ${module})
endwhile()
set(pkgs ${STEP_PKG_MODULES})
set(STEP_PC_REQUIRES_PRIVATE "")
while(pkgs)
  list(POP_FRONT pkgs name module)
  if(NOT module IN_LIST STEP_PC_REQUIRES AND NOT name IN_LIST STEP_OPENED_MODULES)
    list(APPEND STEP_PC_REQUIRES_PRIVATE ${module})
  endif()
endwhile()
list(JOIN STEP_PC_REQUIRES " " STEP_PC_REQUIRES)
list(JOIN STEP_PC_REQUIRES_PRIVATE " " STEP_PC_REQUIRES_PRIVATE)

set(STEP_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/StepControls)
install(EXPORT StepControlsTargets NAMESPACE StepControls::
  DESTINATION ${STEP_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(cmake/StepControlsConfig.cmake.in
  ${CMAKE_BINARY_DIR}/StepControlsConfig.cmake INSTALL_DESTINATION ${STEP_CMAKE_DIR})
# 0.x: a new minor version may break programs built against the last one.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/StepControlsConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/StepControlsConfig.cmake
  ${CMAKE_BINARY_DIR}/StepControlsConfigVersion.cmake
  DESTINATION ${STEP_CMAKE_DIR} COMPONENT dev)

set(STEP_PC_LIBS "")
foreach(lib ${STEP_PUBLIC_LIBRARIES})
  get_target_property(output ${lib} OUTPUT_NAME)
  string(APPEND STEP_PC_LIBS " -l${output}")
endforeach()
# Relative to the .pc file, so an installed tree can move.
file(RELATIVE_PATH STEP_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
configure_file(cmake/stepcontrols.pc.in ${CMAKE_BINARY_DIR}/stepcontrols.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/stepcontrols.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

include(cmake/Package.cmake)
