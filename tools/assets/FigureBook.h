#pragma once
// What every monster looks like: its body plan, the palette of its map, its features and its rank. One row per
// figure of the pose and walk-cycle sheets, drawn from what the roster says each monster is ("荆刺芽" a thorn
// sprout, "流蜡影" a slug of running wax carrying its flame, ...). Read by the figure painter.

#include <cstdint>
#include <string_view>

enum class Body { sprout, blob, flyer, wisp, bug, beast, biped, shell, construct, eel, maw };

// Features painted on top of a body plan.
namespace trait {
inline constexpr uint32_t SPIKES = 1u << 0, HORNS = 1u << 1, CROWN = 1u << 2, CANDLE = 1u << 3,
                          LANTERN = 1u << 4, CHAIN = 1u << 5, BLADE = 1u << 6, HAMMER = 1u << 7,
                          SHIELD = 1u << 8, STAFF = 1u << 9, ROBE = 1u << 10, ORE = 1u << 11, BELL = 1u << 12,
                          CLAWS = 1u << 13, LEAVES = 1u << 14, DRILL = 1u << 15, SAW = 1u << 16,
                          MIRROR = 1u << 17, NET = 1u << 18, FINS = 1u << 19, CANNON = 1u << 20,
                          TAIL = 1u << 21, EYES = 1u << 22, BEAK = 1u << 23, FLOAT = 1u << 24, HOOK = 1u << 25,
                          SEEDS = 1u << 26, MASK = 1u << 27, RINGS = 1u << 28, STONE = 1u << 29,
                          CRACKED = 1u << 30;
}

// The shape a construct takes.
enum class Form { none, box, wheel, prism, stele, weight, cup, skiff, tangle, pebble, heart, quill, tumble };

struct FigureSpec {
  std::string_view id;
  Body body;
  std::string_view map;  // palette
  uint32_t traits = 0;
  int rank = 0;          // 0 normal, 1 elite, 2 boss
  Form form = Form::none;
  double breadth = 1.0;  // width relative to the body plan's usual
  double hue = 0.0;      // -1..1: shifts the palette toward its accent (+) or its shade (-)
};

class FigureBook {
 public:
  // The row of a figure id; a neutral shadow blob for an id without one.
  static FigureSpec find(std::string_view id);
};
