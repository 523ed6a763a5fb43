#include "Documentopdf.h"

#include "Arquivopdf.h"
#include "Fontespdf.h"

#include "core/Espera.h"
#include "core/Motivos.h"

#include <QPainter>

#include <charconv>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {
constexpr double FonteNormal = 8.0, FonteMinima = 4.0;   // points
constexpr double Margem = 15 / 25.4 * 72;                // 15 mm, in points
constexpr double A4Estreito = 595.28, A4Largo = 841.89;  // points
// A line of text takes 1.15 of its size (ascent and descent); a table row 1.4 lines. These give the
// rows per page the reports have always had: 56 in portrait, 37 in landscape.
constexpr double AlturaTexto = 1.15;
// Helvetica's capital height, in thousandths of the size: a text is centred in its row by its capitals
// and digits.
constexpr double AlturaMaiusculas = 718;
constexpr double Folga = 3;           // padding inside a cell, points
constexpr double SobraMaxima = 40;    // the most a value column grows by when the page has room, points
constexpr char Reticencias = '\x85';  // "…" in Windows-1252

double largura(QByteArrayView texto, double tamanho, bool negrito) {
    return LarguraTextoPdf(texto, negrito) * tamanho / 1000;
}

// `texto` cut, with an ellipsis, to at most `util` thousandths of the size.
void cortar(QByteArrayView texto, int util, bool negrito, std::string& destino) {
    destino.clear();
    int usado = LarguraCaracterePdf(static_cast<unsigned char>(Reticencias), negrito);
    for (const char c : texto) {
        const int w = LarguraCaracterePdf(static_cast<unsigned char>(c), negrito);
        if (usado + w > util) break;
        usado += w;
        destino += c;
    }
    destino += Reticencias;
}

// The logo as 8-bit RGB rows, transparent parts on white paper.
std::string pixelsLogo(const QImage& logo) {
    QImage rgb(logo.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        QPainter p(&rgb);
        p.drawImage(0, 0, logo);
    }
    std::string pixels;
    const auto linha = static_cast<size_t>(rgb.width()) * 3;
    pixels.reserve(linha * size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), linha);
    return pixels;
}

std::string dataPdf(const QDateTime& agora) {
    const int minutos = agora.offsetFromUtc() / 60;
    return agora.toString(QStringLiteral("'(D:'yyyyMMddHHmmss")).toStdString() + (minutos < 0 ? '-' : '+') +
           QStringLiteral("%1'%2')")
               .arg(std::abs(minutos) / 60, 2, 10, QChar(u'0'))
               .arg(std::abs(minutos) % 60, 2, 10, QChar(u'0'))
               .toStdString();
}

// One page's drawing instructions, in points from the top left of the area inside the margins.
class CPagina {
public:
    explicit CPagina(double alturaUtil) : m_altura(alturaUtil) { m_c.reserve(1 << 16); }
    std::string& Conteudo() { return m_c; }
    void Limpar() {
        m_c.clear();
        m_c += "1 0 0 1 ";
        AcrescentarNumeroPdf(m_c, Margem);
        m_c += ' ';
        AcrescentarNumeroPdf(m_c, Margem);
        m_c += " cm\n";
    }
    void Numero(double v) {
        AcrescentarNumeroPdf(m_c, v);
        m_c += ' ';
    }
    void Y(double y) { Numero(m_altura - y); }
    void Fonte(bool negrito, double tamanho) {
        m_c += negrito ? "/F2 " : "/F1 ";
        Numero(tamanho);
        m_c += "Tf\n";
    }
    // A text on its own: `x` its left end, `topo` and `altura` the band it is centred in.
    void Texto(QByteArrayView texto, bool negrito, double tamanho, double x, double topo, double altura) {
        m_c += "BT\n";
        Fonte(negrito, tamanho);
        Numero(x);
        Y(topo + altura / 2 + AlturaMaiusculas * tamanho / 2000);
        m_c += "Td ";
        AcrescentarTextoPdf(m_c, texto);
        m_c += "Tj\nET\n";
    }
    void Linha(double x1, double y1, double x2, double y2) {
        Numero(x1);
        Y(y1);
        m_c += "m ";
        Numero(x2);
        Y(y2);
        m_c += "l\n";
    }

private:
    double m_altura;
    std::string m_c;
};

// Column widths at the size `tamanho`; the font shrinks (to a floor) when they do not fit, and `tamanho`
// is then the size they were measured at.
std::vector<double> LargurasColunas(const std::vector<QByteArray>& cabecalhos, const std::vector<QByteArray>& modelos,
                                    qsizetype colunasTexto, double larguraUtil, double& tamanho) {
    const auto colunas = static_cast<qsizetype>(cabecalhos.size());
    std::vector<double> larguras(cabecalhos.size());
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        for (size_t c = 0; c < larguras.size(); ++c) {
            double w = largura(cabecalhos[c], tamanho, true);
            if (c < modelos.size()) w = qMax(w, largura(modelos[c], tamanho, false));
            larguras[c] = w + 2 * Folga;
        }
        const double total = std::accumulate(larguras.begin(), larguras.end(), 0.0);
        if (total <= larguraUtil) {
            // Spare room goes to the value columns, so a wider value still fits.
            const qsizetype numericas = colunas - qMin<qsizetype>(colunas, colunasTexto);
            const double sobra = (larguraUtil - total) / qMax<qsizetype>(1, numericas);
            for (qsizetype c = colunasTexto; c < colunas; ++c) larguras[size_t(c)] += qMin(sobra, SobraMaxima);
            break;
        }
        if (tentativa == 0) {
            tamanho = qMax(FonteMinima, tamanho * larguraUtil / total);
            continue;
        }
        // Still too wide: the headings give way first, each column down to what its values need, so the
        // headings are cut and the data stays whole; only when even the values cannot fit does every column
        // shrink alike.
        std::vector<double> minimos(larguras.size(), 2 * Folga);
        for (size_t c = 0; c < minimos.size() && c < modelos.size(); ++c)
            minimos[c] = qMin(larguras[c], largura(modelos[c], tamanho, false) + 2 * Folga);
        const double somaMinimos = std::accumulate(minimos.begin(), minimos.end(), 0.0);
        if (somaMinimos <= larguraUtil) {
            const double fator = (larguraUtil - somaMinimos) / (total - somaMinimos);
            for (size_t c = 0; c < larguras.size(); ++c) larguras[c] = minimos[c] + (larguras[c] - minimos[c]) * fator;
        } else {
            for (double& w : larguras) w *= larguraUtil / total;
        }
    }
    return larguras;
}

std::string Referencia(int numero) { return std::to_string(numero) + " 0 R"; }

// The objects every document has besides its pages. `imagem` is 0 without a logo.
struct TObjetosDocumento {
    int catalogo, paginas, recursos, informacoes, imagem;
};

// The catalogue, the fonts, the logo, the resources the pages share and the document's properties; the page
// tree is reserved, to be written once the pages are.
TObjetosDocumento EscreverObjetosDocumento(CArquivoPdf& arquivo, const T_documento_pdf& doc) {
    const int catalogo = arquivo.ReservarObjeto(), paginas = arquivo.ReservarObjeto();
    const int fonte = arquivo.ReservarObjeto(), fonteNegrito = arquivo.ReservarObjeto();
    const int recursos = arquivo.ReservarObjeto(), informacoes = arquivo.ReservarObjeto();
    arquivo.AbrirObjeto(catalogo);
    arquivo.Escrever("<< /Type /Catalog /Pages " + Referencia(paginas) + " >>");
    arquivo.FecharObjeto();
    // The widths go with the fonts: a reader that draws Helvetica with a look-alike of other metrics still
    // spaces the text as it was laid out, so the right-aligned values stay aligned.
    for (const auto& [numero, negrito] : {std::pair{fonte, false}, std::pair{fonteNegrito, true}}) {
        std::string d = std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") +
                        (negrito ? "Helvetica-Bold" : "Helvetica") +
                        " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 /Widths [";
        for (int codigo = 32; codigo <= 255; ++codigo) {
            d += std::to_string(LarguraCaracterePdf(static_cast<unsigned char>(codigo), negrito));
            d += codigo % 16 == 15 ? '\n' : ' ';
        }
        d += "] >>";
        arquivo.AbrirObjeto(numero);
        arquivo.Escrever(d);
        arquivo.FecharObjeto();
    }
    int imagem = 0;
    if (!doc.Logo.isNull()) {
        imagem = arquivo.EscreverFluxo(pixelsLogo(doc.Logo), "/Type /XObject /Subtype /Image /Width " +
                                                                 std::to_string(doc.Logo.width()) + " /Height " +
                                                                 std::to_string(doc.Logo.height()) +
                                                                 " /ColorSpace /DeviceRGB /BitsPerComponent 8");
    }
    arquivo.AbrirObjeto(recursos);
    arquivo.Escrever("<< /Font << /F1 " + Referencia(fonte) + " /F2 " + Referencia(fonteNegrito) + " >>" +
                     (imagem ? " /XObject << /Im1 " + Referencia(imagem) + " >>" : std::string()) + " >>");
    arquivo.FecharObjeto();
    arquivo.AbrirObjeto(informacoes);
    arquivo.Escrever("<< /Title " + TextoPropriedadePdf(doc.Titulo) + " /Creator " + TextoPropriedadePdf(doc.Criador) +
                     " /Producer " + TextoPropriedadePdf(doc.Criador) + " /CreationDate " + dataPdf(CRelogio::Agora()) +
                     " >>");
    arquivo.FecharObjeto();
    return {catalogo, paginas, recursos, informacoes, imagem};
}

// The title block: the logo (the resources' /Im1) when there is one, the title and the information lines
// beside it. Gives the height it takes.
double EscreverTitulo(CPagina& pagina, const T_documento_pdf& doc, bool comLogo, double larguraUtil,
                      std::string& cortado) {
    std::string& c = pagina.Conteudo();
    double xTitulo = 0;
    double y = 0;
    if (comLogo) {
        const QSizeF maximo(60 / 25.4 * 72, 20 / 25.4 * 72);
        const QSizeF tamanhoLogo = QSizeF(doc.Logo.size()).scaled(maximo, Qt::KeepAspectRatio);
        c += "q ";
        pagina.Numero(tamanhoLogo.width());
        c += "0 0 ";
        pagina.Numero(tamanhoLogo.height());
        c += "0 ";
        pagina.Y(tamanhoLogo.height());
        c += "cm /Im1 Do Q\n";
        xTitulo = tamanhoLogo.width() + 6;
        y = tamanhoLogo.height();
    }
    // A title or line longer than the room beside the logo is cut with an ellipsis at the margin.
    const auto caber = [&](const QString& texto, bool negrito, double t) {
        QByteArray bytes = TextoWinAnsi(texto);
        const int util = int((larguraUtil - xTitulo) * 1000 / t);
        if (LarguraTextoPdf(bytes, negrito) <= util) return bytes;
        cortar(bytes, util, negrito, cortado);
        return QByteArray(cortado.data(), qsizetype(cortado.size()));
    };
    double yTexto = 0;
    const double alturaTitulo = AlturaTexto * 16;
    pagina.Texto(caber(doc.Titulo, true, 16), true, 16, xTitulo, yTexto, alturaTitulo);
    yTexto += alturaTitulo * 1.3;
    const double alturaInfo = AlturaTexto * 10;
    for (const QString& linha : doc.Informacoes) {
        pagina.Texto(caber(linha, false, 10), false, 10, xTitulo, yTexto, alturaInfo);
        yTexto += alturaInfo * 1.2;
    }
    return qMax(y, yTexto);
}
}  // namespace

bool EscreverDocumentoPdf(const T_documento_pdf& doc, const FonteLinhasPdf& proxima, QIODevice& destino,
                          QString& erro) {
    const bool paisagem = doc.Cabecalhos.size() > 5;
    const double larguraPagina = paisagem ? A4Largo : A4Estreito, alturaPagina = paisagem ? A4Estreito : A4Largo;
    const double larguraUtil = larguraPagina - 2 * Margem, alturaUtil = alturaPagina - 2 * Margem;

    const qsizetype colunas = doc.Cabecalhos.size();
    std::vector<QByteArray> cabecalhos, modelos;
    for (const QString& c : doc.Cabecalhos) cabecalhos.push_back(TextoWinAnsi(c));
    for (const QString& m : doc.Modelos) modelos.push_back(TextoWinAnsi(m));

    double tamanho = FonteNormal;
    const std::vector<double> larguras = LargurasColunas(cabecalhos, modelos, doc.ColunasTexto, larguraUtil, tamanho);
    const double alturaFonte = AlturaTexto * tamanho;
    const double alturaLinha = alturaFonte * 1.4;
    const double larguraTabela = std::accumulate(larguras.begin(), larguras.end(), 0.0);
    const double rodape = alturaFonte * 2;

    // A row is one text operation: the cells' positions become moves between them, in thousandths of the
    // size, so every row costs the same few bytes whatever its place on the page.
    const double unidade = 1000 / tamanho;
    struct T_coluna {
        int Esquerda, Util;
        bool Direita;
    };
    std::vector<T_coluna> geometria;
    double x = 0;
    for (qsizetype c = 0; c < colunas; ++c) {
        const double w = larguras[size_t(c)];
        geometria.push_back({int(std::lround((x + Folga) * unidade)), int(std::lround((w - 2 * Folga) * unidade)),
                             c >= doc.ColunasTexto});
        x += w;
    }
    std::string cortado;
    std::string avanco = "0 ";  // from one row's text line to the next
    AcrescentarNumeroPdf(avanco, -alturaLinha);
    avanco += " Td";

    CArquivoPdf arquivo(destino);
    CPagina pagina(alturaUtil);
    const TObjetosDocumento objetos = EscreverObjetosDocumento(arquivo, doc);

    std::vector<int> objetosPagina;
    int numeroPagina = 1;
    double y = 0;
    double topoTabela = 0;
    std::string& c = pagina.Conteudo();

    // The cells of a row as one text operation, the text line already at the row.
    const auto escreverCelulas = [&](const auto& celulas, bool cabecalho) {
        c += '[';
        int posicao = 0;  // the pen, from the row's left end
        for (size_t i = 0; i < geometria.size(); ++i) {
            if (i >= size_t(celulas.size())) break;
            QByteArrayView texto = celulas[i];
            if (texto.isEmpty()) continue;
            const T_coluna& g = geometria[i];
            int w = LarguraTextoPdf(texto, cabecalho);
            if (w > g.Util) {
                cortar(texto, g.Util, cabecalho, cortado);
                texto = QByteArrayView(cortado.data(), qsizetype(cortado.size()));
                w = LarguraTextoPdf(texto, cabecalho);
            }
            const int inicio = g.Direita ? g.Esquerda + g.Util - w : g.Esquerda;
            if (inicio != posicao) {
                char b[16];
                c.append(b, size_t(std::to_chars(b, b + sizeof b, posicao - inicio).ptr - b));
            }
            AcrescentarTextoPdf(c, texto);
            posicao = inicio + w;
        }
        c += "]TJ\n";
        y += alturaLinha;
    };
    const auto abrirTabela = [&]() {
        topoTabela = y;
        c += "0.882 g 0 ";
        pagina.Y(y + alturaLinha);
        pagina.Numero(larguraTabela);
        pagina.Numero(alturaLinha);
        c += "re f 0 g\nBT\n";
        pagina.Fonte(true, tamanho);
        c += "0 ";
        pagina.Y(y + alturaLinha / 2 + AlturaMaiusculas * tamanho / 2000);
        c += "Td\n";
        escreverCelulas(cabecalhos, true);
        pagina.Fonte(false, tamanho);
    };
    const auto fecharPagina = [&]() -> bool {
        c += "ET\n0.5 w\n";
        // The table's rules: under every row and between the columns.
        for (double h = topoTabela; h < y + alturaLinha / 2; h += alturaLinha) pagina.Linha(0, h, larguraTabela, h);
        double xr = 0;
        pagina.Linha(0, topoTabela, 0, y);
        for (double w : larguras) {
            xr += w;
            pagina.Linha(xr, topoTabela, xr, y);
        }
        c += "S\n";
        const QByteArray numero = TextoWinAnsi(doc.TextoPagina.arg(numeroPagina));
        pagina.Texto(numero, false, tamanho, larguraUtil - largura(numero, tamanho, false), alturaUtil - alturaFonte,
                     alturaFonte);
        const int conteudo = arquivo.EscreverFluxo(c);
        objetosPagina.push_back(arquivo.AbrirObjeto());
        arquivo.Escrever("<< /Type /Page /Parent " + Referencia(objetos.paginas) + " /Resources " +
                         Referencia(objetos.recursos) + " /Contents " + Referencia(conteudo) + " >>");
        arquivo.FecharObjeto();
        // A write refused (a full disk) ends the document here, its reason still the system's latest.
        if (arquivo.Falhou()) {
            erro = arquivo.ObterErro();
            return false;
        }
        return true;
    };

    pagina.Limpar();
    y = EscreverTitulo(pagina, doc, objetos.imagem != 0, larguraUtil, cortado) + alturaLinha;
    abrirTabela();

    QList<QByteArrayView> celulas;
    int r;
    while ((r = proxima(celulas)) == 1) {
        if (y + alturaLinha > alturaUtil - rodape) {
            if (!fecharPagina()) return false;
            ++numeroPagina;
            y = 0;
            pagina.Limpar();
            abrirTabela();
        }
        c += avanco;
        escreverCelulas(celulas, false);
    }
    if (r < 0) {
        if (erro.isEmpty()) erro = TextoMotivo(Motivo::FalhaInesperada);
        return false;
    }
    if (!fecharPagina()) return false;

    arquivo.AbrirObjeto(objetos.paginas);
    std::string kids = "<< /Type /Pages /MediaBox [0 0 ";
    AcrescentarNumeroPdf(kids, larguraPagina);
    kids += ' ';
    AcrescentarNumeroPdf(kids, alturaPagina);
    kids += "] /Count " + std::to_string(objetosPagina.size()) + " /Kids [";
    for (const int p : objetosPagina) kids += Referencia(p) + ' ';
    kids += "] >>";
    arquivo.Escrever(kids);
    arquivo.FecharObjeto();
    if (!arquivo.Concluir(objetos.catalogo, objetos.informacoes)) {
        erro = arquivo.ObterErro();
        return false;
    }
    return true;
}
