#pragma once
// KEEP_SCALAR marks a hot function whose points should stay two plain numbers. GCC's vectoriser packs the two
// coordinates of a `Vec2` passed in two registers into one register through memory, and reading that back right
// after writing its halves stalls the processor: in the crowd's step, the movement and the arena's push-out this
// cost more than the arithmetic. Only the vectoriser is turned off there, so results are unchanged; other
// compilers are left to their own choice. Contraction stays off as everywhere in the simulation, whatever the
// attribute would otherwise reset.

#if defined(__GNUC__) && !defined(__clang__)
#define KEEP_SCALAR [[gnu::optimize("no-tree-slp-vectorize", "fp-contract=off")]]
#else
#define KEEP_SCALAR
#endif
