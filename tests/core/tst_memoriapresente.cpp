#include "core/Memoriapresente.h"

#include <QtTest>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// Making memory present is applied to heap memory other code may be using: it must never change what the
// memory holds, whatever the range's alignment.
class TstMemoriaPresente : public QObject {
    Q_OBJECT
private slots:
    void conteudoIntacto_data() {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("tamanho");
        QTest::newRow("whole buffer") << 0 << (1 << 20);
        QTest::newRow("unaligned start and end") << 123 << (700 << 10) + 77;
        QTest::newRow("less than a page") << 4000 << 200;
        QTest::newRow("empty") << 5000 << 0;
    }
    void conteudoIntacto() {
        QFETCH(int, inicio);
        QFETCH(int, tamanho);
        std::vector<unsigned char> memoria(std::size_t(1) << 20);
        for (std::size_t i = 0; i < memoria.size(); ++i) memoria[i] = static_cast<unsigned char>(i * 31 + 7);
        const std::vector<unsigned char> antes = memoria;
        TornarMemoriaPresente(reinterpret_cast<std::uintptr_t>(memoria.data()) + std::uintptr_t(inicio),
                              std::size_t(tamanho));
        QVERIFY(memoria == antes);
    }

    // A block prepared for later use: each page it touches is written once (its first byte in the block), every
    // other byte left as it was, and nothing outside the block.
    void blocoProprio() {
        constexpr std::size_t Tamanho = (300 << 10) + 123;
        constexpr std::size_t Margem = 4096;
        std::unique_ptr<unsigned char[]> memoria(new unsigned char[Tamanho + 2 * Margem + 1]);
        // An odd start, so that the block begins inside a page.
        unsigned char* bloco = memoria.get() + Margem + 1;
        std::fill_n(memoria.get(), Tamanho + 2 * Margem + 1, static_cast<unsigned char>(0xA5));
        PrepararBlocoProprio(bloco, Tamanho);
        for (std::size_t i = 0; i < Margem + 1; ++i) QCOMPARE(memoria[i], static_cast<unsigned char>(0xA5));
        for (std::size_t i = Margem + 1 + Tamanho; i < Tamanho + 2 * Margem + 1; ++i)
            QCOMPARE(memoria[i], static_cast<unsigned char>(0xA5));
        std::size_t escritos = 0;
        for (std::size_t i = 0; i < Tamanho; ++i) {
            const auto endereco = reinterpret_cast<std::uintptr_t>(bloco + i);
            const bool primeiroDaPagina = i == 0 || endereco % 4096 == 0;
            QCOMPARE(bloco[i], primeiroDaPagina ? static_cast<unsigned char>(0) : static_cast<unsigned char>(0xA5));
            escritos += primeiroDaPagina;
        }
        QCOMPARE(escritos, std::size_t(1 + (reinterpret_cast<std::uintptr_t>(bloco + Tamanho - 1) / 4096 -
                                            reinterpret_cast<std::uintptr_t>(bloco) / 4096)));
    }
};

QTEST_APPLESS_MAIN(TstMemoriaPresente)
#include "tst_memoriapresente.moc"
