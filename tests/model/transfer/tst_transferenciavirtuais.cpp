// The virtual channels against the simulated device: enable bits, disabled channels skipped at fixed
// addresses, operands named after the channel tables, constants (the values that are no number included)
// both ways, the operator register, request counts and failures.
#include "common/Ambienteteste.h"
#include "common/Consultasdispositivo.h"

#include "link/Codificacaoregistradores.h"
#include "transfer/Secoesdispositivo.h"

#include <QtTest>

#include <limits>

// Each case starts with the bench reset by Recomecar and the analog channels tagged "AN<k>" by
// index. Register layout from 1843 is three registers per virtual channel, with error values two
// per channel from 1113.
class TstTransferenciaVirtuais : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_b;

    // Every fourth index (i % 4 == 0) is a constant channel, operator 1 with 1 decimal and the
    // text "<i>,5". The others take operators 2 to 13 with even operand addresses. For i = 5 that
    // is operator 7, EndCanal1 224 + 10 = 234 (AN5) and EndCanal2 384 + 12 = 396 (V6).
    static T_canal_virtual Canal(std::size_t i) {
        T_canal_virtual c;
        c.CanalHabilitado = true;
        c.Tag = QString("V%1").arg(i);
        c.Unidade = QString("u%1").arg(i);
        c.ValorErro = -1.0f - static_cast<float>(i);
        c.CasasDecimais = static_cast<int32_t>(i % 7);
        if (i % 4 == 0) {
            c.Operador = 1;
            c.CasasDecimais = 1;
            c.Canal2 = QString("%1,5").arg(i);
        } else {
            c.Operador = static_cast<int32_t>(2 + i % 12);
            c.EndCanal1 = 224 + 2 * static_cast<int32_t>(i % 8);
            c.EndCanal2 = 384 + 2 * static_cast<int32_t>((i + 1) % 128);
        }
        return c;
    }

    // Tags in the other tables, so a derived operand name shows which channel it found.
    void EtiquetarAnalogicos() {
        T_canais_analogicos a = m_b.configuracao.ObterCanaisAnalogicos();
        for (std::size_t i = 0; i < a.Canais.size(); ++i) a.Canais[i].Tag = QString("AN%1").arg(i);
        m_b.configuracao.DefinirCanaisAnalogicos(a);
    }

    // Marks every channel with values no read would produce and stores them, returning them for
    // comparison.
    T_canais_virtuais Sujar() {
        T_canais_virtuais v;
        for (T_canal_virtual& c : v.Canais) {
            c.CanalHabilitado = true;
            c.Tag = c.Canal1 = c.Canal2 = c.Unidade = "x";
            c.TipoCanal1 = c.TipoCanal2 = tcRemoto;
            c.EndCanal1 = c.EndCanal2 = c.Operador = c.CasasDecimais = 77;
            c.ValorErro = 7.0f;
        }
        m_b.configuracao.DefinirCanaisVirtuais(v);
        return v;
    }

    // Joins the two registers at registrador and reinterprets the 32 bits as a single.
    float LerFloatDispositivo(int registrador) const {
        const QVector<uint16_t> r = m_b.dispositivo.ObterRegistros(registrador, 2);
        return CCodificacaoRegistradores::Valor32ParaFloat(CCodificacaoRegistradores::JuntarPalavras(r[0], r[1]));
    }

private slots:
    // The connection is made once for the whole case set; on failure the device's last error is
    // shown.
    void initTestCase() { QVERIFY2(m_b.Conectar(false), qPrintable(m_b.dispositivo.UltimoErro())); }
    void init() {
        Recomecar(m_b);
        // The tags are set again after each reset, so operand names read back as "AN<k>".
        EtiquetarAnalogicos();
    }

    // With no channel enabled, only the eight enable-bit registers 1472 to 1479 are written. They
    // are preset to 0xFFFF, so the check shows each one was cleared. The read then touches only
    // those eight registers: every channel comes back disabled, and its other members keep Sujar's
    // marks.
    void todosDesabilitados() {
        m_b.dispositivo.DefinirRegistros(1472, QVector<uint16_t>(8, 0xFFFF));
        QVERIFY(m_b.configuracao.SaveCanaisVirtuais(T_canais_virtuais{}));
        QCOMPARE(RegistrosEscritos(m_b.dispositivo), CBancadaTransferencia::Faixa(1472, 8));
        QCOMPARE(m_b.dispositivo.ObterRegistros(1472, 8), QVector<uint16_t>(8, 0));

        const T_canais_virtuais antes = Sujar();
        m_b.Limpar();
        QVERIFY(m_b.configuracao.LoadCanaisVirtuais());
        QCOMPARE(RegistrosLidos(m_b.dispositivo), CBancadaTransferencia::Faixa(1472, 8));
        T_canais_virtuais esperado = antes;
        for (T_canal_virtual& c : esperado.Canais) c.CanalHabilitado = false;
        QVERIFY(VerificarIgual(m_b.configuracao.ObterCanaisVirtuais(), esperado));
    }

    // A lone enabled channel: its enable bit, then its registers at the addresses of its index.
    void canalDezessete() {
        T_canais_virtuais v;
        v.Canais[17] = Canal(17);
        v.Canais[17].Operador = 2;
        QVERIFY(m_b.configuracao.SaveCanaisVirtuais(v));
        // Channel 17 is bit 1 of 1473 (0x0002), so all eight bit registers are written first. Then
        // its eight tag registers at 3168 + 8 * 17, its three registers at 1843 + 3 * 17, its five
        // unit registers at 4592 + 5 * 17, and its error value at 1113 + 2 * 17.
        QList<int> esperado = CBancadaTransferencia::Faixa(1472, 8);
        esperado << CBancadaTransferencia::Faixa(3304, 8) << 1894 << 1895 << 1896
                 << CBancadaTransferencia::Faixa(4677, 5) << 1147 << 1148;
        QCOMPARE(RegistrosEscritos(m_b.dispositivo), esperado);
        QCOMPARE(m_b.dispositivo.ObterRegistro(1473), uint16_t(0x0002));
    }

    // Every channel enabled: as many requests each way as the whole transfer's progress counts for the
    // section, and what is read equals what was written with the operands named after the tables.
    void todosHabilitados() {
        T_canais_virtuais v;
        // Every index goes through Canal, so a quarter of the channels (i % 4 == 0) are constants
        // and the rest use operands.
        for (std::size_t i = 0; i < NumCanaisVirtuais; ++i) v.Canais[i] = Canal(i);
        QVERIFY(m_b.configuracao.SaveCanaisVirtuais(v));
        // The write's request count equals what the progress of a whole transfer counts for this
        // section.
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), RequisicoesCanaisVirtuais(true));
        QVERIFY(m_b.VerificarUmRegistroPorRequisicao(6));

        // Sujar runs before the read, so any member the read leaves alone shows as "x" or 77
        // instead of passing by chance.
        Sujar();
        m_b.Limpar();
        QVERIFY(m_b.configuracao.LoadCanaisVirtuais());
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), RequisicoesCanaisVirtuais(false));
        QVERIFY(m_b.VerificarUmRegistroPorRequisicao(3));
        const T_canais_virtuais lido = m_b.configuracao.ObterCanaisVirtuais();
        for (std::size_t i = 0; i < NumCanaisVirtuais; ++i) {
            T_canal_virtual esperado = v.Canais[i];
            // Channel 4 is a constant. Its Canal2 is the text "4,5", which read back with its 1
            // decimal gives "4,5" again, so only the operand members need replacing here.
            if (esperado.Operador == 1) {
                // A constant channel has no operands on the device: they keep what they held.
                esperado.Canal1 = "x";
                esperado.TipoCanal1 = esperado.TipoCanal2 = tcRemoto;
                esperado.EndCanal1 = esperado.EndCanal2 = 77;
            } else {
                // EndCanal1 is 224 + 2 * (i % 8), the analog channel of index i % 8, named by its
                // tag "AN<k>". EndCanal2 is 384 + 2 * ((i + 1) % 128), virtual channel (i + 1) %
                // 128, named by the tag this read stored. The addresses themselves read back as
                // written.
                esperado.Canal1 = QString("AN%1").arg(i % 8);
                esperado.TipoCanal1 = tcAnalogico;
                esperado.Canal2 = QString("V%1").arg((i + 1) % 128);
                esperado.TipoCanal2 = tcVirtual;
            }
            QVERIFY2(VerificarIgual(lido.Canais[i], esperado), qPrintable(QString::number(i)));
        }
    }

    // The constant as text in the record and as a single on the device.
    void constante_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("casas");
        QTest::addColumn<uint32_t>("bits");
        QTest::addColumn<QString>("lido");
        // The decimal separator may be a point or a comma. Text that is no number (empty, letters,
        // two separators) writes the bits 0, which read back as zero with the given decimals. A
        // value past a single's range writes infinity.
        QTest::newRow("1.5, 2 decimals") << "1.5" << 2 << 0x3FC00000u << "1,50";
        QTest::newRow("1,5, 2 decimals") << "1,5" << 2 << 0x3FC00000u << "1,50";
        QTest::newRow("empty") << "" << 0 << 0u << "0";
        QTest::newRow("letters") << "abc" << 1 << 0u << "0,0";
        QTest::newRow("two separators") << "1,5.2" << 1 << 0u << "0,0";
        QTest::newRow("negative") << "-2,375" << 3 << 0xC0180000u << "-2,375";
        QTest::newRow("no decimals") << "-7" << 0 << 0xC0E00000u << "-7";
        QTest::newRow("exponent") << "1,5E20" << 3 << 0x61021AB1u << "1,50000003006132E20";
        QTest::newRow("largest single") << "3,4028234663852886E38" << 0 << 0x7F7FFFFFu << "3,40282346638529E38";
        QTest::newRow("beyond a single") << "1E39" << 0 << 0x7F800000u << "INF";
        QTest::newRow("NaN") << "NAN" << 2 << 0x7FC00000u << "NAN";
        QTest::newRow("nan lower case") << "nan" << 0 << 0x7FC00000u << "NAN";
        QTest::newRow("infinity") << "INF" << 1 << 0x7F800000u << "INF";
        QTest::newRow("minus infinity") << "-inf" << 1 << 0xFF800000u << "-INF";
        // 0.1 as a single is 0x3DCCCCCD. Shown to 18 decimals, it shows the single's own error,
        // 0,100000001490116119.
        QTest::newRow("0.1, 18 decimals") << "0,1" << 18 << 0x3DCCCCCDu << "0,100000001490116119";
        QTest::newRow("18 significant digits") << "123456,789" << 18 << 0x47F12065u << "123456,789062500000000000";
    }
    void constante() {
        QFETCH(QString, texto);
        QFETCH(int, casas);
        QFETCH(uint32_t, bits);
        QFETCH(QString, lido);
        T_canais_virtuais v;
        v.Canais[5].CanalHabilitado = true;
        v.Canais[5].Operador = 1;
        v.Canais[5].CasasDecimais = casas;
        v.Canais[5].Canal2 = texto;
        QVERIFY(m_b.configuracao.SaveCanaisVirtuais(v));
        // Channel 5's three registers start at 1843 + 3 * 5. They are the single's high word, then
        // its low word, then the decimals in the high byte with operator 1 in the low byte. For
        // example, 2 decimals give 0x0201.
        const int r = 1843 + 15;
        QCOMPARE(m_b.dispositivo.ObterRegistros(r, 3),
                 (QVector<uint16_t>{uint16_t(bits >> 16), uint16_t(bits & 0xFFFF), uint16_t(casas << 8 | 1)}));

        // Sujar after the write: the read must bring Canal2 from the device, while the operand
        // members of a constant channel keep Sujar's values.
        const T_canais_virtuais antes = Sujar();
        QVERIFY(m_b.configuracao.LoadCanaisVirtuais());
        const T_canal_virtual c = m_b.configuracao.ObterCanaisVirtuais().Canais[5];
        QCOMPARE(c.Canal2, lido);
        QCOMPARE(c.Operador, 1);
        QCOMPARE(c.CasasDecimais, casas);
        QCOMPARE(c.Canal1, antes.Canais[5].Canal1);
        QCOMPARE(c.EndCanal1, antes.Canais[5].EndCanal1);
        QCOMPARE(c.TipoCanal1, antes.Canais[5].TipoCanal1);
        QCOMPARE(c.EndCanal2, antes.Canais[5].EndCanal2);
        QCOMPARE(c.TipoCanal2, antes.Canais[5].TipoCanal2);

        // What was read goes back to the device as the same single (any NaN as the quiet one).
        m_b.Limpar();
        // The text read holds enough digits to give the same bits again. For example,
        // "1,50000003006132E20" goes back as 0x61021AB1.
        QVERIFY(m_b.configuracao.SaveCanaisVirtuais(m_b.configuracao.ObterCanaisVirtuais()));
        QCOMPARE(m_b.dispositivo.ObterRegistros(r, 2),
                 (QVector<uint16_t>{uint16_t(bits >> 16), uint16_t(bits & 0xFFFF)}));
    }

    // Constants the device holds that no editor typed (other NaNs, decimals past 18), and one that its
    // text does not hold exactly.
    void constanteDoDispositivo_data() {
        QTest::addColumn<uint32_t>("bits");
        QTest::addColumn<int>("operador");
        QTest::addColumn<QString>("lido");
        QTest::addColumn<uint32_t>("devolvido");
        // The high byte of the operator register is the decimals. 0x1901 is 25 decimals, shown as
        // 18; 0x0201 is 2. "-2,38", the rounded text, goes back as -2.38 (0xC01851EC), not the
        // -2.375 first held. Negative zero goes back as +0, and every NaN as 0x7FC00000.
        QTest::newRow("signalling NaN") << 0x7F800001u << 0x0001 << "NAN" << 0x7FC00000u;
        QTest::newRow("negative NaN") << 0xFFC00000u << 0x0001 << "NAN" << 0x7FC00000u;
        QTest::newRow("25 decimals give 18") << 0x3FC00000u << 0x1901 << "1,5" + QString(17, u'0') << 0x3FC00000u;
        QTest::newRow("rounded to 2 decimals") << 0xC0180000u << 0x0201 << "-2,38" << 0xC01851ECu;
        QTest::newRow("negative zero") << 0x80000000u << 0x0201 << "0,00" << 0u;
    }
    void constanteDoDispositivo() {
        QFETCH(uint32_t, bits);
        QFETCH(int, operador);
        QFETCH(QString, lido);
        QFETCH(uint32_t, devolvido);
        // Only channel 0 enabled: bit 0 of 1472, with 1843 to 1845 being its single and its
        // decimals/operator register.
        m_b.dispositivo.DefinirRegistro(1472, 0x0001);
        m_b.dispositivo.DefinirValor32(1843, bits);
        m_b.dispositivo.DefinirRegistro(1845, uint16_t(operador));
        QVERIFY(m_b.configuracao.LoadCanaisVirtuais());
        QCOMPARE(m_b.configuracao.ObterCanaisVirtuais().Canais[0].Canal2, lido);
        m_b.Limpar();
        QVERIFY(m_b.configuracao.SaveCanaisVirtuais(m_b.configuracao.ObterCanaisVirtuais()));
        QCOMPARE(m_b.dispositivo.ObterRegistros(1843, 2),
                 (QVector<uint16_t>{uint16_t(devolvido >> 16), uint16_t(devolvido & 0xFFFF)}));
    }

    void operandos() {
        T_canais_virtuais v;
        v.Canais[5] = Canal(5);
        v.Canais[5].Tag = "Vazao";
        v.Canais[9] = Canal(9);
        v.Canais[9].EndCanal1 = 228;
        v.Canais[9].EndCanal2 = 394;
        v.Canais[9].Operador = 2;
        v.Canais[9].CasasDecimais = 3;
        v.Canais[10] = Canal(10);
        v.Canais[10].CasasDecimais = 258;  // only the low byte reaches the register
        v.Canais[10].Operador = 2;
        v.Canais[10].EndCanal1 = 5;  // index form, as for the conversion operators
        QVERIFY(m_b.configuracao.SaveCanaisVirtuais(v));
        // Channel 9's registers start at 1843 + 27: EndCanal1, EndCanal2, then 3 decimals << 8 |
        // operator 2. Channel 10's third register holds 258's low byte 2 over operator 2, giving
        // 0x0202.
        QCOMPARE(m_b.dispositivo.ObterRegistros(1843 + 27, 3), (QVector<uint16_t>{228, 394, 0x0302}));
        QCOMPARE(m_b.dispositivo.ObterRegistro(1843 + 30 + 2), uint16_t(0x0202));
        // Error values take two registers a channel from 1113, so channel 9's are at 1131.
        // Canal(9) gives -1 - 9 = -10.0, the single 0xC1200000, high word first.
        QCOMPARE(m_b.dispositivo.ObterRegistros(1113 + 18, 2), (QVector<uint16_t>{0xC120, 0}));  // -10.0

        Sujar();
        QVERIFY(m_b.configuracao.LoadCanaisVirtuais());
        const T_canais_virtuais lido = m_b.configuracao.ObterCanaisVirtuais();
        QCOMPARE(lido.Canais[9].Canal1, QString("AN2"));
        QCOMPARE(lido.Canais[9].TipoCanal1, tcAnalogico);
        QCOMPARE(lido.Canais[9].Canal2, QString("Vazao"));  // the tag this same read stored
        QCOMPARE(lido.Canais[9].TipoCanal2, tcVirtual);
        QCOMPARE(lido.Canais[10].Canal1, QString("AN2"));
        QCOMPARE(lido.Canais[10].CasasDecimais, 2);
        // Channel 0 was not in v, so it reads back disabled despite Sujar.
        QVERIFY(!lido.Canais[0].CanalHabilitado);
    }

    void operandoSemCanal() {
        m_b.dispositivo.DefinirRegistro(1472, 0x0001);
        // 40000 and 639 are the operand addresses, and 0x0002 is operator 2 with 0 decimals.
        m_b.dispositivo.DefinirRegistros(1843, {40000, 639, 0x0002});
        QVERIFY(m_b.configuracao.LoadCanaisVirtuais());
        const T_canal_virtual c = m_b.configuracao.ObterCanaisVirtuais().Canais[0];
        // 40000 read as a signed 16-bit value is 40000 - 65536 = -25536, which lies in no channel
        // range, so there is no kind and no name.
        QCOMPARE(c.EndCanal1, -25536);
        QCOMPARE(c.TipoCanal1, tcNenhum);
        QCOMPARE(c.Canal1, QString());
        QCOMPARE(c.EndCanal2, 639);  // odd: the kind of its range, no name
        QCOMPARE(c.TipoCanal2, tcVirtual);
        QCOMPARE(c.Canal2, QString());
    }

    // Channels 0 to 4 enabled, the operator register of channel 4 fails: bits, tags and the operators of
    // channels 0 to 3 are stored, the rest keep what they held.
    void falhaNoOperador() {
        // Only channels 0 to 4 are enabled, so 1857 = 1843 + 3 * 4 + 2 is channel 4's
        // decimals/operator register, the last number register of the enabled channels.
        T_canais_virtuais v;
        for (std::size_t i = 0; i < 5; ++i) v.Canais[i] = Canal(i);
        QVERIFY(m_b.configuracao.SaveCanaisVirtuais(v));
        const T_canais_virtuais antes = Sujar();
        m_b.Limpar();
        m_b.dispositivo.InjetarFalha(1857, CDispositivoSimulado::Falha::Excecao, -1);
        QVERIFY(!m_b.configuracao.LoadCanaisVirtuais());
        const T_canais_virtuais lido = m_b.configuracao.ObterCanaisVirtuais();
        QVERIFY(!lido.Canais[5].CanalHabilitado);
        QCOMPARE(lido.Canais[4].Tag, QString("V4"));
        QCOMPARE(lido.Canais[3].Operador, v.Canais[3].Operador);
        QCOMPARE(lido.Canais[3].CasasDecimais, v.Canais[3].CasasDecimais);
        QCOMPARE(lido.Canais[4].Operador, antes.Canais[4].Operador);
        // Channel 0 is a constant (0 % 4 == 0). Its registers were read before the failure, yet
        // its Canal2 keeps Sujar's "x".
        QCOMPARE(lido.Canais[0].Canal2, antes.Canais[0].Canal2);
        // The read stops at the failing register; nothing after it is asked for.
        QCOMPARE(RegistrosLidos(m_b.dispositivo).last(), 1857);
    }

    void falhaNaConstante() {
        T_canais_virtuais v;
        v.Canais[0] = Canal(0);
        QVERIFY(m_b.configuracao.SaveCanaisVirtuais(v));
        const T_canais_virtuais antes = Sujar();
        // 1844 is the second word of channel 0's single, so the constant text stays as Sujar left
        // it.
        m_b.dispositivo.InjetarFalha(1844, CDispositivoSimulado::Falha::Excecao, -1);
        QVERIFY(!m_b.configuracao.LoadCanaisVirtuais());
        QCOMPARE(m_b.configuracao.ObterCanaisVirtuais().Canais[0].Canal2, antes.Canais[0].Canal2);
    }

    // A failed tag or unit stores its fallback and the read goes on; the section still fails.
    void falhaEmTexto() {
        T_canais_virtuais v;
        v.Canais[0] = Canal(0);
        v.Canais[1] = Canal(1);
        QVERIFY(m_b.configuracao.SaveCanaisVirtuais(v));
        Sujar();
        // Tags take eight registers a channel from 3168, so 3176 is the first of channel 1's.
        m_b.dispositivo.InjetarFalha(3168 + 8, CDispositivoSimulado::Falha::Excecao, -1);  // tag of channel 1
        QVERIFY(!m_b.configuracao.LoadCanaisVirtuais());
        const T_canais_virtuais lido = m_b.configuracao.ObterCanaisVirtuais();
        // The fallback for a failed tag is the empty text.
        QCOMPARE(lido.Canais[1].Tag, QString());
        QCOMPARE(lido.Canais[1].ValorErro, v.Canais[1].ValorErro);  // read to the end
    }

    void falhaDeEscrita() {
        T_canais_virtuais v;
        for (std::size_t i = 0; i < 3; ++i) v.Canais[i] = Canal(i);
        // Units take five registers a channel from 4592, so 4597 is the first of channel 1's.
        m_b.dispositivo.InjetarFalha(4597, CDispositivoSimulado::Falha::Excecao, -1);  // unit of channel 1
        QVERIFY(!m_b.configuracao.SaveCanaisVirtuais(v));
        QCOMPARE(RegistrosEscritos(m_b.dispositivo).last(), 4597);
        // The write stops at the failure. The error values from 1113 come later in the sequence
        // and are never written.
        QVERIFY(!RegistrosEscritos(m_b.dispositivo).contains(1113));
    }

    void semLigacao() {
        // A communication manager that was never connected.
        CGerenciadorComunicacao desligado;
        CGerenciadorConfiguracao g;
        g.DefinirComunicacao(&desligado);
        const T_canais_virtuais antes = g.ObterCanaisVirtuais();
        T_canais_virtuais v;
        v.Canais[0] = Canal(0);
        // The save fails without a link. The load returns true yet changes nothing, and the
        // simulated device receives no request either way.
        QVERIFY(!g.SaveCanaisVirtuais(v));
        QVERIFY(g.LoadCanaisVirtuais());
        QVERIFY(VerificarIgual(g.ObterCanaisVirtuais(), antes));
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), 0);
    }
};

QTEST_GUILESS_MAIN(TstTransferenciaVirtuais)
#include "tst_transferenciavirtuais.moc"
