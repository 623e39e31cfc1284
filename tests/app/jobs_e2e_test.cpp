// The real program under a private X server, driven by keyboard: select all, reduce,
// answer the question and the summary; then its outputs, backups and log are checked.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/wave.h"
#include "core/wave_builder.h"
#include "support/running_program.h"
#include "support/temp_dir.h"
#include "support/xvfb_server.h"

namespace {

using ::testing::HasSubstr;

// A missing file adds a failure and yields an empty vector, so the comparisons that follow fail as
// well.
std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing file " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Keyboard {
 public:
  explicit Keyboard(std::string display) : display_(std::move(display)) {}
  // Runs xdotool; true when it succeeded (for a search: something was found).
  bool Run(const std::string& arguments) const {
    const std::string command =
        "DISPLAY=" + display_ + " xdotool " + arguments + " >/dev/null 2>&1";
    // std::system returns xdotool's exit status; a search that finds no window exits nonzero,
    // which is what Shown relies on.
    return std::system(command.c_str()) == 0;
  }
  bool Shown(const std::string& namePattern) const {
    return Run("search --onlyvisible --name '" + namePattern + "'");
  }
  // Focuses the window and presses the keys.
  bool Press(const std::string& namePattern, const std::string& keys) const {
    // --sync waits until the window has the focus before the keys are sent, so they cannot reach
    // the window that had it before.
    return Run("search --onlyvisible --name '" + namePattern + "' windowfocus --sync key " + keys);
  }

 private:
  std::string display_;
};

// Repeats `step` until `done` holds. The limit only keeps a broken run from hanging.
bool Until(
    const std::function<bool()>& done, const std::function<void()>& step = [] {}) {
  // 300 tries 100 ms apart give about 30 seconds; done is checked before each step, so a condition
  // that already holds sends no keys.
  for (int attempt = 0; attempt < 300; ++attempt) {
    if (done()) return true;
    step();
    usleep(100 * 1000);
  }
  // One last check after the limit, so that the effect of the final step still counts.
  return done();
}

TEST(JobsEndToEnd, ReducingTheWholeListByKeyboard) {
  ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "the test needs xdotool";
  const testing_support::XvfbServer server;
  ASSERT_TRUE(server.running());
  const testing_support::TempDir dir;

  std::vector<std::string> paths;
  std::vector<std::vector<std::uint8_t>> originals;
  std::string list;
  for (int i = 0; i < 3; ++i) {
    WaveBuilder builder;
    // Each file gets its own samples, so the three outputs and backups all differ.
    const auto s = static_cast<std::int16_t>(900 * (i + 1));
    builder.Samples16({0, s, static_cast<std::int16_t>(-s), 4321, -30000, 30000, 0});
    originals.push_back(builder.Build());
    const std::string name = "music/take" + std::to_string(i) + ".wav";
    paths.push_back(dir.Write(
        name, {reinterpret_cast<const char*>(originals.back().data()), originals.back().size()}));
    // The list file holds one path per line, with CRLF endings.
    list += paths.back() + "\r\n";
  }
  dir.Write("eduvodaza.lst", list);
  // The ".bak" method at level 4, entries kept, no splash wait.
  dir.Write("eduvodaza.ini",
            "[System]\r\nBackUp Method=2\r\nCompress Level=4\r\nDelete Done=0\r\nLogo "
            "Time=0\r\nSet Footer=1\r\n");

  testing_support::RunningProgram program(EDUVODAZA_EXE, dir.path(), server.display());
  const Keyboard keys(server.display());
  const std::string mainWindow = "version 1.11";
  const std::string question = "^確認$";
  const std::string summary = "^「DER Eduvodaza」$";

  ASSERT_TRUE(Until([&] { return keys.Shown(mainWindow); })) << "the window never came up";
  // The select-all and reduce keys are sent again until the confirmation appears, since the first
  // presses may land before the window takes keys.
  ASSERT_TRUE(
      Until([&] { return keys.Shown(question); }, [&] { keys.Press(mainWindow, "ctrl+a ctrl+e"); }))
      << "no confirmation";
  ASSERT_TRUE(
      Until([&] { return !keys.Shown(question); }, [&] { keys.Press(question, "Return"); }));
  ASSERT_TRUE(Until([&] { return keys.Shown(summary); })) << "no summary";

  TWave expected;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    PutImage(expected, originals[i]);
    // The file's Compress Level 4 is position 3, just as level 8 is position 7 in the settings
    // tests; expected is refilled from each original before it is reduced.
    expected.Zopimize(3, true);
    EXPECT_EQ(Bytes(paths[i]), ImageOf(expected));
    // BackUp Method=2 keeps each original beside its output, under the .bak extension.
    EXPECT_EQ(Bytes(dir.File("music/take" + std::to_string(i) + ".bak")), originals[i]);
  }
  const std::vector<std::uint8_t> log = Bytes(dir.File("eduvodaza.zpl"));
  const std::vector<std::string> lines =
      SplitLogLines({reinterpret_cast<const char*>(log.data()), log.size()});
  // One log line for each reduced file, in list order.
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // "(00:" pins the start of the time field and " ms)" its end without fixing the time itself.
    EXPECT_THAT(lines[i], HasSubstr("Zopimize-Level 4 Zopimizing success!    (00:"));
    EXPECT_THAT(lines[i], HasSubstr(" ms) \"" + paths[i] + "\""));
  }

  EXPECT_TRUE(Until([&] { return !keys.Shown(summary); }, [&] { keys.Press(summary, "Return"); }));
  // Closing the summary must leave the program running.
  EXPECT_TRUE(program.Alive());
}

}  // namespace
