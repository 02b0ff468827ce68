#include "world/Traveler.h"

#include "world/logic/Contour.h"

Picture Traveler::texture(const TexturePtr& portrait) {
  if (!portrait) return {};
  const double fx = portrait->width() / static_cast<double>(Contour::SOURCE_SIZE.w);
  const double fy = portrait->height() / static_cast<double>(Contour::SOURCE_SIZE.h);
  const Rect r = Contour::REGION;
  return {portrait, {r.x * fx, r.y * fy, r.w * fx, r.h * fy}};
}

void Traveler::paint(Canvas& canvas, const Picture& cutout, const Rect& rect, Color tint) {
  if (!cutout.valid()) return;
  // The outline and its triangles are cut once; each paint only places the points. Texture coordinates run over
  // the whole portrait, so a picture shipped at another size cuts the same figure.
  const ContourMesh mesh = Contour::mesh(rect);
  std::vector<Vertex> vertices;
  vertices.reserve(mesh.points.size());
  for (size_t i = 0; i < mesh.points.size(); ++i) vertices.push_back({mesh.points[i], tint, mesh.uv[i]});
  std::vector<uint32_t> indices;
  indices.reserve(mesh.triangles.size() * 3);
  for (const auto& t : mesh.triangles) {
    for (int k : t) indices.push_back(static_cast<uint32_t>(k));
  }
  canvas.draw_mesh(vertices, indices, cutout.texture);
}

void Traveler::draw(Canvas& canvas) const {
  if (source.valid()) paint(canvas, source, area);
}
