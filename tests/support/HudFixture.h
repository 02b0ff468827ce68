#pragma once
// The interface root over a real run and a profile kept on the fake file system, with a recording sound, an input
// router and a desktop (or phone) layout, and no pictures or fonts unless a test brings them. Pages can be given
// test builders; every other page is built by the page registry as in the game.

#include <functional>
#include <map>
#include <memory>

#include "hud/Hud.h"
#include "hud/InkButton.h"
#include "platform/ui/ScrollArea.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "shell/InputRouter.h"
#include "shell/UILayout.h"
#include "support/FakeFileSystem.h"
#include "support/RecordingSound.h"
#include "world/Art.h"

// A root whose chosen pages are filled by the test.
class TestHud : public Hud {
 public:
  using Hud::Hud;
  std::map<PageName, std::function<void(Hud&)>> pages;

 protected:
  void build_page(PageName page) override {
    const auto own = pages.find(page);
    if (own != pages.end())
      own->second(*this);
    else
      Hud::build_page(page);
  }
};

struct HudFixture {
  explicit HudFixture(bool phone = false) {
    profile.attach_storage(files, "/data");
    profile.load_profile(true);
    run.sound = &sound;
    run.profile = &profile;
    router.mobile = phone;
    // A phone at twice the desktop density: design units are two UI units.
    if (phone)
      layout.configure({1280, 720}, {0, 0, 1280, 720}, 320, true);
    else
      layout.configure({1280, 720}, {0, 0, 1280, 720}, 96, false);
    hud = std::make_unique<TestHud>(run, profile, art, router);
    hud->context = &layout;
    hud->request_quit = [this](bool discard) { quits.push_back(discard); };
    router.hud = hud.get();
  }
  ~HudFixture() {
    router.hud = nullptr;
    hud.reset();
  }

  // The key of the focused entry of the focus order, empty when none shows the focus.
  std::string focused_key() const {
    const Control* focus = hud->root.focused();
    return focus != nullptr ? focus->name : "";
  }
  // The keyed button of the current build with a key.
  InkButton* button(const std::string& key) const {
    for (Control* c : hud->buttons) {
      if (c->name == key) return dynamic_cast<InkButton*>(c);
    }
    return nullptr;
  }
  // A point inside a control, in UI units.
  static Vec2 middle(const Control& c) { return c.global_rect().center(); }
  // A mouse click (press and release) at a point in UI units; the desktop layout has one pixel per unit.
  void click(Vec2 at) {
    hud->input(InputEvent::mouse_event(1, true, at));
    hud->input(InputEvent::mouse_event(1, false, at));
  }
  void tap(Vec2 at) {
    hud->pointer_press(0, at);
    hud->pointer_release(0, at, false);
  }
  // Sets the run's state directly and announces it, as the run does.
  void state(RunState s) {
    run.state = s;
    run.state_changed.emit();
  }

  FakeFileSystem files;
  Profile profile;
  RecordingSound sound;
  Run run;
  Art art{ArtResources{}};
  InputRouter router;
  UILayout layout;
  std::unique_ptr<TestHud> hud;
  std::vector<bool> quits;
};
