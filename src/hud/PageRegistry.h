#pragma once
// The page registry: every page of the interface, how it is reached, its header title and the builder that fills
// it on every rebuild. One table; a page whose builder belongs to later work shows the placeholder: its title in
// the header and a working back. The overlays have their builders here too.

#include <span>

#include "hud/logic/OverlayKind.h"
#include "hud/logic/Pages.h"

class Hud;

struct PageEntry {
  PageName page;
  const char* title;        // the header's title where the page's builder does not give its own
  void (*build)(Hud& hud);  // fills the page container; nothing for `play`
};

class PageRegistry {
 public:
  static std::span<const PageEntry> all();
  static const PageEntry& entry(PageName page);
  // Builds the page's content through its builder.
  static void build(Hud& hud, PageName page);
  // Builds an overlay over the current page.
  static void build_overlay(Hud& hud, OverlayKind kind);

  // The stand-in builder: the page's title in the header and a back (the header's arrow, or a "返回" button on
  // pages whose header has none).
  static void placeholder(Hud& hud, PageName page);
};
