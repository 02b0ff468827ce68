// The departure, result and milestone pages on upright phone screens, drawn by the game's root on the software
// renderer with the generated art and fonts. Each page is checked by its regions as a whole: every text as drawn
// (its measured lines where its alignment puts them) lies inside the page and inside its own box, no two texts
// cross, no text half covers an icon, and the touch areas lie inside the page, clear of each other. What a scroll
// area holds counts where its window shows it. Screenshots go to the build's review folder (narrow_pages/<screen>/).

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "combat/SkillAim.h"
#include "combat/Weapons.h"
#include "enemies/EnemyUnit.h"
#include "enemies/Expedition.h"
#include "growth/Builds.h"
#include "growth/Progression.h"
#include "growth/RelicEngine.h"
#include "hud/Glyph.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "hud/InkPanel.h"
#include "hud/PictureView.h"
#include "hud/logic/BuildCopy.h"
#include "platform/Font.h"
#include "platform/RecordingCanvas.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "rooms/logic/SideRoom.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "shell/InputRouter.h"
#include "support/PagesOnScreen.h"

namespace {

struct Screen {
  const char* name;
  int width;
  int height;
  int dpi;
};

void PrintTo(const Screen& screen, std::ostream* os) {
  *os << screen.name;
}

// A drawn box of the page and what it is, for the messages.
struct Box {
  Rect rect;
  std::string what;
};

class NarrowPagesOnScreen : public ::testing::TestWithParam<Screen>, public PagesOnScreen {
 protected:
  NarrowPagesOnScreen() : PagesOnScreen(GetParam().width, GetParam().height) {
    host.screen.pixels =
        host.screen.window = {static_cast<double>(GetParam().width), static_cast<double>(GetParam().height)};
    host.screen.safe = Rect::from({}, host.screen.pixels);
    host.screen.density = GetParam().dpi;
    host.screen.phone = true;
  }
  void SetUp() override { build(); }
  void shot(const std::string& name) { save(std::filesystem::path("narrow_pages") / GetParam().name, name); }
  // A tap on a button of the focus order, as a finger would.
  void tap(const std::string& key) {
    InkButton* b = button(key);
    ASSERT_NE(b, nullptr) << key;
    const Vec2 at = b->global_rect().center();
    hud().pointer_press(1, at);
    hud().pointer_release(1, at, false);
    frame();
  }

  // The last frame drawn again without a step of the run.
  void redraw() {
    canvas.begin_frame({0, 0, 0, 1});
    main->draw(canvas);
    canvas.flush();
    target.read();
  }

  // An icon as far as a scroll area's window shows it.
  static void keep(std::vector<Box>& icons, const Rect& drawn, const std::string& what, const Rect& seen) {
    const Rect shown = drawn.intersection(seen);
    if (shown.has_area()) icons.push_back({shown, what});
  }

  // The page's texts as drawn, its icons, and its touch areas, each checked as the header says.
  // Over a popup only the popup's own content counts (`root`, the page's container when null); the page beneath
  // is inert.
  void laid_out_apart(const std::string& page, const Control* root = nullptr) {
    if (root == nullptr) root = hud().modal;
    const Rect inside = hud().modal->global_rect().inset(-0.5, -0.5, -0.5, -0.5);
    std::vector<Box> texts;
    std::vector<Box> icons;
    // What a scroll area holds is seen through its window: only that part counts.
    const std::function<void(const Control&, Rect)> walk = [&](const Control& c, Rect seen) {
      if (!c.visible) return;
      const double scale = c.global_scale();
      const Rect box = c.global_rect();
      if (c.clips) seen = seen.intersection(box);
      if (!seen.has_area()) return;
      if (const auto* l = dynamic_cast<const Label*>(&c); l != nullptr && !l->text.empty() && l->font != nullptr) {
        const Vec2 size = l->measure();
        const double x = l->align == Label::Align::left     ? 0.0
                         : l->align == Label::Align::center ? (l->rect.w - size.x) / 2.0
                                                            : l->rect.w - size.x;
        const double y = l->center_vertically ? (l->rect.h - size.y) / 2.0 : 0.0;
        Rect drawn{box.x + x * scale, box.y + y * scale, size.x * scale, size.y * scale};
        if (!seen.encloses(drawn)) {
          drawn = drawn.intersection(seen);
          if (!drawn.has_area()) return;
        }
        EXPECT_LE(size.x, l->rect.w + 0.5) << page << ": \"" << l->text << "\" runs past its box";
        // A wrapped text's lines stay inside its box's height too (a card's text above the card's bottom).
        if (l->wrap) {
          EXPECT_LE(size.y, l->rect.h + 0.5) << page << ": \"" << l->text << "\" runs below its box";
        }
        // The line's box has room above and below the strokes: a title's may reach a unit past the page's top.
        EXPECT_TRUE(inside.encloses(drawn.inset(0, 0.1 * drawn.h, 0, 0.1 * drawn.h)))
            << page << ": \"" << l->text << "\" runs off the page";
        // A text's line height leaves room above and below the strokes: the middle half is what must not cross.
        texts.push_back({drawn.inset(0.5, 0.25 * drawn.h, 0.5, 0.25 * drawn.h), "\"" + l->text + "\""});
      } else if (const auto* g = dynamic_cast<const Glyph*>(&c); g != nullptr) {
        const double half = 0.36 * std::min(box.w, box.h);
        keep(icons, Rect::from(box.center() - Vec2{half, half}, {2 * half, 2 * half}), "a glyph", seen);
      } else if (const auto* p = dynamic_cast<const PictureView*>(&c); p != nullptr && box.w < 80.0 * scale) {
        const Rect placed = p->placed();
        keep(icons, Rect::from(box.position() + placed.position() * scale, placed.size() * scale), "an icon", seen);
      }
      for (const auto& child : c.children()) walk(*child, seen);
    };
    // Only a scroll area's window hides what it holds: what runs off the page beyond one still counts.
    walk(*root, Rect{-1e6, -1e6, 2e6, 2e6});
    ASSERT_FALSE(texts.empty()) << page;
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(texts[i].rect.overlaps(texts[j].rect))
            << page << ": " << texts[i].what << " over " << texts[j].what;
      }
      // A text on its own plate (a numeral in its ring) lies wholly inside it; one half over an icon is a fault.
      for (const Box& icon : icons) {
        const bool crossed = texts[i].rect.overlaps(icon.rect) && !icon.rect.encloses(texts[i].rect);
        EXPECT_FALSE(crossed) << page << ": " << texts[i].what << " over " << icon.what << " at " << icon.rect.x << ","
                              << icon.rect.y;
      }
    }
    // The touch areas as a finger can reach them: a scroll area's buttons where its window shows them.
    std::vector<Box> areas;
    for (const Control* b : hud().buttons) {
      bool under_root = false;
      for (const Control* p = b; p != nullptr && !under_root; p = p->parent()) under_root = p == root;
      if (!under_root) continue;
      Rect reach = b->global_rect();
      for (const Control* p = b->parent(); p != nullptr; p = p->parent()) {
        if (p->clips) reach = reach.intersection(p->global_rect());
      }
      EXPECT_GE(b->global_rect().h, 40.0 * hud().modal->scale - 0.01)
          << page << ": " << b->name << " is too low to touch";
      if (!reach.has_area()) continue;
      EXPECT_TRUE(inside.encloses(reach)) << page << ": " << b->name << " off the page";
      // Neighbours that share an edge meet only to within rounding.
      areas.push_back({reach.inset(0.01, 0.01, 0.01, 0.01), b->name});
    }
    for (size_t i = 0; i < areas.size(); ++i) {
      for (size_t j = i + 1; j < areas.size(); ++j) {
        EXPECT_FALSE(areas[i].rect.overlaps(areas[j].rect))
            << page << ": " << areas[i].what << " and " << areas[j].what << " overlap";
      }
    }
  }

  // The battle overlay as it paints over play, in screen pixels: every text as drawn lies on the screen, no two
  // cross, and none half covers a picture or a control's touch area unless it stands wholly on a picture (a
  // numeral on its disc, a badge on its ribbon). The controls' touch areas lie on the screen, at least 40 dp high
  // and clear of each other.
  void overlay_apart(const std::string& state) {
    RecordingCanvas canvas;
    canvas.scale(main->layout_context.canvas_scale);
    hud().battle_ui.paint(hud(), canvas);
    const Rect screen{-0.5, -0.5, GetParam().width + 1.0, GetParam().height + 1.0};
    std::vector<Box> texts;
    std::vector<Box> pictures;
    for (const DrawCommand& c : canvas.commands()) {
      if (c.kind == DrawCommand::Kind::picture) {
        Rect drawn = c.device_rect();
        if (c.clip) drawn = drawn.intersection(*c.clip);
        if (drawn.has_area()) pictures.push_back({drawn, "a picture"});
      } else if (c.kind == DrawCommand::Kind::text) {
        const double ascent = c.font->ascent(c.size);
        const Rect local{c.center.x, c.center.y - ascent, c.font->measure(c.text, c.size), c.font->line_height(c.size)};
        const Rect drawn = c.transform.bounds(local);
        EXPECT_TRUE(screen.encloses(drawn)) << state << ": \"" << c.text << "\" runs off the screen";
        // Every line is written twice, over its shadow one unit lower: the two count as one.
        if (!texts.empty() && texts.back().what == "\"" + c.text + "\"") texts.pop_back();
        texts.push_back({drawn.inset(0.5, 0.25 * drawn.h, 0.5, 0.25 * drawn.h), "\"" + c.text + "\""});
      }
    }
    ASSERT_FALSE(texts.empty()) << state;
    const ControlLayout& layout = main->controls->layout;
    const double px = main->layout_context.canvas_scale;
    // A round button takes touches on its disc, the others on their boxes.
    std::vector<Box> areas;
    std::vector<bool> round;
    for (const auto& [action, what] : {std::pair{ControlAction::attack, "attack"},
                                       {ControlAction::devour, "devour"},
                                       {ControlAction::dodge, "dodge"},
                                       {ControlAction::skill, "skill"},
                                       {ControlAction::pause, "pause"},
                                       {ControlAction::attributes, "attributes"}}) {
      const Rect r = layout.rect(action);
      areas.push_back({Rect::from(r.position() * px, r.size() * px), what});
      round.push_back(is_round_button(action));
    }
    if (game().can_interact()) {
      const Rect r = layout.rect(ControlAction::interact);
      areas.push_back({Rect::from(r.position() * px, r.size() * px), "interact"});
      round.push_back(false);
    }
    for (size_t i = 0; i < areas.size(); ++i) {
      EXPECT_TRUE(screen.encloses(areas[i].rect)) << state << ": " << areas[i].what << " off the screen";
      EXPECT_GE(areas[i].rect.h, 40.0 * main->layout_context.dp_scale * px - 0.01)
          << state << ": " << areas[i].what << " is too low to touch";
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const Rect &a = areas[i].rect, &b = areas[j].rect;
        const bool apart = round[i] && round[j] ? a.center().distance_to(b.center()) >= (a.w + b.w) / 2.0 - 0.01
                                                : !a.inset(0.01, 0.01, 0.01, 0.01).overlaps(b);
        EXPECT_TRUE(apart) << state << ": " << areas[i].what << " and " << areas[j].what << " overlap";
      }
    }
    std::vector<Box> under = pictures;
    // The attributes box is the vitals' own plate: its texts stand on it.
    for (const Box& a : areas) {
      if (a.what != "attributes") under.push_back(a);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(texts[i].rect.overlaps(texts[j].rect))
            << state << ": " << texts[i].what << " over " << texts[j].what;
      }
      const bool on_plate =
          std::any_of(pictures.begin(), pictures.end(), [&](const Box& p) { return p.rect.encloses(texts[i].rect); });
      if (on_plate) continue;
      for (const Box& u : under) {
        const bool crossed = texts[i].rect.overlaps(u.rect) && !u.rect.encloses(texts[i].rect);
        EXPECT_FALSE(crossed) << state << ": " << texts[i].what << " over " << u.what << " at " << u.rect.x << ","
                              << u.rect.y;
      }
    }
  }
};

}  // namespace

TEST_P(NarrowPagesOnScreen, TheDeparturePage) {
  tap("start");
  ASSERT_EQ(hud().page(), PageName::prepare);
  shot("01_prepare");
  laid_out_apart("prepare");
  // One relic carried, a higher difficulty, a locked weapon under view.
  profile().equipped_relics = {"fang"};
  profile().unlocked_difficulty = 3;
  tap("prepare_difficulty");
  tap("tab_wheel");
  shot("02_prepare_locked");
  laid_out_apart("prepare, a locked weapon");

  // What the body holds below its window comes up under a finger's drag, and takes a tap there: the map notes.
  const Vec2 from = button("prepare_difficulty")->global_rect().center();
  hud().pointer_press(2, from);
  for (int i = 1; i <= 10; ++i) hud().pointer_drag(2, from - Vec2{0, 30.0 * i}, {0, -30});
  hud().pointer_release(2, from - Vec2{0, 300}, false);
  frame();
  shot("02_prepare_scrolled");
  laid_out_apart("prepare, scrolled");
  tap("map_guide");
  EXPECT_EQ(hud().page(), PageName::map_guide);
  hud().go_back();
  frame();

  // A run quit in the middle: the resume button joins the footer.
  tap("tab_claw");
  tap("depart");
  ASSERT_EQ(game().state, RunState::play);
  main->request_quit();
  build();
  tap("start");
  ASSERT_NE(button("resume_expedition"), nullptr);
  shot("03_prepare_resume");
  laid_out_apart("prepare with a saved run");
  // Departing over it asks first, in a dialog that fits the phone.
  tap("depart");
  ASSERT_EQ(hud().overlay_kind, OverlayKind::confirm_depart);
  shot("03_prepare_confirm_depart");
  laid_out_apart("prepare, departing over a saved run", hud().modal->children().back().get());
}

TEST_P(NarrowPagesOnScreen, TheResult) {
  // A run fallen in its second stage with a large sum banked: the widest amount beside the stage marks.
  ASSERT_TRUE(game().start(11, "claw"));
  frame();
  game().cleared_bosses = {game().boss_order[0]};
  game().stage_index = 1;
  game().relics->damage_total = 120;
  game().banked_cores = 12345;
  game().hp = 0;
  game().finish(false);
  frame();
  ASSERT_EQ(hud().page(), PageName::result);
  shot("06_result_fallen");
  laid_out_apart("result");

  // Unsaved: the retry button joins the footer; the detail popups fit the phone too, their save warning as well.
  profile().dirty = true;
  hud().sync();
  frame();
  ASSERT_NE(button("result_retry_save"), nullptr);
  shot("07_result_unsaved");
  laid_out_apart("result, unsaved");
  for (const char* detail : {"damage", "rewards", "history"}) {
    tap(detail);
    shot(std::string("08_result_") + detail);
    // The popup is the page container's last panel.
    const Control* popup = nullptr;
    for (const auto& child : hud().modal->children()) {
      if (dynamic_cast<const InkPanel*>(child.get()) != nullptr) popup = child.get();
    }
    ASSERT_NE(popup, nullptr) << detail;
    laid_out_apart(std::string("result, ") + detail, popup);
    if (std::string(detail) == "damage") {
      // Every source listed, the longest names among them.
      tap("result_damage_all");
      shot("08_result_damage_all");
      laid_out_apart("result, all damage sources", hud().modal->children().back().get());
    }
    tap("close_result_detail");
  }
}

TEST_P(NarrowPagesOnScreen, TheMilestone) {
  to_milestone();
  if (HasFatalFailure()) return;
  shot("04_milestone");
  laid_out_apart("milestone");
  // The third stage's, with a weapon unlocked by its first clear and a large wallet: the longest title beside
  // the widest wallet, and every line.
  game().stage_index = 2;
  game().loot_result = {"wheel", true};
  profile().cores = 123456;
  hud().sync();
  frame();
  shot("05_milestone_final");
  laid_out_apart("milestone, the third stage");
}

TEST_P(NarrowPagesOnScreen, TheBattleOverlay) {
  // The widest lines the overlay writes: the longest weapon skill over its button, a side room's name (all are five
  // characters) in the portal hint, a relic notice naming two, the devour's capture tag, a skill and a devour cooling
  // down.
  ASSERT_TRUE(game().start(11, "claw"));
  frame();
  std::string skill = "claw";
  for (const std::string_view id : Weapons::IDS) {
    if (Weapons::row(id).skill.size() > Weapons::row(skill).skill.size()) skill = id;
  }
  game().weapon_id = skill;
  game().portal = Portal{game().player_pos + Vec2{900, 0}, 12.2};
  game().announce("遗物已获得 · 噬心獠牙、回响铃 · 整备可携带", 4.0);
  game().devour_cooldown = 1.5;
  game().energy = 50;
  frame();
  shot("09_play");
  overlay_apart("play, the clock");

  // A boss with the longest name of every map's bosses, its bar; the notice of the skill's full charge; a devour ready
  // over live prey, its capture tag under the button.
  auto boss = std::make_shared<EnemyUnit>();
  const auto& specs = game().rules->enemy_specs;
  int longest = game().rules->spec_index(Expedition::BOSS_IDS[0]);
  for (const std::string_view id : Expedition::BOSS_IDS) {
    const int kind = game().rules->spec_index(id);
    if (kind >= 0 && specs[kind].name.size() > specs[longest].name.size()) longest = kind;
  }
  boss->kind = longest;
  boss->hp = 300;
  boss->max_hp = 1200;
  game().boss_unit = boss;
  game().devour_cooldown = 0;
  game().announce("影力已满 · 点按施放，按住拖动瞄准", 4.0);
  frame();
  // The step works the preview out afresh: set after it, and drawn again without a step.
  game().capture_preview.valid = true;
  game().capture_preview.live_count = 3;
  redraw();
  shot("10_play_boss");
  overlay_apart("play, a boss");

  // Aiming the skill beside an open portal: the cancel target, the interact box instead of the notice.
  game().portal->pos = game().player_pos;
  game().aim->active = true;
  frame();
  shot("11_play_aim_interact");
  overlay_apart("play, aiming at the portal");
}

TEST_P(NarrowPagesOnScreen, TheLevelUpCards) {
  // For each weapon, the three cards it can be offered with the longest texts, then the three with the longest
  // names: the fullest cards side by side.
  for (const std::string_view weapon : Weapons::IDS) {
    ASSERT_TRUE(game().start(11, std::string(weapon))) << weapon;
    frame();
    const int form = Weapons::form(weapon);
    std::vector<const UpgradeDefinition*> rows;
    for (const UpgradeDefinition& row : Builds::UPGRADES) {
      if (row.weapon == -1 || row.weapon == form) rows.push_back(&row);
    }
    const auto copy = [&](const UpgradeDefinition* row) {
      return Builds::advanced(row->id) ? std::string(BuildCopy::text(row->id)) : game().progress->preview(row->id);
    };
    const auto offer = [&](const std::string& what) {
      game().progress->pending_choices = 2;
      game().progress->offers = {rows[0]->id, rows[1]->id, rows[2]->id};
      game().progress->level = 12;
      game().state = RunState::upgrade;
      game().reset_upgrade_selection();
      game().state_changed.emit();
      frame();
      ASSERT_EQ(hud().page(), PageName::upgrade) << what;
      shot(what);
      laid_out_apart(what);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](auto* a, auto* b) { return copy(a).size() > copy(b).size(); });
    offer("12_level_up_" + std::string(weapon) + "_longest_texts");
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->name.size() > b->name.size(); });
    offer("13_level_up_" + std::string(weapon) + "_longest_names");
    if (HasFatalFailure()) return;
  }
  // A card chosen: its check mark beside the name; the reroll spent.
  game().progress->rerolls = 0;
  SDL_Delay(260);  // a press in the first moments after the offers is refused
  tap("choice_" + game().progress->offers[0]);
  ASSERT_EQ(game().upgrade_selected, game().progress->offers[0]);
  shot("14_level_up_chosen");
  laid_out_apart("level-up, a card chosen");
}

TEST_P(NarrowPagesOnScreen, ThePauseAndItsDialogs) {
  ASSERT_TRUE(game().start(11, "claw"));
  frame();
  main->input(InputEvent::key_event(Key::escape, true));
  main->input(InputEvent::key_event(Key::escape, false));
  frame();
  ASSERT_EQ(game().state, RunState::pause);
  shot("15_pause");
  laid_out_apart("pause");

  // The end of the expedition asked first, with a large sum banked.
  game().side_core_rewards = 123456;
  tap("finish");
  ASSERT_EQ(hud().page(), PageName::confirm_end);
  shot("16_confirm_end");
  laid_out_apart("ending the expedition", hud().modal->children().back().get());
  tap("stay");

  // A failed save: the pause shows its warning and retry; quitting opens the save-exit dialog, with its warning too.
  files.fail_if([](const FakeFileSystem::Call& c) { return c.op == FakeFileSystem::Op::write; }, 28);
  profile().dirty = true;
  profile().save();
  hud().sync();
  frame();
  ASSERT_FALSE(profile().error.empty());
  shot("17_pause_unsaved");
  laid_out_apart("pause, unsaved");
  main->request_quit();
  ASSERT_EQ(hud().overlay_kind, OverlayKind::save_exit);
  frame();
  shot("18_save_exit");
  laid_out_apart("save-exit", hud().modal->children().back().get());
}

INSTANTIATE_TEST_SUITE_P(Phones, NarrowPagesOnScreen,
                         ::testing::Values(Screen{"phone_720x1280_320dpi", 720, 1280, 320},
                                           Screen{"small_phone_640x1136_320dpi", 640, 1136, 320},
                                           Screen{"upright_tablet_1200x1920_320dpi", 1200, 1920, 320}),
                         [](const auto& info) { return std::string(info.param.name); });
