#pragma once
// The interface root: one full-window layer above the world picture, made and held by the root for as long as the
// game runs. It owns the page stack and builds every page, dialog and overlay. This form holds the references and
// the operations the root calls; the pages come with the interface's own work.

#include "platform/InputEvent.h"
#include "shell/logic/HudInput.h"

class Art;
class Canvas;
class InputRouter;
class Profile;
class Run;
class UILayout;

class Hud : public HudInput {
 public:
  Hud(Run& game, Profile& profile, Art& art, InputRouter& controls);

  // The layout changed: lays the current page out again.
  void relayout();
  // One drawn frame: toasts, the delayed settings save, the in-play overlay.
  void frame(double delta);
  // Draws the interface; the canvas is in UI units.
  void draw(Canvas& canvas);
  // A pointer or text event for the interface; true when a control took it.
  bool input(const InputEvent& event);
  // A key pressed outside play; true when the page used it.
  bool handle_key(Key key);
  // The back action of the current page.
  void go_back();
  void toggle_mute();
  void open_attributes() override;
  // Touches outside play, from the input router (touch devices and the touch preview), in UI units.
  bool pointer_press(int id, Vec2 point) override;
  bool pointer_drag(int id, Vec2 point, Vec2 relative) override;
  bool pointer_release(int id, Vec2 point, bool canceled) override;
  void cancel_pointer() override;
  // Saving failed on quit: the dialog that offers to quit without saving.
  void open_save_exit();
  // A text field has the focus (keys go to it).
  bool text_focus() const { return false; }

  Run& game;
  Profile& profile;
  Art& art;
  InputRouter& controls;
  UILayout* context = nullptr;
  bool show_metrics = false;
  bool settings_dirty = false;  // a settings change waits for its delayed save
};
