/*
 * Binds HarfBuzz's functions at run time, on first use, into one table shared by the process.
 * HarfBuzz() reads an atomic pointer and only takes the mutex while that is null; Load() then
 * fills the table, which is published once complete. If loading throws, the pointer stays null and
 * the next call tries again.
 */
#include "platform/graphics/HarfBuzz.h"

#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/graphics/SharedLibrary.h"

namespace sc {

namespace {

constexpr const char* LibraryName = "libharfbuzz.so.0";

std::atomic<const THarfBuzz*> Loaded{nullptr};

std::unique_ptr<THarfBuzz> Load() {
  // The bound pointers outlive this local object, so its destructor must not unload the library.
  const TSharedLibrary library(LibraryName);
  auto hb = std::make_unique<THarfBuzz>();
  library.Bind(hb->BlobCreate, "hb_blob_create");
  library.Bind(hb->BlobDestroy, "hb_blob_destroy");
  library.Bind(hb->FaceCreate, "hb_face_create");
  library.Bind(hb->FaceDestroy, "hb_face_destroy");
  library.Bind(hb->FontCreate, "hb_font_create");
  library.Bind(hb->FontDestroy, "hb_font_destroy");
  library.Bind(hb->FontSetScale, "hb_font_set_scale");
  library.Bind(hb->FontSetPpem, "hb_font_set_ppem");
  library.Bind(hb->FontGetNominalGlyph, "hb_font_get_nominal_glyph");
  library.Bind(hb->FontGetGlyphHAdvance, "hb_font_get_glyph_h_advance");
  library.Bind(hb->BufferCreate, "hb_buffer_create");
  library.Bind(hb->BufferDestroy, "hb_buffer_destroy");
  library.Bind(hb->BufferClearContents, "hb_buffer_clear_contents");
  library.Bind(hb->BufferAddUtf8, "hb_buffer_add_utf8");
  library.Bind(hb->BufferSetDirection, "hb_buffer_set_direction");
  library.Bind(hb->BufferGuessSegmentProperties, "hb_buffer_guess_segment_properties");
  library.Bind(hb->BufferGetGlyphInfos, "hb_buffer_get_glyph_infos");
  library.Bind(hb->BufferGetGlyphPositions, "hb_buffer_get_glyph_positions");
  library.Bind(hb->Shape, "hb_shape");
  library.Bind(hb->VersionString, "hb_version_string");
  Dl_info info{};
  // Asks the loader which file hb_shape came from; the face cache puts this path and the file's
  // identity into the stamp of its stored lines.
  if (dladdr(reinterpret_cast<void*>(hb->Shape), &info) && info.dli_fname) hb->File = info.dli_fname;
  // Stays loaded: the library is the process's from now on.
  return hb;
}

}  // namespace

const THarfBuzz& HarfBuzz() {
  if (const THarfBuzz* hb = Loaded.load(std::memory_order_acquire)) return *hb;
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  // A thread that waited for the lock may find the table already published.
  if (!Loaded.load(std::memory_order_relaxed)) {
    // Never destroyed: faces and fonts are released through it during exit,
    // after any static made later than the first shaping is gone.
    static THarfBuzz* const table = Load().release();
    Loaded.store(table, std::memory_order_release);
  }
  return *Loaded.load(std::memory_order_relaxed);
}

// Lets a caller learn whether shaping was ever needed without causing the load itself.
bool HarfBuzzLoaded() { return Loaded.load(std::memory_order_acquire) != nullptr; }

}  // namespace sc
