// The three file writers: names, the DXF and SVG texts, the PDF's pages and
// tiles, refusals and write errors.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/execute.h"
#include "export/dxf_writer.h"
#include "export/pdf_template.h"
#include "export/svg_writer.h"
#include "read_file.h"
#include "requests.h"

namespace otvod4 {
namespace {

ExportInput Input(const char* d, const char* rsr, const char* s, const char* beta) {
  const ExecuteRequest request = testing::Request(d, rsr, s, beta);
  ElbowParams params;
  const ExecuteOutcome outcome = Execute(request, params);
  EXPECT_EQ(outcome.kind, ExecuteOutcome::Kind::kReport) << outcome.message;
  return MakeExportInput(request, params, outcome);
}

PatternLayout LayoutOf(const ExportInput& input) {
  return BuildPatternLayout(input.params, input.results.dev);
}

TEST(ExportFileName, KeepsTheScriptStemAndAWholeExtension) {
  struct Case {
    const char *d, *rsr, *s, *beta, *ext, *name;
  } cases[] = {
      {"200", "300", "0.5", "60", ".dxf", "200x300x0.5x60.dxf"},
      {"200.0", "300", "0.5", "60", ".pdf", "200.0x300x0.5x60.pdf"},  // as typed
      // 49 characters joined: cut to the 46 a script name keeps before ".scr".
      {"1234567890123", "1234567890123", "1234567890123", "123456", ".svg",
       "1234567890123x1234567890123x1234567890123x1234.svg"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportFileName(c.d, c.rsr, c.s, c.beta, c.ext), c.name);
}

TEST(DxfText, IsAsciiR12WithClosedPolylinesOnTheirLayersAndNoSpline) {
  const ExportInput input = Input("200", "300", "0.5", "60");
  const std::string dxf = DxfText(input);
  ASSERT_FALSE(dxf.empty());
  EXPECT_EQ(dxf.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n", 0), 0u);
  EXPECT_TRUE(dxf.ends_with("  0\r\nEOF\r\n"));
  EXPECT_EQ(dxf.find("SPLINE"), std::string::npos);
  for (char c : dxf) ASSERT_TRUE(static_cast<unsigned char>(c) < 128) << "non-ASCII byte";
  for (const char* layer : {"I-1", "I-2", "II-1", "II-2"}) {
    EXPECT_NE(dxf.find("  0\r\nPOLYLINE\r\n  8\r\n" + std::string(layer) + "\r\n 66\r\n1\r\n"),
              std::string::npos)
        << layer;
  }
  // Every polyline is closed (flag 1), and there are exactly four.
  std::size_t polylines = 0;
  for (std::size_t at = dxf.find("POLYLINE"); at != std::string::npos; at = dxf.find("POLYLINE", at + 1)) {
    ++polylines;
    EXPECT_NE(dxf.find(" 70\r\n1\r\n", at), std::string::npos);
  }
  EXPECT_EQ(polylines, 4u);
  EXPECT_NE(dxf.find("\r\nA = 52.23  B = 626.75\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("\r\nD = 200  Rsr = 300  S = 0.5  Beta = 60\r\n"), std::string::npos);
}

// Under a Russian locale the C library writes a decimal comma; the files
// must not change.
TEST(ExportTexts, DoNotDependOnTheCLocale) {
  const ExportInput input = Input("200", "300", "0.5", "60");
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
  EXPECT_EQ(dxf.find(','), std::string::npos);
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
  for (const ExportInput& input : {Input("200", "300", "0.5", "60"), Input("530", "800", "3", "90")}) {
    const PatternLayout layout = LayoutOf(input);
    const std::string svg = SvgText(input);
    EXPECT_NEAR(Attribute(svg, "width"), layout.width, 1e-3);
    EXPECT_NEAR(Attribute(svg, "height"), layout.height, 1e-3);
    const std::size_t w = svg.find("width=\"");
    EXPECT_EQ(svg.substr(svg.find('"', w + 7) - 2, 2), "mm");
    EXPECT_NE(svg.find("viewBox=\"0 0 " + svg.substr(w + 7, svg.find("mm", w) - w - 7) + " "),
              std::string::npos);
    for (const char* id : {"I-1", "I-2", "II-1", "II-2"}) {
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
  double width, height;
};
const PaperCase kPapers[] = {{Paper::kA4, 210, 297}, {Paper::kA3, 297, 420}, {Paper::kLetter, 215.9, 279.4}};

TEST(PdfBytes, EveryPageHasThePaperSize) {
  const ExportInput input = Input("200", "300", "0.5", "60");
  for (const PaperCase& c : kPapers) {
    SCOPED_TRACE(PaperSizeOf(c.paper).name);
    const std::string pdf = PdfBytes(input, c.paper);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    const TilePlan plan = PlanTiles(LayoutOf(input), c.paper);
    const auto boxes = MediaBoxes(pdf);
    ASSERT_EQ(static_cast<int>(boxes.size()), plan.page_count());
    for (const auto& [w, h] : boxes) {
      const double pw = plan.landscape ? c.height : c.width;
      const double ph = plan.landscape ? c.width : c.height;
      EXPECT_NEAR(w, pw, 0.5);
      EXPECT_NEAR(h, ph, 0.5);
    }
  }
}

bool Inside(const Point& p, const Rect& r) {
  return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The tiles cover every outline, neighbours share exactly `overlap`, and
// the check bars measure 100 mm inside the page, clear of the window.
TEST(PlanTiles, CoverEveryOutlineWithTheOverlapAsSet) {
  const ExportInput inputs[] = {Input("200", "300", "0.5", "60"), Input("530", "800", "3", "90"),
                                Input("20", "20", "1", "15")};
  for (const ExportInput& input : inputs) {
    const PatternLayout layout = LayoutOf(input);
    for (const PaperCase& c : kPapers) {
      for (double overlap : {0.0, 10.0, 25.0}) {
        SCOPED_TRACE(input.d + " " + PaperSizeOf(c.paper).name + " overlap " + std::to_string(overlap));
        const TilePlan plan = PlanTiles(layout, c.paper, overlap);
        ASSERT_EQ(static_cast<int>(plan.tiles.size()), plan.rows * plan.columns);
        const double ww = plan.window.x1 - plan.window.x0, wh = plan.window.y1 - plan.window.y0;
        for (std::size_t i = 0; i < plan.tiles.size(); ++i) {
          const Tile& t = plan.tiles[i];
          EXPECT_EQ(t.label, "R" + std::to_string(t.row) + "-C" + std::to_string(t.column));
          EXPECT_NEAR(t.area.x1 - t.area.x0, ww, 1e-9);
          EXPECT_NEAR(t.area.y1 - t.area.y0, wh, 1e-9);
          if (t.column < plan.columns) {
            EXPECT_NEAR(t.area.x1 - plan.tiles[i + 1].area.x0, overlap, 1e-9);
          }
          if (t.row < plan.rows) {
            EXPECT_NEAR(plan.tiles[i + plan.columns].area.y1 - t.area.y0, overlap, 1e-9);
          }
        }
        for (const PatternPiece& piece : layout.pieces) {
          for (const Point& p : piece.outline) {
            bool covered = false;
            for (const Tile& t : plan.tiles) covered = covered || Inside(p, t.area);
            ASSERT_TRUE(covered) << piece.name << " at " << p.x << ", " << p.y;
          }
        }
        EXPECT_LE(plan.window.x1, plan.page_width - kPageMargin);
        EXPECT_LE(plan.window.y1, plan.page_height - kPageMargin);
        for (const Rect& bar : {plan.horizontal_bar, plan.vertical_bar}) {
          EXPECT_FALSE(Overlaps(bar, plan.window));
          EXPECT_GE(bar.x0, kPageMargin);
          EXPECT_GE(bar.y0, kPageMargin);
        }
        EXPECT_DOUBLE_EQ(plan.horizontal_bar.x1 - plan.horizontal_bar.x0, kCheckBarLength);
        EXPECT_DOUBLE_EQ(plan.vertical_bar.y1 - plan.vertical_bar.y0, kCheckBarLength);
      }
    }
  }
}

TEST(ExportWriters, RefuseWhatCannotBeDrawnAndNameTheFile) {
  const ExportInput input = Input("200", "300", "0.5", "60");
  for (double overlap : {-1.0, 60.0}) EXPECT_NE(PdfRefusal(input, Paper::kA4, overlap), "");
  const ExportInput huge = Input("3000", "5000", "10", "90");  // about 1900 A4 pages
  EXPECT_EQ(ExportRefusal(huge), "");
  EXPECT_NE(PdfRefusal(huge, Paper::kA4), "");
  const int pages = PlanTiles(LayoutOf(huge), Paper::kA4).page_count();
  EXPECT_GT(pages, kMaxPdfPages);
  EXPECT_EQ(PdfRefusal(huge, Paper::kA4),
            "шаблон занял бы " + std::to_string(pages) + " листов A4 (не больше 500)");
  const auto error = WritePdf("no-such-folder/x.pdf", huge, Paper::kA4);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->path, "no-such-folder/x.pdf");
  EXPECT_EQ(error->reason, PdfRefusal(huge, Paper::kA4));

  const std::string path = "no-such-folder/x.dxf";
  for (const auto& e : {WriteDxf(path, input), WriteSvg(path, input), WritePdf(path, input, Paper::kA4)}) {
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->path, path);
    EXPECT_FALSE(e->reason.empty());
  }
}

TEST(ExportWriters, WriteTheTextsTheyReturn) {
  const ExportInput input = Input("200", "300", "0.5", "60");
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
  const ExportInput input = Input("200", "300", "0.5", "60");
  EXPECT_EQ(DxfText(input), ReadTestData("200x300x0.5x60.dxf"));
  EXPECT_EQ(SvgText(input), ReadTestData("200x300x0.5x60.svg"));
}

}  // namespace
}  // namespace otvod4
