// Whether the export and report programs show a window and what it says, without a screen: the choice from
// the environment, the texts from a language file beside the program (the shipped one giving the built-in
// Portuguese), the language chosen, and what the window shows of each outcome.
#include "common/Arquivosteste.h"

#include "Janelaprograma.h"

#include "core/Arquivoini.h"
#include "core/Motivos.h"
#include "core/Stringutils.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {
// A language file whose MENSAGENS hold `mensagens`.
QByteArray ArquivoIdioma(const QByteArray& mensagens) {
    // The messages are inserted as given, without escaping, so callers pass ready XML with
    // entities such as &amp; written out; every file built here also carries a FORMS section
    // holding one FORM.
    return "<IDIOMA><MENSAGENS>" + mensagens + "</MENSAGENS><FORMS><FORM name=\"x\"/></FORMS></IDIOMA>";
}
}  // namespace

// m_dir is one temporary folder shared by every slot; slots keep their files apart by data tag
// (textosDoArquivo) or by subfolder (aplicado/, dados/).
class TstJanelaPrograma : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Runs after each test function and hands DefinirTextosMotivos an empty set, so reason texts a
    // language installed in one test (idiomaAplicado installs "is not there") are not in force
    // when the next one starts.
    void cleanup() { DefinirTextosMotivos({}); }

    // Columns in the order EscolherPlataformasJanela takes its four inputs inside braces; the
    // expected value is a semicolon-separated list, or empty when no window is to be shown.
    void plataformasDaJanela_data() {
        QTest::addColumn<QByteArray>("semJanela");
        QTest::addColumn<QByteArray>("plataforma");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("plataformas");  // empty: no window
        QTest::newRow("X11 desktop") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray()
                                     << QByteArray("xcb;offscreen");
        // With both an X display and a Wayland display, Wayland is tried first and xcb stays as
        // the next choice, offscreen last.
        QTest::newRow("Wayland session") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray("wayland-0")
                                         << QByteArray("wayland;xcb;offscreen");
        // Without an X display, xcb is dropped from the list rather than tried.
        QTest::newRow("Wayland alone") << QByteArray() << QByteArray() << QByteArray() << QByteArray("wayland-0")
                                       << QByteArray("wayland;offscreen");
        QTest::newRow("X11 by hand") << QByteArray() << QByteArray("xcb") << QByteArray(":0") << QByteArray()
                                     << QByteArray("xcb;offscreen");
        // Neither display present: an empty result, the program runs without a window.
        QTest::newRow("no display") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
        // Asking for xcb by hand does not produce a window when there is no display to open it on.
        QTest::newRow("X11 by hand, no display")
            << QByteArray() << QByteArray("xcb") << QByteArray() << QByteArray() << QByteArray();
        // A platform asked for by hand that is not xcb gives no window even with a display
        // present, for offscreen and vnc alike.
        QTest::newRow("off screen by hand")
            << QByteArray() << QByteArray("offscreen") << QByteArray(":0") << QByteArray() << QByteArray();
        QTest::newRow("remote protocol by hand")
            << QByteArray() << QByteArray("vnc") << QByteArray(":0") << QByteArray() << QByteArray();
        // The first input set wins over everything else: every other input is filled in and the
        // result is still empty.
        QTest::newRow("waited for, with a display")
            << QByteArray("1") << QByteArray("xcb") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray();
    }
    void plataformasDaJanela() {
        QFETCH(QByteArray, semJanela);
        QFETCH(QByteArray, plataforma);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, plataformas);
        QCOMPARE(EscolherPlataformasJanela({semJanela, plataforma, display, wayland}), plataformas);
    }

    // Each text the language file gives replaces its built-in one; a file that cannot be used leaves them all.
    void textosDoArquivo_data() {
        QTest::addColumn<QByteArray>("conteudo");  // "-": no file
        QTest::addColumn<bool>("lido");
        QTest::addColumn<QString>("gravado");  // T_textos_programa::Gravado afterwards
        QTest::addColumn<QString>("fechar");
        QTest::addColumn<QString>("erro");  // part of the reason
        // Built-in texts taken once, so rows that expect a text left alone compare against
        // whatever TextosProgramaPadrao holds.
        const QString gravado = TextosProgramaPadrao().Gravado;
        const QString fechar = TextosProgramaPadrao().Fechar;
        // The entity &amp;Close must come out as "&Close", so the caption is read as XML text, not
        // copied raw.
        QTest::newRow("two texts") << ArquivoIdioma(
                                          "<MSG name=\"msgProgGravado\"><CAPTION>Saved to:</CAPTION></MSG>"
                                          "<MSG name=\"msgProgFechar\"><CAPTION>&amp;Close</CAPTION></MSG>")
                                   << true << "Saved to:"
                                   << "&Close"
                                   << "";
        // An empty CAPTION keeps the built-in Gravado while Fechar is still replaced, and the load
        // still counts as read.
        QTest::newRow("one text, one empty") << ArquivoIdioma(
                                                    "<MSG name=\"msgProgGravado\"><CAPTION></CAPTION></MSG>"
                                                    "<MSG name=\"msgProgFechar\"><CAPTION>Cerrar</CAPTION></MSG>")
                                             << true << gravado << "Cerrar"
                                             << "";
        // A file with no MENSAGENS section is still read successfully; nothing in it replaces a
        // built-in text.
        QTest::newRow("no messages") << QByteArray("<IDIOMA><FORMS/></IDIOMA>") << true << gravado << fechar << "";
        QTest::newRow("missing") << QByteArray("-") << false << gravado << fechar << QString::fromUtf8("não existe");
        // XML cut off in the middle fails, and the reason carries the parser's position ("linha
        // 1").
        QTest::newRow("cut short") << QByteArray("<IDIOMA><MENSAGENS><MSG name=\"msgProgFechar\"><CAPTION>x") << false
                                   << gravado << fechar << "linha 1";
        // A comment before the root makes the file unusable; the valid msgProgFechar inside it is
        // not applied either, as the untouched fechar column shows.
        QTest::newRow("a comment beside the root")
            << "<!-- x -->" + ArquivoIdioma("<MSG name=\"msgProgFechar\"><CAPTION>x</CAPTION></MSG>") << false
            << gravado << fechar << "IDIOMA";
    }
    void textosDoArquivo() {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, lido);
        QFETCH(QString, gravado);
        QFETCH(QString, fechar);
        QFETCH(QString, erro);
        // Each row's file is named after its data tag; the "missing" row writes nothing, so its
        // path does not exist.
        const QString arquivo = m_dir.filePath(QStringLiteral("%1.LNG").arg(QTest::currentDataTag()));
        if (conteudo != "-") EscreverArquivo(arquivo, conteudo);
        // Loading starts from the built-in texts, so any member the file does not give keeps its
        // built-in value.
        T_textos_programa textos = TextosProgramaPadrao();
        QString motivo;
        QCOMPARE(CarregarTextosPrograma(arquivo, textos, &motivo), lido);
        QCOMPARE(textos.Gravado, gravado);
        QCOMPARE(textos.Fechar, fechar);
        // No file here gives Exportando, so it must come out equal to the built-in one in every
        // row.
        QCOMPARE(textos.Exportando, TextosProgramaPadrao().Exportando);
        // Only a failed load is checked for a reason, which must begin with the file's path and
        // contain the expected part.
        if (!lido) QVERIFY2(motivo.startsWith(arquivo) && motivo.contains(erro), qPrintable(motivo));
    }

    // The shipped language file gives every text, as built in.
    void arquivoPortuguesTemTodosOsTextos() {
        // lidos is default-constructed rather than taken from TextosProgramaPadrao, so the values
        // compared below come from loading the file.
        T_textos_programa lidos;
        QVERIFY(CarregarTextosPrograma(QStringLiteral(VELTRACORDO_BINARY_DIR "/PORTUGUESE.LNG"), lidos));
        const T_textos_programa padrao = TextosProgramaPadrao();
        // LinhasTextosPrograma pairs each key with a pointer to its member; a built-in text that
        // is empty fails here first, so two empty values can never pass the comparison as equal.
        for (const TTextoPrograma& linha : LinhasTextosPrograma()) {
            QVERIFY2(!(padrao.*linha.Membro).isEmpty(), linha.Chave);
            QCOMPARE(lidos.*linha.Membro, padrao.*linha.Membro);
        }
    }

    // The language of a run speaks in the window's texts and in every reason a failure is told with from then
    // on; a file that cannot be used brings the built-in ones back, and is named with the program.
    void idiomaAplicado() {
        // The trailing slash matters: pasta is joined directly with "NENHUMA.LNG" in the expected
        // error below.
        const QString pasta = m_dir.filePath(QStringLiteral("aplicado/"));
        QVERIFY(QDir().mkpath(pasta));
        // The file replaces one window text (Gravado) and one reason text (msgMotivoAusente), so
        // both paths of the language can be observed.
        EscreverArquivo(pasta + "OUTRA.LNG",
                        ArquivoIdioma("<MSG name=\"msgProgGravado\"><CAPTION>Saved to:</CAPTION></MSG>"
                                      "<MSG name=\"msgMotivoAusente\"><CAPTION>is not there"
                                      "</CAPTION></MSG>"));
        // A failed export whose system error is ENOENT on the folder /h/x; Erro is left empty.
        const T_resultado_programa semPasta{SituacaoPrograma::Falhou, "/h/x/d.pdf", "", {"/h/x", ENOENT}};
        // erro is preset to "x" so the comparison below shows that a successful load clears it.
        QString erro = "x";
        const T_textos_programa textos = AplicarIdiomaPrograma(PROGRAMA_EXPORTACAO, "OUTRA", pasta, pasta, &erro);
        QCOMPARE(erro, QString());
        QCOMPARE(textos.Gravado, QString("Saved to:"));
        // The folder's reason comes out in the applied language's words, so applying the language
        // reached the failure reasons, not only the window texts.
        QCOMPARE(DescreverResultado(PROGRAMA_EXPORTACAO, semPasta, textos).Detalhe, QString("/h/x: is not there"));

        // A missing language file: erro names the program, then the file path and its reason, and
        // the texts returned are the built-in ones.
        const T_textos_programa padrao = AplicarIdiomaPrograma(PROGRAMA_EXPORTACAO, "NENHUMA", pasta, pasta, &erro);
        QCOMPARE(erro, "Quenvaro: " + pasta + QString::fromUtf8("NENHUMA.LNG: não existe"));
        QCOMPARE(padrao.Gravado, TextosProgramaPadrao().Gravado);
        // After the failed load the reason is back in the built-in Portuguese, so the fallback
        // also restores reason texts.
        QCOMPARE(DescreverResultado(PROGRAMA_EXPORTACAO, semPasta, padrao).Detalhe,
                 QString::fromUtf8("/h/x: não existe"));
        // A name holding a path is rejected as a name, not looked up; the error starts with the
        // report program's name.
        AplicarIdiomaPrograma(PROGRAMA_RELATORIO, "../OUTRA", pasta, pasta, &erro);
        QCOMPARE(erro, QString::fromUtf8("Pellandra: ../OUTRA: não é um nome de idioma"));
    }

    void idiomaEscolhido() {
        const QString pasta = m_dir.filePath(QStringLiteral("dados/"));
        QVERIFY(QDir().mkpath(pasta));
        // No name given and no preference written: PORTUGUESE.
        QCOMPARE(EscolherIdiomaPrograma(QString(), pasta), QString("PORTUGUESE"));
        QVERIFY(CArquivoIni::EscreverValor(CaminhoPreferencias(pasta), SEC_IDIOMA, KEY_IDIOMA, "ENGLISH"));
        QCOMPARE(EscolherIdiomaPrograma(QString(), pasta), QString("ENGLISH"));
        // A name given directly wins over the one saved in the preferences.
        QCOMPARE(EscolherIdiomaPrograma("SPANISH", pasta), QString("SPANISH"));
        QCOMPARE(CaminhoIdiomaPrograma("/opt/v", "SPANISH"), QString("/opt/v/SPANISH.LNG"));
        // Names with "..", "/" or "\\" produce an empty path instead of one leading out of the
        // folder.
        for (const char* nome : {"../SPANISH", "a/b", "a\\b"})
            QCOMPARE(CaminhoIdiomaPrograma("/opt/v", nome), QString());
    }

    void quadros_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("arquivoSistema");
        QTest::addColumn<int>("codigoSistema");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("detalhe");
        QTest::addColumn<QString>("linhaErro");
        const T_textos_programa t = TextosProgramaPadrao();
        // The SituacaoPrograma values are passed as int because the data columns are declared int.
        const int gravado = int(SituacaoPrograma::Gravado), falhou = int(SituacaoPrograma::Falhou),
                  nada = int(SituacaoPrograma::NadaAGravar);
        // A document written: the detail shows its path and there is no error line (empty
        // linhaErro).
        QTest::newRow("export written") << "Quenvaro" << gravado << "/h/d.pdf"
                                        << ""
                                        << "" << 0 << t.TituloExportacao << t.Gravado << "/h/d.pdf"
                                        << "";
        QTest::newRow("report written") << "Pellandra" << gravado << "/h/r.pdf"
                                        << ""
                                        << "" << 0 << t.TituloRelatorio << t.Gravado << "/h/r.pdf"
                                        << "";
        // A reason of the system's about the file it concerns (the folder, not the document); standard error
        // keeps the whole line, in the same words.
        const QString semPermissao = QString::fromUtf8("permissão negada"), ausente = QString::fromUtf8("não existe");
        QTest::newRow("export failed, permission")
            << "Quenvaro" << falhou << "/h/d.pdf"
            << "/h/d.pdf: " + semPermissao << "/h/d.pdf" << EACCES << t.TituloExportacao << t.FalhouExportacao
            << "/h/d.pdf: " + semPermissao << "Quenvaro: /h/d.pdf: " + semPermissao;
        QTest::newRow("report failed, disk full")
            << "Pellandra" << falhou << "/h/r.pdf" << QString::fromUtf8("/h/r.pdf: não há espaço livre no disco")
            << "/h/r.pdf" << ENOSPC << t.TituloRelatorio << t.FalhouRelatorio
            << QString::fromUtf8("/h/r.pdf: não há espaço livre no disco")
            << QString::fromUtf8("Pellandra: /h/r.pdf: não há espaço livre no disco");
        // The folder missing: the window's detail keeps only the folder and its reason ("/h/x: não
        // existe"), while the error line keeps the document's path in front.
        QTest::newRow("export failed, the folder missing")
            << "Quenvaro" << falhou << "/h/x/d.pdf"
            << "/h/x/d.pdf: /h/x: " + ausente << "/h/x" << ENOENT << t.TituloExportacao << t.FalhouExportacao
            << "/h/x: " + ausente << "Quenvaro: /h/x/d.pdf: /h/x: " + ausente;
        // A reason the table has no words for in the system's own.
        QTest::newRow("export failed, cross-device")
            << "Quenvaro" << falhou << "/h/d.pdf"
            << "/h/d.pdf: " + QString::fromLocal8Bit(std::strerror(EXDEV)) << "/h/d.pdf" << EXDEV << t.TituloExportacao
            << t.FalhouExportacao << "/h/d.pdf: " + QString::fromLocal8Bit(std::strerror(EXDEV))
            << "Quenvaro: /h/d.pdf: " + QString::fromLocal8Bit(std::strerror(EXDEV));
        // A failure with no document, no error and no system code still shows a detail, the
        // built-in "falha inesperada".
        QTest::newRow("report failed, no reason")
            << "Pellandra" << falhou << ""
            << ""
            << "" << 0 << t.TituloRelatorio << t.FalhouRelatorio << "falha inesperada"
            << "Pellandra: falha inesperada";
        // Nothing to export: the window shows no detail, while the reason still goes to the error
        // line.
        QTest::newRow("nothing to export")
            << "Quenvaro" << nada << "" << QString::fromUtf8("x.pref: falta a seção SEC_EXPORT") << "" << 0
            << t.TituloExportacao << t.NadaExportar << ""
            << QString::fromUtf8("Quenvaro: x.pref: falta a seção SEC_EXPORT");
        QTest::newRow("nothing to report") << "Pellandra" << nada << ""
                                           << "x.rpf: falta a chave Destino"
                                           << "" << 0 << t.TituloRelatorio << t.NadaRelatar << ""
                                           << "Pellandra: x.rpf: falta a chave Destino";
        // A name that would turn the line around shows as written.
        QTest::newRow("path with an override")
            << "Quenvaro" << gravado << QString::fromUtf16(u"/h/a\u202Efdp.exe") << ""
            << "" << 0 << t.TituloExportacao << t.Gravado << "/h/a\\u202Efdp.exe"
            << "";
        // The escape applies to the system file in the window's detail; the error line keeps the
        // raw character.
        QTest::newRow("file with an override, permission")
            << "Quenvaro" << falhou << "/h/d.pdf" << QString::fromUtf16(u"/h/a\u202E: ") + semPermissao
            << QString::fromUtf16(u"/h/a\u202E") << EPERM << t.TituloExportacao << t.FalhouExportacao
            << "/h/a\\u202E: " + semPermissao << QString::fromUtf16(u"Quenvaro: /h/a\u202E: ") + semPermissao;
    }
    void quadros() {
        QFETCH(QString, programa);
        QFETCH(int, situacao);
        QFETCH(QString, documento);
        QFETCH(QString, erro);
        QFETCH(QString, arquivoSistema);
        QFETCH(int, codigoSistema);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(QString, detalhe);
        QFETCH(QString, linhaErro);
        // The data column names the program by its name; it is mapped to the constant the
        // functions take.
        const QLatin1String nome = programa == "Quenvaro" ? PROGRAMA_EXPORTACAO : PROGRAMA_RELATORIO;
        const T_textos_programa textos = TextosProgramaPadrao();
        // The frame shown while running has the same title as the result frame, shows Exportando
        // or Relatando, and is not marked finished.
        const T_quadro_programa andamento = DescreverAndamento(nome, textos);
        QCOMPARE(andamento.Titulo, titulo);
        QCOMPARE(andamento.Situacao, nome == PROGRAMA_EXPORTACAO ? textos.Exportando : textos.Relatando);
        QVERIFY(!andamento.Concluido);

        // Aggregate order: situation, document, error text, then the system file and errno.
        const T_resultado_programa resultado{
            SituacaoPrograma(situacao), documento, erro, {arquivoSistema, codigoSistema}};
        const T_quadro_programa quadro = DescreverResultado(nome, resultado, textos);
        QCOMPARE(quadro.Titulo, titulo);
        QCOMPARE(quadro.Situacao, texto);
        QCOMPARE(quadro.Detalhe, detalhe);
        QVERIFY(quadro.Concluido);
        // No text in these rows reaches TamanhoMaximoTextoJanela, so no detail is marked as cut.
        QVERIFY(!quadro.DetalheCortado);
        QCOMPARE(LinhaErroPrograma(nome, resultado), linhaErro);
        // With a window shown, the error line equals the one without a window whenever the detail
        // was not cut.
        QCOMPARE(LinhaProgramaComJanela(nome, resultado, quadro, textos), linhaErro);
    }

    // Whatever the hand-over or a language file brings, the window shows at most TamanhoMaximoTextoJanela
    // characters of a text: its start, "…" and its end (a path's file and the reason); never half a surrogate
    // pair. A document written whose path the window cut is named whole on standard error.
    void textosLimitados_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cortado");
        // Exactly TamanhoMaximoTextoJanela characters: the longest text left whole.
        const QString a(TamanhoMaximoTextoJanela, u'a');
        QTest::newRow("short") << QStringLiteral("/h/d.pdf") << false;
        QTest::newRow("at the bound") << a << false;
        QTest::newRow("one past") << a + u'b' << true;
        QTest::newRow("a million") << QStringLiteral("/h/") + QString(1000000, u'x') + QStringLiteral(".pdf") << true;
        // Emoji (surrogate pairs) where the cut falls: a pair split before the mark, and after it.
        const QString pares = QString::fromUtf16(u"\U0001F600").repeated(3000);
        QTest::newRow("pairs") << pares << true;
        // One letter on each side shifts every pair by one unit, so the cut meets the other half
        // of a pair than in the row above.
        QTest::newRow("pairs, a letter either side") << u'a' + pares + u'b' << true;
    }
    void textosLimitados() {
        QFETCH(QString, texto);
        QFETCH(bool, cortado);
        // The flag starts as the opposite of the expected value, so a function that never sets it
        // fails.
        bool foiCortado = !cortado;
        const QString limitado = LimitarTextoJanela(texto, &foiCortado);
        QCOMPARE(foiCortado, cortado);
        QVERIFY(limitado.size() <= TamanhoMaximoTextoJanela);
        if (!cortado) {
            QCOMPARE(limitado, texto);
            return;
        }
        // Up to two units under the bound are allowed, room to step back from a surrogate pair on
        // each side of the mark.
        QVERIFY(limitado.size() >= TamanhoMaximoTextoJanela - 2);
        // "…" is a single UTF-16 unit, so what lies before it is the kept start and what follows
        // is the kept end.
        const qsizetype marca = limitado.indexOf(u'…');
        QVERIFY(marca > 0);
        QVERIFY(texto.startsWith(limitado.left(marca)));
        QVERIFY(texto.endsWith(limitado.mid(marca + 1)));
        QVERIFY(limitado.mid(marca + 1).size() > marca);  // more of the end than of the start
        // Fails if a cut left half of a surrogate pair on either side of the mark.
        QVERIFY(limitado.isValidUtf16());

        // Through the window's frames: the document's path and a failure's reason alike.
        const T_textos_programa textos = TextosProgramaPadrao();
        // A written document whose path is the whole, possibly huge, text.
        const T_resultado_programa gravado{SituacaoPrograma::Gravado, texto, {}, {}};
        const T_quadro_programa quadro = DescreverResultado(PROGRAMA_EXPORTACAO, gravado, textos);
        // The detail is the cut text passed through EscaparCaracteresOcultos: cutting comes first,
        // escaping after.
        QCOMPARE(quadro.Detalhe, EscaparCaracteresOcultos(limitado));
        QVERIFY(quadro.DetalheCortado);
        // Because the window cut the path, the line on standard error names the written document
        // in full.
        QCOMPARE(LinhaProgramaComJanela(PROGRAMA_EXPORTACAO, gravado, quadro, textos),
                 "Quenvaro: " + textos.Gravado + u' ' + texto);
        const QString longo = QString::fromUtf8(": o nome é longo demais");
        // ENAMETOOLONG on the long path itself, with the reason appended after it in Erro.
        const T_resultado_programa falhou{SituacaoPrograma::Falhou, texto, texto + longo, {texto, ENAMETOOLONG}};
        const T_quadro_programa falha = DescreverResultado(PROGRAMA_EXPORTACAO, falhou, textos);
        QVERIFY(falha.Detalhe.size() <= TamanhoMaximoTextoJanela);
        // The cut keeps the end of the detail, so the reason survives while the long path loses
        // its middle.
        QVERIFY(falha.Detalhe.endsWith(longo));
        // A failure's line on standard error is the program's name and the whole Erro, uncut.
        QCOMPARE(LinhaProgramaComJanela(PROGRAMA_EXPORTACAO, falhou, falha, textos), "Quenvaro: " + falhou.Erro);
    }
};

// A QCoreApplication main: nothing here opens a window or needs a display.
QTEST_GUILESS_MAIN(TstJanelaPrograma)
#include "tst_janelaprograma.moc"
