/*
 * Fills a table of HarfBuzz function pointers from the shared library at run time, so that shaping
 * code calls through the table and not through linked symbols. Load builds it in one go, with the
 * identity of the library's file, and HarfBuzz() hands it out by const reference.
 */
#include "platform/graphics/text/internal/loaders/HarfBuzz.h"

#include "platform/graphics/system/internal/SharedLibrary.h"

namespace sc {

namespace {

THarfBuzz Load() {
  TSharedLibrary library("libharfbuzz.so.0");
  THarfBuzz hb;
  // A new function needs a field in the header and a line here. The fields have no initial value,
  // so one without its line would hold an indeterminate pointer.
  library.Find(hb.BlobCreate, "hb_blob_create");
  library.Find(hb.BlobDestroy, "hb_blob_destroy");
  library.Find(hb.FaceCreate, "hb_face_create");
  library.Find(hb.FaceDestroy, "hb_face_destroy");
  library.Find(hb.FontCreate, "hb_font_create");
  library.Find(hb.FontDestroy, "hb_font_destroy");
  library.Find(hb.FontSetScale, "hb_font_set_scale");
  library.Find(hb.FontSetPpem, "hb_font_set_ppem");
  library.Find(hb.FontGetNominalGlyph, "hb_font_get_nominal_glyph");
  library.Find(hb.FontGetGlyphHAdvance, "hb_font_get_glyph_h_advance");
  library.Find(hb.BufferCreate, "hb_buffer_create");
  library.Find(hb.BufferDestroy, "hb_buffer_destroy");
  library.Find(hb.BufferClearContents, "hb_buffer_clear_contents");
  library.Find(hb.BufferAddUtf8, "hb_buffer_add_utf8");
  library.Find(hb.BufferSetDirection, "hb_buffer_set_direction");
  library.Find(hb.BufferGuessSegmentProperties, "hb_buffer_guess_segment_properties");
  library.Find(hb.BufferGetGlyphInfos, "hb_buffer_get_glyph_infos");
  library.Find(hb.BufferGetGlyphPositions, "hb_buffer_get_glyph_positions");
  library.Find(hb.Shape, "hb_shape");
  library.Find(hb.VersionString, "hb_version_string");
  // Kept beside the pointers so that a reader of the table can tell which file they belong to.
  hb.File = library.File();
  return hb;
}

using TTable = TLoadedOnce<THarfBuzz, Load>;

}  // namespace

const THarfBuzz& HarfBuzz() { return TTable::Get(); }

bool HarfBuzzLoaded() { return TTable::Loaded(); }

}  // namespace sc
