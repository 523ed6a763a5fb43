#pragma once
// The custom calibration points of one analog channel as the calibration dialog's grid holds them: up to
// ten pairs of a reference value ("Padrão", what the standard gives) and the value the instrument
// indicates for it ("Medido"), kept in ascending order of the indicated value, a new point going after
// the points that indicate the same. The values are texts with six decimals in the user's own decimal
// notation, as the grid shows them.

#include "config/Dadosconfiguracao.h"

#include <QList>
#include <QString>

struct T_ponto_calibracao {
    QString padrao;  // the reference value
    QString medido;  // the indicated value
};

enum class ResultadoInsercao { Inserido, Cheia, PadraoInvalido, MedidoInvalido };

class CGradeCalibracao {
public:
    // `separador`: the user's decimal separator, in which the values are written.
    explicit CGradeCalibracao(const QString& separador = QStringLiteral(","));

    // A value as the grid writes it: six decimals, the user's decimal separator.
    QString FormatarValor(double valor) const;
    // A value typed or shown ("." or "," as the decimal separator).
    static bool LerValor(const QString& texto, double& valor);

    const QList<T_ponto_calibracao>& ObterPontos() const { return m_Pontos; }
    int Contar() const { return int(m_Pontos.size()); }
    bool VerificarCheia() const { return m_Pontos.size() >= qsizetype(NumPontosCalibracao); }

    // Inserts a pair of typed texts at its place: after the points whose indicated value is not greater.
    // Nothing when ten points are there or a text does not read as a number (the result says which).
    ResultadoInsercao Inserir(const QString& padrao, const QString& medido);
    // True when a point has the reference value `padrao` to six decimals; false also when it does not
    // read as a number.
    bool VerificarPadraoRepetido(const QString& padrao) const;
    // Removes point `indice` (0 the first); false when there is none.
    bool Remover(int indice);
    void Limpar() { m_Pontos.clear(); }

    // The channel's points in use, at most ten whatever its count says, each put at its place.
    void Carregar(const T_canal_analogico& canal);
    // The points into the channel: entries 0..n-1 and the count n; the later entries keep their values.
    void Armazenar(T_canal_analogico& canal) const;

private:
    QString m_Separador;
    QList<T_ponto_calibracao> m_Pontos;
};
