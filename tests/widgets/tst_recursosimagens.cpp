// The program's pictures drawn ahead on a worker thread, while a window is built, are the pictures drawn
// when asked for, pixel for pixel (on the window's thread Qt's painter splits a large drawing among its
// pool's threads; on a thread of that pool it does not).

#include "widgets/Recursosimagens.h"

#include <QtTest>

class TstRecursosImagens : public QObject {
    Q_OBJECT

private slots:
    void desenhadasAdiantadasSaoAsMesmas_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QSize>("tamanho");
        QTest::newRow("title bar") << "BarraTitulo" << QSize(669, 50);
        QTest::newRow("frame") << "Moldura" << QSize(300, 112);
        QTest::newRow("icon") << "IconeColeta" << QSize(64, 64);
        QTest::newRow("small icon") << "IconeDiagnostico" << QSize(28, 28);
        QTest::newRow("natural size") << "FecharDefault" << QSize();
        QTest::newRow("with text") << "Produto" << QSize(300, 220);
    }
    void desenhadasAdiantadasSaoAsMesmas() {
        QFETCH(QString, nome);
        QFETCH(QSize, tamanho);
        const QImage aqui = DesenharImagem(nome, tamanho);
        QVERIFY(!aqui.isNull());
        PrepararImagens({{nome, tamanho}, {QStringLiteral("Inexistente"), QSize(10, 10)}});
        const QImage adiantada = ObterImagem(nome, tamanho).toImage();
        QCOMPARE(adiantada.size(), aqui.size());
        QCOMPARE(adiantada.format(), aqui.format());
        QVERIFY(adiantada == aqui);
        // Fetched again: the same picture, from the cache.
        QVERIFY(ObterImagem(nome, tamanho).toImage() == aqui);
    }

    void nomeDesconhecido() {
        PrepararImagens({{QStringLiteral("Inexistente"), QSize(10, 10)}});
        QVERIFY(ObterImagem(QStringLiteral("Inexistente"), QSize(10, 10)).isNull());
        QVERIFY(DesenharImagem(QStringLiteral("Inexistente")).isNull());
    }
};

QTEST_MAIN(TstRecursosImagens)
#include "tst_recursosimagens.moc"
