#include "app/command_line.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/zop_pcm.h"
#include "platform/desktop.h"

namespace {

// Process exit status for a level number outside 1..8 (conversion codes are 1, 10, 11, ...).
constexpr int kRefusedLevelStatus = 2;
constexpr std::uint8_t kDefaultLevel = 3;
constexpr int kConnectTimeoutMs = 1000;

struct Outcome {
  std::string text;
  bool success;
};

// A decimal integer with an optional sign and nothing else; anything else is not a number.
std::optional<long long> ReadDecimal(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) {
    return std::nullopt;
  }
  // Digits too many for any integer still name a level, one out of range.
  if (error == std::errc::result_out_of_range) {
    return text.front() == '-' ? std::numeric_limits<long long>::min()
                               : std::numeric_limits<long long>::max();
  }
  return value;
}

bool ConnectUnix(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() + 1 >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  ::close(fd);
  return connected;
}

// A TCP connection that gives up after a second rather than waiting for the system timeout.
bool ConnectTcp(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool connected = false;
  for (const addrinfo* at = found; at != nullptr && !connected; at = at->ai_next) {
    const int fd =
        ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, at->ai_addr, at->ai_addrlen) == 0) {
      connected = true;
    } else if (errno == EINPROGRESS) {
      pollfd waiting{fd, POLLOUT, 0};
      int error = 0;
      socklen_t size = sizeof error;
      connected = ::poll(&waiting, 1, kConnectTimeoutMs) == 1 &&
                  ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return connected;
}

// Whether the X server named by DISPLAY ("[host]:number[.screen]") accepts a connection.
bool XServerAnswers() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr) return false;
  const std::string_view name(display);
  const auto colon = name.rfind(':');
  if (colon == std::string_view::npos) return false;
  const std::string host(name.substr(0, colon));
  int number = 0;
  const std::string_view rest = name.substr(colon + 1);
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  if (error != std::errc{} || end == rest.data() || number < 0) return false;
  if (host.empty() || host == "unix") {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    return ConnectUnix(socket, false) || ConnectUnix(socket, true);
  }
  return ConnectTcp(host, 6000 + number);
}

bool WaylandAnswers() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const std::string name = display != nullptr && *display != '\0' ? display : "wayland-0";
  if (name.front() == '/') return ConnectUnix(name, false);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && ConnectUnix(std::string(runtime) + "/" + name, false);
}

// Whether Qt could open a window that someone can see and close. Qt aborts the process when
// its platform cannot start, so this is decided before Qt is touched. Platforms that show
// nothing (offscreen, minimal) would leave a modal box waiting for ever.
bool DisplayAvailable() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  const std::string_view platform = chosen != nullptr ? chosen : "";
  if (platform.empty() || platform.starts_with("xcb")) return XServerAnswers();
  if (platform.starts_with("wayland")) return WaylandAnswers();
  return false;
}

void PrintLine(const Outcome& outcome) {
  std::FILE* stream = outcome.success ? stdout : stderr;
  std::fprintf(stream, "%s\n", outcome.text.c_str());
  std::fflush(stream);
}

// Shows the box in a child process, so that a display that answers but then refuses Qt
// (an X server without our authorisation, say) cannot abort the program. False when the
// box could not be shown.
bool ShowBox(const Outcome& outcome, char* programName) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    int argc = 1;
    char* argv[] = {programName, nullptr};
    const QApplication application(argc, argv);
    platform::desktop().ShowMessage(QString::fromLocal8Bit(outcome.text),
                                    QStringLiteral("「DER Eduvodaza」"));
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A terminal user reads the line where they typed the command; a box is for a desktop
// launcher, and only where a display can show it.
void Tell(const Outcome& outcome, char* programName) {
  if (::isatty(STDOUT_FILENO) || !DisplayAvailable() || !ShowBox(outcome, programName)) {
    PrintLine(outcome);
  }
}

bool IsExistingFile(const char* path) {
  struct stat info {};
  return ::stat(path, &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace

bool RunCommandLine(int argc, char** argv, int& exitStatus) {
  if (argc < 3) return false;
  const std::string input = argv[1];
  const std::string quoted = "\"" + input + "\"";
  const Outcome failure{quoted + " の圧縮に失敗しました。", false};

  if (!IsExistingFile(argv[1])) {
    exitStatus = -ToInt(WaveResult::NotFound);
    Tell({quoted + " is not found..", false}, argv[0]);
    return true;
  }
  long long level = kDefaultLevel;
  if (argc >= 4) level = ReadDecimal(argv[3]).value_or(kDefaultLevel);
  if (level < 1 || level > 8) {
    exitStatus = kRefusedLevelStatus;
    Tell(failure, argv[0]);
    return true;
  }
  const WaveResult code = ZopimizeFile(input, argv[2], static_cast<std::uint8_t>(level - 1));
  exitStatus = -ToInt(code);
  Tell(code == WaveResult::Done ? Outcome{quoted + " の圧縮に成功しました。", true} : failure,
       argv[0]);
  return true;
}
