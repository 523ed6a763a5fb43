#pragma once
// The program's "smooth" controls: the captioned panel, the title label that drags its window, the tab
// pager with captioned pages, the on/off slider with a caption per state, the static text and the edit
// with a bound label. Form translation sets their captions by component name (objectName), so every
// instance gets the name its window gives it.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QTabWidget>
#include <QWidget>

// Sets the pop-up help of a widget or an action. Hints written as "title|text|picture" (the form the
// windows' design hints use) show their text part; any other hint shows as it stands.
void DefinirDica(QObject* componente, const QString& dica);

// A panel with a caption band across its top; child controls go below the band.
class CPainelSuave : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ ObterCaption WRITE DefinirCaption)
public:
    explicit CPainelSuave(QWidget* pai = nullptr);
    QString ObterCaption() const { return m_caption; }
    void DefinirCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void AjustarMargens();
    QString m_caption;
};

// A title label. When `arrastaJanela` is on, pressing a mouse button on it moves the whole window with
// the mouse (the program's windows are borderless and are dragged by their title).
class CRotuloSuave : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ ObterCaption WRITE DefinirCaption)
    Q_PROPERTY(bool arrastaJanela READ ObterArrastaJanela WRITE DefinirArrastaJanela)
public:
    explicit CRotuloSuave(QWidget* pai = nullptr);
    explicit CRotuloSuave(const QString& caption, QWidget* pai = nullptr);
    QString ObterCaption() const { return text(); }
    void DefinirCaption(const QString& caption);
    bool ObterArrastaJanela() const { return m_arrastaJanela; }
    void DefinirArrastaJanela(bool arrasta) { m_arrastaJanela = arrasta; }

signals:
    void Pressionado();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    bool m_arrastaJanela = false;
    bool m_arrastando = false;
    QPoint m_deslocamento;
};

// One page of a CPaginadorAbas; its caption is the page's tab text. Translation names the page.
class CPaginaAba : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ ObterCaption WRITE DefinirCaption)
public:
    explicit CPaginaAba(const QString& caption = QString(), QWidget* pai = nullptr);
    QString ObterCaption() const { return m_caption; }
    void DefinirCaption(const QString& caption);

private:
    QString m_caption;
};

// The tab pager. `PaginaMudou` reports every change of page, by the user or by the code, with the page
// left behind (-1 when there was none) and the page entered.
class CPaginadorAbas : public QTabWidget {
    Q_OBJECT
public:
    explicit CPaginadorAbas(QWidget* pai = nullptr);
    int AdicionarPagina(CPaginaAba* pagina);
    CPaginaAba* ObterPagina(int indice) const;

signals:
    void PaginaMudou(int anterior, int atual);

private:
    int m_anterior = -1;
};

// The on/off slider. It shows `captionDesligado` in its first (off) state and `captionLigado` in its
// second (on) state. A click or the space bar moves it and emits `EstadoMudou`; a state set by the code
// with `DefinirLigado` emits nothing, so only the user's moves run the window's rules.
class CDeslizadorSuave : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString captionDesligado READ ObterCaptionDesligado WRITE DefinirCaptionDesligado)
    Q_PROPERTY(QString captionLigado READ ObterCaptionLigado WRITE DefinirCaptionLigado)
    Q_PROPERTY(bool ligado READ ObterLigado WRITE DefinirLigado)
public:
    explicit CDeslizadorSuave(QWidget* pai = nullptr);
    QString ObterCaptionDesligado() const { return m_captionDesligado; }
    void DefinirCaptionDesligado(const QString& caption);
    QString ObterCaptionLigado() const { return m_captionLigado; }
    void DefinirCaptionLigado(const QString& caption);
    QString ObterCaptionAtual() const { return m_ligado ? m_captionLigado : m_captionDesligado; }
    bool ObterLigado() const { return m_ligado; }
    void DefinirLigado(bool ligado);
    QSize sizeHint() const override;

signals:
    void EstadoMudou(bool ligado);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    void AlternarPeloUsuario();
    QString m_captionDesligado;
    QString m_captionLigado;
    bool m_ligado = false;
};

// Static text: a caption that the window sets or the translation replaces.
class CTextoEstatico : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ ObterCaption WRITE DefinirCaption)
public:
    explicit CTextoEstatico(QWidget* pai = nullptr);
    explicit CTextoEstatico(const QString& caption, QWidget* pai = nullptr);
    QString ObterCaption() const { return text(); }
    void DefinirCaption(const QString& caption) { setText(caption); }
};

// An edit with its bound label. The label lives beside the edit in the same parent, just above it, and
// follows the edit's place, visibility and enabled state. A window that puts the label in a layout of
// its own switches that following off with DefinirRotuloAcompanha(false).
class CEditRotulado : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString captionRotulo READ ObterCaptionRotulo WRITE DefinirCaptionRotulo)
public:
    explicit CEditRotulado(QWidget* pai = nullptr);
    explicit CEditRotulado(const QString& captionRotulo, QWidget* pai = nullptr);
    ~CEditRotulado() override;
    QLabel* ObterRotulo() const { return m_rotulo; }
    QString ObterCaptionRotulo() const;
    void DefinirCaptionRotulo(const QString& caption);
    void DefinirRotuloAcompanha(bool acompanha);
    void setVisible(bool visivel) override;

protected:
    void moveEvent(QMoveEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void PosicionarRotulo();
    QPointer<QLabel> m_rotulo;
    bool m_acompanha = true;
};
