#include "Programas.h"

#include "Documentopdf.h"
#include "Escritores.h"
#include "Fontedados.h"
#include "Textosdocumento.h"

#include "core/Arquivoini.h"
#include "core/Espera.h"
#include "core/Gravacaosegura.h"
#include "core/Leituraarquivo.h"
#include "core/Motivos.h"
#include "core/Stringutils.h"
#include "core/Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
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

T_resultado_programa falhou(const QString& erro, const QString& documento = {}, const T_erro_sistema& sistema = {}) {
    return {SituacaoPrograma::Falhou, documento, erro, sistema};
}
T_resultado_programa nadaAGravar(const QString& erro) { return {SituacaoPrograma::NadaAGravar, {}, erro, {}}; }
// The end of a write to `documento`.
T_resultado_programa concluido(bool ok, const QString& documento, const QString& erro, const T_erro_sistema& sistema) {
    if (ok) return {SituacaoPrograma::Gravado, documento, {}, {}};
    return falhou(erro, documento, sistema);
}

// The destination's folder is one to write in: false otherwise, said as the system would say it of that
// folder, or of the file in its way.
bool verificarPastaDestino(const QString& destino, QString& erro, T_erro_sistema& sistema) {
    const QString pasta = QFileInfo(destino).absolutePath();
    struct stat info {};
    errno = 0;
    const bool existe = ::stat(QFile::encodeName(pasta).constData(), &info) == 0;
    if (existe && S_ISDIR(info.st_mode)) return true;
    sistema = {pasta, existe ? ENOTDIR : errno};
    if (sistema.Codigo == ENOTDIR) {
        // Something on the way that is there and no folder: the nearest one above the folder that is there.
        for (QString acima = pasta;; acima = QFileInfo(acima).absolutePath()) {
            if (::stat(QFile::encodeName(acima).constData(), &info) == 0) {
                if (!S_ISDIR(info.st_mode)) sistema.Arquivo = acima;
                break;
            }
            if (QFileInfo(acima).isRoot()) break;
        }
    }
    // The document first, then the file the reason is about: the folder, or the file in its way.
    erro = DescreverFalha(destino, DescreverFalha(sistema.Arquivo, TextoErroSistema(sistema.Codigo)));
    return false;
}

// Writes the destination through a file that replaces it only when complete.
bool escreverAtomico(const QString& destino, const std::function<bool(QIODevice&, QString&)>& escrever, QString& erro,
                     T_erro_sistema& sistema) {
    sistema = {};
    if (destino.isEmpty()) {
        erro = TextoMotivo(Motivo::DestinoFalta);
        return false;
    }
    if (!verificarPastaDestino(destino, erro, sistema)) return false;
    const QFileInfo info(destino);
    if (info.isDir()) {
        erro = DescreverFalha(destino, TextoErroSistema(EISDIR));
        sistema = {destino, EISDIR};
        return false;
    }
    // A FIFO or a device in the destination's place is no earlier document to replace.
    if (info.exists() && !info.isFile()) {
        erro = DescreverFalha(destino, TextoMotivo(Motivo::NaoRegular));
        return false;
    }
    CGravacaoSegura arquivo(destino);
    const auto recusado = [&](const QString& motivo) {
        erro = DescreverFalha(destino, motivo);
        if (arquivo.ObterErroSistema() != 0) sistema = {destino, arquivo.ObterErroSistema()};
        return false;
    };
    if (!arquivo.Abrir()) return recusado(arquivo.errorString());
    // A write refused by the system (a full disk) is said with the system's reason: the one the file kept
    // from the refused write, else the one right after the failed call. A writer's own reason (a format's
    // limit, a data file) stands when no write failed.
    const auto motivo = [&](int codigo) {
        if (arquivo.ObterErroSistema() != 0)
            codigo = arquivo.ObterErroSistema();
        else if (arquivo.error() == QFileDevice::NoError && !erro.isEmpty())
            return erro;
        if (codigo != 0) sistema = {destino, codigo};
        return DescreverFalha(destino, codigo != 0 ? TextoErroSistema(codigo) : arquivo.errorString());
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
    if (!arquivo.Confirmar()) return recusado(arquivo.errorString());
    return true;
}
}  // namespace

bool Exportar(const T_parametros_exportacao& p, const QStringList& arquivos, QString& erro, T_erro_sistema* sistema) {
    const int formato = ResolverFormato(p.Formato, p.Destino);
    if (formato == FormatoNenhum) {
        erro = DescreverFalha(p.Destino, TextoMotivo(Motivo::FormatoDesconhecido, QString::number(p.Formato)));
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
    T_erro_sistema doSistema;
    const bool ok = escreverAtomico(
        p.Destino, [&](QIODevice& d, QString& e) { return escritor(tabela, d, e); }, erro, doSistema);
    if (sistema) *sistema = doSistema;
    return ok;
}

T_resultado_programa ExecutarExportacao(const QString& pastaDados) {
    const QString preferencias = CaminhoPreferencias(pastaDados);
    T_parametros_exportacao p;
    QString motivo;
    // The reason names the file, and the section it lacks.
    if (!LerParametrosExportacao(preferencias, p, &motivo))
        return verificarSemEntrega(preferencias, SEC_EXPORT) ? nadaAGravar(motivo) : falhou(motivo);
    if (p.NumeroArquivos < 1)
        return nadaAGravar(DescreverFalha(preferencias, TextoMotivo(Motivo::ArquivosDadosFalta, KEY_NUM_ARQUIVOS)));
    // The count is checked against the files there, one by one: a count far past them fails at the first
    // one missing instead of listing names without end.
    QStringList arquivos;
    for (int i = 1; i <= p.NumeroArquivos; ++i) {
        const QString arquivo = CaminhoArquivoDados(pastaDados, i);
        QString erro;
        bool ausente = false;
        if (!VerificarArquivoDados(arquivo, erro, &ausente)) {
            if (!ausente) return falhou(erro, p.Destino);
            return falhou(QStringLiteral("%1 (%2=%3)").arg(erro, KEY_NUM_ARQUIVOS, QString::number(p.NumeroArquivos)),
                          p.Destino, {arquivo, ENOENT});
        }
        arquivos << arquivo;
    }
    QString erro;
    T_erro_sistema sistema;
    const bool ok = Exportar(p, arquivos, erro, &sistema);
    return concluido(ok, p.Destino, erro, sistema);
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
    if (!LerParametrosRelatorio(configuracao, p, &motivo))
        return verificarSemEntrega(configuracao, SEC_RELATORIO) ? nadaAGravar(motivo) : falhou(motivo);
    if (p.Destino.isEmpty())
        return nadaAGravar(DescreverFalha(configuracao, TextoMotivo(Motivo::ChaveFalta, KEY_REL_DESTINO)));
    const QString documento = DestinoRelatorio(p.Destino);
    const QString dados = CaminhoArquivoDados(pastaDados, 0);
    QString motivoDados;
    bool ausente = false;
    if (!VerificarArquivoDados(dados, motivoDados, &ausente))
        return falhou(motivoDados, documento, ausente ? T_erro_sistema{dados, ENOENT} : T_erro_sistema{});
    CFonteDados fonte;
    if (!fonte.Abrir({dados})) return falhou(fonte.ObterErro(), documento);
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
            EscreverErroPrograma(QStringLiteral("%1: %2").arg(
                PROGRAMA_RELATORIO, DescreverFalha(p.ArquivoLogo, TextoMotivo(Motivo::LogoIlegivel))));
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
    T_erro_sistema sistema;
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
        documento, [&](QIODevice& d, QString& e) { return EscreverDocumentoPdf(doc, proxima, d, e); }, erro, sistema);
    return concluido(ok, documento, erro, sistema);
}
