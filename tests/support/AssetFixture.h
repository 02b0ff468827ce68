/*
 * Each writer takes a path relative to the root, creates the parent folders and puts one entry
 * there. The tone is encoded in memory and handed to the text writer, and the one-colour picture
 * goes through the surface overload. The root path is the only state.
 */
#pragma once
// A throw-away asset folder for tests: writes small PNG pictures (through SDL_image), short Ogg Vorbis sounds
// (through the Vorbis encoder), text files and links to the system's CJK fonts under a fresh temporary root, and
// removes it all at the end.

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class AssetFixture {
 public:
  AssetFixture() {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter separates
    // fixtures within one process.
    root_ = std::filesystem::temp_directory_path() /
            ("yingdeng-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_);
  }
  ~AssetFixture() {
    // With an error code the removal reports failure instead of throwing, which would terminate
    // the program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // A copy would share the root, and whichever was destroyed first would delete the other's files.
  AssetFixture(const AssetFixture&) = delete;
  AssetFixture& operator=(const AssetFixture&) = delete;

  // The root as the loader wants it: ending in '/'.
  std::string root() const { return root_.string() + "/"; }
  std::filesystem::path file(const std::string& path) const { return root_ / path; }

  // A picture of one colour (ARGB 0xAARRGGBB).
  void png(const std::string& path, int width, int height, uint32_t argb = 0xff808080u) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, argb);
    png(path, surface);
    SDL_FreeSurface(surface);
  }
  void png(const std::string& path, SDL_Surface* surface) const {
    std::filesystem::create_directories(file(path).parent_path());
    IMG_SavePNG(surface, file(path).c_str());
  }

  // A mono sine tone.
  void ogg(const std::string& path, double seconds, int rate = 22050) const {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::string out;
    ogg_page page;
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &code);
    // A Vorbis stream starts with these three packets in this order. The flush after them closes
    // the page, so audio data begins on a new one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &code);
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);
    const int frames = static_cast<int>(seconds * rate);
    // The `<=` gives one more round once all samples are in: n is then 0, and reporting zero
    // samples tells the encoder the stream has ended. Half a second at 22050 Hz is 11025 samples:
    // ten rounds of 1024, one of 785, then the empty one.
    for (int done = 0; done <= frames;) {
      const int n = std::min(1024, frames - done);
      if (n > 0) {
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        // The phase counts from the start of the sound, so the wave continues unbroken between
        // chunks. At 0.05 radians a sample, 22050 Hz gives about 175 Hz.
        for (int i = 0; i < n; ++i) buffer[0][i] = 0.3f * static_cast<float>(std::sin((done + i) * 0.05));
      }
      vorbis_analysis_wrote(&dsp, n);
      // Adding 1 after the empty round pushes done past frames and ends the loop.
      done += n > 0 ? n : 1;
      while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
          ogg_stream_packetin(&stream, &packet);
          while (ogg_stream_pageout(&stream, &page) != 0) append(out, page);
        }
      }
    }
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);
    // The encoder state refers to info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    text(path, out);
  }

  void text(const std::string& path, const std::string& content) const {
    std::filesystem::create_directories(file(path).parent_path());
    // Binary mode keeps encoded sound bytes unchanged, and the temporary stream closes the file
    // before the call returns.
    std::ofstream(file(path), std::ios::binary) << content;
  }

  // A link to one of the system's CJK font collections ("NotoSansCJK-Regular.ttc").
  void font(const std::string& path, const std::string& system_name) const {
    std::filesystem::create_directories(file(path).parent_path());
    // The link is created even if its target does not exist, but an existing entry at the path
    // makes this throw.
    std::filesystem::create_symlink("/usr/share/fonts/opentype/noto/" + system_name, file(path));
  }

  void remove(const std::string& path) const { std::filesystem::remove(file(path)); }

 private:
  // A page's header and body are separate buffers that must be adjacent in the file. They belong
  // to the stream, so they are copied before its next call.
  static void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  }

  std::filesystem::path root_;
};
