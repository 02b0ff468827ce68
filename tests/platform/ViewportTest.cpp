#include "platform/Viewport.h"

#include <gtest/gtest.h>

TEST(Viewport, ASizeBeyondTheLargestTextureShrinksInProportion) {
  struct Case {
    int width, height, max_width, max_height;
    std::pair<int, int> fitted;
  };
  for (const Case& c : {
           Case{1280, 720, 16384, 16384, {1280, 720}},    // within the limits: unchanged
           Case{1280, 720, 0, 0, {1280, 720}},            // a renderer without limits
           Case{55296, 720, 16384, 16384, {16384, 213}},  // a very wide, low window
           Case{720, 40000, 8192, 8192, {147, 8192}},     // a very tall, narrow one
           Case{100000, 1, 8192, 8192, {8192, 1}},        // never below one pixel
           Case{0, -5, 8192, 8192, {1, 1}},
       }) {
    EXPECT_EQ(Viewport::fitted(c.width, c.height, c.max_width, c.max_height), c.fitted)
        << c.width << " x " << c.height << " within " << c.max_width << " x " << c.max_height;
  }
}
