#pragma once
// Questions the section tests ask of the simulated device's request record, every request counted as it
// came (the same register read twice in a row counts twice), and a fresh start for each case.

#include "common/Bancadatransferencia.h"
#include "transfer/Camposregistradores.h"

#include <QList>
#include <QVector>

#include <tuple>

// Registers read (function 3), in order.
inline QList<int> RegistrosLidos(const CDispositivoSimulado& d) {
    QList<int> r;
    for (const auto& q : d.Requisicoes())
        if (q.funcao == 3) r.append(q.endereco);
    return r;
}

// Registers written (function 6), in order.
inline QList<int> RegistrosEscritos(const CDispositivoSimulado& d) {
    QList<int> r;
    for (const auto& e : d.Escritas()) r.append(e.first);
    return r;
}

// The value last written to a register, or -1 when none was.
inline int ValorEscrito(const CDispositivoSimulado& d, int registrador) {
    int valor = -1;
    for (const auto& e : d.Escritas())
        if (e.first == registrador) valor = e.second;
    return valor;
}

// No fault, no request recorded, every register 0, and a new configuration in the manager.
inline void Recomecar(CBancadaTransferencia& b) {
    b.Limpar();
    b.dispositivo.DefinirRegistros(0, QVector<uint16_t>(CDispositivoSimulado::QuantidadeRegistros, 0));
    b.configuracao.ConfiguracaoPadrao();
}

// Where a section's requests fail: one register, every one (Todos) or none (Nenhum), the section going
// the way `escrita` says.
struct TFalha {
    static constexpr int Nenhum = -2;
    static constexpr int Todos = -1;  // as CDispositivoSimulado::InjetarFalha takes it
    int registrador = Nenhum;
    bool escrita = false;
    bool Atinge(int r) const { return registrador == Todos || registrador == r; }
};

// The registers a section's register table says it sends, in order, with the elements `habilitados`
// (indices into its table of Elemento) admitted and every condition holding; rows that the section's own
// code carries add nothing. Read from the table alone, so a row added to it needs no expectation of its own.
// With a failure, the registers end where the section stops: a value's registers up to the failed one, and
// after it only a read's texts and addresses, whose fallback lets the read go on.
template <typename Elemento>
struct CRegistradoresTabela {
    const QList<int>& habilitados;
    TFalha falha;
    QList<int> registradores;
    bool parado = false;

    // `n` registers from `inicio`, one request each; `segue` when a failed one lets a read go on.
    void Registros(int inicio, int n, bool segue = false) {
        for (int k = 0; k < n && !parado; ++k) {
            registradores << inicio + k;
            if (falha.Atinge(inicio + k)) {
                parado = !segue || falha.escrita;
                return;
            }
        }
    }
    template <typename R, typename M>
    void Valor(const TCampoRegistrador<R, M>& c, int i) {
        Registros(c.registrador + c.passo * i, CContagemRequisicoes<Elemento>::Registradores(c),
                  c.codificacao == TCodificacao::Texto || c.codificacao == TCodificacao::EnderecoIP);
    }
    template <typename L>
    void Valor(const L&, int) {}

    template <typename R, typename M>
    void operator()(const TCampoRegistrador<R, M>& c) {
        if constexpr (!std::is_same_v<R, Elemento>)
            Valor(c, 0);
        else
            for (int i : habilitados) Valor(c, i);
    }
    template <typename... Campos>
    void operator()(const TPassagem<Campos...>& p) {
        for (int i : habilitados) std::apply([&](const auto&... c) { (Valor(c, i), ...); }, p.campos);
    }
    template <typename R, typename M>
    void operator()(const TBits<R, M>& b) {
        Registros(b.registrador, b.tamanho);
    }
    void operator()(const TMomento& m) { Registros(m.registrador, m.comData ? 6 : 3); }
    template <typename R, typename Linhas>
    void operator()(const TSe<R, Linhas>& se) {
        std::apply([&](const auto&... l) { ((*this)(l), ...); }, se.linhas);
    }
    template <typename L>
    void operator()(const L&) {}
};

// `antes`: the registers the section's own code asks for before its table, a value of one register each.
template <typename Elemento = TSemElementos, typename... Linhas>
QList<int> RegistradoresTabela(const std::tuple<Linhas...>& tabela, const QList<int>& habilitados = {},
                               TFalha falha = {}, const QList<int>& antes = {}) {
    CRegistradoresTabela<Elemento> visita{habilitados, falha, {}};
    for (int r : antes) visita.Registros(r, 1);
    std::apply([&](const auto&... linha) { (visita(linha), ...); }, tabela);
    return visita.registradores;
}
