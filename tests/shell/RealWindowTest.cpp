// The real program in a real window: the game's binary runs on an X display server with no screen (Xvfb), as a
// player would start it, and the window is grabbed from the server once the splash has had its time. It must show
// the title page, not a plain fill: the subtitle and the four menu entries drawn where the title's layout puts them
// (the layout read from the same page opened in the game's loop on SDL's dummy driver, at the same size). Skips,
// saying why, where Xvfb or the X client library is missing.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "platform/ui/Label.h"
#include "support/AppDriver.h"
#include "support/Ink.h"

#include "shell/XScreen.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The program on PATH with this name, or empty.
std::string on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    if (colon == std::string::npos) break;
    rest = rest.substr(colon + 1);
  }
  return "";
}

// A child process started by the test and ended by it (by its own id).
struct Child {
  pid_t pid = -1;
  void stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 40; ++i) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~Child() { stop(); }
};

// Where the title page puts its subtitle and entries in a window of this size, read from the page itself.
struct TitleRegions {
  Rect subtitle;
  std::vector<Rect> entries;
};

bool title_regions(const std::filesystem::path& data_home, TitleRegions& out, std::string& error) {
  std::string root = YD_ASSET_DIR;
  root = root.substr(0, root.size() - std::string("assets").size());
  AppDriver driver(kWidth, kHeight, root, data_home);
  if (!driver.open(error)) return false;
  std::vector<AppDriver::Step> steps = {
      {"the title", [&] { return driver.game() != nullptr && driver.game()->hud->page() == PageName::title; },
       [&] {
         Hud& hud = *driver.game()->hud;
         const std::function<void(const Control&)> walk = [&](const Control& c) {
           if (const auto* l = dynamic_cast<const Label*>(&c); l != nullptr && l->text == "把怪潮，化作影子的力量") {
             out.subtitle = l->global_rect();
           }
           for (const auto& child : c.children()) walk(*child);
         };
         walk(hud.root.top());
         for (Control* c : hud.buttons) {
           if (c->name == "start" || c->name == "evolve" || c->name == "codex" || c->name == "settings") {
             out.entries.push_back(c->global_rect());
           }
         }
         AppDriver::close();
       },
       1800},
  };
  if (!driver.run(std::move(steps))) {
    error = driver.failure;
    return false;
  }
  return out.subtitle.has_area() && out.entries.size() == 4;
}

}  // namespace

TEST(RealWindow, ShowsTheTitleAfterTheSplashUnderXvfb) {
  if (!XScreen::available())
    GTEST_SKIP() << "the X client library (libx11-dev) was not found when the tests were built";
  const std::string xvfb = on_path("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs the xvfb package)";
  const std::filesystem::path data_home =
      std::filesystem::temp_directory_path() / ("yingdeng-real-window-" + std::to_string(getpid()));
  std::filesystem::create_directories(data_home);

  TitleRegions regions;
  std::string error;
  if (!title_regions(data_home, regions, error)) {
    std::filesystem::remove_all(data_home);
    GTEST_SKIP() << "the title's layout could not be read on the dummy driver: " << error;
  }

  // The display server on a free display number, which it reports on a pipe.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  Child server;
  server.pid = fork();
  if (server.pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    // -noreset: the server stays as it is when a client leaves (SDL's probe of the display connects and leaves).
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
          "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  const std::string display = ":" + number;

  // The game itself, on that display, with the dummy audio driver and a profile folder of its own.
  Child game;
  game.pid = fork();
  if (game.pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    execl(YD_GAME_BINARY, "yingdeng", static_cast<char*>(nullptr));
    _exit(127);
  }

  std::vector<uint32_t> frame;
  std::vector<int> entry_ink(4, 0);
  int subtitle_ink = 0;
  bool shown = false;
  bool ended = false;
  {
    // Closed before the server goes: a connection to a server that has gone ends the whole process.
    XScreen screen;
    // The server takes a moment before it accepts clients after naming its display.
    for (int i = 0; i < 40 && !screen.open(display); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto started = std::chrono::steady_clock::now();
    // The splash loads every picture and sound first; the title follows within seconds.
    while (!shown && !ended && std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      ended = waitpid(game.pid, nullptr, WNOHANG) != 0;
      if (ended) game.pid = -1;
      if (ended || !screen.grab(kWidth, kHeight, frame)) continue;
      const auto pixel = [&frame](int px, int py) {
        const uint32_t p = frame[static_cast<size_t>(py) * kWidth + static_cast<size_t>(px)];
        return Color{((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0, 1.0};
      };
      subtitle_ink = ink(regions.subtitle, kWidth, kHeight, pixel);
      shown = subtitle_ink > 40;
      for (size_t i = 0; i < regions.entries.size(); ++i) {
        entry_ink[i] = ink(regions.entries[i], kWidth, kHeight, pixel);
        shown = shown && entry_ink[i] > 40;
      }
    }
  }
  if (shown) {
    // Kept for people to look at, as the game's loop keeps its screenshots.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    const std::filesystem::path file = std::filesystem::path(YD_REVIEW_DIR) / "real_window" / "01_title.png";
    std::filesystem::create_directories(file.parent_path());
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
  }
  game.stop();
  server.stop();
  std::filesystem::remove_all(data_home);
  EXPECT_FALSE(ended) << "the game ended before showing the title";
  EXPECT_TRUE(shown) << "the window never showed the title: subtitle ink " << subtitle_ink << ", entries "
                     << entry_ink[0] << " " << entry_ink[1] << " " << entry_ink[2] << " " << entry_ink[3];
}
