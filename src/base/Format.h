#pragma once
// The one formatter for player-facing text with printf placeholders ("已发现 %d/%d"). UTF-8 in, UTF-8 out.

#include <string>

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
