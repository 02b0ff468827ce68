#include "platform/AudioStream.h"

#include <algorithm>
#include <cmath>

#include "platform/OggMemory.h"

namespace {

int64_t loop_frame(double loop_offset, int rate, int64_t frames) {
  if (!std::isfinite(loop_offset) || loop_offset <= 0.0) return 0;
  const double frame = std::round(loop_offset * rate);
  return frame < static_cast<double>(frames) ? static_cast<int64_t>(frame) : 0;
}

}  // namespace

std::shared_ptr<const AudioStream> AudioStream::from_ogg(std::shared_ptr<const std::string> bytes, double loop_offset) {
  if (bytes == nullptr) return nullptr;
  OggMemory memory{bytes.get(), 0};
  OggVorbis_File file;
  if (!memory.open(file)) return nullptr;
  const vorbis_info* info = ov_info(&file, -1);
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  const bool usable = info != nullptr && info->channels >= 1 && info->channels <= 2 && info->rate > 0 &&
                      info->rate <= 384000 && total > 0;
  std::shared_ptr<AudioStream> stream;
  if (usable) {
    stream.reset(new AudioStream());
    stream->rate_ = static_cast<int>(info->rate);
    stream->channels_ = info->channels;
    stream->frames_ = total;
    stream->loop_start_ = loop_frame(loop_offset, stream->rate_, total);
    stream->bytes_ = std::move(bytes);
  }
  ov_clear(&file);
  return stream;
}

std::shared_ptr<const AudioStream> AudioStream::from_sound(SoundDataPtr sound, double loop_offset) {
  if (sound == nullptr || sound->rate <= 0 || sound->channels < 1 || sound->channels > 2 || sound->frames() == 0) {
    return nullptr;
  }
  std::shared_ptr<AudioStream> stream(new AudioStream());
  stream->rate_ = sound->rate;
  stream->channels_ = sound->channels;
  stream->frames_ = static_cast<int64_t>(sound->frames());
  stream->loop_start_ = loop_frame(loop_offset, sound->rate, stream->frames_);
  stream->sound_ = std::move(sound);
  return stream;
}

// The vorbisfile decoder of a reader over Ogg bytes; absent for a decoded sound.
struct AudioStream::Reader::Decoder {
  OggMemory memory;
  OggVorbis_File file{};
  bool open = false;
  ~Decoder() {
    if (open) ov_clear(&file);
  }
};

AudioStream::Reader::Reader(std::shared_ptr<const AudioStream> stream) : stream_(std::move(stream)) {
  if (stream_->bytes_ != nullptr) {
    decoder_ = std::make_unique<Decoder>();
    decoder_->memory.bytes = stream_->bytes_.get();
    decoder_->open = decoder_->memory.open(decoder_->file);
  }
}

AudioStream::Reader::~Reader() = default;

void AudioStream::Reader::seek(int64_t frame) {
  const int64_t frames = stream_->frames_;
  position_ = ((frame % frames) + frames) % frames;
  if (decoder_ != nullptr && decoder_->open && ov_pcm_seek(&decoder_->file, position_) != 0) {
    // A stream that cannot seek is damaged: it reads as silence from here.
    ov_clear(&decoder_->file);
    decoder_->open = false;
  }
}

void AudioStream::Reader::read(float* out, int frames) {
  const AudioStream& s = *stream_;
  int done = 0;
  // Each pass reads up to the end of the track at most. Two passes in a row that yield nothing end the read in
  // silence, so damaged or truncated data can never spin here.
  int empty_passes = 0;
  while (done < frames) {
    if (position_ >= s.frames_) seek(s.loop_start_);
    const int want = static_cast<int>(std::min<int64_t>(frames - done, s.frames_ - position_));
    int got = 0;
    if (s.sound_ != nullptr) {
      const int16_t* in = s.sound_->samples.data() + position_ * s.channels_;
      const int last = s.channels_ - 1;
      for (int i = 0; i < want; ++i) {
        out[(done + i) * 2] = in[i * s.channels_] / 32768.0f;
        out[(done + i) * 2 + 1] = in[i * s.channels_ + last] / 32768.0f;
      }
      got = want;
    } else if (decoder_ != nullptr && decoder_->open) {
      float** pcm = nullptr;
      int section = 0;
      const long n = ov_read_float(&decoder_->file, &pcm, want, &section);
      if (n > 0) {
        const int last = s.channels_ - 1;
        for (long i = 0; i < n; ++i) {
          out[(done + i) * 2] = pcm[0][i];
          out[(done + i) * 2 + 1] = pcm[last][i];
        }
        got = static_cast<int>(n);
      } else if (empty_passes == 0 && (n == 0 || n == OV_HOLE)) {
        // A hole is skipped; data that ends before its stated length loops from there.
        if (n == 0) position_ = s.frames_;
        ++empty_passes;
        continue;
      }
    }
    if (got == 0) {
      std::fill(out + done * 2, out + frames * 2, 0.0f);
      // The silence keeps the stream's time; the decoder tries again from where it should be.
      seek(position_ + (frames - done));
      return;
    }
    empty_passes = 0;
    done += got;
    position_ += got;
  }
}
