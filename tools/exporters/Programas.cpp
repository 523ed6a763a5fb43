#include "Programas.h"

#include "Documentopdf.h"
#include "Escritores.h"
#include "Fontedados.h"
#include "Textosdocumento.h"

#include "core/Arquivoini.h"
#include "core/Espera.h"
#include "core/Gravacaosegura.h"
#include "core/Leituraarquivo.h"
#include "core/Stringutils.h"
#include "core/Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

void EscreverErroPrograma(const QString& linha) {
    const QByteArray bytes = EscaparCaracteresOcultos(linha).toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

namespace {
// Nothing was handed over when the settings file is not there, or holds no section of the program (the
// main program's preferences before any export; a report's settings that only name a logo).
bool verificarSemEntrega(const QString& caminho, QLatin1String secao) {
    if (!QFileInfo::exists(caminho)) return true;
    CArquivoIni ini(caminho);
    return ini.Carregar() && !ini.ExisteSecao(secao);
}

T_resultado_programa falhou(const QString& erro, const QString& documento = {}) {
    return {SituacaoPrograma::Falhou, documento, erro};
}
T_resultado_programa nadaAGravar(const QString& erro) { return {SituacaoPrograma::NadaAGravar, {}, erro}; }
// The end of a write to `documento`.
T_resultado_programa concluido(bool ok, const QString& documento, const QString& erro) {
    return {ok ? SituacaoPrograma::Gravado : SituacaoPrograma::Falhou, documento, ok ? QString() : erro};
}

// Writes the destination through a file that replaces it only when complete.
bool escreverAtomico(const QString& destino, const std::function<bool(QIODevice&, QString&)>& escrever, QString& erro) {
    if (destino.isEmpty()) {
        erro = QStringLiteral("no destination file");
        return false;
    }
    const QFileInfo info(destino);
    if (!info.absoluteDir().exists()) {
        erro = QStringLiteral("%1: the folder does not exist").arg(destino);
        return false;
    }
    if (info.isDir()) {
        erro = QStringLiteral("%1: is a folder").arg(destino);
        return false;
    }
    // A FIFO or a device in the destination's place is no earlier document to replace.
    if (info.exists() && !info.isFile()) {
        erro = QStringLiteral("%1: not a regular file").arg(destino);
        return false;
    }
    CGravacaoSegura arquivo(destino);
    if (!arquivo.Abrir()) {
        erro = QStringLiteral("%1: %2").arg(destino, arquivo.errorString());
        return false;
    }
    // A write refused by the system (a full disk) is said with the system's reason: the one the file kept
    // from the refused write, else the one right after the failed call. A writer's own reason (a format's
    // limit, a data file) stands when no write failed.
    const auto motivo = [&](int sistema) {
        if (arquivo.ObterErroSistema() != 0)
            sistema = arquivo.ObterErroSistema();
        else if (arquivo.error() == QFileDevice::NoError && !erro.isEmpty())
            return erro;
        const QString texto = sistema != 0 ? QString::fromLocal8Bit(std::strerror(sistema)) : arquivo.errorString();
        return QStringLiteral("%1: %2").arg(destino, texto);
    };
    errno = 0;
    if (!escrever(arquivo, erro)) {
        erro = motivo(errno);
        arquivo.Cancelar();
        return false;
    }
    // What is still buffered reaches the disk here, where its failure can be seen with its reason.
    errno = 0;
    if (!arquivo.flush()) {
        erro = motivo(errno);
        arquivo.Cancelar();
        return false;
    }
    if (!arquivo.Confirmar()) {
        erro = QStringLiteral("%1: %2").arg(destino, arquivo.errorString());
        return false;
    }
    return true;
}
}  // namespace

bool Exportar(const T_parametros_exportacao& p, const QStringList& arquivos, QString& erro) {
    const int formato = ResolverFormato(p.Formato, p.Destino);
    if (formato == FormatoNenhum) {
        erro = QStringLiteral("unknown export format %1 for %2").arg(p.Formato).arg(p.Destino);
        return false;
    }
    CFonteDados fonte;
    if (!fonte.Abrir(arquivos)) {
        erro = fonte.ObterErro();
        return false;
    }
    T_tabela_exportacao tabela;
    tabela.Fonte = &fonte;
    tabela.Forma.IncluirMilissegundos = p.IncluirMilissegundos;
    tabela.Forma.ColunaSeparada = p.ColunaSeparada;
    tabela.Forma.Separador = p.SeparadorMilissegundos.isEmpty() ? QChar(u'.') : p.SeparadorMilissegundos[0];
    tabela.Idioma = IdiomaPorNome(p.Idioma);
    tabela.Titulo = QFileInfo(p.Destino).fileName();

    bool (*escritor)(T_tabela_exportacao&, QIODevice&, QString&) = nullptr;
    switch (formato) {
    case FormatoPDF: escritor = EscreverPdf; break;
    case FormatoCSV: escritor = EscreverCsv; break;
    case FormatoRTF: escritor = EscreverRtf; break;
    case FormatoXLS: escritor = EscreverXls; break;
    case FormatoLumoscape: escritor = EscreverLumoscape; break;
    default: escritor = EscreverGraventide; break;
    }
    return escreverAtomico(
        p.Destino, [&](QIODevice& d, QString& e) { return escritor(tabela, d, e); }, erro);
}

T_resultado_programa ExecutarExportacao(const QString& pastaDados) {
    const QString preferencias = CaminhoPreferencias(pastaDados);
    T_parametros_exportacao p;
    QString motivo;
    if (!LerParametrosExportacao(preferencias, p, &motivo)) {
        const QString erro = QStringLiteral("no export settings (section %1): %2").arg(SEC_EXPORT, motivo);
        return verificarSemEntrega(preferencias, SEC_EXPORT) ? nadaAGravar(erro) : falhou(erro);
    }
    if (p.NumeroArquivos < 1)
        return nadaAGravar(QStringLiteral("%1: %2 names no data file").arg(preferencias, KEY_NUM_ARQUIVOS));
    // The count is checked against the files there, one by one: a count far past them fails at the first
    // one missing instead of listing names without end.
    QStringList arquivos;
    for (int i = 1; i <= p.NumeroArquivos; ++i) {
        const QString arquivo = CaminhoArquivoDados(pastaDados, i);
        QString erro;
        bool ausente = false;
        if (!VerificarArquivoDados(arquivo, erro, &ausente))
            return falhou(ausente ? QStringLiteral("%1 (%2 is %3)").arg(erro, KEY_NUM_ARQUIVOS).arg(p.NumeroArquivos)
                                  : erro,
                          p.Destino);
        arquivos << arquivo;
    }
    QString erro;
    const bool ok = Exportar(p, arquivos, erro);
    return concluido(ok, p.Destino, erro);
}

QString LerIdiomaExportacao(const QString& pastaDados) {
    T_parametros_exportacao p;
    return LerParametrosExportacao(CaminhoPreferencias(pastaDados), p) ? p.Idioma : QString();
}

QString LerIdiomaRelatorio(const QString& pastaDados) {
    T_parametros_relatorio p;
    return LerParametrosRelatorio(CaminhoConfiguracaoRelatorio(pastaDados), p) ? p.Idioma : QString();
}

T_tarefa_programa TarefaExportacao() { return {PROGRAMA_EXPORTACAO, LerIdiomaExportacao, ExecutarExportacao}; }
T_tarefa_programa TarefaRelatorio() { return {PROGRAMA_RELATORIO, LerIdiomaRelatorio, ExecutarRelatorio}; }

QString DestinoRelatorio(const QString& destino) { return DestinoDocumentoRelatorio(destino); }

T_resultado_programa ExecutarRelatorio(const QString& pastaDados) {
    const QString configuracao = CaminhoConfiguracaoRelatorio(pastaDados);
    T_parametros_relatorio p;
    QString motivo;
    if (!LerParametrosRelatorio(configuracao, p, &motivo)) {
        const QString erro = QStringLiteral("no report settings (section %1): %2").arg(SEC_RELATORIO, motivo);
        return verificarSemEntrega(configuracao, SEC_RELATORIO) ? nadaAGravar(erro) : falhou(erro);
    }
    if (p.Destino.isEmpty()) return nadaAGravar(QStringLiteral("%1: no %2").arg(configuracao, KEY_REL_DESTINO));
    const QString documento = DestinoRelatorio(p.Destino);
    CFonteDados fonte;
    if (!fonte.Abrir({CaminhoArquivoDados(pastaDados, 0)})) return falhou(fonte.ObterErro(), documento);
    const T_textos_documento& textos = TextosDocumento(IdiomaPorNome(p.Idioma));
    const T_forma_carimbo forma{true, false, u'.'};

    T_documento_pdf doc;
    doc.Titulo = p.Titulo.isEmpty() ? textos.Relatorio : p.Titulo;
    if (!p.Responsavel.isEmpty()) doc.Informacoes << textos.Autor + u' ' + p.Responsavel;
    if (!p.Empresa.isEmpty()) doc.Informacoes << textos.Empresa + u' ' + p.Empresa;
    doc.Informacoes << textos.GeradoEm + u' ' + CRelogio::Agora().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    if (!p.ArquivoLogo.isEmpty()) {
        // The report goes on without a logo that cannot be read.
        // Only a regular file: a FIFO nobody writes would hold the report (and an unattended run) for good.
        QFile logo;
        if (!AbrirArquivoRegular(logo, p.ArquivoLogo) || !doc.Logo.load(&logo, nullptr))
            EscreverErroPrograma(QStringLiteral("%1: %2: the logo cannot be read; the report has none")
                                     .arg(PROGRAMA_RELATORIO, p.ArquivoLogo));
    }
    doc.Cabecalhos = CabecalhosTabela(textos, forma, fonte.ObterNomesCanais());
    doc.ColunasTexto = 1;
    doc.Modelos << QStringLiteral("2000/00/00 00:00:00.000");
    const int casas = CasasDoFormato(p.CasasDecimais);
    while (doc.Modelos.size() < doc.Cabecalhos.size())
        doc.Modelos << QString::fromLatin1(FormatarValorExportacao(-10000, casas < 0 ? 2 : casas));
    doc.TextoPagina = textos.Pagina;
    doc.Criador = PROGRAMA_RELATORIO;

    T_linha_exportacao linha;
    QList<QByteArrayView> valores;
    char carimbo[32];
    std::vector<QByteArray> formatados;  // the cells' texts when the report sets the decimals
    QString erro;
    const auto proxima = [&](QList<QByteArrayView>& celulas) {
        const int r = fonte.Proxima(linha, &valores);
        if (r != 1) {
            if (r < 0) erro = fonte.ObterErro();
            return r;
        }
        celulas.clear();
        celulas << QByteArrayView(
            carimbo, EscreverCarimbo(carimbo, InstanteAmostra(linha.DataHora, linha.Milissegundos), forma));
        formatados.resize(size_t(valores.size()));
        for (qsizetype c = 0; c < valores.size(); ++c) {
            if (EhSemValor(valores[c])) {
                celulas << QByteArrayView();
            } else if (casas < 0) {  // no known format: the values as handed over
                celulas << valores[c];
            } else {
                formatados[size_t(c)] = FormatarValorExportacao(linha.Valores[c], casas);
                celulas << formatados[size_t(c)];
            }
        }
        return 1;
    };
    const bool ok = escreverAtomico(
        documento, [&](QIODevice& d, QString& e) { return EscreverDocumentoPdf(doc, proxima, d, e); }, erro);
    return concluido(ok, documento, erro);
}
