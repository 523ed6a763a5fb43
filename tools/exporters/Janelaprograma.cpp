/*
 * Decides from the environment whether the export and report programs show a window, fills that
 * window's texts from a language file over built-in Portuguese, and turns a run's progress or
 * result into what the window and standard error show. LerAmbientePrograma feeds
 * EscolherPlataformasJanela. AplicarIdiomaPrograma chains EscolherIdiomaPrograma,
 * CaminhoIdiomaPrograma and CarregarTextosPrograma, and also installs the reasons' words through
 * DefinirTextosMotivos, so reasons worded after it speak that language. DescreverAndamento and
 * DescreverResultado fill a T_quadro_programa whose texts all pass through LimitarTextoJanela, and
 * LinhaProgramaComJanela decides what standard error still needs once the window has shown the
 * result. LinhasTextosPrograma is the single table tying keys, members and defaults together.
 */
#include "Janelaprograma.h"

#include "core/Arquivoini.h"
#include "core/Leitorxml.h"
#include "core/Motivos.h"
#include "core/Stringutils.h"

#include <QDir>

T_ambiente_programa LerAmbientePrograma() {
    return {qgetenv(VARIAVEL_SEM_JANELA), qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")};
}

QByteArray EscolherPlataformasJanela(const T_ambiente_programa& a) {
    // Any non-empty value of VARIAVEL_SEM_JANELA means no window.
    if (!a.SemJanela.isEmpty()) return {};
    // With neither display named there is no window, even when QT_QPA_PLATFORM is set.
    if (a.Display.isEmpty() && a.WaylandDisplay.isEmpty()) return {};
    // Qt's own choice, as the main program got it: the Wayland session's first, then X11.
    QByteArray plataformas;
    if (!a.Plataforma.isEmpty()) {
        // Off screen, a framebuffer, a remote protocol: nobody sits at a window there to close it.
        if (!a.Plataforma.startsWith("xcb") && !a.Plataforma.startsWith("wayland")) return {};
        plataformas = a.Plataforma + ';';
    } else {
        // With both displays named the result is "wayland;xcb;offscreen".
        if (!a.WaylandDisplay.isEmpty()) plataformas += "wayland;";
        if (!a.Display.isEmpty()) plataformas += "xcb;";
    }
    return plataformas + "offscreen";
}

const QList<TTextoPrograma>& LinhasTextosPrograma() {
    using T = T_textos_programa;
    // Built once, on the first call, and shared by the defaults and the loader; a new text needs a
    // member in T_textos_programa and a row here.
    static const QList<TTextoPrograma> linhas = {
        {"msgProgTituloExportacao", &T::TituloExportacao, "Exportação"},
        {"msgProgTituloRelatorio", &T::TituloRelatorio, "Relatório"},
        {"msgProgExportando", &T::Exportando, "Gravando a exportação..."},
        {"msgProgRelatando", &T::Relatando, "Gravando o relatório..."},
        {"msgProgGravado", &T::Gravado, "Documento gravado em:"},
        {"msgProgFalhouExportacao", &T::FalhouExportacao, "A exportação não pôde ser gravada:"},
        {"msgProgFalhouRelatorio", &T::FalhouRelatorio, "O relatório não pôde ser gravado:"},
        {"msgProgNadaExportar", &T::NadaExportar,
         "Não há exportação a gravar: este programa grava as exportações que a tela de exportação do "
         "Configurador do Veltracordo lhe entrega."},
        {"msgProgNadaRelatar", &T::NadaRelatar,
         "Não há relatório a gravar: este programa grava os relatórios que a tela de exportação do "
         "Configurador do Veltracordo lhe entrega."},
        {"msgProgFechar", &T::Fechar, "&Fechar"},
    };
    return linhas;
}

T_textos_programa TextosProgramaPadrao() {
    T_textos_programa textos;
    // Assigns through the member pointer; the defaults are decoded as UTF-8 because they carry
    // accents.
    for (const TTextoPrograma& linha : LinhasTextosPrograma()) textos.*linha.Membro = QString::fromUtf8(linha.Padrao);
    return textos;
}

QString EscolherIdiomaPrograma(const QString& idiomaEntrega, const QString& pastaDados) {
    if (!idiomaEntrega.isEmpty()) return idiomaEntrega;
    // The preferences are read only when the hand-over names no language; a missing or empty value
    // falls back to "PORTUGUESE".
    const QString atual = CArquivoIni::LerValor(CaminhoPreferencias(pastaDados), SEC_IDIOMA, KEY_IDIOMA);
    return atual.isEmpty() ? QStringLiteral("PORTUGUESE") : atual;
}

QString CaminhoIdiomaPrograma(const QString& pasta, const QString& idioma) {
    // The main program's rule for a language name, which becomes part of a path.
    if (idioma.contains(u'/') || idioma.contains(u'\\') || idioma.contains(QStringLiteral(".."))) return {};
    // "ENGLISH" gives `pasta`/ENGLISH.LNG.
    return QDir(pasta).filePath(idioma + QStringLiteral(".LNG"));
}

bool CarregarTextosPrograma(const QString& arquivo, T_textos_programa& textos, QString* erro,
                            QMap<QString, QString>* mensagens) {
    QString motivo;
    // Messages are gathered here first, so `textos` is untouched when the file fails.
    QMap<QString, QString> lidos;
    try {
        CLeitorXML leitor(arquivo, CLeitorXML::ProfundidadeMaximaPadrao);
        const CDocumentoXML documento = leitor.LerDocumento();
        const T_no_xml topo = documento.ObterNo();
        // As the main program takes a language file: its root alone at the top.
        const QString raiz = QStringLiteral("IDIOMA");
        const std::optional<T_no_xml> idioma = topo.LocalizarFilho(raiz);
        if (!idioma || !idioma->VerificarElemento()) {
            motivo = DescreverFalha(arquivo, TextoMotivo(Motivo::ElementoFaltaTopo, raiz));
        } else if (topo.ObterFilhos().size() != 1) {
            motivo = DescreverFalha(arquivo, TextoMotivo(Motivo::ElementoNaoSozinho, raiz));
        } else if (const std::optional<T_no_xml> mensagens = idioma->LocalizarFilho(u"MENSAGENS")) {
            for (const T_no_xml& msg : mensagens->ObterFilhos()) {
                // Only MSG elements count; other children are skipped.
                if (!msg.VerificarElemento() || msg.ObterNome() != QLatin1String("MSG")) continue;
                // A MSG without CAPTION is ignored; when two have the same name, QMap::insert
                // keeps the later one.
                if (const std::optional<T_no_xml> caption = msg.LocalizarFilho(u"CAPTION"))
                    lidos.insert(msg.ObterAtributo(QStringLiteral("name")), caption->ObterTexto());
            }
        }
    } catch (const CErroXML& e) {
        // Errors from reading or parsing become the reason, and the built-in texts stay.
        motivo = e.Mensagem();
    }
    if (!motivo.isEmpty()) {
        if (erro) *erro = motivo;
        return false;
    }
    for (const TTextoPrograma& linha : LinhasTextosPrograma()) {
        // A window without words would tell nothing: an empty text keeps the built-in one.
        const QString texto = lidos.value(QString::fromLatin1(linha.Chave));
        if (!texto.isEmpty()) textos.*linha.Membro = texto;
    }
    // Filled only on success, so on failure the caller's map is left as it was.
    if (mensagens) *mensagens = std::move(lidos);
    return true;
}

T_textos_programa AplicarIdiomaPrograma(QLatin1String programa, const QString& idiomaEntrega, const QString& pastaDados,
                                        const QString& pastaIdiomas, QString* erro) {
    // A file that cannot be used is told in the built-in words, which then stand.
    DefinirTextosMotivos({});
    const QString idioma = EscolherIdiomaPrograma(idiomaEntrega, pastaDados);
    T_textos_programa textos = TextosProgramaPadrao();
    QMap<QString, QString> mensagens;
    const QString arquivo = CaminhoIdiomaPrograma(pastaIdiomas, idioma);
    QString motivo;
    if (arquivo.isEmpty())
        motivo = DescreverFalha(idioma, TextoMotivo(Motivo::NomeIdiomaInvalido));
    else
        CarregarTextosPrograma(arquivo, textos, &motivo, &mensagens);
    // On failure `mensagens` is still empty, so the built-in reasons stay installed.
    DefinirTextosMotivos(mensagens);
    // Cleared when the file was used, so a caller's earlier text does not linger; otherwise
    // "programa: reason".
    if (erro) *erro = motivo.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(programa, motivo);
    return textos;
}

QString LimitarTextoJanela(const QString& texto, bool* cortado) {
    if (cortado) *cortado = texto.size() > TamanhoMaximoTextoJanela;
    if (texto.size() <= TamanhoMaximoTextoJanela) return texto;
    // A third before the mark and the rest after it: a path's end names the file, and the reason follows it.
    qsizetype inicio = (TamanhoMaximoTextoJanela - 1) / 3;
    qsizetype fim = texto.size() - (TamanhoMaximoTextoJanela - 1 - inicio);
    // Never half a surrogate pair on either side of the mark.
    if (texto[inicio - 1].isHighSurrogate()) --inicio;
    if (texto[fim].isLowSurrogate()) ++fim;
    return texto.left(inicio) + u'…' + texto.mid(fim);
}

T_quadro_programa DescreverAndamento(QLatin1String programa, const T_textos_programa& textos) {
    // Any name other than PROGRAMA_RELATORIO is treated as the export.
    const bool relatorio = programa == PROGRAMA_RELATORIO;
    T_quadro_programa quadro;
    quadro.Titulo = LimitarTextoJanela(relatorio ? textos.TituloRelatorio : textos.TituloExportacao);
    quadro.Situacao = LimitarTextoJanela(relatorio ? textos.Relatando : textos.Exportando);
    return quadro;
}

T_quadro_programa DescreverResultado(QLatin1String programa, const T_resultado_programa& r,
                                     const T_textos_programa& textos) {
    const bool relatorio = programa == PROGRAMA_RELATORIO;
    T_quadro_programa quadro;
    // Limited after the switch, together with Situacao.
    quadro.Titulo = relatorio ? textos.TituloRelatorio : textos.TituloExportacao;
    quadro.Concluido = true;
    QString detalhe;
    switch (r.Situacao) {
    case SituacaoPrograma::Gravado:
        quadro.Situacao = textos.Gravado;
        detalhe = r.Documento;
        break;
    case SituacaoPrograma::NadaAGravar:
        // Whoever started the program by hand needs no file or key names: standard error keeps them.
        quadro.Situacao = relatorio ? textos.NadaRelatar : textos.NadaExportar;
        break;
    // Any situation other than written or nothing to write counts as a failure.
    default:
        quadro.Situacao = relatorio ? textos.FalhouRelatorio : textos.FalhouExportacao;
        // A reason of the system's about the file it concerns (the folder missing, not the document); any
        // other as standard error gets it.
        if (r.Sistema.Codigo != 0)
            detalhe = DescreverFalha(r.Sistema.Arquivo, TextoErroSistema(r.Sistema.Codigo));
        else
            detalhe = r.Erro.isEmpty() ? TextoMotivo(Motivo::FalhaInesperada) : r.Erro;
        break;
    }
    quadro.Titulo = LimitarTextoJanela(quadro.Titulo);
    quadro.Situacao = LimitarTextoJanela(quadro.Situacao);
    // Escaped before it is limited, so the limit counts the escaped form; DetalheCortado lets
    // LinhaProgramaComJanela give the whole path on standard error.
    quadro.Detalhe = LimitarTextoJanela(EscaparCaracteresOcultos(detalhe), &quadro.DetalheCortado);
    return quadro;
}

QString LinhaErroPrograma(QLatin1String programa, const T_resultado_programa& r) {
    // NadaAGravar also gives a line here, since only a written document gives none.
    if (r.Situacao == SituacaoPrograma::Gravado) return {};
    return QStringLiteral("%1: %2").arg(programa, r.Erro.isEmpty() ? TextoMotivo(Motivo::FalhaInesperada) : r.Erro);
}

QString LinhaProgramaComJanela(QLatin1String programa, const T_resultado_programa& r, const T_quadro_programa& quadro,
                               const T_textos_programa& textos) {
    // A written document whose path fitted the window gives an empty line through
    // LinhaErroPrograma.
    if (r.Situacao == SituacaoPrograma::Gravado && quadro.DetalheCortado)
        return QStringLiteral("%1: %2 %3").arg(programa, textos.Gravado, r.Documento);
    return LinhaErroPrograma(programa, r);
}
