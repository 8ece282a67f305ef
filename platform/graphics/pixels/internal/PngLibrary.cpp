/*
 * Looks up libpng's functions by name at run time and hands out one table of them. The first call
 * to PngLibrary runs Load under TLoadedOnce's lock; later calls return the stored table.
 */
#include "platform/graphics/pixels/internal/PngLibrary.h"

#include "platform/graphics/system/internal/SharedLibrary.h"

namespace sc {

namespace {

TPngLibrary Load() {
  // The handle is never closed, as TSharedLibrary has no destructor, so the pointers stay valid
  // after this local is gone.
  TSharedLibrary library("libpng16.so.16");
  TPngLibrary png{};
  library.Find(png.CreateWriteStruct, "png_create_write_struct");
  library.Find(png.CreateInfoStruct, "png_create_info_struct");
  library.Find(png.DestroyWriteStruct, "png_destroy_write_struct");
  library.Find(png.GetErrorPtr, "png_get_error_ptr");
  library.Find(png.SetLongjmpFn, "png_set_longjmp_fn");
  library.Find(png.Longjmp, "png_longjmp");
  library.Find(png.InitIo, "png_init_io");
  library.Find(png.SetIHDR, "png_set_IHDR");
  library.Find(png.SetFilter, "png_set_filter");
  library.Find(png.SetCompressionLevel, "png_set_compression_level");
  library.Find(png.SetCompressionStrategy, "png_set_compression_strategy");
  library.Find(png.WriteInfo, "png_write_info");
  library.Find(png.WriteRow, "png_write_row");
  library.Find(png.WriteEnd, "png_write_end");
  library.Find(png.ImageBeginReadFromFile, "png_image_begin_read_from_file");
  library.Find(png.ImageFinishRead, "png_image_finish_read");
  library.Find(png.ImageFree, "png_image_free");
  return png;
}

}  // namespace

// A Load that throws stores nothing, so the next call tries again.
const TPngLibrary& PngLibrary() { return TLoadedOnce<TPngLibrary, Load>::Get(); }

}  // namespace sc
