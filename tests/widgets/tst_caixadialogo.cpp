#include "common/Dialogosteste.h"
#include "core/Formatonumerico.h"
#include "lang/Traducoesqt.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Cursorespera.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Janelaprincipal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>
#include <QTreeView>
#include <QWindow>
#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(BotoesCaixa)
Q_DECLARE_METATYPE(RespostaCaixa)

class TstCaixaDialogo : public QObject {
    Q_OBJECT
private slots:
    void respostasRoteirizadas() {
        CDialogosTeste dialogos;
        dialogos.respostas << RespostaCaixa::Nao << RespostaCaixa::Cancelar;
        QCOMPARE(CCaixaDialogo::PerguntarSimNao(nullptr, "a"), RespostaCaixa::Nao);
        QCOMPARE(CCaixaDialogo::PerguntarSimNaoCancelar(nullptr, "b"), RespostaCaixa::Cancelar);
        CCaixaDialogo::Mensagem(nullptr, "c");
        QCOMPARE(dialogos.textos(), QStringList({"a", "b", "c"}));
        QCOMPARE(dialogos.mostradas[1].botoes, BotoesCaixa::SimNaoCancelar);
        QCOMPARE(CCaixaDialogo::EscolherArquivo(nullptr, {}), QString());
        dialogos.arquivos << "/tmp/x.KVZ";
        QCOMPARE(CCaixaDialogo::EscolherArquivo(nullptr, {}), QString("/tmp/x.KVZ"));
    }

    // The folder chooser lists modification dates in the program's date and time form, not the system's
    // short form with its AM/PM.
    void seletorDePastasComDatasDoPrograma() {
        QTemporaryDir pasta;
        QVERIFY(QDir(pasta.path()).mkdir("sub"));
        const QDateTime quando = QFileInfo(pasta.filePath("sub")).lastModified();
        QString mostrado;
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialogo);
            auto* arquivos = qobject_cast<QFileSystemModel*>(dialogo->findChild<QFileSystemModel*>());
            QVERIFY(arquivos);
            QTRY_VERIFY(arquivos->index(pasta.filePath("sub")).isValid());
            const QModelIndex origem = arquivos->index(pasta.filePath("sub"), 3);
            // What the list shows: through the dialog's proxy when it has one.
            QAbstractProxyModel* proxy = dialogo->proxyModel();
            mostrado = (proxy ? proxy->mapFromSource(origem) : origem).data().toString();
            dialogo->reject();
        });
        CCaixaDialogo::EscolherArquivo(nullptr, {ModoArquivo::Pasta, {}, pasta.path(), {}, {}, {}});
        QCOMPARE(mostrado,
                 CFormatoNumerico::FormatarData(quando.date()) + " " + CFormatoNumerico::FormatarHora(quando.time()));
    }

    // Under Portuguese the file chooser's columns are as wide as their headings and texts, the list fits
    // the dialog, and the files the filter picks are named in the type column as the request says.
    void seletorDeArquivosComColunasInteiras() {
        QVERIFY(CarregarTraducoesQt(QLocale(QLocale::Portuguese, QLocale::Brazil), {}));
        QTemporaryDir pasta;
        const QByteArray xml = "<?xml version=\"1.0\"?>\n<CONFIGURACAO><HEADER/></CONFIGURACAO>\n";
        for (const char* nome : {"Caldeira.KVZ", "outro.kvz", "notas.txt"}) {
            QFile arquivo(pasta.filePath(nome));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(xml.repeated(3000));
        }
        QStringList tipos;
        bool inteiras = false, cabe = false;
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialogo);
            auto* arquivos = dialogo->findChild<QFileSystemModel*>();
            auto* lista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(arquivos && lista);
            QHeaderView* cabecalho = lista->header();
            // The columns follow each folder once it is listed, and the list the dialog's new width once
            // it is laid out again.
            (void)QTest::qWaitFor([&] {
                if (!arquivos->index(pasta.filePath("notas.txt")).isValid()) return false;
                inteiras = true;
                for (int coluna = 1; coluna < 4; ++coluna) {
                    const int precisa = std::max(cabecalho->sectionSizeHint(coluna),
                                                 static_cast<QAbstractItemView*>(lista)->sizeHintForColumn(coluna));
                    if (cabecalho->sectionSize(coluna) < precisa) inteiras = false;
                }
                cabe = cabecalho->length() <= lista->viewport()->width();
                return inteiras && cabe;
            });
            for (const char* nome : {"Caldeira.KVZ", "outro.kvz", "notas.txt"})
                tipos
                    << dialogo->proxyModel()->mapFromSource(arquivos->index(pasta.filePath(nome), 2)).data().toString();
            dialogo->reject();
        });
        const PedidoArquivo pedido{ModoArquivo::Abrir,
                                   {},
                                   pasta.path(),
                                   {},
                                   "Veltracordo Config *.KVZ|*.KVZ",
                                   QString::fromUtf8("Arquivo de configuração")};
        CCaixaDialogo::EscolherArquivo(nullptr, pedido);
        CarregarTraducoesQt(QLocale(QLocale::English), {});
        QCOMPARE(tipos.value(0), QString::fromUtf8("Arquivo de configuração"));
        QCOMPARE(tipos.value(1), QString::fromUtf8("Arquivo de configuração"));
        QVERIFY(!tipos.value(2).isEmpty() && tipos.value(2) != tipos.value(0));
        QVERIFY(inteiras);
        QVERIFY(cabe);
    }

    // A box asked for without a window (the device transfer's data-loss question) belongs to the modal
    // window in front: a stay-on-top screen such as the editor would otherwise cover it, and the user
    // would face a program that no longer answers.
    void caixaSemDonoFicaSobreAJanelaModal() {
        QDialog tela;
        tela.setWindowFlag(Qt::WindowStaysOnTopHint);
        QWidget* dono = nullptr;
        QTimer::singleShot(0, &tela, [&] {
            QTimer::singleShot(0, &tela, [&] {
                auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                dono = caixa ? caixa->parentWidget() : nullptr;
                if (caixa) caixa->done(QMessageBox::No);
            });
            CCaixaDialogo::Mostrar(nullptr, {TipoCaixa::Aviso, BotoesCaixa::SimNao, {}, "perda"});
            tela.accept();
        });
        tela.exec();
        QCOMPARE(dono, static_cast<QWidget*>(&tela));
    }

    // Every box opens centred over the window it belongs to: the one given, else (none given, or one not
    // on screen) the modal window in front or the main window, never the screen's corner or its middle.
    void caixaCentradaSobreSuaJanela_data() {
        QTest::addColumn<QString>("dado");      // the parent given: none, a hidden window, a field of a window
        QTest::addColumn<QString>("esperado");  // the window the box is centred over
        QTest::newRow("nenhum, janela principal") << "nenhum"
                                                  << "principal";
        QTest::newRow("nenhum, tela modal") << "nenhum+modal"
                                            << "modal";
        QTest::newRow("janela escondida") << "escondida"
                                          << "principal";
        QTest::newRow("campo de uma janela") << "campo"
                                             << "modal";
    }
    void caixaCentradaSobreSuaJanela() {
        QFETCH(QString, dado);
        QFETCH(QString, esperado);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget principal;
        principal.setGeometry(area.left() + 20, area.top() + 30, 400, 300);
        principal.show();
        CJanelaPrincipal::Definir(&principal);
        QWidget escondida;
        escondida.setGeometry(area.right() - 300, area.bottom() - 200, 200, 100);
        QDialog modal;
        modal.setGeometry(area.right() - 520, area.bottom() - 420, 500, 400);
        auto* campo = new QWidget(&modal);
        campo->setGeometry(10, 10, 50, 20);

        QPoint centro;
        QObject contexto;
        const auto perguntar = [&] {
            QTimer::singleShot(0, &contexto, [&] {
                if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    centro = caixa->geometry().center();
                    caixa->done(QMessageBox::Ok);
                }
            });
            QWidget* pai = dado == "escondida" ? &escondida : dado == "campo" ? campo : nullptr;
            CCaixaDialogo::Mensagem(pai, "aviso");
        };
        if (dado == "nenhum+modal" || dado == "campo") {
            QTimer::singleShot(0, &contexto, [&] {
                perguntar();
                modal.accept();
            });
            modal.exec();
        } else {
            // Nothing active: the main window is the one left.
            QApplication::setActiveWindow(nullptr);
            perguntar();
        }
        CJanelaPrincipal::Definir(nullptr);
        const QPoint alvo = (esperado == "modal" ? modal.geometry() : principal.geometry()).center();
        QVERIFY2(
            (centro - alvo).manhattanLength() <= 4,
            qPrintable(QStringLiteral("%1,%2 / %3,%4").arg(centro.x()).arg(centro.y()).arg(alvo.x()).arg(alvo.y())));
    }

    // A long name with no place to break (a file name of 128 letters, a folder of 300) is shown whole: the box
    // within the screen, each line of its text within the box, the text itself unchanged.
    void nomeLongoInteiro_data() {
        QTest::addColumn<QString>("texto");
        const QString titulo = QString::fromUtf8("Não foi possível carregar o arquivo de configuração.\n");
        QTest::newRow("file name of 128 letters")
            << titulo + "/tmp/x/" + QString(128, u'a') + QString::fromUtf8(".KVZ: não existe");
        QTest::newRow("folder of 300 letters")
            << titulo + "/" + QString(300, u'p') + "/" + QString(40, u'b') + QString::fromUtf8(".KVZ: não existe");
        QTest::newRow("a run of 500 without a separator") << QString(500, u'c');
    }
    void nomeLongoInteiro() {
        QFETCH(QString, texto);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QRect caixaNaTela, rotuloNaTela, precisa;
        QString mostrado;
        QObject contexto;
        QTimer::singleShot(0, &contexto, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa) return;
            if (auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                mostrado = rotulo->text();
                const QRect dentro = rotulo->contentsRect();
                rotuloNaTela = QRect(rotulo->mapToGlobal(dentro.topLeft()), dentro.size());
                // The lines its width gives the text: a word longer than the width makes them wider.
                precisa = rotulo->fontMetrics().boundingRect(QRect(0, 0, dentro.width(), 100000), Qt::TextWordWrap,
                                                             rotulo->text());
            }
            caixaNaTela = caixa->frameGeometry();
            caixa->done(QMessageBox::Ok);
        });
        CCaixaDialogo::Mensagem(nullptr, texto);
        QVERIFY(!mostrado.isEmpty());
        QCOMPARE(mostrado.remove(QChar(0x200B)), texto);
        const auto descrever = [](const QRect& r) {
            return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
        };
        QVERIFY2(area.contains(caixaNaTela), qPrintable(descrever(caixaNaTela) + " on " + descrever(area)));
        QVERIFY2(caixaNaTela.contains(rotuloNaTela),
                 qPrintable(descrever(rotuloNaTela) + " in " + descrever(caixaNaTela)));
        QVERIFY2(precisa.width() <= rotuloNaTela.width() && precisa.height() <= rotuloNaTela.height(),
                 qPrintable(descrever(precisa) + " in " + descrever(rotuloNaTela)));
    }

    // A box takes its size and its place before its window is on screen, and neither changes after: a window
    // manager still placing a window just mapped answers the program's requests in its own order, and a box
    // moved then, as the program started, was left at the screen's corner with its title bar above it.
    void caixaParadaNaTela_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("short") << "aviso";
        QTest::newRow("file name of 128 letters")
            << QString::fromUtf8("Não foi possível carregar o arquivo de configuração.\n/tmp/x/") + QString(128, u'a') +
                   QString::fromUtf8(".KVZ: não existe");
        QTest::newRow("many lines") << QStringList(30, QString::fromUtf8("uma linha de um aviso longo")).join(u'\n');
    }
    void caixaParadaNaTela() {
        QFETCH(QString, texto);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget principal;
        principal.setGeometry(area.left() + 20, area.top() + 30, 669, 519);
        principal.show();
        CJanelaPrincipal::Definir(&principal);
        // Each move and resize of a box whose window is on screen.
        struct TObservador : QObject {
            QStringList mudancas;
            bool eventFilter(QObject* objeto, QEvent* evento) override {
                auto* caixa = qobject_cast<QMessageBox*>(objeto);
                if (caixa && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize) &&
                    caixa->windowHandle() && caixa->windowHandle()->isVisible()) {
                    const QRect r = caixa->geometry();
                    mudancas << QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
                }
                return false;
            }
        } observador;
        qApp->installEventFilter(&observador);
        QPoint centro;
        QObject contexto;
        QTimer::singleShot(0, &contexto, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa) return;
            // What the box does once shown: its layout's requests, its first paint.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            centro = caixa->geometry().center();
            caixa->done(QMessageBox::Ok);
        });
        CCaixaDialogo::Mensagem(nullptr, texto);
        qApp->removeEventFilter(&observador);
        CJanelaPrincipal::Definir(nullptr);
        QVERIFY2(observador.mudancas.isEmpty(), qPrintable(observador.mudancas.join(", ")));
        QVERIFY((centro - principal.geometry().center()).manhattanLength() <= 4);
    }

    // Escape, or closing the box from its title bar, answers nothing: a question comes back as "Cancelar"
    // (the caller's path that changes nothing), never as "Não", which would drop a configuration.
    void escapeNaoRespondeNao_data() {
        QTest::addColumn<BotoesCaixa>("botoes");
        QTest::addColumn<bool>("fecharJanela");  // the title bar's close instead of Escape
        QTest::addColumn<RespostaCaixa>("esperada");
        QTest::addColumn<QStringList>("visiveis");
        const QStringList simNao{"&Yes", "&No"};
        QTest::newRow("ok, escape") << BotoesCaixa::Ok << false << RespostaCaixa::Ok << QStringList{"OK"};
        QTest::newRow("sim/nao, escape") << BotoesCaixa::SimNao << false << RespostaCaixa::Cancelar << simNao;
        QTest::newRow("sim/nao, fechar") << BotoesCaixa::SimNao << true << RespostaCaixa::Cancelar << simNao;
        QTest::newRow("sim/nao/cancelar, escape")
            << BotoesCaixa::SimNaoCancelar << false << RespostaCaixa::Cancelar << (simNao + QStringList{"Cancel"});
    }
    void escapeNaoRespondeNao() {
        QFETCH(BotoesCaixa, botoes);
        QFETCH(bool, fecharJanela);
        QFETCH(RespostaCaixa, esperada);
        QFETCH(QStringList, visiveis);
        QStringList mostrados;
        bool respondida = false;
        QObject contexto;  // the timers die with the test
        QTimer::singleShot(0, &contexto, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa) return;
            for (QAbstractButton* botao : caixa->buttons())
                if (botao->isVisible()) mostrados << botao->text();
            if (fecharJanela)
                caixa->close();
            else
                QTest::keyClick(caixa, Qt::Key_Escape);
            // Should the box have ignored the key, end it here so the test does not hang.
            QTimer::singleShot(0, &contexto, [&] {
                if (auto* aberta = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    respondida = true;
                    aberta->done(QMessageBox::Yes);
                }
            });
        });
        const RespostaCaixa resposta = CCaixaDialogo::Mostrar(nullptr, {TipoCaixa::Aviso, botoes, {}, "pergunta"});
        QVERIFY2(!respondida, "the box ignored Escape");
        QCOMPARE(resposta, esperada);
        mostrados.sort();
        visiveis.sort();
        QCOMPARE(mostrados, visiveis);
    }

    // The printer set-up, opened over a window, shows the printer's name whole: in Portuguese the printer
    // list is filled as the dialog shows ("Imprimir para arquivo (PDF)"), after the dialog was sized.
    void impressoraComNomeInteiro() {
        QVERIFY(CarregarTraducoesQt(QLocale(QLocale::Portuguese, QLocale::Brazil), {}));
        QWidget janela;
        janela.resize(640, 480);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QString nome;
        int largura = 0, precisa = 0;
        QObject contexto;
        QTimer::singleShot(0, &contexto, [&] {
            QWidget* dialogo = QApplication::activeModalWidget();
            if (!dialogo) return;
            if (auto* lista = dialogo->findChild<QComboBox*>(QStringLiteral("printers"))) {
                nome = lista->currentText();
                largura = lista->width();
                precisa = lista->sizeHint().width();
            }
            dialogo->close();
        });
        QPrinter impressora;
        CCaixaDialogo::ConfigurarImpressora(&janela, impressora);
        CarregarTraducoesQt(QLocale(QLocale::English), {});
        QCOMPARE(nome, QStringLiteral("Imprimir para arquivo (PDF)"));
        QVERIFY2(largura >= precisa, qPrintable(QStringLiteral("%1 < %2").arg(largura).arg(precisa)));
    }

    // Whatever waits are under way, the pointer is the normal one while a box, a chooser, the colour dialog
    // or the printer set-up waits for the user, and the waits' pointers are back, in their order, once it
    // is answered.
    void ponteiroNormalDuranteAPergunta_data() {
        QTest::addColumn<QString>("pedido");
        for (const char* pedido : {"box shown", "message", "question", "file", "colour", "printer"})
            QTest::newRow(pedido) << QString::fromLatin1(pedido);
    }
    void ponteiroNormalDuranteAPergunta() {
        QFETCH(QString, pedido);
        // For each request seen: whether the pointer was the normal one.
        QList<bool> normal;
        const auto anotar = [&normal] { normal << (QGuiApplication::overrideCursor() == nullptr); };
        std::optional<CDialogosTeste> dialogos;
        QObject contexto;
        if (pedido == "box shown") {
            QTimer::singleShot(0, &contexto, [&] {
                auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!caixa) return;
                anotar();
                caixa->done(QMessageBox::Ok);
            });
        } else {
            dialogos.emplace();
            dialogos->aoMostrar = [&](const PedidoCaixa&) { anotar(); };
            CCaixaDialogo::DefinirRespondedorArquivo([&](const PedidoArquivo&) {
                anotar();
                return QString();
            });
            CCaixaDialogo::DefinirRespondedorCor([&](const QColor&) {
                anotar();
                return QColor();
            });
            CCaixaDialogo::DefinirRespondedorImpressora([&](QPrinter&) {
                anotar();
                return false;
            });
        }
        {
            CEntradaBloqueada bloqueio;
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
            CCursorEspera espera;
            if (pedido == "box shown" || pedido == "message") CCaixaDialogo::Mensagem(nullptr, "mensagem");
            if (pedido == "question") CCaixaDialogo::PerguntarSimNaoCancelar(nullptr, "pergunta");
            if (pedido == "file") CCaixaDialogo::EscolherArquivo(nullptr, {});
            if (pedido == "colour") CCaixaDialogo::EscolherCor(nullptr, Qt::red);
            if (pedido == "printer") {
                QPrinter impressora;
                CCaixaDialogo::ConfigurarImpressora(nullptr, impressora);
            }
            QCOMPARE(normal, QList<bool>{true});
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            espera.Restaurar();
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
            QGuiApplication::restoreOverrideCursor();
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        CCaixaDialogo::DefinirRespondedorArquivo({});
        CCaixaDialogo::DefinirRespondedorCor({});
        CCaixaDialogo::DefinirRespondedorImpressora({});
    }
};

QTEST_MAIN(TstCaixaDialogo)
#include "tst_caixadialogo.moc"
