#include "shell/Startup.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Display.h"
#include "platform/Font.h"
#include "platform/Host.h"
#include "platform/Loader.h"
#include "platform/Voice.h"
#include "profile/Profile.h"
#include "shell/InputRouter.h"
#include "shell/Main.h"
#include "shell/ProfileLoader.h"
#include "shell/logic/StartupLoadList.h"
#include "run/Run.h"
#include "world/Traveler.h"

namespace {

// The four frames of the shadow awakening in the controls picture, in picture pixels.
constexpr std::array<Rect, 4> kAwakening = {Rect{472, 112, 528, 400}, Rect{1008, 112, 528, 400},
                                            Rect{12, 560, 528, 400}, Rect{552, 560, 540, 400}};
constexpr Color kDark{0.035, 0.05, 0.08, 1.0};
constexpr Color kCaption{0.78, 0.86, 0.85, 1.0};
constexpr Color kDots{0.42, 0.82, 0.83, 1.0};
constexpr Color kHint{0.72, 0.83, 0.83, 1.0};
const Color kButton = Color::hex("27424b");
const Color kButtonText = Color::hex("d9e4dd");

Color with_alpha(Color c, double alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Color mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The largest rectangle of a picture's proportions centred in a box.
Rect fit(Vec2 size, Rect box) {
  if (!(size.x > 0.0) || !(size.y > 0.0)) return box;
  const double scale = std::min(box.w / size.x, box.h / size.y);
  const Vec2 drawn = size * scale;
  return Rect::from(box.center() - drawn / 2.0, drawn);
}

}  // namespace

Startup::Startup(Host& host, std::vector<std::string> sheet_keys)
    : context(
          host.loader(),
          [&host] { return ProfileLoader::load(ProfileLoader::system_files(), host.user_data_dir()); },
          std::move(sheet_keys)),
      host_(host) {}

Startup::~Startup() = default;

Picture Startup::picture(std::string_view path) const {
  const auto it = context.resources.find(std::string(path));
  if (it == context.resources.end() || it->second->texture == nullptr) return {};
  return Picture::whole(it->second->texture);
}

void Startup::enter() {
  const Display& display = host_.display();
  review_mode = display.is_debug_build() && display.has_argument("--art-review");
  host_.set_frame_cap(60);
  // The traveler is cut from its reference picture before the list starts, so it is there from the first frame.
  if (const AssetPtr reference = host_.loader().load_now(std::string(StartupLoadList::TRAVELER)); reference != nullptr) {
    hero = Traveler::texture(reference->texture);
  }
  context.begin(review_mode ? ProfileLoader::review() : nullptr);
  refresh_layout();
  voice_ = host_.make_voice();
}

void Startup::refresh_layout() {
  const Display& display = host_.display();
  layout.read_window(display, display.is_phone() || display.has_argument("--touch-preview"));
  const Rect& safe = layout.safe;
  const double y = safe.y + safe.h - layout.dp(100);
  retry_rect = {safe.center().x - layout.dp(164), y, layout.dp(152), layout.dp(56)};
  exit_rect = {safe.center().x + layout.dp(12), y, layout.dp(152), layout.dp(56)};
  touches.clear();
}

void Startup::resized() {
  refresh_layout();
  if (main_scene_ != nullptr) main_scene_->resized();
}

void Startup::render_targets_reset() {
  if (main_scene_ != nullptr) main_scene_->render_targets_reset();
}

void Startup::physics_step(double delta) {
  if (main_scene_ != nullptr) main_scene_->physics_step(delta);
}

void Startup::frame(double delta) {
  if (main_scene_ != nullptr) main_scene_->frame(delta);
  if (suspended || finished) return;
  age += delta;
  context.poll();
  // The start sound, once it has arrived; -24 dB below the effects volume.
  if (!sound_played && context.resources.count(std::string(StartupLoadList::START_SOUND)) != 0) {
    sound_played = true;
    const Settings& settings = context.profile->settings;
    if (!settings.muted && settings.sfx > 0.0 && voice_ != nullptr) {
      voice_->play(context.resources[std::string(StartupLoadList::START_SOUND)]->sound,
                   -24.0 + 20.0 * std::log10(settings.sfx));
    }
  }
  // Everything has loaded: the main screen is made at the end of this frame.
  if (context.load_finished && !creating) {
    creating = true;
    make_pending_ = true;
  }
  // Two drawn frames after the main screen was made, it is on screen.
  if (main != nullptr && !context.first_frame_ready && host_.frames_drawn() >= made_at_frame_ + 2) {
    context.report_first_frame();
  }
  // Leaving by itself once skipping is allowed and the time is up; the hand-over waits for every pointer to lift.
  if (context.can_skip() && age >= kShowFor) leaving = true;
  if (leaving) {
    fade = std::min(1.0, fade + delta / kFade);
    if (fade >= 1.0 && touches.empty()) {
      finish();
      return;
    }
  }
  if (make_pending_) {
    make_pending_ = false;
    make_main();
  }
}

void Startup::make_main() {
  const AssetPtr scene = context.resource(std::string(StartupLoadList::MAIN_SCENE));
  std::unique_ptr<Scene> made = scene != nullptr && scene->scene ? scene->scene() : nullptr;
  Main* root = dynamic_cast<Main*>(made.get());
  if (root == nullptr) {
    context.failure = std::string(StartupLoadList::MAIN_SCENE);
    creating = false;
    return;
  }
  root->startup_context = &context;
  root->enter();
  main = root;
  main_scene_ = std::move(made);
  made_at_frame_ = host_.frames_drawn();
}

void Startup::finish() {
  if (main == nullptr) return;
  finished = true;
  main->controls->clear();
  main->startup_context = nullptr;
  if (voice_ != nullptr) voice_->stop();
  main = nullptr;
  // The host swaps the scenes after this frame is presented; until then the splash still draws the root, so the
  // hand-off frame shows the game instead of nothing.
  handed_over_ = main_scene_.get();
  host_.replace_scene(std::move(main_scene_));
}

void Startup::press(int pointer, Vec2 window_point) {
  touches.insert(pointer);
  if (!context.failure.empty()) {
    const Vec2 p = layout.to_ui(window_point);
    if (retry_rect.contains(p)) {
      context.retry();
      creating = false;
    } else if (exit_rect.contains(p)) {
      host_.quit();
    }
  } else if (context.can_skip()) {
    leaving = true;
  }
}

bool Startup::input(const InputEvent& event) {
  switch (event.kind) {
    case InputKind::touch:
      if (event.pressed && !event.canceled) press(event.touch, event.position);
      else touches.erase(event.touch);
      return true;
    case InputKind::mouse_button:
      if (event.button != 1) return true;
      if (event.pressed) press(-1, event.position);
      else touches.erase(-1);
      return true;
    case InputKind::key:
      if (event.pressed && !event.repeat && (event.key == Key::enter || event.key == Key::space) &&
          context.can_skip()) {
        leaving = true;
      }
      return true;
    default:
      return true;
  }
}

void Startup::lifecycle(Lifecycle event) {
  switch (event) {
    case Lifecycle::back:
    case Lifecycle::close:
      // While the splash is up there is nothing to save: a back or close quits at once.
      host_.quit();
      return;
    case Lifecycle::paused:
      suspended = true;
      touches.clear();
      if (voice_ != nullptr) voice_->set_paused(true);
      break;
    case Lifecycle::resumed:
      suspended = false;
      refresh_layout();
      if (voice_ != nullptr) voice_->set_paused(false);
      break;
    case Lifecycle::focus_lost:
      break;
  }
  if (main_scene_ != nullptr) main_scene_->lifecycle(event);
}

const Font* Startup::caption_font() {
  const auto it = context.resources.find(std::string(StartupLoadList::SANS_FONT));
  if (it != context.resources.end()) return it->second->font.get();
  // A failure can stop the list before the font arrives, or be the font itself; the failure screen still needs
  // its words: the sans-serif face read at once, else the serif one, else whatever Chinese face the system has.
  if (!context.failure.empty() && !fallback_tried_) {
    fallback_tried_ = true;
    for (const std::string_view path : {StartupLoadList::SANS_FONT, StartupLoadList::SERIF_FONT}) {
      if (context.failure == path) continue;
      const AssetPtr asset = context.resource(std::string(path));
      if (asset != nullptr && asset->font != nullptr) {
        fallback_font_ = asset->font;
        break;
      }
    }
    if (fallback_font_ == nullptr) fallback_font_ = Font::system_fallback();
  }
  return fallback_font_.get();
}

void Startup::draw(Canvas& canvas) {
  if (main_scene_ != nullptr) main_scene_->draw(canvas);
  if (handed_over_ != nullptr) handed_over_->draw(canvas);
  if (finished) return;
  const double alpha = 1.0 - fade;
  const auto& dp = [this](double v) { return layout.dp(v); };
  canvas.save();
  canvas.scale(layout.canvas_scale);
  canvas.modulate_by({1.0, 1.0, 1.0, alpha});

  // The backdrop.
  canvas.fill_rect(layout.full, kBackdrop);
  if (const Picture backdrop = picture(StartupLoadList::BACKGROUND); backdrop.valid()) {
    canvas.draw_picture(backdrop, layout.full, {1.0, 1.0, 1.0, 0.45});
  }
  // The hero's place.
  const Rect& safe = layout.safe;
  const Vec2 c = safe.center();
  const double h = std::min(0.3 * safe.h, dp(118));
  const Rect hero_rect{c.x - 0.46 * h, c.y - 0.3 * h, 0.92 * h, h};
  const double hero_bottom = hero_rect.y + hero_rect.h;
  // The shadow awakening under the traveler: frames 0 to 3, then 2 and 3 alternating every 0.25 s.
  if (const Picture controls = picture(StartupLoadList::CONTROLS); controls.valid()) {
    int index = std::min(3, static_cast<int>(std::floor(age * 7.0)));
    if (age > 1.8) index = 2 + static_cast<int>(std::floor(age * 4.0)) % 2;
    const Rect box{c.x - 0.6 * h, hero_bottom - 0.4 * h, 1.2 * h, 0.55 * h};
    canvas.draw_picture({controls.texture, kAwakening[static_cast<size_t>(index)]}, box,
                        {1.0, 1.0, 1.0, std::min(1.0, age / 0.3)});
  }
  // The traveler: a dark silhouette that lights up between 0.3 s and 1.1 s.
  const double light = std::clamp((age - 0.3) / 0.8, 0.0, 1.0);
  Traveler::paint(canvas, hero, hero_rect, with_alpha(mix(kDark, {1, 1, 1, 1}, light), std::clamp(age / 0.3, 0.0, 1.0)));
  // The title logo from 1.1 s, fading in over 0.45 s.
  if (const Picture logo = picture(StartupLoadList::TITLE_LOGO); logo.valid() && age >= 1.1) {
    const Rect box{c.x - dp(160), hero_rect.y - dp(84), dp(320), dp(64)};
    canvas.draw_picture(logo, fit(logo.size(), box), {1.0, 1.0, 1.0, std::min(1.0, (age - 1.1) / 0.45)});
  }

  const Font* font = caption_font();
  // Captions stand on whole device pixels, centred by their measured width when asked.
  const auto caption = [&](std::string_view text, Vec2 at, double size, Color color, bool centred) {
    if (font == nullptr) return;
    if (centred) at.x -= font->measure(text, size) / 2.0;
    const double s = layout.canvas_scale;
    at = {std::round(at.x * s) / s, std::round(at.y * s) / s};
    canvas.draw_text(*font, text, at, size, color);
  };
  const double small = std::round(15.0 * layout.dp_scale);
  // The caption with its three breathing dots.
  caption("正在唤醒影子…", {c.x, hero_bottom + dp(34)}, small, kCaption, true);
  for (int i = 0; i < 3; ++i) {
    const double opacity = std::clamp(0.45 + 0.55 * std::sin(4.0 * age + i), 0.0, 1.0);
    canvas.fill_circle({c.x + (i - 1) * dp(12), hero_bottom + dp(54)}, dp(2), with_alpha(kDots, opacity));
  }
  // The bottom line.
  const double bottom = safe.y + safe.h - dp(24);
  if (context.can_skip()) {
    caption("点击跳过", {safe.x + safe.w - dp(80), bottom}, small, kHint, false);
  } else if (!context.failure.empty()) {
    caption("旅程准备失败，请重试", {c.x, bottom}, small, kHint, true);
    // The two buttons.
    const double label = std::round(dp(22));
    for (const auto& [rect, text] : {std::pair{retry_rect, "重试"}, std::pair{exit_rect, "退出"}}) {
      canvas.fill_rect(rect, kButton);
      caption(text, {rect.center().x, rect.center().y + dp(7)}, label, kButtonText, true);
    }
  }
  canvas.restore();
}
