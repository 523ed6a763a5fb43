// The export program run as the main program starts it: SEC_EXPORT keys and numbered data files in a
// private data folder, no arguments. Every format is read back: CSV and the two data formats parsed, XLS
// with libfreexl, PDF with pdftotext, RTF for its cells.
#include "common/Ambienteteste.h"
#include "common/Arquivosteste.h"
#include "common/Limitetamanho.h"
#include "common/Processoteste.h"

#include "Estruturapdf.h"

#include "core/Arquivosexportacao.h"
#include "core/Datahora.h"
#include "core/Utils.h"

#include <QDataStream>
#include <QDir>
#include <QMap>
#include <QStandardPaths>
#include <QtEndian>
#include <QtTest>

#include <freexl.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {
const QByteArray Cabecalho = ";TIMESTAMP;T1;Press\xe3o;\r\n";
// Two files of one export and a stale third one from an earlier, larger export. The last sample's
// millisecond count carries it into the next day.
const QByteArray Arquivo1 = Cabecalho +
                            ";2012/04/20 10:30:15.000007;12,35;NAN;\r\n"
                            ";2012/04/20 10:30:16.500999;-1,50;3,00;\r\n";
const QByteArray Arquivo2 = Cabecalho + ";2012/04/20 23:59:59.999001;0,00;-1000,25;\r\n";
const QByteArray Antigo3 = Cabecalho + ";2011/01/01 00:00:00.000000;99,99;99,99;\r\n";

struct T_chaves {
    QString destino;
    int formato = FormatoCSV;
    QString incluiMili = "1";  // as the dialog stores it: "1" without milliseconds
    QString separaColuna = "0";
    QString separador = ".";
    QString idioma = "PORTUGUESE";
    QString numeroArquivos = "2";
};

// One cell as libfreexl reads it.
struct T_celula {
    int tipo = 0;
    double numero = 0;
    QString texto;
};

class CPlanilhaLida {
public:
    explicit CPlanilhaLida(const QString& caminho) {
        m_ok = freexl_open(caminho.toLocal8Bit().constData(), &m_h) == FREEXL_OK;
    }
    ~CPlanilhaLida() {
        if (m_ok) freexl_close(m_h);
    }
    bool ok() const { return m_ok; }
    unsigned planilhas() const {
        unsigned n = 0;
        freexl_get_info(m_h, FREEXL_BIFF_SHEET_COUNT, &n);
        return n;
    }
    QString nome(unsigned p) const {
        const char* n = nullptr;
        freexl_get_worksheet_name(m_h, static_cast<unsigned short>(p), &n);
        return QString::fromUtf8(n);
    }
    // Selects the worksheet and gives its rows and columns.
    QPair<unsigned, unsigned> selecionar(unsigned p) {
        freexl_select_active_worksheet(m_h, static_cast<unsigned short>(p));
        unsigned linhas = 0;
        unsigned short colunas = 0;
        freexl_worksheet_dimensions(m_h, &linhas, &colunas);
        return {linhas, colunas};
    }
    T_celula celula(unsigned linha, unsigned coluna) const {
        FreeXL_CellValue v;
        T_celula c;
        if (freexl_get_cell_value(m_h, linha, static_cast<unsigned short>(coluna), &v) != FREEXL_OK) return c;
        c.tipo = v.type;
        if (v.type == FREEXL_CELL_INT) c.numero = v.value.int_value;
        if (v.type == FREEXL_CELL_DOUBLE) c.numero = v.value.double_value;
        if (v.type >= FREEXL_CELL_TEXT) c.texto = QString::fromUtf8(v.value.text_value);
        return c;
    }

private:
    const void* m_h = nullptr;
    bool m_ok = false;
};

// The cell records of the first worksheet of an .xls written by the export: the workbook stream lies in one
// piece from the compound file's second sector on. Each cell: its record type and its cell style.
struct T_registro_celula {
    uint16_t tipo = 0;
    uint16_t estilo = 0;
};
QMap<QPair<int, int>, T_registro_celula> registrosCelulas(const QByteArray& arquivo, QString& erro) {
    QMap<QPair<int, int>, T_registro_celula> celulas;
    const auto u16 = [&](qsizetype i) { return qFromLittleEndian<uint16_t>(arquivo.constData() + i); };
    int bofs = 0;
    for (qsizetype i = 512; i + 4 <= arquivo.size();) {
        const uint16_t tipo = u16(i), tamanho = u16(i + 2);
        const qsizetype corpo = i + 4;
        i = corpo + tamanho;
        if (i > arquivo.size()) break;
        if (tipo == 0x0809) ++bofs;
        if (tipo == 0x000A && bofs == 2) return celulas;  // the first worksheet's end
        if (bofs != 2) continue;
        const int linha = u16(corpo), coluna = u16(corpo + 2);
        if (tipo == 0x0203 || tipo == 0x027E) celulas[{linha, coluna}] = {tipo, u16(corpo + 4)};
        if (tipo == 0x00BD) {
            const int n = (tamanho - 6) / 6;
            if (u16(corpo + tamanho - 2) != coluna + n - 1) erro = QStringLiteral("MULRK's last column is wrong");
            for (int k = 0; k < n; ++k) celulas[{linha, coluna + k}] = {tipo, u16(corpo + 4 + 6 * k)};
        }
    }
    erro = QStringLiteral("no worksheet end");
    return celulas;
}

QString pdfParaTexto(const QString& caminho) {
    const T_processo r = RodarProcesso(QStringLiteral("pdftotext"), {"-layout", caminho, "-"});
    return r.codigo == 0 ? QString::fromUtf8(r.saida) : QStringLiteral("<pdftotext failed: %1>").arg(r.codigo);
}

// Pages as pdfinfo counts them; -1 when it finds the file broken.
int paginasPdf(const QString& caminho) {
    const T_processo r = RodarProcesso(QStringLiteral("pdfinfo"), {caminho});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(r.saida));
    return r.codigo == 0 && r.erros.isEmpty() && m.hasMatch() ? m.captured(1).toInt() : -1;
}
}  // namespace

class TstQuenvaro : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    QString m_pasta;   // the data folder
    QString m_saidas;  // where the exports go

    void gravarChaves(const T_chaves& c) {
        QByteArray ini = "[SEC_APLICACAO]\nKEY_DIRETORIO=/\n[SEC_EXPORT]\n";
        const auto chave = [&](const char* k, const QString& v) { ini += QByteArray(k) + '=' + v.toUtf8() + '\n'; };
        chave("KEY_NOMEDESTINO", c.destino);
        chave("KEY_EXTENSAO", QString::number(c.formato));
        chave("KEY_INCLUIMILI", c.incluiMili);
        chave("KEY_SEPARACOLUNA", c.separaColuna);
        chave("KEY_NOMESEPARATOR", c.separador);
        chave("KEY_LANGUAGE", c.idioma);
        chave("KEY_NUM_ARQUIVOS", c.numeroArquivos);
        EscreverArquivo(CaminhoPreferencias(m_pasta), ini);
    }
    void gravarDados(const QList<QByteArray>& arquivos) {
        for (int i = 0; i < arquivos.size(); ++i) EscreverArquivo(CaminhoArquivoDados(m_pasta, i + 1), arquivos[i]);
    }
    T_processo exportar(const T_chaves& c) {
        gravarChaves(c);
        return RodarProcesso(CaminhoProgramaConstruido(PROGRAMA_EXPORTACAO));
    }
    QString destino(const QString& nome) const { return m_saidas + u'/' + nome; }

private slots:
    void initTestCase() {
        m_pasta = PrepararPastaDados();
        m_saidas = m_ambiente.caminho(QStringLiteral("saidas"));
        QVERIFY(QFileInfo(m_pasta).isDir());
        QVERIFY(QDir().mkpath(m_saidas));
    }
    void init() { gravarDados({Arquivo1, Arquivo2, Antigo3}); }

    // Headings in the keys' language, time stamps with or without milliseconds, in their column or not.
    void csv_data() {
        QTest::addColumn<QString>("incluiMili");
        QTest::addColumn<QString>("separaColuna");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QByteArray>("esperado");
        const QByteArray bom = "\xEF\xBB\xBF";
        // clang-format off
        QTest::newRow("without milliseconds")
            << "1" << "0" << "." << "PORTUGUESE"
            << bom + "Data/Hora;T1;Press\xc3\xa3o\r\n"
                     "2012/04/20 10:30:15;12,35;\r\n"
                     "2012/04/20 10:30:17;-1,50;3,00\r\n"
                     "2012/04/21 00:00:00;0,00;-1000,25\r\n";
        QTest::newRow("with milliseconds")
            << "0" << "0" << "." << "ENGLISH"
            << bom + "Date/Time;T1;Press\xc3\xa3o\r\n"
                     "2012/04/20 10:30:15.007;12,35;\r\n"
                     "2012/04/20 10:30:17.499;-1,50;3,00\r\n"
                     "2012/04/21 00:00:00.000;0,00;-1000,25\r\n";
        QTest::newRow("other separator") << "0" << "0" << ":" << "Español"
                                         << bom + "Fecha/Hora;T1;Press\xc3\xa3o\r\n"
                                                  "2012/04/20 10:30:15:007;12,35;\r\n"
                                                  "2012/04/20 10:30:17:499;-1,50;3,00\r\n"
                                                  "2012/04/21 00:00:00:000;0,00;-1000,25\r\n";
        QTest::newRow("own column") << "0" << "1" << "." << ""
                                    << bom + "Data/Hora;Milissegundos;T1;Press\xc3\xa3o\r\n"
                                             "2012/04/20 10:30:15;007;12,35;\r\n"
                                             "2012/04/20 10:30:17;499;-1,50;3,00\r\n"
                                             "2012/04/21 00:00:00;000;0,00;-1000,25\r\n";
        QTest::newRow("separator ; is quoted") << "0" << "0" << ";" << "2"
                                              << bom + "Date/Time;T1;Press\xc3\xa3o\r\n"
                                                       "\"2012/04/20 10:30:15;007\";12,35;\r\n"
                                                       "\"2012/04/20 10:30:17;499\";-1,50;3,00\r\n"
                                                       "\"2012/04/21 00:00:00;000\";0,00;-1000,25\r\n";
        // clang-format on
    }
    void csv() {
        QFETCH(QString, incluiMili);
        QFETCH(QString, separaColuna);
        QFETCH(QString, separador);
        QFETCH(QString, idioma);
        QFETCH(QByteArray, esperado);
        T_chaves c;
        c.destino = destino("dados.csv");
        c.incluiMili = incluiMili;
        c.separaColuna = separaColuna;
        c.separador = separador;
        c.idioma = idioma;
        const T_processo r = exportar(c);
        QCOMPARE(r.codigo, 0);
        QCOMPARE(r.erros, QByteArray());
        QCOMPARE(LerArquivo(c.destino), esperado);
    }

    // The format comes from the destination's extension when the code disagrees with it (a CSV handed over
    // with PDF's code is still a CSV), else from the code.
    void formatoPelaExtensao_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("inicio");
        QTest::newRow("CSV with PDF's code") << 1 << "a.csv"
                                             << QByteArray(
                                                    "\xEF\xBB\xBF"
                                                    "Data/Hora;");
        QTest::newRow("PDF") << 1 << "a.pdf" << QByteArray("%PDF-");
        QTest::newRow("RTF named .pdf") << 3 << "a.pdf" << QByteArray("%PDF-");
        QTest::newRow("no extension: the code") << 3 << "a" << QByteArray("{\\rtf1");
        QTest::newRow("XLS") << 4 << "a.xls" << QByteArray("\xD0\xCF\x11\xE0");
        QTest::newRow("Lumoscape") << 5 << "a.dat" << QByteArray("LUMOSCAPE\t1\r\n");
        QTest::newRow("Graventide") << 6 << "a.hst" << QByteArray("GRVTHST\0", 8);
    }
    void formatoPelaExtensao() {
        QFETCH(int, codigo);
        QFETCH(QString, nome);
        QFETCH(QByteArray, inicio);
        T_chaves c;
        c.destino = destino(nome);
        c.formato = codigo;
        QCOMPARE(exportar(c).codigo, 0);
        QVERIFY(LerArquivo(c.destino).startsWith(inicio));
    }

    // A full disk: status 1 and the system's reason, never a document of no bytes left behind as if written,
    // an earlier document as it was and no temporary file beside it. A large document fills the disk in the
    // middle of one large write, which the system takes in part before it refuses the rest.
    void discoCheio_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("anterior");
        QTest::addColumn<bool>("grande");
        for (const char* nome : {"d.csv", "d.rtf", "d.dat", "d.hst", "d.xls", "d.pdf"}) {
            QTest::newRow(nome) << nome << false << false;
            QTest::newRow(QByteArray(nome).append(" over an earlier one").constData()) << nome << true << false;
            QTest::newRow(QByteArray(nome).append(", large").constData()) << nome << false << true;
        }
    }
    void discoCheio() {
        QFETCH(QString, nome);
        QFETCH(bool, anterior);
        QFETCH(bool, grande);
        if (grande) {
            // 20,000 samples: every format's document is hundreds of kilobytes.
            QByteArray dados = Cabecalho;
            const QDateTime inicio(QDate(2012, 4, 20), QTime(10, 30));
            for (int i = 0; i < 20000; ++i)
                dados += ";" + inicio.addSecs(i).toString("yyyy/MM/dd HH:mm:ss").toLatin1() + ".000000;" +
                         QByteArray::number(i) + ",25;-" + QByteArray::number(i % 1000) + ",5;\r\n";
            gravarDados({dados});
        }
        QDir saidas(m_saidas);
        for (const QString& f : saidas.entryList(QDir::Files)) QVERIFY(saidas.remove(f));
        T_chaves c;
        c.destino = destino(nome);
        c.formato = FormatoDaExtensao(nome);
        if (grande) c.numeroArquivos = "1";
        // The whole document's size, then room for nothing and for half of it.
        QCOMPARE(exportar(c).codigo, 0);
        const qint64 tamanho = QFileInfo(c.destino).size();
        // A PDF's size differs from one run to the next (it carries the time it was written), so the second
        // limit is well inside the document, not at its last byte.
        for (const qint64 limite : {qint64(0), tamanho / 2}) {
            QFile::remove(c.destino);
            if (anterior) EscreverArquivo(c.destino, "an earlier export");
            T_processo r;
            {
                CLimiteTamanhoArquivo cheio{rlim_t(limite)};
                QVERIFY(cheio.Ativo());
                r = RodarProcesso(CaminhoProgramaConstruido(PROGRAMA_EXPORTACAO));
            }
            QCOMPARE(r.codigo, 1);
            QVERIFY2(r.erros.contains("o arquivo ficaria maior que o sistema de arquivos permite"),
                     r.erros.constData());
            QCOMPARE(saidas.entryList(QDir::Files), anterior ? QStringList{nome} : QStringList());
            if (anterior) QCOMPARE(LerArquivo(c.destino), QByteArray("an earlier export"));
        }
    }

    void lumoscape() {
        T_chaves c;
        c.destino = destino("dados.dat");
        c.formato = FormatoLumoscape;
        c.incluiMili = "0";  // the data formats keep both millisecond groups whatever the keys say
        QCOMPARE(exportar(c).codigo, 0);
        QCOMPARE(LerArquivo(c.destino), QByteArray("LUMOSCAPE\t1\r\n2\r\nT1\r\nPress\xc3\xa3o\r\n"
                                                   "2012/04/20 10:30:15.000007\t12.35\t\r\n"
                                                   "2012/04/20 10:30:16.500999\t-1.50\t3.00\r\n"
                                                   "2012/04/20 23:59:59.999001\t0.00\t-1000.25\r\n"));
    }

    // The values as a float each, the nearest to the data file's decimal, whatever its decimals: two, more (up
    // to the six a device's channel may have), and the largest a float holds either way.
    void graventide_data() {
        QTest::addColumn<QByteArray>("arquivo1");
        QTest::addColumn<QByteArray>("arquivo2");
        QTest::addColumn<QList<float>>("valores");  // of each sample, T1 and Pressão; NaN: no value
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("two decimals") << Arquivo1 << Arquivo2
                                      << QList<float>{12.35f, nan, -1.5f, 3.0f, 0.0f, -1000.25f};
        const float maximo = std::numeric_limits<float>::max();
        QTest::newRow("more decimals, the largest a float holds")
            << Cabecalho +
                   ";2012/04/20 10:30:15.000007;0,000001;340282346638528859811704183484516925440;\r\n"
                   ";2012/04/20 10:30:16.500999;-273,123456;-340282346638528859811704183484516925440,000000;\r\n"
            << Cabecalho + ";2012/04/20 23:59:59.999001;1234,125;0,005;\r\n"
            << QList<float>{static_cast<float>(0.000001), maximo, static_cast<float>(-273.123456), -maximo, 1234.125f,
                            static_cast<float>(0.005)};
    }
    void graventide() {
        QFETCH(QByteArray, arquivo1);
        QFETCH(QByteArray, arquivo2);
        QFETCH(QList<float>, valores);
        gravarDados({arquivo1, arquivo2});
        T_chaves c;
        c.destino = destino("dados.hst");
        c.formato = FormatoGraventide;
        QCOMPARE(exportar(c).codigo, 0);
        QByteArray bytes = LerArquivo(c.destino);
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        char magica[8];
        QCOMPARE(in.readRawData(magica, 8), 8);
        QCOMPARE(QByteArray(magica, 8), QByteArray("GRVTHST\0", 8));
        quint16 versao, canais;
        quint32 amostras;
        in >> versao >> canais >> amostras;
        QCOMPARE(versao, quint16(1));
        QCOMPARE(canais, quint16(2));
        QCOMPARE(amostras, quint32(3));
        QStringList nomes;
        for (int i = 0; i < canais; ++i) {
            quint8 n;
            in >> n;
            QByteArray nome(n, '\0');
            in.readRawData(nome.data(), n);
            nomes << QString::fromUtf8(nome);
        }
        QCOMPARE(nomes, QStringList({"T1", QStringLiteral("Pressão")}));
        in.setFloatingPointPrecision(QDataStream::DoublePrecision);
        const double dias[] = {CDataHora::Compor(QDate(2012, 4, 20), QTime(10, 30, 15)),
                               CDataHora::Compor(QDate(2012, 4, 20), QTime(10, 30, 16, 500)),
                               CDataHora::Compor(QDate(2012, 4, 20), QTime(23, 59, 59, 999))};
        const qint16 contagens[] = {7, 999, 1};
        for (int a = 0; a < 3; ++a) {
            double dia;
            qint16 ms;
            in.setFloatingPointPrecision(QDataStream::DoublePrecision);
            in >> dia >> ms;
            QCOMPARE(dia, dias[a]);
            QCOMPARE(ms, contagens[a]);
            in.setFloatingPointPrecision(QDataStream::SinglePrecision);
            for (int v = 0; v < 2; ++v) {
                float valor;
                in >> valor;
                const float esperado = valores[2 * a + v];
                // Bit for bit: a value rounded on its way differs from the float of its decimal by far less than
                // a fuzzy comparison lets through.
                if (std::isnan(esperado))
                    QVERIFY(std::isnan(valor));
                else
                    QVERIFY2(std::bit_cast<quint32>(valor) == std::bit_cast<quint32>(esperado),
                             qPrintable(QStringLiteral("sample %1, channel %2: %3, not %4")
                                            .arg(a)
                                            .arg(v)
                                            .arg(double(valor), 0, 'g', 9)
                                            .arg(double(esperado), 0, 'g', 9)));
            }
        }
        QVERIFY(in.atEnd());
        QCOMPARE(in.status(), QDataStream::Ok);
    }

    void xls() {
        T_chaves c;
        c.destino = destino("dados.xls");
        c.formato = FormatoXLS;
        c.incluiMili = "0";
        c.separaColuna = "1";
        QCOMPARE(exportar(c).codigo, 0);
        CPlanilhaLida planilha(c.destino);
        QVERIFY(planilha.ok());
        QCOMPARE(planilha.planilhas(), 1u);
        QCOMPARE(planilha.nome(0), QString("Dados"));
        QCOMPARE(planilha.selecionar(0), qMakePair(4u, 4u));
        QCOMPARE(planilha.celula(0, 0).texto, QString("Data/Hora"));
        QCOMPARE(planilha.celula(0, 1).texto, QString("Milissegundos"));
        QCOMPARE(planilha.celula(0, 3).texto, QStringLiteral("Pressão"));
        const char* tempos[] = {"2012-04-20 10:30:15", "2012-04-20 10:30:17", "2012-04-21 00:00:00"};
        const double ms[] = {7, 499, 0};
        const double t1[] = {12.35, -1.5, 0};
        for (unsigned l = 1; l <= 3; ++l) {
            QCOMPARE(planilha.celula(l, 0).tipo, FREEXL_CELL_DATETIME);
            QCOMPARE(planilha.celula(l, 0).texto, QString(tempos[l - 1]));
            QCOMPARE(planilha.celula(l, 1).numero, ms[l - 1]);
            QCOMPARE(planilha.celula(l, 2).numero, t1[l - 1]);
        }
        QCOMPARE(planilha.celula(1, 3).tipo, FREEXL_CELL_NULL);  // NAN: no cell
        QCOMPARE(planilha.celula(3, 3).numero, -1000.25);
    }

    // A number takes the RK form (4 bytes) only where that gives back the very same double: a whole number
    // or hundredths in 30 bits, or a double whose low 34 bits are zero (or a hundredth of one). Adjacent RK
    // cells on a row share one MULRK record; every other number stays a NUMBER record (8 bytes). Every value
    // reads back equal to the last bit, in the style of its decimals. Each row: the case in columns 1, 2 and
    // 4 around a value that is never RK in column 3.
    void xlsNumerosRk() {
        struct T_caso {
            const char* texto;
            uint16_t tipo;  // of columns 1 and 2: MULRK, NUMBER, or 0 for no cell
        };
        constexpr uint16_t Mulrk = 0x00BD, Number = 0x0203;
        const T_caso casos[] = {
            {"0", Mulrk},
            {"-1", Mulrk},
            {"536870911", Mulrk},   // the largest whole number in 30 bits
            {"-536870912", Mulrk},  // the smallest
            {"536870912", Mulrk},   // beyond them, but a double with its low 34 bits zero
            {"536870913", Number},
            {"123456789012", Number},
            {"12,35", Mulrk},  // hundredths
            {"-0,07", Mulrk},
            {"5368709,11", Mulrk},  // the largest hundredths in 30 bits
            {"5368709,12", Mulrk},  // beyond: a hundredth of 2^29, a double with its low bits zero
            {"-1000,25", Mulrk},
            {"0,5", Mulrk},
            {"0,001", Number},
            {"-3,14159", Number},
            {"99,999999", Number},
            {"0,10", Mulrk},
            {"NAN", 0},
        };
        QByteArray dados = ";TIMESTAMP;A;B;C;D;\r\n";
        for (const T_caso& caso : casos)
            dados += QByteArray(";2012/04/20 10:30:15.000007;") + caso.texto + ';' + caso.texto + ";0,001;" +
                     caso.texto + ";\r\n";
        gravarDados({dados});
        T_chaves c;
        c.destino = destino("rk.xls");
        c.formato = FormatoXLS;
        c.numeroArquivos = "1";
        QCOMPARE(exportar(c).codigo, 0);

        QString erro;
        const auto registros = registrosCelulas(LerArquivo(c.destino), erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        CPlanilhaLida planilha(c.destino);
        QVERIFY(planilha.ok());
        QCOMPARE(planilha.selecionar(0), qMakePair(unsigned(std::size(casos) + 1), 5u));
        for (int i = 0; i < int(std::size(casos)); ++i) {
            const QByteArray texto = casos[i].texto;
            const int linha = i + 1;
            const int casas = texto.contains(',') ? int(texto.size() - texto.indexOf(',') - 1) : 0;
            const double valor = QByteArray(texto).replace(',', '.').toDouble();
            // Columns 1, 2, 4: the case; a lone RK value after the NUMBER of column 3 is an RK record.
            const uint16_t tipos[] = {casos[i].tipo, casos[i].tipo, Number,
                                      casos[i].tipo == Mulrk ? uint16_t(0x027E) : casos[i].tipo};
            for (int coluna = 1; coluna <= 4; ++coluna) {
                const QString onde = QStringLiteral("%1, column %2").arg(QString::fromLatin1(texto)).arg(coluna);
                const auto registro = registros.value({linha, coluna});
                QVERIFY2(registro.tipo == tipos[coluna - 1],
                         qPrintable(onde + QStringLiteral(": record 0x%1").arg(registro.tipo, 0, 16)));
                if (!registro.tipo) {
                    QCOMPARE(planilha.celula(linha, coluna).tipo, FREEXL_CELL_NULL);
                    continue;
                }
                // The cell styles of 0 to 6 decimals are 20 to 26.
                QCOMPARE(registro.estilo, uint16_t(20 + (coluna == 3 ? 3 : casas)));
                const double esperado = coluna == 3 ? 0.001 : valor;
                const double lido = planilha.celula(linha, coluna).numero;
                QVERIFY2(std::bit_cast<quint64>(lido) == std::bit_cast<quint64>(esperado),
                         qPrintable(onde + QStringLiteral(": read %1").arg(lido, 0, 'g', 17)));
            }
        }
    }

    // A worksheet holds 65,536 rows: the heading and 65,535 samples; the rest go on in a second one, none
    // dropped. Large enough that the compound file needs allocation-table sectors beyond the header's (most
    // of these values take 4 bytes, in MULRK records).
    void xlsAlemDeUmaPlanilha() {
        const int n = 110000;
        const QString arquivo = CaminhoArquivoDados(m_pasta, 1);
        {
            CEscritorArquivoDados escritor(1);
            QVERIFY(escritor.Abrir(arquivo, {"A", "B", "C", "D"}));
            const double inicio = CDataHora::Compor(QDate(2020, 1, 1), QTime(0, 0));
            for (int i = 0; i < n; ++i)
                QVERIFY(
                    escritor.EscreverLinha({inicio + i / 86400.0, 0, {double(i), -i / 2.0, i % 7 ? 1.5 : qQNaN(), 0}}));
            QVERIFY(escritor.Fechar());
        }
        T_chaves c;
        c.destino = destino("grande.xls");
        c.formato = FormatoXLS;
        c.numeroArquivos = "1";
        c.idioma = "ENGLISH";
        QCOMPARE(exportar(c).codigo, 0);
        QVERIFY(QFileInfo(c.destino).size() > 7 * 1024 * 1024);

        CPlanilhaLida planilha(c.destino);
        QVERIFY(planilha.ok());
        QCOMPARE(planilha.planilhas(), 2u);
        QCOMPARE(planilha.nome(0), QString("Data"));
        QCOMPARE(planilha.nome(1), QString("Data (2)"));
        QCOMPARE(planilha.selecionar(0), qMakePair(65536u, 5u));
        QCOMPARE(planilha.celula(65535, 1).numero, 65534.0);
        QCOMPARE(planilha.celula(65535, 0).texto, QString("2020-01-01 18:12:14"));
        QCOMPARE(planilha.selecionar(1), qMakePair(unsigned(n - 65535 + 1), 5u));
        QCOMPARE(planilha.celula(0, 4).texto, QString("D"));
        QCOMPARE(planilha.celula(1, 1).numero, 65535.0);
        QCOMPARE(planilha.celula(1, 2).numero, -65535 / 2.0);
        QCOMPARE(planilha.celula(n - 65535, 1).numero, double(n - 1));
        QCOMPARE(planilha.celula(n - 65535, 3).tipo, i_nan(n - 1) ? FREEXL_CELL_NULL : FREEXL_CELL_DOUBLE);
    }

    // Headings of many channels fill more than one shared-strings record; a worksheet has 256 columns.
    // A worksheet holds 256 columns: more channels go on in further worksheets, each with the time stamp
    // column again and the next channels, up to the 999 an unattended export takes.
    void xlsMuitosCanais_data() {
        QTest::addColumn<int>("canais");
        QTest::addColumn<bool>("colunaMs");
        QTest::newRow("255: every column") << 255 << false;
        QTest::newRow("256: one more worksheet") << 256 << false;
        QTest::newRow("255 with the milliseconds column") << 255 << true;
        QTest::newRow("999") << 999 << false;
    }
    void xlsMuitosCanais() {
        QFETCH(int, canais);
        QFETCH(bool, colunaMs);
        QList<QByteArray> nomes;
        for (int c = 0; c < canais; ++c)
            nomes << QStringLiteral("Canal remoto %1").arg(c, 3, 10, QChar(u'0')).toLatin1();
        {
            CEscritorArquivoDados escritor(3);
            QVERIFY(escritor.Abrir(CaminhoArquivoDados(m_pasta, 1), nomes));
            QVector<double> valores;
            for (int c = 0; c < canais; ++c) valores << c + 0.25;
            QVERIFY(escritor.EscreverLinha({40000.5, 0, valores}));
            QVERIFY(escritor.EscreverLinha({40000.75, 0, valores}));
            QVERIFY(escritor.Fechar());
        }
        T_chaves c;
        c.destino = destino("canais.xls");
        c.formato = FormatoXLS;
        c.numeroArquivos = "1";
        if (colunaMs) {
            c.incluiMili = "0";
            c.separaColuna = "1";
        }
        QFile::remove(c.destino);
        const T_processo r = exportar(c);
        QVERIFY2(r.codigo == 0, r.erros.constData());
        CPlanilhaLida planilha(c.destino);
        QVERIFY(planilha.ok());
        const int tempo = colunaMs ? 2 : 1;
        const int porPlanilha = 256 - tempo;
        const int planilhas = (canais + porPlanilha - 1) / porPlanilha;
        QCOMPARE(planilha.planilhas(), unsigned(planilhas));
        int canal = 0;
        for (int p = 0; p < planilhas; ++p) {
            QCOMPARE(planilha.nome(p), p == 0 ? QString("Dados") : QString("Dados (%1)").arg(p + 1));
            const int aqui = qMin(porPlanilha, canais - canal);
            QCOMPARE(planilha.selecionar(p), qMakePair(3u, unsigned(tempo + aqui)));
            QCOMPARE(planilha.celula(0, 0).texto, QString("Data/Hora"));
            QCOMPARE(planilha.celula(2, 0).texto, QString("2009-07-06 18:00:00"));
            for (int col = tempo; col < tempo + aqui; ++col, ++canal) {
                QCOMPARE(planilha.celula(0, col).texto, QString::fromLatin1(nomes[canal]));
                QCOMPARE(planilha.celula(1, col).numero, canal + 0.25);
                QCOMPARE(planilha.celula(2, col).numero, canal + 0.25);
            }
        }
        QCOMPARE(canal, canais);
    }

    void rtf() {
        T_chaves c;
        c.destino = destino("dados.rtf");
        c.formato = FormatoRTF;
        c.incluiMili = "0";
        QCOMPARE(exportar(c).codigo, 0);
        const QByteArray rtf = LerArquivo(c.destino);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        QVERIFY(rtf.trimmed().endsWith('}'));
        QCOMPARE(rtf.count('{'), rtf.count('}'));
        QCOMPARE(rtf.count("\\row"), 4);    // the headings and three samples
        QCOMPARE(rtf.count("\\trhdr"), 1);  // the headings repeat on every page
        QVERIFY(rtf.contains("Exporta\\'e7\\'e3o de dados"));
        QVERIFY(rtf.contains("\\b Press\\'e3o\\cell"));
        // Each sample row: time stamp, then the values right-aligned, an empty cell for NAN.
        const QByteArray valor = "\\pard\\intbl\\qr\\plain\\f0\\fs18 ";
        QVERIFY(rtf.contains("\\fs18 2012/04/20 10:30:15.007\\cell" + valor + "12,35\\cell" + valor + "\\cell\\row"));
        QVERIFY(rtf.contains("\\fs18 2012/04/21 00:00:00.000\\cell" + valor + "0,00\\cell" + valor +
                             "-1000,25\\cell\\row"));
    }

    void pdf() {
        // Enough rows for a second page.
        QByteArray dados = Cabecalho;
        for (int i = 0; i < 150; ++i)
            dados += QStringLiteral(";2012/04/20 10:%1:00.000000;%2,25;NAN;\r\n")
                         .arg(i / 60 % 60, 2, 10, QChar(u'0'))
                         .arg(i)
                         .toLatin1();
        gravarDados({Arquivo1, dados});
        T_chaves c;
        c.destino = destino("dados.pdf");
        c.formato = FormatoPDF;
        c.idioma = "ENGLISH";
        QCOMPARE(exportar(c).codigo, 0);
        const QString texto = pdfParaTexto(c.destino);
        QVERIFY2(texto.contains("Data export"), qPrintable(texto.left(400)));
        QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Date/Time\\s+T1\\s+Pressão"))));
        QVERIFY(texto.contains(QRegularExpression(QStringLiteral("2012/04/20 10:30:15\\s+12,35\\n"))));
        QVERIFY(texto.contains(QRegularExpression(QStringLiteral("2012/04/20 10:30:17\\s+-1,50\\s+3,00"))));
        QVERIFY(texto.contains(QRegularExpression(QStringLiteral("2012/04/20 10:02:00\\s+149,25"))));
        QVERIFY(texto.contains("Page 1"));
        QVERIFY(texto.contains("Page 2"));
        // The headings repeat on the second page.
        QCOMPARE(texto.count(QStringLiteral("Date/Time")), texto.count(QStringLiteral("\f")));
        QCOMPARE(ProblemaEstruturaPdf(LerArquivo(c.destino)), QString());
    }

    // Pages as the rows fill them (fewer on the first, under the title), portrait up to five columns and
    // landscape beyond; the headings, with their accents, and the page number on every page; the last row
    // on the last page; the file's structure whole. No rows: one page of headings.
    void pdfPaginas_data() {
        QTest::addColumn<int>("canais");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("paginas");
        // clang-format off
        QTest::newRow("no rows")                    << 2 << 0   << 1;
        QTest::newRow("portrait, first page full")  << 2 << 52  << 1;
        QTest::newRow("portrait, one more")         << 2 << 53  << 2;
        QTest::newRow("portrait, second page full") << 2 << 108 << 2;
        QTest::newRow("portrait, third page")       << 2 << 109 << 3;
        QTest::newRow("landscape, first page full") << 8 << 33  << 1;
        QTest::newRow("landscape, one more")        << 8 << 34  << 2;
        QTest::newRow("landscape, second page full") << 8 << 70 << 2;
        QTest::newRow("landscape, third page")      << 8 << 71  << 3;
        // clang-format on
    }
    void pdfPaginas() {
        QFETCH(int, canais);
        QFETCH(int, linhas);
        QFETCH(int, paginas);
        QByteArray dados = ";TIMESTAMP;Press\xe3o;N\xedvel;";
        for (int c = 3; c <= canais; ++c) dados += "T" + QByteArray::number(c) + ';';
        dados += "\r\n";
        for (int i = 0; i < linhas; ++i) {
            dados += QStringLiteral(";2012/04/20 %1:%2:00.000000;")
                         .arg(10 + i / 60, 2)
                         .arg(i % 60, 2, 10, QChar(u'0'))
                         .toLatin1();
            for (int c = 1; c <= canais; ++c) dados += QByteArray::number(i) + ",5" + QByteArray::number(c) + ';';
            dados += "\r\n";
        }
        gravarDados({dados});
        T_chaves c;
        c.destino = destino("paginas.pdf");
        c.formato = FormatoPDF;
        c.numeroArquivos = "1";
        QCOMPARE(exportar(c).codigo, 0);
        QCOMPARE(ProblemaEstruturaPdf(LerArquivo(c.destino)), QString());
        QCOMPARE(paginasPdf(c.destino), paginas);
        const QStringList texto = pdfParaTexto(c.destino).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(texto.size(), paginas);
        QVERIFY2(texto[0].contains(QStringLiteral("Exportação de dados")), qPrintable(texto[0]));
        for (int p = 0; p < paginas; ++p) {
            QVERIFY2(texto[p].contains(QRegularExpression(QStringLiteral("Data/Hora\\s+Pressão\\s+Nível"))),
                     qPrintable(texto[p]));
            QVERIFY(texto[p].contains(QStringLiteral("Página %1").arg(p + 1)));
        }
        if (linhas > 0) QVERIFY(texto.last().contains(QStringLiteral("%1,5%2\n").arg(linhas - 1).arg(canais)));
    }

    // Headings far too wide for a landscape page: the font shrinks to its floor and the headings are cut with
    // an ellipsis inside their cells; the time stamps and values, which fit, stay whole.
    void pdfCabecalhosLargos() {
        const QByteArray nome = "Temperatura da zona de aquecimento n\xfamero ";
        QByteArray dados = ";TIMESTAMP;";
        for (int c = 1; c <= 8; ++c) dados += nome + QByteArray::number(c) + ';';
        dados += "\r\n;2012/04/20 10:30:15.000007;";
        for (int c = 1; c <= 8; ++c) dados += "-1000" + QByteArray::number(c) + ",25;";
        gravarDados({dados + "\r\n"});
        T_chaves c;
        c.destino = destino("largos.pdf");
        c.formato = FormatoPDF;
        c.numeroArquivos = "1";
        QCOMPARE(exportar(c).codigo, 0);
        QCOMPARE(ProblemaEstruturaPdf(LerArquivo(c.destino)), QString());
        const QString texto = pdfParaTexto(c.destino);
        QVERIFY2(texto.contains(QStringLiteral("Temperatura")) && texto.count(u'…') == 8, qPrintable(texto));
        QVERIFY(!texto.contains(QStringLiteral("número 1")));
        QVERIFY(texto.contains(
            QRegularExpression(QStringLiteral("2012/04/20 10:30:15\\s+-10001,25\\s+-10002,25\\s+-10003,25"))));
        QVERIFY(texto.contains(QStringLiteral("-10008,25")));
    }

    // Data files of no bytes (a collection without data) give a document with the headings alone.
    void semDados() {
        gravarDados({QByteArray()});
        T_chaves c;
        c.destino = destino("vazio.csv");
        c.numeroArquivos = "1";
        QCOMPARE(exportar(c).codigo, 0);
        QCOMPARE(LerArquivo(c.destino), QByteArray("\xEF\xBB\xBF"
                                                   "Data/Hora\r\n"));
        c.destino = destino("vazio.xls");
        c.formato = FormatoXLS;
        QCOMPARE(exportar(c).codigo, 0);
        CPlanilhaLida planilha(c.destino);
        QVERIFY(planilha.ok());
        QCOMPARE(planilha.selecionar(0), qMakePair(1u, 1u));
        c.destino = destino("vazio.pdf");
        c.formato = FormatoPDF;
        QCOMPARE(exportar(c).codigo, 0);
        QCOMPARE(ProblemaEstruturaPdf(LerArquivo(c.destino)), QString());
        QCOMPARE(paginasPdf(c.destino), 1);
        QVERIFY(pdfParaTexto(c.destino).contains(QRegularExpression(QStringLiteral("Data/Hora\\s+Página 1"))));
    }

    // Every failure: status 1, a message naming the cause, and the destination left as it was (no
    // half-written file, no temporary file left beside it).
    void falhas_data() {
        QTest::addColumn<QByteArray>("arquivo2");
        QTest::addColumn<QString>("numeroArquivos");
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("semPreferencias");
        QTest::addColumn<QString>("mensagem");
        // clang-format off
        QTest::newRow("no preferences") << Arquivo2 << "2" << 2 << "d.csv" << true << "Kolvanta2.pref: não existe";
        QTest::newRow("count past the files") << Arquivo2 << "4" << 2 << "d.csv" << false << "FileExport.temp4";
        QTest::newRow("count zero") << Arquivo2 << "0" << 2 << "d.csv" << false << "KEY_NUM_ARQUIVOS";
        QTest::newRow("count no number") << Arquivo2 << "x" << 2 << "d.csv" << false << "KEY_NUM_ARQUIVOS";
        QTest::newRow("broken line") << Cabecalho + ";2012/04/20 10:30:15.000007;1,0;\r\n" << "2" << 2 << "d.xls"
                                     << false << "FileExport.temp2 (linha 2): 1 valores para 2 canais";
        QTest::newRow("cut last line, xls") << Cabecalho + ";2012/04/20 23:59:59.999001;0,00;-1000,25;" << "2" << 4
                                            << "d.xls" << false << "FileExport.temp2 (linha 2): a última linha não tem fim de linha";
        QTest::newRow("cut last line, csv") << Cabecalho + ";2012/04/20 23:59:59.999001;0,00;-1000,25;" << "2" << 2
                                            << "d.csv" << false << "FileExport.temp2 (linha 2): a última linha não tem fim de linha";
        QTest::newRow("count far past the files") << Arquivo2 << "100000000" << 2 << "d.csv" << false
                                                  << "FileExport.temp4";
        QTest::newRow("other channels") << QByteArray(";TIMESTAMP;T1;\r\n") << "2" << 2 << "d.pdf" << false
                                        << "FileExport.temp2: os canais diferem dos de";
        QTest::newRow("unknown format") << Arquivo2 << "2" << 9 << "d.txt" << false << "formato de exportação 9 desconhecido";
        QTest::newRow("no such folder") << Arquivo2 << "2" << 2 << "nenhuma/d.csv" << false
                                        << "nenhuma/d.csv: @/nenhuma: não existe";
        // A file where the destination's path wants a folder is named, not taken for a folder missing.
        QTest::newRow("a file in the way") << Arquivo2 << "2" << 2 << "arquivo/sub/d.csv" << false
                                           << "arquivo/sub/d.csv: @/arquivo: um arquivo está no caminho, no lugar de uma pasta";
        // clang-format on
    }
    void falhas() {
        QFETCH(QByteArray, arquivo2);
        QFETCH(QString, numeroArquivos);
        QFETCH(int, formato);
        QFETCH(QString, nome);
        QFETCH(bool, semPreferencias);
        QFETCH(QString, mensagem);
        gravarDados({Arquivo1, arquivo2, Antigo3});
        const QString pasta = m_ambiente.caminho(QStringLiteral("falhas"));
        QDir(pasta).removeRecursively();
        QVERIFY(QDir().mkpath(pasta));
        const QString alvo = pasta + u'/' + nome;
        if (nome.startsWith("arquivo/")) EscreverArquivo(pasta + "/arquivo", "the user's file");
        if (QFileInfo(alvo).absoluteDir().exists()) EscreverArquivo(alvo, "the user's earlier file");
        const QStringList antes = QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        mensagem.replace("@", pasta);
        T_chaves c;
        c.destino = alvo;
        c.formato = formato;
        c.numeroArquivos = numeroArquivos;
        gravarChaves(c);
        if (semPreferencias) QVERIFY(QFile::remove(CaminhoPreferencias(m_pasta)));
        const T_processo r = RodarProcesso(CaminhoProgramaConstruido(PROGRAMA_EXPORTACAO));
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.erros.startsWith("Quenvaro: ") && r.erros.contains(mensagem.toUtf8()), r.erros.constData());
        if (QFileInfo(alvo).absoluteDir().exists()) QCOMPARE(LerArquivo(alvo), QByteArray("the user's earlier file"));
        QCOMPARE(QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), antes);
    }

    // A destination that is no regular file (a FIFO, a device) is refused, not replaced or written into.
    void destinoQueNaoEArquivo() {
        const QString fifo = destino(QStringLiteral("saida.csv"));
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        T_chaves c;
        c.destino = fifo;
        gravarChaves(c);
        const T_processo r = RodarProcesso(CaminhoProgramaConstruido(PROGRAMA_EXPORTACAO), {}, 20000);
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.erros.contains("saida.csv: não é um arquivo comum"), r.erros.constData());
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        QFile::remove(fifo);
    }

    // A heading a spreadsheet would take for a formula (a channel name from a device's tag or a copied
    // folder that starts with "=", "+", "-", "@", a tab or a carriage return) gets a single quote in front,
    // and quotes where it needs them; a name that only holds such a character elsewhere, the time stamps and
    // the values (a negative one starts with "-") are written exactly as they are.
    void csvSemFormulas() {
        gravarDados(
            {";TIMESTAMP;=1+1;+SUM(A1);-2;@x;\tT;%0DR;=\"a%3Bb\";a=b;\r\n"
             ";2012/04/20 10:30:15.000007;-1,50;2,00;-3,00;4,00;5,00;6,00;7,00;-8,00;\r\n"});
        T_chaves c;
        c.destino = destino("formulas.csv");
        c.numeroArquivos = "1";
        const T_processo r = exportar(c);
        QCOMPARE(r.codigo, 0);
        QCOMPARE(LerArquivo(c.destino),
                 QByteArray("\xEF\xBB\xBF"
                            "Data/Hora;'=1+1;'+SUM(A1);'-2;'@x;'\tT;\"'\rR\";\"'=\"\"a;b\"\"\";a=b\r\n"
                            "2012/04/20 10:30:15;-1,50;2,00;-3,00;4,00;5,00;6,00;7,00;-8,00\r\n"));
    }

private:
    static bool i_nan(int i) { return i % 7 == 0; }
};

QTEST_GUILESS_MAIN(TstQuenvaro)
#include "tst_quenvaro.moc"
