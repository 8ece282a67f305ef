#pragma once
#include <png.h>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// libpng, opened when a PNG is first written or read: a start that draws
// its first frame without one does not map it.
struct TPngLibrary {
  decltype(&png_create_write_struct) CreateWriteStruct;
  decltype(&png_create_info_struct) CreateInfoStruct;
  decltype(&png_destroy_write_struct) DestroyWriteStruct;
  decltype(&png_get_error_ptr) GetErrorPtr;
  // What png_jmpbuf expands to; called as that macro does.
  decltype(&png_set_longjmp_fn) SetLongjmpFn;
  decltype(&png_longjmp) Longjmp;
  decltype(&png_init_io) InitIo;
  decltype(&png_set_IHDR) SetIHDR;
  decltype(&png_set_filter) SetFilter;
  decltype(&png_set_compression_level) SetCompressionLevel;
  decltype(&png_set_compression_strategy) SetCompressionStrategy;
  decltype(&png_write_info) WriteInfo;
  decltype(&png_write_row) WriteRow;
  decltype(&png_write_end) WriteEnd;
  decltype(&png_image_begin_read_from_file) ImageBeginReadFromFile;
  decltype(&png_image_finish_read) ImageFinishRead;
  decltype(&png_image_free) ImageFree;
};

// Loads it on the first call; throws Exception when it cannot.
const TPngLibrary& PngLibrary();

#pragma GCC visibility pop

}  // namespace sc
