// Register rows the tables' builder must refuse, a row on a register another row already takes, and a text in
// more registers than the file's row keeps characters of it, each kept out unless its case is named:
// tests/Linhasrecusadas.cmake compiles this file once with RECUSA_<case> defined for each case, and expects
// the compilation to stop at that case's row, for that case's reason; and once with none, when it must
// compile.
#include "config/Camposarquivo.h"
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
    Linhas::Campo(5, 2, TCodificacao::Float, &TElementoTeste::Valor),
};

// The first register the right rows and `outras` share over four elements, or -1: the elements' reals take 5
// to 12, and 13 is the first free register.
template <typename... Outras>
constexpr int Compartilhado(const Outras&... outras) {
    std::vector<TFaixaRegistradores> faixas;
    AcrescentarFaixas<TElementoTeste>(faixas, std::tuple_cat(Certas, std::tuple{outras...}), 4);
    return RegistradorCompartilhado(faixas);
}
using C = TCodificacao;
using S = TSecaoTeste;
static_assert(sizeof(TRegistradoresUnicos<Compartilhado(Linhas::Campo(13, 0, C::Inteiro, &S::Nivel))>));

// The first register of a text of the right rows and `outras` that holds other than the file keeps of it, or
// -1: the file keeps the characters of the right rows' one register.
inline constexpr std::tuple Arquivo{Texto("Nome", &TSecaoTeste::Nome, 2)};
template <typename... Outras>
constexpr int ForaDoEspaco(const Outras&... outras) {
    return TextoForaDoEspaco(std::tuple_cat(Certas, std::tuple{outras...}), Arquivo);
}
static_assert(sizeof(TTextosNoEspaco<ForaDoEspaco()>));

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
#elif defined(RECUSA_PASSO_NO_REGISTRO)
inline constexpr auto linha = Linhas::Campo(3, 1, TCodificacao::SemSinal, &TSecaoTeste::Porta);
#elif defined(RECUSA_PASSO_ZERO_NO_ELEMENTO)
inline constexpr auto linha = Linhas::Campo(5, 0, TCodificacao::Float, &TElementoTeste::Valor);
#elif defined(RECUSA_PASSO_MENOR_QUE_O_VALOR)
inline constexpr auto linha = Linhas::Campo(5, 1, TCodificacao::Float, &TElementoTeste::Valor);
#elif defined(RECUSA_REGISTRADOR_COMPARTILHADO)
inline constexpr auto linha = TRegistradoresUnicos<Compartilhado(Linhas::Campo(12, 0, C::Inteiro, &S::Nivel))>{};
#elif defined(RECUSA_TEXTO_FORA_DO_ESPACO)
inline constexpr auto linha = TTextosNoEspaco<ForaDoEspaco(Linhas::Campo(2, 0, C::Texto, &S::Nome, 2))>{};
#endif
