#pragma once
// The whole configuration's read and write (CGerenciadorConfiguracao::LoadConfiguracao and SaveConfiguracao)
// keep their own state here, apart from the records: what shows their progress and asks their question,
// where their texts come from, whether one runs, and what an interrupted send left for the user. The
// configuration manager holds one (CGerenciadorConfiguracao::Transferencia) and knows nothing of it.

#include "messages/Mapamensagens.h"
#include "transfer/Progressotransferencia.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

class CTransferenciaCompleta {
public:
    // Where the whole read and write show progress and take texts from (fetched afresh at each start, so a
    // language switch is followed); without them nothing is shown and every text is empty.
    void DefinirProgresso(T_progresso_transferencia progresso) { m_Progresso = std::move(progresso); }
    const T_progresso_transferencia& ObterProgresso() const { return m_Progresso; }
    void DefinirFonteMensagens(std::function<MapaMensagens()> fonte) { m_FonteMensagens = std::move(fonte); }

    // After a send that failed (0) once the device took part of it: the sections it now holds in full and
    // in part, for the user; empty otherwise.
    QString ObterAvisoEnvioInterrompido() const { return m_AvisoEnvioInterrompido; }
    // A whole read or write is running.
    bool VerificarEmCurso() const { return m_EmCurso; }

    // What the whole read and write do to this state as they run: each is under way while the object
    // Iniciar returns lives, and takes its texts from the source as it starts; a send clears the notice
    // and leaves one when it stops part-way.
    [[nodiscard]] std::shared_ptr<void> Iniciar();
    MapaMensagens ObterMensagens() const { return m_FonteMensagens ? m_FonteMensagens() : MapaMensagens(); }
    void DefinirAvisoEnvioInterrompido(QString aviso) { m_AvisoEnvioInterrompido = std::move(aviso); }

private:
    T_progresso_transferencia m_Progresso;
    std::function<MapaMensagens()> m_FonteMensagens;
    QString m_AvisoEnvioInterrompido;
    bool m_EmCurso = false;
};
