#include "platform/graphics/PngLibrary.h"

#include "platform/graphics/SharedLibrary.h"

namespace sc {

namespace {

TPngLibrary Load() {
  const TSharedLibrary library("libpng16.so.16");
  TPngLibrary png{};
  library.Bind(png.CreateWriteStruct, "png_create_write_struct");
  library.Bind(png.CreateInfoStruct, "png_create_info_struct");
  library.Bind(png.DestroyWriteStruct, "png_destroy_write_struct");
  library.Bind(png.GetErrorPtr, "png_get_error_ptr");
  library.Bind(png.SetLongjmpFn, "png_set_longjmp_fn");
  library.Bind(png.Longjmp, "png_longjmp");
  library.Bind(png.InitIo, "png_init_io");
  library.Bind(png.SetIHDR, "png_set_IHDR");
  library.Bind(png.SetFilter, "png_set_filter");
  library.Bind(png.SetCompressionLevel, "png_set_compression_level");
  library.Bind(png.SetCompressionStrategy, "png_set_compression_strategy");
  library.Bind(png.WriteInfo, "png_write_info");
  library.Bind(png.WriteRow, "png_write_row");
  library.Bind(png.WriteEnd, "png_write_end");
  library.Bind(png.ImageBeginReadFromFile, "png_image_begin_read_from_file");
  library.Bind(png.ImageFinishRead, "png_image_finish_read");
  library.Bind(png.ImageFree, "png_image_free");
  return png;
}

}  // namespace

const TPngLibrary& PngLibrary() {
  // Loaded once by whichever thread comes first, and again by the next call
  // after a failure. Only function pointers: nothing to destroy at exit.
  static const TPngLibrary table = Load();
  return table;
}

}  // namespace sc
