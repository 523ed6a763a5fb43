/*
 * Holds the calibration dialog's points as the texts the grid shows and keeps them ordered by
 * indicated value. Inserir reads both typed texts, rewrites them with six decimals in the grid's
 * separator, then reads its own text back to find its row, so equal indicated values keep the
 * order they were added in. Carregar rebuilds the list by passing each stored pair through
 * Inserir, so the loaded order follows the indicated values rather than the channel's array order.
 * Armazenar writes the texts back in list order and sets the count.
 */
#include "editor/Regrascalibracao.h"

#include "core/Formatonumerico.h"
#include "core/Utils.h"

namespace {
constexpr int CasasCalibracao = 6;
}

CGradeCalibracao::CGradeCalibracao(const QString& separador) : m_Separador(separador) {}

QString CGradeCalibracao::FormatarValor(double valor) const {
    return VirgulaParaSeparador(CFormatoNumerico::FormatarFixo(valor, CasasCalibracao), m_Separador);
}

bool CGradeCalibracao::LerValor(const QString& texto, double& valor) {
    return CFormatoNumerico::LerReal(PontoParaVirgula(texto), valor);
}

ResultadoInsercao CGradeCalibracao::Inserir(const QString& padrao, const QString& medido) {
    if (VerificarCheia()) return ResultadoInsercao::Cheia;
    double valorPadrao = 0, valorMedido = 0;
    if (!LerValor(padrao, valorPadrao)) return ResultadoInsercao::PadraoInvalido;
    if (!LerValor(medido, valorMedido)) return ResultadoInsercao::MedidoInvalido;
    const T_ponto_calibracao ponto{FormatarValor(valorPadrao), FormatarValor(valorMedido)};
    // The grid's own texts decide the order, so a point compares with the others as they are shown.
    double novo = 0;
    // The comparison uses the value rounded to six decimals, the same rounding the existing rows
    // went through.
    LerValor(ponto.medido, novo);
    qsizetype linha = 0;
    for (; linha < m_Pontos.size(); ++linha) {
        double existente = 0;
        // A row whose text does not read never stops the search, so the new point can go after it.
        if (LerValor(m_Pontos[linha].medido, existente) && existente > novo) break;
    }
    m_Pontos.insert(linha, ponto);
    return ResultadoInsercao::Inserido;
}

bool CGradeCalibracao::VerificarPadraoRepetido(const QString& padrao) const {
    double valor = 0;
    if (!LerValor(padrao, valor)) return false;
    // Compares six-decimal texts, not doubles: 1.0000004 and 1 give the same text and count as
    // repeated.
    const QString novo = CFormatoNumerico::FormatarFixo(valor, CasasCalibracao);
    for (const T_ponto_calibracao& ponto : m_Pontos) {
        double existente = 0;
        if (LerValor(ponto.padrao, existente) && CFormatoNumerico::FormatarFixo(existente, CasasCalibracao) == novo)
            return true;
    }
    return false;
}

bool CGradeCalibracao::Remover(int indice) {
    if (indice < 0 || indice >= m_Pontos.size()) return false;
    m_Pontos.removeAt(indice);
    return true;
}

void CGradeCalibracao::Carregar(const T_canal_analogico& canal) {
    m_Pontos.clear();
    // Loaded values are passed with no particular separator; LerValor accepts either, so Inserir
    // reads them all the same.
    for (std::size_t i = 0; i < PontosCalibracaoEmUso(canal); ++i)
        Inserir(CFormatoNumerico::FormatarFixo(canal.PadraoCalib[i], CasasCalibracao),
                CFormatoNumerico::FormatarFixo(canal.InstrumentoCalib[i], CasasCalibracao));
}

void CGradeCalibracao::Armazenar(T_canal_analogico& canal) const {
    // Inserir refuses an eleventh point, so the list never exceeds the array; a text that does not
    // read leaves that array entry as it was.
    for (qsizetype i = 0; i < m_Pontos.size() && i < qsizetype(NumPontosCalibracao); ++i) {
        double valor = 0;
        if (LerValor(m_Pontos[i].padrao, valor)) canal.PadraoCalib[std::size_t(i)] = float(valor);
        if (LerValor(m_Pontos[i].medido, valor)) canal.InstrumentoCalib[std::size_t(i)] = float(valor);
    }
    canal.CalibracaoCount = int32_t(m_Pontos.size());
}
