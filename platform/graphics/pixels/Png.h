#pragma once
#include <string>

#include "platform/graphics/pixels/Surface.h"

namespace sc {

// Writes the surface as an 8-bit RGB PNG; throws Exception with the path on failure.
void WritePng(const TSurface& surface, const std::string& path);
// Reads an RGB(A) PNG into an opaque surface (for tests and reference images).
TSurface ReadPng(const std::string& path);

}  // namespace sc
