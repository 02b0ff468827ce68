#include "shell/Main.h"

#include <cmath>
#include <cstdio>

#include "audio/MixerSound.h"
#include "hud/Hud.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Host.h"
#include "platform/Loader.h"
#include "platform/OsSource.h"
#include "profile/Profile.h"
#include "run/Run.h"
#include "run/RunRules.h"
#include "shell/ControlLayout.h"
#include "shell/InputRouter.h"
#include "shell/ProfileLoader.h"
#include "shell/StartupContext.h"
#include "shell/TransitionView.h"
#include "world/Art.h"
#include "world/World.h"

namespace {

// How often a phone's window is read again for a rotation or a changed safe area, and how close two back requests
// may come before the second is ignored.
constexpr double kLayoutPoll = 0.25;
constexpr int64_t kBackGapMs = 180;
// The pause between the start of quitting and the quit, so the last frame and sounds settle.
constexpr double kQuitDelay = 0.08;
// The world view always shows this many view units of height.
constexpr double kViewHeight = 360.0;

// The run's keyboard controls in play: W A S D and the arrows move, J K L Space and E act.
bool is_run_key(Key key) {
  switch (key) {
    case Key::w: case Key::a: case Key::s: case Key::d:
    case Key::up: case Key::down: case Key::left: case Key::right:
    case Key::j: case Key::k: case Key::l: case Key::space: case Key::e:
      return true;
    default:
      return false;
  }
}

// The tuning of every run: the compiled-in values with the tuning file's over them. A value the file may not
// set keeps its compiled-in value and is reported, one line each, on the standard error; without the file the
// compiled-in values hold.
std::shared_ptr<const RunRules> load_tuning(Loader& loader) {
  auto tuning = std::make_shared<RunRules>();
  const std::string path(RunRules::TUNING_FILE);
  const AssetPtr file = loader.load_now(path);
  if (file == nullptr || file->bytes == nullptr) return tuning;
  for (const std::string& refusal : tuning->load_json(*file->bytes)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), refusal.c_str());
  }
  return tuning;
}

}  // namespace

Main::Main(Host& host) : host_(host) {}

Main::~Main() {
  // Everything that holds the run or the profile goes before them.
  transition.reset();
  hud.reset();
  world.reset();
  game.reset();
  controls.reset();
  sound.reset();
}

ArtResources Main::art_resources(const PreloadedResources& preloaded) {
  ArtResources resources;
  for (const auto& [path, asset] : preloaded) {
    if (asset->texture != nullptr) resources.textures[path] = asset->texture;
    if (asset->font != nullptr) resources.fonts[path] = asset->font;
  }
  // The battlefield's sheets are drawn from a few packed pages, so a frame switches textures seldom.
  resources.pack_sheets = true;
  resources.renderer = host_.renderer();
  // What the splash did not load is loaded at once when the catalogue asks (started without the splash).
  Loader& loader = host_.loader();
  resources.load_texture = [&loader](const std::string& path) -> TexturePtr {
    const AssetPtr asset = loader.load_now(path);
    return asset != nullptr ? asset->texture : nullptr;
  };
  // The packed sheets' own pictures are let go once on the pages; drawing the pages again reads them back.
  resources.reload_texture = [&loader](const std::string& path) { return loader.reload_picture(path); };
  resources.load_font = [&loader](const std::string& path) -> FontPtr {
    const AssetPtr asset = loader.load_now(path);
    return asset != nullptr ? asset->font : nullptr;
  };
  return resources;
}

int Main::render_height() const { return profile != nullptr && profile->settings.fps == 30 ? 540 : 720; }

void Main::enter() {
  if (built_) return;
  built_ = true;
  const Display& display = host_.display();
  review_mode = display.is_debug_build() && display.has_argument("--art-review");

  // Built in drawing order, lowest first. The close request and the back button are decided here, never by the
  // platform.
  host_.set_frame_cap(60);
  // The catalogue from the splash's pictures and fonts; the profile from its loader, or made here.
  const PreloadedResources none;
  const PreloadedResources& preloaded = startup_context != nullptr ? startup_context->resources : none;
  art = std::make_shared<Art>(art_resources(preloaded));
  if (startup_context != nullptr) profile = startup_context->profile;
  if (profile == nullptr) {
    profile = review_mode ? ProfileLoader::review()
                          : ProfileLoader::load(ProfileLoader::system_files(), host_.user_data_dir());
  }
  // The audio service with the preloaded sounds and the settings of the moment, on the system's audio output.
  sound = std::make_unique<MixerSound>(host_.loader(), host_.clock(), preloaded, &profile->settings);
  sound->open_device();
  // The run, wired to its services.
  controls = std::make_unique<InputRouter>();
  controls->mobile = display.is_phone() || display.has_argument("--touch-preview");
  touch_preview = controls->mobile && !display.is_phone();
  game = std::make_unique<Run>();
  game->tuning = load_tuning(host_.loader());
  *game->rules = *game->tuning;
  game->allow_foreign_preview = review_mode;
  game->sound = sound.get();
  game->profile = profile.get();
  game->source = &OsSource::instance();
  game->touch_controls = controls->mobile;
  sound->game = game.get();
  game->enter_scene();
  // The router drops its input at every change of the run's state and of the attack mode, and forgets the
  // touches once an area is entered.
  game->state_changed.connect([this] { controls->clear(); });
  game->input_reset.connect([this] { controls->clear(); });
  game->area_entered.connect([this] { controls->reset_after_resume(); });
  // The world, inside the offscreen view (which the layout below sizes).
  world = std::make_unique<World>(*game, *art);
  // The interface with the input router and the layout context.
  layout_context.read_window(display, controls->mobile);
  hud = std::make_unique<Hud>(*game, *profile, *art, *controls, &host_);
  controls->context = &layout_context;
  controls->layout.configure(layout_context, profile->settings);
  hud->context = &layout_context;
  hud->request_quit = [this](bool discard_unsaved) { request_quit(discard_unsaved); };
  controls->hud = hud.get();
  // The transition overlay, above everything.
  transition = std::make_unique<TransitionView>(*game);
  // Every save attempt applies the settings; every state change switches the world's drawing.
  profile->changed.connect([this] { apply_settings(); });
  game->state_changed.connect([this] { update_world_rendering(); });
  if (review_mode) {
    game->state_changed.connect([this] {
      if (game->state == RunState::play && game->elapsed == 0.0) game->energy = 100.0;
    });
  }
  apply_settings();
  hud->enter();
  layout();
  update_world_rendering();
}

void Main::physics_step(double delta) {
  // The router's command is built only for a step that runs, so presses wait for play.
  if (game != nullptr && stepping && game->state == RunState::play) game->physics_step(delta, controls->command());
}

void Main::frame(double delta) {
  if (game == nullptr) return;
  if (host_.display().is_phone()) {
    layout_poll += delta;
    if (layout_poll >= kLayoutPoll) {
      layout_poll = 0.0;
      UILayout fresh;
      fresh.read_window(host_.display(), controls->mobile);
      if (fresh.fingerprint() != layout_context.fingerprint()) layout();
    }
  }
  game->step_fraction = host_.step_fraction();
  game->frame(delta);
  if (game->state == RunState::play) world->frame(delta);
  controls->room_player = world->room_player;
  hud->frame(delta);
  sound->frame(delta);
}

void Main::draw(Canvas& canvas) {
  if (game == nullptr) return;
  if (world_viewport.needs_drawing() && canvas.begin_offscreen(world_viewport)) {
    canvas.scale(world_scale);
    world->draw(canvas);
    canvas.end_offscreen();
    world_viewport.drawn();
  }
  const Picture picture = world_viewport.picture();
  if (picture.valid()) canvas.draw_picture(picture, game_rect);
  canvas.save();
  canvas.scale(layout_context.canvas_scale);
  hud->draw(canvas);
  canvas.restore();
  transition->draw(canvas, host_.display().pixel_size());
}

void Main::render_targets_reset() {
  // The packed pages are drawing targets too: their copies of the sheets (made again by now) are drawn again.
  if (art != nullptr) art->redraw_atlases(host_.renderer());
  world_viewport.rebuild(host_.renderer());
  world_viewport.request_once();
}

void Main::layout() {
  if (game == nullptr) return;
  const Display& display = host_.display();
  const std::string before = layout_context.fingerprint();
  const Vec2 available = display.pixel_size();
  const double aspect = available.x / std::max(1.0, available.y);
  const int height = render_height();
  laid_out_height_ = height;
  const bool made = world_viewport.resize(host_.renderer(), static_cast<int>(std::lround(height * aspect)), height);
  // The view and its offscreen picture change together: when the renderer refuses the new picture the old one
  // stays, and so does the view it was made for, so the world is never drawn for one shape into another. The
  // view size reaches the run in every step's command, and the world draws the same view.
  if (made || !world_viewport.picture().valid()) {
    controls->view_size = {kViewHeight * aspect, kViewHeight};
    world->view_size = controls->view_size;
    world_scale = (made ? world_viewport.height() : height) / kViewHeight;
  }
  game_rect = Rect::from({}, available);
  layout_context.read_window(display, controls->mobile);
  // On a phone a rotated screen or a changed safe area pauses a running play; never on a desktop, never in
  // review mode.
  if (controls->mobile && !review_mode && layout_context.fingerprint() != before && game->state == RunState::play) {
    game->toggle_pause();
  }
  controls->layout.configure(layout_context, profile->settings);
  controls->clear();
  hud->relayout();
  update_world_rendering();
}

void Main::apply_settings() {
  if (game == nullptr) return;
  const Settings& settings = profile->settings;
  sound->apply_settings(settings);
  game->shake_enabled = settings.shake;
  // The shadow strokes are drawn with fewer steps and pieces at 30 frames a second.
  art->flow().high_detail = settings.fps == 60;
  host_.set_frame_cap(settings.fps);
  game->refresh_title_progression();
  if (laid_out_height_ != 0 && laid_out_height_ != render_height()) layout();
  const Display& display = host_.display();
  if (!display.is_phone() && !display.is_headless() && settings.fullscreen != host_.fullscreen()) {
    host_.set_fullscreen(settings.fullscreen);
  }
}

void Main::update_world_rendering() {
  if (game == nullptr || !world_viewport.picture().valid()) return;
  const bool playing = game->state == RunState::play;
  world_viewport.set_continuous(playing);
  if (!playing) world_viewport.request_once();
  world->sync_visuals();
}

Vec2 Main::window_to_canvas(Vec2 point) const {
  return (point - game_rect.position()) / std::max(0.01, game_rect.h / kViewHeight);
}

bool Main::input(const InputEvent& event) {
  if (game == nullptr) return false;
  // While a text field has the focus, everything but Escape belongs to it.
  const bool typing = hud->text_focus();
  if (typing && !(event.kind == InputKind::key && event.key == Key::escape)) return hud->input(event);

  // Pointers: the on-screen controls and aims first, then a left click on a control in play, then the pages. With
  // the touch preview the left mouse button is a finger.
  const std::optional<InputEvent> finger = touch_preview ? mouse_touch_.as_touch(event) : std::nullopt;
  const InputEvent& pointer = finger ? *finger : event;
  if (controls->touch(pointer, *game)) return true;
  if (controls->mouse(pointer, *game, *this)) return true;
  if (pointer.is_left_press() && game->state == RunState::play) {
    if (const std::optional<ControlAction> action =
            controls->pointer_action(layout_context.to_ui(pointer.position), *game)) {
      controls->activate(*action, *game);
      return true;
    }
  }
  // Touches reach the pages only through the router; the desktop mouse works the page controls itself.
  if (pointer.kind == InputKind::touch || pointer.kind == InputKind::touch_motion) return false;
  if (pointer.kind != InputKind::key) return hud->input(pointer);

  const Key key = event.key;
  const bool run_key = is_run_key(key);
  if (!event.pressed) {
    controls->key_event(key, false);
    return run_key;
  }
  if (event.repeat) return true;
  if (key == Key::f3 && host_.display().is_debug_build()) {
    hud->show_metrics = !hud->show_metrics;
    world->debug_shapes = hud->show_metrics;
    return true;
  }
  if (key == Key::m) {
    hud->toggle_mute();
    return true;
  }
  if (game->state == RunState::play) {
    if (key == Key::escape) {
      go_back();
      return true;
    }
    if (key == Key::tab) {
      hud->open_attributes();
      return true;
    }
    if (run_key) {
      controls->key_event(key, true);
      return true;
    }
    return false;
  }
  return hud->handle_key(key);
}

void Main::go_back() {
  if (controls->aiming(*game)) {
    controls->cancel_aim();
    return;
  }
  const int64_t now = host_.clock().ms();
  if (now - back_clock < kBackGapMs) return;
  back_clock = now;
  hud->go_back();
}

void Main::focus_lost() {
  controls->reset_after_resume();
  mouse_touch_.reset();
  if (game->state == RunState::play) {
    game->toggle_pause();
  } else if (game->state == RunState::upgrade) {
    game->reset_upgrade_selection();
    game->state_changed.emit();
  }
}

void Main::suspend() {
  focus_lost();
  sound->suspend();
  // A settings change still waiting for its delayed save is saved now: the system may end the program while it
  // is away.
  if (hud->settings_dirty) {
    hud->settings_dirty = false;
    profile->dirty = true;
  }
  const RunState s = game->state;
  if (s == RunState::pause || s == RunState::milestone || s == RunState::upgrade || s == RunState::side_offer) {
    game->bank_rewards();
  } else if (profile->dirty && profile->storage_valid) {
    profile->save();
  }
}

void Main::resume() {
  sound->resume();
  controls->reset_after_resume();
  mouse_touch_.reset();
  // An earlier save failed: try again now that the program is back.
  if (profile->dirty && profile->storage_valid && !profile->error.empty()) profile->save();
  layout();
}

void Main::lifecycle(Lifecycle event) {
  if (game == nullptr) return;
  switch (event) {
    case Lifecycle::focus_lost: focus_lost(); break;
    case Lifecycle::paused: suspend(); break;
    case Lifecycle::resumed: resume(); break;
    case Lifecycle::back: go_back(); break;
    case Lifecycle::close: request_quit(); break;
  }
}

void Main::request_quit(bool discard_unsaved) {
  if (quitting || game == nullptr) return;
  // A close asked for again while the dialog says the progress would be lost: the save is tried once more, and
  // the game closes whatever it gives, so the window can always be closed.
  const bool insisted = hud->overlay_kind == OverlayKind::save_exit;
  if (!discard_unsaved) {
    if (game->state == RunState::play || game->state == RunState::upgrade) game->toggle_pause();
    const RunState s = game->state;
    if (s == RunState::pause || s == RunState::milestone || s == RunState::side_offer) game->bank_rewards(false);
    if (hud->settings_dirty) {
      hud->settings_dirty = false;
      profile->dirty = true;
    }
    if (profile->storage_valid && profile->dirty && !profile->save() && !insisted) {
      hud->open_save_exit();
      return;
    }
  }
  quitting = true;
  controls->clear();
  stepping = false;
  sound->shutdown();
  host_.after(kQuitDelay, [&host = host_] { host.quit(); });
}
