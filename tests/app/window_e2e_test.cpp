// The real program under a private X server: started in a folder with a settings file
// and a list file, its window found, closed the way a window manager closes it, and the
// files it wrote at shut-down checked.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "support/running_program.h"
#include "support/temp_dir.h"
#include "support/xvfb_server.h"

// Last: Xlib's macros must not reach the other headers.
#include <X11/Xlib.h>

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << "missing file " << path;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Repeats `step` until it holds. The limit only keeps a broken run from hanging.
bool Until(const std::function<bool()>& step, int limitMs = 30000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!step()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The output of a shell command; empty when it fails.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) text += chunk;
    if (pclose(pipe) != 0) text.clear();
  }
  return text;
}

// Sends WM_DELETE_WINDOW as a window manager does when the user closes a window. Xlib
// is loaded at run time, so the test links no X library.
bool RequestClose(const std::string& display, Window window) {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW);
  if (xlib == nullptr) return false;
  const auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(xlib, "XOpenDisplay"));
  const auto atom =
      reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(xlib, "XInternAtom"));
  const auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(
      dlsym(xlib, "XSendEvent"));
  const auto sync = reinterpret_cast<int (*)(Display*, Bool)>(dlsym(xlib, "XSync"));
  const auto close = reinterpret_cast<int (*)(Display*)>(dlsym(xlib, "XCloseDisplay"));
  Display* connection = open != nullptr ? open(display.c_str()) : nullptr;
  bool sent = false;
  if (connection != nullptr) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    sent = send(connection, window, False, NoEventMask, &event) != 0;
    sync(connection, False);
    close(connection);
  }
  dlclose(xlib);
  return sent;
}

TEST(WindowEndToEnd, StartsFromItsFilesShowsTheWindowAndWritesThemBackOnClose) {
  ASSERT_STRNE(EDUVODAZA_EXE, "") << "the program was not built";
  testing_support::XvfbServer server;
  ASSERT_TRUE(server.running());
  testing_support::TempDir dir;
  const std::string kept = dir.Write("a.wav", "RIFF");
  dir.Write("eduvodaza.ini",
            "[System]\r\nLogo Time=0.2\r\nOpen Method=3\r\nCompress Level=5\r\n"
            "Extension=*.wav|*.wave\r\n[Font]\r\nColor=clRed\r\nSize=12\r\n");
  dir.Write("eduvodaza.lst", kept + "\r\n" + dir.File("gone.wav") + "\r\n");

  testing_support::RunningProgram program(EDUVODAZA_EXE, dir.path(), server.display());
  const std::string search =
      "DISPLAY=" + server.display() + " xdotool search --onlyvisible --name 'version 1.11'";
  std::string found;
  ASSERT_TRUE(Until([&] { return !(found = Output(search)).empty(); }))
      << "the main window did not appear";
  const Window window = std::stoul(found);
  EXPECT_EQ(Output("DISPLAY=" + server.display() + " xdotool getwindowname " + found),
            "「DER Eduvodaza」version 1.11 (2001-3/18)\n");
  const std::string geometry =
      Output("DISPLAY=" + server.display() + " xdotool getwindowgeometry " + found);
  EXPECT_NE(geometry.find("Geometry: 632x"), std::string::npos) << geometry;

  ASSERT_TRUE(RequestClose(server.display(), window));
  int status = 0;
  ASSERT_TRUE(Until([&] { return program.Ended(status); })) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const std::string ini = ReadText(dir.File("eduvodaza.ini"));
  for (const char* line : {"Logo Time=0.2", "Extension=*.wav|*.wave", "Open Method=3",
                           "Compress Level=5", "BackUp Method=4", "Delete Done=1", "Stay Front=0",
                           "Color=clRed", "Size=12", "Window Left=", "Window Top="}) {
    EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
  }
  EXPECT_EQ(ReadText(dir.File("eduvodaza.lst")), kept + "\r\n");
}

}  // namespace
