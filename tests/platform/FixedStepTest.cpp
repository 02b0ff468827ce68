/*
 * Checks how frame times turn into whole steps plus a carried fraction, and how finger ids map to
 * small indices. Both objects keep state between calls, so the order of the calls within a test
 * matters.
 */
#include "platform/FixedStep.h"

#include <gtest/gtest.h>

#include "platform/TouchIndex.h"

TEST(FixedStep, StepsAtSixtyHertzWithTheRemainderAsFraction) {
  FixedStep steps;
  int total = 0;
  for (int i = 0; i < 60; ++i) total += steps.advance(1.0 / 60.0);
  EXPECT_EQ(total, 60) << "sixty frames of a sixtieth make sixty steps";
  EXPECT_NEAR(steps.fraction(), 0.0, 1e-6);

  // At 30 frames per second every frame carries two steps; at 144 most frames carry none.
  FixedStep slow;
  EXPECT_EQ(slow.advance(1.0 / 30.0), 2);
  FixedStep fast;
  EXPECT_EQ(fast.advance(1.0 / 144.0), 0);
  EXPECT_NEAR(fast.fraction(), 60.0 / 144.0, 1e-9);
  EXPECT_EQ(fast.advance(1.0 / 144.0), 0);
  // Three frames hold 3 * 60 / 144 = 1.25 steps, so the first whole step falls due here.
  EXPECT_EQ(fast.advance(1.0 / 144.0), 1);
}

TEST(FixedStep, AStallCatchesUpOnlyAFewStepsAndDropsTheRest) {
  FixedStep steps(1.0 / 60.0, 4);
  // One second holds sixty steps, but the limit of 4 given above caps the call.
  EXPECT_EQ(steps.advance(1.0), 4);
  EXPECT_LT(steps.fraction(), 1.0);
  EXPECT_EQ(steps.advance(1.0 / 60.0), 1) << "no backlog carries into the next frame";
  EXPECT_EQ(steps.advance(-1.0), 0);
}

TEST(TouchIndex, FingersTakeTheSmallestFreeIndex) {
  TouchIndex touches;
  EXPECT_EQ(touches.press(9001), 0);
  EXPECT_EQ(touches.press(42), 1);
  EXPECT_EQ(touches.press(9001), 0) << "a finger already down keeps its index";
  EXPECT_EQ(touches.release(9001), 0);
  EXPECT_EQ(touches.find(9001), -1);
  EXPECT_EQ(touches.press(7), 0) << "the freed index is taken again";
  EXPECT_EQ(touches.find(42), 1);
  // A finger that was never pressed has no index to free, so -1 comes back.
  EXPECT_EQ(touches.release(12345), -1);
}
