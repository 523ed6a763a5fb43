#include "chart/Dadosgrafico.h"

#include "core/Formatonumerico.h"
#include "core/Utils.h"
#include "download/Formatoamostras.h"

#include "core/Datahora.h"

#include <QDateTime>

#include <algorithm>

namespace {
constexpr qint64 MsPorHora = 3600000;

qint64 DividirPiso(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

double CEscalaTempoGrafico::XDoInstante(qint64 instante) {
    // The hour looked up last is kept as its bounds: the points of a line come in order, so almost every
    // point falls into it and costs two comparisons.
    if (!m_temHoraInstante || instante < m_horaInstante || instante - m_horaInstante >= MsPorHora) {
        const qint64 dia = DividirPiso(instante, CDataHora::MsPorDia);
        const QDate data = CDataHora::DataBase().addDays(dia);
        const QTime tempo = QTime::fromMSecsSinceStartOfDay(int(instante - dia * CDataHora::MsPorDia));
        m_deslocamentoInstante = QDateTime(data, tempo).toMSecsSinceEpoch() - instante;
        m_horaInstante = DividirPiso(instante, MsPorHora) * MsPorHora;
        m_temHoraInstante = true;
    }
    return double(instante + m_deslocamentoInstante);
}

qint64 CEscalaTempoGrafico::InstanteDoX(double x) {
    const qint64 ms = qint64(std::llround(x));
    const qint64 hora = DividirPiso(ms, MsPorHora);
    if (hora != m_horaX) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
        const qint64 dia = CDataHora::DataBase().daysTo(local.date());
        m_deslocamentoX = dia * CDataHora::MsPorDia + local.time().msecsSinceStartOfDay() - ms;
        m_horaX = hora;
    }
    return ms + m_deslocamentoX;
}

bool LerFaixaY(const QString& textoMinimo, const QString& textoMaximo, double& minimo, double& maximo) {
    double a = 0, b = 0;
    if (!CFormatoNumerico::LerReal(PontoParaVirgula(textoMinimo), a)) return false;
    if (!CFormatoNumerico::LerReal(PontoParaVirgula(textoMaximo), b)) return false;
    if (!(a < b)) return false;
    minimo = a;
    maximo = b;
    return true;
}

void CDadosGrafico::PrepararSeries(const T_LISTA_CANAIS* canais) {
    m_series.clear();
    m_minimoY = MinimoInicialEixoY;
    m_maximoY = MaximoInicialEixoY;
    const int elementos = canais && canais->elementos ? std::max(0, canais->quantidade) : 0;
    for (int i = 0; i < elementos && m_series.size() < MaximoSeriesGrafico; ++i) {
        if (canais->elementos[i].selecionado != 1) continue;
        T_SERIE_GRAFICO serie;
        serie.titulo = NomeElemento(canais->elementos[i]);
        serie.elemento = i;
        m_series << serie;
    }
}

void CDadosGrafico::LimparPontos() {
    for (T_SERIE_GRAFICO& serie : m_series) {
        serie.instantes = {};
        serie.valores = {};
    }
}

void CDadosGrafico::Limpar() {
    m_series.clear();
    m_minimoY = MinimoInicialEixoY;
    m_maximoY = MaximoInicialEixoY;
}

bool CDadosGrafico::ObterIntervalo(qint64& primeiro, qint64& ultimo) const {
    bool algum = false;
    for (const T_SERIE_GRAFICO& serie : m_series) {
        if (serie.instantes.isEmpty()) continue;
        if (!algum || serie.instantes.first() < primeiro) primeiro = serie.instantes.first();
        if (!algum || serie.instantes.last() > ultimo) ultimo = serie.instantes.last();
        algum = true;
    }
    return algum;
}

void CDadosGrafico::AcrescentarLacunas(qint64 instante) {
    for (T_SERIE_GRAFICO& serie : m_series) {
        serie.instantes << instante;
        serie.valores << std::numeric_limits<double>::quiet_NaN();
    }
}

void CDadosGrafico::Carregar(T_ESTADO_BLOCO& estado, int casas, const T_EVENTOS_CARGA_GRAFICO& eventos) {
    LimparPontos();
    m_minimoY = MinimoInicialEixoY;
    m_maximoY = MaximoInicialEixoY;
    if (!estado.adaptador || !estado.canais || !estado.listas) return;
    const int blocos = estado.adaptador->GetAmountBlocks();
    estado.quantidadeBlocos = blocos;
    if (blocos <= 0) return;

    const T_LISTA_CANAIS& canais = *estado.canais;
    const int elementos = canais.elementos ? std::max(0, canais.quantidade) : 0;
    // The series take the selected channels in list order; a selected channel beyond the sixteenth has
    // no series and is not drawn.
    QVector<int> elementosSeries;
    for (int i = 0; i < elementos && elementosSeries.size() < m_series.size(); ++i)
        if (canais.elementos[i].selecionado == 1) elementosSeries << i;

    bool temAnterior = false, reservado = false;
    qint64 anterior = 0;
    qint64 intervalo = 0;
    QVector<qint64> instantes;
    QVector<int> inicios(elementosSeries.size()), cursores(elementosSeries.size());
    T_SERIE_GRAFICO* series = m_series.data();
    DeviceInterface& adaptador = *estado.adaptador;
    // The samples are read where the library keeps them, each once, straight into the series.
    std::vector<T_AMOSTRAS_BLOCO> presentes;
    const auto ondeEsta = [&presentes](int elemento) {
        return elemento >= 0 && std::size_t(elemento) < presentes.size() ? presentes[std::size_t(elemento)]
                                                                         : T_AMOSTRAS_BLOCO{};
    };
    for (int bloco = 1; bloco <= blocos; ++bloco) {
        if (!ReunirBloco(estado, bloco, presentes)) presentes.clear();
        const T_AMOSTRAS_BLOCO referencia =
            estado.amostrasReferencia > 0 ? ondeEsta(estado.canalReferencia) : T_AMOSTRAS_BLOCO{};
        int amostras = referencia.quantidade;
        instantes.resize(amostras);
        for (int j = 0; j < amostras; ++j) {
            const T_AMOSTRA* amostra = adaptador.GetValue(referencia.indice, j);
            if (!amostra) {
                amostras = j;
                break;
            }
            instantes[j] = InstanteAmostra(*amostra).EmMilissegundos();
        }
        instantes.resize(amostras);
        if (eventos.IniciarBloco) eventos.IniciarBloco(bloco, blocos, amostras);
        if (!reservado && amostras > 0) {
            reservado = true;
            Reservar(*estado.adaptador, bloco, blocos, amostras);
        }

        // The recording paused between the blocks: the lines break one sampling interval after the last
        // point. Blocks that follow one another at the sampling interval join without a break.
        if (bloco > 1 && temAnterior && amostras > 0) {
            const qint64 primeiro = instantes[0];
            if (primeiro - anterior > intervalo) {
                anterior += intervalo;
                if (anterior < primeiro) AcrescentarLacunas(anterior);
            }
        }

        // Each series takes the block's points in one go, front to back as its memory fills: each selected
        // channel's sample j at the reference's instant j, its value reduced to the places (a channel with
        // fewer samples than the reference lacks the later points; a value that is no number has none).
        const int quantidadeSeries = int(elementosSeries.size());
        double menor = std::numeric_limits<double>::infinity(), maior = -menor;
        for (int k = 0; k < quantidadeSeries; ++k) {
            inicios[k] = series[k].Quantidade();
            const T_AMOSTRAS_BLOCO canal = ondeEsta(elementosSeries[k]);
            const int n = std::min(amostras, canal.quantidade);
            QVector<qint64>& instantesSerie = series[k].instantes;
            QVector<double>& valoresSerie = series[k].valores;
            for (int j = 0; j < n; ++j) {
                const T_AMOSTRA* amostra = adaptador.GetValue(canal.indice, j);
                if (!amostra) break;
                double valor = 0;
                if (ArredondarValorAmostra(amostra->valor, casas, valor)) {
                    instantesSerie.append(instantes[j]);
                    valoresSerie.append(valor);
                    menor = std::min(menor, valor);
                    maior = std::max(maior, valor);
                }
                if ((j + 1) % AmostrasPorMensagem == 0) {
                    // The bar counts the block's records, every series in turn.
                    if (eventos.DefinirPosicao)
                        eventos.DefinirPosicao(int((qint64(k) * amostras + j + 1) / quantidadeSeries));
                    if (eventos.Repintar) eventos.Repintar();
                }
            }
        }
        // The Y range grows value by value, record by record: where the block reaches past it, its points
        // are taken in that order.
        if (maior >= m_maximoY || menor <= m_minimoY) {
            for (int k = 0; k < quantidadeSeries; ++k) cursores[k] = inicios[k];
            for (int j = 0; j < amostras; ++j)
                for (int k = 0; k < quantidadeSeries; ++k) {
                    const T_SERIE_GRAFICO& serie = series[k];
                    if (cursores[k] < serie.Quantidade() && serie.instantes[cursores[k]] == instantes[j])
                        AjustarEixoY(serie.valores[cursores[k]++], m_minimoY, m_maximoY);
                }
        }
        if (amostras > 0) {
            intervalo = amostras > 1 ? instantes[1] - instantes[0] : intervalo;
            anterior = instantes[amostras - 1];
            temAnterior = true;
        }
        if (eventos.DefinirPosicao) eventos.DefinirPosicao(amostras);
    }
}

void CDadosGrafico::Reservar(DeviceInterface& adaptador, int bloco, int blocos, int registros) {
    // A block's size counts its records' samples of every channel it logged: with the channels of this block,
    // the blocks from it on hold about this many records, and a series a point each and a break before
    // each block. The series take that room at once instead of growing, and being copied, block by block;
    // room they do not fill is never touched. Blocks of more channels than this one give fewer records than
    // they hold: the series then grow for the rest.
    const qint64 tamanho = adaptador.GetBlockSize(bloco);
    const qint64 canais = tamanho / qint64(sizeof(T_AMOSTRA)) / registros;
    if (canais <= 0) return;
    qint64 total = 0;
    for (int b = bloco; b <= blocos; ++b) total += std::max<qint64>(0, adaptador.GetBlockSize(b));
    const qint64 pontos = total / qint64(sizeof(T_AMOSTRA)) / canais + (blocos - bloco + 1);
    for (T_SERIE_GRAFICO& serie : m_series) {
        serie.instantes.reserve(serie.instantes.size() + pontos);
        serie.valores.reserve(serie.valores.size() + pontos);
    }
}

int CDadosGrafico::PontoAnterior(int serie, qint64 instante) const {
    if (serie < 0 || serie >= m_series.size()) return -1;
    const QVector<qint64>& instantes = m_series[serie].instantes;
    const auto depois = std::upper_bound(instantes.begin(), instantes.end(), instante);
    if (depois == instantes.begin() || depois == instantes.end()) return -1;
    return int(depois - instantes.begin()) - 1;
}
