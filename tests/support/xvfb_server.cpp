/*
 * Starts a private Xvfb server for the test process and learns which display it took. The
 * constructor checks that the binary can be run, makes a pipe, spawns Xvfb with -displayfd set to
 * the pipe's write end, and reads the display number back from the read end. A server that started
 * is kept in pid_ and its display as ":N". Stop sends SIGTERM and reaps the child; the destructor
 * calls it, and so does the constructor when no number arrives. Each failure goes through
 * ADD_FAILURE and leaves display_ empty.
 */
#include "support/xvfb_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace testing_support {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr int kStartTimeoutMs = 20000;  // a guard against a hung server, not a measurement

// Reads the display number Xvfb writes to -displayfd once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  // Each poll waits up to the timeout. A timeout returns 0 and an error returns -1, and either one
  // ends the loop.
  pollfd wait{fd, POLLIN, 0};
  while (poll(&wait, 1, kStartTimeoutMs) > 0) {
    char chunk[16];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    // End of file (every write end closed, for example when the server exits) or a read error
    // stops the wait.
    if (got <= 0) break;
    number.append(chunk, static_cast<std::size_t>(got));
    // Chunks are gathered until a newline arrives, and only the text before it is kept: "12\n"
    // gives "12".
    if (number.find('\n') != std::string::npos) {
      number.erase(number.find('\n'));
      return number;
    }
  }
  // An empty result is how the caller learns that the server never reported a display.
  return {};
}

}  // namespace

XvfbServer::XvfbServer() {
  if (access(kXvfb, X_OK) != 0) {
    ADD_FAILURE() << kXvfb << " is missing: install the xvfb package to run this test";
    return;
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    ADD_FAILURE() << "cannot make a pipe for Xvfb";
    return;
  }
  // Only the read end is close-on-exec. The write end must stay open in Xvfb, which is told its
  // descriptor number in argv.
  fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
  const std::string fdText = std::to_string(pipeFds[1]);
  std::vector<std::string> args = {kXvfb, "-displayfd", fdText, "-nolisten",
                                   "tcp", "-screen",    "0",    "1024x768x24"};
  std::vector<char*> argv;
  // argv points into the strings held by args, so args must live until posix_spawn returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Quiet the server's chatter on the test output.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, kXvfb, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write end at once. Once the server's copy closes, the read then sees end
  // of file instead of waiting for the full timeout.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    ADD_FAILURE() << "cannot start " << kXvfb << ": " << std::strerror(spawned);
    return;
  }
  const std::string number = ReadDisplayNumber(pipeFds[0]);
  close(pipeFds[0]);
  // pid_ is set before the number is checked, so Stop can still end and reap a server that started
  // but never reported.
  pid_ = pid;
  if (number.empty()) {
    ADD_FAILURE() << "Xvfb did not come up";
    Stop();
    return;
  }
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  Stop();
}

void XvfbServer::Stop() {
  // The guard lets Stop run more than once. It also keeps -1 away from kill, where it would
  // address every process the caller may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // waitpid is retried only when a signal interrupts it. Any other error ends the loop.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // After the reset, running() reports false.
  pid_ = -1;
}

}  // namespace testing_support
