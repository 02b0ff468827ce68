/*
 * Converts the four optional entries to and from JSON, walking `ROUND_BUTTONS` both ways and
 * reaching each field through `slot`. Numbers pass through without a range check.
 */
#include "shell/logic/ControlLayoutSetting.h"

#include "profile/ProfileDocument.h"

namespace {

// An object with at least one key counts as an entry: {"x": 0.25} gives x 0.25, y 0.7 and no size.
std::optional<ButtonPlacement> placement_of(JsonReader value) {
  if (!value.is_object() || value.size() == 0) return std::nullopt;
  ButtonPlacement p;
  p.x = ProfileDocument::number(value["x"]).value_or(p.x);
  p.y = ProfileDocument::number(value["y"]).value_or(p.y);
  p.size = ProfileDocument::number(value["size"]);
  return p;
}

}  // namespace

std::optional<ButtonPlacement>* ControlLayoutSetting::slot(ControlAction button) {
  switch (button) {
    case ControlAction::attack: return &attack;
    case ControlAction::devour: return &devour;
    case ControlAction::dodge: return &dodge;
    case ControlAction::skill: return &skill;
    // Null makes `place` do nothing and `placement` return null for the rectangular controls.
    default: return nullptr;
  }
}

const ButtonPlacement* ControlLayoutSetting::placement(ControlAction button) const {
  // The cast lets a const method share `slot`; nothing is written through the pointer.
  const std::optional<ButtonPlacement>* s = const_cast<ControlLayoutSetting*>(this)->slot(button);
  return s != nullptr && s->has_value() ? &**s : nullptr;
}

void ControlLayoutSetting::place(ControlAction button, const ButtonPlacement& placement) {
  if (std::optional<ButtonPlacement>* s = slot(button)) *s = placement;
}

ControlLayoutSetting ControlLayoutSetting::from_json(JsonReader value) {
  ControlLayoutSetting s;
  for (const ControlAction button : ROUND_BUTTONS) {
    if (const std::optional<ButtonPlacement> p = placement_of(value[control_action_text(button)])) s.place(button, *p);
  }
  return s;
}

nlohmann::json ControlLayoutSetting::to_json() const {
  nlohmann::json j = nlohmann::json::object();
  for (const ControlAction button : ROUND_BUTTONS) {
    const ButtonPlacement* p = placement(button);
    if (p == nullptr) continue;
    nlohmann::json e = {{"x", p->x}, {"y", p->y}};
    // Left out when absent, so reading it back keeps the default diameter.
    if (p->size) e["size"] = *p->size;
    j[std::string(control_action_text(button))] = std::move(e);
  }
  return j;
}
