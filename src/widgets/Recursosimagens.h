#pragma once
// The program's pictures, drawn by the program itself and fetched by name (the names the windows use for
// their pictures and hover states). An unknown name gives an empty picture.
//
//   window buttons (28 x 15): "BitmapDefault", "MinimizarMove", "MinimizarDown" (minimise),
//                             "FecharDefault", "FecharPress", "FecharDown" (close)
//   command icons:            "IconeConfiguracao", "IconeColeta", "IconeDiagnostico", "IconePreferencias",
//                             "IconeLer", "IconeNovo", "IconeAbrir"
//   small pictures:           "Aviso" (warning), "Pasta" (folder), "Voltar", "Seguinte", "Ok", "Cancelar", "Info",
//                             "Adicionar", "Remover" (to and from a list), "Check", "Uncheck" (a service on or off)
//   editor tool bar (32 x 32): "Salvar", "Conectar", "Desconectar", "Desfazer", "Fechar"
//   large pictures:           "Produto" (the product), "Moldura" (a command's frame), "BarraTitulo"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture `nome` at `tamanho` (each picture has a natural size used when `tamanho` is empty).
QPixmap ObterImagem(const QString& nome, QSize tamanho = QSize());

// The picture drawn anew on the calling thread, into an image of its own: what ObterImagem shows, drawn
// ahead on a worker thread or when asked for.
QImage DesenharImagem(const QString& nome, QSize tamanho = QSize());

// Starts drawing these pictures (name and size, an empty size the natural one) on a worker thread, while the
// caller goes on; ObterImagem then takes each when it is done, waiting for it if it is not.
void PrepararImagens(const QList<QPair<QString, QSize>>& pedidos);

// The program's colours.
namespace Cores {
inline const QColor Titulo1{0x16, 0x3d, 0x63};
inline const QColor Titulo2{0x2b, 0x6c, 0xa8};
inline const QColor Destaque{0x2b, 0x6c, 0xa8};
inline const QColor Texto{0x1c, 0x2e, 0x42};
inline const QColor Fundo1{0xf4, 0xf7, 0xfa};
inline const QColor Fundo2{0xdd, 0xe6, 0xef};
inline const QColor Borda{0x9d, 0xb2, 0xc8};
}  // namespace Cores
