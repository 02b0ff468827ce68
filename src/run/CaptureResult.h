#pragma once
// The outcome of the last devour (`last_capture_result` of `Run`).

struct CaptureResult {
  int live = 0;      // units devoured
  int remnants = 0;  // remnants taken
  int value = 0;     // essence gained
  double healed = 0.0;
  double energy = 0.0;
  int elites = 0;
};
