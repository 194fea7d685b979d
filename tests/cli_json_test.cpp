// The JSON writer of the command line, in process: the figures of an
// accepted elbow and the texts of a refused batch row.
#include <gtest/gtest.h>

#include <string>

#include "calc/execute.h"
#include "cli/json_report.h"
#include "requests.h"

namespace otvod4::cli {
namespace {

// Returns the part of `text` from the first `from` up to, but not including, the first `to` found
// at or after it, or up to the end if there is no `to`. A missing `from` gives a marker string
// rather than an empty one, so a failed EXPECT_EQ shows which key was absent.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return "(no " + from + ")";
  const std::size_t end = text.find(to, at);
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// 200 × 300 × 0.5, 60°: blank I 44 177.39 mm², development I 33 153.76 mm²;
// a weight is area × S × density / 1000 kg (steel 0.00785 g/mm³:
// 44 177.39 × 0.5 × 0.00785 / 1000 = 0.173396), a type-II piece's twice a
// type-I's, the elbow's 2(N − 1) = 6 type-I developments'.
TEST(JsonReport, GivesTheWeightsOfEveryPieceAndTheElbow) {
  ElbowParams params;
  const ExecuteRequest request = testing::Request("200", "300", "0.5", "60");
  const ExecuteOutcome outcome = Execute(request, params);
  ASSERT_EQ(outcome.kind, ExecuteOutcome::Kind::kReport);
  const std::string json =
      JsonReport(DeriveElbow(request, params, outcome.beta_degrees, ElbowShape{}), outcome.report, {});
  // The cut runs from the key to the comma before "segments", so this check holds only while
  // "segments" directly follows the weights object. Each type-II value is twice its type-I value,
  // and each elbow value is six development_I values: 6 × 0.13012851075267887 = 0.78077106451607.
  EXPECT_EQ(
      Between(json, R"("weights_kg")", R"(,"segments")"),
      R"("weights_kg":{)"
      R"("blank_I":{"steel":0.17339624057794462,"aluminium":0.05986035821225859,"copper":0.19438049899183601},)"
      R"("development_I":{"steel":0.13012851075267887,"aluminium":0.04492334575028786,"copper":0.1458765470858056},)"
      R"("blank_II":{"steel":0.34679248115588923,"aluminium":0.11972071642451718,"copper":0.38876099798367203},)"
      R"("development_II":{"steel":0.26025702150535773,"aluminium":0.08984669150057573,"copper":0.2917530941716112},)"
      R"("elbow":{"steel":0.7807710645160733,"aluminium":0.2695400745017272,"copper":0.8752592825148336}})")
      << json;
}

// Each input text is put in the D field of row 3 and must come back as the JSON string literal
// beside it; Cyrillic letters pass through unescaped.
TEST(JsonRefusal, EscapesQuotesBackslashesAndControlBytesOfTheRowsTexts) {
  const struct {
    const char* text;
    const char* json;
  } cases[] = {
      {"2\"00", R"("2\"00")"},     {"C:\\x", R"("C:\\x")"},     {"1\t2", R"("1\u00092")"},
      {"a\x01z", R"("a\u0001z")"}, {"\x1f", R"("\u001f")"},     {"x\ry", R"("x\ry")"},
      {"x\ny", R"("x\ny")"},       {"плоский", R"("плоский")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string out;
    // `out` starts empty, so the whole appended object is compared, with the row number written as
    // a bare JSON number.
    AppendJsonRefusal(out, {c.text, "300", "0.5", "60"}, "нет", 3);
    EXPECT_EQ(out, std::string(R"({"row":3,"inputs":{"D":)") + c.json +
                       R"(,"Rsr":"300","S":"0.5","Beta":"60"},"refused":"нет"})");
  }
  // A CR inside the refusal text is expected as the \n escape, while a CR inside an input ("x\ry"
  // above) is expected as \r.
  std::string out;
  AppendJsonRefusal(out, {"1", "2", "3", "4"}, "первая\rвторая \"строка\"", 1);
  EXPECT_EQ(out, R"({"row":1,"inputs":{"D":"1","Rsr":"2","S":"3","Beta":"4"},)"
                 R"("refused":"первая\nвторая \"строка\""})");
}

}  // namespace
}  // namespace otvod4::cli
