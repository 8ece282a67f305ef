# Debian packages with CPack (`cpack -G DEB` in a build directory): the -dev
# package holds headers, libraries, the CMake package and stepcontrols.pc;
# a shared build adds the run-time package with the shared libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stepcontrols)
set(CPACK_PACKAGE_VENDOR "Step controls developers")
set(CPACK_PACKAGE_CONTACT "Step controls developers <stepcontrols@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Process step controls and the desktop toolkit under them")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)

set(soname_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libstepcontrols-dev)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libstepcontrols${soname_version})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# The host opens SDL only for a real window, text opens HarfBuzz, FreeType
# and fontconfig when it first needs them and PNG files open libpng, so the
# library scan misses them all; text and screenshots cannot do without the
# last four.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libharfbuzz0b, libfreetype6, libpng16-16, libfontconfig1")

# A program built against the -dev package compiles with the headers of the
# libraries the toolkit's headers include, and a static one links or opens them all.
if(BUILD_SHARED_LIBS)
  set(CPACK_COMPONENTS_ALL runtime dev)
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "libstepcontrols${soname_version} (= ${PROJECT_VERSION}), libpixman-1-dev, pkg-config | pkgconf")
else()
  set(CPACK_COMPONENTS_ALL dev)
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "libsdl2-dev, libfreetype-dev, libfontconfig-dev, libharfbuzz-dev, libfribidi-dev, libpixman-1-dev, libpng-dev, pkg-config | pkgconf")
endif()
include(CPack)
