/*
 * Opens its own xcb connection, listens for windows created under the chosen screen's root, gives
 * each a damage object, and on each window's first damage reads its _NET_WM_PID to match the
 * awaited process. Atomo and PidJanela make round trips on the same connection, so events that
 * arrive meanwhile stay queued for the loop in AguardarPrimeiroQuadro. m_conexao is set only after
 * every step has succeeded, so a failed construction leaves Conectado() false and
 * AguardarPrimeiroQuadro returning nothing.
 */
#include "common/x11/Observadorpintura.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <QElapsedTimer>

#include <cstdlib>
#include <cstring>
#include <map>

CObservadorPintura::CObservadorPintura(const QByteArray& tela) {
    int numeroTela = 0;
    xcb_connection_t* conexao = xcb_connect(tela.constData(), &numeroTela);
    // xcb_connect returns a connection object even when it fails, so that object is disconnected
    // too.
    if (xcb_connection_has_error(conexao)) {
        xcb_disconnect(conexao);
        return;
    }
    const xcb_query_extension_reply_t* dano = xcb_get_extension_data(conexao, &xcb_damage_id);
    if (!dano || !dano->present) {
        xcb_disconnect(conexao);
        return;
    }
    // The extension answers only a client that has said which version it speaks.
    std::free(xcb_damage_query_version_reply(conexao, xcb_damage_query_version(conexao, 1, 1), nullptr));
    xcb_screen_iterator_t telas = xcb_setup_roots_iterator(xcb_get_setup(conexao));
    // Steps to the screen number taken from the display name; ":1" has no screen part, so it gives
    // screen 0, the first root.
    for (int i = 0; i < numeroTela && telas.rem; ++i) xcb_screen_next(&telas);
    m_raiz = telas.data->root;
    // Damage events are numbered from this base, as every extension's events are.
    m_eventoDano = dano->first_event;
    // Every window made on the screen is announced, a window manager's frames among them.
    const std::uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conexao, m_raiz, XCB_CW_EVENT_MASK, &mascara);
    xcb_flush(conexao);
    m_conexao = conexao;
}

CObservadorPintura::~CObservadorPintura() {
    if (m_conexao) xcb_disconnect(m_conexao);
}

std::uint32_t CObservadorPintura::Atomo(const char* nome) {
    xcb_intern_atom_reply_t* resposta = xcb_intern_atom_reply(
        m_conexao, xcb_intern_atom(m_conexao, 0, std::uint16_t(std::strlen(nome)), nome), nullptr);
    const std::uint32_t atomo = resposta ? resposta->atom : std::uint32_t(XCB_ATOM_NONE);
    std::free(resposta);
    return atomo;
}

std::int64_t CObservadorPintura::PidJanela(std::uint32_t janela) {
    const std::uint32_t atomo = Atomo("_NET_WM_PID");
    xcb_get_property_reply_t* resposta = xcb_get_property_reply(
        m_conexao, xcb_get_property(m_conexao, 0, janela, atomo, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::int64_t pid = -1;
    if (resposta && resposta->format == 32 && xcb_get_property_value_length(resposta) == 4)
        pid = *static_cast<const std::uint32_t*>(xcb_get_property_value(resposta));
    std::free(resposta);
    return pid;
}

std::optional<std::uint32_t> CObservadorPintura::AguardarPrimeiroQuadro(std::int64_t pid, int prazoMs) {
    if (!m_conexao) return std::nullopt;
    std::map<std::uint32_t, std::int64_t> pids;  // the windows drawn so far, and their process
    QElapsedTimer relogio;
    relogio.start();
    while (true) {
        while (xcb_generic_event_t* evento = xcb_poll_for_event(m_conexao)) {
            // The high bit only marks an event sent by another client, so it is cleared before
            // comparing.
            const std::uint8_t tipo = evento->response_type & 0x7f;
            std::optional<std::uint32_t> desenhada;
            if (tipo == XCB_CREATE_NOTIFY) {
                const auto* criacao = reinterpret_cast<const xcb_create_notify_event_t*>(evento);
                // Reported once, when the window's drawn area first stops being empty.
                xcb_damage_create(m_conexao, xcb_generate_id(m_conexao), criacao->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(m_conexao);
            } else if (tipo == m_eventoDano + XCB_DAMAGE_NOTIFY) {
                desenhada = reinterpret_cast<const xcb_damage_notify_event_t*>(evento)->drawable;
            }
            std::free(evento);
            if (desenhada) {
                // Each window's pid is asked for once, so later damage on a known window of
                // another process costs no round trip.
                auto [lugar, nova] = pids.try_emplace(*desenhada, 0);
                if (nova) lugar->second = PidJanela(*desenhada);
                if (lugar->second == pid) return desenhada;
            }
        }
        if (xcb_connection_has_error(m_conexao)) return std::nullopt;
        // The time left bounds the wait: a 5000 ms limit with 4800 ms elapsed polls for at most
        // 200 ms.
        const qint64 resta = prazoMs - relogio.elapsed();
        if (resta <= 0) return std::nullopt;
        // Waits on the socket for more events; the inner loop then drains them with
        // xcb_poll_for_event.
        pollfd espera{xcb_get_file_descriptor(m_conexao), POLLIN, 0};
        ::poll(&espera, 1, int(resta));
    }
}

void CObservadorPintura::PedirFechamento(std::uint32_t janela) {
    xcb_client_message_event_t mensagem{};
    mensagem.response_type = XCB_CLIENT_MESSAGE;
    mensagem.format = 32;
    mensagem.window = janela;
    mensagem.type = Atomo("WM_PROTOCOLS");
    mensagem.data.data32[0] = Atomo("WM_DELETE_WINDOW");
    // data32[1] is the timestamp slot of WM_DELETE_WINDOW; with no event mask the event goes to
    // the client that made the window.
    mensagem.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_conexao, 0, janela, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mensagem));
    xcb_flush(m_conexao);
}
