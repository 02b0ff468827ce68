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

bool Hud::pointer_press(int, Vec2) { return false; }

bool Hud::pointer_drag(int, Vec2, Vec2) { return false; }

bool Hud::pointer_release(int, Vec2, bool) { return false; }

void Hud::cancel_pointer() {}

void Hud::open_save_exit() {}
