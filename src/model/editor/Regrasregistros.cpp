#include "editor/Regrasregistros.h"

#include "core/Datahora.h"
#include "core/Verificaconsistencias.h"
#include "editor/Regrasalarmes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The radio groups of the page.
constexpr ControleRegistros GrupoInicio[] = {crInicioImediato, crInicioDataHorario, crInicioAlarme,
                                             crInicioComandoModbus};
constexpr ControleRegistros GrupoFim[] = {crFimCheia, crFimCircular, crFimDataHorario, crFimAlarme};
constexpr ControleRegistros GrupoMemoria[] = {crFlash, crSDCard};
constexpr ControleRegistros GrupoUnidade[] = {crUnidadeMs, crUnidadeSegundos};

template <std::size_t N>
bool Pertence(const ControleRegistros (&grupo)[N], ControleRegistros c) {
    return std::find(std::begin(grupo), std::end(grupo), c) != std::end(grupo);
}

// The radio group of a control; an empty span for the check boxes and the controls that only get
// enabled.
std::pair<const ControleRegistros*, const ControleRegistros*> GrupoDe(ControleRegistros c) {
    if (Pertence(GrupoInicio, c)) return {std::begin(GrupoInicio), std::end(GrupoInicio)};
    if (Pertence(GrupoFim, c)) return {std::begin(GrupoFim), std::end(GrupoFim)};
    if (Pertence(GrupoMemoria, c)) return {std::begin(GrupoMemoria), std::end(GrupoMemoria)};
    if (Pertence(GrupoUnidade, c)) return {std::begin(GrupoUnidade), std::end(GrupoUnidade)};
    return {nullptr, nullptr};
}

// The second a moment names (days to milliseconds rounded, the milliseconds dropped), as the pickers show it
// and the device keeps it.
std::optional<int64_t> Segundo(double momento) {
    if (!std::isfinite(momento) || std::fabs(momento) > 1.0e9) return std::nullopt;
    return std::llround(momento * static_cast<double>(CDataHora::MsPorDia)) / 1000;
}

// What the page shows goes back as the value it came from when it names the same second: a moment read
// from a file carries fifteen significant digits, and composing it again from its fields would change its
// last bits, and with them the record, without anyone having touched the page.
double MomentoArmazenado(double mostrado, double armazenado) {
    const auto a = Segundo(mostrado);
    const auto b = Segundo(armazenado);
    return a && b && *a == *b ? armazenado : mostrado;
}

bool LerInteiro(const QString& texto, int64_t& valor) {
    bool ok = false;
    valor = texto.trimmed().toLongLong(&ok, 10);
    return ok;
}

template <typename Canais, typename Filtro>
void Distribuir(const Canais& canais, const std::array<bool, std::tuple_size_v<Canais>>& marcas,
                T_listas_canais& listas, Filtro registravel) {
    for (std::size_t i = 0; i < canais.size(); ++i) {
        if (!canais[i].CanalHabilitado || !registravel(canais[i])) continue;
        (marcas[i] ? listas.selecionados : listas.disponiveis).append(canais[i].Tag);
    }
}

template <typename Canais>
void MarcarComTag(const Canais& canais, std::array<bool, std::tuple_size_v<Canais>>& marcas, const QString& tag) {
    for (std::size_t i = 0; i < canais.size(); ++i)
        if (canais[i].CanalHabilitado && VerificarTagsIguais(canais[i].Tag, tag)) marcas[i] = true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Alarms that drive logging

QString TextoAlarmeRegistro(const T_alarme& alarme) {
    return alarme.NomeCanal + u' ' + CondicaoParaTexto(alarme.Condicao) + u' ' +
           TextoValorAlarme(alarme.ValorReferencia);
}

T_alarmes_registro AlarmesDeRegistro(const T_alarmes& alarmes) {
    T_alarmes_registro r;
    const int emUso = std::clamp(int(alarmes.NoAlarmesConfigurados), 0, int(alarmes.Alarmes.size()));
    const T_alarme* inicio = nullptr;
    const T_alarme* fim = nullptr;
    const T_alarme* ativo = nullptr;
    for (int i = 0; i < emUso; ++i) {
        const T_alarme& alarme = alarmes.Alarmes[std::size_t(i)];
        const auto bits = uint16_t(alarme.EventoAssociado);
        if (!inicio && (bits & (1u << BitIniciaRegistro))) inicio = &alarme;
        if (!fim && (bits & (1u << BitTerminaRegistro))) fim = &alarme;
        if (!ativo && (bits & (1u << BitRegistroEnquantoAtivo))) ativo = &alarme;
    }
    if (inicio) {
        r.inicio = true;
        r.textoInicio = TextoAlarmeRegistro(*inicio);
    }
    if (fim) {
        r.fim = true;
        r.textoFim = TextoAlarmeRegistro(*fim);
    }
    // An alarm that logs while it is active both starts and stops logging.
    if (ativo) {
        r.inicio = r.fim = true;
        r.textoInicio = r.textoFim = TextoAlarmeRegistro(*ativo);
    }
    return r;
}

// ---------------------------------------------------------------------------------------------------
// Ticks and enabled states

CEstadoRegistros::CEstadoRegistros() {
    m_Habilitado.fill(true);
    for (ControleRegistros c : {crInicioImediato, crFimCheia, crFlash, crUnidadeSegundos}) Definir(c, true);
}

void CEstadoRegistros::Definir(ControleRegistros controle, bool marcado) {
    const auto [inicio, fim] = GrupoDe(controle);
    if (marcado && inicio)
        for (auto it = inicio; it != fim; ++it) m_Marcado[std::size_t(*it)] = false;
    m_Marcado[std::size_t(controle)] = marcado;
}

void CEstadoRegistros::Marcar(ControleRegistros controle, bool marcado) {
    if (controle < 0 || controle >= NumControlesRegistros) return;
    const bool antes = Marcado(controle);
    Definir(controle, marcado);
    // Choosing a start mode gives up a circular memory: only "Ao encher a memória" goes with every start.
    if (marcado && !antes && Pertence(GrupoInicio, controle) && Marcado(crFimCircular)) Definir(crFimCheia, true);
    Recalcular();
}

void CEstadoRegistros::Recalcular() {
    // Ticks that the locks hold. Each pass can only tick more; a few passes settle them.
    for (int passo = 0; passo < 4; ++passo) {
        bool mudou = false;
        const auto garantir = [&](ControleRegistros c) {
            if (Marcado(c)) return;
            Definir(c, true);
            mudou = true;
            if (Pertence(GrupoInicio, c) && Marcado(crFimCircular)) Definir(crFimCheia, true);
        };
        if (m_InicioPorAlarme) garantir(crInicioAlarme);
        if (m_FimPorAlarme) garantir(crFimAlarme);
        // Stopped by an alarm, logging cannot wait for a Modbus command to start.
        if (Marcado(crFimAlarme) && Marcado(crInicioComandoModbus)) garantir(crInicioImediato);
        if (Marcado(crInicioComandoModbus)) garantir(crModbusInicio);
        // The fast converter logs only to the flash memory, never circularly, and must be stoppable by
        // Modbus.
        if (m_ConversorRapido) {
            garantir(crModbusFim);
            garantir(crFlash);
        }
        if (Marcado(crFimCircular) && (Marcado(crInicioAlarme) || m_ConversorRapido)) garantir(crFimCheia);
        if (!mudou) break;
    }

    // Enabled states: everything follows "Desabilitar registros" (whose own state the loader sets), then
    // the locks.
    const bool aberto = !Marcado(crDesabilitar);
    for (int c = crModbusInicio; c < NumControlesRegistros; ++c) m_Habilitado[std::size_t(c)] = aberto;
    auto& h = m_Habilitado;
    if (aberto) {
        h[crInicioAlarme] = m_InicioPorAlarme;
        h[crFimAlarme] = m_FimPorAlarme;
        h[crFimCircular] = !Marcado(crInicioAlarme) && !m_ConversorRapido;
        h[crFimDataHorario] = !Marcado(crInicioAlarme) && !Marcado(crInicioComandoModbus);
        h[crDataInicio] = h[crHoraInicio] = Marcado(crInicioDataHorario);
        h[crDataFim] = h[crHoraFim] = Marcado(crFimDataHorario) && h[crFimDataHorario];
        h[crModbusInicio] = !Marcado(crInicioComandoModbus);
        h[crInicioComandoModbus] = !Marcado(crFimAlarme);
        h[crModbusFim] = h[crSDCard] = !m_ConversorRapido;
    }
    // A group that an alarm drives stays on "Por Alarme".
    h[crGrupoInicio] = !m_InicioPorAlarme;
    h[crGrupoFim] = !m_FimPorAlarme;
}

void CEstadoRegistros::Carregar(const T_registros& registros, const T_alarmes_registro& alarmes, bool conversorRapido) {
    m_InicioPorAlarme = alarmes.inicio;
    m_FimPorAlarme = alarmes.fim;
    m_ConversorRapido = conversorRapido;

    // An alarm that drives logging keeps it switched on.
    const bool porAlarme = alarmes.inicio || alarmes.fim;
    m_Habilitado[crDesabilitar] = !porAlarme;
    Definir(crDesabilitar, registros.DesabilitarRegistros && !porAlarme);

    if (!alarmes.inicio) {
        Definir(crInicioAlarme, false);
        switch (registros.Trigger) {
        case 0:
        case 2: Marcar(crInicioImediato); break;  // 2 without an alarm that starts logging: at once
        case 1: Marcar(crInicioDataHorario); break;
        case 3: Marcar(crInicioComandoModbus); break;
        default: break;
        }
    }
    if (!alarmes.fim) {
        Definir(crFimAlarme, false);
        switch (registros.ModoRegistro) {
        case 0:
        case 3: Marcar(crFimCheia); break;  // 3 without an alarm that stops logging: when memory is full
        case 1: Marcar(alarmes.inicio ? crFimCheia : crFimCircular); break;
        case 2: Marcar(crFimDataHorario); break;
        default: break;
        }
    }
    Definir(crModbusInicio, registros.PermitirIniciComModbus);
    Definir(crModbusFim, registros.PermitirFimComModbus);
    if (!conversorRapido) Definir(registros.TipoMemoria == 0 ? crFlash : crSDCard, true);
    Definir(registros.Unidadesde100MS > 0 ? crUnidadeMs : crUnidadeSegundos, true);
    Recalcular();
}

int32_t CEstadoRegistros::Trigger() const {
    for (int32_t i = 0; i < int32_t(std::size(GrupoInicio)); ++i)
        if (Marcado(GrupoInicio[i])) return i;
    return -1;
}

int32_t CEstadoRegistros::ModoRegistro() const {
    for (int32_t i = 0; i < int32_t(std::size(GrupoFim)); ++i)
        if (Marcado(GrupoFim[i])) return i;
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// The form: checks and storing

void PreencherFormRegistros(const CEstadoRegistros& estado, T_form_registros& form) {
    form.desabilitar = estado.Marcado(crDesabilitar);
    form.modbusInicio = estado.Marcado(crModbusInicio);
    form.modbusFim = estado.Marcado(crModbusFim);
    form.trigger = estado.Trigger();
    form.modoRegistro = estado.ModoRegistro();
    form.flash = estado.Marcado(crFlash);
    form.unidade = estado.Marcado(crUnidadeMs)         ? crUnidadeMs
                   : estado.Marcado(crUnidadeSegundos) ? crUnidadeSegundos
                                                       : 0;
}

T_resultado_pagina VerificarFormRegistros(const T_form_registros& form, bool conversorRapido, const QDateTime& agora) {
    if (form.desabilitar) return T_resultado_pagina::Aceito();
    const QDateTime inicio(form.dataInicio, form.horaInicio);
    const QDateTime fim(form.dataFim, form.horaFim);
    const bool porDataInicio = form.trigger == 1;
    const bool porDataFim = form.modoRegistro == 2;
    if (porDataInicio && inicio < agora)
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp17"), QStringLiteral("Image101"));
    if (porDataFim && fim < agora)
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp18"), QStringLiteral("Image102"));
    if (porDataInicio && porDataFim && !(fim > inicio))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp18"), QStringLiteral("Image102"));
    if (form.selecionados.isEmpty())
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp16"), QStringLiteral("Image67"));
    // The move buttons stop at the device's limit, but a file may log any number of channels.
    if (form.selecionados.size() > MaximoCanaisRegistro)
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelpMaximoCanais"), QStringLiteral("Image67"));
    if (form.unidade == crUnidadeSegundos &&
        !VerificarTextoNumerico(form.intervalo, 0, 1.0f, float(MaximoIntervaloSegundos), true, true))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp20"), QStringLiteral("Image66"));
    if (form.unidade == crUnidadeMs) {
        // The device needs at least a millisecond per logged channel.
        const int minimo = int(form.selecionados.size());
        const int maximo = conversorRapido ? MaximoIntervaloMsRapido : MaximoIntervaloMsLento;
        if (!VerificarTextoNumerico(form.intervalo, 0, float(minimo), float(maximo), true, true))
            return T_resultado_pagina::Recusado(QStringLiteral("msgHelp20"), QStringLiteral("Image66"),
                                                QStringLiteral(" Min: %1 Max: %2.").arg(minimo).arg(maximo));
    }
    return T_resultado_pagina::Aceito();
}

void ArmazenarRegistros(const T_form_registros& form, T_configuracao& configuracao) {
    T_registros& r = configuracao.Registros;
    if (form.trigger >= 0 && form.trigger <= 3) {
        r.Trigger = form.trigger;
        if (form.trigger == 1)
            r.HorarioInicial = MomentoArmazenado(CDataHora::Compor(form.dataInicio, form.horaInicio), r.HorarioInicial);
    }
    if (form.modoRegistro >= 0 && form.modoRegistro <= 3) {
        r.ModoRegistro = form.modoRegistro;
        if (form.modoRegistro == 2)
            r.HorarioFinal = MomentoArmazenado(CDataHora::Compor(form.dataFim, form.horaFim), r.HorarioFinal);
    }
    r.DesabilitarRegistros = form.desabilitar;
    r.PermitirIniciComModbus = form.modbusInicio;
    r.PermitirFimComModbus = form.modbusFim;
    r.TipoMemoria = form.flash ? 0 : 1;

    // The interval is taken only when it is one: a text that is no number, 0, or seconds that do not
    // fit a time of day keep the interval stored before.
    int64_t n = 0;
    if (LerInteiro(form.intervalo, n) && n >= 1) {
        if (form.unidade == crUnidadeSegundos && n <= MaximoIntervaloSegundos) {
            const int s = int(n);
            const double mostrado = CDataHora::DeHora(QTime(s / 3600, s % 3600 / 60, s % 60));
            r.Horario = r.Unidadesde100MS == 0 ? MomentoArmazenado(mostrado, r.Horario) : mostrado;
            r.Unidadesde100MS = 0;
        } else if (form.unidade == crUnidadeMs && n <= std::numeric_limits<int32_t>::max() / 10) {
            r.Horario = 0.0;
            r.Unidadesde100MS = int32_t(n * 10);
        }
    }

    r.CanaisAnalogicos.fill(false);
    r.CanaisDigitais.fill(false);
    r.CanaisRemotos.fill(false);
    r.CanaisVirtuais.fill(false);
    for (const QString& tag : form.selecionados) {
        MarcarComTag(configuracao.CanaisAnalogicos.Canais, r.CanaisAnalogicos, tag);
        MarcarComTag(configuracao.CanaisDigitais.Canais, r.CanaisDigitais, tag);
        MarcarComTag(configuracao.CanaisRemotos.Canais, r.CanaisRemotos, tag);
        MarcarComTag(configuracao.CanaisVirtuais.Canais, r.CanaisVirtuais, tag);
    }
}

T_intervalo_exibido IntervaloParaExibir(const T_registros& registros) {
    if (registros.Unidadesde100MS > 0) return {true, QString::number(registros.Unidadesde100MS / 10)};
    const QTime hora = CDataHora::ParaHora(registros.Horario);
    const int segundos = hora.isValid() ? hora.hour() * 3600 + hora.minute() * 60 + hora.second() : 0;
    return {false, QString::number(segundos)};
}

// ---------------------------------------------------------------------------------------------------
// Channels

T_listas_canais ListasCanaisRegistro(const T_configuracao& c) {
    T_listas_canais listas;
    const T_registros& r = c.Registros;
    Distribuir(c.CanaisAnalogicos.Canais, r.CanaisAnalogicos, listas, [](const auto&) { return true; });
    // Outputs are set by the device itself; only inputs are measured.
    Distribuir(c.CanaisDigitais.Canais, r.CanaisDigitais, listas, [](const auto& canal) { return canal.ModoEntrada; });
    // Remote channels have values only while the device polls them as master.
    const bool mestre = c.InterfaceSerial.Modo == ModoSerialMestre;
    Distribuir(c.CanaisRemotos.Canais, r.CanaisRemotos, listas, [mestre](const auto&) { return mestre; });
    // The fast converter leaves no time for the virtual channels.
    const bool lento = !c.CanaisAnalogicos.ConversorADInterno;
    Distribuir(c.CanaisVirtuais.Canais, r.CanaisVirtuais, listas, [lento](const auto&) { return lento; });
    return listas;
}

QStringList CanaisInexistentesRegistro(const QStringList& selecionados, const T_configuracao& configuracao) {
    QStringList faltando;
    for (const QString& tag : selecionados)
        if (!VerificarCanalExiste(configuracao, tag)) faltando.append(tag);
    faltando.sort();
    faltando.removeDuplicates();
    return faltando;
}

int MoverCanais(QStringList& origem, QStringList& destino, QList<int> indices, int limite) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    QList<int> movidos;
    for (int i : indices) {
        if (limite >= 0 && destino.size() >= limite) break;
        if (i < 0 || i >= origem.size()) continue;
        destino.append(origem.at(i));
        movidos.append(i);
    }
    for (auto it = movidos.crbegin(); it != movidos.crend(); ++it) origem.removeAt(*it);
    return int(movidos.size());
}

// ---------------------------------------------------------------------------------------------------
// Pickers

void AplicarRegraSeletor(T_datas_registro& d, ControleRegistros alterado) {
    // The stop moment keeps after the start moment: the picker the user did not touch moves.
    const bool mesmoDiaOuDepois = !(d.dataInicio < d.dataFim);
    switch (alterado) {
    case crDataInicio:
        if (d.dataInicio > d.dataFim) d.dataFim = d.dataInicio.addDays(1);
        break;
    case crDataFim:
        if (d.dataInicio > d.dataFim) d.dataInicio = d.dataFim.addDays(-1);
        break;
    case crHoraInicio:
        if (d.horaInicio > d.horaFim && mesmoDiaOuDepois) d.horaFim = d.horaInicio;
        break;
    case crHoraFim:
        if (d.horaInicio > d.horaFim && mesmoDiaOuDepois) d.horaInicio = d.horaFim;
        break;
    default: break;
    }
}
