/*
 * Runs the built program as a child process on wrong flags, unusual screen sizes, far-off touches
 * and a damaged store, and checks its exit status, output and files. The fixture gives each test a
 * fresh folder holding a subfolder and a plain file to point flags at. RunGame keeps its captured
 * output beside that folder, not in it. Refused flags must exit with 2, while runs that can go
 * ahead must exit with 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the program with `flags`; the exit status, and what it printed in `output`.
int RunGame(const std::string& flags, std::string& output) {
  const std::string out = testing::TempDir() + "/blastlab-badinput-" + std::to_string(getpid()) + ".txt";
  // The single quotes keep a path with spaces as one shell word. 2>&1 has to come after the file
  // redirection, or error messages would miss the file.
  const std::string command = std::string("'") + BLASTLAB_BINARY_PATH + "' " + flags + " >'" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  fs::remove(out);
  // system returns a wait status, not an exit code. A run killed by signal 11 gives 128 + 11 =
  // 139, so a crash cannot pass for the 0 or 2 the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class BadInput : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::TempDir() + "/blastlab-badinput-" + std::to_string(getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_ + "/folder");
    // The unnamed stream closes at the end of the statement, so the text is on disk before a test
    // starts the program.
    std::ofstream(dir_ + "/file.txt") << "not a folder";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(BadInput, FlagsNamingAFolderAFileOrNothingAreClearErrors) {
  // Each message is only a part of the expected output, so the wording around it may change. The
  // missing.txt and no/such paths are never created.
  const struct {
    std::string flags, message;
  } cases[] = {
      {"--input '" + dir_ + "/folder'", "is a folder, not a replay file"},
      {"--input '" + dir_ + "/missing.txt'", "no such file"},
      {"--report '" + dir_ + "/folder'", "--report " + dir_ + "/folder: is a folder"},
      {"--screenshot '" + dir_ + "/folder'", "--screenshot " + dir_ + "/folder: is a folder"},
      {"--screenshot '" + dir_ + "/no/such/shot.png'", "no folder"},
      {"--data-dir '" + dir_ + "/file.txt'", "is a file, not a folder"},
      {"--scene ''", "--scene needs the name of a scene"},
      {"--scene NoSuchScene --data-dir '" + dir_ + "/data'", "no scene named 'NoSuchScene'"},
  };
  for (const auto& c : cases) {
    std::string output;
    // One headless frame keeps the run short should a bad flag be accepted after all.
    EXPECT_EQ(RunGame("--headless --frames 1 " + c.flags, output), 2) << c.flags << "\n" << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << c.flags << "\n" << output;
  }
}

// Headless pictures at phone sizes up to 3200 x 1440, either way up.
TEST_F(BadInput, ScreenshotsAtEveryPhoneSize) {
  for (const char* size : {"1080x1920", "1920x1080", "3200x1440", "1440x3200", "540x1177"}) {
    const std::string shot = dir_ + "/shot-" + size + ".png";
    std::string output;
    // The five runs share one data folder, so each later size starts on the store the earlier ones
    // left.
    ASSERT_EQ(RunGame(std::string("--headless --frames 20 --size ") + size + " --screenshot '" + shot +
                          "' --data-dir '" + dir_ + "/data'",
                      output),
              0)
        << size << "\n"
        << output;
    std::ifstream png(shot, std::ios::binary);
    // A PNG holds its width in bytes 16 to 19 and its height in 20 to 23, high byte first: 0, 0,
    // 4, 56 is 4 * 256 + 56 = 1080. The zeroed buffer makes a missing file read as 0x0, which
    // fails the comparison.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    const int w = header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19];
    const int h = header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23];
    EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), size);
  }
}

TEST_F(BadInput, FarOffTouchesPlaySafelyAndTheReportHoldsTheStoreLines) {
  // A damaged store: its move-aside line must reach the report.
  fs::create_directories(dir_ + "/data");
  std::ofstream(dir_ + "/data/progress.db") << std::string(5000, 'x');
  // Two presses with their releases, at points far outside any screen but still finite as floats;
  // the report must count both as bombs.
  std::ofstream(dir_ + "/far.txt") << "0.1 down 1e30 1e30\n0.3 up -1e30 1e30\n0.5 down 3 -1e20\n0.7 up 3 -1e20\n";
  std::string output;
  ASSERT_EQ(RunGame("--headless --scene Sandbox1 --input '" + dir_ + "/far.txt' --report '" + dir_ +
                        "/report.json' --data-dir '" + dir_ + "/data'",
                    output),
            0)
      << output;
  std::ifstream in(dir_ + "/report.json");
  // With exceptions turned off, a missing or broken report parses to a discarded value, which the
  // is_object check catches.
  const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["bombsUsed"], 2);
  int storeLines = 0;
  for (const auto& line : r["log"])
    if (line.get<std::string>().find("is damaged") != std::string::npos) ++storeLines;
  // Exactly one line: the damage must be reported, and not repeated.
  EXPECT_EQ(storeLines, 1);
}

}  // namespace
