#include "export/Servicoexportacao.h"

#include "core/Arquivosexportacao.h"
#include "core/Chavespreferencias.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Leituraarquivo.h"
#include "core/Motivos.h"
#include "core/Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>
#include <cerrno>

namespace {

// A file as it stands: whether it is there, and which one it is (a replacement is a new file).
struct T_MARCA_ARQUIVO {
    bool existe = false;
    dev_t dispositivo = 0;
    ino_t no = 0;
    timespec modificacao{};
};

T_MARCA_ARQUIVO MarcarArquivo(const QString& caminho) {
    T_MARCA_ARQUIVO marca;
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0) return marca;
    marca.existe = true;
    marca.dispositivo = info.st_dev;
    marca.no = info.st_ino;
    marca.modificacao = info.st_mtim;
    return marca;
}

// True when `caminho` is a regular file written since `antes` was taken.
bool VerificarArquivoNovo(const T_MARCA_ARQUIVO& antes, const QString& caminho) {
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (!antes.existe) return true;
    return info.st_dev != antes.dispositivo || info.st_ino != antes.no ||
           info.st_mtim.tv_sec != antes.modificacao.tv_sec || info.st_mtim.tv_nsec != antes.modificacao.tv_nsec;
}

// Why `pasta`, a folder the preferences name, cannot take the document: empty when it can, and when it is not
// set or no longer there.
QString MotivoPastaRecusada(const QString& pasta) {
    if (pasta.isEmpty()) return {};
    const int erro = ObterErroPasta(pasta);
    return erro == ENOENT ? QString() : TextoErroSistema(erro);
}

}  // namespace

T_OPCOES_EXPORTACAO OpcoesExportacaoTipo(const QString& nome, int tipo, int casasDecimais,
                                         const T_ambiente_exportacao& ambiente) {
    T_OPCOES_EXPORTACAO o;
    o.modoRelatorio = tipo == 7 ? 1 : 0;
    o.pasta = CServicoExportacao::ObterPastaInicial(ambiente);
    o.nomeArquivo = nome;
    o.casasDecimais = casasDecimais;
    if (o.modoRelatorio != 0) {
        // A report's name goes through the data format's (DestinoDocumentoRelatorio gives the document's).
        o.indiceFormato = IndiceLumoscape;
        T_parametros_relatorio p;
        if (CServicoExportacao::LerDadosRelatorio(ambiente, p)) {
            o.responsavel = p.Responsavel;
            o.titulo = p.Titulo;
            o.empresa = p.Empresa;
        }
    } else {
        o.indiceFormato = IndiceFormatoDoTipo(tipo);
    }
    // The data formats always carry both millisecond fields: they ask for no separator.
    o.separadorHabilitado = o.indiceFormato != IndiceLumoscape && o.indiceFormato != IndiceGraventide;
    return o;
}

QString CServicoExportacao::ObterPastaDados(const T_ambiente_exportacao& ambiente) {
    return ambiente.pastaDados.isEmpty() ? PrepararPastaDados() : ambiente.pastaDados;
}

QString CServicoExportacao::ObterPastaInicial(const T_ambiente_exportacao& ambiente) {
    const QString& pasta = ambiente.pastaExportacao;
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) return pasta;
    // No drive root here: the user's home folder is where a file may be written.
    return QDir::homePath();
}

bool CServicoExportacao::LerDadosRelatorio(const T_ambiente_exportacao& ambiente, T_parametros_relatorio& p) {
    if (!LerParametrosRelatorio(CaminhoConfiguracaoRelatorio(ObterPastaDados(ambiente)), p)) return false;
    // One step: a logo that cannot be loaded leaves the texts as they were.
    if (p.ArquivoLogo.isEmpty()) return true;
    return !CarregarLogo(p.ArquivoLogo).isNull();
}

QImage CServicoExportacao::CarregarLogo(const QString& arquivo) {
    QFile logo;
    QImage imagem;
    if (AbrirArquivoRegular(logo, arquivo)) imagem.load(&logo, nullptr);
    return imagem;
}

QString CServicoExportacao::Msg(const char* chave) const {
    return TextoMensagemExportacao(m_Mensagens, QString::fromLatin1(chave));
}

void CServicoExportacao::Avisar(const QString& texto) {
    if (m_Automatico || !m_Avisar)
        m_Avisos << texto;
    else
        m_Avisar(texto);
}

T_ESTADO_BLOCO CServicoExportacao::EstadoBloco() {
    T_ESTADO_BLOCO estado;
    estado.adaptador = m_Adaptador;
    estado.canais = m_Canais;
    estado.listas = m_Listas;
    estado.chamarBiblioteca = m_ChamarBiblioteca;
    return estado;
}

T_FONTE_BLOCOS CServicoExportacao::FonteBlocos(T_ESTADO_BLOCO& estado) {
    if (m_FabricaFonte) return m_FabricaFonte(estado);
    // The window repaints and the bar moves after each channel of a block; the caller holds input back.
    return FonteBlocosAdaptador(estado, m_Processar);
}

void CServicoExportacao::Processar() {
    if (m_Processar) m_Processar();
}

void CServicoExportacao::MostrarProgresso(int valor, int maximo) {
    if (m_Progresso) m_Progresso(valor, maximo);
    Processar();
}

// ---------------------------------------------------------------------------------------------------------
// Checks

QString CServicoExportacao::ObterDestino() {
    const int formato = CodigoFormatoDialogo(m_Opcoes.indiceFormato);
    const QString destino = MontarDestinoExportacao(m_Opcoes.pasta, m_Opcoes.nomeArquivo, formato);
    if (!destino.isEmpty()) m_CodigoFormato = formato;
    return destino;
}

bool CServicoExportacao::PrepararDestino() {
    m_Destino = ObterDestino();
    return !m_Destino.isEmpty();
}

bool CServicoExportacao::SeparadorFaltando() const {
    // The separator goes between the seconds and the milliseconds: it matters only when the milliseconds
    // are asked for in a format that shows them (the field is enabled then).
    return m_Opcoes.incluirMilissegundos && m_Opcoes.separadorHabilitado && m_Opcoes.separador.isEmpty();
}

T_verificacao_exportacao CServicoExportacao::ValidarExportacao() {
    T_escolhas_exportacao escolhas;
    escolhas.formato = CodigoFormatoDialogo(m_Opcoes.indiceFormato);
    escolhas.selecionados = m_Canais ? ContarCanaisSelecionados(*m_Canais) : 0;
    escolhas.nomeArquivo = m_Opcoes.nomeArquivo;
    escolhas.relatorio = m_Opcoes.modoRelatorio != 0;
    escolhas.separadorFaltando = SeparadorFaltando();
    T_destino_exportacao destino;
    destino.Preparar = [this] { return PrepararDestino() ? m_Destino : QString(); };
    destino.ObterErroGravacao = [](const QString& caminho) {
        int erro = 0;
        VerificarPastaGravavel(caminho, &erro);
        return erro;
    };
    destino.VerificarExiste = [](const QString& caminho) { return QFileInfo::exists(caminho); };
    return ::ValidarExportacao(escolhas, destino);
}

QString CServicoExportacao::ObterFormatoDecimal() const { return FormatoDecimal(m_Opcoes.casasDecimais); }

// ---------------------------------------------------------------------------------------------------------
// Unattended

T_RESULTADO_EXPORTACAO CServicoExportacao::ExportarAutomatico() {
    T_RESULTADO_EXPORTACAO resultado;
    m_Automatico = true;
    m_Avisos.clear();
    bool ok = false;
    try {
        m_Destino = ObterDestino();
        if (m_Destino.isEmpty()) {
            // The folder is gone (the home folder that stands in for the preferences' own), or the name cannot
            // be a file name: said with the folder's reason, or the name's rule.
            if (const int erro = ObterErroPasta(m_Opcoes.pasta); erro != 0)
                Avisar(TextoErroSalvar(m_Mensagens, m_Opcoes.pasta, erro));
            else
                Avisar(Msg("msgExpNomeInvalido") + QStringLiteral(" (%1)").arg(m_Opcoes.nomeArquivo));
        } else if (m_Opcoes.modoRelatorio == 0 && SeparadorFaltando()) {
            Avisar(Msg("msgExpSeparadorVazio"));
        } else if (TravarPassagem()) {
            // The hand-over has fixed names in the data folder: a second run at once (two scheduled
            // collections) waits for this one's program to end instead of writing over its keys and data files.
            AvisarPastaExportacaoRecusada();
            const QString documento = m_Opcoes.modoRelatorio != 0 ? DestinoDocumentoRelatorio(m_Destino) : m_Destino;
            const T_MARCA_ARQUIVO antes = MarcarArquivo(documento);
            if (m_Opcoes.modoRelatorio != 0) {
                ok = GravarConfiguracaoRelatorio() && GravarArquivoRelatorio() && ExecutarRelatorio();
            } else {
                Processar();
                CEspera::Dormir(2);
                ok = GravarArquivosExportacao() && ExecutarExportacao();
            }
            // A program that ends well has written its document; the run says so only once it is there.
            if (ok && !VerificarArquivoNovo(antes, documento)) {
                Avisar(Msg("msgExpProgramaFalhou") + documento);
                ok = false;
            }
        }
    } catch (...) {
        ok = false;
        if (m_Avisos.isEmpty()) m_Avisos << TextoMotivo(Motivo::FalhaInesperada);
    }
    LiberarPassagem();
    m_Automatico = false;
    resultado.sucesso = ok;
    resultado.mensagens = m_Avisos;
    m_Avisos.clear();
    return resultado;
}

void CServicoExportacao::AvisarPastaExportacaoRecusada() {
    const QString& pasta = m_Ambiente.pastaExportacao;
    if (m_Opcoes.pasta == pasta) return;
    const QString motivo = MotivoPastaRecusada(pasta);
    if (!motivo.isEmpty()) Avisar(Msg("msgExpPastaRecusada") + QStringLiteral("%1 (%2)").arg(pasta, motivo));
}

bool CServicoExportacao::TravarPassagem() {
    const QString arquivo = ObterPastaDados(m_Ambiente) + ARQUIVO_TRAVA_EXPORTACAO;
    // Unattended, a run waits for another one's export to end; the dialog's user tries again when they like.
    const int espera = m_Automatico ? EsperaTravaMs : 0;
    ResultadoTrava r = m_Trava.Tomar(arquivo);
    for (int esperado = 0; r == ResultadoTrava::Ocupada && esperado < espera; esperado += PassoEsperaTravaMs) {
        CEspera::Dormir(PassoEsperaTravaMs);
        r = m_Trava.Tomar(arquivo);
    }
    switch (r) {
    case ResultadoTrava::Tomada: return true;
    case ResultadoTrava::Ocupada: Avisar(Msg("msgExpOcupado") + QStringLiteral(" (%1)").arg(arquivo)); break;
    case ResultadoTrava::Recusada:
        // A data folder that is gone, that may not be written or whose disk is full, or something other than
        // a file in the lock's place, is no busy export.
        Avisar(Msg("msgExpTravaFalhou") + QStringLiteral("%1 (%2)").arg(m_Trava.ObterErro(), arquivo));
        break;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Hand-over

bool CServicoExportacao::GravarDados(T_RESULTADO_GRAVACAO (CGravadorExportacao::*gravar)()) {
    T_ESTADO_BLOCO estado = EstadoBloco();
    CGravadorExportacao gravador(ObterPastaDados(m_Ambiente), estado, FonteBlocos(estado), m_Opcoes.casasDecimais);
    gravador.DefinirProgresso([this](int valor, int maximo) { MostrarProgresso(valor, maximo); });
    const T_RESULTADO_GRAVACAO r = (gravador.*gravar)();
    m_QuantidadeBlocos = estado.quantidadeBlocos;
    m_NumeroArquivos = r.arquivos;
    if (r.resultado == ResultadoGravacao::FalhaArquivo) {
        Avisar(Msg("msgExpErroTemporario") + r.erro);
        return false;
    }
    return true;
}

bool CServicoExportacao::GravarArquivosExportacao() {
    const QString pasta = ObterPastaDados(m_Ambiente);
    // A report's file of an earlier run has nothing to do with this export.
    if (QFileInfo::exists(CaminhoArquivoDados(pasta, 0))) QFile::remove(CaminhoArquivoDados(pasta, 0));
    return GravarDados(&CGravadorExportacao::GravarArquivosExportacao);
}

bool CServicoExportacao::ExecutarExportacao() {
    T_parametros_exportacao p;
    p.Destino = m_Destino;
    p.Formato = m_CodigoFormato;
    p.IncluirMilissegundos = m_Opcoes.incluirMilissegundos;
    p.ColunaSeparada = m_Opcoes.colunaSeparada;
    // A separator the time stamps do not use may be left empty; the program's default stands in for it.
    p.SeparadorMilissegundos = m_Opcoes.separador.isEmpty() ? QStringLiteral(".") : m_Opcoes.separador;
    p.Idioma = m_Ambiente.idioma;
    p.NumeroArquivos = m_NumeroArquivos;
    const QString preferencias = CaminhoPreferencias(ObterPastaDados(m_Ambiente));
    QString erro;
    if (!GravarParametrosExportacao(preferencias, p, &erro)) {
        Avisar(Msg("msgExpErroTemporario") + (erro.isEmpty() ? preferencias : erro));
        return false;
    }
    return IniciarPrograma(PROGRAMA_EXPORTACAO);
}

bool CServicoExportacao::GravarConfiguracaoRelatorio() {
    m_CaminhoRelatorio = CaminhoConfiguracaoRelatorio(ObterPastaDados(m_Ambiente));
    T_parametros_relatorio p;
    p.Idioma = m_Ambiente.idioma;
    p.Destino = m_Destino;
    p.Responsavel = m_Opcoes.responsavel;
    p.Titulo = m_Opcoes.titulo;
    p.Empresa = m_Opcoes.empresa;
    p.CasasDecimais = ObterFormatoDecimal();
    // Settings left half written would give the report program an earlier report's title or destination.
    QString erro;
    if (!GravarParametrosRelatorio(m_CaminhoRelatorio, p, &erro)) {
        Avisar(Msg("msgExpErroTemporario") + (erro.isEmpty() ? m_CaminhoRelatorio : erro));
        return false;
    }
    return true;
}

bool CServicoExportacao::GravarArquivoRelatorio() { return GravarDados(&CGravadorExportacao::GravarArquivoRelatorio); }

bool CServicoExportacao::ExecutarRelatorio() { return IniciarPrograma(PROGRAMA_RELATORIO); }

QString CServicoExportacao::ChaveTamanhoRelatorio() {
    return ObterTamanhoDados() > TamanhoMaximoRelatorio ? QStringLiteral("msgInfoAppExportGrande4") : QString();
}

qint64 CServicoExportacao::ObterTamanhoDados() {
    T_ESTADO_BLOCO estado = EstadoBloco();
    CGravadorExportacao gravador(ObterPastaDados(m_Ambiente), estado, FonteBlocos(estado), m_Opcoes.casasDecimais);
    const qint64 tamanho = gravador.ObterTamanhoDados(TamanhoMaximoRelatorio);
    m_QuantidadeBlocos = estado.quantidadeBlocos;
    return tamanho;
}

bool CServicoExportacao::IniciarPrograma(const QString& nome) {
    const QString caminho = CProgramasExportacao::Localizar(nome);
    if (caminho.isEmpty()) {
        Avisar(Msg("msgInfoAppNotFound") + QStringLiteral(" (%1)").arg(nome));
        return false;
    }
    // The lock goes to the program with the hand-over: nobody writes over the hand-over before the program
    // has read it, though the dialog does not wait for it.
    if (!m_Automatico) {
        // The user goes on working while the program writes the document.
        if (CProgramasExportacao::Iniciar(caminho, &m_Trava)) return true;
        Avisar(Msg("msgInfoAppNotFound") + QStringLiteral(" (%1)").arg(nome));
        return false;
    }
    // Unattended, the run is over only when the document is: its status decides the run's.
    QString erros;
    const int codigo = CProgramasExportacao::Executar(caminho, erros, &m_Trava);
    if (codigo == 0) return true;
    Avisar(Msg("msgExpProgramaFalhou") + (erros.isEmpty() ? QStringLiteral("%1 (%2)").arg(nome).arg(codigo) : erros));
    return false;
}
