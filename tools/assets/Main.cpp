// The asset generator: paints every picture and synthesises every sound the game loads, copies the Simplified
// Chinese faces of the system's CJK fonts and the licence texts, and writes them under the output folder (the
// build's `assets/`). The sheet tables it paints from are the game's own, linked from the simulation library.
//
//   yd_assets --out DIR [--review DIR] [--only TEXT] [--jobs N]
//
// --review writes a contact sheet per sprite sheet and, when everything is written, the line-up pictures of
// every map's creatures on its floor; --only writes just the files whose path contains TEXT.

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AudioJobs.h"
#include "FontFaces.h"
#include "Ink.h"
#include "Job.h"
#include "LineUp.h"
#include "Painting.h"
#include "ScenePainter.h"
#include "SheetPainter.h"
#include "TravelerPainter.h"
#include "world/logic/SheetCatalog.h"

namespace {

// Makes each prefix of the path in turn, parents first, because mkdir makes only one level:
// "out/art" gives "out", then "out/art". An existing folder (EEXIST) counts as success, so a
// second run into the same output works. An empty path makes nothing and returns true.
bool make_dirs(const std::string& path) {
  // Starts at 1 so the leading slash of an absolute path never yields an empty prefix, which mkdir
  // would refuse.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string part = path.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

// "out/art/a.png" gives "out/art"; a bare file name gives ".", the current folder.
std::string folder_of(const std::string& path) {
  const size_t cut = path.rfind('/');
  return cut == std::string::npos ? "." : path.substr(0, cut);
}

// A failed open leaves the stream in a failed state, so the insertion does nothing and the result
// is false.
bool write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool copy_file(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  // Checked before the target is opened, so a missing source leaves no empty file behind.
  if (!in) return false;
  std::ofstream out(to, std::ios::binary);
  // Inserting a buffer that yields no characters sets the stream's fail bit, so an empty source is
  // reported as a failure too.
  out << in.rdbuf();
  return static_cast<bool>(out);
}

// Empty when no review is wanted. Set while main reads its arguments, before the workers start,
// and only read after that, so the jobs share it without a lock.
std::string review_dir;

void add_sheet_jobs(std::vector<Job>& jobs) {
  for (const auto& sheet : SheetCatalog::merged().sheets()) {
    // The job keeps a reference to the sheet, not a copy, so the catalogue's sheets must stay in
    // place until the workers have been joined.
    jobs.push_back({"art/" + std::string(sheet.key) + ".png",
                    [&sheet](const std::string& full) {
                      Painting pic(sheet.source_size, SheetPainter::ship_scale(sheet.key));
                      SheetPainter::paint(sheet, pic);
                      if (!review_dir.empty()) {
                        const auto crops = SheetCatalog::scaled_regions(sheet, pic.shipped());
                        pic.write_contact_sheet(review_dir + "/" + std::string(sheet.key) + ".png", crops);
                      }
                      // The job's result is that of the shipped picture alone; the contact sheet
                      // does not affect it.
                      return pic.write_png(full);
                    },
                    4.0});
  }
}

// An interface picture painted at its own size (reference size = shipped size unless scaled).
template <typename F>
Job picture(const std::string& name, SheetSize size, double scale, F paint) {
  // Size, scale and painter are captured by value because the job runs long after this call has
  // returned.
  return {"art/" + name,
          [size, scale, paint](const std::string& full) {
            Painting pic(size, scale);
            // The painter is given the reference size whatever the scale, so it lays out the
            // traveller portrait in 1774 x 887 even though its scale is 0.75.
            paint(pic.cr(), static_cast<double>(size.w), static_cast<double>(size.h));
            return pic.write_png(full);
          },
          2.0};
}

// Painters that take the context, width and height are passed directly; those that take only the
// context are wrapped in a lambda that drops the size.
void add_interface_jobs(std::vector<Job>& jobs) {
  jobs.push_back(picture("startup_controls.png", {1548, 972}, 1.0,
                         [](cairo_t* cr, double, double) { ScenePainter::startup_controls(cr); }));
  jobs.push_back(picture("ui_modular_background.png", {960, 540}, 1.0, ScenePainter::modular_background));
  jobs.push_back(picture("ui_action_symbols.png", {512, 256}, 1.0, ScenePainter::action_symbols));
  jobs.push_back(picture("ui_paint_experience_r2.png", {1536, 1024}, 1.0,
                         [](cairo_t* cr, double, double) { ScenePainter::paint_sheet(cr); }));
  jobs.push_back(picture("ui_traveler_reference.png", {1774, 887}, 0.75,
                         [](cairo_t* cr, double, double) { TravelerPainter::portrait(cr); }));
  jobs.push_back(picture("ui_shadow_core.png", {256, 256}, 1.0, ScenePainter::shadow_core));
  jobs.push_back(picture("ui_growth_icons_experience_r1.png", {768, 512}, 1.0, ScenePainter::growth_icons));
  jobs.push_back(picture("ui_pause_ink_v1.png", {824, 596}, 1.0, ScenePainter::pause_ink));
  jobs.push_back(picture("ui_pause_ribbon_v1.png", {648, 236}, 1.0, ScenePainter::pause_ribbon));
  jobs.push_back(
      {"art/shadow_disc.svg", [](const std::string& f) { return write_text(f, ScenePainter::shadow_disc_svg()); }});
  jobs.push_back({"art/ui_slider_grabber_r2.svg",
                  [](const std::string& f) { return write_text(f, ScenePainter::slider_grabber_svg()); }});
}

void add_font_jobs(std::vector<Job>& jobs) {
  struct Font {
    const char* collection;
    const char* out;
    const char* licence;
  };
  static const Font fonts[] = {
      {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "fonts/NotoSansCJKsc-Regular.otf", "fonts/OFL.txt"},
      {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", "fonts/NotoSerifCJKsc-Regular.otf",
       "fonts/Serif-OFL.txt"},
  };
  for (const auto& f : fonts) {
    jobs.push_back({f.out,
                    [f](const std::string& full) {
                      std::string family;
                      // The face is looked up by its name's ending rather than by a fixed index,
                      // so the order of faces inside the collection does not matter.
                      const int face = FontFaces::find_face(f.collection, "SC", &family);
                      if (face < 0) {
                        std::fprintf(stderr, "yd_assets: no face ending in \"SC\" in %s\n", f.collection);
                        return false;
                      }
                      return FontFaces::extract(f.collection, face, full);
                    },
                    2.0});
    // The fonts' licence: Debian's copyright file of the package carries the SIL Open Font License text.
    jobs.push_back({f.licence, [](const std::string& full) {
                      // Both fonts copy this same file but to different names, so two workers
                      // never write to one path.
                      return copy_file("/usr/share/doc/fonts-noto-cjk/copyright", full);
                    }});
  }
}

void add_licence_jobs(std::vector<Job>& jobs) {
  // Every library the game links, directly or through SDL's satellites.
  static const char* packages[] = {
      "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0", "libvorbis0a", "libvorbisfile3",     "libogg0",
      "libfreetype6",  "libharfbuzz0b",     "libpng16-16",         "zlib1g",      "nlohmann-json3-dev", "libstdc++6"};
  for (const char* p : packages) {
    jobs.push_back({std::string("licenses/") + p + ".txt", [p](const std::string& full) {
                      return copy_file(std::string("/usr/share/doc/") + p + "/copyright", full);
                    }});
  }
}

}  // namespace

// Returns 2 for bad arguments, 1 when a folder or file could not be made, and 0 when everything
// was written.
int main(int argc, char** argv) {
  std::string out;
  std::string only;
  // hardware_concurrency may return 0 when the count is unknown; without the floor of 1 no worker
  // would start and nothing would be written.
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last, without its value, matches no branch below and ends in the usage
    // message.
    const bool has_value = i + 1 < argc;
    if (a == "--out" && has_value)
      out = argv[++i];
    else if (a == "--review" && has_value)
      review_dir = argv[++i];
    else if (a == "--only" && has_value)
      only = argv[++i];
    else if (a == "--jobs" && has_value)
      threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    else {
      std::fprintf(stderr, "usage: yd_assets --out DIR [--review DIR] [--only TEXT] [--jobs N]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "yd_assets: --out DIR is required\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();

  std::vector<Job> all;
  add_sheet_jobs(all);
  add_interface_jobs(all);
  add_font_jobs(all);
  add_licence_jobs(all);
  AudioJobs::add(all);
  all.push_back({"audio/licenses/README.txt", [](const std::string& f) {
                   return write_text(f,
                                     "本作的音乐、环境声与音效均由项目自带的生成程序合成，属于项目制作。\n"
                                     "All music, ambience and sound effects are synthesised by the project's own "
                                     "asset generator.\n");
                 }});
  // The filter is a plain, case-sensitive substring of the path under the output folder:
  // "ui_pause" keeps both pause pictures. Kept jobs are moved out, so `all` must not be used
  // afterwards.
  std::vector<Job> jobs;
  for (auto& j : all) {
    if (only.empty() || j.path.find(only) != std::string::npos) jobs.push_back(std::move(j));
  }
  // Heaviest first, so a long job is not left to run alone at the end while the other workers
  // idle. Sheets (4.0) thus start before interface pictures (2.0), and equal weights keep the
  // order they were added in.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.weight > b.weight; });
  if (!review_dir.empty() && !make_dirs(review_dir)) {
    std::fprintf(stderr, "yd_assets: cannot make %s\n", review_dir.c_str());
    return 1;
  }
  // Every folder exists before the first worker starts, so the jobs only have to write their
  // files.
  for (const auto& j : jobs) {
    if (!make_dirs(folder_of(out + "/" + j.path))) {
      std::fprintf(stderr, "yd_assets: cannot make the folder of %s\n", j.path.c_str());
      return 1;
    }
  }

  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex log;
  // Each worker takes the next unclaimed index until none is left. With 3 jobs and 2 workers, 0, 1
  // and 2 are handed out once each, and 3 and 4 end the two loops. The job list must not change
  // meanwhile.
  const auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      if (!jobs[i].run(out + "/" + jobs[i].path)) {
        // A failure is logged and counted but does not stop the other jobs. The lock covers the
        // message; the counter is atomic by itself.
        std::lock_guard<std::mutex> lock(log);
        std::fprintf(stderr, "yd_assets: failed to write %s\n", jobs[i].path.c_str());
        ++failures;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  // Joining comes before anything below, which relies on finished files and a final failure count.
  for (auto& t : pool) t.join();

  // The line-ups are made from the pictures just written, so they need the whole set.
  if (!review_dir.empty() && only.empty() && failures == 0 && !LineUp::write(out, review_dir)) {
    std::fprintf(stderr, "yd_assets: failed to write the line-up pictures\n");
    ++failures;
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The count is of jobs attempted, failed ones included, and the time includes the line-ups.
  std::printf("yd_assets: %zu files in %.1f s on %u threads%s\n", jobs.size(), seconds, threads,
              failures ? " (with failures)" : "");
  return failures ? 1 : 0;
}
