#include "hud/Hud.h"

Hud::Hud(Run& run, Profile& player, Art& catalogue, InputRouter& router)
    : game(run), profile(player), art(catalogue), controls(router) {}

void Hud::relayout() {}

void Hud::frame(double) {}

void Hud::draw(Canvas&) {}

bool Hud::input(const InputEvent&) { return false; }

bool Hud::handle_key(Key) { return false; }

void Hud::go_back() {}

void Hud::toggle_mute() {}

void Hud::open_attributes() {}

void Hud::open_save_exit() {}
