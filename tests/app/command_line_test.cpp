/*
 * Runs the built program as a child process with command-line arguments and checks its exit
 * status, its standard output and error, and the files it writes. StartProgram spawns it with
 * output sent to two files in the temporary folder and an edited environment; FinishProgram waits
 * for it, and Collect reads those files back, so each run overwrites the previous run's output.
 * Most tests clear the display variables so that the outcome is printed; the last one starts a
 * private X server and closes the result box with xdotool.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/wave_builder.h"
#include "support/temp_dir.h"
#include "support/xvfb_server.h"

extern char** environ;

namespace {

using testing_support::TempDir;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same call always builds the same bytes, so a test can compare a file with a fresh WaveText
// to see whether the file was changed.
std::string WaveText(std::uint16_t bits) {
  WaveBuilder wave;
  wave.bitsPerSample = bits;
  for (int i = 0; i < 3000; ++i) wave.data.push_back(static_cast<std::uint8_t>(i * 37));
  const auto bytes = wave.Build();
  return {bytes.begin(), bytes.end()};
}

// The text that the output file must end with, naming the level used; Footer(5) ends in "Level 5
// Zopimized by ...".
std::string Footer(int levelNumber) {
  return "\r\nLevel " + std::to_string(levelNumber) +
         " Zopimized by Jad's \"DER-Eduvodaza\" ver 1.11";
}

struct ProgramRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Starts the real program with standard output and error going to files (not a terminal),
// in an environment that has `changes` applied: a value sets a variable, an empty value
// removes it. Returns the process id, or -1.
pid_t StartProgram(const TempDir& dir, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& changes) {
  const std::string exe = EDUVODAZA_EXE;
  EXPECT_FALSE(exe.empty()) << "the program was not built";
  std::vector<std::string> env;
  for (char** at = environ; *at != nullptr; ++at) {
    const std::string entry = *at;
    // The name is the text before the first '='; every variable listed in `changes` is dropped
    // here, whether it is then set or removed.
    if (!changes.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto& [name, value] : changes) {
    // An empty value only removes the variable, which is how kNoDisplay unsets DISPLAY and
    // WAYLAND_DISPLAY.
    if (!value.empty()) env.push_back(name + "=" + value);
  }
  std::vector<std::string> argStrings = {exe};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into argStrings and envp into env, so both vectors must stay alive until
  // posix_spawn returns.
  for (std::string& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const std::string outPath = dir.File("stdout.txt");
  const std::string errPath = dir.File("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input reads /dev/null, so the program can never wait on the test's terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // posix_spawn returns an error number instead of setting errno, hence strerror(spawned).
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << exe << ": " << std::strerror(spawned);
    return -1;
  }
  return pid;
}

// Waits for a started program and collects what it printed.
// Collects what an ended program printed, given its wait status.
ProgramRun Collect(const TempDir& dir, int status) {
  ProgramRun run;
  EXPECT_TRUE(WIFEXITED(status)) << "the program did not end normally: " << status;
  // exitStatus stays -1 when the program was ended by a signal or never started.
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  run.out = Contents(dir.File("stdout.txt"));
  run.err = Contents(dir.File("stderr.txt"));
  return run;
}

ProgramRun FinishProgram(const TempDir& dir, pid_t pid) {
  int status = -1;
  // With no process, status stays -1, which Collect reports as an abnormal end.
  if (pid >= 0) waitpid(pid, &status, 0);
  return Collect(dir, status);
}

ProgramRun RunProgram(const TempDir& dir, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& changes) {
  return FinishProgram(dir, StartProgram(dir, args, changes));
}

// No display at all: the outcome is one line on standard output or error.
const std::map<std::string, std::string> kNoDisplay = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};

TEST(CommandLineTest, ConvertsAndTellsTheOutcomeOnOneLine) {
  struct Case {
    std::vector<std::string> levelArgs;
    int footerLevel;
  };
  // Each case pairs the level arguments with the level the footer must name: no level, text that
  // is not a number and an empty string give 3, "+5" gives 5, and an argument after the level is
  // ignored.
  const Case cases[] = {
      {{}, 3}, {{"1"}, 1}, {{"8"}, 8}, {{"abc"}, 3}, {{""}, 3}, {{"+5"}, 5}, {{"2", "extra"}, 2},
  };
  const TempDir dir;
  const std::string in = dir.Write("in.wav", WaveText(16));
  const std::string out = dir.File("out.wav");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelArgs.empty() ? "no level" : "level \"" + c.levelArgs.front() + "\"");
    std::vector<std::string> args = {in, out};
    args.insert(args.end(), c.levelArgs.begin(), c.levelArgs.end());
    const ProgramRun run = RunProgram(dir, args, kNoDisplay);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "\"" + in + "\" の圧縮に成功しました。\n");
    EXPECT_EQ(run.err, "");
    const std::string written = Contents(out);
    EXPECT_TRUE(written.ends_with(Footer(c.footerLevel))) << written.substr(written.size() - 60);
    // The input must come through unchanged when the output goes to another file.
    EXPECT_EQ(Contents(in), WaveText(16));
  }
}

TEST(CommandLineTest, FailuresGiveTheNegatedCodeAndTheFailureMessage) {
  const TempDir dir;
  const std::string in = dir.Write("in.wav", WaveText(8));
  const std::string wide = dir.Write("wide.wav", WaveText(24));
  const std::string text = dir.Write("text.wav", "not a wave file");
  const std::string out = dir.File("out.wav");
  struct Case {
    std::vector<std::string> args;
    int exitStatus;
  };
  // Out-of-range levels, including one too long for an int, give exit status 2; a 24-bit input
  // gives 21, a file that is not a wave gives 20, an output in a missing folder or naming a folder
  // gives 10, and /dev/full, which refuses writes, gives 12.
  const Case cases[] = {
      {{in, out, "0"}, 2},
      {{in, out, "9"}, 2},
      {{in, out, "-1"}, 2},
      {{in, out, "99999999999999999999999"}, 2},
      {{wide, out}, 21},
      {{text, out}, 20},
      {{in, dir.File("no such folder/out.wav")}, 10},
      {{in, dir.path()}, 10},
      {{in, "/dev/full"}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " -> " + c.args[1] + (c.args.size() > 2 ? " " + c.args[2] : ""));
    const ProgramRun run = RunProgram(dir, c.args, kNoDisplay);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "\"" + c.args[0] + "\" の圧縮に失敗しました。\n");
    // The bad levels, the too-wide input and the non-wave input all name out.wav, so its absence
    // shows that none of them wrote any output.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(CommandLineTest, AMissingInputIsNotFound) {
  const TempDir dir;
  // A missing file and a folder given as input both count as not found, with exit status 1.
  for (const std::string& missing : {dir.File("missing.wav"), dir.path()}) {
    SCOPED_TRACE(missing);
    const ProgramRun run = RunProgram(dir, {missing, dir.File("out.wav")}, kNoDisplay);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "\"" + missing + "\" is not found..\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.wav")));
  }
}

TEST(CommandLineTest, TheSameFileInAndOutIsReplacedByTheReducedFile) {
  const TempDir dir;
  const std::string in = dir.Write("same.wav", WaveText(16));
  const ProgramRun run = RunProgram(dir, {in, in, "5"}, kNoDisplay);
  EXPECT_EQ(run.exitStatus, 0);
  const std::string written = Contents(in);
  EXPECT_TRUE(written.ends_with(Footer(5)));
  // The start of the file differs from the original, so the file was really replaced and not only
  // given a footer.
  EXPECT_NE(written.substr(0, WaveText(16).size()), WaveText(16));
}

TEST(CommandLineTest, ADisplayThatDoesNotAnswerFallsBackToTheLine) {
  const TempDir dir;
  const std::string in = dir.Write("in.wav", WaveText(16));
  // Each environment names a display that cannot show a box: an X display with no server, the same
  // with the xcb platform forced, a Wayland socket that does not exist, and the offscreen platform
  // with no X display; each must still print the line and exit 0.
  const std::map<std::string, std::string> deadDisplays[] = {
      {{"DISPLAY", ":4242"}, {"QT_QPA_PLATFORM", ""}},
      {{"DISPLAY", ":4242"}, {"QT_QPA_PLATFORM", "xcb"}},
      {{"WAYLAND_DISPLAY", "no-such-wayland"}, {"QT_QPA_PLATFORM", "wayland"}},
      {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", "offscreen"}},
  };
  for (const auto& environment : deadDisplays) {
    // std::map orders its keys, so the trace shows DISPLAY's value where that key is listed and
    // QT_QPA_PLATFORM's otherwise; for the offscreen case it is the empty DISPLAY.
    SCOPED_TRACE(environment.begin()->second);
    const ProgramRun run = RunProgram(dir, {in, dir.File("out.wav")}, environment);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "\"" + in + "\" の圧縮に成功しました。\n");
  }
}

// On a desktop the outcome is a box with one OK button; Return closes it and ends the program.
TEST(CommandLineTest, OnADesktopTheOutcomeIsABox) {
  const testing_support::XvfbServer server;
  ASSERT_TRUE(server.running());
  const TempDir dir;
  const std::string in = dir.Write("in.wav", WaveText(16));
  const pid_t pid = StartProgram(dir, {in, dir.File("out.wav")},
                                 {{"DISPLAY", server.display()}, {"QT_QPA_PLATFORM", ""}});
  // The box may not be up, or not yet take keys, at the first try: press Return on it until
  // the program ends. The attempts only guard against a box that never comes.
  const std::string press = "DISPLAY=" + server.display() +
                            " xdotool search --onlyvisible --name '「DER Eduvodaza」'"
                            " windowfocus --sync key Return >/dev/null 2>&1";
  int status = -1;
  pid_t ended = 0;
  // 200 tries 100 ms apart give the box about 20 seconds; WNOHANG lets each pass check for the end
  // without blocking.
  for (int attempt = 0; attempt < 200 && ended == 0; ++attempt) {
    std::system(press.c_str());
    usleep(100 * 1000);
    ended = waitpid(pid, &status, WNOHANG);
  }
  // The program is killed and reaped so that no child outlives the test, and Collect still gets a
  // status, which then reads as an abnormal end.
  if (ended == 0) {
    ADD_FAILURE() << "the box never closed";
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  const ProgramRun run = Collect(dir, status);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(std::filesystem::exists(dir.File("out.wav")));
}

}  // namespace
