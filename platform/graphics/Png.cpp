/*
 * Moves pixels between a TSurface and PNG files through libpng's simplified png_image interface,
 * using a packed buffer of three bytes a pixel in between. Alpha does not survive either way:
 * writing drops a pixel's top byte and reading sets it to 0xFF. Failures end in an Exception
 * naming the verb, the path and the reason.
 */
#include "platform/graphics/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/core/Exceptions.h"

namespace sc {

namespace {

[[noreturn]] void Fail(const char* verb, const std::string& path, const std::string& reason) {
  throw Exception(std::string("cannot ") + verb + " PNG '" + path + "': " + reason);
}

[[noreturn]] void Fail(const char* verb, const std::string& path, png_image& image) {
  // The reason is copied and libpng's state freed before the throw, as the callers do no cleanup
  // of their own.
  const std::string reason = image.message;
  png_image_free(&image);
  Fail(verb, path, reason);
}

}  // namespace

void WritePng(const TSurface& surface, const std::string& path) {
  if (surface.Width() == 0 || surface.Height() == 0) Fail("write", path, "empty image");
  // Widening first does the product in size_t: 40000 x 20000 pixels need 2,400,000,000 bytes, more
  // than an int holds.
  std::vector<png_byte> rgb(static_cast<std::size_t>(surface.Width()) * surface.Height() * 3);
  png_byte* out = rgb.data();
  for (int y = 0; y < surface.Height(); ++y) {
    const std::uint32_t* row = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x) {
      *out++ = static_cast<png_byte>(row[x] >> 16);
      *out++ = static_cast<png_byte>(row[x] >> 8);
      *out++ = static_cast<png_byte>(row[x]);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.Width());
  image.height = static_cast<png_uint_32>(surface.Height());
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    Fail("write", path, image);
  }
}

TSurface ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    Fail("read", path, image);
  }
  // Set between the two reads: the first fills in the file's own format, and PNG_IMAGE_SIZE
  // follows the one asked for, so 10 x 4 pixels take 120 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  const png_color black = {0, 0, 0};  // translucent pixels are flattened onto black
  if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
    Fail("read", path, image);
  }
  TSurface surface(static_cast<int>(image.width), static_cast<int>(image.height));
  const png_byte* in = rgb.data();
  for (int y = 0; y < surface.Height(); ++y) {
    std::uint32_t* row = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x, in += 3)
      row[x] = 0xFF000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
  }
  return surface;
}

}  // namespace sc
