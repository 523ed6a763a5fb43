#pragma once
// The link told to stop: the wait for a reply under way ends at once instead of at its time-out, the
// transport gives up that attempt and the ones after it, and no request goes out until it is cleared.
// The link runs on the user-interface thread, and the only moment a stop can be asked for while it waits
// is when the wait lets the windows paint (CEspera::Processar): each wait looks at the mark right after
// that, so it ends as soon as the stop is asked for, with no interval of its own.

class CInterrupcao {
public:
    static void Sinalizar();
    static void Limpar();
    static bool VerificarSinalizada();
};
