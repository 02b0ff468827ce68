/*
 * Copies the top-left part of an X display's root window into a pixel vector when YD_HAS_X11 is
 * defined; without it, opening and grabbing just report failure. A grab needs a successful open
 * first, as the two share the Display pointer kept in Connection.
 */
#include "shell/XScreen.h"

#ifdef YD_HAS_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct XScreen::Connection {
  Display* display = nullptr;
};

bool XScreen::available() {
  return true;
}

XScreen::XScreen() : connection_(std::make_unique<Connection>()) {}

XScreen::~XScreen() {
  if (connection_->display != nullptr) XCloseDisplay(connection_->display);
}

bool XScreen::open(const std::string& display) {
  connection_->display = XOpenDisplay(display.c_str());
  return connection_->display != nullptr;
}

bool XScreen::grab(int width, int height, std::vector<uint32_t>& pixels) {
  Display* x = connection_->display;
  if (x == nullptr) return false;
  XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int px = 0; px < width; ++px) {
      // The mask keeps the low 24 bits and the OR makes the pixel opaque, so 0x00123456 is stored
      // as 0xff123456.
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(px)] =
          0xff000000u | static_cast<uint32_t>(XGetPixel(image, px, y) & 0xffffffu);
    }
  }
  XDestroyImage(image);
  return true;
}

#else

// Empty but complete, as make_unique and the unique_ptr's destructor require.
struct XScreen::Connection {};

bool XScreen::available() {
  return false;
}
XScreen::XScreen() : connection_(std::make_unique<Connection>()) {}
XScreen::~XScreen() = default;
bool XScreen::open(const std::string&) {
  return false;
}
bool XScreen::grab(int, int, std::vector<uint32_t>&) {
  return false;
}

#endif
