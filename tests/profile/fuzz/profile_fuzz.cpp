// Fuzzes the profile loader with hostile files: the input is the profile file, optionally followed by a line
// "----" and the temporary file of an older build. Whatever the bytes, loading never crashes and never trips a
// sanitizer; a profile that loads writes back a document that reads again as the same profile, and the
// operations of a run and of the growth pages work on whatever was taken in.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "growth/Relics.h"
#include "profile/Profile.h"
#include "base/Rng.h"
#include "support/FakeFileSystem.h"

namespace {

const std::string kFile = "/data/profile.json";

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "profile fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The profile logs its failures on standard output; thousands of them a second only slow the search.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find("\n----\n");
  FakeFileSystem fs;
  fs.put(kFile, std::string(input.substr(0, split)), 1000);
  if (split != std::string_view::npos) fs.put(kFile + ".tmp", std::string(input.substr(split + 6)), 1000);

  Profile p;
  p.attach_storage(fs, "/data");
  p.load_profile();
  if (!p.storage_valid) return 0;

  // What was taken in is written back whole and reads again as the same profile.
  const std::string text = p.serialized().text();
  const auto parsed = ProfileDocument::parse(text);
  check(parsed.has_value(), "a saved document does not parse");
  Profile q;
  check(q.apply_data(*parsed), "a saved document is refused");
  check(q.serialized().text() == text, "a saved document reads back differently");
  check(p.save(), "a save on a sound disk failed");
  check(fs.contents(kFile) == text, "the file is not the profile");

  // The services work on whatever was taken in.
  Rng rng(size);
  p.draw_map(rng);
  p.draw_room(rng);
  p.purchase("power");
  p.purchase_weapon(p.selected_weapon, "edge");
  const std::string relic(Relics::IDS[size % Relics::IDS.size()]);
  p.purchase_relic(relic);
  p.equip_relic(relic);
  if (!p.equipped_relics.empty()) p.equip_relic(p.equipped_relics.front());
  p.record_devour(3, 4, true);
  p.arm_meta_intro();
  p.resolve_stage_loot(1);
  check(p.equipped_relics.size() <= 2, "more than two relics carried");
  check(p.weapon_unlocked(p.selected_weapon), "a locked weapon is selected");
  check(p.cores >= 0, "cores below zero");
  return 0;
}
