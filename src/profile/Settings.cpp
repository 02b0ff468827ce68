#include "profile/Settings.h"

#include "profile/ProfileDocument.h"

namespace {

using Doc = ProfileDocument;

// A saved switch: the default when missing, else true only for the boolean true.
bool switch_of(JsonReader value, bool fallback) { return value.present() ? Doc::is_true(value) : fallback; }

nlohmann::json object_or_empty(JsonReader value) {
  return value.is_object() ? *value.raw() : nlohmann::json::object();
}

}  // namespace

Settings Settings::from_json(JsonReader value, bool& moved_layout) {
  Settings s;
  s.music = Doc::real(value["music"], 0.0, 1.0, s.music);
  s.sfx = Doc::real(value["sfx"], 0.0, 1.0, s.sfx);
  s.ui = Doc::real(value["ui"], 0.0, 1.0, s.ui);
  s.shake = switch_of(value["shake"], s.shake);
  s.fullscreen = switch_of(value["fullscreen"], s.fullscreen);
  s.muted = switch_of(value["muted"], s.muted);
  s.fps = Doc::number(value["fps"]) == 30.0 ? 30 : 60;
  s.mobile_controls_size = value["mobile_controls_size"].text_or("") == "standard" ? "standard" : "large";
  s.auto_attack = switch_of(value["auto_attack"], s.auto_attack);
  s.control_layout = object_or_empty(value["control_layout"]);
  s.control_layout_legacy = object_or_empty(value["control_layout_legacy"]);
  moved_layout = !s.control_layout.empty() && !s.control_layout.contains("attack");
  if (moved_layout) {
    s.control_layout_legacy = std::move(s.control_layout);
    s.control_layout = nlohmann::json::object();
  }
  return s;
}

nlohmann::json Settings::to_json() const {
  nlohmann::json j = nlohmann::json::object();
  j["music"] = music;
  j["sfx"] = sfx;
  j["ui"] = ui;
  j["shake"] = shake;
  j["fullscreen"] = fullscreen;
  j["muted"] = muted;
  j["fps"] = fps;
  j["mobile_controls_size"] = mobile_controls_size;
  j["auto_attack"] = auto_attack;
  j["control_layout"] = control_layout;
  j["control_layout_legacy"] = control_layout_legacy;
  j["control_layout_revision"] = control_layout_revision;
  return j;
}
