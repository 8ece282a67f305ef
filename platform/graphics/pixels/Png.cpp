#include "platform/graphics/pixels/Png.h"

#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/graphics/pixels/internal/PngLibrary.h"

namespace sc {

namespace {

[[noreturn]] void Fail(const char* verb, const std::string& path, const std::string& reason) {
  throw Exception(std::string("cannot ") + verb + " PNG '" + path + "': " + reason);
}

[[noreturn]] void Fail(const char* verb, const std::string& path, const TPngLibrary& lib, png_image& image) {
  const std::string reason = image.message;
  lib.ImageFree(&image);
  Fail(verb, path, reason);
}

// Opened before the file is touched: without it, an old file stays as it was.
const TPngLibrary& Library(const char* verb, const std::string& path) {
  try {
    return PngLibrary();
  } catch (const Exception& e) {
    errno = 0;  // left by the loader's search; the system gave no reason of its own
    Fail(verb, path, e.what());
  }
}

}  // namespace

namespace {

// libpng reports errors by a long jump: the frame that sets it up holds no
// object with a destructor, and the message is kept here.
struct TPngWrite {
  explicit TPngWrite(const TPngLibrary& lib) : Lib(lib) {}

  const TPngLibrary& Lib;
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  std::FILE* File = nullptr;
  png_byte* Row = nullptr;
  std::string Error;
};

void OnPngError(png_structp png, png_const_charp message) {
  const TPngLibrary& lib = PngLibrary();
  static_cast<TPngWrite*>(lib.GetErrorPtr(png))->Error = message ? message : "libpng error";
  lib.Longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool WriteImage(TPngWrite& w, const TSurface& surface) {
  if (setjmp(*w.Lib.SetLongjmpFn(w.Png, std::longjmp, sizeof(std::jmp_buf)))) return false;
  w.Lib.InitIo(w.Png, w.File);
  w.Lib.SetIHDR(w.Png, w.Info, static_cast<png_uint_32>(surface.Width()), static_cast<png_uint_32>(surface.Height()), 8,
                PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Screens are mostly flat areas: the left-neighbour filter turns them into
  // runs of zeros, which the fastest deflate level packs almost as small as
  // the default and many times sooner.
  w.Lib.SetFilter(w.Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  w.Lib.SetCompressionLevel(w.Png, 1);
  w.Lib.SetCompressionStrategy(w.Png, Z_RLE);
  w.Lib.WriteInfo(w.Png, w.Info);
  for (int y = 0; y < surface.Height(); ++y) {
    const std::uint32_t* row = surface.Row(y);
    png_byte* out = w.Row;
    for (int x = 0; x < surface.Width(); ++x) {
      *out++ = static_cast<png_byte>(row[x] >> 16);
      *out++ = static_cast<png_byte>(row[x] >> 8);
      *out++ = static_cast<png_byte>(row[x]);
    }
    w.Lib.WriteRow(w.Png, w.Row);
  }
  w.Lib.WriteEnd(w.Png, w.Info);
  return true;
}

}  // namespace

void WritePng(const TSurface& surface, const std::string& path) {
  if (surface.Width() == 0 || surface.Height() == 0) Fail("write", path, "empty image");
  TPngWrite w(Library("write", path));
  std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) * 3);
  w.Row = row.data();
  w.File = std::fopen(path.c_str(), "wb");
  if (!w.File) Fail("write", path, std::strerror(errno));
  w.Png = w.Lib.CreateWriteStruct(PNG_LIBPNG_VER_STRING, &w, OnPngError, OnPngWarning);
  if (w.Png) w.Info = w.Lib.CreateInfoStruct(w.Png);
  const bool ok = w.Png && w.Info && WriteImage(w, surface);
  w.Lib.DestroyWriteStruct(&w.Png, &w.Info);
  const bool closed = std::fclose(w.File) == 0;
  if (!ok || !closed) {
    std::remove(path.c_str());
    Fail("write", path, !ok ? (w.Error.empty() ? std::string("out of memory") : w.Error) : std::strerror(errno));
  }
}

TSurface ReadPng(const std::string& path) {
  const TPngLibrary& lib = Library("read", path);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!lib.ImageBeginReadFromFile(&image, path.c_str())) {
    Fail("read", path, lib, image);
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  const png_color black = {0, 0, 0};  // translucent pixels are flattened onto black
  if (!lib.ImageFinishRead(&image, &black, rgb.data(), 0, nullptr)) {
    Fail("read", path, lib, image);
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
