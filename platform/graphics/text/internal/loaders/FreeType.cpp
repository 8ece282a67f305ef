/*
 * Fills a table of FreeType function pointers from the shared library at run time, together with
 * the identity of the file they came from. Load builds the table, and callers get it by reference
 * from FreeType().
 */
#include "platform/graphics/text/internal/loaders/FreeType.h"

#include "platform/graphics/system/internal/SharedLibrary.h"

namespace sc {

namespace {

TFreeType Load() {
  // The pointers found here outlive this local object, so they count on the library staying mapped
  // after Load returns.
  TSharedLibrary library("libfreetype.so.6");
  TFreeType ft;
  library.Find(ft.InitFreeType, "FT_Init_FreeType");
  library.Find(ft.DoneFreeType, "FT_Done_FreeType");
  library.Find(ft.LibraryVersion, "FT_Library_Version");
  library.Find(ft.NewMemoryFace, "FT_New_Memory_Face");
  library.Find(ft.DoneFace, "FT_Done_Face");
  library.Find(ft.NewSize, "FT_New_Size");
  library.Find(ft.DoneSize, "FT_Done_Size");
  library.Find(ft.ActivateSize, "FT_Activate_Size");
  library.Find(ft.SetPixelSizes, "FT_Set_Pixel_Sizes");
  library.Find(ft.SelectSize, "FT_Select_Size");
  library.Find(ft.GetSfntTable, "FT_Get_Sfnt_Table");
  library.Find(ft.LoadGlyph, "FT_Load_Glyph");
  library.Find(ft.RenderGlyph, "FT_Render_Glyph");
  library.Find(ft.OutlineTransform, "FT_Outline_Transform");
  library.Find(ft.OutlineEmbolden, "FT_Outline_Embolden");
  library.Find(ft.MulFix, "FT_MulFix");
  // May be empty, which does not stop the table from being returned.
  ft.File = library.File();
  return ft;
}

using TTable = TLoadedOnce<TFreeType, Load>;

}  // namespace

const TFreeType& FreeType() { return TTable::Get(); }

bool FreeTypeLoaded() { return TTable::Loaded(); }

}  // namespace sc
