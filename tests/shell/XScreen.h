#pragma once
// A connection to an X display server and grabs of its screen, for the real-window test. Kept apart from the
// game's headers: the X client library's names (Display, Font, Window) clash with the game's own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class XScreen {
 public:
  // Whether the tests were built with the X client library.
  static bool available();
  XScreen();
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  // Connects to a display such as ":97"; false when it cannot be reached.
  bool open(const std::string& display);
  // The screen's top-left `width` by `height` pixels as 0xAARRGGBB, row by row; false when the grab fails.
  bool grab(int width, int height, std::vector<uint32_t>& pixels);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};
