# The Debian libraries the toolkit stands on, one imported target each so that
# every layer links only the ones it uses.
find_package(PkgConfig REQUIRED)

# name of the imported target (PkgConfig::NAME) and its pkg-config module
set(STEP_PKG_MODULES
  SDL2 sdl2
  FREETYPE freetype2
  FONTCONFIG fontconfig
  HARFBUZZ harfbuzz
  FRIBIDI fribidi
  PIXMAN pixman-1
  PNG libpng)
# Opened when first needed (dlopen), not linked: a program built against the
# installed libraries needs their headers and link lines for none of these.
set(STEP_PKG_OPENED SDL2 FREETYPE HARFBUZZ FONTCONFIG)
set(modules ${STEP_PKG_MODULES})
while(modules)
  list(POP_FRONT modules name module)
  pkg_check_modules(${name} REQUIRED IMPORTED_TARGET ${module})
endwhile()

# Only the end-to-end test's helper talks to X directly.
if(STEP_TESTS)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
endif()
