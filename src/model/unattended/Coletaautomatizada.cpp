#include "unattended/Coletaautomatizada.h"

#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "core/Detentortrava.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Stringutils.h"
#include "download/Deviceinterface.h"
#include "download/Regrascoleta.h"
#include "export/Regrasexportacao.h"
#include "export/Servicoexportacao.h"
#include "link/Enumerateportscomm.h"
#include "link/Gerenciadorcomunicacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <limits>

namespace {
const QString Nulo = QStringLiteral("NULL;");
// The library tries every request this many times before it gives up.
constexpr int Tentativas = 3;
// The device's USB port: the library's fixed values (a baud below 1200 selects the USB port).
constexpr int BaudUsb = 7, ParidadeUsb = 2, BitsParadaUsb = 0, EnderecoUsb = 1, TimeoutUsb = 300;

bool Inteiro(const QString& texto, int& valor) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok, 10);
    if (ok) valor = v;
    return ok;
}

// The field `i` of an argument; a missing field reads as an empty text.
QString Campo(const QStringList& campos, int i) { return i < campos.size() ? campos[i] : QString(); }
}  // namespace

int ParidadeParaCodigo(const QString& texto) {
    if (texto == QLatin1String("Nenhuma")) return 0;
    if (texto == QString::fromUtf8("Ímpar")) return 1;
    if (texto == QLatin1String("Par")) return 2;
    return 0;
}

CColetaAutomatizada::CColetaAutomatizada(const T_ambiente_coleta& ambiente) : m_Ambiente(ambiente) {}

CColetaAutomatizada::~CColetaAutomatizada() {
    if (m_Adaptador) m_Adaptador->Disconnect();
}

QString CColetaAutomatizada::Texto(const char* chave) const {
    return TextoMensagemExportacao(m_Ambiente.Mensagens, QString::fromLatin1(chave));
}

void CColetaAutomatizada::Relatar(const QString& mensagem) {
    // Nobody watches an unattended run: what it has to say goes where a scheduler keeps it (a mail, a
    // journal), with nothing in it that a terminal showing it would act on.
    m_Mensagens << EscaparCaracteresOcultos(mensagem);
    const QByteArray linha = QStringLiteral("veltracordo-config: %1\n").arg(m_Mensagens.last()).toUtf8();
    std::fwrite(linha.constData(), 1, std::size_t(linha.size()), stderr);
    std::fflush(stderr);
}

bool CColetaAutomatizada::Recusar(const QString& mensagem) {
    Relatar(mensagem);
    return false;
}

bool CColetaAutomatizada::ValidarPastaColetas(const QString& pasta, bool gravar) {
    if (pasta.isEmpty()) return Recusar(Texto("msgColetaAuto_PastaColeta"));
    // Said here with the folder and the system's word for what is wrong with it: the library's code (or
    // an empty collection) would not name it.
    const QString motivo = VerificarPastaColetas(pasta, gravar);
    if (motivo.isEmpty()) return true;
    return Recusar(Texto("msgColetaAuto_PastaColetaInvalida") + QStringLiteral("%1 (%2)").arg(pasta, motivo));
}

QString CColetaAutomatizada::Preferencia(const QString& secao, const QString& chave, bool* legivel) {
    if (legivel) *legivel = true;
    if (!m_Ambiente.Preferencias) return {};
    QString erro;
    const QString valor = m_Ambiente.Preferencias->ObterPreferencia(secao, chave, &erro);
    if (erro.isEmpty()) return valor;
    Relatar(Texto("msgColetaAuto_Preferencia") + erro);
    if (legivel) *legivel = false;
    return {};
}

// ---------------------------------------------------------------------------------------------------------
// Arguments

int CColetaAutomatizada::Interpretar(const QString& operacao, const QString& conexao, const QString& coleta,
                                     const QString& exportacao) {
    m_Parametros = T_PARAMETROS_C();
    const char* const chavesGrupos[] = {"msgColetaAuto_Operacao", "msgColetaAuto_Conexao", "msgColetaAuto_Coleta",
                                        "msgColetaAuto_Exportacao"};
    const QString grupos[] = {operacao, conexao, coleta, exportacao};
    for (int g = 0; g < 4; ++g) {
        if (!m_ArgumentosIlegiveis.contains(g)) continue;
        Relatar(Texto(chavesGrupos[g]) + QStringLiteral("\"%1\"").arg(grupos[g]));
        return SaidaArgumentos;
    }
    const QStringList campos = DividirTexto(operacao, u';');
    int op = 0;
    if (!Inteiro(Campo(campos, 0), op) || op < 1 || op > 3) {
        Relatar(Texto("msgColetaAuto_Operacao") + QStringLiteral("\"%1\"").arg(operacao));
        return SaidaArgumentos;
    }
    m_Parametros.operacao = op;
    if (!InterpretarConexao(conexao) || !InterpretarColeta(coleta) || !InterpretarExportacao(exportacao))
        return SaidaArgumentos;

    // What each operation needs, and what fits together.
    const T_PROP_CONEXAO& c = m_Parametros.conexao;
    const T_PROP_COLETA& d = m_Parametros.coleta;
    const auto recusar = [this](const char* chave, const QString& argumento) {
        Relatar(Texto(chave) + QStringLiteral("\"%1\"").arg(argumento));
        return int(SaidaArgumentos);
    };
    if (op != 2 && c.tipo == 0) return recusar("msgColetaAuto_Conexao", conexao);
    // A folder is read without a device, and a device has no folder to read.
    if (op != 2 && ((c.tipo == 4) != (d.memoria == 2))) return recusar("msgColetaAuto_Coleta", coleta);
    if (op != 3 && m_Parametros.exportacao.tipo == 0) return recusar("msgColetaAuto_Exportacao", exportacao);
    return SaidaSucesso;
}

bool CColetaAutomatizada::InterpretarConexao(const QString& argumento) {
    if (argumento == Nulo) return true;
    const QString erro = Texto("msgColetaAuto_Conexao") + QStringLiteral("\"%1\"").arg(argumento);
    const QStringList campos = DividirTexto(argumento, u';');
    T_PROP_CONEXAO& c = m_Parametros.conexao;
    if (!Inteiro(Campo(campos, 0), c.tipo)) return Recusar(erro);
    const QString segundo = Campo(campos, 1);
    switch (c.tipo) {
    case 1: {
        // Four octets, each 0 to 255: nothing is sent to an address that is not one.
        const QStringList octetos = DividirTexto(segundo, u'.');
        if (octetos.size() != 4) return Recusar(erro);
        for (const QString& o : octetos) {
            int v = -1;
            if (!Inteiro(o, v) || v < 0 || v > 255) return Recusar(erro);
        }
        c.enderecoIP = segundo;
        return true;
    }
    case 2:
        // On this system a serial port is its device path.
        if (segundo.isEmpty()) return Recusar(erro);
        c.porta = segundo;
        return true;
    case 3:
        if (segundo.isEmpty() || !Inteiro(Campo(campos, 2), c.enderecoModbus) || c.enderecoModbus < 1 ||
            c.enderecoModbus > 247)
            return Recusar(erro);
        c.porta = segundo;
        return true;
    case 4:
        if (segundo.isEmpty()) return Recusar(erro);
        c.pastaOrigem = segundo;
        return true;
    default: return Recusar(erro);
    }
}

bool CColetaAutomatizada::InterpretarColeta(const QString& argumento) {
    if (argumento == Nulo) return true;
    const QString erro = Texto("msgColetaAuto_Coleta") + QStringLiteral("\"%1\"").arg(argumento);
    const QStringList campos = DividirTexto(argumento, u';');
    T_PROP_COLETA& d = m_Parametros.coleta;
    int serie = 0;
    bool ok = false;
    switch (m_Parametros.operacao) {
    case 1:
        ok = Inteiro(Campo(campos, 0), d.memoria) && Inteiro(Campo(campos, 1), d.dias) &&
             Inteiro(Campo(campos, 2), d.apagar) && Inteiro(Campo(campos, 3), serie);
        break;
    case 2: ok = Inteiro(Campo(campos, 0), serie) && Inteiro(Campo(campos, 1), d.dias); break;
    case 3:
        ok = Inteiro(Campo(campos, 0), d.memoria) && Inteiro(Campo(campos, 1), d.dias) &&
             Inteiro(Campo(campos, 2), d.apagar);
        break;
    default: break;
    }
    if (!ok || d.memoria < 0 || d.memoria > 2 || d.dias < 0 || serie < 0) return Recusar(erro);
    d.numeroSerie = QString::number(serie);
    return true;
}

bool CColetaAutomatizada::InterpretarExportacao(const QString& argumento) {
    if (argumento == Nulo) return true;
    const QStringList campos = DividirTexto(argumento, u';');
    T_PROP_EXPORT& e = m_Parametros.exportacao;
    e.nomeArquivo = Campo(campos, 0);
    int tipo = 0;
    if (!Inteiro(Campo(campos, 1), tipo) || tipo < 1 || tipo > 7 || !Inteiro(Campo(campos, 2), e.casasDecimais))
        return Recusar(Texto("msgColetaAuto_Exportacao") + QStringLiteral("\"%1\"").arg(argumento));
    // The name goes into the export folder as the dialog's would: no folder of its own, no way out of it.
    if (!VerificarNomeArquivoExportacao(e.nomeArquivo))
        return Recusar(Texto("msgColetaAuto_NomeArquivo") + QStringLiteral("\"%1\"").arg(e.nomeArquivo));
    e.tipo = tipo;
    if (tipo == 7) {
        e.extra1 = Campo(campos, 3);
        e.extra2 = Campo(campos, 4);
        e.extra3 = Campo(campos, 5);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Run

int CColetaAutomatizada::Executar(const QString& operacao, const QString& conexao, const QString& coleta,
                                  const QString& exportacao) {
    m_Mensagens.clear();
    m_NumeroSerie = 0;
    int codigo = Interpretar(operacao, conexao, coleta, exportacao);
    if (codigo != SaidaSucesso) return codigo;

    m_Adaptador.reset(CreateDeviceInterface());
    if (!m_Adaptador) {
        Relatar(QStringLiteral("DLL Load Error: ") + DeviceInterface::ObterCaminhoBiblioteca());
        return SaidaBiblioteca;
    }
    try {
        codigo = ExecutarOperacao();
    } catch (...) {
        Relatar(Texto("msgColetaAuto_Erro"));
        codigo = SaidaErroInesperado;
    }
    // The library's link is dropped and the library unloaded before the program ends.
    try {
        m_Adaptador->Disconnect();
    } catch (...) {}
    m_Canais = T_LISTA_CANAIS{};
    m_Adaptador.reset();
    return codigo;
}

int CColetaAutomatizada::ExecutarOperacao() {
    // Every preference of a file that cannot be read reads empty: its reason comes first, before whatever a
    // preference missing then makes the run say.
    if (m_Ambiente.Preferencias) {
        const QString erro = m_Ambiente.Preferencias->ObterErroLeitura();
        if (!erro.isEmpty()) Relatar(Texto("msgColetaAuto_Preferencia") + erro);
    }
    switch (m_Parametros.operacao) {
    case 1:
    case 3: {
        if (!Conectar()) return SaidaConexao;
        const int coleta = Coletar();
        if (coleta == COLETA_COLECAO_OCUPADA || coleta == COLETA_TRAVA_INACESSIVEL || coleta == COLETA_OUTRA_LEITURA)
            return SaidaColecaoOcupada;
        if (coleta != COLETA_SUCESSO && coleta != COLETA_MEMORIA_MANTIDA) return SaidaDownload;
        int codigo = SaidaSucesso;
        if (m_Parametros.operacao == 1) {
            codigo = PrepararExportacao();
            if (codigo == SaidaSucesso) codigo = Exportar();
        }
        // The records are stored either way; only a run that went through says the memory was kept.
        return codigo == SaidaSucesso && coleta == COLETA_MEMORIA_MANTIDA ? int(SaidaMemoriaMantida) : codigo;
    }
    case 2: {
        const int preparo = PrepararExportacao();
        return preparo != SaidaSucesso ? preparo : Exportar();
    }
    default: return SaidaArgumentos;
    }
}

bool CColetaAutomatizada::Conectar() {
    m_ConexaoTentada.clear();
    // The configuration link and the library's link must not hold the same port.
    if (m_Ambiente.Comunicacao) m_Ambiente.Comunicacao->Desconectar();
    bool conectado = false;
    switch (m_Parametros.conexao.tipo) {
    case 1: conectado = ConectarEthernet(); break;
    case 2: conectado = ConectarUsb(); break;
    case 3: conectado = ConectarSerial(); break;
    case 4: return true;
    default: break;
    }
    // The address or port tried is the first thing whoever reads a scheduler's mail checks.
    if (!conectado)
        Relatar(Texto("msgColetaAuto_Conectar") +
                (m_ConexaoTentada.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m_ConexaoTentada)));
    return conectado;
}

bool CColetaAutomatizada::ConectarSerial() {
    m_ConexaoTentada =
        QStringLiteral("%1, Modbus %2").arg(m_Parametros.conexao.porta).arg(m_Parametros.conexao.enderecoModbus);
    const int baud = BaudRateParaInteiro(Preferencia(SEC_INTERFACESERIAL, KEY_SERBAUDRATE));
    const int bitsParada = BitsParadaParaInteiro(Preferencia(SEC_INTERFACESERIAL, KEY_SERBITSPARADA));
    const int paridade = ParidadeParaCodigo(Preferencia(SEC_INTERFACESERIAL, KEY_SERPARIDADE));
    int timeout = 0;
    const QString textoTimeout = Preferencia(SEC_INTERFACESERIAL, KEY_TIMEOUT);
    if (!Inteiro(textoTimeout, timeout) || timeout <= 0)
        return Recusar(Texto("msgColetaAuto_Preferencia") +
                       QStringLiteral("%1/%2 \"%3\"").arg(SEC_INTERFACESERIAL, KEY_TIMEOUT, textoTimeout));
    m_Adaptador->Disconnect();
    // Every value whole: the library takes 32-bit slots.
    m_Adaptador->ConnectSerial(m_Parametros.conexao.porta, baud, paridade, bitsParada,
                               m_Parametros.conexao.enderecoModbus, timeout, Tentativas);
    return m_Adaptador->GetDeviceSerialNumber() != 0;
}

bool CColetaAutomatizada::ConectarUsb() {
    m_ConexaoTentada = m_Parametros.conexao.porta;
    m_Adaptador->Disconnect();
    m_Adaptador->ConnectSerial(m_Parametros.conexao.porta, BaudUsb, ParidadeUsb, BitsParadaUsb, EnderecoUsb, TimeoutUsb,
                               Tentativas);
    // The device's USB port answers its first request only once it has woken up: the second answer counts.
    m_Adaptador->GetDeviceSerialNumber();
    return m_Adaptador->GetDeviceSerialNumber() != 0;
}

bool CColetaAutomatizada::ConectarEthernet() {
    const QStringList pedacos = DividirTexto(m_Parametros.conexao.enderecoIP, u'.');
    if (pedacos.size() != 4) return false;
    int octetos[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!Inteiro(pedacos[i], octetos[i])) return false;
    const QString endereco =
        QStringLiteral("%1.%2.%3.%4").arg(octetos[0]).arg(octetos[1]).arg(octetos[2]).arg(octetos[3]);
    m_ConexaoTentada = endereco;
    int porta = 0, intervalo = 0;
    const QString textoPorta = Preferencia(SEC_INTERFACEETH, KEY_ETHPORTA);
    if (!Inteiro(textoPorta, porta) || porta < 1 || porta > 65535)
        return Recusar(Texto("msgColetaAuto_Preferencia") +
                       QStringLiteral("%1/%2 \"%3\"").arg(SEC_INTERFACEETH, KEY_ETHPORTA, textoPorta));
    const QString textoIntervalo = Preferencia(SEC_INTERFACEETH, KEY_ETHINTERVALO);
    if (!Inteiro(textoIntervalo, intervalo) || intervalo < 0)
        return Recusar(Texto("msgColetaAuto_Preferencia") +
                       QStringLiteral("%1/%2 \"%3\"").arg(SEC_INTERFACEETH, KEY_ETHINTERVALO, textoIntervalo));
    m_ConexaoTentada = QStringLiteral("%1:%2").arg(endereco).arg(porta);
    // Minutes in the preferences, milliseconds for the library; an interval beyond its slot is the longest.
    const qint64 intervaloMs = std::min<qint64>(qint64(intervalo) * 60000, std::numeric_limits<int>::max());
    m_Adaptador->Disconnect();
    return m_Adaptador->ConnectEthernet(octetos[0], octetos[1], octetos[2], octetos[3], porta, int(intervaloMs),
                                        Tentativas) != 0;
}

int CColetaAutomatizada::Coletar() {
    m_NumeroSerie = m_Adaptador->GetDeviceSerialNumber();
    const QString destino = Preferencia(SEC_COLETA, KEY_NOMEPASTA);
    if (!ValidarPastaColetas(destino, true)) return 0;
    const T_PROP_COLETA& d = m_Parametros.coleta;
    const uint8_t apagar = d.apagar != 0 ? 1 : 0;
    int codigo = 0;
    try {
        switch (d.memoria) {
        case 0: codigo = m_Adaptador->DownloadFlash(m_NumeroSerie, destino, apagar); break;
        case 1:
            if (d.dias != 0) {
                const double agora = CDataHora::Agora();
                codigo = m_Adaptador->DownloadSD(agora - d.dias, agora, m_NumeroSerie, destino, apagar);
            } else {
                codigo = m_Adaptador->DownloadWholeSD(m_NumeroSerie, destino, apagar);
            }
            break;
        case 2:
            // A folder is a copy of the device's records: nothing of it is ever erased.
            codigo = m_Adaptador->DownloadFromFolder(m_Parametros.conexao.pastaOrigem, 0, destino, 0);
            break;
        default: codigo = 0; break;
        }
    } catch (...) {
        codigo = -6;
    }
    if (codigo != COLETA_SUCESSO) {
        // Another download holding the device on this machine is named first: its process and user (a
        // scheduled run of another user's, perhaps), which the lock file's owner is not.
        if ((codigo == COLETA_COLECAO_OCUPADA || codigo == COLETA_TRAVA_INACESSIVEL) && d.memoria != 2)
            RelatarDetentorTrava(codigo);
        // The interactive screen's texts; a folder that is no collection is named.
        const bool dePasta = d.memoria == 2;
        const QString chave = ChaveResultadoColeta(codigo, dePasta);
        QString texto = Texto(qPrintable(chave));
        if (chave == QLatin1String("msgColetaErrOrigem")) texto += m_Parametros.conexao.pastaOrigem;
        Relatar(texto + QStringLiteral(" (%1)").arg(codigo));
    }
    return codigo;
}

void CColetaAutomatizada::RelatarDetentorTrava(int codigo) {
    const QString arquivo = DeviceInterface::ObterArquivoTravaDispositivo(m_NumeroSerie);
    // Where the table of locks lists none on the file, nobody holds it now (another program wrote the
    // collection, or the other download has just ended), unless it leaves the holder out: a run in a pid
    // namespace of its own sees no lock of a process outside it. The file's owner is then named, as it is for a
    // file this user may not open, whose holder the library cannot know.
    const bool inacessivel = codigo == COLETA_TRAVA_INACESSIVEL;
    const std::optional<T_detentor_trava> detentor =
        LocalizarDetentorTrava(arquivo, inacessivel || VerificarProcessosOcultos());
    if (!detentor) return;
    QString quem = detentor->Processo > 0
                       ? QStringLiteral("pid %1, %2").arg(detentor->Processo).arg(DescreverUsuario(detentor->Usuario))
                       : Texto("msgColetaAuto_TravaDono") + DescreverUsuario(detentor->Usuario);
    // Such a file stays until its owner removes it: whoever looks after the machine learns why this user
    // cannot take it.
    if (inacessivel)
        quem +=
            Texto("msgColetaAuto_TravaInacessivel") + QStringLiteral("%1").arg(detentor->Modo, 4, 8, QLatin1Char('0'));
    Relatar(Texto("msgColetaAuto_TravaOcupada") + QStringLiteral("%1 (%2)").arg(arquivo, quem));
}

int CColetaAutomatizada::PrepararExportacao() {
    if (m_NumeroSerie == 0) {
        int serie = 0;
        Inteiro(m_Parametros.coleta.numeroSerie, serie);
        m_NumeroSerie = serie;
    }
    // A stick folder is named after the device's serial number.
    if (m_NumeroSerie == 0 && m_Parametros.conexao.tipo == 4) {
        int serie = 0;
        if (Inteiro(QFileInfo(QDir::cleanPath(m_Parametros.conexao.pastaOrigem)).fileName(), serie))
            m_NumeroSerie = serie;
    }
    const QString pasta = Preferencia(SEC_COLETA, KEY_NOMEPASTA);
    if (!ValidarPastaColetas(pasta, false)) return SaidaSemDados;
    double primeiro = 0, ultimo = 0;
    const bool temDados = m_Adaptador->GetInterval(pasta, m_NumeroSerie, &primeiro, &ultimo) != 0;
    if (!CalcularPeriodoExportacao(temDados, primeiro, ultimo, m_Parametros.coleta.dias, CDataHora::Agora(),
                                   m_InicioExportacao, m_FimExportacao)) {
        Relatar(Texto("msgColetaErrInterv") + QStringLiteral(" (%1/%2)").arg(pasta).arg(m_NumeroSerie));
        return SaidaSemDados;
    }
    m_Canais = m_Adaptador->LookForAvailableChannels(pasta, m_NumeroSerie, m_InicioExportacao, m_FimExportacao);
    if (!m_Canais.elementos || m_Canais.quantidade <= 0) {
        m_Canais = T_LISTA_CANAIS{};
        Relatar(Texto("msgTelaColeta_NoChannels"));
        return SaidaSemDados;
    }
    return SaidaSucesso;
}

int CColetaAutomatizada::Exportar() {
    const T_PROP_EXPORT& e = m_Parametros.exportacao;
    SelecionarPrimeirosCanais(m_Canais, LimiteCanaisTipo(e.tipo));
    // A folder stored in bytes that are no text names no folder the run may take instead, the home folder
    // included.
    bool legivel = true;
    const QString pastaExportacao = Preferencia(SEC_EXPORT, KEY_DIRETORIO, &legivel);
    if (!legivel) return SaidaExportacao;
    CListasAmostras listas(m_Canais);
    T_RESULTADO_EXPORTACAO resultado;
    try {
        // The export dialog's service, with no window: the lists live only for this call.
        CServicoExportacao servico;
        T_ambiente_exportacao ambiente;
        ambiente.pastaDados = m_Ambiente.PastaDados;
        ambiente.idioma = m_Ambiente.Idioma;
        ambiente.pastaExportacao = pastaExportacao;
        servico.DefinirAmbiente(ambiente);
        servico.DefinirMensagens(m_Ambiente.Mensagens);
        servico.DefinirListas(&listas, m_Canais.quantidade);
        servico.DefinirCanais(&m_Canais);
        servico.DefinirDeviceInterface(m_Adaptador.get());
        // No window to repaint: the pending events run as the files are written.
        servico.DefinirProcessamento(ProcessarMensagensAdiandoEntrada);
        QCoreApplication::processEvents();
        servico.DefinirOpcoes(OpcoesExportacaoTipo(e.nomeArquivo, e.tipo, e.casasDecimais, ambiente));
        resultado = servico.ExportarAutomatico();
    } catch (...) {
        resultado.sucesso = false;
        resultado.mensagens << Texto("msgColetaAuto_Erro");
    }
    for (const QString& m : resultado.mensagens) Relatar(m);
    return resultado.sucesso ? SaidaSucesso : SaidaExportacao;
}
