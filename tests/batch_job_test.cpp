// A batch with --sheet, in process: the rows kept as one job, told apart in
// its plan, and a job past the piece limit refused at the row that takes it
// there without reading on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/options.h"
#include "text_lines.h"

namespace otvod4::cli {
namespace {

// A batch file in memory that counts what was read of it.
class JobStreams : public BatchStreams {
 public:
  explicit JobStreams(std::string input) : input_(std::move(input)) {}

  long Read(char* buffer, std::size_t size, int&) override {
    const std::size_t n = std::min(size, input_.size() - read);
    std::memcpy(buffer, input_.data() + read, n);
    read += n;
    return static_cast<long>(n);
  }
  bool Interactive() const override { return false; }
  std::optional<OutputError> Write(std::string_view text) override {
    out.append(text);
    return std::nullopt;
  }
  std::optional<OutputError> Close() override { return std::nullopt; }
  void Message(std::string_view text) override { messages.emplace_back(text); }

  std::size_t size() const { return input_.size(); }
  bool Told(const std::string& message) const {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }

  std::size_t read = 0;
  std::string out;
  std::vector<std::string> messages;

 private:
  std::string input_;
};

Options SheetBatch(const char* sheet) {
  return std::get<Options>(ParseOptions({"--batch", "rows.csv", "--sheet", sheet}));
}

std::string Repeated(const std::string& row, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += row;
  return text;
}

// 100 000 rows were once all read (96 s) before a job that passed the limit
// at row 2 500 was refused.  The row that passes it ends the reading; the
// rows before it keep their lines, the job gives none.
TEST(BatchJob, PastThePieceLimitStopsAtTheRowThatPassesIt) {
  const struct {
    const char* name;
    std::string rows;
    const char* sheet;
    std::size_t lines;
    std::string message;
  } cases[] = {
      {"four_pieces_a_row", "D,RSR,S,BETA\n" + Repeated("200,300,1,60\n", 3000), "1500x3000", 2501,
       "строка 2502: в задании уже 10004 деталей, а раскраивается не больше 10000; остальные строки не "
       "читаются"},
      // Six segments of two plates each, a thousand times: 6 000 segments,
      // 12 000 pieces on the sheets.
      {"plates", "1020,1500,10,90,6,,,1000\n200,300,1,60\n", "1500x3000", 1,
       "строка 1: в задании уже 12000 деталей, а раскраивается не больше 10000; остальные строки не "
       "читаются"},
  };
  // Rows past a read's worth of the file show that the rest is not read.
  const std::string unread = Repeated("200,300,1,60\n", 20000);
  for (const auto& c : cases) {
    JobStreams streams(c.rows + unread);
    const BatchOutcome outcome = RunBatch(SheetBatch(c.sheet), streams, "файл rows.csv");
    EXPECT_TRUE(outcome.refused) << c.name;
    EXPECT_TRUE(streams.Told(c.message)) << c.name << ": " << ::testing::PrintToString(streams.messages);
    const std::vector<std::string> lines = Lines(streams.out);
    EXPECT_EQ(lines.size(), c.lines) << c.name;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("{\"job\""); }),
              0)
        << c.name;
    EXPECT_LT(streams.read, streams.size()) << c.name;
  }
}

// Two rows of one elbow gave pieces of the same elbow, copy and name.
TEST(BatchJob, RowsOfOneElbowAreToldApartByTheirRow) {
  JobStreams streams("530,800,3,90,5\n325,500,3,60,4\n530,800,3,90,5,,,2\n");
  const BatchOutcome outcome = RunBatch(SheetBatch("1500x6000"), streams, "файл rows.csv");
  EXPECT_FALSE(outcome.refused);
  const std::vector<std::string> lines = Lines(streams.out);
  ASSERT_EQ(lines.size(), 4u);
  const std::string& job = lines[3];
  for (
      const char* piece : {
          R"({"elbow":"530x800x3x90-n5","row":1,"copy":1,"name":"II-3","layer":"530x800x3x90-n5-row1_II-3",)",
          R"({"elbow":"530x800x3x90-n5","row":3,"copy":2,"name":"II-3","layer":"530x800x3x90-n5-row3_II-3",)",
          R"({"elbow":"530x800x3x90-n5","row":3,"copy":3,"name":"II-3","layer":"530x800x3x90-n5-row3_II-3",)",
          R"({"elbow":"325x500x3x60","row":2,"copy":1,"name":"I-1","layer":"325x500x3x60-row2_I-1",)",
      }) {
    EXPECT_NE(job.find(piece), std::string::npos) << piece;
  }
  EXPECT_EQ(job.find(R"("copy":4)"), std::string::npos);
  EXPECT_TRUE(job.ends_with(R"(,"nest_cut_short":false}})") || job.ends_with(R"(,"nest_cut_short":true}})"))
      << job.substr(job.size() - 80);
}

// The rows of two thicknesses are nested a thickness at a time, the
// thinner first.
TEST(BatchJob, SheetsNameTheirThicknessThinnestFirst) {
  JobStreams streams("200,300,8,60\n200,300,0.5,60\n200,300,8,90\n");
  RunBatch(SheetBatch("1500x3000"), streams, "файл rows.csv");
  const std::vector<std::string> lines = Lines(streams.out);
  ASSERT_EQ(lines.size(), 4u);
  const std::string& job = lines[3];
  const std::size_t thin = job.find(R"("length":3000,"thickness":0.5,)");
  const std::size_t thick = job.find(R"("length":3000,"thickness":8,)");
  ASSERT_NE(thin, std::string::npos) << job;
  ASSERT_NE(thick, std::string::npos) << job;
  EXPECT_LT(thin, thick);
  EXPECT_LT(job.find(R"("row":2,)"), thick);
  EXPECT_GT(job.find(R"("row":1,)"), thick);
}

}  // namespace
}  // namespace otvod4::cli
