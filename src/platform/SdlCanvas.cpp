/*
 * Draws by turning every shape, picture and text line into triangles and collecting them in two
 * batches, normal and additive, so that many draws share one SDL call. The drawing methods build a
 * mesh in a shared scratch buffer and hand it to `submit`, which passes it to `append`; that
 * places it in target pixels and asks the batch order where it goes and what must be sent first.
 * `flush` sends what is queued, and must run before the render target changes or is cleared.
 * Colours above 1 are drawn in a second pass that adds the excess light.
 */
#include "platform/SdlCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Font.h"
#include "platform/Viewport.h"

namespace {

// Rounds to the nearest step after clamping: 0.5 becomes 127.5 + 0.5, so 128, and 1.7 becomes 255.
Uint8 channel(double v) {
  return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
}

// Rounds the edges, not the width, so clips that share an edge still meet: x 10.4 and w 5.2 give
// edges 10 and 16, a width of 6. No clip stays nullopt, while a clip that rounds to nothing keeps
// a zero size.
std::optional<SDL_Rect> device_clip(const std::optional<Rect>& clip) {
  if (!clip) return std::nullopt;
  // Whole pixels that the clip covers at least half of.
  const int x0 = static_cast<int>(std::lround(clip->x));
  const int y0 = static_cast<int>(std::lround(clip->y));
  const int x1 = static_cast<int>(std::lround(clip->x + clip->w));
  const int y1 = static_cast<int>(std::lround(clip->y + clip->h));
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer), text_cache_(renderer) {}

void SdlCanvas::begin_frame(Color clear) {
  // What is still queued belongs to the drawing before the clear, so it is sent first; after that
  // the state and its stack start afresh.
  flush();
  state_ = State{};
  stack_.clear();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a));
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
}

// The normal batch goes first, so the added light lands on top of it. The order is then told that
// nothing is waiting.
void SdlCanvas::flush() {
  send(normal_, SDL_BLENDMODE_BLEND);
  send(additive_, SDL_BLENDMODE_ADD);
  order_.sent();
}

void SdlCanvas::send(Batch& batch, SDL_BlendMode blend) {
  if (batch.indices.empty()) return;
  if (batch.premultiplied) blend = static_cast<SDL_BlendMode>(Texture::premultiplied_blend());
  if (batch.clip)
    SDL_RenderSetClipRect(renderer_, &*batch.clip);
  else
    SDL_RenderSetClipRect(renderer_, nullptr);
  // Untextured geometry takes its blend mode from the draw blend mode; textured geometry from the texture.
  if (batch.texture != nullptr) SDL_SetTextureBlendMode(batch.texture, blend);
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  SDL_RenderGeometry(renderer_, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                     batch.indices.data(), static_cast<int>(batch.indices.size()));
  // The texture may be drawn again in a normal batch or elsewhere, so its usual blend mode is put
  // back.
  if (batch.texture != nullptr && blend != SDL_BLENDMODE_BLEND) {
    SDL_SetTextureBlendMode(batch.texture, SDL_BLENDMODE_BLEND);
  }
  ++batches_sent_;
  // Empty indices mark the batch as free: the next `append` to it then sets its texture, clip and
  // blending anew.
  batch.vertices.clear();
  batch.indices.clear();
}

// The width of one target pixel in local units, for antialiased edges: at scale 2 it is 0.5. A
// scale near zero gives 1 instead of dividing by it.
double SdlCanvas::feather() const {
  const double s = state_.transform.mean_scale();
  return s > 1e-9 ? 1.0 / s : 1.0;
}

// Counts by the radius in target pixels along the more stretched axis, so an enlarged circle gets
// its segments for the size it is seen at.
int SdlCanvas::segments(double radius) const {
  return Tessellator::circle_segments(radius * std::max(state_.transform.x_scale(), state_.transform.y_scale()));
}

// Adds one mesh to a batch; with `excess` it adds only the part of its colours above 1. The steps
// depend on their order: transform, ask the order, send, choose the texture, then colour, since
// the colours depend on the batch's blending.
void SdlCanvas::append(const Mesh& mesh, const Texture* owner, bool excess) {
  const std::optional<SDL_Rect> clip = device_clip(state_.clip);
  const Transform2D& t = state_.transform;
  // The mesh in target pixels, and its bounds, before the order places it.
  staged_.clear();
  Vec2 lo{1e300, 1e300};
  Vec2 hi{-1e300, -1e300};
  for (const Vertex& v : mesh.vertices) {
    const Vec2 p = t.apply(v.position);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    // The colour stays empty here, because its form is known only once the batch is chosen.
    staged_.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)},
                       {},
                       {static_cast<float>(v.uv.x), static_cast<float>(v.uv.y)}});
  }
  std::optional<BatchClip> key;
  if (clip) key = BatchClip{clip->x, clip->y, clip->w, clip->h};
  const bool white = owner != nullptr && owner->white_point().has_value();
  const bool premultiplied = owner != nullptr && owner->premultiplied();
  const BatchStep step = order_.add(owner, white, excess, key, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, premultiplied);
  // Sent before the batch is looked at below, so a batch that had to go out is found empty and
  // takes this mesh's settings.
  if (step.send_normal) send(normal_, SDL_BLENDMODE_BLEND);
  if (step.send_additive) send(additive_, SDL_BLENDMODE_ADD);
  Batch& batch = step.additive ? additive_ : normal_;
  // The additive copy of plain geometry samples a white texture: some renderers (the software one) ignore
  // additive blending for untextured triangles. It spreads the texture over the mesh's bounds: the software
  // renderer treats triangles without extent in the texture as untextured again.
  const bool lit = step.additive && owner == nullptr;
  const Texture* drawn = lit ? white_texel() : owner;
  if (lit) {
    if (drawn == nullptr) return;
    Vec2 a = mesh.vertices.front().position;
    Vec2 b = a;
    for (const Vertex& v : mesh.vertices) {
      a = {std::min(a.x, v.position.x), std::min(a.y, v.position.y)};
      b = {std::max(b.x, v.position.x), std::max(b.y, v.position.y)};
    }
    // The floor keeps a mesh without width or height from dividing by zero. With bounds from 10 to
    // 30, a vertex at 20 gets the coordinate 0.5.
    const Vec2 span{std::max(1e-9, b.x - a.x), std::max(1e-9, b.y - a.y)};
    for (size_t i = 0; i < staged_.size(); ++i) {
      const Vec2 p = mesh.vertices[i].position;
      staged_[i].tex_coord = {static_cast<float>((p.x - a.x) / span.x), static_cast<float>((p.y - a.y) / span.y)};
    }
  }
  // Only the first mesh sets these; later ones join the batch as it is, relying on the order to
  // have sent it when they do not fit.
  if (batch.indices.empty()) {
    batch.texture = drawn != nullptr ? drawn->sdl() : nullptr;
    batch.clip = clip;
    batch.premultiplied = !step.additive && premultiplied;
    if (!step.additive) normal_white_ = owner != nullptr ? owner->white_point() : std::nullopt;
  }
  if (step.white && normal_white_) {
    // Plain geometry between the pictures of a packed page samples the page's white texel: white times its
    // colours is its colours, and the batch goes on.
    const SDL_FPoint uv{static_cast<float>(normal_white_->x), static_cast<float>(normal_white_->y)};
    for (SDL_Vertex& v : staged_) v.tex_coord = uv;
  }
  // Neighbouring vertices mostly share a colour: it is converted once per run of them.
  const bool pm = batch.premultiplied;
  // A colour that no ordinary vertex has, so the first vertex is converted.
  Color last{-1.0, -1.0, -1.0, -1.0};
  SDL_Color color{};
  for (size_t i = 0; i < staged_.size(); ++i) {
    const Color& vc = mesh.vertices[i].color;
    if (!(vc == last)) {
      last = vc;
      const Color c = final_color(vc);
      const double a = std::clamp(c.a, 0.0, 1.0);
      if (excess) {
        // The light above 1, weighted by the alpha as the normal pass is: in a premultiplied batch a draw without
        // alpha adds it, in the additive batch a draw at full alpha.
        color = {channel((c.r - 1.0) * c.a), channel((c.g - 1.0) * c.a), channel((c.b - 1.0) * c.a),
                 static_cast<Uint8>(pm ? 0 : 255)};
      } else if (pm) {
        // Premultiplied blending expects colours already scaled by alpha: red 1 at alpha 0.5 is
        // stored as 128 with alpha 128.
        color = {channel(std::clamp(c.r, 0.0, 1.0) * a), channel(std::clamp(c.g, 0.0, 1.0) * a),
                 channel(std::clamp(c.b, 0.0, 1.0) * a), channel(a)};
      } else {
        color = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
      }
    }
    staged_[i].color = color;
  }
  // Mesh indices count from 0, so they are shifted past the vertices already there: after 4
  // vertices, index 2 becomes 6.
  const int base = static_cast<int>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), staged_.begin(), staged_.end());
  for (uint32_t i : mesh.indices) batch.indices.push_back(base + static_cast<int>(i));
}

// Draws the mesh normally, then once more for the excess if any vertex is brighter than 1 after
// modulation. Red 1.5 at alpha 0.5 draws as 1, and the second pass adds 0.5 * 0.5 = 0.25. Vertices
// at or below 1 add nothing there, as `channel` clamps them to 0.
void SdlCanvas::submit(const Mesh& mesh, const Texture* texture) {
  if (mesh.indices.empty()) return;
  append(mesh, texture, false);
  const Color& m = state_.modulate;
  for (const Vertex& v : mesh.vertices) {
    if (v.color.r * m.r > 1.0 || v.color.g * m.g > 1.0 || v.color.b * m.b > 1.0) {
      append(mesh, texture, true);
      return;
    }
  }
}

void SdlCanvas::device_reset() {
  text_cache_.clear();
  white_.reset();
}

// Made on first use and kept until `device_reset`; null when it could not be made, and then tried
// again at the next call.
const Texture* SdlCanvas::white_texel() {
  if (white_ == nullptr) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    SDL_FillRect(surface, nullptr, 0xffffffffu);
    white_ = Texture::from_surface(renderer_, surface);
    SDL_FreeSurface(surface);
  }
  return white_.get();
}

void SdlCanvas::draw_picture(const Picture& picture, Rect whole, Color tint, bool flip_x) {
  if (!picture.valid() || picture.texture->sdl() == nullptr) return;
  Rect region;
  Rect dest;
  if (!picture.visible_part(whole, flip_x, region, dest)) return;
  const Vec2 size = picture.texture->size();
  const double u0 = region.x / size.x;
  const double u1 = (region.x + region.w) / size.x;
  const double v0 = region.y / size.y;
  const double v1 = (region.y + region.h) / size.y;
  // Mirroring swaps only the texture's sides and leaves the corners in place: a region at x 64, 32
  // wide, in a 256 wide texture runs from 0.25 to 0.375, and flipped from 0.375 to 0.25.
  const double left = flip_x ? u1 : u0;
  const double right = flip_x ? u0 : u1;
  scratch_.clear();
  scratch_.vertices = {{dest.position(), tint, {left, v0}},
                       {{dest.x + dest.w, dest.y}, tint, {right, v0}},
                       {dest.end(), tint, {right, v1}},
                       {{dest.x, dest.y + dest.h}, tint, {left, v1}}};
  scratch_.indices = {0, 1, 2, 0, 2, 3};
  submit(scratch_, picture.texture.get());
}

void SdlCanvas::fill_rect(Rect rect, Color color) {
  scratch_.clear();
  Tessellator::rect(scratch_, rect, color);
  submit(scratch_, nullptr);
}

void SdlCanvas::fill_polygon(std::span<const Vec2> points, Color color) {
  scratch_.clear();
  Tessellator::polygon(scratch_, points, color);
  submit(scratch_, nullptr);
}

void SdlCanvas::fill_textured_polygon(std::span<const Vec2> points, std::span<const Vec2> uvs,
                                      const TexturePtr& texture, Color tint) {
  if (texture == nullptr || texture->sdl() == nullptr || uvs.size() != points.size()) return;
  scratch_.clear();
  Tessellator::polygon(scratch_, points, tint);
  // Relies on the tessellator keeping one vertex per point, in the order of the points.
  for (size_t i = 0; i < points.size(); ++i) scratch_.vertices[i].uv = uvs[i];
  submit(scratch_, texture.get());
}

void SdlCanvas::draw_polyline(std::span<const Vec2> points, Color color, double width, bool closed, bool antialiased) {
  scratch_.clear();
  Tessellator::polyline(scratch_, points, color, width, closed, antialiased ? feather() : 0.0);
  submit(scratch_, nullptr);
}

void SdlCanvas::fill_circle(Vec2 center, double radius, Color color) {
  scratch_.clear();
  Tessellator::disc(scratch_, center, radius, color, segments(radius), feather());
  submit(scratch_, nullptr);
}

void SdlCanvas::draw_arc(Vec2 center, double radius, double start, double end, int points, Color color, double width,
                         bool antialiased) {
  // A full turn is one closed outline, so its two ends meet in a mitred join rather than two butts.
  const bool full = std::fabs(end - start) >= 2.0 * 3.14159265358979 - 1e-9;
  std::vector<Vec2> line = Tessellator::arc_points(center, radius, start, end, points);
  // On an exact full turn the last point repeats the first; the closed outline draws that edge
  // itself, and a doubled point would spoil the join.
  if (full && line.size() > 2) line.pop_back();
  draw_polyline(line, color, width, full, antialiased);
}

void SdlCanvas::fill_ring(Vec2 center, double inner_radius, double outer_radius, Color color) {
  scratch_.clear();
  Tessellator::ring(scratch_, center, inner_radius, outer_radius, color, segments(outer_radius), feather());
  submit(scratch_, nullptr);
}

void SdlCanvas::draw_text(const Font& font, std::string_view text, Vec2 baseline, double size, Color color,
                          double raster_scale) {
  // Rasterised at the size the line covers where it is finally seen, then drawn back at local size: sharp at any
  // scale.
  const double s = std::max(0.1, state_.transform.x_scale() * std::fabs(raster_scale));
  // Size 20 at scale 2 is rasterised at 40 pixels and drawn back at 0.5 units per pixel. The limit
  // of 512 costs only sharpness, since `k` is worked out from the clamped size.
  const int pixels = static_cast<int>(std::clamp(std::lround(size * s), 1L, 512L));
  const RenderedText* line = text_cache_.get(font, pixels, text);
  if (line == nullptr) return;
  const double k = size / pixels;  // local units per rendered pixel
  // The texture's top lies one ascent above the baseline.
  const Vec2 origin = baseline - Vec2{0.0, line->ascent * k};
  draw_picture(Picture::whole(line->texture), Rect::from(origin, line->texture->size() * k), color);
}

void SdlCanvas::draw_mesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                          const TexturePtr& texture) {
  // A mesh with an incomplete triangle or an index past its vertices is dropped whole, before
  // anything is queued.
  if (indices.size() % 3 != 0) return;
  for (uint32_t i : indices) {
    if (i >= vertices.size()) return;
  }
  scratch_.clear();
  scratch_.vertices.assign(vertices.begin(), vertices.end());
  scratch_.indices.assign(indices.begin(), indices.end());
  submit(scratch_, texture.get());
}

// On false nothing has changed and no pass is open, so `end_offscreen` must not be called for it:
// it would close an outer pass. Passes may nest.
bool SdlCanvas::begin_offscreen(Viewport& viewport) {
  const Picture target = viewport.picture();
  if (!target.valid() || target.texture->sdl() == nullptr) return false;
  // Queued triangles belong to the old target and must reach it before the switch.
  flush();
  targets_.push_back({SDL_GetRenderTarget(renderer_), swap_state({}), std::move(stack_)});
  stack_.clear();
  SDL_SetRenderTarget(renderer_, target.texture->sdl());
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return true;
}

// Returns the source itself whenever its pixels cannot be read or the new texture cannot be made,
// so the caller still has a picture to draw.
Picture SdlCanvas::recolored(const Picture& source, const std::function<Color(Color)>& transform) {
  if (!source.valid() || source.texture->sdl() == nullptr) return source;
  const int w = static_cast<int>(source.region.w);
  const int h = static_cast<int>(source.region.h);
  if (w <= 0 || h <= 0) return source;
  // The picture's pixels as they are, transformed, become a texture of their own.
  flush();
  const SDL_Rect from{static_cast<int>(source.region.x), static_cast<int>(source.region.y), w, h};
  SDL_Surface* surface = source.texture->read_pixels(renderer_, &from);
  Picture out = source;
  if (surface == nullptr) return out;
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by the pitch, as a surface may pad them beyond the width.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      Color in{((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0, ((p >> 24) & 0xff) / 255.0};
      // The transform gets plain colours: a stored red of 0.25 at alpha 0.5 is passed as 0.5.
      // Clear pixels are left alone, as there is no alpha to divide by.
      if (source.texture->premultiplied() && in.a > 0.0) in = {in.r / in.a, in.g / in.a, in.b / in.a, in.a};
      const Color c = transform(in);
      row[x] = (uint32_t{channel(c.a)} << 24) | (uint32_t{channel(c.r)} << 16) | (uint32_t{channel(c.g)} << 8) |
               channel(c.b);
    }
  }
  if (TexturePtr made = Texture::from_surface(renderer_, surface)) out = Picture::whole(std::move(made));
  SDL_FreeSurface(surface);
  return out;
}

void SdlCanvas::end_offscreen() {
  if (targets_.empty()) return;
  // Sent while the viewport is still the target; only then are the outer target, state and stack
  // put back.
  flush();
  Target target = std::move(targets_.back());
  targets_.pop_back();
  SDL_SetRenderTarget(renderer_, target.previous);
  swap_state(std::move(target.state));
  stack_ = std::move(target.stack);
}
