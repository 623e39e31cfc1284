#pragma once

#include <sys/types.h>
#include <string>

namespace testing_support {

// A private X server for end-to-end runs of the real program. It picks a free display
// itself and is ready when constructed; the destructor stops it. When Xvfb is missing
// or does not come up, the test fails loudly and running() is false.
class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  [[nodiscard]] bool running() const { return pid_ > 0; }
  // The DISPLAY value, for example ":12".
  [[nodiscard]] const std::string& display() const { return display_; }

 private:
  void Stop();

  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace testing_support
