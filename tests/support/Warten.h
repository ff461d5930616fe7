#pragma once

#include <functional>

// Asks the condition every 5 ms until it holds, for at most `ms` milliseconds; true when
// it held. Processes no events, so that any thread may wait with it; a condition that
// needs the event loop must run one itself.
[[nodiscard]] bool WartenBis(const std::function<bool()> &bedingung, int ms);
