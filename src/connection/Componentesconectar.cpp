// The connection dialog's window: its controls, the close picture and the edge it draws.

#include "connection/Formconectar.h"

#include "connection/Textosconectar.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Verificacampos.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The mark shown beside a refused field: a red disc with a white "!".
QPixmap DesenharMarca() {
    // Draws at the application's device pixel ratio so the mark stays sharp on high-density
    // screens. With no application object the ratio is 1.
    const qreal escala = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap imagem(QSize(16, 16) * escala);
    // The physical size is the logical size times the ratio, and this call makes Qt lay the
    // picture out at its logical size again. For example, ratio 2 gives 32×32 pixels shown in a
    // 16×16 box.
    imagem.setDevicePixelRatio(escala);
    // Clears to transparent before drawing, because a newly created QPixmap's contents are
    // undefined.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 20, 20), 1));
    p.setBrush(QColor(215, 40, 40));
    // The half-pixel offset puts the one-pixel outline on pixel centres, so the disc stays inside
    // the 16×16 area.
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // The stroke of the "!" and its dot both sit on the centre column, x = 8.
    p.drawLine(QPointF(8, 4), QPointF(8, 9));
    p.drawPoint(QPointF(8, 12));
    return imagem;
}

// The close picture of the title band in its three looks: at rest, under the mouse and pressed.
enum class EstadoFechar { Padrao, Sobre, Pressionado };

// Scales the same way as the mark. Only Sobre and Pressionado paint a red rounded background;
// Padrao leaves it transparent, so only the white cross shows on the title band.
QPixmap DesenharFechar(EstadoFechar estado) {
    const qreal escala = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap imagem(QSize(22, 22) * escala);
    imagem.setDevicePixelRatio(escala);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fundo = Qt::transparent;
    QColor traco(Qt::white);
    if (estado == EstadoFechar::Sobre) fundo = QColor(220, 60, 50);
    if (estado == EstadoFechar::Pressionado) fundo = QColor(160, 30, 25);
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(0, 0, 22, 22), 4, 4);
    p.setPen(QPen(traco, 2, Qt::SolidLine, Qt::RoundCap));
    // The two diagonals, (7,7)–(15,15) and (15,7)–(7,15), form the cross centred in the 22×22 box.
    p.drawLine(QPointF(7, 7), QPointF(15, 15));
    p.drawLine(QPointF(15, 7), QPointF(7, 15));
    return imagem;
}

QLabel* CriarMarca(const QString& nome, QWidget* pai) {
    // Drawn once, at the ratio in effect on the first call, and then shared by every mark label.
    static const QPixmap imagem = DesenharMarca();
    auto* marca = new QLabel(pai);
    marca->setObjectName(nome);
    marca->setPixmap(imagem);
    marca->setFixedSize(16, 16);
    QSizePolicy politica = marca->sizePolicy();
    politica.setRetainSizeWhenHidden(true);  // the fields do not move when a mark comes and goes
    marca->setSizePolicy(politica);
    // Every mark starts hidden.
    marca->hide();
    return marca;
}

// A caption above its field, the field's mark to the field's right.
// The same spacing on every page.
QGridLayout* CriarGrade(QWidget* pagina) {
    // Constructing the grid with the page makes it the page's layout.
    auto* grade = new QGridLayout(pagina);
    grade->setContentsMargins(14, 12, 14, 12);
    grade->setHorizontalSpacing(18);
    // The small vertical spacing keeps each caption close to its field. The larger gaps between
    // field rows come from the spacer rows that the page builders give a minimum height.
    grade->setVerticalSpacing(3);
    return grade;
}

// Places the caption on row linha and the field with its mark one row below, both spanning colunas
// columns. Each field therefore takes two grid rows.
void AdicionarCampo(QGridLayout* grade, QWidget* rotulo, QWidget* campo, QLabel* marca, int linha, int coluna,
                    int colunas = 1) {
    // The cell is parented to the grid's page, so the page owns it and deletes it.
    auto* celula = new QWidget(grade->parentWidget());
    auto* caixa = new QHBoxLayout(celula);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(4);
    // A labelled edit takes its label along when it moves into the cell; the label goes into the grid
    // only afterwards.
    caixa->addWidget(campo, 1);
    // The mark keeps its fixed 16-pixel width, and the field's stretch of 1 gives the field the
    // rest of the cell.
    caixa->addWidget(marca);
    grade->addWidget(rotulo, linha, coluna, 1, colunas);
    grade->addWidget(celula, linha + 1, coluna, 1, colunas);
}

QComboBox* CriarLista(const QString& nome, const QStringList& itens, QWidget* pai) {
    auto* lista = new QComboBox(pai);
    lista->setObjectName(nome);
    lista->addItems(itens);
    return lista;
}

// A positive digitos limits the edit to at most that many decimal digits; 0 leaves the text
// unrestricted, as the IP field uses.
CEditRotulado* CriarEdit(const QString& nome, const QString& rotulo, const QString& texto, int digitos, QWidget* pai) {
    auto* edit = new CEditRotulado(rotulo, pai);
    edit->setObjectName(nome);
    edit->DefinirRotuloAcompanha(false);
    if (digitos > 0) {
        // Accepts only digits, and also accepts an empty text, so these fields can be cleared but
        // never hold a sign, a space or a decimal point. The edit is the validator's parent and so
        // deletes it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
        edit->setMaxLength(digitos);
    }
    edit->setText(texto);
    return edit;
}

QLabel* CriarRotulo(const QString& nome, const QString& texto, QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    return rotulo;
}

// The flag of a page: hidden and disabled, it records which kind of link the dialog works with.
QCheckBox* CriarIndicador(const QString& nome, QWidget* pai) {
    // Because it is disabled and hidden, the user cannot change it; only code toggles it, and its
    // toggled signal reaches the handler that CriarComponentes connects.
    auto* indicador = new QCheckBox(pai);
    indicador->setObjectName(nome);
    indicador->setEnabled(false);
    indicador->hide();
    return indicador;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// CComboPortas

CComboPortas::CComboPortas(QWidget* pai) : QComboBox(pai) {
    // Editable, so a port name that is not in the list can be typed.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);  // a typed path is used as it stands, not added to the list
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Keeps the box at least 12 characters wide even when the list is empty.
    setMinimumContentsLength(12);
}

// Emits AntesDeAbrir before the list opens, so a connected slot can refill the items and the popup
// shows the refreshed list.
void CComboPortas::showPopup() {
    emit AntesDeAbrir();
    QComboBox::showPopup();
}

void TTelaConectar::CriarComponentes() {
    // The size is fixed. The one-pixel outer margins below leave the edge that paintEvent draws
    // uncovered.
    setFixedSize(539, 309);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(1, 1, 1, 1);
    principal->setSpacing(0);

    principal->addWidget(CriarFaixaTitulo());

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 10, 10, 10);
    corpo->setSpacing(10);
    principal->addLayout(corpo, 1);

    // The three pages are created empty here, filled by the CriarPagina calls, and only then added
    // to the pager in the order RS485, USB, Ethernet.
    AdvSmoothTabPager1 = new CPaginadorAbas(this);
    AdvSmoothTabPager1->setObjectName(QStringLiteral("AdvSmoothTabPager1"));
    AdvSmoothTabPager11 = new CPaginaAba(QStringLiteral("   RS485    "));
    AdvSmoothTabPager11->setObjectName(QStringLiteral("AdvSmoothTabPager11"));
    AdvSmoothTabPager12 = new CPaginaAba(QStringLiteral("  USB  "));
    AdvSmoothTabPager12->setObjectName(QStringLiteral("AdvSmoothTabPager12"));
    AdvSmoothTabPager13 = new CPaginaAba(QStringLiteral("  Ethernet  "));
    AdvSmoothTabPager13->setObjectName(QStringLiteral("AdvSmoothTabPager13"));
    corpo->addWidget(AdvSmoothTabPager1, 1);

    // These calls must run before m_Marcas is built and before the connects below, because those
    // lines read the pointers these calls set.
    CriarPaginaRS485();
    CriarPaginaUSB();
    CriarPaginaEthernet();

    AdvSmoothTabPager1->AdicionarPagina(AdvSmoothTabPager11);
    AdvSmoothTabPager1->AdicionarPagina(AdvSmoothTabPager12);
    AdvSmoothTabPager1->AdicionarPagina(AdvSmoothTabPager13);

    // Collects the eleven marks. Image7 is the close picture rather than a mark, so it is left
    // out.
    m_Marcas = {Image1, Image2, Image3, Image4, Image5, Image6, Image8, Image9, Image10, Image11, Image12};

    // The buttons sit below the pager, outside it, so they stay in place on every page.
    corpo->addLayout(CriarBotoes());

    connect(BitBtnConectar, &QPushButton::clicked, this, &TTelaConectar::BitBtnConectarClick);
    connect(BitBtnDesconectar, &QPushButton::clicked, this, &TTelaConectar::BitBtnDesconectarClick);
    connect(BitBtnTestarCom, &QPushButton::clicked, this, &TTelaConectar::BitBtnTestarComClick);
    connect(BitBtnFechar, &QPushButton::clicked, this, &TTelaConectar::BitBtnFecharClick);
    connect(AdvSmoothTabPager1, &CPaginadorAbas::PaginaMudou, this, &TTelaConectar::AdvSmoothTabPager1Changing);
    // Both port boxes share one handler, so the RS485 list and the USB list are refreshed the same
    // way.
    connect(ComboBoxPortaCOM, &CComboPortas::AntesDeAbrir, this, &TTelaConectar::ComboBoxPortaCOMDropDown);
    connect(ComboBox1, &CComboPortas::AntesDeAbrir, this, &TTelaConectar::ComboBoxPortaCOMDropDown);
    connect(RadioButtonInterfSerial, &QCheckBox::toggled, this, &TTelaConectar::RadioButtonInterfSerialClick);
    connect(RadioButtonInterfEth, &QCheckBox::toggled, this, &TTelaConectar::RadioButtonInterfEthClick);
    connect(CheckBoxUSB, &QCheckBox::toggled, this, &TTelaConectar::CheckBoxUSBClick);

    // No page is the link's kind until the first show (or the preferences) choose one.
    RadioButtonInterfSerialClick();
    // Each handler is run once by hand because toggled fires only on a change, and the indicators
    // begin unchecked.
    RadioButtonInterfEthClick();
    CheckBoxUSBClick();
}

// The title band: the title drags the borderless window; the picture at its right closes it.
QWidget* TTelaConectar::CriarFaixaTitulo() {
    auto* faixa = new QWidget(this);
    // Without auto-fill the band would not paint its Window colour behind the title.
    faixa->setAutoFillBackground(true);
    QPalette corFaixa = faixa->palette();
    corFaixa.setColor(QPalette::Window, QColor(38, 84, 140));
    corFaixa.setColor(QPalette::WindowText, Qt::white);
    faixa->setPalette(corFaixa);
    auto* linhaFaixa = new QHBoxLayout(faixa);
    linhaFaixa->setContentsMargins(10, 4, 6, 4);
    AdvSmoothLabelRegistros = new CRotuloSuave(QString::fromUtf8("Conexão"), faixa);
    AdvSmoothLabelRegistros->setObjectName(QStringLiteral("AdvSmoothLabelRegistros"));
    AdvSmoothLabelRegistros->DefinirArrastaJanela(true);
    // Expanding pushes the close picture to the right end of the band.
    AdvSmoothLabelRegistros->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Image7 = new QLabel(faixa);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setPixmap(DesenharFechar(EstadoFechar::Padrao));
    Image7->setFixedSize(22, 22);
    Image7->setCursor(Qt::PointingHandCursor);
    // The dialog filters the picture's events. In eventFilter, enter, leave, press and release
    // become the hover look, the pressed look and the click.
    Image7->installEventFilter(this);
    linhaFaixa->addWidget(AdvSmoothLabelRegistros, 1);
    linhaFaixa->addWidget(Image7, 0, Qt::AlignVCenter);
    return faixa;
}

void TTelaConectar::CriarPaginaRS485() {
    QWidget* pagina = AdvSmoothTabPager11;
    Label2 = CriarRotulo(QStringLiteral("Label2"), QStringLiteral("Porta COM"), pagina);
    Label3 = CriarRotulo(QStringLiteral("Label3"), QStringLiteral("Baud rate"), pagina);
    Label4 = CriarRotulo(QStringLiteral("Label4"), QStringLiteral("Paridade"), pagina);
    Label5 = CriarRotulo(QStringLiteral("Label5"), QStringLiteral("Bits de parada"), pagina);
    ComboBoxPortaCOM = new CComboPortas(pagina);
    ComboBoxPortaCOM->setObjectName(QStringLiteral("ComboBoxPortaCOM"));
    ComboBoxBaudRate = CriarLista(QStringLiteral("ComboBoxBaudRate"),
                                  {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}, pagina);
    // Index 4 selects 19200 from the list above.
    ComboBoxBaudRate->setCurrentIndex(4);
    ComboBoxParidade = CriarLista(QStringLiteral("ComboBoxParidade"), ParidadesPortugues, pagina);
    ComboBoxParidade->setCurrentIndex(2);
    ComboBoxBitsParada = CriarLista(QStringLiteral("ComboBoxBitsParada"), {"1", "2"}, pagina);
    ComboBoxBitsParada->setCurrentIndex(0);
    // Five digits cap the timeout at 99999 ms.
    LabeledEditTimeout = CriarEdit(QStringLiteral("LabeledEditTimeout"), QStringLiteral("Timeout (ms)"),
                                   QStringLiteral("300"), 5, pagina);
    LabeledEdit1 =
        CriarEdit(QStringLiteral("LabeledEdit1"), QString::fromUtf8("Endereço ModBus"), QStringLiteral("1"), 5, pagina);
    Image2 = CriarMarca(QStringLiteral("Image2"), pagina);
    Image5 = CriarMarca(QStringLiteral("Image5"), pagina);
    Image6 = CriarMarca(QStringLiteral("Image6"), pagina);
    Image10 = CriarMarca(QStringLiteral("Image10"), pagina);
    Image11 = CriarMarca(QStringLiteral("Image11"), pagina);
    Image12 = CriarMarca(QStringLiteral("Image12"), pagina);
    RadioButtonInterfSerial = CriarIndicador(QStringLiteral("RadioButtonInterfSerial"), pagina);

    auto* grade = CriarGrade(pagina);
    // The port spans two columns and the baud rate takes the third.
    AdicionarCampo(grade, Label2, ComboBoxPortaCOM, Image2, 0, 0, 2);
    AdicionarCampo(grade, Label3, ComboBoxBaudRate, Image10, 0, 2);
    // Rows 2 and 5 are empty spacers of at least 10 pixels. They are needed because each
    // AdicionarCampo call fills two rows, caption and field.
    grade->setRowMinimumHeight(2, 10);
    AdicionarCampo(grade, Label4, ComboBoxParidade, Image11, 3, 0);
    AdicionarCampo(grade, Label5, ComboBoxBitsParada, Image12, 3, 1);
    AdicionarCampo(grade, LabeledEditTimeout->ObterRotulo(), LabeledEditTimeout, Image6, 3, 2);
    grade->setRowMinimumHeight(5, 10);
    AdicionarCampo(grade, LabeledEdit1->ObterRotulo(), LabeledEdit1, Image5, 6, 0);
    // Row 8, below the last field (rows 6 and 7), takes the spare height and keeps the fields at
    // the top.
    grade->setRowStretch(8, 1);
    // Equal stretch on all three columns gives them equal widths.
    for (int c = 0; c < 3; ++c) grade->setColumnStretch(c, 1);
}

void TTelaConectar::CriarPaginaUSB() {
    QWidget* pagina = AdvSmoothTabPager12;
    Label1 = CriarRotulo(QStringLiteral("Label1"), QStringLiteral("Porta COM"), pagina);
    ComboBox1 = new CComboPortas(pagina);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Image8 = CriarMarca(QStringLiteral("Image8"), pagina);
    CheckBoxUSB = CriarIndicador(QStringLiteral("CheckBoxUSB"), pagina);

    auto* grade = CriarGrade(pagina);
    // The single field spans all three columns, and row 2 below it takes the spare height.
    AdicionarCampo(grade, Label1, ComboBox1, Image8, 0, 0, 3);
    grade->setRowStretch(2, 1);
    for (int c = 0; c < 3; ++c) grade->setColumnStretch(c, 1);
}

void TTelaConectar::CriarPaginaEthernet() {
    QWidget* pagina = AdvSmoothTabPager13;
    LabeledEditIP = CriarEdit(QStringLiteral("LabeledEditIP"), QString::fromUtf8("Endereço IP"), QString(), 0, pagina);
    DefinirDica(LabeledEditIP, QStringLiteral("Endereço IP do Veltracordo"));
    CFiltroTecla::Instalar(LabeledEditIP, CFiltroTecla::Tipo::Numerica);
    LabeledEditPorta =
        CriarEdit(QStringLiteral("LabeledEditPorta"), QStringLiteral("Porta"), QStringLiteral("502"), 5, pagina);
    DefinirDica(LabeledEditPorta, QString::fromUtf8("Porta de comunicação Modbus TCP"));
    // Two digits allow 0 to 99 minutes.
    LabeledEditIntervalo = CriarEdit(QStringLiteral("LabeledEditIntervalo"),
                                     QString::fromUtf8("Intervalo reconexão (min)"), QStringLiteral("1"), 2, pagina);
    // The field takes the whole range the link accepts (up to 999,999 ms).
    LabeledEdit2 =
        CriarEdit(QStringLiteral("LabeledEdit2"), QStringLiteral("Timeout (ms)"), TimeoutEthernetPadrao(), 6, pagina);
    Image1 = CriarMarca(QStringLiteral("Image1"), pagina);
    Image3 = CriarMarca(QStringLiteral("Image3"), pagina);
    Image4 = CriarMarca(QStringLiteral("Image4"), pagina);
    Image9 = CriarMarca(QStringLiteral("Image9"), pagina);
    RadioButtonInterfEth = CriarIndicador(QStringLiteral("RadioButtonInterfEth"), pagina);

    auto* grade = CriarGrade(pagina);
    AdicionarCampo(grade, LabeledEditIP->ObterRotulo(), LabeledEditIP, Image1, 0, 0, 2);
    // The IP field takes two columns and the port takes the third, matching the RS485 page's first
    // row.
    AdicionarCampo(grade, LabeledEditPorta->ObterRotulo(), LabeledEditPorta, Image3, 0, 2);
    grade->setRowMinimumHeight(2, 10);
    AdicionarCampo(grade, LabeledEditIntervalo->ObterRotulo(), LabeledEditIntervalo, Image4, 3, 0);
    AdicionarCampo(grade, LabeledEdit2->ObterRotulo(), LabeledEdit2, Image9, 3, 1);
    // Row 5 follows the last field (rows 3 and 4) and takes the spare height.
    grade->setRowStretch(5, 1);
    for (int c = 0; c < 3; ++c) grade->setColumnStretch(c, 1);
}

// Enter presses Conectar; Esc presses Desconectar (see keyPressEvent).
QHBoxLayout* TTelaConectar::CriarBotoes() {
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    BitBtnConectar = new QPushButton(QStringLiteral("&Conectar"), this);
    BitBtnConectar->setObjectName(QStringLiteral("BitBtnConectar"));
    BitBtnConectar->setDefault(true);
    BitBtnDesconectar = new QPushButton(QStringLiteral("&Desconectar"), this);
    BitBtnDesconectar->setObjectName(QStringLiteral("BitBtnDesconectar"));
    BitBtnTestarCom = new QPushButton(QString::fromUtf8("&Testar comunicação"), this);
    BitBtnTestarCom->setObjectName(QStringLiteral("BitBtnTestarCom"));
    BitBtnFechar = new QPushButton(QStringLiteral("&Close"), this);
    BitBtnFechar->setObjectName(QStringLiteral("BitBtnFechar"));
    botoes->addWidget(BitBtnConectar);
    botoes->addWidget(BitBtnDesconectar);
    botoes->addWidget(BitBtnTestarCom);
    botoes->addStretch(1);
    botoes->addWidget(BitBtnFechar);
    // Desconectar and Testar comunicação start disabled; only Conectar and Close are usable when
    // the dialog is built.
    BitBtnDesconectar->setEnabled(false);
    BitBtnTestarCom->setEnabled(false);
    return botoes;
}

void TTelaConectar::paintEvent(QPaintEvent* evento) {
    // The base painting runs first and the edge is drawn on top of it, so the dialog background
    // cannot cover the edge.
    QDialog::paintEvent(evento);
    // A borderless window draws its own edge.
    QPainter p(this);
    p.setPen(QColor(38, 84, 140));
    // Shrinking by one pixel keeps the whole outline inside the window, since a one-pixel pen
    // draws the rectangle one pixel wider and taller. For 539×309 the outline runs from (0,0) to
    // (538,308).
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool TTelaConectar::eventFilter(QObject* objeto, QEvent* evento) {
    // Only events for the close picture are handled here; every other object's events go to
    // QDialog's filter.
    if (objeto == Image7) {
        switch (evento->type()) {
        case QEvent::Enter: Image7->setPixmap(DesenharFechar(EstadoFechar::Sobre)); break;
        case QEvent::Leave: Image7->setPixmap(DesenharFechar(EstadoFechar::Padrao)); break;
        // A press is consumed for every button, but only the left button shows the pressed look.
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
                Image7->setPixmap(DesenharFechar(EstadoFechar::Pressionado));
            return true;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(evento);
            // Releases of other buttons are consumed without any effect.
            if (mouse->button() != Qt::LeftButton) return true;
            Image7->setPixmap(DesenharFechar(EstadoFechar::Padrao));
            // Image7Click runs only if the release lands inside the picture, so pressing and then
            // dragging off before releasing does nothing, as with a push button.
            if (Image7->rect().contains(mouse->position().toPoint())) Image7Click();
            return true;
        }
        default: break;
        }
    }
    // Events of the close picture that are not handled above, and all events of other objects,
    // continue to the dialog's default filtering.
    return QDialog::eventFilter(objeto, evento);
}
