/*
 * Builds the single-stroke face from the text table of glyphs below and sets UTF-8 text with it as
 * polylines. The table is parsed once, on first use, into a map keyed by code point: each entry's
 * text splits at "|" into strokes and at "," into points, and arcs are expanded into chords.
 * Cyrillic small letters with no entry of their own are derived from their capitals. Every setter
 * decodes the text into code points, looks each one up with "?" as the fallback, and places the
 * glyph's strokes. Each glyph advances by its width plus kStrokeSpacing, the same sum
 * StrokeTextWidth adds, so measured and drawn text agree.
 */
#include "layout/stroke_font.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <system_error>

namespace otvod4 {
namespace {

// A glyph as written below: its width, and its strokes separated by "|",
// each a list of points "x y" separated by ",".  A point "@cx cy rx ry a0 a1 n"
// stands for an elliptic arc about (cx, cy) from angle a0 to a1 (degrees,
// counter-clockwise positive) in n chords.
struct GlyphSource {
  char32_t code;
  // The glyph's own extent along the baseline, in capital heights, without the spacing; a width of
  // 0 suits a glyph drawn on the line x = 0 alone, such as I, l or the full stop.
  double width;
  const char* strokes;
};

// One ellipse shared by the Latin o and the Cyrillic о; a, b, d, p and q spell out the same
// ellipse.
constexpr const char* kOval = "@.25 .35 .25 .35 0 360 24";

// clang-format off
constexpr GlyphSource kGlyphs[] = {
    {U' ', 0.4, ""},
    {U'0', 0.54, "@.27 .5 .27 .5 0 360 24"},
    {U'1', 0.54, ".06 .8,.32 1,.32 0"},
    {U'2', 0.54, "@.27 .73 .27 .27 160 -30 10,0 0,.54 0"},
    {U'3', 0.54, "@.26 .75 .26 .25 150 -90 10,@.26 .25 .28 .25 90 -150 10"},
    {U'4', 0.54, ".4 0,.4 1,0 .3,.54 .3"},
    {U'5', 0.54, ".5 1,.08 1,.04 .56,@.27 .33 .27 .33 132 -150 12"},
    {U'6', 0.54, "@.27 .3 .27 .3 0 360 24|0 .3,@.27 .68 .27 .32 180 45 8"},
    {U'7', 0.54, "0 1,.54 1,.16 0"},
    {U'8', 0.54, "@.27 .76 .24 .24 0 360 20|@.27 .26 .27 .26 0 360 24"},
    {U'9', 0.54, "@.27 .68 .27 .32 0 360 24|.54 .68,.54 .3,@.29 .3 .25 .3 0 -150 8"},
    {U'A', 0.72, "0 0,.36 1,.72 0|.13 .36,.59 .36"},
    {U'B', 0.66, "0 .53,0 1,.38 1,@.38 .765 .235 .235 90 -90 8,0 .53|.4 .53,@.4 .265 .265 .265 90 -90 8,0 0,0 .53"},
    {U'C', 0.66, "@.36 .5 .34 .5 45 315 16"},
    {U'D', 0.7, "0 0,0 1,.3 1,@.3 .5 .4 .5 90 -90 12,0 0"},
    {U'E', 0.56, ".56 1,0 1,0 0,.56 0|0 .52,.46 .52"},
    {U'F', 0.54, ".54 1,0 1,0 0|0 .52,.44 .52"},
    {U'G', 0.7, "@.36 .5 .34 .5 50 310 16|.7 .06,.7 .42,.44 .42"},
    {U'H', 0.62, "0 0,0 1|.62 0,.62 1|0 .52,.62 .52"},
    {U'I', 0, "0 0,0 1"},
    {U'J', 0.5, ".5 1,.5 .25,@.25 .25 .25 .25 0 -180 8"},
    {U'K', 0.62, "0 0,0 1|.62 1,0 .38|.2 .55,.62 0"},
    {U'L', 0.52, "0 1,0 0,.52 0"},
    {U'M', 0.78, "0 0,0 1,.39 .3,.78 1,.78 0"},
    {U'N', 0.64, "0 0,0 1,.64 0,.64 1"},
    {U'O', 0.72, "@.36 .5 .36 .5 0 360 24"},
    {U'P', 0.62, "0 0,0 1,.38 1,@.38 .76 .24 .24 90 -90 8,0 .52"},
    {U'Q', 0.74, "@.36 .5 .36 .5 0 360 24|.44 .22,.74 -.06"},
    {U'R', 0.66, "0 0,0 1,.4 1,@.4 .76 .24 .24 90 -90 8,0 .52|.3 .52,.66 0"},
    {U'S', 0.62, "@.31 .75 .29 .25 25 270 10,@.31 .25 .31 .25 90 -155 10"},
    {U'T', 0.64, "0 1,.64 1|.32 1,.32 0"},
    {U'U', 0.62, "0 1,0 .3,@.31 .3 .31 .3 180 360 10,.62 1"},
    {U'V', 0.7, "0 1,.35 0,.7 1"},
    {U'W', 0.8, "0 1,.2 0,.4 .7,.6 0,.8 1"},
    {U'X', 0.66, "0 1,.66 0|0 0,.66 1"},
    {U'Y', 0.66, "0 1,.33 .5,.66 1|.33 .5,.33 0"},
    {U'Z', 0.6, "0 1,.6 1,0 0,.6 0"},
    {U'a', 0.5, "@.25 .35 .25 .35 0 360 24|.5 .7,.5 0"},
    {U'b', 0.5, "0 1,0 0|@.25 .35 .25 .35 0 360 24"},
    {U'c', 0.5, "@.25 .35 .25 .35 40 320 14"},
    {U'd', 0.5, "@.25 .35 .25 .35 0 360 24|.5 1,.5 0"},
    {U'e', 0.5, "0 .35,.5 .35,@.25 .35 .25 .35 0 310 16"},
    {U'f', 0.36, ".36 .96,@.28 .82 .14 .16 60 180 6,.14 0|0 .7,.34 .7"},
    {U'g', 0.5, "@.25 .35 .25 .35 0 360 24|.5 .7,.5 -.1,@.25 -.1 .25 .2 0 -170 6"},
    {U'h', 0.5, "0 0,0 1|0 .45,@.25 .45 .25 .25 180 0 8,.5 0"},
    {U'i', 0, "0 0,0 .7|0 .88,0 .92"},
    {U'j', 0.2, ".2 .7,.2 -.15,@.05 -.15 .15 .15 0 -160 5|.2 .88,.2 .92"},
    {U'k', 0.48, "0 0,0 1|.46 .7,0 .25|.16 .38,.48 0"},
    {U'l', 0, "0 0,0 1"},
    {U'm', 0.74, "0 0,0 .7|0 .5,@.185 .5 .185 .2 180 0 6,.37 0|.37 .5,@.555 .5 .185 .2 180 0 6,.74 0"},
    {U'n', 0.5, "0 0,0 .7|0 .45,@.25 .45 .25 .25 180 0 8,.5 0"},
    {U'o', 0.5, kOval},
    {U'p', 0.5, "0 .7,0 -.3|@.25 .35 .25 .35 0 360 24"},
    {U'q', 0.5, "@.25 .35 .25 .35 0 360 24|.5 .7,.5 -.3"},
    {U'r', 0.36, "0 0,0 .7|0 .42,@.3 .42 .3 .28 180 60 6"},
    {U's', 0.46, "@.23 .53 .21 .17 25 270 8,@.23 .18 .23 .18 90 -155 8"},
    {U't', 0.36, ".14 .95,.14 .12,.24 0,.36 .02|0 .7,.34 .7"},
    {U'u', 0.5, "0 .7,0 .25,@.25 .25 .25 .25 180 360 8|.5 .7,.5 0"},
    {U'v', 0.5, "0 .7,.25 0,.5 .7"},
    {U'w', 0.7, "0 .7,.18 0,.35 .5,.52 0,.7 .7"},
    {U'x', 0.5, "0 .7,.5 0|0 0,.5 .7"},
    {U'y', 0.5, "0 .7,.25 0|.5 .7,.15 -.3,0 -.3"},
    {U'z', 0.46, "0 .7,.46 .7,0 0,.46 0"},
    {U'.', 0, "0 0,0 .04"},
    {U',', 0.1, ".1 .05,0 -.15"},
    {U':', 0, "0 0,0 .04|0 .5,0 .54"},
    {U';', 0.1, ".1 .54,.1 .5|.1 .05,0 -.15"},
    {U'-', 0.4, "0 .4,.4 .4"},
    {U'+', 0.5, "0 .4,.5 .4|.25 .15,.25 .65"},
    {U'=', 0.5, "0 .66,.5 .66|0 .34,.5 .34"},
    {U'/', 0.4, "0 -.05,.4 1.05"},
    {U'<', 0.5, ".5 .85,0 .5,.5 .15"},
    {U'>', 0.5, "0 .85,.5 .5,0 .15"},
    {U'(', 0.22, ".22 1.05,.04 .75,.04 .15,.22 -.15"},
    {U')', 0.22, "0 1.05,.18 .75,.18 .15,0 -.15"},
    {U'[', 0.2, ".2 1.05,0 1.05,0 -.15,.2 -.15"},
    {U']', 0.2, "0 1.05,.2 1.05,.2 -.15,0 -.15"},
    {U'%', 0.6, "0 0,.6 1|@.12 .82 .1 .15 0 360 12|@.48 .18 .1 .15 0 360 12"},
    {U'*', 0.5, ".25 .25,.25 .75|.03 .62,.47 .38|.03 .38,.47 .62"},
    {U'_', 0.5, "0 -.15,.5 -.15"},
    {U'\'', 0, "0 1,0 .75"},
    {U'"', 0.15, "0 1,0 .75|.15 1,.15 .75"},
    {U'!', 0, "0 1,0 .25|0 0,0 .04"},
    {U'?', 0.5, "@.25 .75 .25 .25 160 -60 8,.25 .3,.25 .22|.25 0,.25 .04"},
    {U'±', 0.5, "0 .5,.5 .5|.25 .25,.25 .75|0 0,.5 0"},
    {U'°', 0.3, "@.15 .85 .15 .15 0 360 12"},
    {U'Ø', 0.72, "@.36 .5 .36 .5 0 360 24|.02 -.06,.7 1.06"},
    {U'×', 0.5, "0 .15,.5 .65|0 .65,.5 .15"},
    {U'«', 0.5, ".25 .65,0 .35,.25 .05|.5 .65,.25 .35,.5 .05"},
    {U'»', 0.5, "0 .65,.25 .35,0 .05|.25 .65,.5 .35,.25 .05"},
    {U'–', 0.5, "0 .4,.5 .4"},
    {U'—', 0.8, "0 .4,.8 .4"},
    {U'А', 0.72, "0 0,.36 1,.72 0|.13 .36,.59 .36"},
    {U'Б', 0.62, ".56 1,0 1,0 0,.34 0,@.34 .27 .28 .27 -90 90 8,0 .54"},
    {U'В', 0.66, "0 .53,0 1,.38 1,@.38 .765 .235 .235 90 -90 8,0 .53|.4 .53,@.4 .265 .265 .265 90 -90 8,0 0,0 .53"},
    {U'Г', 0.52, ".52 1,0 1,0 0"},
    {U'Д', 0.72, "0 -.15,0 0,.72 0,.72 -.15|.08 0,.26 1,.6 1,.6 0"},
    {U'Е', 0.56, ".56 1,0 1,0 0,.56 0|0 .52,.46 .52"},
    {U'Ё', 0.56, ".56 1,0 1,0 0,.56 0|0 .52,.46 .52|.14 1.15,.14 1.19|.42 1.15,.42 1.19"},
    {U'Ж', 0.8, "0 0,.4 .52,0 1|.8 0,.4 .52,.8 1|.4 0,.4 1"},
    {U'З', 0.56, "@.27 .75 .26 .25 150 -90 10,@.27 .25 .29 .25 90 -150 10"},
    {U'И', 0.64, "0 1,0 0,.64 1,.64 0"},
    {U'Й', 0.64, "0 1,0 0,.64 1,.64 0|@.32 1.2 .14 .1 180 360 6"},
    {U'К', 0.62, "0 0,0 1|.62 1,0 .38|.2 .55,.62 0"},
    {U'Л', 0.64, "0 0,.24 1,.64 1,.64 0"},
    {U'М', 0.78, "0 0,0 1,.39 .3,.78 1,.78 0"},
    {U'Н', 0.62, "0 0,0 1|.62 0,.62 1|0 .52,.62 .52"},
    {U'О', 0.72, "@.36 .5 .36 .5 0 360 24"},
    {U'П', 0.62, "0 0,0 1,.62 1,.62 0"},
    {U'Р', 0.62, "0 0,0 1,.38 1,@.38 .76 .24 .24 90 -90 8,0 .52"},
    {U'С', 0.66, "@.36 .5 .34 .5 45 315 16"},
    {U'Т', 0.64, "0 1,.64 1|.32 1,.32 0"},
    {U'У', 0.66, "0 1,.33 .42|.66 1,.24 0,.1 0"},
    {U'Ф', 0.76, "@.38 .56 .38 .26 0 360 20|.38 0,.38 1"},
    {U'Х', 0.66, "0 1,.66 0|0 0,.66 1"},
    {U'Ц', 0.7, "0 1,0 0,.62 0,.62 1|.62 0,.7 0,.7 -.2"},
    {U'Ч', 0.58, "0 1,0 .6,.14 .48,.58 .48|.58 1,.58 0"},
    {U'Ш', 0.78, "0 1,0 0,.78 0,.78 1|.39 1,.39 0"},
    {U'Щ', 0.8, "0 1,0 0,.72 0,.72 1|.36 1,.36 0|.72 0,.8 0,.8 -.2"},
    {U'Ъ', 0.7, "0 1,.16 1,.16 0,.44 0,@.44 .27 .26 .27 -90 90 8,.16 .54"},
    {U'Ы', 0.76, "0 1,0 0,.28 0,@.28 .27 .26 .27 -90 90 8,0 .54|.76 1,.76 0"},
    {U'Ь', 0.58, "0 1,0 0,.32 0,@.32 .27 .26 .27 -90 90 8,0 .54"},
    {U'Э', 0.66, "@.3 .5 .34 .5 135 -135 16|.22 .52,.64 .52"},
    {U'Ю', 0.8, "0 1,0 0|0 .52,.3 .52|@.56 .5 .24 .5 0 360 20"},
    {U'Я', 0.6, ".6 0,.6 1,.24 1,@.24 .76 .24 .24 90 270 8,.6 .52|.32 .52,0 0"},
    {U'а', 0.5, "@.25 .35 .25 .35 0 360 24|.5 .7,.5 0"},
    {U'е', 0.5, "0 .35,.5 .35,@.25 .35 .25 .35 0 310 16"},
    {U'ё', 0.5, "0 .35,.5 .35,@.25 .35 .25 .35 0 310 16|.12 .85,.12 .89|.38 .85,.38 .89"},
    {U'о', 0.5, kOval},
    {U'р', 0.5, "0 .7,0 -.3|@.25 .35 .25 .35 0 360 24"},
    {U'с', 0.5, "@.25 .35 .25 .35 40 320 14"},
    {U'у', 0.5, "0 .7,.25 0|.5 .7,.15 -.3,0 -.3"},
    {U'х', 0.5, "0 .7,.5 0|0 0,.5 .7"},
};
// clang-format on

// The Cyrillic lower-case letters drawn as their capitals, this much
// narrower and lower.
constexpr double kSmallCapsWidth = 0.8;
constexpr double kSmallCapsHeight = 0.7;

struct Glyph {
  double width = 0;
  std::vector<Stroke> strokes;
};

// The next number of a glyph's text, read with a decimal point whatever the
// locale: the window runs under the user's, where strtod wants a comma.  A
// text that is no number ends the stroke.
double Number(const char*& at) {
  while (*at == ' ') ++at;
  // from_chars needs the end of the range; the stroke text is a NUL-terminated c_str, so its end
  // is found by strlen.
  const char* const end = at + std::strlen(at);
  double value = 0;
  const std::from_chars_result read = std::from_chars(at, end, value);
  // On a failed read the cursor jumps to the text's end and the value stays 0, so the caller's
  // loop stops after this point.
  at = read.ec == std::errc{} ? read.ptr : end;
  return value;
}

// Turns one stroke's text into a polyline; plain points and arcs may follow each other in one
// stroke, as in the 2, whose arc runs on into "0 0,.54 0".
Stroke ParseStroke(const std::string& text) {
  Stroke stroke;
  const char* at = text.c_str();
  while (*at != '\0') {
    while (*at == ',' || *at == ' ') ++at;
    if (*at == '\0') break;
    if (*at == '@') {
      ++at;
      const double cx = Number(at), cy = Number(at), rx = Number(at), ry = Number(at);
      const double a0 = Number(at), a1 = Number(at);
      const int steps = static_cast<int>(Number(at));
      // k runs from 0 to steps inclusive, giving steps + 1 points with both ends on the arc: "@.27
      // .5 .27 .5 0 360 24" yields 25 points, the last equal to the first, which closes the oval.
      // When a1 < a0, as in the 2's 160 to −30, the arc runs clockwise.
      for (int k = 0; k <= steps; ++k) {
        const double a = (a0 + (a1 - a0) * k / steps) * std::numbers::pi / 180;
        stroke.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
      }
    } else {
      const double x = Number(at), y = Number(at);
      stroke.push_back({x, y});
    }
  }
  return stroke;
}

Glyph ParseGlyph(const GlyphSource& source) {
  Glyph glyph;
  glyph.width = source.width;
  const std::string all = source.strokes;
  std::size_t from = 0;
  while (from < all.size()) {
    // find returns npos after the last bar, and min clamps it to the text's size, so the last
    // stroke is still taken; an empty text, as for the space, gives no strokes and only an
    // advance.
    const std::size_t bar = std::min(all.find('|', from), all.size());
    glyph.strokes.push_back(ParseStroke(all.substr(from, bar - from)));
    from = bar + 1;
  }
  return glyph;
}

// Scales about the glyph's origin, so the smaller letter still starts at x 0 and stands on the
// baseline.
Glyph SmallCaps(const Glyph& capital) {
  Glyph glyph;
  glyph.width = capital.width * kSmallCapsWidth;
  for (const Stroke& stroke : capital.strokes) {
    Stroke small;
    for (const Point& p : stroke) small.push_back({p.x * kSmallCapsWidth, p.y * kSmallCapsHeight});
    glyph.strokes.push_back(std::move(small));
  }
  return glyph;
}

const std::map<char32_t, Glyph>& Glyphs() {
  // The map is a function-local static, built once on the first call; the language makes that
  // initialisation happen once even across threads.
  static const std::map<char32_t, Glyph> glyphs = [] {
    std::map<char32_t, Glyph> all;
    // emplace keeps the first entry when a code comes twice.
    for (const GlyphSource& source : kGlyphs) all.emplace(source.code, ParseGlyph(source));
    // а … я (U+0430 … U+044F) are А … Я (U+0410 …) where no own glyph was given.
    for (char32_t capital = U'А'; capital <= U'Я'; ++capital) {
      // The small letters sit 0x20 above their capitals, so А (U+0410) maps to а (U+0430). The
      // contains check keeps the own glyphs given for а, е, о, р, с, у and х.
      const char32_t small = capital + 0x20;
      if (!all.contains(small)) all.emplace(small, SmallCaps(all.at(capital)));
    }
    return all;
  }();
  return glyphs;
}

const Glyph& GlyphOf(char32_t code) {
  const auto& glyphs = Glyphs();
  const auto found = glyphs.find(code);
  // The fallback glyph "?" is in the table, so this lookup cannot fail.
  return found != glyphs.end() ? found->second : glyphs.at(U'?');
}

// The code points of a UTF-8 text; a byte that starts no valid sequence
// counts as one unknown character.
std::vector<char32_t> CodePoints(std::string_view utf8) {
  std::vector<char32_t> codes;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t extra = 0;
    char32_t code = lead;
    // F0–F7 lead four-byte sequences and keep their low 3 bits. A lead of F8 or above falls into
    // the next branch, but the validity test below rejects it.
    if (lead >= 0xF0 && lead < 0xF8) {
      extra = 3;
      code = lead & 0x07u;
    } else if (lead >= 0xE0) {
      extra = 2;
      code = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
      extra = 1;
      code = lead & 0x1Fu;
    }
    // i + extra < size ensures that every continuation byte the lead promises is present before it
    // is read.
    bool valid = lead < 0x80 || (lead >= 0xC0 && lead < 0xF8 && i + extra < utf8.size());
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    codes.push_back(valid ? code : U'\uFFFD');
    // A bad sequence consumes only its first byte, so the bytes after it are decoded afresh, each
    // as a lead.
    i += valid ? extra + 1 : 1;
  }
  return codes;
}

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
    return;
  }
  // The count of continuation bytes follows from the range of the code. For example, ° (U+00B0)
  // takes 1 and becomes C2 B0: 0xC0 | (0xB0 >> 6), then 0x80 | (0xB0 & 0x3F).
  const int extra = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  constexpr unsigned kLead[] = {0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLead[extra] | (code >> (6 * extra)));
  for (int k = extra - 1; k >= 0; --k) out += static_cast<char>(0x80u | ((code >> (6 * k)) & 0x3Fu));
}

// The strokes of `glyph` whose baseline starts `at` capital heights from
// `origin` along `direction`, its up a quarter turn counter-clockwise.
void AppendGlyph(const Glyph& glyph, Point origin, double at, double height, Point direction,
                 std::vector<Stroke>& out) {
  for (const Stroke& stroke : glyph.strokes) {
    Stroke placed;
    placed.reserve(stroke.size());
    for (const Point& p : stroke) {
      // Both coordinates are scaled by the capital height, and `at` shifts the glyph along the
      // baseline.
      const double along = (at + p.x) * height, up = p.y * height;
      // The up axis is `direction` turned a quarter counter-clockwise, (−dy, dx); for a vertical
      // direction (0, 1) it is (−1, 0), so the tops point towards −x.
      placed.push_back({origin.x + along * direction.x - up * direction.y,
                        origin.y + along * direction.y + up * direction.x});
    }
    out.push_back(std::move(placed));
  }
}

}  // namespace

// Counts the small letters derived from capitals as the face's own, but not the "?" fallback.
bool StrokeFontHas(char32_t code) { return Glyphs().contains(code); }

std::string StrokeFontMissing(std::string_view utf8) {
  std::string missing;
  for (const char32_t code : CodePoints(utf8))
    if (!StrokeFontHas(code)) AppendUtf8(code, missing);
  return missing;
}

double StrokeTextWidth(std::string_view utf8, double height) {
  double width = 0;
  const std::vector<char32_t> codes = CodePoints(utf8);
  // Unknown characters are measured as "?", 0.5 wide, which is also how they are drawn.
  for (const char32_t code : codes) width += GlyphOf(code).width + kStrokeSpacing;
  // Removes the spacing after the last glyph; an empty text stays 0. For example, "Ø530" is 0.72 +
  // 3 × 0.54 + 3 × 0.2 = 2.94, which is 29.4 at height 10.
  if (!codes.empty()) width -= kStrokeSpacing;
  return width * height;
}

std::vector<Stroke> TextStrokes(std::string_view utf8, Point anchor, double height, bool vertical) {
  return TextStrokesAlong(utf8, anchor, height, vertical ? Point{0, 1} : Point{1, 0});
}

std::vector<Stroke> TextStrokesAlong(std::string_view utf8, Point anchor, double height, Point direction) {
  std::vector<Stroke> strokes;
  // Advances in capital heights, the unit AppendGlyph scales by `height`.
  double at = 0;  // along the baseline, in capital heights
  for (const char32_t code : CodePoints(utf8)) {
    const Glyph& glyph = GlyphOf(code);
    AppendGlyph(glyph, anchor, at, height, direction, strokes);
    at += glyph.width + kStrokeSpacing;
  }
  return strokes;
}

std::vector<Stroke> ArcTextStrokes(std::string_view utf8, Point centre, double radius, double middle_deg,
                                   double height) {
  std::vector<Stroke> strokes;
  // Here `at` is a length along the arc, not a count of capital heights. It starts at minus half
  // the text's width, so the text's middle falls on middle_deg.
  double at = -StrokeTextWidth(utf8, height) / 2;  // along the arc from its middle, clockwise
  for (const char32_t code : CodePoints(utf8)) {
    const Glyph& glyph = GlyphOf(code);
    const double half = glyph.width * height / 2;
    // The arc length to the glyph's middle, divided by the radius, gives the angle; it is
    // subtracted because the text reads clockwise. For example, for "AB" at height 5 on radius
    // 100, the first glyph's middle lies 2.15 before the centre, so a = middle + 0.0215 rad.
    const double a = middle_deg * std::numbers::pi / 180 - (at + half) / radius;
    // The clockwise tangent at angle a; its quarter turn counter-clockwise is (cos a, sin a),
    // pointing outwards, which puts the glyph's top away from the centre.
    const Point clockwise{std::sin(a), -std::cos(a)};
    // The glyph stays straight, drawn along the tangent; it starts half its width before the
    // circle point on its own radius, so its middle touches the circle.
    const Point start{centre.x + radius * std::cos(a) - half * clockwise.x,
                      centre.y + radius * std::sin(a) - half * clockwise.y};
    // The start already carries the glyph's position, so `at` is 0 here.
    AppendGlyph(glyph, start, 0, height, clockwise, strokes);
    at += (glyph.width + kStrokeSpacing) * height;
  }
  return strokes;
}

}  // namespace otvod4
