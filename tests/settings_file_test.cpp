#include "common/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <vector>

#include "temp_dir.h"

namespace otvod4 {
namespace {

struct Case {
  std::string bytes;
  std::string osmode;
};

std::vector<Case> ByteRuleCases() {
  return {
      {"4133\r\n", "4133"},
      {"4133\n", "4133"},
      {"4133", "4133"},                      // no line end: read to the end
      {"12345678901234\r\n", "1234567890"},  // ten characters at most
      {"", ""},
      {"\r\n4133\r\n", ""},  // an empty first line
      {"1\r2\r\n", "12"},    // a lone CR is skipped
      {"1\r\r\n", "1"},
      {"41\r", "41"},                                 // a CR at the very end
      {"41\03233", "41"},                             // Ctrl-Z ends the text
      {" \t4133 \r\n", " \t4133 "},                   // nothing is trimmed
      {"\357\273\2774133\r\n", "\357\273\2774133"},   // a byte-order mark is three characters
      {"\r\r\r\r\r\r\r\r\r\r\r\r12", "12"},           // skipped CRs do not count
      {std::string(300, '\r') + "4133\r\n", "4133"},  // more than one read's worth of them
  };
}

TEST(SettingsFile, FirstLineByteRules) {
  for (const auto& c : ByteRuleCases())
    EXPECT_EQ(ReadSavedOsmode(c.bytes), c.osmode) << '"' << c.bytes << '"';
}

// The file on disk goes through the same rules, whatever the reads' sizes.
TEST(SettingsFile, FileFollowsTheByteRules) {
  testing::TempDir dir;
  for (const auto& c : ByteRuleCases()) {
    dir.Write(kSettingsFileName, c.bytes);
    const SettingsLoad load = LoadSettingsFile(dir.File(kSettingsFileName));
    EXPECT_EQ(load.status, SettingsStatus::kLoaded) << '"' << c.bytes << '"';
    EXPECT_EQ(load.osmode, c.osmode) << '"' << c.bytes << '"';
  }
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
  EXPECT_EQ(folder.status, SettingsStatus::kUnreadable);
  EXPECT_EQ(folder.osmode, "");

  // A device is no settings file either, even one that never runs dry.
  const SettingsLoad device = LoadSettingsFile("/dev/zero");
  EXPECT_EQ(device.status, SettingsStatus::kUnreadable);
  EXPECT_EQ(device.osmode, "");
}

// A FIFO named Kav_ini.txt held the window and the command line in a
// blocking open until some writer came along.  Now it is "another failure":
// an empty snap mode, no message, no wait.
TEST(SettingsFileFaults, FifoNamedKavIniHangsTheStart) {
  testing::TempDir dir;
  const std::string path = dir.File(kSettingsFileName);
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  auto load = std::async(std::launch::async, [&] { return LoadSettingsFile(path); });
  if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Release the blocked open (a writer that comes and goes) so that the test ends.
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    FAIL() << "the settings file's open waits for a writer";
  }
  const SettingsLoad result = load.get();
  EXPECT_EQ(result.status, SettingsStatus::kUnreadable);
  EXPECT_EQ(result.osmode, "");
}

}  // namespace
}  // namespace otvod4
