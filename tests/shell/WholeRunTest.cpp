// A run played in the real application loop as a player plays it: the window on SDL's dummy video driver with
// the software renderer and the dummy audio driver, the splash handing over to the game, and synthetic key and
// mouse events (or, on the touch layout, finger events) through SDL's queue. Title, departure (weapon and difficulty),
// play (walking), pause and resume, ending the expedition from the pause dialog, its confirmation, the result, and back
// to the title; then longer runs through a level-up, the first stage boss and its milestone until the traveler falls,
// on the desktop and on an upright phone window, and a run quit mid-stage offered again in the next session. A
// screenshot of each state goes to the build's review folder (whole_run*/), each checked by its regions: the page's
// title and its buttons are drawn where the layout puts them, clear of each other.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "combat/Weapons.h"
#include "enemies/EnemyUnit.h"
#include "growth/Progression.h"
#include "hud/BattleHud.h"
#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "shell/InputRouter.h"
#include "shell/ProfileLoader.h"
#include "support/AppDriver.h"
#include "support/HeadlessPlayer.h"
#include "support/Ink.h"

namespace {

std::string asset_root() {
  std::string root = YD_ASSET_DIR;
  return root.substr(0, root.size() - std::string("assets").size());
}

class WholeRun : public ::testing::Test {
 protected:
  explicit WholeRun(std::vector<std::string> arguments = {}, Vec2 window_size = {1280, 720})
      : data_home(std::filesystem::temp_directory_path() / ("yingdeng-whole-run-" + std::to_string(getpid()))),
        window(window_size),
        driver(static_cast<int>(window_size.x), static_cast<int>(window_size.y), (data_home / "game").string() + "/",
               data_home, std::move(arguments)) {
    // The game's folder: its generated assets, and a tuning file of its own beside them.
    std::filesystem::create_directories(data_home / "game" / "data");
    std::error_code ignored;
    std::filesystem::create_directory_symlink(std::filesystem::path(asset_root()) / "assets",
                                              data_home / "game" / "assets", ignored);
    tune("{}");
  }
  // Writes the game's tuning file (read once as the game starts).
  void tune(const std::string& json) { std::ofstream(data_home / "game" / std::string(RunRules::TUNING_FILE)) << json; }
  // Saves a profile into the game's data folder before it starts, as an earlier session would have left it.
  void seasoned_profile() {
    std::filesystem::create_directories(data_home / "yingdeng");
    Profile p;
    p.attach_storage(ProfileLoader::system_files(), (data_home / "yingdeng").string() + "/");
    p.load_profile(true);
    p.unlocked_weapons.assign(Weapons::IDS.begin(), Weapons::IDS.end());
    for (auto& [id, rank] : p.upgrades) rank = Profile::limit(id);
    // The next expedition goes to the courtyard.
    p.map_bag = {"courtyard", "corridor", "well"};
    ASSERT_TRUE(p.save()) << p.error;
  }
  ~WholeRun() override {
    std::error_code ignored;
    std::filesystem::remove_all(data_home, ignored);
  }

  Hud& hud() { return *driver.game()->hud; }
  ::Run& run() { return *driver.game()->game; }
  bool on(PageName page) { return driver.game() != nullptr && driver.game()->hud != nullptr && hud().page() == page; }
  InkButton* button(const std::string& key) {
    for (Control* c : hud().buttons) {
      if (c->name == key) return dynamic_cast<InkButton*>(c);
    }
    return nullptr;
  }
  // The window point of a button of the current page (one pixel per UI unit in this window).
  Vec2 at(const std::string& key) {
    InkButton* b = button(key);
    EXPECT_NE(b, nullptr) << key;
    return b != nullptr ? b->global_rect().center() * driver.game()->layout_context.canvas_scale : Vec2{};
  }
  const Label* label(const std::string& text) {
    const Label* found = nullptr;
    const std::function<void(const Control&)> walk = [&](const Control& c) {
      if (const auto* l = dynamic_cast<const Label*>(&c); l != nullptr && l->text == text) found = l;
      for (const auto& child : c.children()) walk(*child);
    };
    walk(hud().root.top());
    return found;
  }
  // What is drawn in a window rectangle of the last frame.
  int ink(const Rect& r) {
    return ::ink(r, driver.frame_width(), driver.frame_height(), [this](int x, int y) { return driver.pixel(x, y); });
  }
  // A finger's tap at a window point (fingers come as fractions of the window).
  void tap(Vec2 at, SDL_FingerID id = 1) const {
    AppDriver::finger(id, fraction(at), SDL_FINGERDOWN);
    AppDriver::finger(id, fraction(at), SDL_FINGERUP);
  }
  Vec2 fraction(Vec2 at) const { return {at.x / window.x, at.y / window.y}; }
  // A rectangle of UI units in window pixels.
  Rect on_window(const Rect& r) {
    const double scale = driver.game()->layout_context.canvas_scale;
    return {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
  }
  // A screenshot of the frame just drawn, then the page's title and buttons where the layout put them, the
  // buttons clear of each other.
  void shot(const std::string& name, const std::vector<std::string>& texts, const std::vector<std::string>& keys) {
    driver.screenshot(std::filesystem::path(YD_REVIEW_DIR) / folder / (name + ".png"));
    const Rect window{0, 0, static_cast<double>(driver.frame_width()), static_cast<double>(driver.frame_height())};
    for (const std::string& text : texts) {
      const Label* l = label(text);
      ASSERT_NE(l, nullptr) << name << ": " << text;
      EXPECT_TRUE(window.encloses(on_window(l->global_rect()))) << name << ": " << text;
      EXPECT_GT(ink(on_window(l->global_rect())), 40) << name << ": " << text << " is drawn";
    }
    for (const std::string& key : keys) {
      InkButton* b = button(key);
      ASSERT_NE(b, nullptr) << name << ": " << key;
      EXPECT_TRUE(window.encloses(on_window(b->global_rect()))) << name << ": " << key;
      EXPECT_GT(ink(on_window(b->global_rect())), 40) << name << ": " << key << " is drawn";
    }
    // No press can land on two of them.
    for (size_t i = 0; i < keys.size(); ++i) {
      for (size_t j = i + 1; j < keys.size(); ++j) {
        EXPECT_FALSE(button(keys[i])->global_rect().overlaps(button(keys[j])->global_rect()))
            << name << ": " << keys[i] << " and " << keys[j] << " overlap";
      }
    }
  }

  // Texts written whole inside their boxes, their boxes inside the window, none over another.
  void written_apart(const std::string& name, const std::vector<std::string>& texts) {
    const Rect window{0, 0, static_cast<double>(driver.frame_width()), static_cast<double>(driver.frame_height())};
    std::vector<Rect> boxes;
    for (const std::string& text : texts) {
      const Label* l = label(text);
      ASSERT_NE(l, nullptr) << name << ": " << text;
      const Rect r = l->global_rect();
      const Rect used{r.x, r.y, l->measure().x, r.h};
      EXPECT_LE(used.w, r.w + 0.5) << name << ": " << text << " runs past its box";
      EXPECT_TRUE(window.encloses(on_window(used))) << name << ": " << text << " is cut by the window";
      for (const Rect& other : boxes) EXPECT_FALSE(used.overlaps(other)) << name << ": " << text << " over another";
      boxes.push_back(used);
    }
  }

  std::filesystem::path data_home;
  Vec2 window;
  AppDriver driver;
  std::string folder = "whole_run";
  int walked = 0;
  Vec2 start_pos;
};

}  // namespace

TEST_F(WholeRun, FromTheTitleThroughARunAndBack) {
  std::string error;
  if (!driver.open(error)) GTEST_SKIP() << "no window can be opened here: " << error;
  using Step = AppDriver::Step;
  std::vector<Step> steps = {
      {"the title after the splash", [&] { return on(PageName::title) && driver.frames > 3; },
       [&] {
         shot("01_title", {"把怪潮，化作影子的力量"}, {"start", "evolve", "codex", "settings"});
         AppDriver::click(at("start"));
       },
       1800},
      {"the departure page", [&] { return on(PageName::prepare); },
       [&] {
         shot("02_prepare", {"出发整备", "贴近破阵，第三击震退敌群"}, {"tab_claw", "prepare_difficulty", "depart"});
         AppDriver::click(at("tab_claw"));
       }},
      {"the claw chosen", [&] { return on(PageName::prepare) && hud().prepare_weapon == "claw"; },
       [&] { AppDriver::click(at("prepare_difficulty")); }},
      {"the difficulty pressed (only 普通 unlocked)", [&] { return on(PageName::prepare) && label("普通") != nullptr; },
       [&] { AppDriver::click(at("depart")); }},
      {"play", [&] { return run().state == RunState::play; },
       [&] {
         start_pos = run().player_pos;
         AppDriver::key(SDL_SCANCODE_D, true);
       }},
      {"walking right for half a second", [&] { return ++walked > 30; },
       [&] {
         AppDriver::key(SDL_SCANCODE_D, false);
         EXPECT_GT(run().player_pos.x, start_pos.x + 20.0) << "the traveler walked";
         driver.screenshot(std::filesystem::path(YD_REVIEW_DIR) / "whole_run" / "03_play.png");
         const Rect stage = driver.game()->controls->layout.info_rects.stage;
         EXPECT_GT(ink(stage), 40) << "the stage title and the boss clock";
         EXPECT_GT(ink(driver.game()->controls->layout.rect(ControlAction::attack)), 40) << "the attack button";
         EXPECT_GT(ink(driver.game()->controls->layout.rect(ControlAction::pause)), 40) << "the pause button";
         AppDriver::tap_key(SDL_SCANCODE_ESCAPE);
       }},
      {"paused", [&] { return on(PageName::pause); },
       [&] {
         shot("04_pause", {"暂停"}, {"resume", "attributes", "settings", "finish"});
         AppDriver::click(at("resume"));
       }},
      {"playing again", [&] { return on(PageName::play) && run().state == RunState::play; }, [&] { walked = 0; }},
      // Two back requests closer than 180 ms count once: the next Escape comes at a player's pace.
      {"a moment of play", [&] { return ++walked > 15; }, [&] { AppDriver::tap_key(SDL_SCANCODE_ESCAPE); }},
      {"paused again", [&] { return on(PageName::pause); }, [&] { AppDriver::click(at("finish")); }},
      {"asked to confirm", [&] { return on(PageName::confirm_end); },
       [&] {
         shot("05_confirm_end", {"结束本次远征？", "已获得的影核会保留"}, {"stay", "finish"});
         AppDriver::click(at("finish"));
       }},
      {"the result", [&] { return on(PageName::result) && run().state == RunState::win; },
       [&] {
         shot("06_result", {"已撤离遗迹"}, {"damage", "rewards", "build", "main_menu", "evolve", "restart"});
         AppDriver::click(at("main_menu"));
       }},
      {"the title again", [&] { return on(PageName::title) && run().state == RunState::title; },
       [&] {
         shot("07_title_again", {"把怪潮，化作影子的力量"}, {"start"});
         EXPECT_EQ(driver.game()->profile->records.runs, 1) << "the run was settled once";
         EXPECT_FALSE(driver.game()->profile->active_run.has_value()) << "and its saved run cleared";
         AppDriver::close();
       }},
  };
  EXPECT_TRUE(driver.run(std::move(steps))) << driver.failure;
}

namespace {

// The touch layout on a desktop window at a phone's density: fingers work the pages and the on-screen controls.
class WholeRunByTouch : public WholeRun {
 protected:
  WholeRunByTouch() : WholeRun({"--touch-preview", "--preview-dpi=320"}) { folder = "whole_run_touch"; }
  Rect control(ControlAction action) { return driver.game()->controls->layout.rect(action); }
};

}  // namespace

TEST_F(WholeRunByTouch, TheStickTheControlsAndThePagesByFinger) {
  std::string error;
  if (!driver.open(error)) GTEST_SKIP() << "no window can be opened here: " << error;
  using Step = AppDriver::Step;
  const Vec2 stick_from{220, 520};
  std::vector<Step> steps = {
      {"the title after the splash", [&] { return on(PageName::title) && driver.frames > 3; },
       [&] {
         EXPECT_TRUE(driver.game()->controls->mobile);
         shot("01_title", {"把怪潮，化作影子的力量"}, {"start"});
         tap(at("start"));
       },
       1800},
      {"the departure page", [&] { return on(PageName::prepare); },
       [&] {
         shot("02_prepare", {"出发整备"}, {"depart"});
         tap(at("depart"));
       }},
      {"play", [&] { return run().state == RunState::play; },
       [&] {
         start_pos = run().player_pos;
         AppDriver::finger(2, {stick_from.x / 1280.0, stick_from.y / 720.0}, SDL_FINGERDOWN);
       }},
      {"the stick held", [&] { return driver.game()->controls->stick_id >= 0; },
       [&] {
         AppDriver::finger(2, {(stick_from.x + 90) / 1280.0, stick_from.y / 720.0}, SDL_FINGERMOTION);
       }},
      {"walking by the stick", [&] { return ++walked > 30; },
       [&] {
         EXPECT_GT(run().player_pos.x, start_pos.x + 20.0) << "the stick walked the traveler right";
         driver.screenshot(std::filesystem::path(YD_REVIEW_DIR) / folder / "03_play.png");
         EXPECT_GT(ink(control(ControlAction::attack)), 40) << "the attack button";
         AppDriver::finger(2, {(stick_from.x + 90) / 1280.0, stick_from.y / 720.0}, SDL_FINGERUP);
         tap(control(ControlAction::pause).center(), 3);
       }},
      {"paused by the on-screen button", [&] { return on(PageName::pause); },
       [&] {
         shot("04_pause", {"暂停"}, {"resume", "finish"});
         tap(at("resume"));
       }},
      {"playing again", [&] { return on(PageName::play) && run().state == RunState::play; }, [&] { walked = 0; }},
      {"a moment of play", [&] { return ++walked > 15; }, [&] { tap(control(ControlAction::pause).center(), 3); }},
      {"paused again", [&] { return on(PageName::pause); }, [&] { tap(at("finish")); }},
      {"asked to confirm", [&] { return on(PageName::confirm_end); },
       [&] {
         shot("05_confirm_end", {"结束本次远征？"}, {"stay", "finish"});
         tap(at("finish"));
       }},
      {"the result", [&] { return on(PageName::result); },
       [&] {
         shot("06_result", {"已撤离遗迹"}, {"main_menu", "restart"});
         tap(at("main_menu"));
       }},
      {"the title again", [&] { return on(PageName::title) && run().state == RunState::title; },
       [&] {
         shot("07_title_again", {"把怪潮，化作影子的力量"}, {"start"});
         AppDriver::close();
       }},
  };
  EXPECT_TRUE(driver.run(std::move(steps))) << driver.failure;
}

namespace {

// A longer run through the stages, by keys and mouse or, on the phone layout, by fingers. The stage boss comes on
// the director's schedule after a short stage (the tuning file beside the game says 60 s), the profile is a
// seasoned player's (every weapon unlocked, the permanent upgrades bought), and the game's fixed steps run sixteen
// to a step of the application, so the stage plays out in seconds. Whether the boss falls or the traveler does
// depends on the map and the bosses the run draws: either way the run ends on the result page, through the
// milestone and the second stage when the boss fell. The headless player decides each frame what
// to do; it acts only through the synthetic events a player's keys, mouse or fingers would send.
class WholeRunThroughStages : public WholeRun {
 protected:
  explicit WholeRunThroughStages(bool by_touch = false)
      : WholeRun(
            by_touch ? std::vector<std::string>{"--touch-preview", "--preview-dpi=320"} : std::vector<std::string>{},
            by_touch ? Vec2{720, 1280} : Vec2{1280, 720}),
        touch(by_touch) {
    folder = touch ? "whole_run_stages_touch" : "whole_run_stages";
    tune(R"({"boss_time": 60.0})");
    driver.time_lapse = kTimeLapse;
  }

  double scale() { return driver.game()->layout_context.canvas_scale; }
  Rect control(ControlAction action) { return on_window(driver.game()->controls->layout.rect(action)); }
  // A press of a page's button or of a point of the window: a click, or a finger's tap.
  void press(Vec2 point) {
    if (touch) {
      tap(point, 9);
    } else {
      AppDriver::click(point);
    }
  }
  void pause_request() {
    if (touch) {
      tap(control(ControlAction::pause).center(), 3);
    } else {
      AppDriver::tap_key(SDL_SCANCODE_ESCAPE);
    }
  }

  // The player's command for the coming steps, sent as input: held movement keys, or the stick's finger; the
  // one-shot presses as key or button taps. The attack is the profile's automatic one (a press of the attack key
  // or button would pause it), so nothing holds it.
  void steer() {
    const RunCommand c = player.command(run());
    if (touch) {
      steer_by_touch(c);
    } else {
      steer_by_keys(c);
    }
  }
  void steer_by_keys(const RunCommand& c) {
    std::set<SDL_Scancode> want;
    if (c.move.x > 0.38) want.insert(SDL_SCANCODE_D);
    if (c.move.x < -0.38) want.insert(SDL_SCANCODE_A);
    if (c.move.y > 0.38) want.insert(SDL_SCANCODE_S);
    if (c.move.y < -0.38) want.insert(SDL_SCANCODE_W);
    // The router forgets held keys at every change of state: what it does not hold is pressed again.
    const std::set<Key>& router = driver.game()->controls->keys;
    for (const SDL_Scancode code : kMoves) {
      const bool held = router.contains(key_of_code(code));
      if (want.contains(code) && !held) AppDriver::key(code, true);
      if (!want.contains(code) && held) AppDriver::key(code, false);
    }
    if (c.dodge) AppDriver::tap_key(SDL_SCANCODE_SPACE);
    if (c.devour) AppDriver::tap_key(SDL_SCANCODE_K);
    if (c.skill) AppDriver::tap_key(SDL_SCANCODE_L);
    if (c.interact) AppDriver::tap_key(SDL_SCANCODE_E);
  }
  static Key key_of_code(SDL_Scancode code) {
    switch (code) {
      case SDL_SCANCODE_W:
        return Key::w;
      case SDL_SCANCODE_A:
        return Key::a;
      case SDL_SCANCODE_S:
        return Key::s;
      default:
        return Key::d;
    }
  }
  void steer_by_touch(const RunCommand& c) {
    InputRouter& router = *driver.game()->controls;
    const Rect zone = router.layout.stick_zone;
    const Vec2 origin = Vec2{zone.x + zone.w * 0.5, zone.y + zone.h * 0.7} * scale();
    if (router.stick_id < 0) {
      AppDriver::finger(kStick, fraction(origin), SDL_FINGERUP);
      AppDriver::finger(kStick, fraction(origin), SDL_FINGERDOWN);
    } else {
      const Vec2 to = origin + c.move * (router.layout.stick_radius * scale());
      AppDriver::finger(kStick, fraction(to), SDL_FINGERMOTION);
    }
    if (c.dodge) tap(control(ControlAction::dodge).center(), 5);
    if (c.devour) tap(control(ControlAction::devour).center(), 6);
  }
  // Lets go of everything held (the movement keys, or the stick's finger).
  void let_go() {
    if (touch) {
      AppDriver::finger(kStick, {0.1, 0.9}, SDL_FINGERUP);
      return;
    }
    for (const SDL_Scancode code : kMoves) {
      AppDriver::key(code, false);
    }
  }

  // Answers a level-up page as a player does: a press on the card the player wants picks it (once the page's
  // guard against a stray press has passed), a second press on it takes it. True while the page stands.
  bool answering_level_up() {
    if (!on(PageName::upgrade)) {
      page_opened.reset();
      return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!page_opened) page_opened = now;
    if (now - *page_opened < std::chrono::milliseconds(320)) return true;
    const std::vector<std::string>& offers = run().progress->offers;
    if (offers.empty()) return true;
    // The player's pick: a damage card when one is offered, else the first.
    std::string pick = offers.front();
    for (const std::string& id : offers) {
      if (id == "power" || id == run().weapon_id + "_power") pick = id;
    }
    if (++pressed_wait % 4 == 0) press(at("choice_" + pick));
    return true;
  }

  // The steps from the title through departure, a level-up with its card, a pause, the first stage boss, its
  // milestone (when the boss falls) and on until the traveler falls, the result and back to the title.
  std::vector<AppDriver::Step> steps() {
    return {
        {"the title after the splash", [&] { return on(PageName::title) && driver.frames > 3; },
         [&] {
           EXPECT_EQ(driver.game()->controls->mobile, touch);
           shot("01_title", {"把怪潮，化作影子的力量"}, {"start", "evolve", "codex", "settings"});
           press(at("start"));
         },
         1800},
        {"the departure page", [&] { return on(PageName::prepare); },
         [&] {
           shot("02_prepare", {"出发整备"}, {"tab_arrow", "prepare_difficulty", "depart"});
           // On the phone the columns stack: the relics, the difficulty and the map notes clear of each other.
           if (touch)
             written_apart("02_prepare",
                           {"出发整备", "携带遗物", "难度", "每局随机一图 · 同图三阶段", "地图手札", "招式演练"});
           press(at("tab_arrow"));
         }},
        {"the arrow chosen (unlocked by the profile)",
         [&] { return on(PageName::prepare) && hud().prepare_weapon == "arrow"; },
         [&] {
           shot("03_prepare_arrow", {"出发整备"}, {"depart"});
           press(at("depart"));
         }},
        {"play", [&] { return on(PageName::play) && run().state == RunState::play; },
         [&] {
           EXPECT_EQ(run().weapon_id, "arrow");
           steer();
         }},
        {"played to a level-up",
         [&] {
           if (on(PageName::upgrade)) return true;
           steer();
           return false;
         },
         [&] {
           let_go();
           shot("04_level_up", {"选择强化"}, {"reroll", "confirm_upgrade"});
           level = run().progress->level;
           EXPECT_GT(level, 1);
         },
         1500},
        {"a card taken", [&] { return answering_level_up() ? false : run().state == RunState::play; },
         [&] {
           EXPECT_GE(run().progress->choices_taken, 1) << "the card went into the build";
           pause_request();
         },
         600},
        {"paused", [&] { return on(PageName::pause); },
         [&] {
           shot("05_pause", {"暂停"}, {"resume", "attributes", "settings", "finish"});
           press(at("resume"));
         }},
        // A dodge at the real pace (at the time-lapse it is over before the next frame shows it), once the
        // dodge is ready.
        {"playing again, the dodge ready",
         [&] { return on(PageName::play) && run().state == RunState::play && run().dodge_cooldown <= 0.0; },
         [&] {
           driver.time_lapse = 1;
           if (touch) {
             tap(control(ControlAction::dodge).center(), 5);
           } else {
             AppDriver::tap_key(SDL_SCANCODE_SPACE);
           }
         },
         600},
        {"a dodge by its key or button", [&] { return run().dodge_time > 0.0; },
         [&] { driver.time_lapse = kTimeLapse; }, 60},
        {"played to the stage boss",
         [&] {
           if (answering_level_up()) return false;
           if (run().state == RunState::play) steer();
           return run().boss_unit != nullptr && run().boss_unit->alive && run().stage_elapsed >= 60.0;
         },
         [&] {
           driver.screenshot(std::filesystem::path(YD_REVIEW_DIR) / folder / "06_boss.png");
           EXPECT_GT(ink(control(ControlAction::attack)), 40) << "the attack button";
           EXPECT_GT(ink(on_window(driver.game()->controls->layout.info_rects.stage)), 40) << "the boss's title";
           // A notice such as a devour still cooling down is written clear of the round buttons.
           const Rect band = BattleHud::notice_band(hud());
           for (const ControlAction b :
                {ControlAction::attack, ControlAction::devour, ControlAction::dodge, ControlAction::skill}) {
             EXPECT_FALSE(band.overlaps(BattleHud::local_rect(hud(), control(b)))) << "the notice over a button";
           }
         },
         3000},
        {"the boss fallen (the milestone) or the traveler",
         [&] {
           if (answering_level_up()) return false;
           if (run().state == RunState::milestone || run().state == RunState::lose) return true;
           if (run().state == RunState::play) steer();
           return false;
         },
         [&] {
           let_go();
           if (run().state != RunState::milestone) return;
           reached_milestone = true;
           shot("07_milestone", {"第1阶段完成", "阶段收获"}, {"leave", "continue_stage"});
           if (touch)
             written_apart("07_milestone",
                           {"第1阶段完成", "阶段收获", "生命恢复 20%", "第2阶段", "准备好，再继续前行。"});
           press(at("continue_stage"));
         },
         6000},
        {"on in the second stage until the traveler falls",
         [&] {
           if (answering_level_up()) return false;
           if (reached_milestone && on(PageName::play) && run().stage_index == 1 && !shot_second) {
             shot_second = true;
             driver.screenshot(std::filesystem::path(YD_REVIEW_DIR) / folder / "08_second_stage.png");
           }
           return on(PageName::result) && run().state == RunState::lose;
         },
         [&] {
           RecordProperty("milestone_reached", reached_milestone ? "yes" : "no");
           if (!reached_milestone) std::printf("this run's boss outlasted the traveler: no milestone this time\n");
           shot("09_result", {"影灯暂熄"}, {"damage", "rewards", "build", "main_menu", "restart"});
           written_apart("09_result", {"收益来源", "本局构筑", "受伤记录"});
           if (touch) written_apart("09_result", {"影灯暂熄", "影核", "总旅程", "战斗", "等级", "活吞"});
           EXPECT_EQ(run().stage_index, reached_milestone ? 1 : 0);
           press(at("main_menu"));
         },
         6000},
        {"the title again", [&] { return on(PageName::title) && run().state == RunState::title; },
         [&] {
           shot("10_title_again", {"把怪潮，化作影子的力量"}, {"start"});
           EXPECT_EQ(driver.game()->profile->records.runs, 1) << "the run was settled once";
           AppDriver::close();
         }},
    };
  }

  // Where the run stood when a step's moment never came.
  std::string where() {
    if (driver.game() == nullptr) return " (still in the splash)";
    driver.screenshot(std::filesystem::path(YD_REVIEW_DIR) / folder / "zz_failed.png");
    return " (state " + std::to_string(static_cast<int>(run().state)) + ", stage " + std::to_string(run().stage_index) +
           ", " + std::to_string(run().elapsed) + " s played, level " + std::to_string(run().progress->level) +
           ", hp " + std::to_string(run().hp) + ", " + run().map_id + ", " + run().weapon_id + ", kills " +
           std::to_string(run().kills) + ", page " + std::to_string(static_cast<int>(hud().page())) + ")";
  }

  static constexpr int kTimeLapse = 16;
  static constexpr SDL_FingerID kStick = 2;
  static constexpr std::array<SDL_Scancode, 4> kMoves = {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S,
                                                         SDL_SCANCODE_D};
  bool touch;
  HeadlessPlayer player{5};
  std::optional<std::chrono::steady_clock::time_point> page_opened;
  int pressed_wait = 0;
  int level = 0;
  bool reached_milestone = false;
  bool shot_second = false;
};

class WholeRunThroughStagesByTouch : public WholeRunThroughStages {
 protected:
  WholeRunThroughStagesByTouch() : WholeRunThroughStages(true) {}
};

}  // namespace

TEST_F(WholeRunThroughStages, ALevelUpTheFirstBossAndOnUntilTheTravelerFalls) {
  seasoned_profile();
  std::string error;
  if (!driver.open(error)) GTEST_SKIP() << "no window can be opened here: " << error;
  EXPECT_TRUE(driver.run(steps())) << driver.failure << where();
}

TEST_F(WholeRunThroughStagesByTouch, TheSameOnAnUprightPhoneWindowByFinger) {
  seasoned_profile();
  std::string error;
  if (!driver.open(error)) GTEST_SKIP() << "no window can be opened here: " << error;
  EXPECT_TRUE(driver.run(steps())) << driver.failure << where();
}

namespace {

// Quitting in the middle of a stage and starting the game again on the same profile: a first session departs,
// plays a moment and closes the window; a second one, on the same data folder, is offered the saved run on the
// departure page.
class WholeRunResumed : public WholeRun {
 protected:
  // The first session: title, departure with the arrow, a few seconds of play, the window closed mid-stage.
  void quit_mid_stage() {
    seasoned_profile();
    std::string error;
    if (!driver.open(error)) GTEST_SKIP() << "no window can be opened here: " << error;
    driver.time_lapse = 8;
    using Step = AppDriver::Step;
    std::vector<Step> steps = {
        {"the title after the splash", [&] { return on(PageName::title) && driver.frames > 3; },
         [&] { AppDriver::click(at("start")); }, 1800},
        {"the departure page", [&] { return on(PageName::prepare); }, [&] { AppDriver::click(at("tab_arrow")); }},
        {"the arrow chosen", [&] { return on(PageName::prepare) && hud().prepare_weapon == "arrow"; },
         [&] { AppDriver::click(at("depart")); }},
        {"play", [&] { return on(PageName::play) && run().state == RunState::play; }, {}},
        {"a few seconds into the stage", [&] { return run().stage_elapsed > 6.0; },
         [&] {
           run_id = run().run_id;
           map_id = run().map_id;
           AppDriver::close();
         }},
    };
    EXPECT_TRUE(driver.run(std::move(steps))) << driver.failure;
    EXPECT_FALSE(run_id.empty());
  }

  std::string run_id;
  std::string map_id;
};

}  // namespace

TEST_F(WholeRunResumed, AQuitRunIsOfferedOnTheDeparturePageOfTheNextSession) {
  quit_mid_stage();
  if (IsSkipped() || HasFailure()) return;
  AppDriver again(1280, 720, (data_home / "game").string() + "/", data_home);
  std::string error;
  ASSERT_TRUE(again.open(error)) << error;
  const auto hud_of = [&]() -> Hud* { return again.game() != nullptr ? again.game()->hud.get() : nullptr; };
  using Step = AppDriver::Step;
  std::vector<Step> steps = {
      {"the title of the second session",
       [&] { return hud_of() != nullptr && hud_of()->page() == PageName::title && again.frames > 3; },
       [&] {
         ASSERT_TRUE(again.game()->profile->active_run.has_value()) << "the quit run was kept";
         for (Control* c : hud_of()->buttons) {
           if (c->name == "start") AppDriver::click(c->global_rect().center());
         }
       },
       1800},
      {"the departure page", [&] { return hud_of()->page() == PageName::prepare; },
       [&] {
         again.screenshot(std::filesystem::path(YD_REVIEW_DIR) / "whole_run_resume" / "01_prepare_offers_resume.png");
         InkButton* resume = nullptr;
         for (Control* c : hud_of()->buttons) {
           if (c->name == "resume_expedition") resume = dynamic_cast<InkButton*>(c);
         }
         ASSERT_NE(resume, nullptr) << "the saved run is offered";
         EXPECT_EQ(resume->text, "继续远征");
         EXPECT_FALSE(resume->disabled) << "and it can be resumed";
         EXPECT_TRUE(again.game()->game->can_resume_checkpoint());
         AppDriver::close();
       }},
  };
  EXPECT_TRUE(again.run(std::move(steps))) << again.failure;
}

TEST_F(WholeRunResumed, AQuitRunContinuesFromItsCheckpoint) {
  quit_mid_stage();
  if (IsSkipped() || HasFailure()) return;
  AppDriver again(1280, 720, (data_home / "game").string() + "/", data_home);
  std::string error;
  ASSERT_TRUE(again.open(error)) << error;
  const auto hud_of = [&]() -> Hud* { return again.game() != nullptr ? again.game()->hud.get() : nullptr; };
  const auto press = [&](const std::string& key) {
    for (Control* c : hud_of()->buttons) {
      if (c->name == key) AppDriver::click(c->global_rect().center());
    }
  };
  double resumed_at = 0.0;
  using Step = AppDriver::Step;
  std::vector<Step> steps = {
      {"the title of the second session",
       [&] { return hud_of() != nullptr && hud_of()->page() == PageName::title && again.frames > 3; },
       [&] { press("start"); }, 1800},
      {"the departure page", [&] { return hud_of()->page() == PageName::prepare; },
       [&] { press("resume_expedition"); }},
      {"the saved run playing again", [&] { return again.game()->game->state == RunState::play; },
       [&] {
         const ::Run& r = *again.game()->game;
         again.screenshot(std::filesystem::path(YD_REVIEW_DIR) / "whole_run_resume" / "02_resumed.png");
         EXPECT_EQ(r.run_id, run_id) << "the same run, not a new one";
         EXPECT_EQ(r.map_id, map_id);
         EXPECT_EQ(r.weapon_id, "arrow");
         EXPECT_EQ(r.stage_index, 0);
         resumed_at = r.elapsed;
       }},
      {"and going on", [&] { return again.game()->game->elapsed > resumed_at + 1.0; },
       [&] {
         EXPECT_EQ(hud_of()->page(), PageName::play);
         AppDriver::close();
       }},
  };
  EXPECT_TRUE(again.run(std::move(steps))) << again.failure;
}
