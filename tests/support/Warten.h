#pragma once

#include <functional>

// Asks the condition every `abstandMs` milliseconds (5 unless given; a condition that
// reads files that programs write asks less often) until it holds, for at most `ms`
// milliseconds; true when it held. Processes no events, so that any thread may wait with
// it; a condition that needs the event loop must run one itself.
[[nodiscard]] bool WartenBis(const std::function<bool()> &bedingung, int ms, int abstandMs = 5);
