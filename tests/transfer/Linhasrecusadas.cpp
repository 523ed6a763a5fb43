// Register rows the tables' builder must refuse, each kept out unless its case is named:
// tests/Linhasrecusadas.cmake compiles this file once with RECUSA_<case> defined for each case, and expects
// the compilation to stop at that case's row, for that case's reason; and once with none, when it must
// compile.
#include "transfer/Camposregistradores.h"

struct TSecaoTeste {
    uint16_t Porta = 0;
    int16_t Nivel = 0;
    QString Nome;
    bool Ligado = false;
};
struct TElementoTeste {
    bool Habilitado = false;
    float Valor = 0.0f;
    std::array<bool, 4> Chaves{};
};
using Linhas = TLinhas<TSecaoTeste, TElementoTeste>;

// The wrong rows' neighbours, right, so the file compiles with no case named.
inline constexpr std::tuple Certas{
    Linhas::Bits(1, 1, &TElementoTeste::Habilitado),
    Linhas::Campo(2, 0, TCodificacao::Texto, &TSecaoTeste::Nome, 1),
    Linhas::Campo(3, 0, TCodificacao::SemSinal, &TSecaoTeste::Porta),
    Linhas::Campo(4, 0, TCodificacao::Inteiro, &TSecaoTeste::Nivel),
};

#if defined(RECUSA_BITS_DE_REAL)
inline constexpr auto linha = Linhas::Bits(1, 1, &TElementoTeste::Valor);
#elif defined(RECUSA_BITS_DE_ARRAY_DO_ELEMENTO)
inline constexpr auto linha = Linhas::Bits(1, 1, &TElementoTeste::Chaves);
#elif defined(RECUSA_BITS_DE_UMA_CHAVE_DA_SECAO)
inline constexpr auto linha = Linhas::Bits(1, 1, &TSecaoTeste::Ligado);
#elif defined(RECUSA_TEXTO_SEM_REGISTRADORES)
inline constexpr auto linha = Linhas::Campo(2, 0, TCodificacao::Texto, &TSecaoTeste::Nome, 0);
#elif defined(RECUSA_ENDERECO_SEM_REGISTRADORES)
inline constexpr auto linha = Linhas::Campo(2, 0, TCodificacao::EnderecoIP, &TSecaoTeste::Nome, 0);
#elif defined(RECUSA_SEM_SINAL_EM_16_BITS_COM_SINAL)
inline constexpr auto linha = Linhas::Campo(4, 0, TCodificacao::SemSinal, &TSecaoTeste::Nivel);
#elif defined(RECUSA_INTEIRO_SEM_SINAL)
inline constexpr auto linha = Linhas::Campo(3, 0, TCodificacao::Inteiro, &TSecaoTeste::Porta);
#endif
