#include "common/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.h"

namespace otvod4 {
namespace {

struct Case {
  std::string bytes;
  std::string osmode;
};

TEST(SettingsFile, FirstLineByteRules) {
  const Case cases[] = {
      {"4133\r\n", "4133"},
      {"4133\n", "4133"},
      {"4133", "4133"},                      // no line end: read to the end
      {"12345678901234\r\n", "1234567890"},  // ten characters at most
      {"", ""},
      {"\r\n4133\r\n", ""},  // an empty first line
      {"1\r2\r\n", "12"},    // a lone CR is skipped
      {"1\r\r\n", "1"},
      {"41\r", "41"},                                // a CR at the very end
      {"41\03233", "41"},                            // Ctrl-Z ends the text
      {" \t4133 \r\n", " \t4133 "},                  // nothing is trimmed
      {"\357\273\2774133\r\n", "\357\273\2774133"},  // a byte-order mark is three characters
      {"\r\r\r\r\r\r\r\r\r\r\r\r12", "12"},          // skipped CRs do not count
  };
  for (const auto& c : cases) EXPECT_EQ(ReadSavedOsmode(c.bytes), c.osmode) << '"' << c.bytes << '"';
}

TEST(SettingsFile, ReadingStopsWhereTheFileFails) {
  const std::string bytes = "4133";
  std::size_t at = 0;
  // Fails after two bytes: what was taken stays.
  EXPECT_EQ(ReadSavedOsmode([&]() -> int { return at < 2 ? bytes[at++] : -1; }), "41");
}

TEST(SettingsFile, LoadFromTheWorkingDirectory) {
  testing::TempDir dir;
  EXPECT_EQ(LoadSettingsFile(dir.File(kSettingsFileName)).status, SettingsStatus::kMissing);

  dir.Write(kSettingsFileName, "511\r\nanything else");
  const SettingsLoad load = LoadSettingsFile(dir.File(kSettingsFileName));
  EXPECT_EQ(load.status, SettingsStatus::kLoaded);
  EXPECT_EQ(load.osmode, "511");

  // A folder of that name is no settings file but exists: an empty snap mode, no message.
  testing::TempDir other;
  std::filesystem::create_directory(other.File(kSettingsFileName));
  const SettingsLoad folder = LoadSettingsFile(other.File(kSettingsFileName));
  EXPECT_NE(folder.status, SettingsStatus::kMissing);
  EXPECT_EQ(folder.osmode, "");
}

}  // namespace
}  // namespace otvod4
