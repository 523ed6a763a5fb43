// Value encodings in registers, the device's text code, and the register access rules (request order,
// fallbacks, the failure mark, the flag word and the configuration-mode handshake) over an in-memory
// register map.
#include "common/Ambienteteste.h"
#include "core/Espera.h"
#include "link/Acessoregistradores.h"
#include "link/Codificacaoregistradores.h"
#include "link/Modbus.h"

#include <QtTest>

using Regs = QVector<uint16_t>;
using C = CCodificacaoRegistradores;

namespace {
// A register map that records every request and fails the chosen ones (by request number, from 0).
struct MapaFalso {
    // Tests the static encoders of CCodificacaoRegistradores against fixed register images, then
    // drives CAcessoRegistradores through MapaFalso, whose requisitor lambda takes the place of
    // the bus. Each request the accessor makes goes through that lambda, which appends (function,
    // register) to pedidos before deciding whether to fail it, so a test can assert both the order
    // of requests and where a sequence stopped. Function 3 reads from registradores (an absent
    // register reads as 0), function 6 stores into it, and anything else fails. The clock and
    // sleep sources are swapped through CRelogio and CEspera around the calls that use them.
    QMap<int, uint16_t> registradores;
    QList<QPair<int, int>> pedidos;  // (function, register)
    QSet<int> falhar;
    // The lambda captures this, so the MapaFalso must outlive every accessor built from it.
    CAcessoRegistradores::Requisitor requisitor() {
        return [this](int funcao, uint16_t* valor, int quantidade, int registrador) {
            // The number is taken before the append, so the first request is 0, which is how
            // falhar counts.
            const int numero = static_cast<int>(pedidos.size());
            pedidos.append({funcao, registrador});
            // A failed or multi-register request is still recorded in pedidos, so counts include
            // it.
            if (quantidade != 1 || falhar.contains(numero)) return false;
            if (funcao == 3)
                *valor = registradores.value(registrador);
            else if (funcao == 6)
                registradores[registrador] = *valor;
            else
                return false;
            return true;
        };
    }
};
}  // namespace

class TstCodificacao : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;

private slots:
    // Text goes two bytes per register, high byte first, in Windows-1252, cut to 2N bytes and zero
    // padded: "ABC" in 2 gives 'A','B' = 0x4142 and 'C' plus a zero byte = 0x4300.
    void texto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        QTest::addColumn<Regs>("registradores");
        QTest::addColumn<QString>("lido");
        QTest::newRow("ABC em 2") << "ABC" << 2 << Regs{0x4142, 0x4300} << "ABC";
        QTest::newRow("corte em 2N") << "ABCDEFG" << 2 << Regs{0x4142, 0x4344} << "ABCD";
        QTest::newRow("vazio") << "" << 3 << Regs{0, 0, 0} << "";
        // A=0x41, ç=0xE7, ã=0xE3, o=0x6F fill two registers; the third stays zero.
        QTest::newRow("acentos 1252") << QString::fromUtf8("Ação") << 3 << Regs{0x41E7, 0xE36F, 0}
                                      << QString::fromUtf8("Ação");
        QTest::newRow("80-9F") << QString::fromUtf8("€‰Ÿ") << 2 << Regs{0x8089, 0x9F00} << QString::fromUtf8("€‰Ÿ");
        // A character with no Windows-1252 byte becomes '?' (0x3F).
        QTest::newRow("fora do 1252") << QString::fromUtf8("a日b") << 2 << Regs{0x613F, 0x6200} << "a?b";
        // The emoji is two UTF-16 units yet yields a single '?', so replacement is per code point.
        QTest::newRow("fora do BMP e um ?") << QString::fromUtf8("x😀y") << 2 << Regs{0x783F, 0x7900} << "x?y";
        // Each Ç is one byte 0xC7; one register holds two, so the third is dropped.
        QTest::newRow("corte em bytes") << QString::fromUtf8("ÇÇÇ") << 1 << Regs{0xC7C7} << QString::fromUtf8("ÇÇ");
        QTest::newRow("nenhum registrador") << "AB" << 0 << Regs{} << "";
    }
    void texto() {
        QFETCH(QString, texto);
        QFETCH(int, n);
        QFETCH(Regs, registradores);
        QFETCH(QString, lido);
        QCOMPARE(C::TextoParaRegistros(texto, n), registradores);
        QCOMPARE(C::RegistrosParaTexto(registradores), lido);
    }

    // Reading stops at the first zero byte, even mid-register: 0x4300 ends the text and 0x4445 is
    // ignored, and 0x0041 reads as empty because its high byte is zero.
    void textoLidoParaNoPrimeiroZero() {
        QCOMPARE(C::RegistrosParaTexto({0x4142, 0x4300, 0x4445}), QString("ABC"));
        QCOMPARE(C::RegistrosParaTexto({0x0041}), QString());
        // The bytes Windows-1252 leaves undefined come back as the C1 control of the same number.
        QCOMPARE(C::RegistrosParaTexto({0x818D}), QString(QChar(0x81)) + QChar(0x8D));
        // U+0081 goes back to byte 0x81, but U+0080 has no Windows-1252 byte (0x80 there is the
        // euro sign), so it becomes '?'.
        QCOMPARE(C::TextoParaRegistros(QString(QChar(0x81)) + QChar(0x80), 1), Regs{0x813F});
    }

    // Two octets per register, first octet in the low byte: 192.168 gives 168*256+192 = 43200 and
    // 0.10 gives 10*256 = 2560.
    void enderecoIP_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<Regs>("registradores");
        QTest::newRow("exemplo") << "192.168.0.10" << true << Regs{43200, 2560};
        QTest::newRow("zeros a esquerda") << "010.001.000.255" << true << Regs{0x010A, 0xFF00};
        // Only the first four fields are used; each must be one to three decimal digits from 0 to
        // 255.
        QTest::newRow("campos a mais ignorados") << "1.2.3.4.5" << true << Regs{0x0201, 0x0403};
        QTest::newRow("vazio") << "" << false << Regs{};
        QTest::newRow("campo vazio") << "10..1.1" << false << Regs{};
        QTest::newRow("poucos campos") << "10.1.1" << false << Regs{};
        QTest::newRow("letra") << "10.1.1.a" << false << Regs{};
        QTest::newRow("campo longo") << "10.1.1.0001" << false << Regs{};
        QTest::newRow("acima de 255") << "10.1.1.256" << false << Regs{};
        QTest::newRow("sinal") << "10.1.1.-1" << false << Regs{};
        QTest::newRow("espaco") << "10.1.1. 1" << false << Regs{};
    }
    void enderecoIP() {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(Regs, registradores);
        const auto r = C::EnderecoIPParaRegistros(texto, 2);
        QCOMPARE(r.has_value(), valido);
        if (valido) QCOMPARE(*r, registradores);
    }

    void enderecoIPLido() {
        QCOMPARE(C::RegistrosParaEnderecoIP({43200, 2560}), QString("192.168.0.10"));
        QCOMPARE(C::RegistrosParaEnderecoIP({0, 0}), QString("0.0.0.0"));
    }

    // LerEnderecoIPv4 packs the first octet into the high byte and is stricter than the register
    // form: exactly four fields, first not zero, leading zeros read as decimal.
    void enderecoDeConexao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("endereco");  // -1: refused
        QTest::newRow("loopback") << "127.0.0.1" << qint64(0x7F000001);
        QTest::newRow("decimal, nunca octal") << "010.0.0.1" << qint64(0x0A000001);
        QTest::newRow("primeiro zero") << "0.1.2.3" << qint64(-1);
        QTest::newRow("tres campos") << "127.0.1" << qint64(-1);
        QTest::newRow("cinco campos") << "127.0.0.1.1" << qint64(-1);
        QTest::newRow("hexadecimal") << "0x7f.0.0.1" << qint64(-1);
        QTest::newRow("nome") << "localhost" << qint64(-1);
    }
    void enderecoDeConexao() {
        QFETCH(QString, texto);
        QFETCH(qint64, endereco);
        const auto r = C::LerEnderecoIPv4(texto);
        QCOMPARE(r ? qint64(*r) : qint64(-1), endereco);
    }

    // The high word goes first: 1.5f has bits 0x3FC00000, so 16320 then 0; 70000 is 0x00011170, so
    // 1 then 0x1170 = 4464.
    void valor32_data() {
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<Regs>("registradores");
        QTest::newRow("float 1,5") << C::FloatParaValor32(1.5f) << Regs{16320, 0};
        QTest::newRow("float -200") << C::FloatParaValor32(-200.0f) << Regs{0xC348, 0};
        QTest::newRow("int -1") << 0xFFFFFFFFu << Regs{0xFFFF, 0xFFFF};
        QTest::newRow("int 70000") << quint32(70000) << Regs{1, 4464};
    }
    void valor32() {
        QFETCH(quint32, bits);
        QFETCH(Regs, registradores);
        // Splitting and joining must round-trip to the same 32 bits.
        QCOMPARE((Regs{C::PalavraAlta(bits), C::PalavraBaixa(bits)}), registradores);
        QCOMPARE(C::JuntarPalavras(registradores[0], registradores[1]), bits);
    }

    // Hours go in the high byte and minutes in the low byte, with seconds dropped: 8:30 gives
    // 8*256+30 = 2078, and 23:59:59 gives 0x17, 0x3B.
    void hora_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("registrador");  // -1: refused
        QTest::newRow("08:30") << "08:30" << 2078;
        QTest::newRow("8:30:00") << "8:30:00" << 2078;
        QTest::newRow("23:59:59") << "23:59:59" << 0x173B;
        QTest::newRow("vazio") << "" << -1;
        QTest::newRow("um campo") << "8" << -1;
        QTest::newRow("termina no separador") << "8:30:" << -1;
        QTest::newRow("campo longo") << "0008:30" << -1;
        QTest::newRow("letra") << "8:3a" << -1;
        QTest::newRow("acima de 255") << "300:00" << -1;
    }
    void hora() {
        QFETCH(QString, texto);
        QFETCH(int, registrador);
        const auto r = C::HoraParaRegistro(texto);
        QCOMPARE(r ? int(*r) : -1, registrador);
    }

    // Reading appends ":00" and pads neither hours nor minutes, so 0x0805 reads "8:5:00".
    void horaLida() {
        QCOMPARE(C::RegistroParaHora(0x0C1E), QString("12:30:00"));
        QCOMPARE(C::RegistroParaHora(0x0805), QString("8:5:00"));
    }

    // Bit i of register k is element 16k+i, least significant first; in dezoito element 15 sets
    // 0x8000 in the first register and element 17 sets bit 1 (0x0002) of the second, while extra
    // registers are written as zero.
    void bits() {
        const QVector<bool> lidos = C::RegistrosParaBits({0x0005});
        QCOMPARE(lidos.size(), 16);
        for (int i = 0; i < 16; ++i) QCOMPARE(lidos[i], i == 0 || i == 2);
        QVector<bool> oito(8, false);
        oito[7] = true;
        QCOMPARE(C::BitsParaRegistros(oito, 1), Regs{0x0080});
        QVector<bool> dezoito(18, false);
        dezoito[17] = dezoito[15] = true;
        QCOMPARE(C::BitsParaRegistros(dezoito, 2), (Regs{0x8000, 0x0002}));
        QCOMPARE(C::BitsParaRegistros(dezoito, 3), (Regs{0x8000, 0x0002, 0}));
        QCOMPARE(C::RegistrosParaBits(C::BitsParaRegistros(dezoito, 2)).mid(0, 18), dezoito);
    }

    void crc() {
        // A read of register 1510 from slave 1.
        const uint8_t pedido[] = {0x01, 0x03, 0x05, 0xE6, 0x00, 0x01};
        QCOMPARE(CModBus::CalcularCrc(pedido, 6), uint16_t(0x3165));  // on the wire 65 31
        const uint8_t resposta[] = {0x01, 0x03, 0x02, 0x00, 0x0A};
        QCOMPARE(CModBus::CalcularCrc(resposta, 5), uint16_t(0x4338));
    }

    // --- register access over an in-memory map ---

    void textoPorRegistro() {
        // LerTexto asks for one register per request in ascending order, and EscreverTexto does
        // the same for writes.
        MapaFalso mapa;
        mapa.registradores = {{100, 0x4142}, {101, 0x4300}, {102, 0x4445}};
        CAcessoRegistradores acesso(mapa.requisitor());
        QCOMPARE(acesso.LerTexto(100, 3), QString("ABC"));
        QCOMPARE(mapa.pedidos, (QList<QPair<int, int>>{{3, 100}, {3, 101}, {3, 102}}));
        mapa.pedidos.clear();
        // "ABCDEFG" is cut to four bytes for two registers, so register 201 gets "CD" = 0x4344.
        QVERIFY(acesso.EscreverTexto("ABCDEFG", 200, 2));
        QCOMPARE(mapa.pedidos, (QList<QPair<int, int>>{{6, 200}, {6, 201}}));
        QCOMPARE(mapa.registradores[201], uint16_t(0x4344));
        QVERIFY(!acesso.VerificarFalha());
    }

    // Every register holds "AA"; a failure after two good reads still gives a single space, not
    // the partial "AAAA".
    void leiturasQueFalham_data() {
        QTest::addColumn<int>("falha");      // request number that fails
        QTest::addColumn<QString>("texto");  // what LerTexto(…, 8) gives
        QTest::newRow("primeiro") << 0 << "";
        QTest::newRow("terceiro") << 2 << " ";
    }
    void leiturasQueFalham() {
        QFETCH(int, falha);
        QFETCH(QString, texto);
        MapaFalso mapa;
        for (int r = 0; r < 8; ++r) mapa.registradores[r] = 0x4141;
        mapa.falhar = {falha};
        CAcessoRegistradores acesso(mapa.requisitor());
        QCOMPARE(acesso.LerTexto(0, 8), texto);
        // No request follows the failed one, and the failure mark stays set until LimparFalha.
        QCOMPARE(mapa.pedidos.size(), falha + 1);  // stops at the failed request
        QVERIFY(acesso.VerificarFalha());
        acesso.LimparFalha();
        QVERIFY(!acesso.VerificarFalha());
    }

    // pedidos is never cleared here, so request numbers run on across calls: the address uses 0
    // and 1, the 32-bit value 2 and 3, the hour 4, the bits 5 and 6, and the float 7 and 8.
    void fallbacksReportamFalha() {
        MapaFalso mapa;
        CAcessoRegistradores acesso(mapa.requisitor());
        mapa.registradores = {{10, 43200}, {11, 2560}, {20, 0x3FC0}, {21, 0}};
        mapa.falhar = {1};  // the second register of the address
        QCOMPARE(acesso.LerEnderecoIP(10, 2), QString());
        QVERIFY(acesso.VerificarFalha());

        acesso.LimparFalha();
        mapa.falhar = {3};  // the second register of the 32-bit value (requests 2 and 3)
        int32_t valor = 99;
        // On failure the output value is zeroed as well as false returned.
        QVERIFY(!acesso.LerValor32(20, 2, valor));
        QCOMPARE(valor, 0);
        QVERIFY(acesso.VerificarFalha());

        acesso.LimparFalha();
        mapa.falhar = {4};
        // A failed hour read falls back to the clock's time, zero padded unlike RegistroParaHora;
        // the source is reset right after.
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 5, 6), QTime(14, 3, 27)); });
        QCOMPARE(acesso.LerHora(30, 1), QString("14:03:27"));
        CRelogio::DefinirFonte({});
        QVERIFY(acesso.VerificarFalha());

        acesso.LimparFalha();
        mapa.falhar = {6};  // second register of the bit vector (requests 5, 6)
        QVERIFY(acesso.LerBits(40, 2).isEmpty());
        QVERIFY(acesso.VerificarFalha());

        acesso.LimparFalha();
        mapa.falhar.clear();
        float f = 0;
        // Registers 20 and 21 hold 0x3FC0 and 0, the bits of 1.5f, high word first.
        QVERIFY(acesso.LerFloat(20, f));
        QCOMPARE(f, 1.5f);
        QVERIFY(!acesso.VerificarFalha());
    }

    // Text that fails to parse is refused before any request is made, so pedidos stays empty.
    void textosRuinsNaoEnviamNada() {
        MapaFalso mapa;
        CAcessoRegistradores acesso(mapa.requisitor());
        QVERIFY(!acesso.EscreverEnderecoIP("", 10, 2));
        QVERIFY(!acesso.EscreverEnderecoIP("10.0.1", 10, 2));
        QVERIFY(!acesso.EscreverEnderecoIP("10.0.1.1000", 10, 2));
        QVERIFY(!acesso.EscreverHora("8:30:", 5559, 1));
        QVERIFY(!acesso.EscreverHora("8", 5559, 1));
        QVERIFY(mapa.pedidos.isEmpty());
        QVERIFY(acesso.EscreverEnderecoIP("192.168.0.10", 10, 2));
        QVERIFY(acesso.EscreverHora("8:30:00", 5559, 1));
        QCOMPARE(mapa.registradores[10], uint16_t(43200));
        QCOMPARE(mapa.registradores[11], uint16_t(2560));
        QCOMPARE(mapa.registradores[5559], uint16_t(2078));
    }

    void escritaParcial() {
        MapaFalso mapa;
        CAcessoRegistradores acesso(mapa.requisitor());
        mapa.falhar = {1};
        // The high word 0x1234 goes to register 50 first; the failed second write leaves it in
        // place, with nothing undone.
        QVERIFY(!acesso.EscreverValor32(0x12345678, 50));
        QCOMPARE(mapa.registradores.value(50), uint16_t(0x1234));  // what was written stays written
        QVERIFY(!mapa.registradores.contains(51));
        QCOMPARE(mapa.pedidos.size(), 2);
    }

    // Bits accumulate in a pending word: bits 0 and 7 give 0x0081, which survives a failed write
    // and is cleared once register 5507 is written.
    void palavraDeIndicadores() {
        MapaFalso mapa;
        CAcessoRegistradores acesso(mapa.requisitor());
        acesso.LimparIndicadores();
        acesso.DefinirBitIndicador(0);
        acesso.DefinirBitIndicador(7);
        mapa.falhar = {0};
        QVERIFY(!acesso.EscreverIndicadores());
        QCOMPARE(acesso.ObterIndicadoresPendentes(), uint16_t(0x0081));
        QVERIFY(acesso.EscreverIndicadores());
        QCOMPARE(mapa.registradores[5507], uint16_t(0x0081));
        QCOMPARE(acesso.ObterIndicadoresPendentes(), uint16_t(0));
        QVERIFY(acesso.LerBitIndicadores(7));
        QVERIFY(!acesso.LerBitIndicadores(1));
        QVERIFY(acesso.VerificarFalha());  // the failed write above left its mark
    }

    // Entering writes 2 to register 860, waits, then reads register 744 and compares its low byte
    // with the expected state; aceitarDois also lets 2 pass, so 0x0301 counts as 1, and the
    // ethernet case with 5 accepts only 5.
    void modoConfiguracao_data() {
        QTest::addColumn<bool>("aceitarDois");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<int>("estado744");
        QTest::addColumn<bool>("entra");
        QTest::newRow("serial 1") << true << 1 << 1 << true;
        QTest::newRow("serial aceita 2") << true << 1 << 2 << true;
        QTest::newRow("serial byte alto ignorado") << true << 1 << 0x0301 << true;
        QTest::newRow("serial 5") << true << 1 << 5 << false;
        QTest::newRow("ethernet 5") << false << 5 << 5 << true;
        QTest::newRow("ethernet nao aceita 2") << false << 5 << 2 << false;
        QTest::newRow("ethernet 1") << false << 5 << 1 << false;
    }
    void modoConfiguracao() {
        QFETCH(bool, aceitarDois);
        QFETCH(int, esperado);
        QFETCH(int, estado744);
        QFETCH(bool, entra);
        MapaFalso mapa;
        mapa.registradores[744] = static_cast<uint16_t>(estado744);
        CAcessoRegistradores acesso(mapa.requisitor());
        QList<int> esperas;
        // The sleeper records the delay instead of waiting, then is set to a no-op.
        CEspera::DefinirDormidor([&](int ms) { esperas << ms; });
        QCOMPARE(acesso.EntrarModoConfiguracao(esperado, 2, aceitarDois), entra);
        CEspera::DefinirDormidor([](int) {});
        QCOMPARE(mapa.pedidos, (QList<QPair<int, int>>{{6, 860}, {3, 744}}));
        QCOMPARE(mapa.registradores[860], uint16_t(2));
        QCOMPARE(esperas, QList<int>{2000});
    }

    // Leaving succeeds only when the whole of register 744 reads 0, so 0x0100 fails even though
    // its low byte is zero, unlike entering, which ignores the high byte.
    void sairDoModoConfiguracao() {
        MapaFalso mapa;
        CAcessoRegistradores acesso(mapa.requisitor());
        mapa.registradores[744] = 0x0100;
        QVERIFY(!acesso.SairModoConfiguracao());  // only the whole register 0 counts
        mapa.registradores[744] = 0;
        QVERIFY(acesso.SairModoConfiguracao());
        mapa.pedidos.clear();
        mapa.falhar = {0};
        QVERIFY(!acesso.SairModoConfiguracao());
        // A failed write ends the attempt with no read of register 744.
        QCOMPARE(mapa.pedidos.size(), 1);  // a failed write ends it
    }
};

// No widgets are created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstCodificacao)
#include "tst_codificacao.moc"
