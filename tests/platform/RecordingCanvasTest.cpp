/*
 * Checks, without a renderer, that recorded draw commands carry the transform, colour and clip in
 * force when they were issued.
 */
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

TEST(RecordingCanvas, KeepsCallsWithTheStateOfTheMoment) {
  RecordingCanvas canvas;
  canvas.save();
  canvas.translate({10, 20});
  canvas.scale(2.0);
  canvas.modulate_by({1, 1, 1, 0.5});
  canvas.fill_rect({1, 1, 4, 4}, {1, 0, 0, 1});
  canvas.restore();
  canvas.restore();  // unmatched: nothing happens
  canvas.fill_circle({3, 3}, 2, {0, 1, 0, 1});

  ASSERT_EQ(canvas.commands().size(), 2u);
  const DrawCommand& rect = canvas.commands()[0];
  // Translate plus scale: x is 10 + 2 * 1 = 12, y is 20 + 2 * 1 = 22, sides are 2 * 4 = 8.
  EXPECT_EQ(rect.device_rect(), Rect(12, 22, 8, 8));
  EXPECT_EQ(rect.color, Color(1, 0, 0, 0.5));
  const DrawCommand& circle = canvas.commands()[1];
  EXPECT_EQ(circle.transform, Transform2D{});
  EXPECT_EQ(circle.color, Color(0, 1, 0, 1));
}

TEST(RecordingCanvas, ClipsNarrowOnTheTarget) {
  RecordingCanvas canvas;
  canvas.translate({5, 5});
  canvas.clip_to({0, 0, 10, 10});
  canvas.clip_to({5, 5, 10, 10});
  canvas.fill_rect({}, {});
  // On the target the clips span 5 to 15 and 10 to 20, which overlap from 10 to 15.
  EXPECT_EQ(canvas.commands().back().clip, Rect(10, 10, 5, 5));
}
