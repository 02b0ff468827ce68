// The widget kit drawn by the SDL canvas on the software renderer with the generated paint sheet and fonts: every
// skin kind in its states, every widget of the kit in normal, hover, focused, pressed and disabled looks, every
// glyph, the composite pieces and the pause frame, checked by the pixels of their regions. The whole picture is
// written to the build's review folder as the kit's contact sheet, for people to look at.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hud/CardFace.h"
#include "hud/Components.h"
#include "hud/Divider.h"
#include "hud/InkButton.h"
#include "hud/InkPanel.h"
#include "hud/Paint.h"
#include "hud/PauseMenu.h"
#include "hud/Ribbon.h"
#include "platform/SdlCanvas.h"
#include "platform/ThreadedLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRoot.h"
#include "support/SoftwareTarget.h"
#include "world/Art.h"

namespace {

// The sheet's size in pixels. The layout below uses absolute positions on it, so a new column or
// row has to fit these bounds.
constexpr int kWidth = 1280;
constexpr int kHeight = 1180;
constexpr Color kBackground{0.055, 0.085, 0.11, 1.0};

// Cuts the word "assets" off the end and keeps the separator before it: "/x/assets" becomes "/x/".
// The macro must end in exactly that word, since the cut goes by length and does not look at the
// text.
std::string asset_root() {
  std::string root = YD_ASSET_DIR;
  return root.substr(0, root.size() - std::string("assets").size());
}

// The weights add up to 1, so white gives 1 and black 0. Green counts most, as it does for the
// eye.
double luminance(Color c) {
  return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

// One cell of the sheet: a control under the top, and what must hold while it is drawn (a focus, a hover).
struct Cell {
  // Not owned: the control belongs to the tree under the UI root and has to stay there until the
  // sheet is drawn.
  Control* control;
  // Run just before this cell is drawn; may be empty for a cell that needs no focus or hover.
  std::function<void()> before;
};

// Builds the real art, paint and kit on a software renderer. A test adds controls with area(),
// queues them in cells, calls draw_all() once and then checks single pixels. Nothing may be
// sampled before draw_all(), because at() reads the picture that it copied back.
class KitOnScreen : public ::testing::Test {
 protected:
  KitOnScreen() {
    // The loaders fetch on the spot through load_now(), so the fonts and the paint sheet are there
    // before the first draw. A missing asset becomes a null pointer here, which the tests check
    // for at their start.
    ArtResources resources;
    resources.load_texture = [this](const std::string& path) -> TexturePtr {
      const AssetPtr asset = loader.load_now(path);
      return asset != nullptr ? asset->texture : nullptr;
    };
    resources.load_font = [this](const std::string& path) -> FontPtr {
      const AssetPtr asset = loader.load_now(path);
      return asset != nullptr ? asset->font : nullptr;
    };
    art = std::make_unique<Art>(resources);
    paint = std::make_unique<Paint>(*art);
    kit = std::make_unique<Components>(*art, *paint);
    ui.set_size({kWidth, kHeight});
  }
  ~KitOnScreen() override {
    // Users go before what they use: the controls first, then the kit built on art and paint, then
    // paint, then art. The renderer, loader and canvas are members and outlive this body. From
    // here on, cells and named hold dangling pointers and must not be read.
    ui.top().clear_children();
    kit.reset();
    paint.reset();
    art.reset();
  }

  // Adds a bare control to the tree, which owns it. It is not drawn unless the caller also queues
  // it in cells.
  Control& area(const Rect& r) {
    Control& c = ui.top().add<Control>();
    c.rect = r;
    return c;
  }
  void caption(const std::string& text, Rect r, Color color = PageColors::DIM, double size = 12) {
    Control& box = area(r);
    Label& label = kit->label(box, text, Rect::from({}, r.size()), size, color);
    // Without wrapping a caption stays on one line, even where its text is wider than its column.
    label.wrap = false;
    cells.push_back({&box, nullptr});
  }
  // The pixel of a few rows (a thin line's antialiased rows) that is the most gold.
  Color goldest(Vec2 from, int rows) const {
    // Gold is red without blue, so the row with the largest red minus blue wins. A thin line may
    // fall between two pixel rows and be blended into both, which makes a fixed row unreliable.
    Color best = at(from);
    for (int dy = 0; dy < rows; ++dy) {
      const Color p = at(from + Vec2{0, static_cast<double>(dy)});
      if (p.r - p.b > best.r - best.b) best = p;
    }
    return best;
  }
  // Draws every cell with its state, then reads the picture back.
  void draw_all() {
    canvas.begin_frame(kBackground);
    for (Cell& cell : cells) {
      // The root has one focus and one hover, yet the sheet shows several focused and hovered
      // widgets. That works because each cell sets its own state and is drawn at once. Without the
      // reset here, the state of one cell would carry over into the next.
      ui.focus(nullptr);
      ui.set_hover(nullptr);
      if (cell.before) cell.before();
      cell.control->draw_tree(canvas);
    }
    ui.focus(nullptr);
    ui.set_hover(nullptr);
    // The flush has to come before the read, so that drawing the canvas still holds back is in the
    // picture.
    canvas.flush();
    target.read();
  }
  // Fractions are cut off, not rounded: 18.93 samples column 18.
  Color at(Vec2 p) const { return target.pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
  bool is_background(Vec2 p) const {
    // The tolerance of 0.012 is about 3 steps of 255, tighter than near()'s usual 0.025, so that a
    // faint wash does not pass for background.
    return target.near(static_cast<int>(p.x), static_cast<int>(p.y), kBackground, 0.012);
  }
  // A colour drawn at an opacity over the sheet's background.
  static Color over(Color c, double a) {
    return {c.r * a + kBackground.r * (1 - a), c.g * a + kBackground.g * (1 - a), c.b * a + kBackground.b * (1 - a), 1};
  }
  bool near(Vec2 p, Color c, double tolerance = 0.025) const {
    return target.near(static_cast<int>(p.x), static_cast<int>(p.y), c, tolerance);
  }

  // The order of these members matters: the loader and the canvas take the target's renderer, so
  // the target has to be built first and destroyed last.
  SoftwareTarget target{kWidth, kHeight};
  ThreadedLoader loader{target.renderer(), asset_root()};
  SdlCanvas canvas{target.renderer()};
  std::unique_ptr<Art> art;
  std::unique_ptr<Paint> paint;
  std::unique_ptr<Components> kit;
  UiRoot ui;
  std::vector<Cell> cells;
  // Finds a queued control by "kind:state", for example "panel:rest", when its pixels are checked.
  std::map<std::string, Control*> named;
};

}  // namespace

TEST_F(KitOnScreen, EverySkinWidgetAndGlyphInItsStates) {
  // Fatal checks, because without fonts or paint the pixel checks further down would fail in large
  // numbers and hide the cause.
  ASSERT_NE(art->ui_font(), nullptr) << "the generated fonts";
  ASSERT_TRUE(paint->part(0).valid()) << "the generated paint sheet";

  // --- Skins: kinds across, states down. ---
  const std::vector<std::pair<SkinKind, const char*>> kinds = {{SkinKind::panel, "panel"},
                                                               {SkinKind::note, "note"},
                                                               {SkinKind::tab, "tab"},
                                                               {SkinKind::card, "card"},
                                                               {SkinKind::popup, "popup"},
                                                               {SkinKind::chip, "chip"},
                                                               {SkinKind::selected_row, "selected_row"},
                                                               {SkinKind::quiet, "quiet"},
                                                               {SkinKind::row, "row"},
                                                               {SkinKind::button, "button"},
                                                               {SkinKind::primary, "primary"}};
  // The order is tied to the loop below, which sets the flags by index: 1 focused, 2 selected, 3
  // pressed.
  const std::vector<const char*> skin_states = {"rest", "focused", "selected", "pressed"};
  caption("墨皮 · 种类与状态", {16, 6, 400, 22}, PageColors::GOLD, 16);
  // Rows are 54 apart for skins 46 tall, which leaves 8 between them. The last one ends at 52 +
  // 162 + 46 = 260, above the next heading at 266.
  for (size_t s = 0; s < skin_states.size(); ++s) caption(skin_states[s], {8, 52 + 54.0 * s, 80, 40});
  for (size_t k = 0; k < kinds.size(); ++k) {
    const double x = 88 + 108.0 * k;
    caption(kinds[k].second, {x, 30, 104, 18});
    for (size_t s = 0; s < skin_states.size(); ++s) {
      Control& box = area({x, 52 + 54.0 * s, 100, 46});
      InkSkin& skin = kit->skin(box, {0, 0, 100, 46}, kinds[k].first);
      // These flags sit on the skin itself and not on the UI root, so the cell needs no step
      // before drawing.
      skin.focused = s == 1;
      skin.selected = s == 2;
      skin.pressed = s == 3;
      // The primary kind is given its painted stroke here; the other kinds are drawn without a
      // source.
      if (kinds[k].first == SkinKind::primary) skin.source = paint->part(0);
      cells.push_back({&box, nullptr});
      named[std::string(kinds[k].second) + ":" + skin_states[s]] = &box;
    }
  }

  // --- Widgets: kinds across, looks down. ---
  const double wy = 290;
  caption("部件 · 常态 / 悬停 / 焦点 / 按下 / 停用", {16, wy - 24, 600, 22}, PageColors::GOLD, 16);
  // Tied by index to the branches in the widget loop: 1 hover, 2 focus, 3 pressed, 4 disabled.
  const std::vector<const char*> looks = {"normal", "hover", "focus", "pressed", "disabled"};
  struct Maker {
    const char* name;
    std::function<InkButton&(Control&, const Rect&)> make;
  };
  Components& k = *kit;
  // Each entry builds a new button in the given parent and returns it, so that one loop can put
  // the same five looks on widgets styled in different ways. The entries capture k by reference
  // and are used up within this test.
  const std::vector<Maker> makers = {
      {"button", [&](Control& p, const Rect& r) -> InkButton& { return k.button(p, "出发", r); }},
      {"primary", [&](Control& p, const Rect& r) -> InkButton& { return k.button(p, "开始远征", r, true); }},
      {"selected", [&](Control& p, const Rect& r) -> InkButton& { return k.button(p, "已选", r, false, true); }},
      {"quiet",
       [&](Control& p, const Rect& r) -> InkButton& {
         InkButton& b = k.button(p, "重抽", r);
         k.quiet_button(b);
         return b;
       }},
      {"row",
       [&](Control& p, const Rect& r) -> InkButton& {
         InkButton& b = k.button(p, "列表行", r);
         k.quiet_button(b, false, true);
         return b;
       }},
      {"selected row",
       [&](Control& p, const Rect& r) -> InkButton& {
         InkButton& b = k.button(p, "选中行", r);
         k.quiet_button(b, true, true);
         return b;
       }},
      {"chip on",
       [&](Control& p, const Rect& r) -> InkButton& {
         InkButton& b = k.button(p, "普攻", r, false, false, 13);
         k.chip(b, true);
         return b;
       }},
      {"chip off",
       [&](Control& p, const Rect& r) -> InkButton& {
         InkButton& b = k.button(p, "技能", r, false, false, 13);
         k.chip(b, false);
         return b;
       }},
      {"tab on",
       [&](Control& p, const Rect& r) -> InkButton& {
         InkButton& b = k.button(p, "声音", r, false, false, 18);
         k.tab(b, true);
         return b;
       }},
      {"tab off",
       [&](Control& p, const Rect& r) -> InkButton& {
         InkButton& b = k.button(p, "画面", r, false, false, 18);
         k.tab(b, false);
         return b;
       }},
      {"card",
       [&](Control& p, const Rect& r) -> InkButton& {
         // The button has no text of its own; the name is a label placed on the face that
         // paper_button() returns.
         InkButton& b = k.button(p, "", r);
         CardFace& face = k.paper_button(b);
         Label& name = k.label(face, "影爪", {0, 6, r.w, 26}, 18, PageColors::CREAM, true);
         name.align = Label::Align::center;
         return b;
       }},
      {"back", [&](Control& p, const Rect& r) -> InkButton& { return k.button(p, "返回", r); }},
  };
  for (size_t m = 0; m < makers.size(); ++m) {
    const double x = 88 + 98.0 * m;
    caption(makers[m].name, {x, wy, 96, 18});
    for (size_t l = 0; l < looks.size(); ++l) {
      // The looks are captioned once, beside the first column.
      if (m == 0) caption(looks[l], {8, wy + 22 + 62.0 * l, 80, 48});
      Control& box = area({x, wy + 22 + 62.0 * l, 92, 54});
      InkButton& b = makers[m].make(box, {0, 0, 92, 54});
      // Hover and focus live in the UI root and are cleared before each cell, so they have to be
      // set at drawing time. Held and disabled belong to the button and can be set right away.
      std::function<void()> before;
      // These closures run long after this pass of the loop. That works because b refers to a
      // control owned by the tree, not to a local object.
      if (l == 1) before = [this, &b] { ui.set_hover(&b); };
      if (l == 2) before = [this, &b] { ui.focus(&b); };
      if (l == 3) b.set_held(true);
      if (l == 4) k.disable_button(b);
      cells.push_back({&box, before});
      named[std::string(makers[m].name) + ":" + looks[l]] = &box;
    }
  }

  // --- Glyphs. ---
  const double gy = 640;
  caption("符号", {16, gy - 24, 200, 22}, PageColors::GOLD, 16);
  const std::vector<std::pair<GlyphSymbol, const char*>> glyphs = {
      {GlyphSymbol::check, "check"},   {GlyphSymbol::battle, "battle"},   {GlyphSymbol::bell, "bell"},
      {GlyphSymbol::map, "map"},       {GlyphSymbol::eye, "eye"},         {GlyphSymbol::back, "back"},
      {GlyphSymbol::right, "right"},   {GlyphSymbol::up, "up"},           {GlyphSymbol::pause, "pause"},
      {GlyphSymbol::screen, "screen"}, {GlyphSymbol::control, "control"}, {GlyphSymbol::shield, "shield"},
      {GlyphSymbol::clock, "clock"},   {GlyphSymbol::refresh, "refresh"}, {GlyphSymbol::search, "search"},
      {GlyphSymbol::plus, "plus"},     {GlyphSymbol::sound, "sound"},     {GlyphSymbol::ring, "ring"}};
  // The glyphs stand 68 apart: the last of the 18 starts at 16 + 68 x 17 = 1172 and still fits the
  // width of 1280.
  for (size_t g = 0; g < glyphs.size(); ++g) {
    const double x = 16 + 68.0 * g;
    Control& box = area({x, gy, 56, 56});
    kit->glyph(box, glyphs[g].first, {0, 0, 56, 56});
    cells.push_back({&box, nullptr});
    named[std::string("glyph:") + glyphs[g].second] = &box;
    caption(glyphs[g].second, {x, gy + 58, 64, 16}, PageColors::DIM, 11);
  }

  // --- Composite pieces. ---
  const double py = 760;
  caption("组合件", {16, py - 24, 200, 22}, PageColors::GOLD, 16);
  // Runs the builder at once and queues the result. Builders place their parts from (0, 0), since
  // the box already carries the position on the sheet.
  const auto piece = [&](const std::string& name, const Rect& r, const std::function<void(Control&)>& make) {
    Control& box = area(r);
    make(box);
    cells.push_back({&box, nullptr});
    named[name] = &box;
  };
  piece("toggle:on", {16, py, 104, 30}, [&](Control& b) { k.toggle(b, {0, 0, 104, 30}, true, "开启"); });
  piece("toggle:off", {136, py, 104, 30}, [&](Control& b) { k.toggle(b, {0, 0, 104, 30}, false, "关闭"); });
  // Four rails, from none cleared to all three, so the checks below have both ends and a mixed
  // case.
  for (int cleared = 0; cleared <= 3; ++cleared) {
    piece("rail:" + std::to_string(cleared), {260 + 250.0 * cleared, py, 230, 40}, [&, cleared](Control& b) {
      k.stage_rail(b, {0, 0, 230, 40}, cleared);
    });
  }
  piece("currency", {16, py + 56, 184, 40}, [&](Control& b) { k.currency(b, 1280, {0, 0, 184, 40}, 20, "", true); });
  // Nine digits in a box 120 wide, to show on the sheet how a long amount is fitted.
  piece("currency:long", {216, py + 56, 120, 40}, [&](Control& b) {
    k.currency(b, 123456789, {0, 0, 120, 40}, 20, "本次累计", true);
  });
  piece("divider", {360, py + 56, 220, 20}, [&](Control& b) { k.title_divider(b, {0, 0, 220, 20}); });
  piece("divider:vertical", {600, py + 50, 20, 60}, [&](Control& b) { k.separator(b, {0, 0, 20, 60}, true); });
  piece("underline", {640, py + 66, 160, 6}, [&](Control& b) { k.underline(b, {0, 0, 160, 6}); });
  piece("capsule", {820, py + 56, 160, 34}, [&](Control& b) {
    InkPanel& capsule = k.capsule(b, {0, 0, 160, 34});
    Label& text = k.label(capsule, "侵蚀3", {0, 0, 160, 34}, 15, PageColors::CYAN);
    text.align = Label::Align::center;
  });
  piece("ribbon", {1000, py + 50, 240, 48}, [&](Control& b) {
    Ribbon& ribbon = k.ribbon_selector(b);
    // The selector is pointed at a control instead of a rectangle, so an entry of the wanted size
    // is made for it.
    Control& entry = b.add<Control>();
    entry.rect = {0, 0, 240, 48};
    ribbon.select(entry);
  });
  piece("disclosure", {16, py + 112, 200, 32}, [&](Control& b) {
    InkButton& d = k.button(b, "x", {0, 0, 200, 32});
    k.disclosure(d, "来源明细", false);
  });
  piece("disclosure:open", {232, py + 112, 200, 32}, [&](Control& b) {
    InkButton& d = k.button(b, "x", {0, 0, 200, 32});
    k.disclosure(d, "来源明细", true, PageColors::GOLD);
  });
  piece("rule", {448, py + 126, 200, 2}, [&](Control& b) { k.rule(b, {0, 0, 200, 2}); });
  piece("labels", {672, py + 106, 560, 40}, [&](Control& b) {
    double x = 0;
    for (const auto& [text, color] : std::vector<std::pair<const char*, Color>>{{"正文 CREAM", PageColors::CREAM},
                                                                                {"次要 DIM", PageColors::DIM},
                                                                                {"标题 GOLD", PageColors::GOLD},
                                                                                {"数值 CYAN", PageColors::CYAN}}) {
      k.label(b, text, {x, 0, 136, 40}, 15, color);
      // Columns 136 wide with a gap of 4: the fourth starts at 420 and ends at 556, inside the box
      // of 560.
      x += 140;
    }
  });
  piece("panel:popup", {16, py + 160, 300, 200}, [&](Control& b) {
    InkPanel& popup = k.panel(b, {0, 0, 300, 200}, SkinKind::popup);
    k.label(popup, "结束本次远征？", {24, 14, 252, 32}, 24, PageColors::CREAM, true);
    k.label(popup, "已获得的影核会保留", {24, 62, 252, 24}, 15);
  });

  // --- The pause frame, at half size, its ribbon focused. ---
  piece("pause", {400, py + 190, 380, 250}, [&](Control& b) {
    PauseMenu& frame = b.add<PauseMenu>(*paint);
    // The scale and the offset (16, 24) return in the ink check at the end; change them together.
    frame.scale = 0.5;
    frame.rect.x = 16;
    frame.rect.y = 24;
    frame.set_ribbon_state(false, true);
  });
  // Comes after the last piece is queued and before the first pixel is read. Anything added later
  // would be missing from the picture.
  draw_all();

  // The sheet for review.
  const std::filesystem::path review = YD_REVIEW_DIR;
  // Does nothing if the folder already exists. The picture is saved ahead of the region checks, so
  // it is there to look at when they fail.
  std::filesystem::create_directories(review);
  EXPECT_EQ(IMG_SavePNG(target.surface(), (review / "hud_widget_kit.png").c_str()), 0);

  // --- Regions. ---
  const auto centre = [&](const std::string& name) { return named.at(name)->global_rect().center(); };
  // at() throws on a misspelt name, where [] would insert a null pointer and crash on the next
  // access.
  const auto origin = [&](const std::string& name) { return named.at(name)->global_rect().position(); };
  // Kinds that draw nothing, and the ones that draw nothing at rest.
  for (const char* state : {"rest", "focused", "selected", "pressed"}) {
    EXPECT_TRUE(is_background(centre(std::string("note:") + state))) << state;
    EXPECT_TRUE(is_background(centre(std::string("tab:") + state))) << state;
  }
  // These three are checked at rest alone, because focus or a press gives them something to draw.
  for (const char* kind : {"quiet", "row", "button"}) EXPECT_TRUE(is_background(centre(std::string(kind) + ":rest")));
  // The cut-corner panel: its corner is cut away, its inside is the panel's fill.
  EXPECT_TRUE(is_background(origin("panel:rest") + Vec2{1.5, 1.5}));
  // The fill at 0.78 over the sheet: red 0.075 x 0.78 + 0.055 x 0.22 = 0.071, and likewise green
  // 0.124 and blue 0.169. The point 30 in from both sides is clear of the cut corner and the edge.
  EXPECT_TRUE(near(origin("panel:rest") + Vec2{30, 30}, over({0.075, 0.135, 0.185, 1}, 0.78)));
  EXPECT_TRUE(near(origin("panel:pressed") + Vec2{30, 30}, over({0.12, 0.25, 0.29, 1}, 0.95)));
  // A focused quiet button shows the quiet panel with a gold edge.
  const Color quiet_edge = goldest(origin("quiet:focused") + Vec2{30, 0}, 3);
  // Compares red with blue instead of testing for an exact gold, since the thin edge is blended
  // with what lies under it.
  EXPECT_GT(quiet_edge.r, quiet_edge.b + 0.08) << "gold on the top edge";
  // A button's wash and gold line when focused, a deeper wash when pressed.
  const Color line = goldest(origin("button:focused") + Vec2{50, 46 - 1 - 3 - 1}, 3);
  // The sample covers rows 41 to 43 of a skin 46 tall, around the expected row 42.
  EXPECT_GT(line.r, line.b + 0.08) << "the gold line 3 above the bottom";
  EXPECT_GT(line.g, line.b + 0.06);
  // Row 41 at x = 8 has to match row 30 at the same x. If the line reached this far left, the two
  // would differ.
  EXPECT_TRUE(near(origin("button:focused") + Vec2{8, 41}, at(origin("button:focused") + Vec2{8, 30}), 0.004))
      << "the line starts 14 in: only the wash there";
  EXPECT_GT(luminance(at(origin("button:pressed") + Vec2{20, 20})),
            luminance(at(origin("button:focused") + Vec2{20, 20})));
  // The card: dimmed blue at rest, the paper as painted when lit.
  const Color card_rest = at(centre("card:rest"));
  const Color card_lit = at(centre("card:focused"));
  EXPECT_GT(card_rest.b, card_rest.r) << "dimmed blue";
  EXPECT_GT(card_lit.r, card_lit.b) << "warm paper";
  // The gap of 0.2 makes the lit card clearly brighter; a mere change of hue would not pass.
  EXPECT_GT(luminance(card_lit), luminance(card_rest) + 0.2);
  // The primary stroke is gold, and greyed when the button is disabled.
  const Color gold = at(centre("primary:rest"));
  EXPECT_GT(gold.r, 0.6);
  EXPECT_GT(gold.r, gold.b + 0.2);
  // Half the height of the 54 tall button, at the same spot in the normal and the disabled one, so
  // that the comparison is of like with like.
  const Vec2 stroke = origin("primary:normal") + Vec2{20, 27};
  EXPECT_GT(luminance(at(stroke)), luminance(at(origin("primary:disabled") + Vec2{20, 27})) + 0.1);
  // The selected row and the active chip show their own colours at rest; a plain chip is quiet at rest.
  EXPECT_FALSE(is_background(origin("selected row:normal") + Vec2{30, 10}));
  // Sampled 10 from the left edge at half height, the same spot for both chips, so the wash behind
  // the text is what is compared.
  EXPECT_TRUE(is_background(origin("chip off:normal") + Vec2{10, 27}));
  EXPECT_FALSE(is_background(origin("chip on:normal") + Vec2{10, 27}));
  // The tab underline under the selected tab only.
  EXPECT_FALSE(is_background(origin("tab on:normal") + Vec2{46, 54 - 2}));
  // Row 52 of 54 at the middle of the 92 wide tab, the spot where the selected tab has its
  // underline.
  EXPECT_TRUE(is_background(origin("tab off:normal") + Vec2{46, 54 - 2}));
  // Hover on a desktop looks like rest for a skinned button (the focus follows hover in the HUD, not the skin).
  EXPECT_TRUE(is_background(origin("button:hover") + Vec2{46, 54 - 4}));
  // Glyphs in cream on their strokes.
  EXPECT_TRUE(near(origin("glyph:pause") + Vec2{28 - 0.45 * 20.16, 28}, Glyph::TINT, 0.05)) << "the left bar";
  // The bar was sampled at 28 - 0.45 x 20.16 = 18.93 from the left of the box; the centre at 28
  // falls into the gap between the two bars.
  EXPECT_TRUE(is_background(origin("glyph:pause") + Vec2{28, 28})) << "between the bars";
  EXPECT_TRUE(near(origin("glyph:plus") + Vec2{28, 28}, Glyph::TINT, 0.05));
  // The toggle's knob.
  EXPECT_TRUE(near(origin("toggle:on") + Vec2{104 - 25 + 9, 15}, PageColors::CYAN, 0.06));
  // The knob changes sides: its centre is at x = 14 when off and at 104 - 25 + 9 = 88 when on. Its
  // colour changes as well, so a knob on the wrong side or in the wrong colour fails.
  EXPECT_TRUE(near(origin("toggle:off") + Vec2{5 + 9, 15}, PageColors::CREAM, 0.06));
  // The stage rail: the ticks of cleared markers only.
  const auto tick_has_cyan = [&](const std::string& rail, int marker) {
    // Each marker has a third of the rail, 76.67 wide. For marker 1 the point is 76.67 x 1.5 + 16
    // = 131 across and 10 down.
    const Vec2 c = origin(rail) + Vec2{230.0 / 3 * (marker + 0.5) + 16, 16 - 6};
    // Searches 11 x 11 pixels around that point, because a thin tick need not cover its exact
    // centre.
    for (int dx = -5; dx <= 5; ++dx) {
      for (int dy = -5; dy <= 5; ++dy) {
        const Color p = at(c + Vec2{static_cast<double>(dx), static_cast<double>(dy)});
        // The limit on red is what tells cyan from cream, which is also high in green and blue.
        if (p.g > 0.6 && p.b > 0.55 && p.r < 0.6) return true;
      }
    }
    return false;
  };
  for (int m = 0; m < 3; ++m) {
    EXPECT_FALSE(tick_has_cyan("rail:0", m)) << m;
    EXPECT_TRUE(tick_has_cyan("rail:3", m)) << m;
  }
  // With two cleared, index 1 is the last lit marker and index 2 the first unlit one, which would
  // show a count that is off by one.
  EXPECT_TRUE(tick_has_cyan("rail:2", 1));
  EXPECT_FALSE(tick_has_cyan("rail:2", 2));
  // The pause frame's ink is pressed toward a deep blue-black.
  const Color ink = at(origin("pause") + Vec2{16 + 0.5 * 30, 24 + 0.5 * 200});
  // The sampled point is (30, 200) in the frame's own units: halved and offset it becomes (31,
  // 124) in the box. Red has to be dark and no stronger than blue, with 0.01 left for rounding.
  EXPECT_LT(ink.r, 0.16);
  EXPECT_LE(ink.r, ink.b + 0.01);
}

// Nothing is drawn here: the kit picks the font size while it builds the control, so reading the
// label is enough.
TEST_F(KitOnScreen, TheCoreAmountShrinksToFitButNeverBelowThirteen) {
  ASSERT_NE(art->ui_font(), nullptr);
  Control& parent = area({0, 0, 400, 100});
  const auto size_of = [&](int amount, double width) {
    Control& box = kit->currency(parent, amount, {0, 0, width, 40}, 20, "", true);
    // Relies on the amount being the last child of the box. If another part were added after it,
    // the cast would give null or the wrong label.
    const auto* text = dynamic_cast<const Label*>(box.children().back().get());
    return text->font_size;
  };
  EXPECT_EQ(size_of(12, 184), 20) << "room enough";
  const double squeezed = size_of(123456, 140);
  EXPECT_LT(squeezed, 20);
  // Strictly between the two limits, so this width proves real fitting and not a jump from 20
  // straight to the minimum.
  EXPECT_GT(squeezed, 13);
  // Ten digits that still fit a 32-bit int, in a box far too narrow for them even at size 13.
  EXPECT_EQ(size_of(1234567890, 60), 13) << "a long amount stops at 13 and may overflow";
  Control& named_box = kit->currency(parent, 30, {0, 0, 184, 40}, 20, "本次累计", true);
  // The tooltip joins the given name, the amount and the unit. It is read from the box that
  // currency() returns.
  EXPECT_EQ(named_box.tooltip, "本次累计 30 影核");
}
