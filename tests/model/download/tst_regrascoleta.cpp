// The collection screen's rules without a window: serial-number folder listing, the destination check, the
// device texts, the result messages, the browser's period pickers and the channel limits of the views.

#include "common/Ambienteteste.h"
#include "common/Picomemoria.h"

#include "download/Regrascoleta.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>

// Tests the collection screen's rule functions without a window. m_ambiente hands out paths by
// name through caminho. The listing and destination tests fill those paths with real folders and
// files before calling ListarSeries or VerificarDestino. The other tests are data-driven checks of
// plain functions that turn codes, counts or periods into texts, message keys, adjusted pickers or
// limit keys, plus a walk through the page history. Expected messages are message keys, not
// translated text.
class TesteRegrasColeta : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;

private slots:
    void nomesDeSerie_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("serie");
        // Only plain decimal integers count as serial names; a minus sign is accepted and leading
        // zeros are dropped, so "0042" reads as 42.
        QTest::newRow("numero") << "1234" << true << 1234;
        QTest::newRow("zeros a esquerda") << "0042" << true << 42;
        QTest::newRow("negativo") << "-5" << true << -5;
        QTest::newRow("texto") << "notes" << false << 0;
        QTest::newRow("decimal") << "99.5" << false << 0;
        // Spaces, suffixes, a hex prefix, a lone sign, empty text and decimals are all refused.
        QTest::newRow("espaco") << " 12" << false << 0;
        QTest::newRow("sufixo") << "12a" << false << 0;
        QTest::newRow("hexadecimal") << "0x1F" << false << 0;
        QTest::newRow("so o sinal") << "-" << false << 0;
        QTest::newRow("vazio") << "" << false << 0;
        // 4294967296 is 2^32, which does not fit the int the number is read into.
        QTest::newRow("alem de 32 bits") << "4294967296" << false << 0;
    }
    void nomesDeSerie() {
        QFETCH(QString, nome);
        QFETCH(bool, valido);
        QFETCH(int, serie);
        int lida = 0;
        QCOMPARE(VerificarNomeSerie(nome, &lida), valido);
        // The number read is compared only for valid names.
        if (valido) QCOMPARE(lida, serie);
    }

    // Only whole numbers, folders and files alike, hidden ones and empty stores left out, by number; the current
    // folder stays.
    void listagem() {
        // Creates numeric folders, non-numeric and decimal names, a hidden numeric ".55", and a
        // numeric file "88". The expected list keeps numeric folders and files sorted by value, so
        // "100000" follows "1234".
        const QString pasta = m_ambiente.caminho("listagem");
        for (const char* d : {"1234", "notes", "99.5", "77", ".55", "100000"}) QVERIFY(QDir().mkpath(pasta + "/" + d));
        QFile arquivo(pasta + "/88");
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        // A store left empty by a killed first download (with its journal) is no collection.
        QVERIFY(QDir().mkpath(pasta + "/4321"));
        for (const char* nome : {"/4321/coleta.db", "/4321/coleta.db-journal"}) {
            QFile vazio(pasta + nome);
            QVERIFY(vazio.open(QIODevice::WriteOnly));
        }
        // Records the working folder to check that listing leaves it as it was.
        const QString atual = QDir::currentPath();
        bool existe = false;
        // existe reports whether the listed folder itself was found.
        QCOMPARE(ListarSeries(pasta, &existe), QStringList({"77", "88", "1234", "100000"}));
        QVERIFY(existe);
        QCOMPARE(QDir::currentPath(), atual);

        // A missing folder and an empty path both give an empty list with existe false.
        QVERIFY(ListarSeries(pasta + "/falta", &existe).isEmpty());
        QVERIFY(!existe);
        QVERIFY(ListarSeries(QString(), &existe).isEmpty());
        QVERIFY(!existe);
    }

    // A folder of many entries costs their names, not a record of every entry's file held at once: about what
    // the system hands over for them. Files, which the listing takes as it takes folders: a disk that discards
    // what is freed takes long to remove thousands of folders.
    void listagemDeMuitasEntradas() {
        const QString pasta = m_ambiente.caminho("muitas");
        QVERIFY(QDir().mkpath(pasta));
        QStringList nomes;
        for (int i = 0; i < 5000; ++i) {
            // Every name from 100000 upwards has six digits, so numeric and text order agree and
            // the expected list is nomes as created.
            nomes << QString::number(100000 + i);
            QFile arquivo(pasta + u'/' + nomes.last());
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
        // CPicoMemoria is started right before the listing. VERIFICAR_MEMORIA then weighs its rise
        // against BytesEntradas of the names, so listing must not hold a full record per entry.
        const CPicoMemoria pico;
        const QStringList series = ListarSeries(pasta);
        const qint64 acimaKb = pico.Acima();
        QCOMPARE(series, nomes);
        VERIFICAR_MEMORIA(pico, acimaKb, CPicoMemoria::BytesEntradas(nomes), 10);
    }

    void caminhos() {
        // One slash joins the parts whether or not the base ends in one; the root gives "/1234".
        QCOMPARE(JuntarCaminho("/media/stick", "1234"), QString("/media/stick/1234"));
        QCOMPARE(JuntarCaminho("/media/stick/", "1234"), QString("/media/stick/1234"));
        QCOMPARE(JuntarCaminho("/", "1234"), QString("/1234"));
    }

    void destino_data() {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("erro");  // the system's reason given with it
        // An empty path is refused as Vazio before any disk access.
        QTest::newRow("vazio") << "" << int(VerificacaoDestino::Vazio) << 0;
        QTest::newRow("raiz") << "/" << int(VerificacaoDestino::Raiz) << 0;
        // "//" and "/tmp/.." both reduce to the root and are refused as Raiz, not just the literal
        // "/".
        QTest::newRow("raiz com barras") << "//" << int(VerificacaoDestino::Raiz) << 0;
        QTest::newRow("raiz por ponto-ponto") << "/tmp/.." << int(VerificacaoDestino::Raiz) << 0;
        // "@" is replaced by the test folder. A missing subfolder reports ENOENT and a plain file
        // ENOTDIR through the error output, which is 0 in the other cases.
        QTest::newRow("inexistente") << "@/falta" << int(VerificacaoDestino::NaoGravavel) << ENOENT;
        QTest::newRow("um arquivo") << "@/arquivo" << int(VerificacaoDestino::NaoGravavel) << ENOTDIR;
        QTest::newRow("gravavel") << "@" << int(VerificacaoDestino::Valido) << 0;
        // A trailing slash on a writable folder is still valid.
        QTest::newRow("gravavel com barra") << "@/" << int(VerificacaoDestino::Valido) << 0;
    }
    void destino() {
        QFETCH(QString, pasta);
        QFETCH(int, resultado);
        QFETCH(int, erro);
        const QString base = m_ambiente.caminho("destino");
        QVERIFY(QDir().mkpath(base));
        QFile arquivo(base + "/arquivo");
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        pasta.replace("@", base);
        // visto starts at −1 so the test sees the function write it in every case, zero included.
        int visto = -1;
        QCOMPARE(int(VerificarDestino(pasta, &visto)), resultado);
        QCOMPARE(visto, erro);
        // The write test leaves nothing behind.
        QCOMPARE(QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"arquivo"});
    }

    void versaoFirmware_data() {
        QTest::addColumn<int>("versao");
        QTest::addColumn<QString>("texto");
        // The version is a whole number of hundredths: 123 gives "1.23", and trailing zeros go, so
        // 120 gives "1.2" and 100 gives "1".
        QTest::newRow("123") << 123 << "1.23";
        QTest::newRow("120") << 120 << "1.2";
        QTest::newRow("100") << 100 << "1";
        QTest::newRow("7") << 7 << "0.07";
        QTest::newRow("65535") << 65535 << "655.35";
        // Only the low 16 bits count: 0x10000 + 205 is read as 205, "2.05".
        QTest::newRow("so 16 bits") << 0x10000 + 205 << "2.05";
        // Zero gives empty text.
        QTest::newRow("zero") << 0 << "";
    }
    void versaoFirmware() {
        QFETCH(int, versao);
        QFETCH(QString, texto);
        QCOMPARE(FormatarVersaoFirmware(versao), texto);
    }

    void resultados_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("armazenada");  // the collection is there to browse
        // Success, code 1, has no message key and leaves a collection to browse.
        QTest::newRow("sucesso") << 1 << "" << true;
        QTest::newRow("apagar") << -1 << "msgColetaErrDelete" << false;
        QTest::newRow("vazia") << -2 << "msgColetaErrEmpty" << false;
        QTest::newRow("comunicacao") << -3 << "msgColetaErrComun" << false;
        // Several different failures share the generic download key.
        QTest::newRow("sem cartao") << -4 << "msgTelaColeta_Err_Down" << false;
        QTest::newRow("periodo") << -5 << "msgColetaErrInterv" << false;
        QTest::newRow("erro levantado") << -6 << "msgTelaColeta_Err_Down" << false;
        QTest::newRow("pasta") << -7 << "msgTelaColeta_Err_Down" << false;
        QTest::newRow("serie zero") << -8 << "msgTelaColeta_Err_Down" << false;
        // −10 keeps the device memory yet still counts as a stored collection that can be browsed.
        QTest::newRow("memoria mantida") << -10 << "msgColetaMemoriaMantida" << true;
        QTest::newRow("colecao ocupada") << -11 << "msgColetaErrOcupada" << false;
        QTest::newRow("outra leitura") << -12 << "msgColetaErrOutraLeitura" << false;
        // −13 shares the key of −11.
        QTest::newRow("trava inacessivel") << -13 << "msgColetaErrOcupada" << false;
        // An unknown code such as 0 falls back to the generic download key.
        QTest::newRow("zero") << 0 << "msgTelaColeta_Err_Down" << false;
    }
    void resultados() {
        QFETCH(int, codigo);
        QFETCH(QString, chave);
        QFETCH(bool, armazenada);
        QCOMPARE(ChaveResultadoColeta(codigo), chave);
        QCOMPARE(VerificarColetaArmazenada(codigo), armazenada);
        // From a folder, only a source that is no collection gets a message of its own: what a folder must be.
        QCOMPARE(ChaveResultadoColeta(codigo, true), codigo == -8 ? QString("msgColetaErrOrigem") : chave);
    }

    // The panel's pickers inside the interval 10/03/2024 08:00:00 .. 12/03/2024 18:30:00.
    void pickers_data() {
        // Each row names the rule, gives the period before and the expected period after, and says
        // whether the rule reported the pick as out of the interval.
        QTest::addColumn<QString>("regra");
        QTest::addColumn<QString>("antes");  // "dd/MM/yyyy HH:mm:ss - dd/MM/yyyy HH:mm:ss"
        QTest::addColumn<QString>("depois");
        QTest::addColumn<bool>("fora");
        // Start date
        // clang-format off
        QTest::newRow("inicio antes do primeiro") << "inicioData" << "09/03/2024 12:00:00 - 12/03/2024 18:30:00"
                                                << "10/03/2024 08:00:00 - 12/03/2024 18:30:00" << true;
        // A start date out of the records' interval on either side puts the whole period back to
        // first..last and reports it.
        QTest::newRow("inicio depois do ultimo") << "inicioData" << "13/03/2024 12:00:00 - 12/03/2024 18:30:00"
                                                 << "10/03/2024 08:00:00 - 12/03/2024 18:30:00" << true;
        QTest::newRow("inicio dentro") << "inicioData" << "11/03/2024 12:00:00 - 12/03/2024 18:30:00"
                                       << "11/03/2024 12:00:00 - 12/03/2024 18:30:00" << false;
        // A start date moved past the end date pushes the end to one second after the start,
        // without a report.
        QTest::newRow("inicio no dia do fim") << "inicioData" << "12/03/2024 19:00:00 - 11/03/2024 10:00:00"
                                              << "12/03/2024 19:00:00 - 12/03/2024 19:00:01" << false;
        // clang-format on
        // End date: out of range on either side goes back to the last record.
        // clang-format off
        QTest::newRow("fim depois do ultimo") << "fimData" << "10/03/2024 08:00:00 - 13/03/2024 10:00:00"
                                              << "10/03/2024 08:00:00 - 12/03/2024 18:30:00" << true;
        QTest::newRow("fim antes do primeiro") << "fimData" << "10/03/2024 08:00:00 - 09/03/2024 10:00:00"
                                               << "10/03/2024 08:00:00 - 12/03/2024 18:30:00" << true;
        // An end date moved before the start pulls the start to one second before the end.
        QTest::newRow("fim no dia do inicio") << "fimData" << "11/03/2024 12:00:00 - 10/03/2024 11:00:00"
                                              << "10/03/2024 10:59:59 - 10/03/2024 11:00:00" << false;
        // clang-format on
        // Times
        // clang-format off
        QTest::newRow("hora inicial antes do primeiro") << "inicioHora" << "10/03/2024 07:59:59 - 12/03/2024 18:30:00"
                                                        << "10/03/2024 08:00:00 - 12/03/2024 18:30:00" << true;
        // On the same day, a start time past the end time pushes the end one second later.
        QTest::newRow("hora inicial passa o fim") << "inicioHora" << "11/03/2024 10:00:05 - 11/03/2024 10:00:00"
                                                  << "11/03/2024 10:00:05 - 11/03/2024 10:00:06" << false;
        // Start and end on different days keep their times even when the start hour is later.
        QTest::newRow("hora inicial em outro dia") << "inicioHora" << "11/03/2024 23:00:00 - 12/03/2024 01:00:00"
                                                   << "11/03/2024 23:00:00 - 12/03/2024 01:00:00" << false;
        // An end time after the last record puts the period back to first..last and reports it.
        QTest::newRow("hora final depois do ultimo") << "fimHora" << "10/03/2024 08:00:00 - 12/03/2024 18:30:01"
                                                     << "10/03/2024 08:00:00 - 12/03/2024 18:30:00" << true;
        // An end time before the start pulls the start one second back.
        QTest::newRow("hora final antes do inicio") << "fimHora" << "11/03/2024 10:00:00 - 11/03/2024 09:00:00"
                                                    << "11/03/2024 08:59:59 - 11/03/2024 09:00:00" << false;
        // clang-format on
    }
    void pickers() {
        QFETCH(QString, regra);
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(bool, fora);
        const QString formato = "dd/MM/yyyy HH:mm:ss";
        // ler splits the row at " - " and fills the four pickers from both halves; escrever writes
        // Inicio and Fim back in the same format, so rows compare as text.
        auto ler = [&](const QString& texto) {
            const QStringList partes = texto.split(" - ");
            const QDateTime inicio = QDateTime::fromString(partes[0], formato);
            const QDateTime fim = QDateTime::fromString(partes[1], formato);
            return T_PICKERS_PERIODO{inicio.date(), inicio.time(), fim.date(), fim.time()};
        };
        auto escrever = [&](const T_PICKERS_PERIODO& p) {
            return p.Inicio().toString(formato) + " - " + p.Fim().toString(formato);
        };
        const QDateTime primeiro = QDateTime::fromString("10/03/2024 08:00:00", formato);
        const QDateTime ultimo = QDateTime::fromString("12/03/2024 18:30:00", formato);
        T_PICKERS_PERIODO p = ler(antes);
        bool resultado = false;
        // The date rules get both bounds, while each time rule gets only the bound on its own
        // side.
        if (regra == "inicioData") resultado = AjustarInicioData(p, primeiro, ultimo);
        if (regra == "fimData") resultado = AjustarFimData(p, primeiro, ultimo);
        if (regra == "inicioHora") resultado = AjustarInicioHora(p, primeiro);
        if (regra == "fimHora") resultado = AjustarFimHora(p, ultimo);
        QCOMPARE(escrever(p), depois);
        QCOMPARE(resultado, fora);
    }

    void limites_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("marcados");
        QTest::addColumn<QString>("wizard");
        QTest::addColumn<QString>("painel");
        const QString l16 = "msgTelaColeta_Lim16", l08 = "msgTelaColeta_Lim08";
        // clang-format off
        QTest::newRow("tabela 16") << int(VisualizacaoTabela) << 16 << "" << "";
        QTest::newRow("tabela 17") << int(VisualizacaoTabela) << 17 << l16 << l16;
        QTest::newRow("grafico 17") << int(VisualizacaoGrafico) << 17 << l16 << l16;
        QTest::newRow("relatorio 17") << int(VisualizacaoRelatorio) << 17 << l16 << l16;
        QTest::newRow("exportacao 8") << int(VisualizacaoExportacao) << 8 << "" << "";
        // Export's limit of 8 is checked only in the panel; the wizard gives no key for an export,
        // even at 17.
        QTest::newRow("exportacao 9") << int(VisualizacaoExportacao) << 9 << "" << l08;
        QTest::newRow("exportacao 17") << int(VisualizacaoExportacao) << 17 << "" << l08;
        // clang-format on
    }
    void limites() {
        QFETCH(int, tipo);
        QFETCH(int, marcados);
        QFETCH(QString, wizard);
        QFETCH(QString, painel);
        QCOMPARE(ChaveLimiteWizard(tipo, marcados), wizard);
        QCOMPARE(ChaveLimitePainel(tipo, marcados), painel);
    }

    void historico() {
        // Avancar stacks pages after the start page; Voltar pops back through them in reverse
        // order.
        CHistoricoPaginas h;
        h.Reiniciar(PaginaOrigem);
        for (int p : {int(PaginaLocalOrigem), int(PaginaSeriesOrigem), int(PaginaDestino)}) h.Avancar(p);
        QCOMPARE(h.Voltar(), int(PaginaSeriesOrigem));
        QCOMPARE(h.Voltar(), int(PaginaLocalOrigem));
        QCOMPARE(h.Voltar(), int(PaginaOrigem));
        // At the start page Voltar returns that page again, and the history keeps just it.
        QCOMPARE(h.Voltar(), int(PaginaOrigem));
        QCOMPARE(h.Paginas(), QVector<int>{PaginaOrigem});
    }
};

QTEST_MAIN(TesteRegrasColeta)
#include "tst_regrascoleta.moc"
