#pragma once
// The title menu: the background with the traveler standing in it, the logo with its divider and subtitle, the
// four entries "远  征", "成  长", "图  鉴", "设  置" over a brush ribbon that moves to the focused entry, and the
// version text. Built by the interface root for the page `title` at every rebuild; holds nothing between builds
// (the ribbon and the entries are reached through `dynamic` while the build lives).

class Hud;
class InkButton;

class TitlePage {
 public:
  // The version shown when the build configures none.
  static constexpr const char* DEFAULT_VERSION = "0.8.0";

  explicit TitlePage(Hud& hud) : h_(hud) {}

  void build();
  // The build's configured version text.
  static const char* version();

 private:
  // The ribbon moves under the entry, whose text turns dark; the others turn cream. Runs when an entry takes the
  // focus, long after the builder is gone: it reaches the build through `dynamic`.
  static void select(Hud& hud, InkButton& entry);

  Hud& h_;
};
