#pragma once
// What the main window's first showing waits for and can be begun before the application object exists, on
// threads of its own while that object is made: the stored language's file (AdiantarIdiomaGuardado), the
// font configuration the first text measured reads, and the pages of memory the window is built and painted
// in. The program makes one as it starts, the language first.

#include <thread>

class CInicioAdiantado {
public:
    CInicioAdiantado();
    ~CInicioAdiantado();
    CInicioAdiantado(const CInicioAdiantado&) = delete;
    CInicioAdiantado& operator=(const CInicioAdiantado&) = delete;

    // Before the first window is made: the fonts are then read from the configuration loaded here, not loaded
    // a second time beside it.
    void AguardarFontes();

private:
    std::thread m_fontes;
};
