/*
 * Text checks and key filters for edit fields, each a free function with no shared state. The
 * numeric checks read the text through PontoParaVirgula and CFormatoNumerico::LerReal, so either
 * "." or "," can serve as the decimal mark. The tag check runs three tests in a fixed order and
 * reports the first that fails. Its Windows-1252 test is a round trip through the conversions in
 * core/Windows1252. Key filters drop a key by setting it to QChar(0).
 */
#include "core/Verificaconsistencias.h"

#include "core/Formatonumerico.h"
#include "core/Utils.h"
#include "core/Windows1252.h"

#include <algorithm>
#include <cmath>

#include <algorithm>
#include <cstdio>

bool VerificarTextoNumerico(const QString& texto, int tipo, float minimo, float maximo, bool verificarFaixa,
                            bool verificarVazio) {
    switch (tipo) {
    case 0:
    case 1:
    case 2: {
        if (verificarVazio && texto.isEmpty()) return false;
        if (!verificarFaixa) return true;
        double valor = 0;
        if (!CFormatoNumerico::LerReal(PontoParaVirgula(texto), valor)) return false;
        // Both bounds are widened from float to double and included, so with minimo 0 and maximo
        // 10 the text "10" passes and "10,5" fails.
        return static_cast<double>(minimo) <= valor && valor <= static_cast<double>(maximo);
    }
    case 4: return !(verificarVazio && texto.isEmpty());
    default: return true;
    }
}

bool VerificarTextoIP(const QString& texto) {
    if (texto.isEmpty()) return false;
    unsigned a = 0, b = 0, c = 0, d = 0;
    const QByteArray bytes = texto.toLatin1();  // digits and "." are all that count
    // Each %3u reads at most three digits, so "1234.1.1.1" stops after "123" and fails for want of
    // four fields; "1.2.3" gives three fields and fails too.
    if (std::sscanf(bytes.constData(), "%3u.%3u.%3u.%3u", &a, &b, &c, &d) != 4) return false;
    return a <= 255 && b <= 255 && c <= 255 && d <= 255 && a != 0;
}

bool VerificarTextoWindows1252(const QString& texto) {
    // Characters the code cannot hold come back as "?" and make the two strings differ: "€"
    // passes, "Ω" fails.
    return Windows1252ParaTexto(TextoParaWindows1252(texto)) == texto;
}

bool VerificarCasasDecimais(const QString& texto, int casas) {
    double valor = 0;
    // An unreadable, infinite or NaN value passes here, and the range check is left to refuse it.
    if (!CFormatoNumerico::LerReal(PontoParaVirgula(texto), valor) || !std::isfinite(valor)) return true;
    if (casas < 0) casas = 0;
    // With "12,5", casas 1 scales to 125, which is whole, so it passes; casas 0 leaves 12.5, half
    // a unit off, so it fails.
    const double escalado = valor * std::pow(10.0, casas);
    // 0,1 scaled by ten is 1.0000000000000002: a difference that small is the binary form, not a decimal.
    return std::fabs(escalado - std::round(escalado)) <= 1e-9 * std::max(1.0, std::fabs(escalado));
}

bool VerificarEmail(const QString& texto) {
    const qsizetype arroba = texto.indexOf(u'@');
    return arroba >= 0 && texto.indexOf(u'.', arroba) >= 0;
}

namespace {
bool ehProibidaEmTag(QChar c) { return c == u';' || c == u'\r' || c == u'\n'; }
}  // namespace

TFalhaTag ClassificarTextoTag(const QString& texto) {
    if (texto.isEmpty()) return TFalhaTag::Vazia;
    // The order sets which reason is reported: a text holding both a ";" and a character outside
    // the code reports Separador.
    if (std::any_of(texto.begin(), texto.end(), ehProibidaEmTag)) return TFalhaTag::Separador;
    if (!VerificarTextoWindows1252(texto)) return TFalhaTag::ForaDoCodigo;
    return TFalhaTag::Nenhuma;
}

bool VerificarTextoTag(const QString& texto) { return ClassificarTextoTag(texto) == TFalhaTag::Nenhuma; }

namespace {
bool ehControlePermitido(QChar tecla) {
    const char16_t c = tecla.unicode();
    return c == 3 || c == 8 || c == 22 || c == 32;
}
bool ehDigito(QChar tecla) { return tecla >= u'0' && tecla <= u'9'; }
}  // namespace

void FiltrarTeclaNomeArquivo(QChar& tecla) {
    static const QString proibidas = QStringLiteral("\"*/:<>?\\|");
    if (proibidas.contains(tecla)) tecla = QChar(0);
}

void FiltrarTeclaNumerica(QChar& tecla) {
    if (!(ehDigito(tecla) || tecla == u'.' || ehControlePermitido(tecla))) tecla = QChar(0);
}

void FiltrarTeclaDecimal(QChar& tecla, const QString& textoAtual) {
    if (tecla == u',' || tecla == u'.') {
        // Only one decimal mark of either kind is let in; a "-" is let through at any place in the
        // text.
        if (textoAtual.contains(u',') || textoAtual.contains(u'.')) tecla = QChar(0);
        return;
    }
    if (!(ehDigito(tecla) || tecla == u'-' || ehControlePermitido(tecla))) tecla = QChar(0);
}

void FiltrarTeclaDecimalVirgula(QChar& tecla) {
    if (tecla == u'.') {
        // A "." is turned into "," rather than dropped, so the field only ever receives the
        // decimal comma.
        tecla = u',';
        return;
    }
    if (!(ehDigito(tecla) || tecla == u',' || tecla == u'-' || ehControlePermitido(tecla))) tecla = QChar(0);
}

void FiltrarTeclaTag(QChar& tecla) {
    if (ehProibidaEmTag(tecla)) tecla = QChar(0);
}
