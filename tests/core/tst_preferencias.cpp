#include "common/Ambienteteste.h"
#include "common/Limitetamanho.h"
#include "common/Processoteste.h"
#include "common/Sempoderarquivos.h"
#include "core/Arquivoini.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Gravacaosegura.h"
#include "core/Utils.h"

#include <QScopeGuard>
#include <QtTest>

#include <cerrno>
#include <cstdio>

#include <sys/file.h>
#include <unistd.h>

namespace {
QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
QStringList conteudoPasta(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The child's work: one value written into the preferences of `pasta`; 0 when written, else 1 with the
// reason on standard error.
int DefinirIdioma(const QString& pasta, const QString& idioma) {
    QString erro;
    if (CArquivoIni::EscreverValor(pasta + ARQUIVO_PREFERENCIAS, SEC_IDIOMA, KEY_IDIOMA, idioma, &erro)) return 0;
    std::fputs(erro.toLocal8Bit().constData(), stderr);
    return 1;
}
}  // namespace

class TstPreferencias : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    QString m_pasta;  // a fresh data folder per test, ending with "/"

    void definirRecentes(CGerenciadorPreferencias& p, const QStringList& vagas) {
        for (int i = 1; i <= NUM_RECENTES; ++i) p.DefinirPreferencia(SEC_RECENTES, ChaveRecente(i), vagas.value(i - 1));
    }

private slots:
    void init() {
        static int n = 0;
        m_pasta = m_ambiente.caminho(QString("dados%1/").arg(++n));
        QVERIFY(QDir().mkpath(m_pasta));
    }

    void arquivoPadrao() {
        CGerenciadorPreferencias p(m_pasta);
        QCOMPARE(p.ObterCaminhoArquivo(), m_pasta + "Kolvanta2.pref");
        const QByteArray esperado =
            "[SEC_APLICACAO]\n"
            "KEY_DIRETORIO=" +
            m_pasta.toUtf8() +
            "\n"
            "[SEC_RECENTES]\n"
            "KEY_RECENTE_1=\n"
            "KEY_RECENTE_2=\n"
            "KEY_RECENTE_3=\n"
            "KEY_RECENTE_4=\n"
            "KEY_RECENTE_5=\n";
        QCOMPARE(ler(p.ObterCaminhoArquivo()), esperado);
        QCOMPARE(p.ObterPreferencia(SEC_APLICACAO, KEY_DIRETORIO), m_pasta);
        QCOMPARE(p.ObterPreferencia(SEC_RECENTES, ChaveRecente(1)), QString());
        QCOMPARE(p.ObterPreferencia(SEC_IDIOMA, KEY_IDIOMA), QString());
        QCOMPARE(p.ObterPreferencia(SEC_APLICACAO, KEY_IDIOMA), QString());

        // An existing file is kept as it is.
        QVERIFY(p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "ENGLISH"));
        const QByteArray antes = ler(p.ObterCaminhoArquivo());
        CGerenciadorPreferencias outro(m_pasta);
        QCOMPARE(ler(p.ObterCaminhoArquivo()), antes);
        QCOMPARE(outro.ObterPreferencia(SEC_IDIOMA, KEY_IDIOMA), QString("ENGLISH"));
    }

    // Each call opens the file: a change from outside is seen at once, and layout and order are kept.
    void leituraEEscritaDiretas() {
        CGerenciadorPreferencias p(m_pasta);
        QVERIFY(p.DefinirPreferenciaBooleana(SEC_EXPORT, KEY_INCLUIMILI, true));
        QVERIFY(p.DefinirPreferenciaBooleana(SEC_EXPORT, KEY_SEPARACOLUNA, false));
        QVERIFY(p.DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION, "2"));
        QVERIFY(p.DefinirPreferencia(SEC_EXPORT, KEY_INCLUIMILI, "0"));
        QCOMPARE(p.ObterPreferencia(SEC_EXPORT, KEY_INCLUIMILI), QString("0"));
        QCOMPARE(p.ObterPreferencia(SEC_EXPORT, KEY_SEPARACOLUNA), QString("0"));
        const QByteArray conteudo = ler(p.ObterCaminhoArquivo());
        QVERIFY(
            conteudo.endsWith("[SEC_EXPORT]\nKEY_INCLUIMILI=0\nKEY_SEPARACOLUNA=0\n"
                              "[SEC_PREFERENCIAS_ACAO]\nKEY_ACTION=2\n"));

        QFile f(p.ObterCaminhoArquivo());
        QVERIFY(f.open(QIODevice::Append));
        f.write("[SEC_COLETA]\nKEY_NOMEPASTA=/tmp/coletas\n");
        f.close();
        QCOMPARE(p.ObterPreferencia(SEC_COLETA, KEY_NOMEPASTA), QString("/tmp/coletas"));
    }

    void arquivoApagadoDeFora() {
        CGerenciadorPreferencias p(m_pasta);
        QVERIFY(QFile::remove(p.ObterCaminhoArquivo()));
        QCOMPARE(p.ObterPreferencia(SEC_APLICACAO, KEY_DIRETORIO), QString());
        QVERIFY(!QFile::exists(p.ObterCaminhoArquivo()));
        QVERIFY(p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "PORTUGUESE"));
        QCOMPARE(ler(p.ObterCaminhoArquivo()), QByteArray("[SEC_IDIOMA]\nKEY_IDIOMA=PORTUGUESE\n"));
    }

    void pastaDeDadosAusente() {
        const QString ausente = m_pasta + "nao-existe/";
        CGerenciadorPreferencias p(ausente);
        QVERIFY(!QFile::exists(p.ObterCaminhoArquivo()));
        QCOMPARE(p.ObterPreferencia(SEC_APLICACAO, KEY_DIRETORIO), QString());
        QVERIFY(!p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "PORTUGUESE"));
        QVERIFY(!QFile::exists(p.ObterCaminhoArquivo()));
        QVERIFY(!QDir(ausente).exists());
    }

    void arquivoRecente_data() {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QStringList>("depois");
        const QString a = "/c/a.KVZ", b = "/c/b.KVZ", c = "/c/c.KVZ", d = "/c/d.KVZ", e = "/c/e.KVZ", f = "/c/f.KVZ";
        QTest::newRow("empty list") << QStringList{"", "", "", "", ""} << a << QStringList{a, "", "", "", ""};
        QTest::newRow("after two") << QStringList{a, b, "", "", ""} << c << QStringList{a, b, c, "", ""};
        QTest::newRow("already in slot 3") << QStringList{a, b, c, "", ""} << c << QStringList{a, b, c, "", ""};
        QTest::newRow("other letter case")
            << QStringList{a, b, c, "", ""} << "/c/C.KVZ" << QStringList{a, b, c, "/c/C.KVZ", ""};
        QTest::newRow("full: oldest dropped") << QStringList{a, b, c, d, e} << f << QStringList{b, c, d, e, f};
        QTest::newRow("gap closes") << QStringList{a, "", c, d, e} << f << QStringList{a, c, d, e, f};
        QTest::newRow("empty path") << QStringList{a, "", "", "", ""} << "" << QStringList{a, "", "", "", ""};
        // A path the file cannot hold as it is would come back as another path (its blanks gone) or not at
        // all (a line break): it is left out, the list as it was.
        QTest::newRow("blank at the end") << QStringList{a, b, "", "", ""} << a + " " << QStringList{a, b, "", "", ""};
        QTest::newRow("form feed at the start")
            << QStringList{a, "", "", "", ""} << "\f/c/x.KVZ" << QStringList{a, "", "", "", ""};
        QTest::newRow("line break, full list")
            << QStringList{a, b, c, d, e} << "/c/a\nb.KVZ" << QStringList{a, b, c, d, e};
    }
    void arquivoRecente() {
        QFETCH(QStringList, antes);
        QFETCH(QString, caminho);
        QFETCH(QStringList, depois);
        CGerenciadorPreferencias p(m_pasta);
        definirRecentes(p, antes);
        AdicionarArquivoRecente(p, caminho);
        QCOMPARE(ObterArquivosRecentes(p), depois);
    }

    // A slot of a damaged file that holds what no slot can be written with (a NUL) is no path: the list
    // closes up over it instead of keeping a slot it cannot rewrite, which left one path in two slots.
    void arquivoRecenteSobreVagaIlegivel() {
        CGerenciadorPreferencias p(m_pasta);
        QFile arquivo(p.ObterCaminhoArquivo());
        QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const char conteudo[] = "[SEC_RECENTES]\nKEY_RECENTE_2=/c/a.KVZ\nKEY_RECENTE_4=/c/b\0.KVZ\n";
        arquivo.write(conteudo, sizeof conteudo - 1);
        arquivo.close();
        AdicionarArquivoRecente(p, "/c/c.KVZ");
        QCOMPARE(ObterArquivosRecentes(p), (QStringList{"/c/a.KVZ", "/c/c.KVZ", "", "", ""}));
    }

    // "Open the last configuration" takes the highest filled slot: it must always be the newest file.
    void maisNovoSempreNoTopo() {
        CGerenciadorPreferencias p(m_pasta);
        QCOMPARE(ObterArquivoRecenteMaisNovo(p), QString());
        QStringList abertos;
        for (int i = 1; i <= 8; ++i) {
            const QString arquivo = QString("/home/tecnico/config%1.KVZ").arg(i);
            abertos << arquivo;
            AdicionarArquivoRecente(p, arquivo);
            QCOMPARE(ObterArquivoRecenteMaisNovo(p), arquivo);
        }
        QCOMPARE(ObterArquivosRecentes(p), abertos.mid(3));
        // The list keeps its place in the file.
        QVERIFY(ler(p.ObterCaminhoArquivo()).startsWith("[SEC_APLICACAO]\nKEY_DIRETORIO="));
    }

    void pastaGravavel() {
        const QString pasta = m_pasta + "destino";
        QVERIFY(QDir().mkpath(pasta));
        // A file of the user's with the name a fixed-name test would have used must survive.
        QFile usuario(pasta + "/Config.KVZ.Test");
        QVERIFY(usuario.open(QIODevice::WriteOnly));
        usuario.write("do usuario");
        usuario.close();
        const QStringList antes = conteudoPasta(pasta);

        QVERIFY(VerificarPastaGravavel(pasta + "/Config.KVZ"));
        QVERIFY(VerificarPastaGravavel(pasta + "/test.test"));
        QCOMPARE(conteudoPasta(pasta), antes);
        QCOMPARE(ler(pasta + "/Config.KVZ.Test"), QByteArray("do usuario"));

        // Each refusal with the system's reason, which the user is told: a missing folder, a file in its place,
        // no permission (even for the superuser), a file that may not grow (as a full disk is met).
        int erro = -1;
        QVERIFY(VerificarPastaGravavel(pasta + "/Config.KVZ", &erro));
        QCOMPARE(erro, 0);
        QVERIFY(!VerificarPastaGravavel(m_pasta + "nao-existe/Config.KVZ", &erro));
        QCOMPARE(erro, ENOENT);
        QVERIFY(!QDir(m_pasta + "nao-existe").exists());
        QVERIFY(!VerificarPastaGravavel(pasta + "/Config.KVZ.Test/Config.KVZ", &erro));  // "folder" is a file
        QCOMPARE(erro, ENOTDIR);
        {
            CLimiteTamanhoArquivo cheio(0);
            QVERIFY(cheio.Ativo());
            QVERIFY(!VerificarPastaGravavel(pasta + "/Config.KVZ", &erro));
        }
        QCOMPARE(erro, EFBIG);
        QCOMPARE(conteudoPasta(pasta), antes);
        QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
        {
            CSemPoderSobreArquivos semPoder;
            if (semPoder.Ativo() || ::geteuid() != 0) {
                QVERIFY(!VerificarPastaGravavel(pasta + "/Config.KVZ", &erro));
                QCOMPARE(erro, EACCES);
            }
        }
        QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        const QString atual = QDir::currentPath();
        QVERIFY(QDir::setCurrent(pasta));
        QVERIFY(VerificarPastaGravavel(QString()));
        QVERIFY(QDir::setCurrent(atual));
        QCOMPARE(conteudoPasta(pasta), antes);
    }

    // A full disk never costs the settings: a value already there is not written again (a start of the
    // program re-sets several), and a new one that cannot be written leaves the file as it was, not empty.
    void discoCheio() {
        CGerenciadorPreferencias p(m_pasta);
        QVERIFY(p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "ENGLISH"));
        const QByteArray antes = ler(p.ObterCaminhoArquivo());
        {
            CLimiteTamanhoArquivo cheio{0};
            QVERIFY(cheio.Ativo());
            QVERIFY(p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "ENGLISH"));
            QCOMPARE(ler(p.ObterCaminhoArquivo()), antes);
            QVERIFY(!p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "SPANISH"));
            QCOMPARE(ler(p.ObterCaminhoArquivo()), antes);
            QVERIFY(!p.DefinirPreferencia(SEC_EXPORT, KEY_DIRETORIO, "/h"));
            QCOMPARE(ler(p.ObterCaminhoArquivo()), antes);
        }
        QCOMPARE(conteudoPasta(m_pasta), QStringList{ARQUIVO_PREFERENCIAS});
        QVERIFY(p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "SPANISH"));
        QCOMPARE(p.ObterPreferencia(SEC_IDIOMA, KEY_IDIOMA), QString("SPANISH"));
    }

    // A save that fails is told once, with the file and why, not once per key: the rest of one dialog's
    // keys, failing alike, say nothing more until a save goes through. A value the file cannot hold is told
    // too; a value already there is no save and tells nothing.
    void avisoDeGravacaoUmaVez() {
        CGerenciadorPreferencias p(m_pasta);
        QStringList avisos;
        p.DefinirAviso([&](TFalhaPreferencias falha, const QString& detalhe) {
            avisos << QString("%1 %2").arg(falha == TFalhaPreferencias::Gravacao ? "G" : "L", detalhe);
        });
        QVERIFY(p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHPORTA, "502"));
        const QString arquivo = p.ObterCaminhoArquivo();
        {
            CLimiteTamanhoArquivo cheio{0};
            QVERIFY(cheio.Ativo());
            QVERIFY(p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHPORTA, "502"));
            QVERIFY(!p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHENDIP, "127.0.0.1"));
            QVERIFY(!p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHPORTA, "503"));
            QVERIFY(!p.DefinirPreferenciaBooleana(SEC_INTERFACEETH, KEY_ETHHABILITADO, true));
            QCOMPARE(avisos,
                     QStringList{"G " + arquivo +
                                 QString::fromUtf8(": o arquivo ficaria maior que o sistema de arquivos permite")});
        }
        // A save that went through ends it: the same failure afterwards is told again.
        QVERIFY(p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHPORTA, "503"));
        {
            CLimiteTamanhoArquivo cheio{0};
            QVERIFY(!p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHENDIP, "127.0.0.1"));
        }
        QVERIFY(!p.DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, "/a\nb"));
        QCOMPARE(
            avisos,
            (QStringList{
                "G " + arquivo + QString::fromUtf8(": o arquivo ficaria maior que o sistema de arquivos permite"),
                "G " + arquivo + QString::fromUtf8(": o arquivo ficaria maior que o sistema de arquivos permite"),
                "G " + arquivo + QString::fromUtf8(": [SEC_COLETA] KEY_NOMEPASTA: o valor tem uma quebra de linha")}));
    }

    // A preferences file the user or another program wrote with bytes that are no UTF-8 text: their lines
    // keep their bytes through every save, and such a value reads as not set, told once with its key (a
    // caller that says it itself is told instead), until the program writes the key anew.
    void valorQueNaoETexto() {
        CGerenciadorPreferencias p(m_pasta);
        const QByteArray latin1 =
            "; c\xf3pia do escrit\xf3rio\n[SEC_EXPORT]\nKEY_DIRETORIO=/home/jo\xe3o/exporta\xe7\xf5"
            "es\n";
        QFile arquivo(p.ObterCaminhoArquivo());
        QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(latin1);
        arquivo.close();
        QStringList avisos;
        p.DefinirAviso([&](TFalhaPreferencias falha, const QString& detalhe) {
            avisos << QString("%1 %2").arg(falha == TFalhaPreferencias::Gravacao ? "G" : "L", detalhe);
        });
        const QString erro = p.ObterCaminhoArquivo() + ": [SEC_EXPORT] KEY_DIRETORIO não é um texto UTF-8";

        QString dito = "x";
        QCOMPARE(p.ObterPreferencia(SEC_EXPORT, KEY_DIRETORIO, &dito), QString());
        QCOMPARE(dito, erro);
        QVERIFY(avisos.isEmpty());
        QCOMPARE(p.ObterPreferencia(SEC_EXPORT, KEY_DIRETORIO), QString());
        QCOMPARE(p.ObterPreferencia(SEC_EXPORT, KEY_DIRETORIO), QString());
        QCOMPARE(avisos, QStringList{"L " + erro});

        QVERIFY(p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "PORTUGUESE"));
        QCOMPARE(ler(p.ObterCaminhoArquivo()), latin1 + "[SEC_IDIOMA]\nKEY_IDIOMA=PORTUGUESE\n");
        QCOMPARE(p.ObterPreferencia(SEC_IDIOMA, KEY_IDIOMA, &dito), QString("PORTUGUESE"));
        QCOMPARE(dito, QString());
        // Defining it as empty is a change, not a value already there.
        QVERIFY(p.DefinirPreferencia(SEC_EXPORT, KEY_DIRETORIO, ""));
        QVERIFY(!ler(p.ObterCaminhoArquivo()).contains("exporta"));
        QVERIFY(p.DefinirPreferencia(SEC_EXPORT, KEY_DIRETORIO, "/home/joao"));
        QCOMPARE(p.ObterPreferencia(SEC_EXPORT, KEY_DIRETORIO), QString("/home/joao"));
        QCOMPARE(avisos.size(), 1);
    }

    void pastaSomenteLeitura() {
        if (::geteuid() == 0) QSKIP("file permissions do not bind the superuser");
        const QString pasta = m_pasta + "protegida";
        QVERIFY(QDir().mkpath(pasta));
        QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!VerificarPastaGravavel(pasta + "/Config.KVZ"));
        CGerenciadorPreferencias p(pasta + "/");
        QVERIFY(!QFile::exists(p.ObterCaminhoArquivo()));
        QVERIFY(!p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "X"));
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(conteudoPasta(pasta).isEmpty());
    }

    // A folder that takes no new file (the replacement beside the file) while the file itself may be
    // written: the save is refused with the system's reason and the file keeps what it held. It is never
    // written in place, where a crash half-way would leave it cut short. The save runs in a child bound by
    // file permissions, as any user is, even when the test runs as the superuser.
    void pastaQueRecusaOTemporario() {
        CGerenciadorPreferencias p(m_pasta);
        QVERIFY(p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "ENGLISH"));
        const QString arquivo = p.ObterCaminhoArquivo();
        const QByteArray antes = ler(arquivo);
        QVERIFY(QFile::setPermissions(m_pasta, QFile::ReadOwner | QFile::ExeOwner));
        const auto reabrir = qScopeGuard(
            [&] { QFile::setPermissions(m_pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        const QStringList comando =
            ComandoSemPoderSobreArquivos(QCoreApplication::applicationFilePath(), {"--definir-idioma", m_pasta, "X"});
        if (comando.isEmpty()) QSKIP("no way to run the save bound by file permissions (setpriv)");
        const T_processo r = RodarProcesso(comando.first(), comando.mid(1));
        QCOMPARE(r.codigo, 1);
        QCOMPARE(QString::fromLocal8Bit(r.erros), arquivo + ": permissão negada");
        QCOMPARE(ler(arquivo), antes);
        QCOMPARE(conteudoPasta(m_pasta), QStringList{ARQUIVO_PREFERENCIAS});
    }

    // A save killed before its end leaves its own file beside the file ("NAME.parcial-" and six letters or
    // digits): the next save of the file removes it. One whose save still runs (its lock held), a name of
    // another form or another file's, a folder or a link stays.
    void sobrasDeGravacaoRemovidas() {
        CGerenciadorPreferencias p(m_pasta);
        const QString nome = ARQUIVO_PREFERENCIAS;
        const QString parcial = CGravacaoSegura::ObterPrefixoParcial(nome);
        const QStringList sobras = {parcial + "rccSc1", parcial + "QWERTY", parcial + "000000"};
        const QStringList ficam = {nome + ".antigo",         nome + ".rccScY",   parcial + "rccSc",
                                   parcial + "rccScYZ",      parcial + "rcc-c1", "Kolvanta.pref.parcial-rccSc1",
                                   nome + "-parcial-rccSc1", parcial + "emUsoX"};
        for (const QString& n : sobras + ficam) {
            QFile f(m_pasta + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir().mkdir(m_pasta + parcial + "PaStAs"));
        QVERIFY(QFile::link(m_pasta + nome + ".antigo", m_pasta + parcial + "lInKaD"));
        // Another save of the same file, under way.
        QFile emUso(m_pasta + parcial + "emUsoX");
        QVERIFY(emUso.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(emUso.handle(), LOCK_EX), 0);

        QVERIFY(p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "ENGLISH"));
        QStringList esperado = ficam + QStringList{nome, parcial + "PaStAs", parcial + "lInKaD"};
        QStringList restantes = conteudoPasta(m_pasta);
        esperado.sort();
        restantes.sort();
        QCOMPARE(restantes, esperado);
    }

    // A save puts its own file on the disk before it takes the file's place, and the folder after, so that
    // neither the contents nor the new name are lost to a power cut.
    void gravacaoNoDiscoAntesEDepoisDaTroca() {
        CGerenciadorPreferencias p(m_pasta);
        const QString arquivo = p.ObterCaminhoArquivo();
        const QByteArray antes = ler(arquivo);
        QList<QPair<QString, QByteArray>> sincronias;  // what was synced, and what the file held then
        CGravacaoSegura::DefinirObservadorSincronia([&](const QString& caminho) {
            sincronias.append({caminho, ler(arquivo)});
        });
        const auto remover = qScopeGuard([] { CGravacaoSegura::DefinirObservadorSincronia({}); });
        QVERIFY(p.DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "ENGLISH"));
        QCOMPARE(sincronias.size(), 2);
        QVERIFY2(sincronias[0].first.startsWith(CGravacaoSegura::ObterPrefixoParcial(arquivo)),
                 qPrintable(sincronias[0].first));
        QCOMPARE(sincronias[0].second, antes);
        QCOMPARE(sincronias[1].first + u'/', m_pasta);
        QCOMPARE(sincronias[1].second, ler(arquivo));
        QVERIFY(sincronias[1].second.contains("KEY_IDIOMA=ENGLISH"));
    }

    void pastaDeDados() {
        const QString base = m_ambiente.dataHome();
        QCOMPARE(ObterPastaDadosLocal(), QDir::cleanPath(base));
        const QString pasta = PrepararPastaDados();
        QCOMPARE(pasta, QDir::cleanPath(base) + "/Kolvanta/");
        QVERIFY(QFileInfo(pasta).isDir());
        QVERIFY(QFileInfo(pasta + "Log").isDir());

        // An existing data folder is used as it is.
        QVERIFY(QDir(pasta + "Log").removeRecursively());
        QCOMPARE(PrepararPastaDados(), pasta);
        QVERIFY(!QFileInfo(pasta + "Log").exists());

        // Missing parents are created too.
        const QByteArray antigo = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (base + "/a/b/").toUtf8());
        QCOMPARE(PrepararPastaDados(), base + "/a/b/Kolvanta/");
        QVERIFY(QFileInfo(base + "/a/b/Kolvanta/Log").isDir());

        // Without a usable XDG_DATA_HOME the folder is under the home folder.
        const QByteArray casa = qgetenv("HOME");
        qputenv("HOME", (base + "/casa").toUtf8());
        qputenv("XDG_DATA_HOME", "relativo/pasta");
        QCOMPARE(ObterPastaDadosLocal(), base + "/casa/.local/share");
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(PrepararPastaDados(), base + "/casa/.local/share/Kolvanta/");
        QVERIFY(QFileInfo(base + "/casa/.local/share/Kolvanta/Log").isDir());
        qputenv("HOME", casa);
        qputenv("XDG_DATA_HOME", antigo);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--definir-idioma")
        return DefinirIdioma(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TstPreferencias teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_preferencias.moc"
