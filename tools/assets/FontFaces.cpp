/*
 * Loads a whole font file into memory, follows its big-endian offsets, and either matches a face
 * by family name or repacks one face as a new file. Both public calls read the file afresh and
 * keep no state between calls. Within a call a single Reader passes through the helpers, and its
 * ok flag stays false after the first read past the end, so loops stop and results are rejected.
 * The index find_face returns is the one extract takes.
 */
#include "FontFaces.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

bool read_file(const std::string& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Big-endian reads that fail softly: anything past the end reads as 0 and marks the data as bad.
struct Reader {
  // Borrowed, not copied: the vector must outlive the Reader.
  const Bytes& b;
  bool ok = true;
  uint32_t u32(size_t at) {
    if (at + 4 > b.size()) {
      ok = false;
      return 0;
    }
    // Each high byte is widened to uint32_t first, because a plain byte promotes to int, where a
    // shift by 24 can reach the sign bit.
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
  }
  uint16_t u16(size_t at) {
    if (at + 2 > b.size()) {
      ok = false;
      return 0;
    }
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
  }
};

struct Table {
  uint32_t tag, checksum, offset, length;
};

// The offset of face `index`'s table directory; a plain font has one face at 0.
bool face_offset(Reader& r, int index, uint32_t& out) {
  if (r.u32(0) == 0x74746366) {  // 'ttcf'
    const uint32_t count = r.u32(8);
    if (index < 0 || static_cast<uint32_t>(index) >= count) return false;
    // Offsets are four bytes each from byte 12 on, so index 2 is read at byte 20.
    out = r.u32(12 + 4 * static_cast<size_t>(index));
  } else {
    if (index != 0) return false;
    out = 0;
  }
  // A failed read leaves 0 in out, which would pass for a real offset, so the flag decides.
  return r.ok;
}

std::vector<Table> tables(Reader& r, uint32_t face) {
  std::vector<Table> out;
  const uint16_t n = r.u16(face + 4);
  for (uint16_t i = 0; i < n && r.ok; ++i) {
    // Records are 16 bytes after a 12-byte header: with face 0, record 2 starts at byte 44.
    const size_t at = face + 12 + 16 * static_cast<size_t>(i);
    out.push_back({r.u32(at), r.u32(at + 4), r.u32(at + 8), r.u32(at + 12)});
  }
  // A truncated directory yields an empty list rather than a partial one; extract treats empty as
  // failure.
  return r.ok ? out : std::vector<Table>{};
}

// The family name (name id 16, else 1) from the Windows Unicode records, as ASCII.
std::string family_name(Reader& r, const std::vector<Table>& ts) {
  for (const auto& t : ts) {
    if (t.tag != 0x6e616d65) continue;  // 'name'
    const uint16_t count = r.u16(t.offset + 2);
    const uint32_t strings = t.offset + r.u16(t.offset + 4);
    std::string found;
    for (uint16_t i = 0; i < count && r.ok; ++i) {
      const size_t rec = t.offset + 6 + 12 * static_cast<size_t>(i);
      const uint16_t platform = r.u16(rec);
      const uint16_t language = r.u16(rec + 4);
      const uint16_t id = r.u16(rec + 6);
      if (platform != 3 || language != 0x0409 || (id != 1 && id != 16)) continue;
      std::string name;
      const uint16_t len = r.u16(rec + 8);
      const uint32_t at = strings + r.u16(rec + 10);
      for (uint32_t k = 0; k + 1 < len; k += 2) {
        const uint16_t ch = r.u16(at + k);
        // Each UTF-16 unit gives one char, so a character stored as a surrogate pair becomes two
        // question marks.
        name.push_back(ch < 128 ? static_cast<char>(ch) : '?');
      }
      // Id 16 wins wherever it stands in the table; id 1 only fills an empty result.
      if (id == 16 || found.empty()) found = name;
    }
    return found;
  }
  return {};
}

void put32(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 24);
  b[at + 1] = static_cast<uint8_t>(v >> 16);
  b[at + 2] = static_cast<uint8_t>(v >> 8);
  b[at + 3] = static_cast<uint8_t>(v);
}

// Adds big-endian words modulo 2^32, padding the last with zeros: bytes 1 2 3 4 5 give 0x01020304
// + 0x05000000 = 0x06020304.
uint32_t sum32(const Bytes& b, size_t at, size_t len) {
  uint32_t s = 0;
  for (size_t i = 0; i < len; i += 4) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v = (v << 8) | (i + k < len ? b[at + i + k] : 0);
    s += v;
  }
  return s;
}

}  // namespace

int FontFaces::find_face(const std::string& collection, const std::string& suffix, std::string* family) {
  Bytes data;
  if (!read_file(collection, data)) return -1;
  Reader r{data};
  const int count = r.u32(0) == 0x74746366 ? static_cast<int>(r.u32(8)) : 1;
  for (int i = 0; i < count && r.ok; ++i) {
    uint32_t face = 0;
    if (!face_offset(r, i, face)) return -1;
    const std::string name = family_name(r, tables(r, face));
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the suffix. An empty suffix matches the first face.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      if (family) *family = name;
      return i;
    }
  }
  return -1;
}

bool FontFaces::extract(const std::string& collection, int index, const std::string& out) {
  Bytes data;
  if (!read_file(collection, data)) return false;
  Reader r{data};
  uint32_t face = 0;
  if (!face_offset(r, index, face)) return false;
  const std::vector<Table> ts = tables(r, face);
  if (ts.empty()) return false;
  for (const auto& t : ts) {
    // Added in 64 bits, since a 32-bit sum of offset and length could wrap and slip under the file
    // size.
    if (static_cast<uint64_t>(t.offset) + t.length > data.size()) return false;
  }
  // Offset table and directory, then every table at a 4-byte boundary, in directory order.
  const size_t header = 12 + 16 * ts.size();
  size_t total = header;
  // Rounds up to a multiple of four: length 5 takes 8 bytes, length 8 stays 8. The copy loop must
  // advance by the same amount.
  for (const auto& t : ts) total += (t.length + 3) & ~size_t{3};
  Bytes font(total, 0);
  for (size_t k = 0; k < 12; ++k) font[k] = data[face + k];
  size_t at = header;
  size_t head_at = 0;
  for (size_t i = 0; i < ts.size(); ++i) {
    const Table& t = ts[i];
    const size_t rec = 12 + 16 * i;
    put32(font, rec, t.tag);
    put32(font, rec + 4, t.checksum);
    // Only the offset differs from the source record; the table bytes are unchanged, so their
    // checksum still fits.
    put32(font, rec + 8, static_cast<uint32_t>(at));
    put32(font, rec + 12, t.length);
    std::copy(data.begin() + t.offset, data.begin() + t.offset + t.length, font.begin() + static_cast<long>(at));
    if (t.tag == 0x68656164) head_at = at;  // 'head'
    at += (t.length + 3) & ~size_t{3};
  }
  // Zero can mean "no such table" because the header occupies the start of the file.
  if (head_at) {
    // The whole-file checksum adjustment of the new file.
    put32(font, head_at + 8, 0);
    // The field must be zero while the file is summed, and the directory must already be complete,
    // as it is part of the sum.
    put32(font, head_at + 8, 0xB1B0AFBAu - sum32(font, 0, font.size()));
  }
  std::ofstream o(out, std::ios::binary);
  o.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
  return static_cast<bool>(o);
}
