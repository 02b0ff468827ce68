// A run played in the real application loop as a player plays it: the window on SDL's dummy video driver with
// the software renderer and the dummy audio driver, the splash handing over to the game, and synthetic key and
// mouse events (or, on the touch layout, finger events) through SDL's queue. Title, departure (weapon and difficulty),
// play (walking), pause and resume, ending the expedition from the pause dialog, its confirmation, the result, and back
// to the title; a screenshot of each state goes to the build's review folder (whole_run/), each checked by its regions:
// the page's title and its buttons are drawn where the layout puts them.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "shell/InputRouter.h"
#include "support/AppDriver.h"

namespace {

std::string asset_root() {
  std::string root = YD_ASSET_DIR;
  return root.substr(0, root.size() - std::string("assets").size());
}

class WholeRun : public ::testing::Test {
 protected:
  explicit WholeRun(std::vector<std::string> arguments = {})
      : data_home(std::filesystem::temp_directory_path() / ("yingdeng-whole-run-" + std::to_string(getpid()))),
        driver(1280, 720, asset_root(), data_home, std::move(arguments)) {}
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
  // Pixels of a window rectangle of the last frame that stand out from its average: strokes drawn there.
  int ink(const Rect& r) {
    const int x0 = std::max(0, static_cast<int>(r.x));
    const int y0 = std::max(0, static_cast<int>(r.y));
    const int x1 = std::min(driver.frame_width(), static_cast<int>(r.x + r.w));
    const int y1 = std::min(driver.frame_height(), static_cast<int>(r.y + r.h));
    if (x1 <= x0 || y1 <= y0) return 0;
    const auto luma = [](Color c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; };
    double mean = 0.0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) mean += luma(driver.pixel(x, y));
    }
    mean /= (x1 - x0) * (y1 - y0);
    int standing = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) standing += std::fabs(luma(driver.pixel(x, y)) - mean) > 0.18 ? 1 : 0;
    }
    return standing;
  }
  // A finger's tap at a window point (fingers come as fractions of the window).
  static void tap(Vec2 at, SDL_FingerID id = 1) {
    const Vec2 f{at.x / 1280.0, at.y / 720.0};
    AppDriver::finger(id, f, SDL_FINGERDOWN);
    AppDriver::finger(id, f, SDL_FINGERUP);
  }
  // A screenshot of the frame just drawn, then the page's title and buttons where the layout put them.
  void shot(const std::string& name, const std::vector<std::string>& texts, const std::vector<std::string>& keys) {
    driver.screenshot(std::filesystem::path(YD_REVIEW_DIR) / folder / (name + ".png"));
    const Rect window{0, 0, static_cast<double>(driver.frame_width()), static_cast<double>(driver.frame_height())};
    for (const std::string& text : texts) {
      const Label* l = label(text);
      ASSERT_NE(l, nullptr) << name << ": " << text;
      EXPECT_TRUE(window.encloses(l->global_rect())) << name << ": " << text;
      EXPECT_GT(ink(l->global_rect()), 40) << name << ": " << text << " is drawn";
    }
    for (const std::string& key : keys) {
      InkButton* b = button(key);
      ASSERT_NE(b, nullptr) << name << ": " << key;
      EXPECT_TRUE(window.encloses(b->global_rect())) << name << ": " << key;
      EXPECT_GT(ink(b->global_rect()), 40) << name << ": " << key << " is drawn";
    }
  }

  std::filesystem::path data_home;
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
