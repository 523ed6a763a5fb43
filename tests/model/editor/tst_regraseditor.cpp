// The editor's rules over plain data: the page order, the channel tags (reference numbers, uniqueness,
// existence), and the checks, stores and enable states of the general-settings and RS485 pages.

#include "editor/Regrasanalogica.h"
#include "editor/Regrasdigital.h"
#include "editor/Regraseditor.h"
#include "editor/Regrasgerais.h"
#include "editor/Regrasremotas.h"
#include "editor/Regrasserial.h"
#include "editor/Regrasvirtuais.h"

#include <QtTest>

namespace {

// A configuration with a few named channels:
//   analog 0 "T1" (on), analog 1 "Comum" (on), analog 2 "Desligado" (off)
//   digital 3 "Porta" (on), digital 5 "Comum" (off), digital 6 "Dup", digital 7 "Dup" (both on)
//   remote 10 "Vazao" (on)
//   virtual 4 "Soma" (on, operator 10), virtual 5 (operator 2)
T_configuracao Configuracao() {
    // Built fresh on each call, so a row may change its copy (the serial mode, for instance)
    // without reaching any other row. The channels are set directly by array index.
    T_configuracao c;
    auto& a = c.CanaisAnalogicos.Canais;
    a[0].CanalHabilitado = a[1].CanalHabilitado = true;
    a[0].Tag = "T1";
    a[1].Tag = "Comum";
    a[2].Tag = "Desligado";
    auto& d = c.CanaisDigitais.Canais;
    d[3].CanalHabilitado = true;
    d[3].Tag = "Porta";
    d[5].Tag = "Comum";
    d[6].CanalHabilitado = d[7].CanalHabilitado = true;
    d[6].Tag = d[7].Tag = "Dup";
    c.CanaisRemotos.Canais[10].CanalHabilitado = true;
    c.CanaisRemotos.Canais[10].Tag = "Vazao";
    auto& v = c.CanaisVirtuais.Canais;
    v[4].CanalHabilitado = true;
    v[4].Tag = "Soma";
    v[4].Operador = 10;
    v[5].Operador = 2;
    // Master mode is the mode in which VerificarCanalExiste finds the remote channel; tagEmUso
    // sets mode 0 on its own copy instead.
    c.InterfaceSerial.Modo = ModoSerialMestre;
    return c;
}

}  // namespace

class TstRegrasEditor : public QObject {
    Q_OBJECT

private slots:
    // Walks forward from page 0 until PaginaSeguinte returns its own argument, which marks the
    // last page, then walks back from 10 the same way. The two walks mirror each other: page 3 is
    // skipped and page 9 comes before 8.
    void ordemDasPaginas() {
        QList<int> adiante{0};
        while (PaginaSeguinte(adiante.last()) != adiante.last()) adiante << PaginaSeguinte(adiante.last());
        QCOMPARE(adiante, (QList<int>{0, 1, 2, 4, 5, 6, 7, 9, 8, 10}));
        QList<int> atras{10};
        while (PaginaAnterior(atras.last()) != atras.last()) atras << PaginaAnterior(atras.last());
        QCOMPARE(atras, (QList<int>{10, 8, 9, 7, 6, 5, 4, 2, 1, 0}));
        // Page 3 is not a valid page, and the page after it is 3 itself, so a forward walk started
        // there stops at once.
        QVERIFY(!VerificarPaginaValida(3));
        QCOMPARE(PaginaSeguinte(3), 3);
    }

    // Rows hold the tag, its channel type, the virtual channel index the code is asked for
    // (IndiceCanalNovo for a channel not yet in the table) and the expected code, where 0 means no
    // match.
    void codigoDoCanal_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("indiceVirtual");
        QTest::addColumn<int>("codigo");
        QTest::newRow("digital 3") << "Porta" << int(tcDigital) << IndiceCanalNovo << 246;
        // Virtual index 4 has operator 10 in Configuracao, and its codes differ from those of a
        // new channel. Index 5, with operator 2, gets the same 246 as a new channel, and so does
        // index 128, which lies outside the virtual table.
        QTest::newRow("digital 3 para Int32ToFloat") << "Porta" << int(tcDigital) << 4 << 17;
        QTest::newRow("operador comum") << "Porta" << int(tcDigital) << 5 << 246;
        // Analog channel 2 is off, yet its tag still yields a code.
        QTest::newRow("analógico desligado conta") << "Desligado" << int(tcAnalogico) << IndiceCanalNovo << 228;
        QTest::newRow("analógico em índice") << "T1" << int(tcAnalogico) << 4 << 3;
        QTest::newRow("remoto 10") << "Vazao" << int(tcRemoto) << IndiceCanalNovo << 276;
        QTest::newRow("remoto em índice") << "Vazao" << int(tcRemoto) << 4 << 42;
        QTest::newRow("virtual 4") << "Soma" << int(tcVirtual) << IndiceCanalNovo << 392;
        QTest::newRow("virtual em índice") << "Soma" << int(tcVirtual) << 4 << 100;
        // Digital 6 and 7 both carry "Dup"; the first one in order supplies the code.
        QTest::newRow("dois iguais: o primeiro") << "Dup" << int(tcDigital) << IndiceCanalNovo << 252;
        // The lookup stays within the given type and compares case-sensitively, so each of these
        // gives 0: a tag of another type, tcNenhum, an unknown tag, or "porta" for "Porta".
        QTest::newRow("tag de outro tipo") << "Porta" << int(tcAnalogico) << IndiceCanalNovo << 0;
        QTest::newRow("tag inexistente") << "Nada" << int(tcDigital) << IndiceCanalNovo << 0;
        QTest::newRow("tipo nenhum") << "Porta" << int(tcNenhum) << IndiceCanalNovo << 0;
        QTest::newRow("caixa conta") << "porta" << int(tcDigital) << IndiceCanalNovo << 0;
        QTest::newRow("índice virtual fora da tabela") << "Porta" << int(tcDigital) << 128 << 246;
    }
    // Each row gets a new Configuracao, so no row sees another row's state.
    void codigoDoCanal() {
        QFETCH(QString, tag);
        QFETCH(int, tipo);
        QFETCH(int, indiceVirtual);
        QFETCH(int, codigo);
        QCOMPARE(CodigoDoCanal(Configuracao(), tag, tipo, indiceVirtual), codigo);
    }

    // secao names the section the tag is being set in; indice is the channel being edited there,
    // or IndiceCanalNovo for a new one.
    void tagEmUso_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("secao");
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("emUso");
        QTest::newRow("canal desligado não conflita") << "Desligado" << SecaoCanaisVirtuais << IndiceCanalNovo << false;
        // The edited channel is excluded only within its own section, so index 0 of the digital
        // section does not exclude analog 0 "T1".
        QTest::newRow("o próprio canal") << "T1" << SecaoCanaisAnalogicos << 0 << false;
        QTest::newRow("mesmo índice, outra seção") << "T1" << SecaoCanaisDigitais << 0 << true;
        QTest::newRow("digital ligado com a tag") << "Porta" << SecaoCanaisAnalogicos << 1 << true;
        QTest::newRow("novo remoto com tag existente") << "Vazao" << SecaoCanaisRemotos << IndiceCanalNovo << true;
        QTest::newRow("remoto conta em qualquer modo") << "Vazao" << SecaoCanaisVirtuais << 0 << true;
        // At analog 1 the tag "Comum" is the channel's own, and digital 5's "Comum" is switched
        // off, so nothing conflicts.
        QTest::newRow("digital desligado com a tag") << "Comum" << SecaoCanaisAnalogicos << 1 << false;
        QTest::newRow("livre") << "Nova" << SecaoCanaisAnalogicos << 3 << false;
    }
    void tagEmUso() {
        QFETCH(QString, tag);
        QFETCH(QString, secao);
        QFETCH(int, indice);
        QFETCH(bool, emUso);
        T_configuracao c = Configuracao();
        // With mode 0 the remote "Vazao" still counts as taken, so uniqueness does not follow the
        // serial mode, while VerificarCanalExiste hides the remote channel in mode 0.
        c.InterfaceSerial.Modo = 0;
        QCOMPARE(VerificarTagEmUso(c, tag, secao, indice), emUso);
    }

    // An empty tag is never found in any mode. A switched-off analog channel is not found. The
    // remote channel is found only in mode 1 (master); modes 0 and 2 hide it.
    void canalExiste_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("existe");
        QTest::newRow("vazio nunca") << "" << 1 << false;
        QTest::newRow("analógico ligado") << "T1" << 0 << true;
        QTest::newRow("analógico desligado") << "Desligado" << 1 << false;
        QTest::newRow("digital ligado") << "Porta" << 2 << true;
        QTest::newRow("remoto com mestre") << "Vazao" << 1 << true;
        QTest::newRow("remoto com escravo") << "Vazao" << 2 << false;
        QTest::newRow("remoto desabilitado") << "Vazao" << 0 << false;
        QTest::newRow("virtual ligado") << "Soma" << 0 << true;
    }
    void canalExiste() {
        QFETCH(QString, tag);
        QFETCH(int, modo);
        QFETCH(bool, existe);
        T_configuracao c = Configuracao();
        c.InterfaceSerial.Modo = modo;
        QCOMPARE(VerificarCanalExiste(c, tag), existe);
    }

    // The balloon below its control, whole inside the window 8 pixels from its edges: pulled back from the
    // right edge, above the control at the bottom edge.
    void posicaoDoBalao_data() {
        QTest::addColumn<QPoint>("controle");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("lugar");
        // The balloon is 185 by 88. In the 670 by 524 window its rightmost left edge is 670 - 8 -
        // 185 = 477 and its lowest top edge is 524 - 8 - 88 = 428.
        const QRect janela(0, 0, 670, 524);
        // The balloon sits 16 pixels below the control, so y 100 gives 116.
        QTest::newRow("below") << QPoint(100, 100) << janela << QPoint(100, 116);
        QTest::newRow("right edge reached") << QPoint(477, 100) << janela << QPoint(477, 116);
        QTest::newRow("right edge passed") << QPoint(558, 100) << janela << QPoint(477, 116);
        // y 412 gives 428, which just fits. y 413 would give 429, so the balloon goes above the
        // control instead, with its top at 413 - 88 = 325.
        QTest::newRow("bottom reached") << QPoint(100, 412) << janela << QPoint(100, 428);
        QTest::newRow("bottom passed: above") << QPoint(100, 413) << janela << QPoint(100, 325);
        // Positions left of or above the window are pulled in to the 8-pixel margin.
        QTest::newRow("left and top") << QPoint(-20, -30) << janela << QPoint(8, 8);
        // The margin counts from the area's own left edge, 200, so x 30 becomes 208.
        QTest::newRow("window past the screen's left")
            << QPoint(30, 100) << QRect(200, 0, 470, 524) << QPoint(208, 116);
    }
    void posicaoDoBalao() {
        QFETCH(QPoint, controle);
        QFETCH(QRect, area);
        QFETCH(QPoint, lugar);
        QCOMPARE(PosicionarAjuda(controle, QSize(185, 88), area), lugar);
    }

    // Each channel page refuses a tag for its own reason: the page's message when it is empty, one message
    // for the data files' separators and one for a character the device's code has no place for.
    void tagRecusadaPeloMotivo_data() {
        // Each page carries its message key for an empty tag and the sign shown with any of its
        // refusals. Accepted rows expect both key and sign empty.
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("sinal");
        const struct {
            int pagina;
            const char* chaveVazia;
            const char* sinal;
        } paginas[] = {{PaginaCanaisAnalogicos, "msgHelp04", "Image41"},
                       {PaginaCanaisDigitais, "msgHelp58", "Image46"},
                       {PaginaCanaisRemotos, "msgHelp13", "Image51"},
                       {PaginaCanaisVirtuais, "msgHelp14", "Image75"}};
        for (const auto& p : paginas) {
            // addRow names each row by page number and case, so the four pages' rows stay apart.
            const auto linha = [&](const char* nome, const QString& tag, const QString& chave) {
                QTest::addRow("%d %s", p.pagina, nome)
                    << p.pagina << tag << chave << (chave.isEmpty() ? QString() : QString(p.sinal));
            };
            // The euro sign and the accented letter are accepted, while the omega is refused. A
            // semicolon, CR or LF is refused both in the middle and at the end.
            linha("aceita", QString::fromUtf8("Nível € 1"), "");
            linha("vazia", "", p.chaveVazia);
            linha("ponto e vírgula", QString::fromUtf8("Ní;vel"), "msgHelpTagSeparador");
            linha("CR", "A\rB", "msgHelpTagSeparador");
            linha("LF", "AB\n", "msgHelpTagSeparador");
            linha("fora do código", QString::fromUtf8("Ω 1"), "msgHelpCaracteres");
        }
    }
    void tagRecusadaPeloMotivo() {
        QFETCH(int, pagina);
        QFETCH(QString, tag);
        QFETCH(QString, chave);
        QFETCH(QString, sinal);
        T_resultado_pagina r;
        // Every page's other fields are filled so that the "aceita" row passes, which leaves the
        // tag alone to decide. The default branch serves the virtual page.
        switch (pagina) {
        case PaginaCanaisAnalogicos: {
            T_form_canal_analogico f;
            f.tag = tag;
            f.valorErro = "-1";
            f.minimo = "-200";
            f.maximo = "850";
            f.intervalo = "1";
            f.segundos = true;
            r = VerificarCanalAnalogico(f, 1);
            break;
        }
        case PaginaCanaisDigitais: {
            T_form_canal_digital f = FormLeituraPadrao(0);
            f.entrada = true;
            f.tag = tag;
            r = VerificarCanalDigital(f);
            break;
        }
        case PaginaCanaisRemotos: {
            T_form_canal_remoto f = FormCanalRemotoPadrao("0");
            f.tag = tag;
            r = VerificarCanalRemoto(f);
            break;
        }
        default: {
            T_form_canal_virtual f;
            f.tag = tag;
            f.canal1 = "A0";
            f.operador = 1;
            f.valorErro = "-1";
            f.canal2Visivel = f.canal2Habilitado = true;
            f.canal2 = "R1";
            r = VerificarCamposCanalVirtual(f);
        }
        }
        // Acceptance is tied to an empty key, so every refused row must also name its key and
        // sign.
        QCOMPARE(r.aceito, chave.isEmpty());
        QCOMPARE(r.chave, chave);
        QCOMPARE(r.sinal, sinal);
    }

    // --- General settings ---

    void formGerais_data() {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<int>("periodo");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("coletarTudo");
        QTest::addColumn<QString>("dias");
        // A period of 0 turns "coletar tudo" on and shows the default "10" passed to
        // FormConfigGerais as the days; any other period is shown as it is. Levels 0 to 3 become
        // the list item; other levels, negative ones included, become -1.
        QTest::newRow("coletar tudo") << 3 << 0 << 3 << true << "10";
        QTest::newRow("30 dias") << 0 << 30 << 0 << false << "30";
        QTest::newRow("nível desconhecido") << 7 << 5 << -1 << false << "5";
        QTest::newRow("nível negativo") << -1 << 5 << -1 << false << "5";
    }
    void formGerais() {
        QFETCH(int, nivel);
        QFETCH(int, periodo);
        QFETCH(int, item);
        QFETCH(bool, coletarTudo);
        QFETCH(QString, dias);
        // The record fields are tag, access level, two flags (shown as coletaPenDrive and
        // maisAntigos) and collection period.
        T_config_gerais r{"Caldeira", nivel, true, true, periodo};
        const T_form_config_gerais f = FormConfigGerais(r, "10");
        QCOMPARE(f.tag, QString("Caldeira"));
        QCOMPARE(f.nivelAcesso, item);
        QCOMPARE(f.coletarTudo, coletarTudo);
        QCOMPARE(f.dias, dias);
        QVERIFY(f.coletaPenDrive && f.maisAntigos);
    }

    void verificarGerais_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("coletarTudo");
        QTest::addColumn<QString>("dias");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("sinal");
        // clang-format off
        QTest::newRow("tag vazia") << "" << true << "" << "msgHelp01" << "Image4";
        // Two blanks are not treated as an empty tag.
        QTest::newRow("tag de brancos passa") << "  " << true << "" << "" << "";
        QTest::newRow("tag vazia antes dos dias") << "" << false << "" << "msgHelp01" << "Image4";
        QTest::newRow("dias vazios") << "A" << false << "" << "msgHelpDiasColeta" << "ImageDias";
        // Empty days are refused only when not collecting everything, and "0" passes this check.
        QTest::newRow("dias vazios com coletar tudo") << "A" << true << "" << "" << "";
        QTest::newRow("zero dias passa") << "A" << false << "0" << "" << "";
        // clang-format on
    }
    void verificarGerais() {
        QFETCH(QString, tag);
        QFETCH(bool, coletarTudo);
        QFETCH(QString, dias);
        QFETCH(QString, chave);
        QFETCH(QString, sinal);
        T_form_config_gerais f;
        f.tag = tag;
        f.coletarTudo = coletarTudo;
        f.dias = dias;
        const T_resultado_pagina r = VerificarFormConfigGerais(f);
        QCOMPARE(r.aceito, chave.isEmpty());
        QCOMPARE(r.chave, chave);
        QCOMPARE(r.sinal, sinal);
    }

    void armazenarGerais_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("coletarTudo");
        QTest::addColumn<QString>("dias");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<int>("periodo");
        // With "coletar tudo" the period is stored as 0 whatever the days hold. Otherwise the days
        // become the period: "0" is raised to 1, and an empty field keeps the stored 12.
        QTest::newRow("coletar tudo") << 2 << true << "40" << 2 << 0;
        QTest::newRow("período") << 3 << false << "40" << 3 << 40;
        QTest::newRow("zero vira um") << 0 << false << "0" << 0 << 1;
        QTest::newRow("vazio mantém") << 1 << false << "" << 1 << 12;
        // Item -1 selects no level, so the stored level 2 stays.
        QTest::newRow("nenhum item mantém o nível") << -1 << false << "365" << 2 << 365;
    }
    void armazenarGerais() {
        QFETCH(int, item);
        QFETCH(bool, coletarTudo);
        QFETCH(QString, dias);
        QFETCH(int, nivel);
        QFETCH(int, periodo);
        // The stored record starts with tag "Antigo", level 2, both flags off and period 12, so
        // each row shows what the commit changes.
        T_config_gerais r{"Antigo", 2, false, false, 12};
        const T_form_config_gerais f{"Novo", item, true, true, coletarTudo, dias};
        ArmazenarConfigGerais(f, r);
        QCOMPARE(r.NovoTagEquipamento, QString("Novo"));
        QCOMPARE(r.NiveldeAcesso, nivel);
        QCOMPARE(r.PeriodoColeta, periodo);
        QVERIFY(r.HabilitarColetaPenDrive && r.PrioridadeDeDados);
    }

    void diasENiveis() {
        // Days above 365 are cut to 365. "0" and the empty text pass unchanged, leaving them to
        // the page's check and its commit.
        QCOMPARE(LimitarDiasColeta("999"), QString("365"));
        QCOMPARE(LimitarDiasColeta("366"), QString("365"));
        QCOMPARE(LimitarDiasColeta("365"), QString("365"));
        QCOMPARE(LimitarDiasColeta("0"), QString("0"));
        QCOMPARE(LimitarDiasColeta(""), QString(""));
        // Only levels 0 to 3 have a description key; 4 and -1 give an empty key.
        QCOMPARE(ChaveDescricaoNivelAcesso(0), QString("msgInfoConfgParNenhum"));
        QCOMPARE(ChaveDescricaoNivelAcesso(3), QString("msgInfoConfgParTodos"));
        QVERIFY(ChaveDescricaoNivelAcesso(4).isEmpty());
        QVERIFY(ChaveDescricaoNivelAcesso(-1).isEmpty());
    }

    void habilitacaoColeta() {
        // The first flag enables the groups. The days field is enabled only when the first flag is
        // on and the second is off.
        QCOMPARE(HabilitacaoColeta(false, false).grupos, false);
        QCOMPARE(HabilitacaoColeta(false, false).dias, false);
        QCOMPARE(HabilitacaoColeta(true, true).grupos, true);
        QCOMPARE(HabilitacaoColeta(true, true).dias, false);
        QCOMPARE(HabilitacaoColeta(true, false).dias, true);
    }

    void relogio() {
        // The text ends in the time with two-digit fields, so 7:8:9 reads "07:08:09", and it
        // contains the four-digit year.
        QCOMPARE(TextoRelogio(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))).right(8), QString("07:08:09"));
        QVERIFY(TextoRelogio(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))).contains("2024"));
    }

    // --- RS485 ---

    void formSerial_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("paridade");
        QTest::addColumn<QList<int>>("form");
        // Known codes for mode, baud rate, stop bits and parity become the form's list items as
        // they are. Each unknown or negative code becomes -1, and the address is shown as text.
        QTest::newRow("escravo") << 2 << 7 << 1 << 2 << QList<int>{2, 7, 1, 2};
        QTest::newRow("códigos desconhecidos") << 3 << 8 << 2 << 3 << QList<int>{-1, -1, -1, -1};
        QTest::newRow("negativos") << -1 << -1 << -5 << -1 << QList<int>{-1, -1, -1, -1};
    }
    void formSerial() {
        QFETCH(int, modo);
        QFETCH(int, baud);
        QFETCH(int, bits);
        QFETCH(int, paridade);
        QFETCH(QList<int>, form);
        // The record fields are mode, address, baud rate, stop bits and parity, in that order.
        const T_form_interface_serial f = FormInterfaceSerial({modo, 17, baud, bits, paridade});
        QCOMPARE((QList<int>{f.modo, f.baudRate, f.bitsParada, f.paridade}), form);
        QCOMPARE(f.endereco, QString("17"));
    }

    void avancarSerial_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<int>("enderecoGuardado");
        // In mode 2 (slave) the address must be a whole number from 1 to 247; 0, 248, the empty
        // text and "12,5" are refused.
        QTest::newRow("escravo 1") << 2 << "1" << true << 1;
        QTest::newRow("escravo 247") << 2 << "247" << true << 247;
        QTest::newRow("escravo 0") << 2 << "0" << false << 9;
        QTest::newRow("escravo 248") << 2 << "248" << false << 9;
        QTest::newRow("escravo vazio") << 2 << "" << false << 9;
        QTest::newRow("escravo decimal") << 2 << "12,5" << false << 9;
        // Modes 1 and 0 accept without reading the address and leave the stored 9, even when the
        // form holds "100".
        QTest::newRow("mestre não examina") << 1 << "" << true << 9;
        QTest::newRow("mestre mantém o endereço") << 1 << "100" << true << 9;
        QTest::newRow("desabilitado") << 0 << "0" << true << 9;
    }
    void avancarSerial() {
        QFETCH(int, modo);
        QFETCH(QString, endereco);
        QFETCH(bool, aceito);
        QFETCH(int, enderecoGuardado);
        // The record starts as mode 0, address 9, baud 4, stop bits 0, parity 2, so each row can
        // tell which fields the step wrote.
        T_interf_serial r{0, 9, 4, 0, 2};
        const T_form_interface_serial f{modo, endereco, 7, 1, 0};
        const T_resultado_pagina resultado = AvancarInterfaceSerial(f, r);
        QCOMPARE(resultado.aceito, aceito);
        // The mode is stored before the address is examined; a refusal stores nothing after it.
        QCOMPARE(r.Modo, modo);
        QCOMPARE(r.Endereco, enderecoGuardado);
        if (aceito) {
            // On acceptance the form's baud 7, stop bits 1 and parity 0 are stored; on refusal the
            // stored 4, 0 and 2 remain.
            QCOMPARE((QList<int>{r.BaudRate, r.BitsParada, r.Paridade}), (QList<int>{7, 1, 0}));
        } else {
            QCOMPARE(resultado.chave, QString("msgHelp02"));
            QCOMPARE(resultado.sinal, QString("Image7"));
            QCOMPARE((QList<int>{r.BaudRate, r.BitsParada, r.Paridade}), (QList<int>{4, 0, 2}));
        }
    }

    void armazenarSerial() {
        // The commit takes the address in every mode, unchecked; what selects nothing keeps its value.
        T_interf_serial r{2, 9, 4, 0, 2};
        // "300" is stored although it lies outside the slave range, and the -1 stop bits and
        // parity keep 0 and 2.
        ArmazenarInterfaceSerial({1, "300", 6, -1, -1}, r);
        QCOMPARE((QList<int>{r.Modo, r.Endereco, r.BaudRate, r.BitsParada, r.Paridade}), (QList<int>{1, 300, 6, 0, 2}));
        // Mode -1 and baud -1 keep 1 and 6, and the empty address keeps 300.
        ArmazenarInterfaceSerial({-1, "", -1, 1, 1}, r);
        QCOMPARE((QList<int>{r.Modo, r.Endereco, r.BaudRate, r.BitsParada, r.Paridade}), (QList<int>{1, 300, 6, 1, 1}));
    }

    void habilitacaoSerial() {
        // Mode 0 enables nothing, mode 1 the line parameters only, and mode 2 both the address and
        // the parameters. Mode -1 leaves the parameters off, as mode 0 does.
        QCOMPARE(HabilitacaoSerial(0).endereco, false);
        QCOMPARE(HabilitacaoSerial(0).parametros, false);
        QCOMPARE(HabilitacaoSerial(1).endereco, false);
        QCOMPARE(HabilitacaoSerial(1).parametros, true);
        QCOMPARE(HabilitacaoSerial(2).endereco, true);
        QCOMPARE(HabilitacaoSerial(2).parametros, true);
        QCOMPARE(HabilitacaoSerial(-1).parametros, false);
    }
};

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(TstRegrasEditor)
#include "tst_regraseditor.moc"
