#include "platform/graphics/HarfBuzz.h"

#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "platform/core/Exceptions.h"

namespace sc {

namespace {

constexpr const char* LibraryName = "libharfbuzz.so.0";

std::atomic<const THarfBuzz*> Loaded{nullptr};

std::unique_ptr<THarfBuzz> Load() {
  void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    throw Exception(std::string("cannot load ") + LibraryName + (reason ? std::string(": ") + reason : ""));
  }
  auto hb = std::make_unique<THarfBuzz>();
  auto entry = [library](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, name));
    if (!fn) throw Exception(std::string(LibraryName) + " lacks " + name);
  };
  entry(hb->BlobCreate, "hb_blob_create");
  entry(hb->BlobDestroy, "hb_blob_destroy");
  entry(hb->FaceCreate, "hb_face_create");
  entry(hb->FaceDestroy, "hb_face_destroy");
  entry(hb->FontCreate, "hb_font_create");
  entry(hb->FontDestroy, "hb_font_destroy");
  entry(hb->FontSetScale, "hb_font_set_scale");
  entry(hb->FontSetPpem, "hb_font_set_ppem");
  entry(hb->FontGetNominalGlyph, "hb_font_get_nominal_glyph");
  entry(hb->FontGetGlyphHAdvance, "hb_font_get_glyph_h_advance");
  entry(hb->BufferCreate, "hb_buffer_create");
  entry(hb->BufferDestroy, "hb_buffer_destroy");
  entry(hb->BufferClearContents, "hb_buffer_clear_contents");
  entry(hb->BufferAddUtf8, "hb_buffer_add_utf8");
  entry(hb->BufferSetDirection, "hb_buffer_set_direction");
  entry(hb->BufferGuessSegmentProperties, "hb_buffer_guess_segment_properties");
  entry(hb->BufferGetGlyphInfos, "hb_buffer_get_glyph_infos");
  entry(hb->BufferGetGlyphPositions, "hb_buffer_get_glyph_positions");
  entry(hb->Shape, "hb_shape");
  entry(hb->VersionString, "hb_version_string");
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(hb->Shape), &info) && info.dli_fname) hb->File = info.dli_fname;
  // Stays loaded: the library is the process's from now on.
  return hb;
}

}  // namespace

const THarfBuzz& HarfBuzz() {
  if (const THarfBuzz* hb = Loaded.load(std::memory_order_acquire)) return *hb;
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  if (!Loaded.load(std::memory_order_relaxed)) {
    // Never destroyed: faces and fonts are released through it during exit,
    // after any static made later than the first shaping is gone.
    static THarfBuzz* const table = Load().release();
    Loaded.store(table, std::memory_order_release);
  }
  return *Loaded.load(std::memory_order_relaxed);
}

bool HarfBuzzLoaded() { return Loaded.load(std::memory_order_acquire) != nullptr; }

}  // namespace sc
