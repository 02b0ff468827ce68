#pragma once
// Size constants of the interface: font sizes in points at dp scale 1, lengths in dp. Pages multiply them by the
// layout's dp scale.

struct Metrics {
  static constexpr int TITLE = 28;        // page titles
  static constexpr int BUTTON = 17;       // button text
  static constexpr int BODY = 15;         // body text
  static constexpr double INSET = 8.0;    // inner margin of content boxes
  static constexpr double HEADER = 48.0;  // height of a page's header band
  static constexpr double FOOTER = 56.0;  // height of a page's footer band
  static constexpr double TARGET = 48.0;  // smallest touch target
};
