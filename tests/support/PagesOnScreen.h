#pragma once
// The game's root drawn by the software renderer with the generated art and fonts, on a fake host over fake files:
// what the screenshot tests of the pages drive. The host's screen is a desktop window of the target's size until a
// test sets it otherwise before `build`. Header only: the simulation tests, which link the support files, have no
// renderer.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "platform/SdlCanvas.h"
#include "platform/ThreadedLoader.h"
#include "platform/ui/Label.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "shell/Main.h"
#include "support/FakeFileSystem.h"
#include "support/FakeHost.h"
#include "support/SoftwareTarget.h"

class PagesOnScreen {
 public:
  PagesOnScreen(int width, int height) : target(width, height) {}

  // The folder the generated assets sit in, as the game's root expects it.
  static std::string asset_root() {
    std::string root = YD_ASSET_DIR;
    return root.substr(0, root.size() - std::string("assets").size());
  }

  // The root on the profile in the fake files, as the game starts.
  void build() {
    main.reset();
    main = std::make_unique<Main>(host);
    main->profile = std::make_shared<Profile>();
    main->profile->attach_storage(files, "/data");
    main->profile->load_profile(true);
    main->enter();
    frame();
  }
  // One frame of the root, drawn and read back.
  void frame() {
    host.advance(1.0 / 60.0);
    main->frame(1.0 / 60.0);
    canvas.begin_frame({0, 0, 0, 1});
    main->draw(canvas);
    canvas.flush();
    target.read();
    ++host.drawn;
  }
  // Writes the last frame to the build's review folder as `folder`/`name`.png.
  void save(const std::filesystem::path& folder, const std::string& name) const {
    const std::filesystem::path path = std::filesystem::path(YD_REVIEW_DIR) / folder;
    std::filesystem::create_directories(path);
    EXPECT_EQ(IMG_SavePNG(target.surface(), (path / (name + ".png")).c_str()), 0);
  }

  // A run of seed 11 with the claw, its first boss fallen: the run banks, heals and stands at its milestone.
  void to_milestone() {
    ASSERT_TRUE(game().start(11, "claw"));
    frame();
    game().cleared_bosses = {game().boss_order[0]};
    game().bank_rewards();
    game().state = RunState::milestone;
    game().state_changed.emit();
    frame();
  }

  Hud& hud() { return *main->hud; }
  ::Run& game() { return *main->game; }
  Profile& profile() { return *main->profile; }
  // A button of the focus order by its key, or null.
  InkButton* button(const std::string& key) {
    for (Control* c : hud().buttons) {
      if (c->name == key) return dynamic_cast<InkButton*>(c);
    }
    return nullptr;
  }
  // The last label built whose text is exactly this (a popup's comes after the page's beneath it).
  const Label* label(const std::string& text) const {
    const Label* found = nullptr;
    const std::function<void(const Control&)> walk = [&](const Control& c) {
      if (const auto* l = dynamic_cast<const Label*>(&c); l != nullptr && l->text == text) found = l;
      for (const auto& child : c.children()) walk(*child);
    };
    walk(main->hud->root.top());
    return found;
  }

  SoftwareTarget target;
  ThreadedLoader loader{target.renderer(), asset_root()};
  FakeHost host{loader, target.renderer()};
  SdlCanvas canvas{target.renderer()};
  FakeFileSystem files;
  std::unique_ptr<Main> main;
};
