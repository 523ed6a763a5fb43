#pragma once
// Deadlines for the serial and socket layers, on the monotonic clock (or the time a test gives in `agora`).

#include <chrono>

namespace prazo {

using Relogio = std::chrono::steady_clock;

// Milliseconds left until the deadline, rounded up: a gap or time-out is never cut short.
inline int MsAte(Relogio::time_point limite, Relogio::time_point agora = Relogio::now()) {
    const auto resto = std::chrono::ceil<std::chrono::milliseconds>(limite - agora).count();
    if (resto <= 0) return 0;
    return resto > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(resto);
}

inline Relogio::time_point Depois(int ms, Relogio::time_point agora = Relogio::now()) {
    return agora + std::chrono::milliseconds(ms < 0 ? 0 : ms);
}

}  // namespace prazo
