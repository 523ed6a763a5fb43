#include "download/Regrascoleta.h"

#include "core/Motivos.h"
#include "core/Utils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

bool VerificarNomeSerie(const QString& nome, int* serie) {
    // Digits only, an optional minus sign in front: blanks, signs elsewhere, decimals and hex are no
    // serial numbers.
    if (nome.isEmpty()) return false;
    const qsizetype inicio = nome.startsWith(u'-') ? 1 : 0;
    if (inicio == nome.size()) return false;
    for (qsizetype i = inicio; i < nome.size(); ++i)
        if (nome.at(i) < u'0' || nome.at(i) > u'9') return false;
    bool ok = false;
    const int valor = nome.toInt(&ok);
    if (!ok) return false;
    if (serie) *serie = valor;
    return true;
}

QStringList ListarSeries(const QString& pasta, bool* existe) {
    const bool haPasta = !pasta.isEmpty() && QFileInfo(pasta).isDir();
    if (existe) *existe = haPasta;
    if (!haPasta) return {};
    // A folder whose store is empty holds no collection: a first download killed before its first commit
    // (by an older version of the library) left it, and the next download cleans it.
    const QDir raiz(pasta);
    const auto semColecao = [&raiz](const QString& n) {
        const QFileInfo banco(raiz.filePath(n + QStringLiteral("/coleta.db")));
        return banco.exists() && banco.size() == 0;
    };
    // The entries are read through the folder's own path (the program's current folder stays where it is), one
    // at a time, keeping only the names that stay: a listing of the folder at once holds a record of every
    // entry's file, some thirty times what the folder hands over.
    QDirIterator entradas(pasta, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    return SelecionarSeries(
        [&entradas] {
            if (!entradas.hasNext()) return QString();
            entradas.next();
            return entradas.fileName();
        },
        semColecao);
}

QStringList SelecionarSeries(const std::function<QString()>& proxima,
                             const std::function<bool(const QString& nome)>& semColecao) {
    // Each name with its number, read once.
    std::vector<std::pair<int, QString>> series;
    for (QString nome = proxima(); !nome.isEmpty(); nome = proxima())
        if (int serie = 0; VerificarNomeSerie(nome, &serie) && !semColecao(nome)) series.emplace_back(serie, nome);
    // By serial number, whatever order the file system keeps its entries in.
    std::stable_sort(series.begin(), series.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList nomes;
    nomes.reserve(qsizetype(series.size()));
    for (auto& [serie, nome] : series) nomes << std::move(nome);
    return nomes;
}

QString JuntarCaminho(const QString& pasta, const QString& nome) {
    if (pasta.isEmpty()) return nome;
    return QDir(pasta).filePath(nome);
}

VerificacaoDestino VerificarDestino(const QString& pasta, int* erro) {
    if (erro) *erro = 0;
    if (pasta.isEmpty()) return VerificacaoDestino::Vazio;
    // The root of the file system is no place for collections (as a drive's root is not).
    if (QDir(QDir::cleanPath(pasta)).isRoot()) return VerificacaoDestino::Raiz;
    int motivo = 0;
    const bool gravavel = VerificarPastaGravavel(JuntarCaminho(pasta, QStringLiteral("test.test")), &motivo);
    if (erro) *erro = motivo;
    return gravavel ? VerificacaoDestino::Valido : VerificacaoDestino::NaoGravavel;
}

QString VerificarPastaColetas(const QString& pasta, bool gravar) {
    int erro = ObterErroPasta(pasta);
    if (erro == 0 && access(QFile::encodeName(pasta).constData(), R_OK | X_OK | (gravar ? W_OK : 0)) != 0) erro = errno;
    return TextoErroSistema(erro);
}

QString FormatarVersaoFirmware(int versao) {
    const unsigned centesimos = unsigned(versao) & 0xFFFFu;
    if (centesimos == 0) return {};
    // Fifteen significant digits, as the number is shown everywhere: 123 * 0.01 is 1.23, not
    // 1.2300000000000002.
    return QString::number(centesimos * 0.01, 'g', 15);
}

QString ChaveResultadoColeta(int codigo, bool dePasta) {
    switch (codigo) {
    case 1: return {};
    case -1: return QStringLiteral("msgColetaErrDelete");
    case -2: return QStringLiteral("msgColetaErrEmpty");
    case -3: return QStringLiteral("msgColetaErrComun");
    case -5: return QStringLiteral("msgColetaErrInterv");
    case -8:
        if (dePasta) return QStringLiteral("msgColetaErrOrigem");
        return QStringLiteral("msgTelaColeta_Err_Down");
    case -10: return QStringLiteral("msgColetaMemoriaMantida");
    case -11:
    // Another user's lock file this one may not open: busy, as far as this user can know.
    case -13: return QStringLiteral("msgColetaErrOcupada");
    case -12: return QStringLiteral("msgColetaErrOutraLeitura");
    default: return QStringLiteral("msgTelaColeta_Err_Down");
    }
}

bool VerificarColetaArmazenada(int codigo) { return codigo == 1 || codigo == -10; }

// ---------------------------------------------------------------------------------------------------------
// Period pickers

bool AjustarInicioData(T_PICKERS_PERIODO& p, const QDateTime& primeiro, const QDateTime& ultimo) {
    if (p.inicioData < primeiro.date() || p.inicioData > ultimo.date()) {
        p.inicioData = primeiro.date();
        p.inicioHora = primeiro.time();
        return true;
    }
    if (p.inicioData >= p.fimData) {
        p.fimData = p.inicioData;
        return AjustarInicioHora(p, primeiro);
    }
    return false;
}

bool AjustarFimData(T_PICKERS_PERIODO& p, const QDateTime& primeiro, const QDateTime& ultimo) {
    // Out of range on either side, the end goes back to the last record.
    if (p.fimData > ultimo.date() || p.fimData < primeiro.date()) {
        p.fimData = ultimo.date();
        p.fimHora = ultimo.time();
        return true;
    }
    if (p.inicioData >= p.fimData) {
        p.inicioData = p.fimData;
        return AjustarFimHora(p, ultimo);
    }
    return false;
}

bool AjustarInicioHora(T_PICKERS_PERIODO& p, const QDateTime& primeiro) {
    if (p.Inicio() < primeiro) {
        p.inicioData = primeiro.date();
        p.inicioHora = primeiro.time();
        return true;
    }
    if (p.Inicio() >= p.Fim() && p.inicioData >= p.fimData) p.fimHora = p.inicioHora.addSecs(1);
    return false;
}

bool AjustarFimHora(T_PICKERS_PERIODO& p, const QDateTime& ultimo) {
    if (p.Fim() > ultimo) {
        p.fimData = ultimo.date();
        p.fimHora = ultimo.time();
        return true;
    }
    if (p.Inicio() >= p.Fim() && p.inicioData >= p.fimData) p.inicioHora = p.fimHora.addSecs(-1);
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Channel limits

QString ChaveLimiteWizard(int tipo, int marcados) {
    if (tipo != VisualizacaoExportacao && marcados > 16) return QStringLiteral("msgTelaColeta_Lim16");
    return {};
}

QString ChaveLimitePainel(int tipo, int marcados) {
    if (tipo == VisualizacaoExportacao) return marcados > 8 ? QStringLiteral("msgTelaColeta_Lim08") : QString();
    return marcados > 16 ? QStringLiteral("msgTelaColeta_Lim16") : QString();
}
