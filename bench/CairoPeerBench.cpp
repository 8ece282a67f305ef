// The demo window drawn by cairo and pango, what a GTK program paints with:
// the same surface size, the controls' fills, bevels, arrows, captions and
// list rows, with every text layout made once and reused. No widget tree is
// walked while drawing, so this is the cost of the drawing alone. At scale 2
// the surface is twice as large each way and the scene is drawn through
// cairo_scale, so pango lays the text out at twice the height, as a GTK
// program on a doubled screen does. Built when cairo and pango are installed.
#ifdef STEP_CAIRO_PEER
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "StepControls/StepArrow.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomListBox.h"
#include "platform/controls/CustomPanel.h"
#include "platform/controls/Strings.h"
#include "platform/graphics/pixels/Color.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "step/StepDemo.h"

using namespace sc;

namespace {

struct TRgb {
  double R, G, B;
};

// ColorToPixel gives red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; cairo wants 0 to
// 1, so 0xFF8000 becomes 1, 0.502 and 0.
TRgb Rgb(TColor color) {
  const std::uint32_t p = ColorToPixel(color);
  return {((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0};
}

struct TFill {
  double X, Y, W, H;
  TRgb Color;
};
struct TLine {
  double X0, Y0, X1, Y1;
  TRgb Color;
};
struct TText {
  double X, Y;
  TRgb Color;
  PangoLayout* Layout;
};
struct TTriangle {
  double X[3], Y[3];
  TRgb Color;
};

struct TLayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};

// What a full repaint of the demo window draws, in window coordinates.
class TScene {
public:
  // Walks the form once and records shapes and finished layouts, so Draw touches no control.
  // FOptions has to exist before Walk, as AddText uses it. cr is kept but not owned and must be
  // valid while the scene is built.
  TScene(cairo_t* cr, TCustomForm& form, cairo_antialias_t antialias)
      : FCairo(cr), FAntialias(antialias), FOptions(cairo_font_options_create()) {
    cairo_font_options_set_antialias(FOptions, antialias);
    Walk(form, 0, 0);
  }
  ~TScene() {
    FLayouts.clear();
    cairo_font_options_destroy(FOptions);
  }

  // Replays the lists kind by kind, not control by control. Among the fills Walk's order puts
  // children over their parents, but bevels, triangles and texts come after the last fill, so a
  // parent's caption is drawn over its children's backgrounds.
  void Draw(cairo_t* cr) const {
    cairo_set_antialias(cr, FAntialias);
    for (const TFill& f : FFills) {
      cairo_set_source_rgb(cr, f.Color.R, f.Color.G, f.Color.B);
      cairo_rectangle(cr, f.X, f.Y, f.W, f.H);
      cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1);
    for (const TLine& l : FLines) {
      cairo_set_source_rgb(cr, l.Color.R, l.Color.G, l.Color.B);
      // A one-wide line is centred on its path: along y = 10.5 it fills the row from 10 to 11,
      // while along 10 it would cover half of two rows and blur when antialiased.
      cairo_move_to(cr, l.X0 + 0.5, l.Y0 + 0.5);
      cairo_line_to(cr, l.X1 + 0.5, l.Y1 + 0.5);
      cairo_stroke(cr);
    }
    for (const TTriangle& t : FTriangles) {
      cairo_set_source_rgb(cr, t.Color.R, t.Color.G, t.Color.B);
      cairo_move_to(cr, t.X[0], t.Y[0]);
      cairo_line_to(cr, t.X[1], t.Y[1]);
      cairo_line_to(cr, t.X[2], t.Y[2]);
      cairo_close_path(cr);
      // Keeps the path for the outline; cairo_fill would clear it and leave the stroke nothing to
      // draw.
      cairo_fill_preserve(cr);
      cairo_stroke(cr);
    }
    for (const TText& t : FTexts) {
      cairo_set_source_rgb(cr, t.Color.R, t.Color.G, t.Color.B);
      cairo_move_to(cr, t.X, t.Y);
      pango_cairo_show_layout(cr, t.Layout);
    }
  }

private:
  // Records a control and then its children. An invisible control ends its branch, children
  // included. parentX and parentY are the parent's corner in the window, as a child's bounds count
  // from there.
  void Walk(TControl& c, int parentX, int parentY) {
    if (!c.GetVisible()) return;
    const TRect b = c.GetBoundsRect();
    const bool form = dynamic_cast<TCustomForm*>(&c) != nullptr;
    // The form is the origin whatever its place on the screen; a label at 16 in a panel at 12
    // lands at 28.
    const int x = form ? 0 : parentX + b.Left, y = form ? 0 : parentY + b.Top;
    const int w = form ? c.GetClientWidth() : b.Width(), h = form ? c.GetClientHeight() : b.Height();
    FFills.push_back({double(x), double(y), double(w), double(h), Rgb(c.GetColor())});
    if (auto* panel = dynamic_cast<TCustomPanel*>(&c)) {
      for (int i = 0; i < panel->GetBevelWidth(); ++i) {
        const TRgb light = Rgb(clBtnHighlight), dark = Rgb(clBtnShadow);
        // Each turn goes one pixel further in, and the - 1 keeps the far edges inside: x 12 and w
        // 157 give 168, then 167.
        const int l = x + i, t = y + i, r = x + w - 1 - i, bt = y + h - 1 - i;
        FLines.push_back({double(l), double(t), double(r), double(t), light});
        FLines.push_back({double(l), double(t), double(l), double(bt), light});
        FLines.push_back({double(r), double(t), double(r), double(bt), dark});
        FLines.push_back({double(l), double(bt), double(r), double(bt), dark});
      }
    }
    if (dynamic_cast<TStepArrow*>(&c))
      FTriangles.push_back({{x + 2.0, x + w - 2.0, x + w / 2.0}, {y + 2.0, y + 2.0, y + h - 2.0}, Rgb(clBtnShadow)});
    if (!form && !c.GetCaption().empty()) AddText(c, c.GetCaption(), x + 4, y + 2);
    if (auto* list = dynamic_cast<TCustomListBox*>(&c)) {
      const int row = list->GetItemHeight();
      for (int i = 0; i < list->GetItems()->Count(); ++i) {
        FLines.push_back({x + 2.0, y + 2.0 + i * row, x + 14.0, y + 2.0 + i * row, Rgb(clBtnShadow)});
        AddText(c, (*list->GetItems())[i], x + 18, y + 2 + i * row);
      }
    }
    if (auto* parent = dynamic_cast<TWinControl*>(&c))
      for (int i = 0; i < parent->ControlCount(); ++i) Walk(*parent->Controls(i), x, y);
  }

  void AddText(TControl& c, const std::string& text, int x, int y) {
    const TFont& font = *c.GetFont();
    PangoLayout* layout = pango_cairo_create_layout(FCairo);
    FLayouts.emplace_back(layout);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), FOptions);
    // The layout caches what it derived from its context, so it must be told of the new options.
    pango_layout_context_changed(layout);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, "Liberation Sans");
    // The sign is dropped, so -12 and 12 both give 12, and 0 falls back to 11.
    const int height = font.GetHeight() < 0 ? -font.GetHeight() : (font.GetHeight() == 0 ? 11 : font.GetHeight());
    pango_font_description_set_absolute_size(desc, height * PANGO_SCALE);
    pango_font_description_set_weight(desc, font.GetStyle().Contains(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    FTexts.push_back({double(x), double(y), Rgb(font.GetColor()), layout});
  }

  cairo_t* FCairo;
  cairo_antialias_t FAntialias;
  cairo_font_options_t* FOptions;
  std::vector<TFill> FFills;
  std::vector<TLine> FLines;
  std::vector<TTriangle> FTriangles;
  std::vector<TText> FTexts;
  std::vector<std::unique_ptr<PangoLayout, TLayoutDeleter>> FLayouts;
};

using Clock = std::chrono::steady_clock;

// Shows and paints the demo form once so that its sizes are settled, records it as a TScene, times
// a plain memset of the same pixels as a yardstick, then times the drawing.
void Peer(benchmark::State& state, cairo_antialias_t antialias, int scale = 1) {
  TApplication app;
  SetMiddleEastEnabled(false);
  RegisterDemoClasses();
  app.CreateForm(StepDemo);
  if (scale != 1) StepDemo->SetScale(scale);
  StepDemo->Show();
  StepDemo->Engine().Activate(true);
  StepDemo->PaintPending();
  const int width = StepDemo->Surface().Width(), height = StepDemo->Surface().Height();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  // Before the layouts are made: pango takes the transformation from cr then.
  cairo_scale(cr, scale, scale);
  {
    // The block ends the scene before cr, the surface and pango's font map go.
    TScene scene(cr, *StepDemo, antialias);
    // RGB24 takes four bytes a pixel, so rows have no padding and this is the whole buffer.
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    auto start = Clock::now();
    for (int i = 0; i < 200; ++i) {
      std::memset(cairo_image_surface_get_data(surface), i & 0xFF, bytes);
      // Makes the compiler treat the buffer as read, so the fills are not optimised away.
      benchmark::ClobberMemory();
    }
    const double memset = std::chrono::duration<double>(Clock::now() - start).count() / 200;
    double total = 0;
    for (auto _ : state) {
      start = Clock::now();
      scene.Draw(cr);
      cairo_surface_flush(surface);
      total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["memset_us"] = memset * 1e6;
    // Mean drawing time over mean memset time: 500 us against 50 us gives 10.
    state.counters["x_memset"] = total / static_cast<double>(state.iterations()) / memset;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // Pango's fonts go now: the toolkit shuts fontconfig down at exit.
  pango_cairo_font_map_set_default(nullptr);
  StepDemo = nullptr;
}

// The antialias mode reaches shapes and text alike, through cairo_set_antialias and FOptions.
void BM_PeerNoAntialias(benchmark::State& state) { Peer(state, CAIRO_ANTIALIAS_NONE); }
BENCHMARK(BM_PeerNoAntialias)->Unit(benchmark::kMicrosecond);

void BM_PeerDefault(benchmark::State& state) { Peer(state, CAIRO_ANTIALIAS_DEFAULT); }
BENCHMARK(BM_PeerDefault)->Unit(benchmark::kMicrosecond);

// Scale 2 means four times the pixels; the memset is measured on the larger surface too, so
// x_memset stays relative to the surface's size.
void BM_PeerNoAntialiasScale2(benchmark::State& state) { Peer(state, CAIRO_ANTIALIAS_NONE, 2); }
BENCHMARK(BM_PeerNoAntialiasScale2)->Unit(benchmark::kMicrosecond);

void BM_PeerDefaultScale2(benchmark::State& state) { Peer(state, CAIRO_ANTIALIAS_DEFAULT, 2); }
BENCHMARK(BM_PeerDefaultScale2)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
