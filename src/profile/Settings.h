#pragma once
// The player's settings, saved inside the profile: sound gains and mute, screen shake, full screen, the frame
// cap, the size of the on-screen buttons, automatic attack, and the custom on-screen control layout. The shell
// applies them when the profile announces a change; the run reads `auto_attack`, the player's actions `fps`.

#include <string>

#include <nlohmann/json.hpp>

#include "base/JsonReader.h"
#include "profile/FieldRows.h"

struct Settings {
  double music = 0.65;  // gains 0..1
  double sfx = 0.8;
  double ui = 0.8;
  bool shake = true;
  bool fullscreen = false;  // desktops only
  bool muted = false;
  int fps = 60;  // frame cap, 30 or 60
  std::string mobile_controls_size = "standard";  // "standard" or "large"
  bool auto_attack = true;  // automatic attack; off is manual, hold to chain
  // The custom layout of the on-screen controls; an empty object means the default layout.
  nlohmann::json control_layout = nlohmann::json::object();
  // A custom layout of an older form, set aside when it was found.
  nlohmann::json control_layout_legacy = nlohmann::json::object();
  int control_layout_revision = 2;  // the form of `control_layout`

  // Reads a saved settings object. A missing key takes its default, except that buttons are "large" unless
  // saved exactly as "standard". A custom layout without an "attack" control is of the older form: it is moved
  // whole into `control_layout_legacy` and `moved_layout` is set.
  // Values of the wrong type are counted in `repairs` when given.
  static Settings from_json(JsonReader value, bool& moved_layout, Repairs* repairs = nullptr);
  nlohmann::json to_json() const;
  bool operator==(const Settings&) const = default;
};

// The settings of a new profile.
inline const Settings DEFAULT_SETTINGS{};
