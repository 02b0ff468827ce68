#include "shell/ControlLayout.h"

#include <gtest/gtest.h>

#include "profile/Settings.h"
#include "shell/UILayout.h"

namespace {

using A = ControlAction;

UILayout desktop() {
  UILayout context;
  context.configure({1280, 720}, {0, 0, 1280, 720}, 96, false);
  return context;
}

ControlLayout configured(const UILayout& context, const nlohmann::json& saved = nlohmann::json::object(),
                         std::string_view size = "standard") {
  ControlLayout layout;
  layout.configure(context, size, ControlLayoutSetting::from_json(JsonReader(saved)));
  return layout;
}

void expect_rect_near(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
  EXPECT_NEAR(actual.w, expected.w, 1e-9) << what;
  EXPECT_NEAR(actual.h, expected.h, 1e-9) << what;
}

void expect_default_round_buttons(const ControlLayout& layout, const ControlLayout& defaults) {
  for (const A button : ROUND_BUTTONS) {
    EXPECT_EQ(layout.rect(button), defaults.rect(button)) << control_action_text(button);
  }
}

}  // namespace

TEST(ControlLayout, DesktopDefaults) {
  const ControlLayout layout = configured(desktop());
  EXPECT_EQ(layout.rect(A::attack), Rect(1174, 592, 86, 86));
  EXPECT_EQ(layout.center(A::devour), layout.center(A::attack) + Vec2(-86, 6));
  EXPECT_EQ(layout.center(A::dodge), layout.center(A::attack) + Vec2(4, -84));
  EXPECT_EQ(layout.center(A::skill), layout.center(A::attack) + Vec2(-66, -66));
  EXPECT_EQ(layout.radius(A::devour), 32.0);
  EXPECT_EQ(layout.radius(A::dodge), 29.0);
  EXPECT_EQ(layout.rect(A::pause), Rect(1204, 12, 48, 48));
  EXPECT_EQ(layout.rect(A::attributes), Rect(12, 12, 216, 88));
  EXPECT_EQ(layout.rect(A::interact), Rect(555, 616, 170, 48));
  EXPECT_EQ(layout.stick_radius, 56.0);
  EXPECT_EQ(layout.knob_radius, 22.0);
  EXPECT_EQ(layout.stick_center, Vec2(76, 622));
  EXPECT_EQ(layout.stick_zone, Rect(0, 0, 640, 720));
  // 154 left of and 82 above the skill button's centre (1151, 569).
  EXPECT_EQ(layout.skill_cancel_rect, Rect(969, 459, 56, 56));
  EXPECT_EQ(layout.info_rects.vitals, layout.rect(A::attributes));
  EXPECT_EQ(layout.info_rects.stage, Rect(540, 8, 200, 76));
}

TEST(ControlLayout, PhoneScreenMeasuresInDpInsideTheSafeArea) {
  // 2400 x 1080 at 420 dpi with a notch on the left: 1.5 pixels per unit, 1.75 units per dp.
  UILayout phone;
  phone.configure({2400, 1080}, {96, 0, 2304, 1080}, 420, true);
  ASSERT_NEAR(phone.dp_scale, 1.75, 1e-12);
  const ControlLayout layout = configured(phone);
  const double d = 1.75;
  const Rect& safe = phone.safe;  // (64, 0, 1472, 720)
  const Vec2 attack{safe.x + safe.w - 20 * d - 43 * d, safe.h - 42 * d - 43 * d};
  expect_rect_near(layout.rect(A::attack), {attack.x - 43 * d, attack.y - 43 * d, 86 * d, 86 * d}, "attack");
  EXPECT_NEAR(layout.center(A::devour).x, attack.x - 86 * d, 1e-9);
  expect_rect_near(layout.rect(A::attributes), {safe.x + 12 * d, 12 * d, 216 * d, 88 * d}, "attributes");
  expect_rect_near(layout.stick_zone, {safe.x, 0, safe.w / 2, 720}, "stick zone");
  EXPECT_NEAR(layout.stick_center.x, safe.x + 20 * d + 56 * d, 1e-9);
  EXPECT_NEAR(layout.dp_scale, d, 1e-12);
  // The stage box has no room for its full 200 dp between the attributes and pause buttons here.
  const double between = layout.rect(A::pause).x - 12 * d - (safe.x + 228 * d + 10 * d);
  EXPECT_NEAR(layout.info_rects.stage.w, std::min(200 * d, between), 1e-9);
}

TEST(ControlLayout, OnAnUprightPhoneTheStageBoxGoesUnderTheVitals) {
  // 720 x 1280 at 320 dpi: 405 units across, no room between the attributes and pause buttons.
  UILayout phone;
  phone.configure({720, 1280}, {0, 0, 720, 1280}, 320, true);
  const ControlLayout layout = configured(phone);
  const Rect& stage = layout.info_rects.stage;
  EXPECT_TRUE(phone.safe.encloses(stage));
  EXPECT_FALSE(stage.overlaps(layout.rect(A::pause)));
  EXPECT_FALSE(stage.overlaps(layout.rect(A::attributes)));
  EXPECT_NEAR(stage.center().x, phone.safe.center().x, 1e-9);
  EXPECT_NEAR(stage.y, layout.rect(A::attributes).y + layout.rect(A::attributes).h + 8 * phone.dp_scale, 1e-9);
  EXPECT_NEAR(stage.w, 200 * phone.dp_scale, 1e-9);
}

TEST(ControlLayout, LargeButtonsScaleTheDefaultsButNotASavedSize) {
  const UILayout context = desktop();
  const ControlLayout large = configured(context, nlohmann::json::object(), "large");
  EXPECT_NEAR(large.rect(A::attack).w, 96.32, 1e-9);
  EXPECT_NEAR(large.stick_radius, 62.72, 1e-9);
  EXPECT_NEAR(large.knob_radius, 24.64, 1e-9);
  EXPECT_NEAR(large.center(A::devour).x - large.center(A::attack).x, -86 * 1.12, 1e-9);
  // Anything but "standard" is large.
  EXPECT_EQ(configured(context, nlohmann::json::object(), "huge").rect(A::attack), large.rect(A::attack));

  const ControlLayout saved = configured(context, {{"attack", {{"x", 0.8}, {"y", 0.7}, {"size", 90}}}}, "large");
  expect_rect_near(saved.rect(A::attack), {979, 459, 90, 90}, "attack");
  EXPECT_NEAR(saved.rect(A::devour).w, 64 * 1.12, 1e-9) << "an unsaved button keeps its large default";
}

TEST(ControlLayout, SavedPlacementIsClampedIntoRange) {
  const ControlLayout layout = configured(desktop(), {{"attack", {{"x", 0.8}, {"y", -1}, {"size", 200}}}});
  // Size 120; y 0, then pushed down to half the size plus 6 dp inside the safe area.
  EXPECT_EQ(layout.rect(A::attack), Rect(964, 6, 120, 120));

  // A size below the range rises to its floor; text numbers count as numbers, like everywhere in the profile.
  const ControlLayout small = configured(desktop(), {{"devour", {{"x", "0.75"}, {"y", 0.5}, {"size", 10}}}});
  EXPECT_EQ(small.rect(A::devour), Rect(936, 336, 48, 48));
}

TEST(ControlLayout, SavedLayoutsThatBreakTheRulesFallBackToTheDefaults) {
  const UILayout context = desktop();
  const ControlLayout defaults = configured(context);
  // An attack disc at (1100, 400), radius 43; a devour disc of radius 32 to its right, `gap` dp apart edge to edge.
  const auto pair = [](double gap) {
    return nlohmann::json{{"attack", {{"x", 1100.0 / 1280}, {"y", 400.0 / 720}, {"size", 86}}},
                          {"devour", {{"x", (1100.0 + 43 + 32 + gap) / 1280}, {"y", 400.0 / 720}, {"size", 64}}}};
  };
  struct Case {
    const char* what;
    nlohmann::json saved;
    bool used;
  };
  const Case cases[] = {
      {"9.95 dp apart", pair(9.95), true},
      {"9.8 dp apart", pair(9.8), false},
      {"left edge left of the middle", {{"attack", {{"x", -1}, {"y", 0.5}}}, {"devour", {{"x", 0.9}, {"y", 0.3}}}}, false},
      {"over the pause button", {{"dodge", {{"x", 0.97}, {"y", 0.02}, {"size", 48}}}}, false},
      {"on another button", {{"skill", {{"x", 1217.0 / 1280}, {"y", 635.0 / 720}}}}, false},
  };
  for (const Case& c : cases) {
    const ControlLayout layout = configured(context, c.saved);
    if (c.used) {
      EXPECT_EQ(layout.center(A::attack), Vec2(1100, 400)) << c.what;
      EXPECT_NE(layout.rect(A::devour), defaults.rect(A::devour)) << c.what;
    } else {
      expect_default_round_buttons(layout, defaults);
    }
  }
}

TEST(ControlLayout, DamagedEntriesReadAsMissing) {
  const UILayout context = desktop();
  const ControlLayout defaults = configured(context);
  // Not a record, an empty record, and fields that are not numbers: defaults, and x 0.8, y 0.7.
  const ControlLayout layout = configured(
      context, {{"attack", {{"y", nlohmann::json::array({1})}, {"size", "big"}}}, {"devour", "broken"}, {"dodge", nlohmann::json::object()}});
  expect_rect_near(layout.rect(A::attack), {981, 461, 86, 86}, "attack");
  EXPECT_EQ(layout.rect(A::devour), defaults.rect(A::devour));
  EXPECT_EQ(layout.rect(A::dodge), defaults.rect(A::dodge));
  // A value that is not an object at all is the default layout.
  EXPECT_TRUE(ControlLayoutSetting::from_json(JsonReader(nlohmann::json(5))).empty());
  EXPECT_TRUE(ControlLayoutSetting::from_json(JsonReader()).empty());
}

TEST(ControlLayout, CancelZoneKeepsInsideTheSafeArea) {
  // The skill button high up: its cancel zone would reach above the screen, so its centre stays 32 dp down.
  const ControlLayout layout = configured(desktop(), {{"skill", {{"x", 0.6}, {"y", 0}}}});
  ASSERT_EQ(layout.center(A::skill), Vec2(768, 35));
  EXPECT_EQ(layout.skill_cancel_rect, Rect(586, 4, 56, 56));

  // On a phone whose safe area starts 60 units down, the zone keeps 32 dp inside that edge.
  UILayout phone;
  phone.configure({2400, 1080}, {0, 90, 2400, 990}, 420, true);
  const ControlLayout notched = configured(phone, {{"skill", {{"x", 0.6}, {"y", 0}}}});
  ASSERT_NEAR(notched.center(A::skill).y, phone.safe.y + 35 * phone.dp_scale, 1e-9) << "the saved place is used";
  EXPECT_NEAR(notched.skill_cancel_rect.center().y, phone.safe.y + 32 * phone.dp_scale, 1e-9);
}

TEST(ControlLayout, RoundButtonsHitTestTheirDiscs) {
  const ControlLayout layout = configured(desktop());
  const Rect& box = layout.rect(A::attack);
  EXPECT_TRUE(layout.contains(A::attack, layout.center(A::attack)));
  EXPECT_TRUE(layout.contains(A::attack, {box.x, box.center().y})) << "on the rim";
  EXPECT_FALSE(layout.contains(A::attack, {box.x + 2, box.y + 2})) << "a corner of the box, outside the disc";
  EXPECT_TRUE(layout.contains(A::pause, {1205, 13}));
  EXPECT_FALSE(layout.contains(A::pause, {1252, 30})) << "the right edge is outside";

  const ButtonVisuals v = layout.action_visuals(A::attack);  // centre (1217, 635), radius 43
  expect_rect_near(v.icon, {1217 - 21.93, 635 - 12.9 - 21.93, 43.86, 43.86}, "icon");
  expect_rect_near(v.caption, {1217 - 36.98, 635 + 13.76, 73.96, 18}, "caption");
  expect_rect_near(v.title, {1217 - 49, 635 - 67, 98, 20}, "title");
}

TEST(ControlLayout, EditorRuleAndTheRoundTripThroughTheSettings) {
  const UILayout context = desktop();
  ControlLayout layout = configured(context);
  const auto devour_at = [](Vec2 c) { return Rect(c.x - 32, c.y - 32, 64, 64); };
  // Exactly 10 dp from the attack disc (centre (1217, 635), radius 43), edge to edge: 85 units between centres.
  const Vec2 at_ten = layout.center(A::attack) + Vec2(-75, 40);
  EXPECT_TRUE(layout.accepts(A::devour, devour_at(at_ten), context));
  EXPECT_FALSE(layout.accepts(A::devour, devour_at(at_ten + Vec2(0.01, 0)), context)) << "any closer";
  EXPECT_FALSE(layout.accepts(A::devour, devour_at({660, 300}), context)) << "left edge left of the middle";
  EXPECT_FALSE(layout.accepts(A::devour, devour_at({1180, 80}), context)) << "within 8 dp of pause";
  EXPECT_FALSE(layout.accepts(A::devour, devour_at({1000, 34}), context)) << "within 4 dp of the top";
  EXPECT_TRUE(layout.accepts(A::devour, devour_at({1000, 37}), context));

  // What the editor accepted survives being saved, written as JSON text, read back and laid out again.
  layout.rects[static_cast<size_t>(A::devour)] = devour_at(at_ten);
  Settings settings;
  settings.control_layout = layout.stored(context).to_json();
  bool moved = false;
  const auto text = nlohmann::json::parse(settings.to_json().dump());
  const Settings loaded = Settings::from_json(JsonReader(text), moved);
  EXPECT_FALSE(moved);
  ControlLayout again;
  again.configure(context, loaded);
  for (const A button : ROUND_BUTTONS) {
    expect_rect_near(again.rect(button), layout.rect(button), control_action_text(button).data());
  }
}
