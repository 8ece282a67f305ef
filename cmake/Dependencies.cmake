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
set(modules ${STEP_PKG_MODULES})
while(modules)
  list(POP_FRONT modules name module)
  pkg_check_modules(${name} REQUIRED IMPORTED_TARGET ${module})
endwhile()
# Those the toolkit compiles against and opens itself when first needed: no
# installed library links them, so the installed package does not ask for them.
set(STEP_OPENED_MODULES SDL2 FREETYPE FONTCONFIG HARFBUZZ PNG)

# Only the end-to-end test's helper talks to X directly.
if(STEP_TESTS)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
endif()
