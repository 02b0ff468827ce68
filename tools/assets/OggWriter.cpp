/*
 * Encodes float samples as Ogg Vorbis in one pass. Samples go to the analyser, come back as
 * blocks, turn into packets, and leave for the disk as pages. The flag ok gathers failures of
 * opening, writing and closing, so once the encoder is set up, control still reaches the clean-up
 * calls.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>

namespace {

// Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is hashed. The mask
// clears the sign bit and keeps the serial from being negative.
int serial_of(const std::string& path) {
  unsigned h = 2166136261u;
  for (char c : path.substr(path.rfind('/') + 1)) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<int>(h & 0x7fffffff);
}

// With force, a part-filled page goes out too; without it libogg holds packets back until a page
// is due.
bool flush(FILE* f, ogg_stream_state& os, bool force) {
  ogg_page page;
  while (force ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) != static_cast<size_t>(page.header_len))
      return false;
    if (std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) != static_cast<size_t>(page.body_len))
      return false;
  }
  return true;
}

}  // namespace

// A `right` that is not empty must hold at least as many samples as `left`, whose length alone
// sets the count.
bool OggWriter::write(const std::string& path, const std::vector<float>& left, const std::vector<float>& right,
                      int rate, float quality) {
  const int channels = right.empty() ? 1 : 2;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "yingdeng asset generator");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial_of(path));

  FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f != nullptr;
  if (ok) {
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    // Forced, so that the first audio packet begins a fresh page, as Vorbis in Ogg requires.
    ok = flush(f, os, true);
  }
  const size_t total = left.size();
  size_t at = 0;
  bool done = false;
  while (ok && !done) {
    // 10000 samples go in as 4096, 4096 and 1808; the next round has n = 0, which tells the
    // encoder that the input has ended.
    const size_t n = std::min<size_t>(4096, total - at);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      std::memcpy(buffer[0], left.data() + at, n * sizeof(float));
      if (channels == 2) std::memcpy(buffer[1], right.data() + at, n * sizeof(float));
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        ok = ok && flush(f, os, false);
        if (packet.e_o_s) done = true;
      }
    }
    if (n == 0) done = true;
  }
  ok = ok && flush(f, os, true);
  if (f && std::fclose(f) != 0) ok = false;
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return ok;
}
