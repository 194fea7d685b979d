// The three file writers: names, the DXF and SVG texts, the PDF's pages and
// tiles, refusals and write errors.
#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "calc/execute.h"
#include "export/dxf_writer.h"
#include "export/layout_files.h"
#include "export/pdf_cutting_plan.h"
#include "export/pdf_template.h"
#include "export/svg_writer.h"
#include "layout/sheet_plan.h"
#include "layout/stroke_font.h"
#include "read_file.h"
#include "requests.h"
#include "temp_dir.h"

namespace otvod4 {
namespace {

ElbowModel Input(const char* d, const char* rsr, const char* s, const char* beta, ElbowShape shape = {}) {
  const ExecuteRequest request = testing::Request(d, rsr, s, beta);
  ElbowParams params;
  const ExecuteOutcome outcome = Execute(request, params);
  EXPECT_EQ(outcome.kind, ExecuteOutcome::Kind::kReport) << outcome.message;
  auto made = LaidOut(DeriveElbow(request, params, outcome.beta_degrees, shape));
  EXPECT_EQ(RefusalOf(made), nullptr);
  return RefusalOf(made) ? ElbowModel{} : std::get<ElbowModel>(made);
}

const PatternLayout& LayoutOf(const ElbowModel& input) { return input.layout; }

TEST(ExportFileName, KeepsTheScriptStemAndAWholeExtension) {
  struct Case {
    const char *d, *rsr, *s, *beta, *ext, *name;
  } cases[] = {
      {"200", "300", "0.5", "60", ".dxf", "200x300x0.5x60.dxf"},
      {"200.0", "300", "0.5", "60", ".pdf", "200.0x300x0.5x60.pdf"},  // as typed
      // 49 characters joined: cut to the 46 a script name keeps before ".scr".
      {"1234567890123", "1234567890123", "1234567890123", "123456", ".svg",
       "1234567890123x1234567890123x1234567890123x1234.svg"},
      // A leading point would hide the file, blanks would split it in a shell.
      {".5", ".5", ".1", "45", ".dxf", "0.5x0.5x0.1x45.dxf"},
      {" 200", "300 ", " 0.5 ", "6 0", ".svg", "200x300x0.5x60.svg"},
      {"+.5", "-.5", "5.", "60", ".pdf", "+0.5x-0.5x5.x60.pdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportFileName(c.d, c.rsr, c.s, c.beta, c.ext), c.name);
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(DxfLabels, TextsStrokesOrNothingOnTheirLayers) {
  const ElbowModel input = Input("530", "800", "3", "90", ElbowShape{5});
  const std::size_t labels = input.layout.labels.size();
  struct Case {
    DxfLabels mode;
    std::size_t texts;
    bool text_layer, engrave_layer;
  } cases[] = {
      {DxfLabels::kText, labels, true, false},
      {DxfLabels::kStrokes, 0, false, true},
      {DxfLabels::kNone, 0, false, false},
  };
  const std::string outlines_only = DxfText(input, DxfLabels::kNone);
  for (const Case& c : cases) {
    const std::string dxf = DxfText(input, c.mode);
    EXPECT_EQ(Count(dxf, "\r\nTEXT\r\n  8\r\n"), c.texts);
    EXPECT_EQ(Count(dxf, "\r\n  7\r\nOpenGostTypeA-Regular\r\n"), c.texts);
    EXPECT_EQ(dxf.find("LAYER\r\n  2\r\nTEXT\r\n") != std::string::npos, c.text_layer);
    EXPECT_EQ(dxf.find("LAYER\r\n  2\r\nENGRAVE\r\n") != std::string::npos, c.engrave_layer);
    EXPECT_EQ(Count(dxf, "  8\r\nENGRAVE\r\n") > 0, c.engrave_layer);
    // One style, named for the stroke-font readers, with a TrueType face for the others.
    EXPECT_NE(dxf.find("  0\r\nSTYLE\r\n  2\r\nOpenGostTypeA-Regular\r\n"), std::string::npos);
    EXPECT_NE(dxf.find("  3\r\narial.ttf\r\n"), std::string::npos);
    EXPECT_EQ(Count(dxf, "  0\r\nSTYLE\r\n"), 1u);
    EXPECT_GE(dxf.size(), outlines_only.size());
  }
}

TEST(DxfLabels, AreNamedTextStrokesAndNone) {
  EXPECT_EQ(DxfLabelsFromName("text"), DxfLabels::kText);
  EXPECT_EQ(DxfLabelsFromName("strokes"), DxfLabels::kStrokes);
  EXPECT_EQ(DxfLabelsFromName("none"), DxfLabels::kNone);
  for (const char* name : {"", "TEXT", "stroke", "lines"})
    EXPECT_EQ(DxfLabelsFromName(name), std::nullopt) << name;
}

// Every character the labels of any layout use has its own glyph, and no
// glyph outgrows the box the labels are placed by.  The rows between them
// bring every text a label or the header can carry: each seam placement
// and side, the allowances, straight ends, match marks, a division count of
// its own, and height labels left out for want of room.
TEST(StrokeFont, DrawsEveryLabelCharacterInsideTheLabelsBox) {
  ElbowShape outer{12};
  outer.seams = SeamPlacement::kOuter;
  outer.seam_allowance = 5;
  outer.joint_allowance = 2.5;
  const ElbowShape side{.segments = 3, .seams = SeamPlacement::kSide};
  const ElbowShape angle{.segments = 6, .seams = SeamPlacement::kAngle, .seam_angle = 45};
  const ElbowShape ends{.segments = 4,
                        .seams = SeamPlacement::kInner,
                        .tangent_in = 50,
                        .tangent_out = 25.5,
                        .divisions = kAutoDivisions,
                        .marks = MatchMarks::kTicks};
  const ElbowShape notches{.segments = 5, .divisions = 16, .marks = MatchMarks::kNotches};
  const ElbowModel inputs[] = {
      Input("530", "800", "3", "90", ElbowShape{5}),   Input("100", "200", "1", "45", outer),
      Input("200", "300", "0.5", "60", ElbowShape{2}), Input("219", "300", "4", "90", side),
      Input("325", "500", "6", "60", angle),           Input("159", "250", "4.5", "30", ends),
      Input("426", "600", "8", "45", notches),         Input("20", "30", "1", "15", ElbowShape{12})};
  bool some_omitted = false;
  for (const ElbowModel& input : inputs) {
    some_omitted = some_omitted || input.layout.omitted_labels > 0;
    for (const TextLabel& label : input.layout.labels) {
      EXPECT_EQ(StrokeFontMissing(label.text), "") << label.text;
      EXPECT_LE(StrokeTextWidth(label.text, label.height), TextWidth(label.text, label.height) + 1e-9)
          << label.text;
      const Box box = TextBox(label.text, label.anchor, label.height, label.vertical);
      for (const Stroke& stroke : TextStrokes(label.text, label.anchor, label.height, label.vertical))
        for (const Point& p : stroke) {
          // Along the baseline the box holds the text; across it, accents may rise a fifth higher.
          const double slack = 0.2 * label.height + 1e-9;
          EXPECT_TRUE(p.x >= box.x0 - slack && p.x <= box.x1 + slack && p.y >= box.y0 - slack &&
                      p.y <= box.y1 + slack)
              << label.text << " at " << p.x << ", " << p.y;
        }
    }
  }
  EXPECT_TRUE(some_omitted) << "no row leaves a height label out";
}

TEST(StrokeFont, NamesTheCharactersItHasNoGlyphFor) {
  const struct {
    const char* text;
    const char* missing;
  } cases[] = {
      {"", ""},
      {"Rср = 800  Beta = 60°  Ø530 ± 0.5", ""},
      {"ЁЖЩЪЫЬЭЮЯ ёжщъыьэюя «»–—×", ""},
      {"h1\u2026h7", "\u2026"},                                      // an ellipsis
      {"\xE2\x9C\x93 ok \xE2\x9C\x93", "\xE2\x9C\x93\xE2\x9C\x93"},  // check marks, in order
      {"\xFF"
       "A\xC3",
       "\xEF\xBF\xBD\xEF\xBF\xBD"},  // bytes that start no character: U+FFFD
      {"\U0001F600", "\U0001F600"},  // beyond the basic plane
  };
  for (const auto& c : cases) EXPECT_EQ(StrokeFontMissing(c.text), c.missing) << c.text;
}

TEST(StrokeFont, SetsGlyphsSideBySideAndDrawsUnknownCharactersAsAQuestionMark) {
  EXPECT_DOUBLE_EQ(StrokeTextWidth("", 5), 0);
  EXPECT_DOUBLE_EQ(StrokeTextWidth("I", 5), 0);
  EXPECT_DOUBLE_EQ(StrokeTextWidth("II", 5), kStrokeSpacing * 5);
  EXPECT_DOUBLE_EQ(StrokeTextWidth("\xE2\x9C\x93", 1), StrokeTextWidth("?", 1));  // a check mark
  EXPECT_DOUBLE_EQ(StrokeTextWidth("\xFF", 1), StrokeTextWidth("?", 1));          // no UTF-8 at all
  // "I" is one stroke from the baseline up the capital height; turned, it runs along −x.
  const auto flat = TextStrokes("I", {10, 20}, 5, false);
  ASSERT_EQ(flat.size(), 1u);
  ASSERT_EQ(flat[0].size(), 2u);
  EXPECT_DOUBLE_EQ(flat[0][1].x, 10);
  EXPECT_DOUBLE_EQ(flat[0][1].y, 25);
  const auto turned = TextStrokes("II", {10, 20}, 5, true);
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_DOUBLE_EQ(turned[0][1].x, 5);
  EXPECT_DOUBLE_EQ(turned[1][0].y, 20 + kStrokeSpacing * 5);
}

// A direction turns the level text about its anchor; the level and the
// turned text are its two quarter turns, to the last bit.
TEST(StrokeFont, SetsTextAlongAnyDirection) {
  const Point anchor{3, 4};
  const double c = std::sqrt(0.5);
  const auto level = TextStrokes("AB", anchor, 2, false);
  const auto turned = TextStrokes("AB", anchor, 2, true);
  const auto along_x = TextStrokesAlong("AB", anchor, 2, {1, 0});
  const auto along_y = TextStrokesAlong("AB", anchor, 2, {0, 1});
  const auto slanted = TextStrokesAlong("AB", anchor, 2, {c, c});
  ASSERT_EQ(level.size(), 4u);
  ASSERT_EQ(along_x.size(), level.size());
  ASSERT_EQ(along_y.size(), level.size());
  ASSERT_EQ(slanted.size(), level.size());
  for (std::size_t i = 0; i < level.size(); ++i) {
    ASSERT_EQ(slanted[i].size(), level[i].size());
    for (std::size_t k = 0; k < level[i].size(); ++k) {
      EXPECT_EQ(along_x[i][k].x, level[i][k].x);
      EXPECT_EQ(along_x[i][k].y, level[i][k].y);
      EXPECT_EQ(along_y[i][k].x, turned[i][k].x);
      EXPECT_EQ(along_y[i][k].y, turned[i][k].y);
      const double dx = level[i][k].x - anchor.x, dy = level[i][k].y - anchor.y;
      EXPECT_NEAR(slanted[i][k].x, anchor.x + (dx - dy) * c, 1e-12);
      EXPECT_NEAR(slanted[i][k].y, anchor.y + (dx + dy) * c, 1e-12);
    }
  }
}

// On an arc every glyph stands upright on its own radius, the text read
// clockwise and centred on its middle angle, the glyphs as far apart along
// the arc as on a straight line.
TEST(StrokeFont, SetsTextOnAnArcGlyphByGlyph) {
  const Point centre{10, -5};
  const double r = 40, h = 4;
  const auto on = [&](double degrees, double radius) {
    const double a = degrees * std::numbers::pi / 180;
    return Point{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
  };
  // "I" is a piece of its radius, from the baseline circle up one capital height.
  const auto bars = ArcTextStrokes("III", centre, r, 30, h);
  ASSERT_EQ(bars.size(), 3u);
  const double step = kStrokeSpacing * h / r * 180 / std::numbers::pi;
  for (std::size_t k = 0; k < bars.size(); ++k) {
    const double degrees = 30 + step * (1 - static_cast<double>(k));  // the first glyph counter-clockwise
    ASSERT_EQ(bars[k].size(), 2u);
    for (const auto& [p, radius] : {std::pair{bars[k][0], r}, std::pair{bars[k][1], r + h}}) {
      EXPECT_NEAR(p.x, on(degrees, radius).x, 1e-9) << k;
      EXPECT_NEAR(p.y, on(degrees, radius).y, 1e-9) << k;
    }
  }
  // A glyph with a width has its middle on the radius of the middle angle.
  const auto dash = ArcTextStrokes("-", centre, r, 60, h);
  ASSERT_EQ(dash.size(), 1u);
  const Point a = dash[0].front(), b = dash[0].back();
  EXPECT_NEAR(std::hypot(a.x - centre.x, a.y - centre.y), std::hypot(b.x - centre.x, b.y - centre.y), 1e-9);
  EXPECT_NEAR(std::atan2((a.y + b.y) / 2 - centre.y, (a.x + b.x) / 2 - centre.x) * 180 / std::numbers::pi, 60,
              1e-9);
  EXPECT_LT(a.x, b.x);  // read clockwise: from the left at the top
}

TEST(LayoutFileStem, CarriesEveryShapeFieldThatDiffersFromItsDefault) {
  struct Case {
    ElbowShape shape;
    const char* stem;
  } cases[] = {
      {{}, "530x800x3x90"},
      {{4, SeamPlacement::kAlternate, 0, 0}, "530x800x3x90"},
      {{5}, "530x800x3x90-n5"},
      {{5, SeamPlacement::kAlternate, 5, 2}, "530x800x3x90-n5-s5-j2"},
      {{2, SeamPlacement::kInner, 0, 0}, "530x800x3x90-n2-inner"},
      {{12, SeamPlacement::kOuter, 7.5, 0.25}, "530x800x3x90-n12-outer-s7.5-j0.25"},
      {{4, SeamPlacement::kAlternate, 0, 50}, "530x800x3x90-j50"},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutFileStem("530", "800", "3", "90", c.shape), c.stem);
  // The texts' part is the script's stem, cut as it is.
  EXPECT_EQ(LayoutFileStem("1234567890123", "1234567890123", "1234567890123", "123456", ElbowShape{3}),
            "1234567890123x1234567890123x1234567890123x1234-n3");
  EXPECT_EQ(LayoutFileName(Input("530", "800", "3", "90", ElbowShape{5}), ".dxf"), "530x800x3x90-n5.dxf");
}

TEST(LayoutFilesOf, NameTheFilesOfTheFormatsInTheOrderTheyAreWritten) {
  const ElbowModel input = Input("530", "800", "3", "90");
  const Tiling tiles = TileLayout(input.layout, Paper::kA4);
  SheetPlan two_sheets;
  two_sheets.sheets.resize(2);
  struct Case {
    LayoutFormats formats;
    bool with_tiles;
    const SheetPlan* sheets;
    std::vector<std::string> names;
  } cases[] = {
      {{true, true, true}, true, nullptr, {"s.dxf", "s.pdf", "s.svg"}},
      {{true, false, true}, true, nullptr, {"s.dxf", "s.svg"}},
      {{false, true, false}, false, nullptr, {}},  // no tiling, no PDF
      {{true, true, true},
       true,
       &two_sheets,
       {"s-sheet1.dxf", "s-sheet1.svg", "s-sheet2.dxf", "s-sheet2.svg", "s.pdf"}},
      {{false, false, true}, true, &two_sheets, {"s-sheet1.svg", "s-sheet2.svg"}},
      {{false, true, false}, true, &two_sheets, {"s.pdf"}},
  };
  for (const Case& c : cases) {
    LayoutSources sources;
    sources.input = &input;
    sources.tiles = c.with_tiles ? &tiles : nullptr;
    sources.sheets = c.sheets;
    std::vector<std::string> names;
    for (const LayoutFile& file : LayoutFilesOf("s", c.formats, sources)) names.push_back(file.path);
    EXPECT_EQ(names, c.names);
  }
}

TEST(DxfText, IsR12InMillimetresWithClosedPolylinesOnTheirLayersAndNoSpline) {
  const ElbowModel input = Input("530", "800", "3", "90", ElbowShape{5});
  const std::string dxf = DxfText(input);
  ASSERT_FALSE(dxf.empty());
  EXPECT_EQ(dxf.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"
                      "  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_1251\r\n",
                      0),
            0u);
  EXPECT_NE(dxf.find("  9\r\n$INSUNITS\r\n 70\r\n4\r\n  9\r\n$MEASUREMENT\r\n 70\r\n1\r\n"),
            std::string::npos);
  EXPECT_TRUE(dxf.ends_with("  0\r\nEOF\r\n"));
  EXPECT_EQ(dxf.find("SPLINE"), std::string::npos);
  for (const char* layer : {"I-1", "II-1", "II-2", "II-3", "I-2"}) {
    EXPECT_NE(dxf.find("  0\r\nPOLYLINE\r\n  8\r\n" + std::string(layer) + "\r\n 66\r\n1\r\n"),
              std::string::npos)
        << layer;
  }
  // Five closed outlines, and the type-II centre lines as LINEs.
  std::size_t closed = 0;
  for (std::size_t at = dxf.find("POLYLINE"); at != std::string::npos; at = dxf.find("POLYLINE", at + 1))
    closed += dxf.compare(dxf.find(" 70\r\n", at), 8, " 70\r\n1\r\n") == 0;
  EXPECT_EQ(closed, 5u);
  EXPECT_NE(dxf.find("\r\nA = 137.97  B = 1655.62\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("\r\nD = 530  Rsr = 800  S = 3  Beta = 90\r\n"), std::string::npos);
  // Cyrillic in code page 1251: "звено 2 из 5, шов снаружи".
  EXPECT_NE(dxf.find("\xE7\xE2\xE5\xED\xEE 2 \xE8\xE7 5, \xF8\xEE\xE2 \xF1\xED\xE0\xF0\xF3\xE6\xE8"),
            std::string::npos);
}

// Under a Russian locale the C library writes a decimal comma; the files
// must not change.
TEST(ExportTexts, DoNotDependOnTheCLocale) {
  const ElbowModel input = Input("200", "300", "0.5", "60");
  const std::string dxf = DxfText(input);
  const std::string svg = SvgText(input);
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr)
      << "the ru_RU.UTF-8 locale is not installed (tools/install-deps.sh generates it)";
  const std::string dxf_ru = DxfText(input);
  const std::string svg_ru = SvgText(input);
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(dxf_ru, dxf);
  EXPECT_EQ(svg_ru, svg);
  for (std::size_t at = dxf.find(','); at != std::string::npos; at = dxf.find(',', at + 1))
    EXPECT_EQ(dxf[at + 1], ' ') << "a decimal comma at " << at;
}

double Attribute(const std::string& text, const std::string& name) {
  const std::size_t at = text.find(name + "=\"");
  if (at == std::string::npos) return -1;
  const char* begin = text.data() + at + name.size() + 2;
  double value = -1;
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

TEST(SvgText, HasTheSheetSizeInMillimetresAndOneUnitPerMillimetre) {
  for (const ElbowModel& input : {Input("200", "300", "0.5", "60"), Input("530", "800", "3", "90")}) {
    const PatternLayout layout = LayoutOf(input);
    const std::string svg = SvgText(input);
    EXPECT_NEAR(Attribute(svg, "width"), layout.width, 1e-3);
    EXPECT_NEAR(Attribute(svg, "height"), layout.height, 1e-3);
    const std::size_t w = svg.find("width=\"");
    EXPECT_EQ(svg.substr(svg.find('"', w + 7) - 2, 2), "mm");
    EXPECT_NE(svg.find("viewBox=\"0 0 " + svg.substr(w + 7, svg.find("mm", w) - w - 7) + " "),
              std::string::npos);
    for (const char* id : {"I-1", "II-1", "II-2", "I-2"}) {
      EXPECT_NE(svg.find("<path id=\"" + std::string(id) + "\""), std::string::npos) << id;
    }
  }
}

// Page sizes as cairo writes them: "/MediaBox [ 0 0 W H ]" in points.
std::vector<std::pair<double, double>> MediaBoxes(const std::string& pdf) {
  std::vector<std::pair<double, double>> boxes;
  const std::string key = "/MediaBox [";
  for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
    double v[4] = {};
    const char* p = pdf.data() + at + key.size();
    const char* end = pdf.data() + pdf.size();
    for (double& x : v) {
      while (p < end && *p == ' ') ++p;
      p = std::from_chars(p, end, x).ptr;
    }
    boxes.emplace_back((v[2] - v[0]) * 25.4 / 72, (v[3] - v[1]) * 25.4 / 72);
  }
  return boxes;
}

struct PaperCase {
  Paper paper;
  double width, height;  // 0: a roll, as long as the layout needs
};
const PaperCase kPaperCases[] = {{Paper::kA4, 210, 297},    {Paper::kA3, 297, 420},
                                 {Paper::kA2, 420, 594},    {Paper::kA1, 594, 841},
                                 {Paper::kA0, 841, 1189},   {Paper::kLetter, 215.9, 279.4},
                                 {Paper::kRoll610, 610, 0}, {Paper::kRoll914, 914, 0}};

TEST(PdfBytes, EveryPageHasThePaperSize) {
  const ElbowModel input = Input("530", "800", "3", "90");
  for (const PaperCase& c : kPaperCases) {
    const PaperSize paper = PaperSizeOf(c.paper);
    SCOPED_TRACE(paper.name);
    EXPECT_EQ(PaperFromName(paper.name), c.paper);
    const OrRefusal<std::string> made = PdfBytes(input, c.paper);
    ASSERT_EQ(RefusalOf(made), nullptr);
    const std::string& pdf = std::get<std::string>(made);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    const Tiling plan = TileLayout(LayoutOf(input), c.paper);
    const auto boxes = MediaBoxes(pdf);
    ASSERT_EQ(static_cast<int>(boxes.size()), plan.page_count());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const auto [w, h] = boxes[i];
      if (c.height == 0) {
        // A roll: its width across, the tiles as long as the layout.
        EXPECT_NEAR(w, c.width, 0.5);
        if (i > 0) {
          EXPECT_NEAR(h, LayoutOf(input).height + 2 * kPageMargin + kRulerBand, 0.5);
        }
        continue;
      }
      const double pw = plan.landscape ? c.height : c.width;
      const double ph = plan.landscape ? c.width : c.height;
      EXPECT_NEAR(w, pw, 0.5);
      EXPECT_NEAR(h, ph, 0.5);
    }
  }
  // A plan it cannot print is said, not handed on as an empty document.
  const OrRefusal<std::string> refused = PdfBytes(input, Paper::kA4, kMaxTileOverlap + 1);
  ASSERT_NE(RefusalOf(refused), nullptr);
  EXPECT_EQ(*RefusalOf(refused), TilingRefusal(TileLayout(LayoutOf(input), Paper::kA4, kMaxTileOverlap + 1)));
  EXPECT_FALSE(RefusalOf(refused)->message.empty());
  EXPECT_EQ(PaperFromName("ROLL-914"), Paper::kRoll914);
  EXPECT_EQ(PaperFromName("B5"), std::nullopt);
}

// A long write reports every page as it is drawn and stops when asked,
// handing on no partial document and leaving no file.
TEST(PdfBytes, ReportsEachPageAndStopsWhenCancelled) {
  const ElbowModel input = Input("530", "800", "3", "90");
  const Tiling plan = TileLayout(LayoutOf(input), Paper::kA4);
  ASSERT_GT(plan.page_count(), 3);
  std::vector<std::pair<int, int>> seen;
  PdfExtras extras;
  extras.progress = [&](int page, int pages) { seen.emplace_back(page, pages); };
  ASSERT_EQ(RefusalOf(PdfBytes(input, plan, extras)), nullptr);
  ASSERT_EQ(static_cast<int>(seen.size()), plan.page_count());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], std::make_pair(static_cast<int>(i) + 1, plan.page_count()));
  }

  std::atomic<bool> cancel = false;
  int last = 0;
  extras.cancel = &cancel;
  extras.progress = [&](int page, int) {
    last = page;
    if (page == 2) cancel = true;
  };
  const OrRefusal<std::string> stopped = PdfBytes(input, plan, extras);
  ASSERT_NE(RefusalOf(stopped), nullptr);
  EXPECT_EQ(*RefusalOf(stopped), (Refusal{kPdfCancelledMessage, RefusalKind::kCancelled}));
  EXPECT_EQ(last, 2);

  const otvod4::testing::TempDir dir;
  const std::string path = dir.File("cancelled.pdf");
  const auto failure = WritePdf(path, input, plan, extras);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->reason, kPdfCancelledMessage);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

JobElbow JobOf(const ElbowModel& input, int quantity) {
  JobElbow e;
  e.stem = "elbow";
  e.params = input.params;
  e.results = input.results;
  e.shape = input.layout.shape;
  e.quantity = quantity;
  return e;
}

// With a cutting plan a page a stock sheet follows the cover on the cover's
// paper, every page is reported with the plan's pages counted, and the
// plan's pages count in the page limit.
TEST(PdfCuttingPlan, PagesFollowTheCoverAndCountInThePageLimit) {
  ElbowShape shape;
  shape.segments = 5;
  const ElbowModel input = Input("530", "800", "3", "90", shape);
  SheetOptions options;
  options.sheet = {1500, 6000};
  options.nest_seconds = 0.2;
  const OrRefusal<SheetPlan> planned = PlanSheets({JobOf(input, 4)}, options);
  ASSERT_EQ(RefusalOf(planned), nullptr);
  const SheetPlan& sheets = std::get<SheetPlan>(planned);
  ASSERT_GE(sheets.sheets.size(), 2u);
  for (const Paper paper : {Paper::kA4, Paper::kRoll914}) {
    SCOPED_TRACE(PaperSizeOf(paper).name);
    const Tiling plan = TileLayout(LayoutOf(input), paper);
    const int pages = plan.page_count() + static_cast<int>(sheets.sheets.size());
    PdfExtras extras;
    extras.sheets = &sheets;
    int reported = 0;
    extras.progress = [&](int page, int of) {
      EXPECT_EQ(page, ++reported);
      EXPECT_EQ(of, pages);
    };
    const OrRefusal<std::string> made = PdfBytes(input, plan, extras);
    ASSERT_EQ(RefusalOf(made), nullptr);
    EXPECT_EQ(reported, pages);
    const auto boxes = MediaBoxes(std::get<std::string>(made));
    ASSERT_EQ(static_cast<int>(boxes.size()), pages);
    for (std::size_t i = 1; i <= sheets.sheets.size(); ++i) EXPECT_EQ(boxes[i], boxes[0]) << i;
    EXPECT_NEAR(boxes.back().second, plan.page.height, 0.5);
  }

  SheetPlan many = sheets;
  const Tiling plan = TileLayout(LayoutOf(input), Paper::kA4);
  many.sheets.resize(static_cast<std::size_t>(kMaxPdfPages - plan.page_count()), sheets.sheets.back());
  PdfExtras extras;
  extras.sheets = &many;
  EXPECT_EQ(WithPlanPages(plan, many.sheets.size()).page_count(), kMaxPdfPages);
  EXPECT_EQ(RefusalOf(PdfBytes(input, plan, extras)), nullptr);
  many.sheets.push_back(sheets.sheets.back());
  const OrRefusal<std::string> refused = PdfBytes(input, plan, extras);
  ASSERT_NE(RefusalOf(refused), nullptr);
  // The template alone fits: the plan's pages, which no paper shrinks, are the cause.
  EXPECT_EQ(RefusalOf(refused)->message,
            "шаблон занял бы больше 500 листов A4: страниц раскроя на листах — 444 (по одной на лист); "
            "разделите задание на части или запишите PDF без раскроя на листах");
}

struct PlatesCase {
  const char* name;
  const char* d;
  double tangent_in;
  SheetSize sheet;
  const char* text;
  int divisions = kDefaultDivisions;
};

// The cover's assembly order names the plates of every piece rolled from
// several and where their seams stand round the pipe, and a straight end
// cut apart.
TEST(PdfCuttingPlan, AssemblyOrderNamesThePlatesAndTheirSeams) {
  const PlatesCase cases[] = {
      {"whole", "530", 0, {1500, 6000}, ""},
      {"plates",
       "1020",
       0,
       {1500, 3000},
       "I-1 = I-1а + I-1б, продольные швы на 0° и 180°; II-1 = II-1а + II-1б, продольные швы на 210° и 30°; "
       "II-2 = II-2а + II-2б, продольные швы на 0° и 180°; I-2 = I-2а + I-2б, продольные швы на 210° и 30°"},
      {"straight_end_apart",
       "530",
       2900,
       {1500, 3000},
       "прямой участок I-1 отдельной деталью I-1 патрубок: I-1 патрубок = I-1 патрубок а + I-1 патрубок б, "
       "продольные швы на 30° и 210°"},
      // 64 divisions: the cuts stand on their lines, 5.625° apart.
      {"auto_divisions",
       "1020",
       0,
       {1500, 3000},
       "I-1 = I-1а + I-1б, продольные швы на 0° и 180°; II-1 = II-1а + II-1б, продольные швы на 185.63° и "
       "5.63°; "
       "II-2 = II-2а + II-2б, продольные швы на 0° и 180°; I-2 = I-2а + I-2б, продольные швы на 185.63° и "
       "5.63°",
       kAutoDivisions},
  };
  for (const PlatesCase& c : cases) {
    ElbowShape shape;
    shape.tangent_in = c.tangent_in;
    shape.divisions = c.divisions;
    const ElbowModel input = Input(c.d, "1500", "10", "90", shape);
    SheetPlan plan;
    plan.options.sheet = c.sheet;
    plan.elbows = {JobOf(input, 2)};
    auto pieces = JobPieces(plan.elbows, plan.options);
    ASSERT_EQ(RefusalOf(pieces), nullptr) << c.name;
    plan.pieces = std::get<std::vector<CutPiece>>(pieces);
    EXPECT_EQ(PlatesAssemblyText(plan, 0), c.text) << c.name;
  }
}

TEST(PageCountText, UsesTheRussianPluralForms) {
  const std::pair<int, const char*> cases[] = {{1, "1 лист"},       {2, "2 листа"},   {5, "5 листов"},
                                               {11, "11 листов"},   {21, "21 лист"},  {22, "22 листа"},
                                               {112, "112 листов"}, {101, "101 лист"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(PageCountText(n), text);
}

// Whether any part of a piece lies in the area, by sampling it every few
// millimetres: independent of the plan's exact clipping.
bool SampledShowsAPiece(const PatternLayout& layout, const Rect& a) {
  const int n = 40;
  for (const PatternPiece& piece : layout.pieces) {
    for (const Point& p : piece.outline)
      if (p.x >= a.x0 && p.x <= a.x1 && p.y >= a.y0 && p.y <= a.y1) return true;
    for (int i = 0; i <= n; ++i) {
      for (int k = 0; k <= n; ++k) {
        const double x = a.x0 + (a.x1 - a.x0) * i / n, y = a.y0 + (a.y1 - a.y0) * k / n;
        bool inside = false;
        const auto& v = piece.outline;
        for (std::size_t s = 0, t = v.size() - 1; s < v.size(); t = s++) {
          if ((v[s].y > y) != (v[t].y > y) &&
              x < (v[t].x - v[s].x) * (y - v[s].y) / (v[t].y - v[s].y) + v[s].x)
            inside = !inside;
        }
        if (inside) return true;
      }
    }
  }
  return false;
}

// A 1020 mm elbow with all seams inside, whose pieces do not nest, leaves
// whole sheets of the grid on A4 without a piece: they are not printed, and
// every printed one shows a piece.
TEST(TileLayout, PrintsNoSheetWithoutAPiece) {
  const ElbowModel input = Input("1020", "1500", "10", "90", ElbowShape{4, SeamPlacement::kInner});
  const Tiling plan = TileLayout(LayoutOf(input), Paper::kA4);
  EXPECT_LT(static_cast<int>(plan.tiles.size()), plan.rows * plan.columns);
  int blank = 0;
  const double w = plan.page.window.x1 - plan.page.window.x0, h = plan.page.window.y1 - plan.page.window.y0;
  for (int r = 0; r < plan.rows; ++r) {
    for (int c = 0; c < plan.columns; ++c) {
      Rect a;
      a.x0 = c * (w - plan.overlap);
      a.x1 = a.x0 + w;
      a.y1 = LayoutOf(input).height - r * (h - plan.overlap);
      a.y0 = a.y1 - h;
      const bool printed = std::any_of(plan.tiles.begin(), plan.tiles.end(),
                                       [&](const Tile& t) { return t.row == r + 1 && t.column == c + 1; });
      const bool shows = SampledShowsAPiece(LayoutOf(input), a);
      EXPECT_EQ(printed, shows) << "R" << r + 1 << "-C" << c + 1;
      blank += !shows;
    }
  }
  EXPECT_GT(blank, 0);
}

bool Inside(const Point& p, const Rect& r) {
  return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The tiles cover every outline, neighbours share exactly `overlap`, and
// the check bars measure 100 mm inside the page, clear of the window.
TEST(TileLayout, CoverEveryOutlineWithTheOverlapAsSet) {
  const ElbowModel inputs[] = {Input("200", "300", "0.5", "60"),
                               Input("530", "800", "3", "90", ElbowShape{7}), Input("20", "20", "1", "15")};
  for (const ElbowModel& input : inputs) {
    const PatternLayout& layout = LayoutOf(input);
    for (const PaperCase& c : kPaperCases) {
      for (double overlap : {0.0, 10.0, 25.0}) {
        SCOPED_TRACE(input.d + " " + PaperSizeOf(c.paper).name + " overlap " + std::to_string(overlap));
        const Tiling plan = TileLayout(layout, c.paper, overlap);
        ASSERT_LE(static_cast<int>(plan.tiles.size()), plan.rows * plan.columns);
        const Rect& window = plan.page.window;
        const double ww = window.x1 - window.x0, wh = window.y1 - window.y0;
        for (std::size_t i = 0; i < plan.tiles.size(); ++i) {
          const Tile& t = plan.tiles[i];
          EXPECT_EQ(t.label, "R" + std::to_string(t.row) + "-C" + std::to_string(t.column));
          EXPECT_NEAR(t.area.x1 - t.area.x0, ww, 1e-9);
          EXPECT_NEAR(t.area.y1 - t.area.y0, wh, 1e-9);
          // Neighbours in the grid share the overlap.
          EXPECT_NEAR(t.area.x0, (t.column - 1) * (ww - overlap), 1e-9);
          EXPECT_NEAR(layout.height - t.area.y1, (t.row - 1) * (wh - overlap), 1e-6);
        }
        for (const PatternPiece& piece : layout.pieces) {
          for (const Point& p : piece.outline) {
            bool covered = false;
            for (const Tile& t : plan.tiles) covered = covered || Inside(p, t.area);
            ASSERT_TRUE(covered) << piece.name << " at " << p.x << ", " << p.y;
          }
        }
        for (const PageFrame& f : {plan.page, plan.cover}) {
          EXPECT_LE(f.window.x1, f.width - kPageMargin);
          EXPECT_LE(f.window.y1, f.height - kPageMargin);
          for (const Rect& bar : {f.horizontal_bar, f.vertical_bar}) {
            EXPECT_FALSE(Overlaps(bar, f.window));
            EXPECT_GE(bar.x0, kPageMargin);
            EXPECT_GE(bar.y0, kPageMargin);
          }
          EXPECT_DOUBLE_EQ(f.horizontal_bar.x1 - f.horizontal_bar.x0, kCheckBarLength);
          EXPECT_DOUBLE_EQ(f.vertical_bar.y1 - f.vertical_bar.y0, kCheckBarLength);
        }
      }
    }
  }
}

TEST(ExportWriters, RefuseWhatCannotBeLaidOutBeforeWriting) {
  const ElbowModel input = Input("200", "300", "0.5", "60");
  for (double overlap : {-1.0, 60.0}) {
    ASSERT_TRUE(PdfRefusal(input.layout, Paper::kA4, overlap).has_value());
    EXPECT_EQ(PdfRefusal(input.layout, Paper::kA4, overlap)->message,
              "перекрытие листов должно быть от 0 до 50 мм");
  }
  const ElbowModel huge = Input("3000", "5000", "10", "90");  // about 1900 A4 pages
  EXPECT_GT(TileLayout(huge.layout, Paper::kA4).page_count(), kMaxPdfPages);
  ASSERT_TRUE(PdfRefusal(huge.layout, Paper::kA4).has_value());
  EXPECT_EQ(PdfRefusal(huge.layout, Paper::kA4)->message,
            "шаблон занял бы больше 500 листов A4: выберите бумагу больше");
  EXPECT_FALSE(PdfRefusal(huge.layout, Paper::kRoll914).has_value());
  const auto error = WritePdf("no-such-folder/x.pdf", huge, Paper::kA4);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->path, "no-such-folder/x.pdf");
  EXPECT_EQ(error->reason, PdfRefusal(huge.layout, Paper::kA4)->message);

  // An input the layout refuses never becomes an ElbowModel.
  const ExecuteRequest request = testing::Request("200", "300", "0.5", "60");
  ElbowParams params;
  const ExecuteOutcome outcome = Execute(request, params);
  const auto refused = LaidOut(DeriveElbow(request, params, outcome.beta_degrees, ElbowShape{1}));
  ASSERT_NE(RefusalOf(refused), nullptr);
  EXPECT_EQ(RefusalOf(refused)->message, "число звеньев должно быть целым от 2 до 12");

  // A writer given a layout fails only on output.
  const std::string path = "no-such-folder/x.dxf";
  for (const auto& e : {WriteDxf(path, input), WriteSvg(path, input), WritePdf(path, input, Paper::kA4)}) {
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->path, path);
    EXPECT_FALSE(e->reason.empty());
  }
}

TEST(ExportWriters, WriteTheTextsTheyReturn) {
  const ElbowModel input = Input("200", "300", "0.5", "60");
  const std::string dir = ::testing::TempDir();
  const auto read = testing::ReadFile;
  ASSERT_FALSE(WriteDxf(dir + "t.dxf", input).has_value());
  ASSERT_FALSE(WriteSvg(dir + "t.svg", input).has_value());
  ASSERT_FALSE(WritePdf(dir + "t.pdf", input, Paper::kLetter).has_value());
  EXPECT_EQ(read(dir + "t.dxf"), DxfText(input));
  EXPECT_EQ(read(dir + "t.svg"), SvgText(input));
  const std::string pdf = read(dir + "t.pdf");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
  for (const char* name : {"t.dxf", "t.svg", "t.pdf"}) std::remove((dir + name).c_str());
}

}  // namespace
}  // namespace otvod4

namespace otvod4 {
namespace {

std::string ReadTestData(const std::string& name) {
  return testing::ReadFile(std::string(OTVOD4_TEST_DATA) + "/" + name);
}

// A change in what the cutting files say must be explained, or reverted.
TEST(ExportTexts, WholeFilesAreUnchanged) {
  const ElbowModel input = Input("200", "300", "0.5", "60");
  EXPECT_EQ(DxfText(input), ReadTestData("200x300x0.5x60.dxf"));
  EXPECT_EQ(SvgText(input), ReadTestData("200x300x0.5x60.svg"));
}

}  // namespace
}  // namespace otvod4
