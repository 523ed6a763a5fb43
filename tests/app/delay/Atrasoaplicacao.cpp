// Preloaded into the program by a test (LD_PRELOAD): holds the main thread back for ATRASO_APLICACAO_US
// microseconds just before it makes the application object, so that any thread the program started before
// then runs ahead of it. Stands in front of Qt's own constructor, which it then calls.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace {
using Construtor = void (*)(void*, int&, char**, int);

void Aguardar() {
    if (const char* atraso = std::getenv("ATRASO_APLICACAO_US")) ::usleep(useconds_t(std::atol(atraso)));
}
}  // namespace

// QApplication::QApplication(int&, char**, int), as a derived class's constructor calls it (the base object's).
extern "C" void _ZN12QApplicationC2ERiPPci(void* objeto, int& argc, char** argv, int opcoes) {
    Aguardar();
    static const auto proprio = reinterpret_cast<Construtor>(dlsym(RTLD_NEXT, "_ZN12QApplicationC2ERiPPci"));
    proprio(objeto, argc, argv, opcoes);
}

// The same for a program that makes a QApplication itself (the complete object's).
extern "C" void _ZN12QApplicationC1ERiPPci(void* objeto, int& argc, char** argv, int opcoes) {
    Aguardar();
    static const auto proprio = reinterpret_cast<Construtor>(dlsym(RTLD_NEXT, "_ZN12QApplicationC1ERiPPci"));
    proprio(objeto, argc, argv, opcoes);
}
