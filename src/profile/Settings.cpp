#include "profile/Settings.h"

#include <array>

#include "profile/ProfileDocument.h"

namespace {

using Doc = ProfileDocument;

// The saved object or, for anything else, an empty one.
FieldRow<Settings> layout(std::string_view key, nlohmann::json Settings::*member) {
  return {key, [member](const Settings& s) { return s.*member; },
          [member](Settings& s, JsonReader v) {
            s.*member = v.is_object() ? *v.raw() : nlohmann::json::object();
            return v.is_object();
          }};
}

// A missing key keeps its default (the switches stay as they are), except the button size, read in `from_json`.
const std::array<FieldRow<Settings>, 12> ROWS = {
    fields::real("music", &Settings::music, 0.0, 1.0),
    fields::real("sfx", &Settings::sfx, 0.0, 1.0),
    fields::real("ui", &Settings::ui, 0.0, 1.0),
    fields::flag("shake", &Settings::shake),
    fields::flag("fullscreen", &Settings::fullscreen),
    fields::flag("muted", &Settings::muted),
    FieldRow<Settings>{"fps", [](const Settings& s) { return nlohmann::json(s.fps); },
                       [](Settings& s, JsonReader v) {
                         s.fps = Doc::number(v) == 30.0 ? 30 : 60;
                         return Doc::number(v).has_value();
                       }},
    FieldRow<Settings>{"mobile_controls_size", [](const Settings& s) { return nlohmann::json(s.mobile_controls_size); },
                       [](Settings& s, JsonReader v) {
                         s.mobile_controls_size = v.text_or("") == "standard" ? "standard" : "large";
                         return v.is_string();
                       }},
    fields::flag("auto_attack", &Settings::auto_attack),
    layout("control_layout", &Settings::control_layout),
    layout("control_layout_legacy", &Settings::control_layout_legacy),
    // Always the current form: whatever was saved, the layout was read as that form.
    FieldRow<Settings>{"control_layout_revision",
                       [](const Settings& s) { return nlohmann::json(s.control_layout_revision); },
                       [](Settings&, JsonReader) { return true; }},
};

}  // namespace

Settings Settings::from_json(JsonReader value, bool& moved_layout, Repairs* repairs) {
  Settings s;
  // Buttons are large unless saved exactly as "standard", a missing key included.
  s.mobile_controls_size = "large";
  s = read_rows(ROWS, value, repairs, s);
  moved_layout = !s.control_layout.empty() && !s.control_layout.contains("attack");
  if (moved_layout) {
    s.control_layout_legacy = std::move(s.control_layout);
    s.control_layout = nlohmann::json::object();
  }
  return s;
}

nlohmann::json Settings::to_json() const {
  return write_rows(ROWS, *this);
}
