#pragma once
// The player's own placement of the four round action buttons, as the settings keep it under `control_layout`:
// for each button that was moved, its centre as a fraction of the safe area (from its top-left corner) and its
// diameter in dp. A button without an entry stays in its default place; an empty setting is the default layout.
// Read from the saved settings object with the profile's number rules and written back by the layout editor;
// the control layout decides whether the placement can be used.

#include <optional>

#include <nlohmann/json.hpp>

#include "base/JsonReader.h"
#include "shell/logic/ControlAction.h"

struct ButtonPlacement {
  double x = 0.8;  // centre, fraction 0..1 of the safe area's width
  double y = 0.7;  // centre, fraction 0..1 of the safe area's height
  std::optional<double> size;  // diameter in dp; absent: the button's default diameter
};

struct ControlLayoutSetting {
  std::optional<ButtonPlacement> attack;
  std::optional<ButtonPlacement> devour;
  std::optional<ButtonPlacement> dodge;
  std::optional<ButtonPlacement> skill;

  // The entry of a round button; null when it has none (and for the other controls).
  const ButtonPlacement* placement(ControlAction button) const;
  // Gives a round button an entry (the other controls have none).
  void place(ControlAction button, const ButtonPlacement& placement);
  // No button has an entry: the default layout.
  bool empty() const { return !attack && !devour && !dodge && !skill; }

  // Reads a saved `control_layout` value. Anything but an object is the default layout; an entry that is not a
  // non-empty object is absent; a field that is not a number (a number written as text counts) is missing.
  static ControlLayoutSetting from_json(JsonReader value);
  // The saved form: one object per button with an entry.
  nlohmann::json to_json() const;

 private:
  std::optional<ButtonPlacement>* slot(ControlAction button);
};
