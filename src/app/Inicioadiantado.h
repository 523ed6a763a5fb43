#pragma once
// What the main window's first showing waits for and can be begun before the application object exists, on
// threads of its own while that object and the window's first components are made: the stored language's file
// (AdiantarIdiomaGuardado), the font configuration the first text measured reads, and the memory the window
// is built and painted in; and, on the main thread while those threads start, the memory the application object
// is made in. The program makes one as it starts.

#include <thread>

class CInicioAdiantado {
public:
    CInicioAdiantado();
    ~CInicioAdiantado();
    CInicioAdiantado(const CInicioAdiantado&) = delete;
    CInicioAdiantado& operator=(const CInicioAdiantado&) = delete;

    // Before the first text is measured: the fonts are then read from the configuration loaded here, not
    // loaded a second time beside it (see AguardarFontesIniciais).
    void AguardarFontes();

    // Just before the main window is built: the memory set aside for it, made ready on a thread meanwhile,
    // joins the heap, where the window finds it (see the definition).
    void LiberarMemoriaJanela();

private:
    std::thread m_fontes;
    void* m_memoriaJanela = nullptr;
    std::thread m_memoriaEscrita;
};

// Waits for the fonts' configuration the program's start-up object is loading (nothing when there is none, or
// it is loaded): called by the main window before it makes its first component that measures a text, so that
// what it makes before that overlaps the loading. The main thread's only.
void AguardarFontesIniciais();
