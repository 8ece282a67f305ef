#pragma once
#include <hb.h>

#include <optional>

#include "platform/graphics/system/internal/FileIdentity.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// HarfBuzz, opened on first use: a program that draws only lines it finds in
// the line store never maps it, nor the libraries it pulls in, which is a
// good part of a start.
struct THarfBuzz {
  decltype(&hb_blob_create) BlobCreate;
  decltype(&hb_blob_destroy) BlobDestroy;
  decltype(&hb_face_create) FaceCreate;
  decltype(&hb_face_destroy) FaceDestroy;
  decltype(&hb_font_create) FontCreate;
  decltype(&hb_font_destroy) FontDestroy;
  decltype(&hb_font_set_scale) FontSetScale;
  decltype(&hb_font_set_ppem) FontSetPpem;
  decltype(&hb_font_get_nominal_glyph) FontGetNominalGlyph;
  decltype(&hb_font_get_glyph_h_advance) FontGetGlyphHAdvance;
  decltype(&hb_buffer_create) BufferCreate;
  decltype(&hb_buffer_destroy) BufferDestroy;
  decltype(&hb_buffer_clear_contents) BufferClearContents;
  decltype(&hb_buffer_add_utf8) BufferAddUtf8;
  decltype(&hb_buffer_set_direction) BufferSetDirection;
  decltype(&hb_buffer_guess_segment_properties) BufferGuessSegmentProperties;
  decltype(&hb_buffer_get_glyph_infos) BufferGetGlyphInfos;
  decltype(&hb_buffer_get_glyph_positions) BufferGetGlyphPositions;
  decltype(&hb_shape) Shape;
  decltype(&hb_version_string) VersionString;
  // The file it was loaded from, as it was then (see TSharedLibrary::File).
  std::optional<TFileIdentity> File;
};

// Loads it on the first call; throws Exception when it cannot.
const THarfBuzz& HarfBuzz();
// Whether it is loaded yet.
bool HarfBuzzLoaded();

#pragma GCC visibility pop

}  // namespace sc
