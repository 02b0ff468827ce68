#pragma once
// A button of the widget kit: a platform button that remembers its skin (`paint`, a child drawn behind its text),
// whether that skin must stay hidden for good (`no_paint`, a text-only button), whether it is a primary button,
// whether it was made selected, and its button key (`key`), which picks its sound, its remembered focus and lets
// guides find it. Made by `Components::button`.

#include <string>

#include "platform/ui/Button.h"

class InkSkin;

class InkButton : public Button {
 public:
  InkSkin* paint = nullptr;  // its own child: lives and goes with the button
  bool no_paint = false;
  bool primary = false;
  bool selected = false;
  std::string key;
};
