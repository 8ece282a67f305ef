#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <optional>

#include "platform/graphics/system/internal/FileIdentity.h"

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// FreeType, opened on first use: a program whose faces and lines all come
// from the line store never maps it, nor the libraries it pulls in.
struct TFreeType {
  decltype(&FT_Init_FreeType) InitFreeType;
  decltype(&FT_Done_FreeType) DoneFreeType;
  decltype(&FT_Library_Version) LibraryVersion;
  decltype(&FT_New_Memory_Face) NewMemoryFace;
  decltype(&FT_Done_Face) DoneFace;
  decltype(&FT_New_Size) NewSize;
  decltype(&FT_Done_Size) DoneSize;
  decltype(&FT_Activate_Size) ActivateSize;
  decltype(&FT_Set_Pixel_Sizes) SetPixelSizes;
  decltype(&FT_Select_Size) SelectSize;
  decltype(&FT_Get_Sfnt_Table) GetSfntTable;
  decltype(&FT_Load_Glyph) LoadGlyph;
  decltype(&FT_Render_Glyph) RenderGlyph;
  decltype(&FT_Outline_Transform) OutlineTransform;
  decltype(&FT_Outline_Embolden) OutlineEmbolden;
  decltype(&FT_MulFix) MulFix;
  // The file it was loaded from, as it was then (see TSharedLibrary::File).
  std::optional<TFileIdentity> File;
};

// Loads it on the first call; throws Exception when it cannot.
const TFreeType& FreeType();
// Whether it is loaded yet.
bool FreeTypeLoaded();

#pragma GCC visibility pop

}  // namespace sc
