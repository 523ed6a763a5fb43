/*
 * Builds two kinds of sample-list fixtures. The first fills the simulated device's flash with
 * three runs, downloads them through the real library, then asks which channels lie in a time
 * window. Each query replaces `canais` and rebuilds `listas` over it. The second lays out one
 * block in memory: its own channel elements, the samples it owns, and lists and a block state that
 * point into them.
 */
#include "common/Colecaoregistros.h"

#include "core/Datahora.h"

#include <QDir>

#include <cstring>

const QDateTime CColecaoRegistros::Inicio(QDate(2024, 5, 10), QTime(8, 0));

CColecaoRegistros::CColecaoRegistros() : m_bancada(std::make_unique<CBancadaColeta>()) {
    // An invalid bench leaves `m_valida` false, and nothing is written or downloaded.
    if (!m_bancada->Valida()) return;
    using TMemoria = CBancadaColeta::TMemoria;
    const auto ab = CBancadaColeta::Canais({"A", "B"});
    const auto abc = CBancadaColeta::Canais({"A", "B", "C"});
    m_bancada->Acrescentar(TMemoria::Flash, ab, Inicio, 30);
    m_bancada->Acrescentar(TMemoria::Flash, abc, Inicio.addSecs(30), 20);
    // The third run starts 50 + 120 = 170 s after `Inicio`, at 08:02:50. That is two minutes after
    // the second run's 20 records end at 08:00:50.
    m_bancada->Acrescentar(TMemoria::Flash, ab, InicioBloco3(), 25);
    if (!m_bancada->Conectar(false)) return;
    // Only a return of exactly 1 counts as a successful download.
    m_valida = m_bancada->adaptador->DownloadFlash(CBancadaColeta::Serie, m_bancada->Destino(), 0) == 1;
}

QString CColecaoRegistros::ArquivoColecao() const { return QDir(m_bancada->PastaSerie()).filePath("coleta.db"); }

bool CColecaoRegistros::Consultar(const QStringList& selecionados) {
    // The window of -1e6 to 1e6 reaches well past every record, so the whole collection is asked
    // for.
    canais = Adaptador()->LookForAvailableChannels(m_bancada->Destino(), CBancadaColeta::Serie, -1e6, 1e6);
    for (int i = 0; i < canais.quantidade; ++i)
        canais.elementos[i].selecionado = selecionados.contains(NomeElemento(canais.elementos[i])) ? 1 : 0;
    listas = std::make_unique<CListasAmostras>(canais);
    return canais.quantidade == 3;
}

bool CColecaoRegistros::ConsultarVazio() {
    // Ten days after `Inicio` is far beyond the last record at 08:03:14, so the window from
    // `depois` to `depois + 1` should hold nothing.
    const double depois = CDataHora::DeQDateTime(Inicio.addDays(10));
    canais = Adaptador()->LookForAvailableChannels(m_bancada->Destino(), CBancadaColeta::Serie, depois, depois + 1);
    listas = std::make_unique<CListasAmostras>(canais);
    return canais.quantidade == 0 && Adaptador()->GetAmountBlocks() == 0;
}

CBlocoFicticio::CBlocoFicticio(const QStringList& nomes, const QVector<int>& selecionados)
    : m_elementos(std::size_t(nomes.size())) {
    for (int i = 0; i < nomes.size(); ++i) {
        std::memset(&m_elementos[i], 0, sizeof(T_ELEMENTO_CANAL));
        // At most one byte less than the name field is copied. The zeroing just above supplies the
        // terminating zero.
        const QByteArray nome = nomes[i].toLatin1().left(VELTRACORDONG_TAMANHO_NOME - 1);
        std::memcpy(m_elementos[i].nome, nome.constData(), std::size_t(nome.size()));
        // `value` gives 0 past the end of `selecionados`, so a channel without a flag counts as
        // unselected.
        m_elementos[i].selecionado = uint8_t(selecionados.value(i));
    }
    canais.quantidade = int32_t(nomes.size());
    // `m_elementos` is sized once in the initializer and not resized afterwards, so this pointer
    // stays valid while the block lives.
    canais.elementos = m_elementos.data();
    listas = std::make_unique<CListasAmostras>(canais);
    estado.canais = &canais;
    estado.listas = listas.get();
    estado.quantidadeBlocos = 1;
    estado.blocoAtual = 1;
}

void CBlocoFicticio::Acrescentar(int elemento, double dataHora, int16_t milissegundos, float valor) {
    auto amostra = std::make_unique<T_AMOSTRA>();
    amostra->dataHora = dataHora;
    amostra->milissegundos = milissegundos;
    amostra->valor = valor;
    // `m_amostras` keeps the sample either way. The list only borrows the pointer, and an element
    // with no list gets no entry.
    if (TListaAmostras* lista = listas->Lista(elemento)) lista->append(amostra.get());
    m_amostras.push_back(std::move(amostra));
}

void CBlocoFicticio::DefinirReferencia(int elemento) {
    estado.canalReferencia = elemento;
    const TListaAmostras* lista = listas->Lista(elemento);
    // A channel without a list gives a reference count of 0.
    estado.amostrasReferencia = lista ? int(lista->size()) : 0;
}
