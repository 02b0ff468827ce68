#pragma once
// The interface root: one full-window layer above the world picture, made by the root and held for as long as the
// game runs. It owns the page stack (`nav`) and the control tree of the current page, builds every page, dialog
// and overlay through the page registry, shows toasts, saves changed settings a moment after the last change, and
// takes the keys and touches of the menu pages.
//
// Pages are rebuilt immediately-mode: every change of what is shown calls `sync`, which throws the page away and
// builds it again from the run, the profile and the selection fields kept here. A rebuild asked for inside a
// handler (a button's press, the usual case) runs when the handler has returned, never under it, so a press never
// frees the button it is running in. Pages read the run and the profile and change them only through their
// operations; they keep no controls between rebuilds (what code must reach later goes into `dynamic`).
//
// The kit operations (`action`, `text`, `paragraph`, `scroll`, `header`, `popup` and the rest) are how page builders
// place their content; the widget factory of the current build is `ui`. Keys and touches are in HudInput.cpp, the
// kit in HudKit.cpp.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "hud/BattleHud.h"
#include "hud/Components.h"
#include "hud/PageColors.h"
#include "hud/Paint.h"
#include "hud/logic/Navigation.h"
#include "hud/logic/OverlayKind.h"
#include "platform/InputEvent.h"
#include "platform/ui/UiRoot.h"
#include "shell/logic/HudInput.h"

class Art;
class Canvas;
class Host;
class InkButton;
class InkPanel;
class InputRouter;
class Label;
class PictureView;
class Profile;
class Run;
class ScrollArea;
class Slider;
class UILayout;

class Hud : public HudInput {
 public:
  static constexpr Color CREAM = PageColors::CREAM;
  static constexpr Color DIM = PageColors::DIM;
  static constexpr Color GOLD = PageColors::GOLD;
  static constexpr Color CYAN = PageColors::CYAN;
  static constexpr double TOAST_SECONDS = 2.5;
  static constexpr double SETTINGS_SAVE_DELAY = 0.6;

  // `host` starts and stops text input for text fields (may be null).
  Hud(Run& game, Profile& profile, Art& art, InputRouter& controls, Host* host = nullptr);
  ~Hud() override;

  // --- Called by the root ---------------------------------------------------------------------------------------
  // Once the layout context is set: follows the run's state changes from now on and builds the run's page.
  void enter();
  // The layout changed: held controls are let go and the page is built again at the new size.
  void relayout();
  // One drawn frame: the toast's time, the delayed settings save, the deferred notices.
  void frame(double delta);
  // Draws the interface; the canvas is in UI units.
  void draw(Canvas& canvas);
  // A mouse, wheel or text event (positions in window pixels); true when a control took it.
  bool input(const InputEvent& event);
  // A key pressed outside play; true when the page used it.
  bool handle_key(Key key);
  // Every run state change (also rerolls and area changes): the page stack goes to the state's page.
  void on_state();
  // Flips the mute setting, saves and rebuilds (M in any state).
  void toggle_mute();
  // Saving failed on quit: the dialog that offers to quit without saving.
  void open_save_exit();
  // A text field has the focus (keys go to it).
  bool text_focus() const;

  // --- Called by page builders ----------------------------------------------------------------------------------
  // Builds the page again (after the current handler, when inside one).
  void sync();
  // Opens a page on top of the current one.
  void navigate(PageName destination);
  // The back action of the current page.
  void go_back();
  void open_attributes() override;
  // A toast on the current page for 2.5 s.
  void message(const std::string& text);
  // A settings change waits 0.6 s after the last one before it is saved.
  void delay_settings_save();
  // Saves pending settings now.
  void flush_settings();
  // The save-error line ("重试失败 · " first after a failed retry).
  std::string save_warning() const;
  // Retries the failed save; a toast on success.
  void retry_profile_save();
  PageName page() const { return nav.page; }
  // The state key of the current page (scroll positions are kept under it).
  std::string state_key() const;

  // --- The page kit (HudKit.cpp) --------------------------------------------------------------------------------
  // A keyed button: joins the focus order, plays its key's sound, then runs `callback`.
  InkButton& action(const std::string& value, const Rect& rect, std::function<void()> callback, const std::string& key,
                    bool primary = false, bool selected = false, double font_size = 17, Control* parent = nullptr);
  // A keyed slider in the focus order: Left and Right step it while it has the focus.
  Slider& slider(const Rect& rect, const std::string& key, double value, std::function<void(double)> changed,
                 double step = 0.05, Control* parent = nullptr);
  Label& text(const std::string& value, const Rect& rect, double font_size = 15, Color color = CREAM,
              bool heading = false);
  // A wrapped label exactly as high as its text; returns the next free y (8 below it).
  double paragraph(Control& parent, const std::string& value, double x, double y, double width, double font_size = 15,
                   Color color = CREAM, bool heading = false);
  // A scroll area; returns its body, which builders fill and make as tall as what they placed.
  Control& scroll(const Rect& rect, double min_height = 0, bool horizontal = false, Control* parent = nullptr);
  // The page's title row: the back arrow where the page has one, the title, a rule.
  void header(const std::string& title);
  double header_right() const { return w; }
  // The font size of a page's or popup's title in a room `width` wide: 28, on a narrow page less (down to 18) for
  // a title that would not fit.
  double title_size(const std::string& title, double width) const;
  // The width of the core wallet at the header's right: its amount and name at size 20, at most 184.
  double wallet_width() const;
  // The page is narrower than side-by-side columns can hold (an upright phone): pages stack or reflow them.
  bool narrow() const { return w < NARROW_WIDTH; }
  static constexpr double NARROW_WIDTH = 600.0;
  // A centred popup panel over an inert page; its `body_offset` makes room for the save warning.
  InkPanel& popup(const std::string& title, Vec2 desired);
  // Makes the page built so far inert under a shade.
  void begin_popup();
  static std::string clock(double seconds);
  static std::string sequence(std::span<const double> values, int precision = 0);
  // The icon of an upgrade or advanced build id, fitted into the rectangle.
  PictureView& upgrade_icon(Control& parent, const std::string& id, const Rect& rect);
  // A small traveler head in a 40 x 32 box at the point.
  Control& small_portrait(Control& parent, Vec2 point);

  // --- Touches (HudInput.cpp), points in UI units -----------------------------------------------------------------
  bool pointer_press(int id, Vec2 point) override;
  bool pointer_drag(int id, Vec2 point, Vec2 relative) override;
  bool pointer_release(int id, Vec2 point, bool canceled) override;
  void cancel_pointer() override;

  // --- References -----------------------------------------------------------------------------------------------
  Run& game;
  Profile& profile;
  Art& art;
  InputRouter& controls;
  UILayout* context = nullptr;
  // Asks the root to quit (the title's back); `discard_unsaved` quits without saving again.
  std::function<void(bool discard_unsaved)> request_quit;

  // --- The current build (replaced by every rebuild) ---------------------------------------------------------------
  Navigation nav;
  Control* modal = nullptr;     // the page container, in design units
  Control* backdrop = nullptr;  // the full-screen layer under it
  InkPanel* toast_overlay = nullptr;
  Label* toast_label = nullptr;
  std::unique_ptr<Components> ui;
  std::vector<Control*> buttons;  // the focus order: keyed buttons (and sliders) in creation order
  std::vector<ScrollArea*> scrolls;
  std::vector<Slider*> sliders;
  std::map<std::string, Control*> dynamic;
  int focus_index = 0;
  double w = 1240;
  double h = 696;
  double top = 92;
  double bottom = 632;
  bool compact = false;

  // --- Build record ---------------------------------------------------------------------------------------------
  std::optional<PageName> built_page;
  std::string built_state_key;
  bool built_overlay = false;
  std::map<std::string, std::vector<std::pair<double, double>>> view_states;
  bool building_underlay = false;

  OverlayKind overlay_kind = OverlayKind::none;

  std::string toast;
  double toast_time = 0.0;
  PageName toast_page = PageName::title;

  bool settings_dirty = false;
  double settings_save_after = 0.0;
  bool save_retry_failed = false;
  bool show_metrics = false;

  // --- Touch capture ----------------------------------------------------------------------------------------------
  int pointer_id = -1;
  InkButton* pointer_button = nullptr;
  std::vector<ScrollArea*> pointer_scrolls;  // every area under the touch, until a drag picks one
  ScrollArea* pointer_scroll = nullptr;
  Slider* pointer_slider = nullptr;
  Vec2 pointer_start;
  bool pointer_dragged = false;
  // On a phone no button shows the focus until a key is used; a touch hides it again.
  bool keys_used = false;

  // --- Selections kept across rebuilds ------------------------------------------------------------------------------
  std::string prepare_weapon = "claw";
  std::string evolve_group = "common";
  std::string growth_group = "common";
  std::string growth_selection = "power";
  std::string relic_selection = "fang";
  std::string map_selection = "courtyard";
  std::string codex_group = "normal";
  std::string codex_map = "courtyard";
  int codex_stage = 0;
  std::map<std::string, std::string> codex_selection = {
      {"normal", "blob"}, {"elite", "matron"}, {"boss", "binder"}, {"weapons", "claw"}};
  bool codex_encountered = false;
  std::string codex_search;
  std::string detail_tab = "intro";
  bool source_expanded = false;
  std::string attribute_tab = "overview";
  std::string settings_tab = "sound";
  std::string license_key;
  std::string result_detail_key;
  bool result_damage_all = false;

  Paint paint;
  BattleHud battle_ui;
  UiRoot root;

 protected:
  // Fills the page container with a page's content: by default through its builder in the page registry.
  virtual void build_page(PageName page);

 private:
  void rebuild();
  void build_backdrop(bool dialog);
  void build_toast_overlay();
  void build_underlay(PageName underlay, bool drop_scrolls);
  void build_save_banner();
  void restore_focus_and_scroll();
  void remember_scrolls();
  // The focus moved to an entry of the focus order (from a key, a touch or the mouse).
  void focused(Control& control, bool shown);
  void move_focus(int index);
  void play_cue(const std::string& key);
  bool phone() const;
  // Whether the focus is shown: always on a desktop, on a phone only once a key was used.
  bool focus_shown() const { return !phone() || keys_used; }
  void end_of_frame_notices();

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool entered_ = false;
  bool sync_queued_ = false;
  bool refund_checked_ = false;
  double frame_seconds_ = 1.0 / 60.0;  // smoothed, for the metrics line
};
