// The export and report dialog, built alone with the program's managers: showing it in both modes, the formats and the
// milliseconds options, every way OK refuses, the export and the report handed over (data files, keys,
// report settings, the program started from the program's folder), the overwrite question, the report's size
// check, and the logo and folder choosers. Blocks made by hand feed the writers; at the end an export to CSV
// and a report go through the real library and the real programs, from the collection screen, and an export
// waits in the library for a collection another program holds.
#include "Colecaoretida.h"
#include "common/Bancadatelas.h"

#include "common/Bancadacoleta.h"
#include "common/Blocosteste.h"
#include "common/Limitetamanho.h"
#include "common/Sempoderarquivos.h"

#include "core/Arquivoini.h"
#include "core/Arquivosexportacao.h"
#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "core/Gerenciadorpreferencias.h"
#include "download/Formcoleta.h"
#include "download/Formexportacao.h"
#include "export/Gravacaoexportacao.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Exibicaomodal.h"

#include <QtTest/qtestspontaneevent.h>
#include <QLabel>

#include <sys/file.h>
#include <sys/stat.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using TMemoria = CMemoriaMedicoes::TMemoria;

namespace {
const QDateTime Momento(QDate(2012, 4, 20), QTime(10, 30, 15));
const QStringList ChavesExportacao = {"KEY_NOMEDESTINO",   "KEY_EXTENSAO", "KEY_INCLUIMILI",  "KEY_SEPARACOLUNA",
                                      "KEY_NOMESEPARATOR", "KEY_LANGUAGE", "KEY_NUM_ARQUIVOS"};

QByteArray Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The keys of a section of an INI file, in the file's order, with their values.
QList<QPair<QString, QString>> Chaves(const QString& caminho, const QString& secao) {
    QList<QPair<QString, QString>> chaves;
    bool dentro = false;
    for (const QString& linha : QString::fromUtf8(Ler(caminho)).split('\n')) {
        const QString l = linha.trimmed();
        if (l.startsWith('[')) {
            dentro = l == '[' + secao + ']';
            continue;
        }
        const qsizetype igual = l.indexOf('=');
        if (dentro && igual > 0) chaves.append({l.left(igual), l.mid(igual + 1)});
    }
    return chaves;
}

QStringList Nomes(const QList<QPair<QString, QString>>& chaves) {
    QStringList nomes;
    for (const auto& c : chaves) nomes << c.first;
    return nomes;
}

// Waits for a file the program writes on its own.
bool EsperarArquivo(const QString& caminho, int limiteMs = 60000) {
    QElapsedTimer relogio;
    relogio.start();
    while (!QFileInfo::exists(caminho)) {
        if (relogio.elapsed() > limiteMs) return false;
        QTest::qWait(50);
    }
    return true;
}
}  // namespace

class TstTelaExportacao : public QObject {
    Q_OBJECT

    std::unique_ptr<CBancadaTelas> p;
    std::unique_ptr<TTelaExportacao> m_tela;
    std::unique_ptr<CBlocosTeste> m_blocos;
    std::unique_ptr<QTemporaryDir> m_destino;
    QStringList m_iniciados;

    TTelaExportacao* Tela() { return m_tela.get(); }
    QString Dados() const { return p->PastaDados(); }
    QString Preferencias() const { return Dados() + "Kolvanta2.pref"; }
    QString Rpf() const { return Dados() + "Pellandra.rpf"; }

    // `canais` channels, `blocos` blocks of `amostras` samples each, every channel in every block.
    void Preparar(int canais, int blocos = 1, int amostras = 2, int tamanho = 1000) {
        QList<QByteArray> nomes;
        for (int c = 0; c < canais; ++c) nomes << "T" + QByteArray::number(c + 1);
        m_blocos = std::make_unique<CBlocosTeste>(nomes);
        for (int b = 0; b < blocos; ++b) {
            CBlocosTeste::TBloco bloco;
            bloco.tamanho = tamanho;
            for (int c = 0; c < canais; ++c)
                for (int i = 0; i < amostras; ++i)
                    bloco.canais[c].append(CBlocosTeste::Amostra(Momento.addSecs(b * amostras + i), int16_t(i),
                                                                 float(c * 10 + i) + 0.25f));
            m_blocos->blocos << bloco;
        }
        Emprestar();
    }
    // What the browser lends, with the blocks made here in place of the library's.
    void Emprestar() {
        m_blocos->Estado();
        Tela()->DefinirCanais(m_blocos->Lista());
        Tela()->DefinirListas(m_blocos->Listas(), m_blocos->Lista()->quantidade);
        Tela()->DefinirDeviceInterface(nullptr);
        Tela()->DefinirCasasDecimais(2);
        Tela()->DefinirFonteBlocos([this](T_ESTADO_BLOCO& estado) { return m_blocos->Fonte(estado); });
    }
    void Abrir(uint8_t modo = 0) {
        Tela()->DefinirModoRelatorio(modo);
        Tela()->show();
    }
    void Ok() { QTest::mouseClick(Tela()->BitBtn1, Qt::LeftButton); }
    // Three channels, 60 records a minute apart in blocks of 25, downloaded from the simulated device through
    // the real library; the first and the third ticked, as the browser lends them.
    static bool BaixarColecao(CBancadaColeta& bancada, T_LISTA_CANAIS& canais) {
        if (!bancada.Valida()) return false;
        CBancadaColeta::DefinirRegistrosPorBloco(25);
        const QDateTime inicio(QDate(2024, 3, 1), QTime(10, 0));
        bancada.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"Caldeira", "Retorno", "Ambiente"}), inicio, 60,
                            60000);
        if (!bancada.Conectar(false) ||
            bancada.adaptador->DownloadFlash(CBancadaColeta::Serie, bancada.Destino(), 0) != 1)
            return false;
        canais = bancada.adaptador->LookForAvailableChannels(bancada.Destino(), CBancadaColeta::Serie, -1e6, 1e6);
        if (canais.quantidade != 3 || bancada.adaptador->GetAmountBlocks() != 3) return false;
        canais.elementos[0].selecionado = 1;
        canais.elementos[1].selecionado = 0;
        canais.elementos[2].selecionado = 1;
        return true;
    }
    QString Destino(const QString& nome) const { return m_destino->filePath(nome); }

private slots:
    void init() {
        p = std::make_unique<CBancadaTelas>();
        m_tela = std::make_unique<TTelaExportacao>(p->Servicos());
        m_destino = std::make_unique<QTemporaryDir>();
        p->Preferencias().DefinirPreferencia(SEC_EXPORT, KEY_DIRETORIO, m_destino->path());
        m_iniciados.clear();
        CProgramasExportacao::DefinirPasta(QStringLiteral(VELTRACORDO_BINARY_DIR));
        CProgramasExportacao::DefinirIniciador([this](const QString& caminho) {
            m_iniciados << caminho;
            return true;
        });
        Tela()->EditNomeArquivo->clear();
        Tela()->RadioPDF->setChecked(true);
    }
    void cleanup() {
        if (Tela()) {
            Tela()->hide();
            Tela()->DefinirFonteBlocos({});
        }
        CProgramasExportacao::DefinirIniciador({});
        CProgramasExportacao::DefinirPasta({});
        m_tela.reset();
        p.reset();
        m_blocos.reset();
    }

    void mostrarParaExportar() {
        Preparar(2);
        Tela()->CheckBoxMili->setChecked(true);
        Abrir();
        QCOMPARE(Tela()->EditDiretorio->text(), m_destino->path());
        QCOMPARE(Tela()->AdvSmoothLabelPrincipal->text(), QString::fromUtf8("Exportação"));
        QCOMPARE(Tela()->windowTitle(), QString::fromUtf8("Exportação"));
        QCOMPARE(Tela()->GroupBox3->title(), QString(" Nome do Arquivo"));
        QVERIFY(!Tela()->GbRelatorio->isVisible());
        QVERIFY(Tela()->GroupBox2->isVisible());
        QVERIFY(!Tela()->CheckBoxMili->isChecked());
        QVERIFY(!Tela()->LabeledEdit1->isEnabled());
        QVERIFY(!Tela()->CheckBoxColuna->isVisible());
        QVERIFY(!Tela()->Label1->isVisible() && !Tela()->ProgressBar1->isVisible());
        QCOMPARE(Tela()->ObterCodigoFormato(), 0);
        Tela()->hide();

        // A folder that is gone: the home folder, not a drive root.
        p->Preferencias().DefinirPreferencia(SEC_EXPORT, KEY_DIRETORIO, m_destino->filePath("sumiu"));
        Abrir();
        QCOMPARE(Tela()->EditDiretorio->text(), QDir::homePath());
    }

    void formatosEMilissegundos_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("extensao");
        QTest::addColumn<bool>("milissegundos");
        QTest::newRow("pdf") << "RadioPDF" << 1 << ".pdf" << true;
        QTest::newRow("csv") << "RadioCSV" << 2 << ".csv" << true;
        QTest::newRow("rtf") << "RadioDOC" << 3 << ".rtf" << true;
        QTest::newRow("xls") << "RadioXLS" << 4 << ".xls" << true;
        QTest::newRow("lumoscape") << "RadioLumoscape" << 5 << ".dat" << false;
        QTest::newRow("graventide") << "RadioGraventide" << 6 << ".hst" << false;
    }
    void formatosEMilissegundos() {
        QFETCH(QString, radio);
        QFETCH(int, codigo);
        QFETCH(QString, extensao);
        QFETCH(bool, milissegundos);
        Preparar(1);
        Abrir();
        Tela()->RadioLumoscape->setChecked(true);
        Tela()->RadioPDF->setChecked(true);
        Tela()->CheckBoxMili->setChecked(true);
        QVERIFY(Tela()->LabeledEdit1->isEnabled());
        QTest::mouseClick(Tela()->findChild<QRadioButton*>(radio), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(Tela()->findChild<QRadioButton*>(radio)->isChecked());
        QCOMPARE(Tela()->GroupBox4->isEnabled(), milissegundos);
        QCOMPARE(Tela()->CheckBoxMili->isEnabled(), milissegundos);
        QCOMPARE(Tela()->CheckBoxMili->isChecked(), milissegundos);
        Tela()->EditNomeArquivo->setText("dados");
        QCOMPARE(Tela()->ObterDestino(), m_destino->path() + "/dados" + extensao);
        QCOMPARE(Tela()->ObterCodigoFormato(), codigo);
    }

    void okRecusa_data() {
        QTest::addColumn<int>("canais");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("pastaSumiu");
        QTest::addColumn<QString>("mensagem");
        // clang-format off
        QTest::newRow("pdf com 9") << 9 << "RadioPDF" << "dados" << false
                                   << QString::fromUtf8("É possivel habilitar no máximo 08 canais para exportação.");
        QTest::newRow("rtf com 9") << 9 << "RadioDOC" << "dados" << false
                                   << QString::fromUtf8("É possivel habilitar no máximo 08 canais para exportação.");
        QTest::newRow("graventide com 17") << 17 << "RadioGraventide" << "dados" << false
                                           << QString::fromUtf8("É possivel mostrar no máximo 16 canais no Grafico.");
        QTest::newRow("nome vazio") << 1 << "RadioCSV" << "" << false << "";
        QTest::newRow("nome vazio, pasta sumiu") << 1 << "RadioCSV" << "" << true << "";
        QTest::newRow("pasta sumiu") << 1 << "RadioCSV" << "dados" << true << "";
        // clang-format on
        const QString invalido = QString::fromUtf8(
            "O nome do arquivo não pode conter pastas, \"..\", caracteres de controle ou invisíveis nem os caracteres "
            "\\ / : * ? \" < > |, nem começar ou terminar com espaço ou ponto.");
        // clang-format off
        QTest::newRow("sobe de pasta") << 1 << "RadioCSV" << "../dados" << false << invalido;
        QTest::newRow("com pasta") << 1 << "RadioCSV" << "sub/dados" << false << invalido;
        QTest::newRow("dois pontos") << 1 << "RadioCSV" << ".." << false << invalido;
        QTest::newRow("so espacos") << 1 << "RadioCSV" << "   " << false << invalido;
        QTest::newRow("mostrado invertido") << 1 << "RadioCSV" << QString("abc") + QChar(0x202E) + "txt.exe" << false << invalido;
        // clang-format on
    }
    void okRecusa() {
        QFETCH(int, canais);
        QFETCH(QString, radio);
        QFETCH(QString, nome);
        QFETCH(bool, pastaSumiu);
        QFETCH(QString, mensagem);
        Preparar(canais);
        const QString sub = m_destino->filePath("sub");
        QVERIFY(QDir().mkpath(sub));
        p->Preferencias().DefinirPreferencia(SEC_EXPORT, KEY_DIRETORIO, sub);
        Abrir();
        Tela()->findChild<QRadioButton*>(radio)->setChecked(true);
        Tela()->EditNomeArquivo->setText(nome);
        if (pastaSumiu) QVERIFY(QDir(sub).removeRecursively());
        Ok();
        QCOMPARE(p->dialogos.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (mensagem.isEmpty() || mensagem.startsWith("O nome"))
            QCOMPARE(Tela()->focusWidget(), Tela()->EditNomeArquivo);
        QVERIFY(Tela()->isVisible());
        QVERIFY(!QFileInfo::exists(Dados() + "FileExport.temp1"));
        QVERIFY(m_iniciados.isEmpty());
        QVERIFY(QDir(m_destino->path()).entryList(QDir::Files).isEmpty());
    }

    // A folder that takes no file is told with the reason the system gave: no permission in its own message, any
    // other reason with the folder and the reason's words (a file size limit here, met as a full disk is).
    void okPastaNaoGravavel_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");  // "@": the folder
        QTest::newRow("sem permissao") << "sem permissao"
                                       << QString::fromUtf8(
                                              "Não foi possível salvar o arquivo no local escolhido, o "
                                              "usuario logado não tem permissão de escrita neste local, "
                                              "por favor, escolha um novo local para salvar o arquivo.");
        QTest::newRow("limite de tamanho") << "limite"
                                           << QString::fromUtf8(
                                                  "Não foi possível salvar o arquivo em @: o arquivo "
                                                  "ficaria maior que o sistema de arquivos permite. Por "
                                                  "favor, escolha um novo local para salvar o arquivo.");
    }
    void okPastaNaoGravavel() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        Preparar(1);
        const QString sub = m_destino->filePath("sub");
        QVERIFY(QDir().mkpath(sub));
        p->Preferencias().DefinirPreferencia(SEC_EXPORT, KEY_DIRETORIO, sub);
        Abrir();
        Tela()->RadioCSV->setChecked(true);
        Tela()->EditNomeArquivo->setText("dados");
        if (caso == "sem permissao") {
            QVERIFY(QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner));
            CSemPoderSobreArquivos semPoder;
            Ok();
        } else {
            CLimiteTamanhoArquivo limite(0);
            QVERIFY(limite.Ativo());
            Ok();
        }
        QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(p->dialogos.textos(), QStringList{mensagem.replace("@", sub)});
        QVERIFY(Tela()->isVisible());
        QVERIFY(!QFileInfo::exists(Dados() + "FileExport.temp1"));
        QVERIFY(m_iniciados.isEmpty());
        QVERIFY(QDir(sub).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void limitesAceitos_data() {
        QTest::addColumn<int>("canais");
        QTest::addColumn<QString>("radio");
        QTest::newRow("pdf com 8") << 8 << "RadioPDF";
        QTest::newRow("graventide com 16") << 16 << "RadioGraventide";
        QTest::newRow("csv com 40") << 40 << "RadioCSV";
    }
    void limitesAceitos() {
        QFETCH(int, canais);
        QFETCH(QString, radio);
        Preparar(canais);
        Abrir();
        Tela()->findChild<QRadioButton*>(radio)->setChecked(true);
        Tela()->EditNomeArquivo->setText("dados");
        Ok();
        QVERIFY(p->dialogos.textos().isEmpty());
        QCOMPARE(m_iniciados.size(), 1);
        QVERIFY(!Tela()->isVisible());
    }

    void exportar() {
        Preparar(2, 2, 2);
        // A report's file of an earlier run goes; the export's own files are written anew.
        QFile antigo(Dados() + "FileExport.temp");
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.close();
        Abrir();
        Tela()->RadioCSV->setChecked(true);
        Tela()->CheckBoxMili->setChecked(true);
        Tela()->LabeledEdit1->setText(",");
        Tela()->EditNomeArquivo->setText("dados");
        QSignalSpy aceito(Tela(), &QDialog::accepted);
        Ok();
        QVERIFY(p->dialogos.textos().isEmpty());
        QCOMPARE(aceito.count(), 1);
        QVERIFY(!Tela()->isVisible());
        QVERIFY(!QFileInfo::exists(Dados() + "FileExport.temp"));
        QCOMPARE(Ler(Dados() + "FileExport.temp1"), QByteArray(";TIMESTAMP;T1;T2;\r\n"
                                                               ";2012/04/20 10:30:15.000000;0,25;10,25;\r\n"
                                                               ";2012/04/20 10:30:16.000001;1,25;11,25;\r\n"
                                                               ";2012/04/20 10:30:17.000000;0,25;10,25;\r\n"
                                                               ";2012/04/20 10:30:18.000001;1,25;11,25;\r\n"));
        const auto chaves = Chaves(Preferencias(), SEC_EXPORT);
        QCOMPARE(Nomes(chaves).mid(1), ChavesExportacao);  // KEY_DIRETORIO first, written by the preferences
        QCOMPARE(chaves[1].second, Destino("dados.csv"));
        QCOMPARE(chaves[2].second, QString("2"));
        QCOMPARE(chaves[3].second, QString("0"));  // milliseconds wanted
        QCOMPARE(chaves[4].second, QString("0"));
        QCOMPARE(chaves[5].second, QString(","));
        QCOMPARE(chaves[6].second, QString("PORTUGUESE"));
        QCOMPARE(chaves[7].second, QString("1"));
        QCOMPARE(m_iniciados, QStringList{QStringLiteral(VELTRACORDO_BINARY_DIR "/Quenvaro")});
        // The program reads back exactly what was handed over.
        T_parametros_exportacao lidos;
        QVERIFY(LerParametrosExportacao(Preferencias(), lidos));
        QVERIFY(lidos.IncluirMilissegundos);
        QCOMPARE(lidos.Formato, int(FormatoCSV));
    }

    void sobrescrever_data() {
        QTest::addColumn<RespostaCaixa>("resposta");
        QTest::addColumn<bool>("exporta");
        QTest::newRow("sim") << RespostaCaixa::Sim << true;
        QTest::newRow("nao") << RespostaCaixa::Nao << false;
        QTest::newRow("cancelar") << RespostaCaixa::Cancelar << false;
    }
    void sobrescrever() {
        QFETCH(RespostaCaixa, resposta);
        QFETCH(bool, exporta);
        Preparar(1);
        QFile existente(Destino("dados.pdf"));
        QVERIFY(existente.open(QIODevice::WriteOnly));
        existente.close();
        Abrir();
        Tela()->EditNomeArquivo->setText("dados");
        p->dialogos.respostas << resposta;
        Ok();
        QCOMPARE(p->dialogos.mostradas.size(), 1);
        const PedidoCaixa pergunta = p->dialogos.mostradas[0];
        QCOMPARE(pergunta.botoes, BotoesCaixa::SimNaoCancelar);
        QCOMPARE(pergunta.titulo, QString::fromUtf8("Atenção."));
        QCOMPARE(pergunta.texto, QString::fromUtf8("Este Arquivo já Existe, deseja Sobrescrevê-lo?"));
        QCOMPARE(Tela()->isVisible(), !exporta);
        QCOMPARE(QFileInfo::exists(Dados() + "FileExport.temp1"), exporta);
        QCOMPARE(m_iniciados.size(), exporta ? 1 : 0);
    }

    void programaNaoEncontrado() {
        Preparar(1);
        QTemporaryDir vazia;
        CProgramasExportacao::DefinirPasta(vazia.path());
        Abrir();
        Tela()->EditNomeArquivo->setText("dados");
        Ok();
        QCOMPARE(p->dialogos.textos(), QStringList{QString::fromUtf8("Aplicativo não encontrado. (Quenvaro)")});
        // The hand-over is there; the dialog closes as after any export.
        QVERIFY(QFileInfo::exists(Dados() + "FileExport.temp1"));
        QCOMPARE(Chaves(Preferencias(), SEC_EXPORT).size(), 8);
        QVERIFY(!Tela()->isVisible());
        QVERIFY(m_iniciados.isEmpty());
    }

    void passagemQueNaoPodeSerGravada() {
        Preparar(1);
        QVERIFY(QDir().mkpath(Dados() + "FileExport.temp1/x"));
        Abrir();
        Tela()->EditNomeArquivo->setText("dados");
        Ok();
        QCOMPARE(p->dialogos.mostradas.size(), 1);
        QVERIFY2(p->dialogos.textos()[0].startsWith(
                     QString::fromUtf8("Não foi possível gravar os dados para a exportação: ")),
                 qPrintable(p->dialogos.textos()[0]));
        QVERIFY(p->dialogos.textos()[0].contains("FileExport.temp1"));
        // Nothing handed over: no keys, no program, the dialog open for another try.
        QCOMPARE(Chaves(Preferencias(), SEC_EXPORT).size(), 1);
        QVERIFY(m_iniciados.isEmpty());
        QVERIFY(Tela()->isVisible());
    }

    // A scheduled run's export holds the hand-over: OK says so at once, naming the lock, and writes nothing
    // over that run's files; the dialog stays open for another try.
    void passagemDeOutraExportacao_data() {
        QTest::addColumn<uint8_t>("modo");
        QTest::newRow("exportacao") << uint8_t(0);
        QTest::newRow("relatorio") << uint8_t(1);
    }
    void passagemDeOutraExportacao() {
        QFETCH(uint8_t, modo);
        Preparar(1);
        QFile outra(Dados() + ARQUIVO_TRAVA_EXPORTACAO);
        QVERIFY(outra.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(outra.handle(), LOCK_EX | LOCK_NB), 0);
        Abrir(modo);
        Tela()->EditNomeArquivo->setText("dados");
        Ok();
        QCOMPARE(
            p->dialogos.textos(),
            QStringList{QString::fromUtf8("Outra exportação não terminou a tempo; tente novamente mais tarde. (%1)")
                            .arg(outra.fileName())});
        QVERIFY(!QFileInfo::exists(Dados() + "FileExport.temp1"));
        QVERIFY(!QFileInfo::exists(Dados() + "FileExport.temp"));
        QVERIFY(!QFileInfo::exists(Rpf()));
        QCOMPARE(Chaves(Preferencias(), SEC_EXPORT).size(), 1);
        QVERIFY(m_iniciados.isEmpty());
        QVERIFY(Tela()->isVisible());

        // Once it is let go, the next OK exports, and lets go in turn.
        outra.close();
        p->dialogos.mostradas.clear();
        Ok();
        QVERIFY(p->dialogos.textos().isEmpty());
        QCOMPARE(m_iniciados.size(), 1);
        QVERIFY(!QFileInfo::exists(outra.fileName()));
    }

    // An empty milliseconds separator where the time stamps use it: the field is named and nothing is
    // written, so the keys of an earlier export stay whole (no count of its files beside this destination).
    // Where the time stamps do not use it, the export goes on with the default.
    void separadorVazio_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("milissegundos");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("csv com milissegundos") << "RadioCSV" << true << true;
        QTest::newRow("pdf com milissegundos") << "RadioPDF" << true << true;
        QTest::newRow("csv sem milissegundos") << "RadioCSV" << false << false;
        QTest::newRow("lumoscape") << "RadioLumoscape" << true << false;
    }
    void separadorVazio() {
        QFETCH(QString, formato);
        QFETCH(bool, milissegundos);
        QFETCH(bool, recusa);
        Preparar(1);
        T_parametros_exportacao anterior;
        anterior.Destino = Destino("antes.csv");
        anterior.Formato = FormatoCSV;
        anterior.Idioma = "PORTUGUESE";
        anterior.NumeroArquivos = 5;
        QVERIFY(GravarParametrosExportacao(Preferencias(), anterior));
        const QByteArray preferencias = Ler(Preferencias());
        Abrir();
        Tela()->findChild<QRadioButton*>(formato)->setChecked(true);
        Tela()->CheckBoxMili->setChecked(milissegundos);
        Tela()->LabeledEdit1->clear();
        Tela()->EditNomeArquivo->setText("dados");
        Ok();
        if (recusa) {
            QCOMPARE(p->dialogos.textos(),
                     QStringList{QString::fromUtf8("O campo \"Separador de Milisegundos\" está vazio: informe o "
                                                   "caractere que separa os segundos dos milissegundos.")});
            QCOMPARE(Ler(Preferencias()), preferencias);
            QVERIFY(!QFileInfo::exists(Dados() + "FileExport.temp1"));
            QVERIFY(m_iniciados.isEmpty());
            QVERIFY(Tela()->isVisible());
        } else {
            QCOMPARE(p->dialogos.textos(), QStringList());
            T_parametros_exportacao lidos;
            QVERIFY(LerParametrosExportacao(Preferencias(), lidos));
            QCOMPARE(lidos.Destino, Tela()->ObterCaminhoDestino());
            QCOMPARE(lidos.SeparadorMilissegundos, QString("."));
            QCOMPARE(lidos.NumeroArquivos, 1);
            QCOMPARE(m_iniciados.size(), 1);
        }
    }

    // More lines than one worksheet holds: all of them handed over, no message, the program started.
    void xlsAlemDeUmaPlanilha() {
        Preparar(1, 1, 65540);
        Abrir();
        Tela()->RadioXLS->setChecked(true);
        Tela()->EditNomeArquivo->setText("dados");
        Ok();
        QCOMPARE(p->dialogos.textos(), QStringList());
        QCOMPARE(Ler(Dados() + "FileExport.temp1").count("\r\n"), 65541);
        QCOMPARE(m_iniciados.size(), 1);
        QVERIFY(!Tela()->isVisible());
    }

    void relatorio() {
        Preparar(3, 2, 2);
        QVERIFY(GravarParametrosRelatorio(
            Rpf(), {"x", "y", "Ana", QString::fromUtf8("Caldeira nº 2"), "Kolvanta", "0", QString()}));
        Abrir(1);
        // Headed as a report, in the title bar too.
        QCOMPARE(Tela()->AdvSmoothLabelPrincipal->text(), QString::fromUtf8("Relatório"));
        QCOMPARE(Tela()->windowTitle(), QString::fromUtf8("Relatório"));
        QVERIFY(Tela()->GbRelatorio->isVisible());
        QVERIFY(!Tela()->GroupBox2->isVisible());
        QVERIFY(Tela()->RadioLumoscape->isChecked());
        QCOMPARE(Tela()->LeNome->text(), QString("Ana"));
        QCOMPARE(Tela()->LeTitulo->text(), QString::fromUtf8("Caldeira nº 2"));
        QCOMPARE(Tela()->LeEmpresa->text(), QString("Kolvanta"));
        Tela()->LeEmpresa->setText("Outra");
        Tela()->EditNomeArquivo->setText("rel");
        Ok();
        QVERIFY(p->dialogos.textos().isEmpty());
        QVERIFY(!Tela()->isVisible());
        const auto chaves = Chaves(Rpf(), "Relatorio");
        QCOMPARE(Nomes(chaves),
                 (QStringList{"IdiomaAplicacao", "Destino", "Responsavel", "Titulo", "Empresa", "CasasDecimais"}));
        QCOMPARE(chaves[0].second, QString("PORTUGUESE"));
        QCOMPARE(chaves[1].second, Destino("rel.dat"));
        QCOMPARE(chaves[4].second, QString("Outra"));
        QCOMPARE(chaves[5].second, QString("0.00"));
        QCOMPARE(Ler(Dados() + "FileExport.temp").count("\r\n"), 5);
        QVERIFY(Ler(Dados() + "FileExport.temp").startsWith(";TIMESTAMP;T1;T2;T3;\r\n"));
        QCOMPARE(m_iniciados, QStringList{QStringLiteral(VELTRACORDO_BINARY_DIR "/Pellandra")});

        // The next export opens with the format the report left checked.
        Tela()->DefinirModoRelatorio(0);
        Tela()->show();
        QVERIFY(Tela()->RadioLumoscape->isChecked());
        QVERIFY(!Tela()->GbRelatorio->isVisible());
    }

    // A report is refused for what it holds, the selected channels' samples (16 bytes each), not for the
    // size of the library's blocks, which counts every channel.
    void tamanhoDoRelatorio_data() {
        QTest::addColumn<int>("tamanho");   // of each of two blocks, as the library gives it
        QTest::addColumn<int>("amostras");  // of each block
        QTest::addColumn<bool>("aceito");
        QTest::newRow("the blocks fit whole") << 5250000 << 2 << true;
        QTest::newRow("the blocks do not fit whole, the samples do") << 5250001 << 2 << true;
        QTest::newRow("the samples do not fit") << 5250001 << 328126 << false;
    }
    void tamanhoDoRelatorio() {
        QFETCH(int, tamanho);
        QFETCH(int, amostras);
        QFETCH(bool, aceito);
        Preparar(1, 2, amostras, tamanho);
        Abrir(1);
        Tela()->EditNomeArquivo->setText("rel");
        Ok();
        QCOMPARE(p->dialogos.textos(),
                 aceito ? QStringList()
                        : QStringList{QString::fromUtf8("O relatório dos canais e do período selecionados é grande "
                                                        "demais: selecione um período menor ou menos canais.")});
        // The settings are written before the size is known.
        QCOMPARE(Chaves(Rpf(), "Relatorio").size(), 6);
        QCOMPARE(QFileInfo::exists(Dados() + "FileExport.temp"), aceito);
        QCOMPARE(m_iniciados.size(), aceito ? 1 : 0);
        QCOMPARE(Tela()->isVisible(), !aceito);
    }

    void logotipo() {
        Preparar(1);
        const QString bmp = m_destino->filePath("logo.bmp");
        QImage imagem(40, 20, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        QVERIFY(imagem.save(bmp, "BMP"));
        Abrir(1);
        p->dialogos.arquivos << bmp;
        Tela()->Image7Click();
        QCOMPARE(p->dialogos.pedidosArquivo.size(), 1);
        QCOMPARE(p->dialogos.pedidosArquivo[0].filtro, QString("Bitmaps (*.bmp)|*.bmp"));
        QCOMPARE(CArquivoIni::LerValor(Rpf(), "Relatorio", "ArquivoLogo"), bmp);

        // A file that is no picture: an error, and the key stays.
        const QString falso = m_destino->filePath("falso.bmp");
        QFile f(falso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a bitmap");
        f.close();
        p->dialogos.arquivos << falso;
        Tela()->Image7Click();
        QCOMPARE(p->dialogos.mostradas.size(), 1);
        QCOMPARE(p->dialogos.mostradas[0].tipo, TipoCaixa::Erro);
        QCOMPARE(CArquivoIni::LerValor(Rpf(), "Relatorio", "ArquivoLogo"), bmp);

        // The next showing loads the logo and the texts back; a logo that cannot be loaded keeps the texts.
        QVERIFY(GravarParametrosRelatorio(Rpf(), {"x", "y", "Bia", "T", "E", "0", QString()}));
        Tela()->hide();
        Tela()->LeNome->clear();
        Abrir(1);
        QCOMPARE(Tela()->LeNome->text(), QString("Bia"));
        QVERIFY(GravarLogoRelatorio(Rpf(), falso));
        QVERIFY(GravarParametrosRelatorio(Rpf(), {"x", "y", "Caio", "T", "E", "0", QString()}));
        Tela()->hide();
        Abrir(1);
        QCOMPARE(Tela()->LeNome->text(), QString("Bia"));

        // A logo that is no regular file (a FIFO nobody writes) is not waited for, when shown or picked.
        const QString fifo = m_destino->filePath("logo.fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(GravarLogoRelatorio(Rpf(), fifo));
        Tela()->hide();
        Abrir(1);
        QCOMPARE(Tela()->LeNome->text(), QString("Bia"));
        p->dialogos.arquivos << fifo;
        Tela()->Image7Click();
        QCOMPARE(p->dialogos.mostradas.size(), 2);
        QCOMPARE(p->dialogos.mostradas[1].tipo, TipoCaixa::Erro);
    }

    void escolherPasta() {
        Preparar(1);
        Abrir();
        QTemporaryDir outra;
        p->dialogos.arquivos << outra.path();
        Tela()->BtEscolheDiretorioClick();
        QCOMPARE(p->dialogos.pedidosArquivo[0].modo, ModoArquivo::Pasta);
        QCOMPARE(p->dialogos.pedidosArquivo[0].pasta, m_destino->path());
        QCOMPARE(Tela()->EditDiretorio->text(), outra.path());
        QCOMPARE(p->Preferencia(SEC_EXPORT, KEY_DIRETORIO), outra.path());
        // Cancelled: nothing changes.
        Tela()->BtEscolheDiretorioClick();
        QCOMPARE(Tela()->EditDiretorio->text(), outra.path());
    }

    void fechar() {
        Preparar(1);
        Abrir();
        Tela()->EditNomeArquivo->setText("dados");
        QTest::mouseClick(Tela()->BitBtn2, Qt::LeftButton);
        QVERIFY(!Tela()->isVisible());
        Abrir();
        Tela()->Image18Click();
        QVERIFY(!Tela()->isVisible());
        QVERIFY(!QFileInfo::exists(Dados() + "FileExport.temp1"));
        QVERIFY(m_iniciados.isEmpty());
        // The dialog keeps its entries between showings.
        QCOMPARE(Tela()->EditNomeArquivo->text(), QString("dados"));
    }

    // What the user does while the data files are written (between two block loads) reaches nothing: the
    // close picture, "Cancelar", a second OK and Enter neither end the dialog nor start a second export,
    // and none of it is held back to act once the export is over.
    void entradaDuranteAGravacao_data() {
        QTest::addColumn<uint8_t>("modo");
        QTest::newRow("exportacao") << uint8_t(0);
        QTest::newRow("relatorio") << uint8_t(1);
    }
    void entradaDuranteAGravacao() {
        QFETCH(uint8_t, modo);
        Preparar(1, 3, 2);
        int cargas = 0;
        Tela()->DefinirFonteBlocos([this, &cargas](T_ESTADO_BLOCO& estado) {
            T_FONTE_BLOCOS fonte = m_blocos->Fonte(estado);
            fonte.CarregarBloco = [this, &cargas, carregar = fonte.CarregarBloco](int b) {
                if (++cargas == 2) {
                    QCloseEvent fechar;
                    QSpontaneKeyEvent::setSpontaneous(&fechar);
                    qApp->notify(Tela(), &fechar);
                    QTest::mouseClick(Tela()->BitBtn2, Qt::LeftButton);
                    QTest::mouseClick(Tela()->BitBtn1, Qt::LeftButton);
                    QTest::keyClick(Tela(), Qt::Key_Return);
                    // Queued by the window system: thrown away as well.
                    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                        QCoreApplication::postEvent(Tela()->BitBtn2,
                                                    new QMouseEvent(tipo, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                                                    Qt::LeftButton, Qt::NoModifier));
                }
                carregar(b);
            };
            return fonte;
        });
        Abrir(modo);
        Tela()->EditNomeArquivo->setText("dados");
        QSignalSpy aceito(Tela(), &QDialog::accepted);
        QSignalSpy rejeitado(Tela(), &QDialog::rejected);
        Ok();
        QCoreApplication::processEvents();
        QCOMPARE(rejeitado.count(), 0);
        QCOMPARE(aceito.count(), 1);
        QCOMPARE(m_iniciados.size(), 1);
        QCOMPARE(cargas, 3);
        QVERIFY(!Tela()->isVisible());
        QVERIFY(p->dialogos.textos().isEmpty());
    }

    // As a user would from the collection browser: a collection downloaded from the simulated device through
    // the real library, channels ticked, the dialog shown, and the documents written by the real programs.
    void ponteAPonteComABiblioteca() {
        CProgramasExportacao::DefinirIniciador({});
        CBancadaColeta bancada;
        T_LISTA_CANAIS canais{};
        QVERIFY(BaixarColecao(bancada, canais));
        CListasAmostras listas(canais);
        const auto emprestar = [&](uint8_t modo) {
            Tela()->DefinirModoRelatorio(modo);
            Tela()->DefinirListas(&listas, canais.quantidade);
            Tela()->DefinirCanais(&canais);
            Tela()->DefinirDeviceInterface(bancada.adaptador.get());
            Tela()->DefinirCasasDecimais(1);
        };
        p->roteiros["TelaExportacao"] = [this](QDialog*) {
            Tela()->EditNomeArquivo->setText("coleta");
            QTest::mouseClick(Tela()->RadioCSV, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(Tela()->BitBtn1, Qt::LeftButton);
        };
        emprestar(0);
        QCOMPARE(CExibicaoModal::Executar(Tela()), int(QDialog::Accepted));
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QVERIFY(EsperarArquivo(Destino("coleta.csv")));
        QTest::qWait(200);
        const QList<QByteArray> linhas = Ler(Destino("coleta.csv")).split('\n');
        QCOMPARE(linhas.size(), 1 + 60 + 1);
        QCOMPARE(linhas[0], QByteArray("\xef\xbb\xbf"
                                       "Data/Hora;Caldeira;Ambiente\r"));
        QCOMPARE(linhas[1], QByteArray("2024/03/01 10:00:00;0,0;0,2\r"));
        QCOMPARE(linhas[60], QByteArray("2024/03/01 10:59:00;59,0;59,2\r"));

        p->roteiros["TelaExportacao"] = [this](QDialog*) {
            Tela()->EditNomeArquivo->setText("relatorio");
            Tela()->LeTitulo->setText(QString::fromUtf8("Relatório da caldeira"));
            QTest::mouseClick(Tela()->BitBtn1, Qt::LeftButton);
        };
        emprestar(1);
        QCOMPARE(CExibicaoModal::Executar(Tela()), int(QDialog::Accepted));
        QVERIFY(EsperarArquivo(Destino("relatorio.pdf")));
        QCOMPARE(Ler(Dados() + "FileExport.temp").count("\r\n"), 61);
        bancada.adaptador->Disconnect();
    }

    // Another program takes the collection as the dialog starts writing (once it has painted its bar): the
    // library waits for the store while the dialog gathers the blocks. Meanwhile the dialog serves a queued
    // call, input held, which lets the collection go; the export goes on as usual.
    void colecaoRetidaSemCongelar() {
        CBancadaColeta bancada;
        T_LISTA_CANAIS canais{};
        QVERIFY(BaixarColecao(bancada, canais));
        CListasAmostras listas(canais);
        Tela()->DefinirListas(&listas, canais.quantidade);
        Tela()->DefinirCanais(&canais);
        Tela()->DefinirDeviceInterface(bancada.adaptador.get());
        Tela()->DefinirCasasDecimais(1);
        Abrir();
        Tela()->EditNomeArquivo->setText("retida");
        Tela()->RadioCSV->setChecked(true);
        QObject contexto;
        std::unique_ptr<CColecaoRetida> retida;
        QMetaObject::invokeMethod(
            &contexto,
            [&] {
                retida = std::make_unique<CColecaoRetida>(QDir(bancada.PastaSerie()).filePath("coleta.db"));
                retida->LiberarPeloLaco();
            },
            Qt::QueuedConnection);
        Ok();
        QVERIFY(retida && retida->Tomada());
        QVERIFY(retida->VerificarServida());
        QVERIFY(!Tela()->isVisible());
        QCOMPARE(m_iniciados.size(), 1);
        // The header and the 60 records.
        QCOMPARE(Ler(CaminhoArquivoDados(Dados(), 1)).count("\r\n"), 61);
        QVERIFY(p->dialogos.mostradas.isEmpty());
        bancada.adaptador->Disconnect();
    }

    // From the collection screen's browser, as a user: the panel exports the ticked channels to each of the
    // six formats, the wizard makes a report, and every document is found in the chosen folder.
    void peloNavegador() {
        CProgramasExportacao::DefinirIniciador({});
        const QString colecoes = p->ambiente.caminho("colecoes");
        QVERIFY(QDir().mkpath(colecoes));
        {
            CBancadaColeta bancada;
            QVERIFY(bancada.Valida());
            bancada.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"Caldeira", "Retorno", "Ambiente"}),
                                QDateTime(QDate(2024, 3, 1), QTime(10, 0)), 20, 60000);
            QVERIFY(bancada.Conectar(false));
            QCOMPARE(bancada.adaptador->DownloadFlash(CBancadaColeta::Serie, colecoes, 0), 1);
        }
        DeviceInterface::DefinirPastaBiblioteca(QStringLiteral(VELTRACORDO_BINARY_DIR));
        p->Preferencias().DefinirPreferencia(SEC_COLETA, KEY_NOMEPASTA, colecoes);

        // The collection screen opens this dialog as its export view.
        TTelaColeta coleta(p->Servicos(), T_janelas_coleta{[this] { return Tela(); }, {}, {}});
        const auto componente = [&](const char* nome) { return coleta.findChild<QWidget*>(QString::fromUtf8(nome)); };
        const auto clicar = [&](const char* nome) { qobject_cast<QAbstractButton*>(componente(nome))->click(); };
        coleta.show();
        QVERIFY(coleta.ObterDeviceInterface());
        // The panel: wizard switch off, then "GERENCIAR DADOS".
        const auto clicarItem = [](QListWidget* lista, int linha) {
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualItemRect(lista->item(linha)).center());
        };
        QTest::mouseClick(componente("MarcaWizardOn"), Qt::LeftButton);
        clicar("SpeedButton1");
        auto* series = qobject_cast<QListWidget*>(componente("ListBoxColetas"));
        QCOMPARE(series->count(), 1);
        clicarItem(series, 0);
        clicar("SpeedButtonShowChannels");
        auto* canais = qobject_cast<QListWidget*>(componente("CheckListBoxTags"));
        QCOMPARE(canais->count(), 3);
        canais->item(0)->setCheckState(Qt::Checked);
        canais->item(2)->setCheckState(Qt::Checked);

        const QList<QPair<QString, QString>> formatos = {{"RadioPDF", "pdf"},       {"RadioCSV", "csv"},
                                                         {"RadioDOC", "rtf"},       {"RadioXLS", "xls"},
                                                         {"RadioLumoscape", "dat"}, {"RadioGraventide", "hst"}};
        for (const auto& [radio, extensao] : formatos) {
            p->roteiros["TelaExportacao"] = [&, radio = radio, extensao = extensao](QDialog*) {
                Tela()->EditNomeArquivo->setText("painel_" + extensao);
                QTest::mouseClick(Tela()->findChild<QRadioButton*>(radio), Qt::LeftButton, {}, QPoint(5, 5));
                QTest::mouseClick(Tela()->BitBtn1, Qt::LeftButton);
            };
            clicar("SpeedButton6");
            QVERIFY2(EsperarArquivo(Destino("painel_" + extensao + "." + extensao)), qPrintable(extensao));
        }
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QTest::qWait(300);
        QVERIFY(Ler(Destino("painel_pdf.pdf")).startsWith("%PDF"));
        QVERIFY(Ler(Destino("painel_csv.csv")).contains("Data/Hora;Caldeira;Ambiente\r\n"));
        QVERIFY(Ler(Destino("painel_rtf.rtf")).startsWith("{\\rtf1"));
        QVERIFY(Ler(Destino("painel_xls.xls")).startsWith("\xd0\xcf\x11\xe0"));
        QVERIFY(Ler(Destino("painel_dat.dat")).startsWith("LUMOSCAPE\t1\r\n2\r\nCaldeira\r\nAmbiente\r\n"));
        QVERIFY(Ler(Destino("painel_hst.hst")).startsWith(QByteArray("GRVTHST\0", 8)));

        // The wizard: a report of the first 8 channels it ticks (all three here).
        clicar("SpeedButton7");
        QTest::mouseClick(componente("MarcaWizardOff"), Qt::LeftButton);
        clicar("SpeedButton1");
        qobject_cast<QAbstractButton*>(componente("RadioButton13"))->setChecked(true);
        clicar("BitBtn5");  // to the folder page
        clicar("BitBtn5");  // to the serial numbers
        clicarItem(qobject_cast<QListWidget*>(componente("ListBox2")), 0);
        clicar("BitBtn5");  // to the period
        clicar("BitBtn5");  // to the channels
        p->roteiros["TelaExportacao"] = [&](QDialog*) {
            QVERIFY(Tela()->GbRelatorio->isVisible());
            Tela()->EditNomeArquivo->setText("relatorio_assistente");
            Tela()->LeNome->setText("Ana");
            QTest::mouseClick(Tela()->BitBtn1, Qt::LeftButton);
        };
        clicar("BitBtn5");  // opens the report
        QVERIFY(EsperarArquivo(Destino("relatorio_assistente.pdf")));
        QVERIFY(Ler(Dados() + "FileExport.temp").startsWith(";TIMESTAMP;Caldeira;Retorno;Ambiente;\r\n"));
        QVERIFY(p->dialogos.mostradas.isEmpty());
        clicar("BitBtn7");
    }
};

QTEST_MAIN(TstTelaExportacao)
#include "tst_telaexportacao.moc"
