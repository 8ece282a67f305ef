// DrawText, as the classic call lays text out:
// - Prefixes (unless DT_NOPREFIX): "&x" shows x with a one-pixel underline at
//   baseline + 1, "&&" shows "&", a lone "&" at the end shows nothing.
// - Lines: "\r\n", "\n" and "\r" break unless DT_SINGLELINE. DT_WORDBREAK
//   breaks after the spaces that follow a word when the next word would not
//   fit; spaces at such a break are dropped, a word wider than the rectangle
//   keeps a line of its own. Every line is one cell (ascent + descent) high.
// - Empty text is one empty line: nothing is drawn, one cell height returned.
// - The result is the height of all lines, except for a single line placed
//   with DT_VCENTER or DT_BOTTOM: then it is the line's bottom less rect.Top.
//   With DT_CALCRECT nothing is placed and the result is the height of all lines.
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "platform/graphics/canvas/Canvas.h"
#include "platform/graphics/canvas/internal/CanvasAccess.h"
#include "platform/graphics/text/internal/SizedFace.h"
#include "platform/graphics/text/internal/TextLayout.h"

namespace sc {

namespace {

struct TLineRange {
  std::size_t Begin;
  std::size_t End;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Rectangles may reach the integer limits. Text is laid out in one cut to a
// range no surface comes near, so that no sum below can overflow.
constexpr int Far = 1 << 28;
TRect Cut(const TRect& r) {
  auto cut = [](int v) { return std::clamp(v, -Far, Far); };
  return {cut(r.Left), cut(r.Top), cut(r.Right), cut(r.Bottom)};
}
int Saturate(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int FloorHalf(long long v) { return static_cast<int>(v >= 0 ? v / 2 : -((-v + 1) / 2)); }

// The shown text and the byte offsets (into it) of the prefixed characters.
void StripPrefixes(std::string_view text, std::string& shown, std::vector<std::size_t>& marks) {
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      shown += '&';
      ++i;
    } else if (i + 1 < text.size()) {
      marks.push_back(shown.size());
    }
  }
}

// Calls fn for each paragraph (the text between line breaks).
template <class F>
void ForEachParagraph(std::string_view text, bool singleLine, F&& fn) {
  std::size_t begin = 0;
  for (std::size_t i = 0; !singleLine && i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    fn(TLineRange{begin, i});
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  fn(TLineRange{begin, text.size()});
}

// Word-wrapped text is broken again on every paint, and each break measures
// a longer stretch of it; the breaks of the last few texts are kept.
class TBreakMemo {
public:
  std::vector<TLineRange>* Find(const TSizedFace& face, std::string_view text, const TLineOptions& options, int width,
                                bool singleLine) {
    for (TBreak& b : FBreaks)
      if (b.Face == &face && b.Width == width && b.SingleLine == singleLine &&
          b.Options.RightToLeft == options.RightToLeft && b.Options.TabStop == options.TabStop && b.Text == text)
        return &b.Ranges;
    return nullptr;
  }
  void Keep(const TSizedFace& face, std::string_view text, const TLineOptions& options, int width, bool singleLine,
            const std::vector<TLineRange>& ranges) {
    TBreak& b = FBreaks[FNext];
    FNext = (FNext + 1) % FBreaks.size();
    b.Face = &face;
    b.Width = width;
    b.SingleLine = singleLine;
    b.Options = options;
    b.Text.assign(text);
    b.Ranges = ranges;
  }

private:
  struct TBreak {
    const TSizedFace* Face = nullptr;
    int Width = 0;
    bool SingleLine = false;
    TLineOptions Options;
    std::string Text;
    std::vector<TLineRange> Ranges;
  };
  std::array<TBreak, 16> FBreaks;
  std::size_t FNext = 0;
};

// What a call works in, kept between calls so that drawing the same text
// again allocates nothing. DrawText calls out to nothing that could re-enter it.
struct TScratch {
  std::string Shown;
  std::vector<std::size_t> Marks;
  std::vector<std::size_t> LineMarks;
  std::vector<TLineRange> Ranges;
  TBreakMemo Breaks;
};

class TLineBreaker {
public:
  TLineBreaker(TSizedFace& face, std::string_view text, const TLineOptions& options, int width)
      : FFace(face), FText(text), FOptions(options), FWidth(width) {}

  void Break(TLineRange paragraph, std::vector<TLineRange>& lines) {
    std::size_t start = paragraph.Begin;
    std::size_t lineEnd = start;  // after the last word placed on the line
    for (std::size_t pos = start;;) {
      std::size_t wordStart = pos;
      while (wordStart < paragraph.End && IsBlank(FText[wordStart])) ++wordStart;
      if (wordStart == paragraph.End) break;
      std::size_t wordEnd = wordStart;
      while (wordEnd < paragraph.End && !IsBlank(FText[wordEnd])) ++wordEnd;
      if (lineEnd > start && Width(start, wordEnd) > FWidth) {
        lines.push_back({start, lineEnd});
        start = wordStart;
      }
      lineEnd = pos = wordEnd;
    }
    lines.push_back({start, paragraph.End});
  }

private:
  int Width(std::size_t begin, std::size_t end) {
    return CachedLine(FFace, FText.substr(begin, end - begin), FOptions).Width;
  }

  TSizedFace& FFace;
  std::string_view FText;
  const TLineOptions& FOptions;
  int FWidth;
};

}  // namespace

int DrawText(HDC dc, std::string_view text, int length, TRect& rect, unsigned flags) {
  if (!dc) return 0;
  const TRect box = Cut(rect);
  if (length >= 0 && static_cast<std::size_t>(length) < text.size()) text = text.substr(0, length);
  TSizedFace& face = TCanvasAccess::Face(*dc);
  const int cell = face.CellHeight();

  static thread_local TScratch scratch;
  std::vector<std::size_t>& marks = scratch.Marks;
  marks.clear();
  std::string_view shown = text;
  if (!(flags & DT_NOPREFIX) && text.find('&') != std::string_view::npos) {
    scratch.Shown.clear();
    StripPrefixes(text, scratch.Shown, marks);
    shown = scratch.Shown;
  }
  TLineOptions options;
  options.RightToLeft = (flags & DT_RTLREADING) != 0;
  // Only a text with tabs needs their width (or gets another line from it):
  // working it out would load the shaper for lines the line store holds.
  if ((flags & DT_EXPANDTABS) && shown.find('\t') != std::string_view::npos) options.TabStop = 8 * face.AveCharWidth();

  const bool singleLine = (flags & DT_SINGLELINE) != 0;
  const bool wordBreak = (flags & DT_WORDBREAK) != 0;
  std::vector<TLineRange>* known = wordBreak ? scratch.Breaks.Find(face, shown, options, box.Width(), singleLine) : nullptr;
  std::vector<TLineRange>& ranges = known ? *known : scratch.Ranges;
  if (!known) {
    ranges.clear();
    TLineBreaker breaker(face, shown, options, box.Width());
    ForEachParagraph(shown, singleLine, [&](TLineRange paragraph) {
      if (wordBreak)
        breaker.Break(paragraph, ranges);
      else
        ranges.push_back(paragraph);
    });
    if (wordBreak) scratch.Breaks.Keep(face, shown, options, box.Width(), singleLine, ranges);
  }
  auto lineText = [&](const TLineRange& range) { return shown.substr(range.Begin, range.End - range.Begin); };
  const int total = static_cast<int>(ranges.size()) * cell;

  if (flags & DT_CALCRECT) {
    int widest = 0;
    for (const TLineRange& range : ranges) widest = std::max(widest, CachedLine(face, lineText(range), options).Width);
    rect.Bottom = Saturate(static_cast<long long>(rect.Top) + total);
    rect.Right = Saturate(static_cast<long long>(rect.Left) + widest);
    return total;
  }

  int top = box.Top;
  int result = total;
  if (singleLine && (flags & (DT_VCENTER | DT_BOTTOM))) {
    top = (flags & DT_VCENTER) ? box.Top + FloorHalf(static_cast<long long>(box.Height()) - cell) : box.Bottom - cell;
    result = top + cell - box.Top;
  }
  if (!dc->IsBound()) return result;

  // Each line is drawn as soon as it is laid out: a cached line holds only
  // until the next one is laid out in this face.
  const TRect* clip = (flags & DT_NOCLIP) ? nullptr : &box;
  // At a screen scale the line is drawn glyph by glyph: it needs no ink.
  const bool inked = dc->Scale().IsIdentity();
  for (const TLineRange& range : ranges) {
    std::vector<std::size_t>& lineMarks = scratch.LineMarks;
    lineMarks.clear();
    for (std::size_t m : marks)
      if (m >= range.Begin && m < range.End) lineMarks.push_back(m - range.Begin);
    const std::string_view text = lineText(range);
    const TTextLine& line =
        inked || !lineMarks.empty() ? InkedLine(face, text, options, lineMarks) : CachedLine(face, text, options);
    int left = box.Left;
    if (flags & DT_CENTER)
      left += FloorHalf(static_cast<long long>(box.Width()) - line.Width);
    else if (flags & DT_RIGHT)
      left = box.Right - line.Width;
    TCanvasAccess::PaintTextLine(*dc, left, top, line, face, clip);
    top += cell;
  }
  return result;
}

void DrawTextEmbossed(HDC dc, std::string_view text, TRect& rect, unsigned flags) {
  TRect highlight = Cut(rect);
  OffsetRect(highlight, 1, 1);
  dc->Font.SetColor(clBtnHighlight);
  DrawText(dc, text, -1, highlight, flags);
  dc->Font.SetColor(clBtnShadow);
  DrawText(dc, text, -1, rect, flags);
}

bool FillRgn(HDC dc, HRGN region, const TBrush& brush) {
  if (!dc) return false;
  // A polygon's region is filled again at device resolution.
  std::optional<TRegion> target = DeviceRegionOf(region, dc->Origin(), dc->Scale());
  if (!target) return false;
  TCanvasAccess::FillSurfaceRegion(*dc, std::move(*target), brush);
  return true;
}

}  // namespace sc
