/*
 * Checks that an XvfbServer owns a live X display. While the server exists, its local socket
 * accepts connections; once it has been destroyed, nothing answers on that socket.
 */
#include "support/xvfb_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

namespace {

// Whether an X server answers on the display's local socket.
bool Answers(const std::string& socketPath) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying stops one byte short, so the zeroed address keeps a terminating NUL.
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  const bool connected =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

TEST(XvfbServerTest, ServesADisplayUntilItGoes) {
  std::string socketPath;
  {
    testing_support::XvfbServer server;
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(server.display().starts_with(":"));
    // A display such as ":99" maps to the socket /tmp/.X11-unix/X99.
    socketPath = "/tmp/.X11-unix/X" + server.display().substr(1);
    EXPECT_TRUE(Answers(socketPath));
  }
  EXPECT_FALSE(Answers(socketPath)) << "the server still runs after its owner went";
}

}  // namespace
