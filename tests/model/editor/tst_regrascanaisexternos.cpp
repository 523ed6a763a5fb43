// Rules of the channel list pages over plain data: references that follow their channels when removals
// move slots (with the logging flags), the remote channels (checks, add/modify by tag, removal with gaps,
// the polling settings), the virtual channels (checks, store, dependency, removal) and the alarms
// (numbering, duplicates, logging exclusivity, tabs).

#include "editor/Regrasalarmes.h"
#include "editor/Regrascanais.h"
#include "editor/Regrasremotas.h"
#include "editor/Regrasvirtuais.h"
#include "transfer/Referenciascanais.h"

#include <QtTest>

namespace {

// Enables virtual slot `slot` with the given operator and operand texts, then resolves each
// operand's type and reference from a type map built from `c` as it stands at that moment.
// Operands are therefore set up before the channels that use them, as the fixture does. A constant
// keeps its two texts ("Valor Constante" and the value) and gets no resolved references. The slot
// itself is passed to CodigoDoCanal as the slot being written.
void Virtual(T_configuracao& c, int slot, const QString& tag, int32_t operador, const QString& a = {},
             const QString& b = {}) {
    T_canal_virtual& v = c.CanaisVirtuais.Canais[std::size_t(slot)];
    v.CanalHabilitado = true;
    v.Tag = tag;
    v.Operador = operador;
    v.Canal1 = a;
    v.Canal2 = b;
    v.ValorErro = -1;
    const T_mapa_tipos tipos = MapaTiposCanais(c);
    if (operador != OpConstante) {
        v.TipoCanal1 = TipoDoCanal(tipos, a);
        v.EndCanal1 = CodigoDoCanal(c, a, v.TipoCanal1, slot);
        v.TipoCanal2 = TipoDoCanal(tipos, b);
        v.EndCanal2 = CodigoDoCanal(c, b, v.TipoCanal2, slot);
    }
}

// Appends an alarm after those in use. Its index i comes from AlarmesEmUso, and its tag comes from
// RotuloAlarme(i + 1), which gives "Alarm: 3" for index 2 as numeracaoAposRemocao checks. The
// channel reference is resolved with IndiceCanalNovo as the slot argument. Writing the count last
// grows the in-use range by one, so the next call fills i + 1. Condition and event are stored raw,
// in stored numbering: stored 2 shows as form item 1 in mostrarAlarme.
void Alarme(T_configuracao& c, const QString& canal, int16_t condicao = 1, float valor = 0, int16_t evento = 0) {
    const std::size_t i = AlarmesEmUso(c.Alarmes);
    T_alarme& a = c.Alarmes.Alarmes[i];
    a.Tag = RotuloAlarme(int(i) + 1);
    a.NomeCanal = canal;
    a.TipoCanal = TipoDoCanal(MapaTiposCanais(c), canal);
    // The reference is narrowed to the int16_t field; the references this file uses go no higher
    // than 392.
    a.Canal = static_cast<int16_t>(CodigoDoCanal(c, canal, a.TipoCanal, IndiceCanalNovo));
    a.Condicao = condicao;
    a.ValorReferencia = valor;
    a.EventoAssociado = evento;
    c.Alarmes.NoAlarmesConfigurados = int32_t(i) + 1;
}

// RS485 master. Analog 0 "A0"; remote R0..R3 in slots 0..3, a gap, R5 in slot 5.
// Virtual: 0 V0 = 10; 1 V1 = A0 + R2; 2 VL = 5 (no virtual uses it); 3 V2 = V0 + R3;
//          4 V3 = FloatToFloat(V2, R1) (index forms); 5 V4 = V3 + V1.
// Alarms: V2, R3, VL. Logged: virtual slots 2 and 4, remote slots 1, 3 and 5.
T_configuracao Fixture() {
    // Default-constructed, so every slot not set below stays disabled.
    T_configuracao c;
    c.InterfaceSerial.Modo = ModoSerialMestre;
    c.CanaisAnalogicos.Canais[0].CanalHabilitado = true;
    c.CanaisAnalogicos.Canais[0].Tag = "A0";
    // Slot 4 stays empty. This is the gap the removal rows rely on: R5 keeps slot 5 when remote 1
    // goes.
    for (int s : {0, 1, 2, 3, 5}) {
        c.CanaisRemotos.Canais[std::size_t(s)].CanalHabilitado = true;
        c.CanaisRemotos.Canais[std::size_t(s)].Tag = QString("R%1").arg(s);
    }
    // Order matters because each call resolves operands from the configuration as it is: V0 before
    // V2, V2 before V3, and V3 and V1 before V4.
    Virtual(c, 0, "V0", OpConstante, "Valor Constante", "10");
    Virtual(c, 1, "V1", OpSoma, "A0", "R2");
    Virtual(c, 2, "VL", OpConstante, "Valor Constante", "5");
    Virtual(c, 3, "V2", OpSoma, "V0", "R3");
    c.CanaisVirtuais.Canais[4].Operador = OpFloatParaFloat;  // the references take the operator of the slot
    Virtual(c, 4, "V3", OpFloatParaFloat, "V2", "R1");
    Virtual(c, 5, "V4", OpSoma, "V3", "V1");
    // Alarms in the order V2, R3, VL, which gives the last three entries of each expected
    // reference row.
    Alarme(c, "V2");
    Alarme(c, "R3");
    Alarme(c, "VL");
    // These flags are indexed by slot, so they must move along with their channels when a removal
    // shifts slots.
    c.Registros.CanaisVirtuais[2] = c.Registros.CanaisVirtuais[4] = true;
    c.Registros.CanaisRemotos[1] = c.Registros.CanaisRemotos[3] = c.Registros.CanaisRemotos[5] = true;
    return c;
}

// The operand references of V1..V4 (found by tag; -1 -1 when gone), then the alarms' references.
QList<int> Referencias(const T_configuracao& c) {
    // Looking the channels up by tag, not by fixed slot, reads the same four channels wherever a
    // removal moved them. A removed one (tag not found, or its slot disabled) contributes -1 -1,
    // so every row has eight operand entries before the alarm references.
    QList<int> r;
    for (const char* tag : {"V1", "V2", "V3", "V4"}) {
        const int s = SlotVirtualComTag(c.CanaisVirtuais, tag);
        if (s < 0 || !c.CanaisVirtuais.Canais[std::size_t(s)].CanalHabilitado)
            r << -1 << -1;
        else
            r << c.CanaisVirtuais.Canais[std::size_t(s)].EndCanal1 << c.CanaisVirtuais.Canais[std::size_t(s)].EndCanal2;
    }
    // Only alarms in use are read. An alarm whose channel was removed stays in place with
    // reference 0, as the expected rows show.
    for (std::size_t i = 0; i < AlarmesEmUso(c.Alarmes); ++i) r << c.Alarmes.Alarmes[i].Canal;
    return r;
}

// Lists the indexes of the set flags in ascending order; for example {false, true, true} gives {1,
// 2}. It works for either flag array whatever its size.
template <std::size_t N>
QList<int> Marcados(const std::array<bool, N>& bandeiras) {
    QList<int> r;
    for (std::size_t i = 0; i < N; ++i)
        if (bandeiras[i]) r << int(i);
    return r;
}

// The tag of the channel a reference names in `c`; empty for 0 or a slot without a channel.
QString TagReferida(const T_configuracao& c, int32_t referencia) {
    // When ObterCanal yields no channel the result is empty, as for 0. The enabled check below
    // also gives empty for a slot a removal has emptied, so a stale slot is never taken for its
    // old channel. Types other than analog, remote and virtual give empty too.
    const auto canal = CReferenciasCanais::ObterCanal(referencia);
    if (!canal) return {};
    const auto i = std::size_t(canal->indice);
    switch (canal->tipo) {
    case tcAnalogico:
        return c.CanaisAnalogicos.Canais[i].CanalHabilitado ? c.CanaisAnalogicos.Canais[i].Tag : QString();
    case tcRemoto: return c.CanaisRemotos.Canais[i].CanalHabilitado ? c.CanaisRemotos.Canais[i].Tag : QString();
    case tcVirtual: return c.CanaisVirtuais.Canais[i].CanalHabilitado ? c.CanaisVirtuais.Canais[i].Tag : QString();
    default: return {};
    }
}

// Starts from FormCanalRemotoPadrao("0") so untouched fields keep the page defaults. The default
// texts (address 1, register 0, error -1) make a valid channel, so each data row only has to break
// one field.
T_form_canal_remoto FormRemoto(const QString& tag, const QString& endereco = "1", const QString& registro = "0",
                               const QString& erro = "-1") {
    T_form_canal_remoto f = FormCanalRemotoPadrao("0");
    f.tag = tag;
    f.endereco = endereco;
    f.registradorInicial = registro;
    f.valorErro = erro;
    return f;
}

// Hysteresis "0" lets the hysteresis check pass unless a test overrides it. The condition is the
// form's item number, one below the stored value.
T_form_alarme FormAlarme(const QString& canal, int condicao, const QString& valor) {
    T_form_alarme f;
    f.canal = canal;
    f.condicao = condicao;
    f.valorReferencia = valor;
    f.histerese = "0";
    return f;
}

}  // namespace

// Lets QList<int> serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<int>)

class TstRegrasCanais : public QObject {
    Q_OBJECT

private slots:
    // --- References after removals ---

    void referenciasAposRemocao_data() {
        // Columns: the removal type and slot, the expected output of Referencias, and the logging
        // flags expected afterwards. A slot of -2 means nothing is removed, as the test body
        // checks.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("slot");  // -1: remove all
        // V1.A V1.B V2.A V2.B V3.A V3.B V4.A V4.B, alarms V2 R3 VL
        QTest::addColumn<QList<int>>("referencias");
        QTest::addColumn<QList<int>>("virtuaisRegistrados");
        QTest::addColumn<QList<int>>("remotosRegistrados");
        // Baseline values: A0 is 224, R2 is 260, R3 is 262. In float form a virtual reference is
        // 384 plus twice the slot (V0 384, V1 386, VL 388, V2 390, V3 392). In index form it is 96
        // plus the slot (V2 is 99), the same arithmetic referenciaDeOutroTipoNaoMuda checks. R1 in
        // index form is 33.
        QTest::newRow("antes (nada removido)")
            << int(tcVirtual) << -2 << QList<int>{224, 260, 384, 262, 99, 33, 392, 386, 390, 262, 388}
            << QList<int>{2, 4} << QList<int>{1, 3, 5};
        // VL in slot 2 goes, so V2, V3 and V4 drop to slots 2, 3 and 4. V3.A becomes 98, V4.A
        // becomes 390, the V2 alarm becomes 388 and the VL alarm 0. The logging flag of slot 2 is
        // dropped and slot 4's moves to 3.
        QTest::newRow("virtual do meio: os seguintes descem")
            << int(tcVirtual) << 2 << QList<int>{224, 260, 384, 262, 98, 33, 390, 386, 388, 262, 0} << QList<int>{3}
            << QList<int>{1, 3, 5};
        // Removing the last used slot moves nothing. Only V4's pair turns to -1 -1, since no alarm
        // or other channel pointed at V4.
        QTest::newRow("último virtual: nada se move")
            << int(tcVirtual) << 5 << QList<int>{224, 260, 384, 262, 99, 33, -1, -1, 390, 262, 388} << QList<int>{2, 4}
            << QList<int>{1, 3, 5};
        // R2 and R3 move to slots 1 and 2 (258, 260), so V1.B, V2.B and the R3 alarm follow them.
        // V3.B named R1 and becomes 0. R5 sits after the gap and stays in slot 5, so logged
        // remotes 1, 3, 5 become 2, 5.
        QTest::newRow("remoto 1: a sequência desce, o que está depois da lacuna fica")
            << int(tcRemoto) << 1 << QList<int>{224, 258, 384, 260, 99, 0, 392, 386, 390, 260, 388} << QList<int>{2, 4}
            << QList<int>{2, 5};
        // No reference uses R5, so only its logging flag goes.
        QTest::newRow("remoto depois da lacuna")
            << int(tcRemoto) << 5 << QList<int>{224, 260, 384, 262, 99, 33, 392, 386, 390, 262, 388} << QList<int>{2, 4}
            << QList<int>{1, 3};
        // Every virtual pair becomes -1. The alarms on V2 and VL fall to 0, while the R3 alarm
        // keeps 262.
        QTest::newRow("todos os virtuais")
            << int(tcVirtual) << -1 << QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, 0, 262, 0} << QList<int>{}
            << QList<int>{1, 3, 5};
        // Every remote reference becomes 0 (V1.B, V2.B, V3.B and the R3 alarm). A0 and the virtual
        // references are unchanged.
        QTest::newRow("todos os remotos")
            << int(tcRemoto) << -1 << QList<int>{224, 0, 384, 0, 99, 0, 392, 386, 390, 0, 388} << QList<int>{2, 4}
            << QList<int>{};
    }
    void referenciasAposRemocao() {
        QFETCH(int, tipo);
        QFETCH(int, slot);
        QFETCH(QList<int>, referencias);
        QFETCH(QList<int>, virtuaisRegistrados);
        QFETCH(QList<int>, remotosRegistrados);
        // Works on a copy, so `antes` stays the unmodified fixture.
        const T_configuracao antes = Fixture();
        T_configuracao c = antes;
        if (slot != -2) {
            // The map takes each old slot to its new slot, or to -1 for a removed channel (see
            // removerRemotoFechaALacuna). The removal is handed only its own channel section.
            // AplicarMovimentoCanais then uses the map to bring along references of that type
            // elsewhere in `c`, and the logging flags of that kind.
            T_mapa_slots mapa;
            if (tipo == tcVirtual)
                mapa = slot < 0 ? RemoverTodosCanaisVirtuais(c.CanaisVirtuais)
                                : RemoverCanalVirtual(c.CanaisVirtuais, slot);
            else
                mapa =
                    slot < 0 ? RemoverTodosCanaisRemotos(c.CanaisRemotos) : RemoverCanalRemoto(c.CanaisRemotos, slot);
            AplicarMovimentoCanais(c, TiposCanais(tipo), mapa);
        }
        QCOMPARE(Referencias(c), referencias);
        QCOMPARE(Marcados(c.Registros.CanaisVirtuais), virtuaisRegistrados);
        QCOMPARE(Marcados(c.Registros.CanaisRemotos), remotosRegistrados);

        // Every reference still names the channel it named before, or no channel when that one is gone;
        // none names a channel that moved into its old slot, nor its own channel.
        for (const T_canal_virtual& v : c.CanaisVirtuais.Canais) {
            // A constant holds a value text in Canal2, not a channel name, so it is skipped.
            if (!v.CanalHabilitado || v.Operador == OpConstante) continue;
            for (const auto& [tag, ref] : {std::pair{v.Canal1, v.EndCanal1}, std::pair{v.Canal2, v.EndCanal2}}) {
                // 0 is accepted for an operand whose channel was removed. Otherwise the reference
                // must still resolve to the same tag after the slots shifted.
                QVERIFY(TagReferida(c, ref) == tag || ref == 0);
                QVERIFY(TagReferida(c, ref) != v.Tag);
            }
        }
        for (std::size_t i = 0; i < AlarmesEmUso(c.Alarmes); ++i) {
            const T_alarme& a = c.Alarmes.Alarmes[i];
            // Alarms are checked the same way against the channel name they were given.
            QVERIFY(TagReferida(c, a.Canal) == a.NomeCanal || a.Canal == 0);
        }
    }

    void referenciaDeOutroTipoNaoMuda() {
        // Only virtual references are rewritten. The values below are not virtual channels (a
        // remote channel, 0, and an odd value), so they come back as given.
        const T_mapa_slots mapa = MapaVazio(NumCanaisVirtuais);
        QCOMPARE(SeguirReferencia(260, tcVirtual, mapa), 260);  // a remote channel
        QCOMPARE(SeguirReferencia(0, tcVirtual, mapa), 0);
        QCOMPARE(SeguirReferencia(385, tcVirtual, mapa), 385);  // odd: names no channel
        // An identity map with slot 7 moved to 3. In float form 384 + 2·7 = 398 becomes 384 + 2·3
        // = 390; in index form 96 + 7 = 103 becomes 99.
        T_mapa_slots move = MapaIdentidade(NumCanaisVirtuais);
        move[7] = 3;
        QCOMPARE(SeguirReferencia(384 + 14, tcVirtual, move), 384 + 6);
        QCOMPARE(SeguirReferencia(96 + 7, tcVirtual, move), 96 + 3);
    }

    // --- Remote channels ---

    void canalRemotoCampos_data() {
        // Each row gives the four form texts and the expected refusal: `sinal` is the marker shown
        // and `chave` the help key. Both are empty when the channel is accepted.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("sinal");
        QTest::addColumn<QString>("chave");
        // The device keeps the error value as a signed 16-bit whole number: what it cannot hold as typed
        // is refused, whichever separator the decimals were typed with.
        const QString inteiro = "msgHelpValorErroRemoto";
        // clang-format off
        QTest::newRow("tag vazia") << "" << "1" << "0" << "-1" << "Image51" << "msgHelp13";
        // Addresses 1 to 247 are accepted; 0, 248 and an empty text all get the same refusal.
        QTest::newRow("endereço 0") << "T" << "0" << "0" << "-1" << "Image53" << "msgHelp02";
        QTest::newRow("endereço 248") << "T" << "248" << "0" << "-1" << "Image53" << "msgHelp02";
        QTest::newRow("endereço vazio") << "T" << "" << "0" << "-1" << "Image53" << "msgHelp02";
        QTest::newRow("endereço 1 e 247") << "T" << "247" << "0" << "-1" << "" << "";
        // The register must fit 16 bits unsigned: 65535 passes, while 65536 and a decimal text
        // fail.
        QTest::newRow("registro 65535") << "T" << "1" << "65535" << "-1" << "" << "";
        QTest::newRow("registro 65536") << "T" << "1" << "65536" << "-1" << "Image55" << "msgHelp03";
        QTest::newRow("registro decimal") << "T" << "1" << "2,5" << "-1" << "Image55" << "msgHelp03";
        // An empty error value has its own key, msgHelp05, distinct from the one for an unreadable
        // or out-of-range value.
        QTest::newRow("erro vazio") << "T" << "1" << "0" << "" << "Image54" << "msgHelp05";
        QTest::newRow("erro não é número") << "T" << "1" << "0" << "-" << "Image54" << inteiro;
        QTest::newRow("erro -0.7") << "T" << "1" << "0" << "-0.7" << "Image54" << inteiro;
        QTest::newRow("erro 1,5") << "T" << "1" << "0" << "1,5" << "Image54" << inteiro;
        // A zero decimal part, or a separator with nothing after it, still names a whole number
        // and is accepted.
        QTest::newRow("erro 12.0") << "T" << "1" << "0" << "12.0" << "" << "";
        QTest::newRow("erro -2,") << "T" << "1" << "0" << "-2," << "" << "";
        QTest::newRow("erro 0") << "T" << "1" << "0" << "0" << "" << "";
        // These rows sit on the signed 16-bit bounds: -32768 and 32767 pass, and one beyond either
        // side fails.
        QTest::newRow("erro 32767") << "T" << "1" << "0" << "32767" << "" << "";
        QTest::newRow("erro 32768") << "T" << "1" << "0" << "32768" << "Image54" << inteiro;
        QTest::newRow("erro 40000") << "T" << "1" << "0" << "40000" << "Image54" << inteiro;
        QTest::newRow("erro 99999") << "T" << "1" << "0" << "99999" << "Image54" << inteiro;
        QTest::newRow("erro -32768") << "T" << "1" << "0" << "-32768" << "" << "";
        QTest::newRow("erro -32769") << "T" << "1" << "0" << "-32769" << "Image54" << inteiro;
        // clang-format on
    }
    void canalRemotoCampos() {
        QFETCH(QString, tag);
        QFETCH(QString, endereco);
        QFETCH(QString, registro);
        QFETCH(QString, erro);
        QFETCH(QString, sinal);
        QFETCH(QString, chave);
        const T_resultado_pagina r = VerificarCanalRemoto(FormRemoto(tag, endereco, registro, erro));
        QCOMPARE(r.sinal, sinal);
        QCOMPARE(r.chave, chave);
        // A page is accepted exactly when no marker is set.
        QCOMPARE(r.aceito, sinal.isEmpty());
    }

    void canalRemotoComValorErroInvalido() {
        // A file or a device may bring an error value the register cannot hold: the first listed channel
        // with one is found, a disabled slot is not looked at.
        T_canais_remotos r;
        // Three enabled channels with -32768, the lowest value the register holds, so none is
        // invalid yet.
        for (int s : {0, 1, 2}) {
            r.Canais[std::size_t(s)].CanalHabilitado = true;
            r.Canais[std::size_t(s)].Tag = QString("R%1").arg(s);
            r.Canais[std::size_t(s)].ValorErro = -32768.0f;
        }
        // Slot 3 is disabled, so its 0.5 is not looked at and -1 means none was found.
        r.Canais[3].ValorErro = 0.5f;
        QCOMPARE(CanalRemotoComValorErroInvalido(r), -1);
        // 40000 is out of range. Making slot 1 invalid afterwards moves the result to 1, the first
        // invalid channel in slot order.
        r.Canais[2].ValorErro = 40000.0f;
        QCOMPARE(CanalRemotoComValorErroInvalido(r), 2);
        r.Canais[1].ValorErro = -0.7f;
        QCOMPARE(CanalRemotoComValorErroInvalido(r), 1);
    }

    void canalRemotoArmazenarEMostrar() {
        T_canal_remoto canal;
        T_form_canal_remoto f = FormRemoto("Vazao", "17", "40001", "-1");
        f.comando = 3;
        f.unidade = "m3/h";
        // Parses the texts into the channel and enables it. Form item 3 is stored as ComandoModbus
        // 4, and FormCanalRemoto maps it back to item 3.
        ArmazenarCanalRemoto(f, canal);
        QVERIFY(canal.CanalHabilitado);
        QCOMPARE(canal.ComandoModbus, 4);
        QCOMPARE(canal.Endereco, 17);
        QCOMPARE(canal.RegistradorInicial, 40001);
        QCOMPARE(canal.ValorErro, -1.0f);
        QCOMPARE(canal.NoRegistradores, 1);
        const T_form_canal_remoto mostrado = FormCanalRemoto(canal);
        QCOMPARE(mostrado.valorErro, QString("-1"));
        QCOMPARE(mostrado.comando, 3);
        QCOMPARE(mostrado.unidade, QString("m3/h"));
        // Unreadable texts store the fallbacks; a function outside the list shows no item.
        ArmazenarCanalRemoto(FormRemoto("X", "", "", "?"), canal);
        QCOMPARE((QList<double>{double(canal.Endereco), double(canal.RegistradorInicial), double(canal.ValorErro)}),
                 (QList<double>{1, 0, -1}));
        // 9 has no item in the function list, so the page index is -1.
        canal.ComandoModbus = 9;
        QCOMPARE(FormCanalRemoto(canal).comando, -1);
    }

    void canalRemotoPorTag() {
        T_canais_remotos r;
        for (int s : {0, 2}) {
            r.Canais[std::size_t(s)].CanalHabilitado = true;
            r.Canais[std::size_t(s)].Tag = QString("R%1").arg(s);
        }
        // A disabled slot keeping a tag (a file may) is not the channel.
        r.Canais[1].Tag = "R2";
        // Only enabled slots match, and the match is case-sensitive. Slot 1's stale "R2" is passed
        // over, and "r2" finds nothing.
        QCOMPARE(SlotRemotoComTag(r, "R2"), 2);
        QCOMPARE(SlotRemotoComTag(r, "r2"), -1);
        // The first disabled slot counts as free, whatever it still holds.
        QCOMPARE(PrimeiroSlotRemotoLivre(r), 1);
        for (auto& canal : r.Canais) canal.CanalHabilitado = true;
        QCOMPARE(PrimeiroSlotRemotoLivre(r), -1);
        // The count is shown against 64; the highest slot used in this file is 63.
        QCOMPARE(TextoContagemRemotos(64), QString("64/64"));
    }

    void removerRemotoFechaALacuna() {
        T_canais_remotos r;
        for (int s : {0, 1, 2}) {
            r.Canais[std::size_t(s)].CanalHabilitado = true;
            r.Canais[std::size_t(s)].Tag = QString("R%1").arg(s);
        }
        // Channels a file put after a gap, the last slot included, keep their slots.
        r.Canais[4] = r.Canais[63] = r.Canais[0];
        r.Canais[4].Tag = "Depois";
        r.Canais[63].Tag = "Ultimo";
        // Removing slot 1 shifts only the contiguous run after it. R2 moves into slot 1, slot 2 is
        // emptied, and slots past the gap keep their numbers.
        const T_mapa_slots mapa = RemoverCanalRemoto(r, 1);
        const std::vector<int> linhas = LinhasRemotas(r);
        QCOMPARE(QList<int>(linhas.begin(), linhas.end()), (QList<int>{0, 1, 4, 63}));
        QCOMPARE(r.Canais[1].Tag, QString("R2"));
        QVERIFY(!r.Canais[2].CanalHabilitado);
        QCOMPARE(r.Canais[2].Tag, QString());
        QCOMPARE(r.Canais[2].ComandoModbus, 0);
        // The emptied slot gets an empty tag, ComandoModbus 0 and error value -1.
        QCOMPARE(r.Canais[2].ValorErro, -1.0f);
        // The map keeps 0, marks 1 as gone (-1), moves 2 to 1, and keeps 4 and 63.
        QCOMPARE((QList<int>{mapa[0], mapa[1], mapa[2], mapa[4], mapa[63]}), (QList<int>{0, -1, 1, 4, 63}));
        QCOMPARE(r.Canais[63].Tag, QString("Ultimo"));

        // Remove-all leaves no enabled row. Even a slot never used comes out with ComandoModbus 2
        // and address 1, unlike the 0 left in a slot freed by a single removal.
        RemoverTodosCanaisRemotos(r);
        QVERIFY(LinhasRemotas(r).empty());
        QCOMPARE(r.Canais[5].ComandoModbus, 2);
        QCOMPARE(r.Canais[5].Endereco, 1);
    }

    void configRemotos_data() {
        // The four texts in order: scan interval, retries, longest response time, shortest time
        // between commands.
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("sinal");
        // The minimum and maximum rows bound what is accepted: interval 1 to 18000, retries up to
        // 10, response 2 to 10000, between commands 1 to 5000. Each refused row breaks one field
        // and gets that field's marker.
        QTest::newRow("mínimos") << QStringList{"1", "1", "2", "1"} << "";
        QTest::newRow("máximos") << QStringList{"18000", "10", "10000", "5000"} << "";
        QTest::newRow("intervalo 0") << QStringList{"0", "1", "2", "1"} << "Image57";
        QTest::newRow("intervalo 18001") << QStringList{"18001", "1", "2", "1"} << "Image57";
        QTest::newRow("tentativas 11") << QStringList{"10", "11", "2", "1"} << "Image58";
        QTest::newRow("resposta 1") << QStringList{"10", "3", "1", "1"} << "Image59";
        QTest::newRow("resposta 10001") << QStringList{"10", "3", "10001", "1"} << "Image59";
        QTest::newRow("entre comandos 5001") << QStringList{"10", "3", "500", "5001"} << "Image60";
        QTest::newRow("entre comandos vazio") << QStringList{"10", "3", "500", ""} << "Image60";
    }
    void configRemotos() {
        QFETCH(QStringList, textos);
        QFETCH(QString, sinal);
        const T_form_config_remotos f{textos[0], textos[1], textos[2], textos[3]};
        T_canais_remotos r;
        // With both flags false the fields are checked. An accepted page is stored and then read
        // back through FormConfigRemotos.
        const T_resultado_pagina res = AvancarCanaisRemotos(f, false, false, r);
        QCOMPARE(res.sinal, sinal);
        if (sinal.isEmpty())
            QCOMPARE(FormConfigRemotos(r).intervalo, textos[0]);
        else
            QCOMPARE(r.IntervaloVarredura, 0);  // nothing stored on a refusal
    }

    void configRemotosGatewayEArmazenar() {
        T_canais_remotos r;
        const T_form_config_remotos invalido{"0", "0", "0", "0"};
        // All four texts are invalid, yet with the second argument false and the third true the
        // refusal is msgHelp08 with Image80, not the interval's Image57.
        QCOMPARE(AvancarCanaisRemotos(invalido, false, true, r).chave, QString("msgHelp08"));
        QCOMPARE(AvancarCanaisRemotos(invalido, false, true, r).sinal, QString("Image80"));
        // A gateway needs no channel, and then nothing is tested or stored.
        QVERIFY(AvancarCanaisRemotos(invalido, true, true, r).aceito);
        QCOMPARE(r.Retentativas, 0);
        // With the second argument true and the third false, the fields are checked, so interval 0
        // gives Image57.
        QCOMPARE(AvancarCanaisRemotos(invalido, true, false, r).sinal, QString("Image57"));

        // The commit: empty texts store the fallbacks, unreadable ones keep the section's.
        r.TempoMinEntreComandos = 77;
        // The empty texts store 20, 1 and 1. The unreadable "x" leaves the 77 set above.
        ArmazenarConfigRemotos({"", "", "", "x"}, r);
        QCOMPARE((QList<int>{r.IntervaloVarredura, r.Retentativas, r.TempoMaxResposta, r.TempoMinEntreComandos}),
                 (QList<int>{20, 1, 1, 77}));
    }

    // --- Virtual channels ---

    void operadoresEDescricao_data() {
        // Operator codes as stored. `texto` is the operator's list text and `descricao` the row
        // text built from the operand names.
        QTest::addColumn<int>("operador");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("descricao");
        // clang-format off
        QTest::newRow("constante") << 1 << "=" << "12,5";
        QTest::newRow("soma") << 2 << "+" << "A + B";
        QTest::newRow("potência") << 12 << "Potenciação" << "A Potenciação B";
        QTest::newRow("raiz") << 11 << "Raiz Quadrada" << "Raiz Quadrada de: A";
        QTest::newRow("contagem") << 13 << "Contagem" << "A : Contador";
        // Codes outside the list (14 and 0) give an empty operator text, leaving two spaces
        // between the operands.
        QTest::newRow("fora da lista") << 14 << "" << "A  B";
        QTest::newRow("zero") << 0 << "" << "A  B";
        // clang-format on
    }
    void operadoresEDescricao() {
        QFETCH(int, operador);
        QFETCH(QString, texto);
        QFETCH(QString, descricao);
        QCOMPARE(OperadorParaTexto(operador), texto);
        T_canal_virtual v;
        v.Operador = operador;
        v.Canal1 = "A";
        v.Canal2 = operador == OpConstante ? "12,5" : "B";
        QCOMPARE(DescricaoCanalVirtual(v, "Raiz Quadrada de: ", " : Contador"), descricao);
    }

    void camposVirtual_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("canal1");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<int>("modoB");  // 0 channel, 1 disabled channel (square root), 2 constant, 3 none
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("casas");  // the channel's decimals
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("sinal");
        // clang-format off
        QTest::newRow("tag vazia") << "" << "A0" << "-1" << 0 << "R1" << 0 << "msgHelp14" << "Image75";
        QTest::newRow("sem operando A") << "V" << "" << "-1" << 0 << "R1" << 0 << "msgHelp15" << "Image82";
        QTest::newRow("erro vazio") << "V" << "A0" << "" << 0 << "R1" << 0 << "msgHelp05" << "Image81";
        QTest::newRow("sem operando B") << "V" << "A0" << "-1" << 0 << "" << 0 << "msgHelp15" << "Image76";
        // When operand B is not visible (square root, count), its empty text is not checked.
        QTest::newRow("raiz não pede B") << "V" << "A0" << "-1" << 1 << "" << 0 << "" << "";
        QTest::newRow("contagem não pede B") << "V" << "D0" << "-1" << 3 << "" << 0 << "" << "";
        // A constant must lie within -99999 to 99999 and must not be empty.
        QTest::newRow("constante 100000") << "V" << "c" << "-1" << 2 << "100000" << 0 << "msgHelp05" << "Image76";
        QTest::newRow("constante -99999") << "V" << "c" << "-1" << 2 << "-99999" << 0 << "" << "";
        QTest::newRow("constante 99999") << "V" << "c" << "-1" << 2 << "99999" << 0 << "" << "";
        QTest::newRow("constante com ponto") << "V" << "c" << "-1" << 2 << "2.5" << 1 << "" << "";
        QTest::newRow("constante vazia") << "V" << "c" << "-1" << 2 << "" << 0 << "msgHelp05" << "Image76";
        // A constant may carry at most as many decimals as the channel shows. Trailing zeros don't
        // count (12,50 passes with one decimal), and either separator is read.
        QTest::newRow("12.5 sem casas") << "V" << "c" << "-1" << 2 << "12.5" << 0 << "msgHelpCasasDecimais" << "Image76";
        QTest::newRow("12,5 com uma casa") << "V" << "c" << "-1" << 2 << "12,5" << 1 << "" << "";
        QTest::newRow("12,50 com uma casa") << "V" << "c" << "-1" << 2 << "12,50" << 1 << "" << "";
        QTest::newRow("0.1 com uma casa") << "V" << "c" << "-1" << 2 << "0.1" << 1 << "" << "";
        QTest::newRow("-0,15 com uma casa") << "V" << "c" << "-1" << 2 << "-0,15" << 1 << "msgHelpCasasDecimais" << "Image76";
        QTest::newRow("1234,123456 com seis") << "V" << "c" << "-1" << 2 << "1234,123456" << 6 << "" << "";
        // clang-format on
    }
    void camposVirtual() {
        QFETCH(QString, tag);
        QFETCH(QString, canal1);
        QFETCH(QString, erro);
        QFETCH(int, modoB);
        QFETCH(QString, b);
        QFETCH(int, casas);
        QFETCH(QString, chave);
        QFETCH(QString, sinal);
        T_form_canal_virtual f;
        f.casasDecimais = casas;
        f.tag = tag;
        f.canal1 = canal1;
        // The operator item stays fixed; these rows vary only the visibility flags and texts.
        f.operador = 1;
        f.valorErro = erro;
        f.canal2Visivel = modoB <= 1;
        f.canal2Habilitado = modoB == 0;
        f.constanteVisivel = modoB == 2;
        (modoB == 2 ? f.constante : f.canal2) = b;
        const T_resultado_pagina r = VerificarCamposCanalVirtual(f);
        QCOMPARE(r.chave, chave);
        QCOMPARE(r.sinal, sinal);
    }

    void armazenarVirtual() {
        T_configuracao c = Fixture();
        const T_mapa_tipos tipos = MapaTiposCanais(c);
        T_form_canal_virtual f;
        f.tag = "Conv";
        f.canal1 = "A0";
        // The form holds the list index, one below the stored operator code.
        f.operador = OpInt32ParaFloat - 1;
        f.canal2 = "V1";
        f.casasDecimais = 2;
        float erro = 0;
        // Reports whether the text reads as a number; "abc" does not.
        QVERIFY(LerValorErroVirtual("2.5", erro));
        QVERIFY(!LerValorErroVirtual("abc", erro));
        // Stores into the first free virtual slot and returns its index. The fixture fills 0 to 5,
        // so this call gets 6 and the next ones get 7, 8 and 9.
        QCOMPARE(ArmazenarCanalVirtual(c, f, 2.5f, "Valor Constante", tipos), 6);
        const T_canal_virtual& v = c.CanaisVirtuais.Canais[6];
        // The conversion names its operands by index.
        QCOMPARE((QList<int>{v.TipoCanal1, v.EndCanal1, v.TipoCanal2, v.EndCanal2}),
                 (QList<int>{tcAnalogico, 3, tcVirtual, 97}));
        QCOMPARE(v.ValorErro, 2.5f);
        QCOMPARE(v.CasasDecimais, 2);

        // A constant keeps its text as typed and writes no reference.
        f.tag = "K";
        f.canal1 = "Valor Constante";
        f.operador = 0;
        f.constante = "3.5";
        // A constant with operator item 0. Canal2 keeps "3.5" with its point, not converted.
        QCOMPARE(ArmazenarCanalVirtual(c, f, -1, "Valor Constante", tipos), 7);
        QCOMPARE(c.CanaisVirtuais.Canais[7].Canal2, QString("3.5"));
        QCOMPARE(c.CanaisVirtuais.Canais[7].EndCanal1, 0);
        // The count writes operand A only; an empty operand B names no channel.
        f.tag = "N";
        f.canal1 = "R0";
        f.operador = OpContagem - 1;
        f.canal2 = "V1";
        // R0 resolves to 256 in float form. The operand B text "V1" is dropped on store.
        QCOMPARE(ArmazenarCanalVirtual(c, f, -1, "Valor Constante", tipos), 8);
        QCOMPARE(c.CanaisVirtuais.Canais[8].EndCanal1, 256);
        QCOMPARE(c.CanaisVirtuais.Canais[8].Canal2, QString());
        // Square root: operand B stays empty, and names no channel although slots without a tag exist.
        f.tag = "Raiz";
        f.canal1 = "A0";
        f.operador = OpRaizQuadrada - 1;
        f.canal2 = "";
        // The empty operand B is not matched against the empty tags of unused slots from 10 on, so
        // its reference is 0.
        QCOMPARE(ArmazenarCanalVirtual(c, f, -1, "Valor Constante", tipos), 9);
        QCOMPARE(c.CanaisVirtuais.Canais[9].EndCanal2, 0);
    }

    void dependenciaEInexistentes() {
        T_configuracao c = Fixture();
        // Only operands of enabled virtual channels count: V2 is operand A of V3, and V0 is
        // operand A of V2.
        QVERIFY(VerificarCanalVirtualEmUso(c.CanaisVirtuais, "V2"));
        QVERIFY(VerificarCanalVirtualEmUso(c.CanaisVirtuais, "V0"));
        // Used only by an alarm or logged: free to go.
        QVERIFY(!VerificarCanalVirtualEmUso(c.CanaisVirtuais, "VL"));
        QVERIFY(!VerificarCanalVirtualEmUso(c.CanaisVirtuais, "V4"));
        // A slot without a channel uses nothing, whatever it still holds.
        c.CanaisVirtuais.Canais[20].Canal1 = "VL";
        c.CanaisVirtuais.Canais[20].Operador = OpSoma;
        // Slot 20 is disabled, so its stale VL operand does not count.
        QVERIFY(!VerificarCanalVirtualEmUso(c.CanaisVirtuais, "VL"));

        // In master mode every operand exists.
        QVERIFY(OperandosInexistentes(c).isEmpty());
        // Remote channels exist only while the port is master.
        c.InterfaceSerial.Modo = 2;
        QCOMPARE(OperandosInexistentes(c), (QStringList{"R2", "R3", "R1"}));
        // Duplicates are merged and the tags sorted, each followed by " ;".
        QCOMPARE(ListarTagsInexistentes({"R3", "R1", "R3"}), QString("R1 ;R3 ;"));
    }

    void removerVirtualLinhaDoMeio() {
        // Row 2 out of 4: rows 3 and 4 become 2 and 3, each with its logging flag.
        T_configuracao c;
        // Four constant channels C0 to C3 fill slots 0 to 3, each with value "1".
        for (int s = 0; s < 4; ++s) Virtual(c, s, QString("C%1").arg(s), OpConstante, "", "1");
        c.Registros.CanaisVirtuais[2] = c.Registros.CanaisVirtuais[3] = c.Registros.CanaisVirtuais[1] = true;
        c.CanaisVirtuais.Canais[1].CasasDecimais = 4;
        // The logging flags live outside the virtual section, so only AplicarMovimentoCanais moves
        // them.
        const T_mapa_slots mapa = RemoverCanalVirtual(c.CanaisVirtuais, 1);
        AplicarMovimentoCanais(c, tcVirtual, mapa);
        QCOMPARE(c.CanaisVirtuais.Canais[1].Tag, QString("C2"));
        QCOMPARE(c.CanaisVirtuais.Canais[2].Tag, QString("C3"));
        QVERIFY(!c.CanaisVirtuais.Canais[3].CanalHabilitado);
        // The flag of slot 1 is dropped with its channel, and the flags of 2 and 3 move to 1 and
        // 2.
        QCOMPARE(Marcados(c.Registros.CanaisVirtuais), (QList<int>{1, 2}));
        // The last channel: emptied in place, its other fields kept.
        RemoverCanalVirtual(c.CanaisVirtuais, 2);
        QCOMPARE(c.CanaisVirtuais.Canais[2].Operador, 0);
        QCOMPARE(c.CanaisVirtuais.Canais[2].ValorErro, -1.0f);
        QCOMPARE(c.CanaisVirtuais.Canais[2].Canal2, QString());
        // LinhasVirtuais lists the enabled slots in order.
        const std::vector<int> linhas = LinhasVirtuais(c.CanaisVirtuais);
        QCOMPARE(QList<int>(linhas.begin(), linhas.end()), (QList<int>{0, 1}));
    }

    void constanteMostrada_data() {
        QTest::addColumn<QString>("constante");
        QTest::addColumn<QString>("mostrada");
        // A number is shown with a decimal comma whichever separator was typed. Text that is not a
        // single number is shown as stored.
        QTest::newRow("point") << "12.5"
                               << "12,5";
        QTest::newRow("comma") << "12,5"
                               << "12,5";
        QTest::newRow("negative, two decimals") << "-0.25"
                                                << "-0,25";
        QTest::newRow("whole") << "100"
                               << "100";
        QTest::newRow("two points: no number") << "1.2.3"
                                               << "1.2.3";
        QTest::newRow("a word") << "abc"
                                << "abc";
        QTest::newRow("empty") << ""
                               << "";
    }
    void constanteMostrada() {
        QFETCH(QString, constante);
        QFETCH(QString, mostrada);
        // The same text appears in the row description and in the page's display of the constant.
        QCOMPARE(TextoConstanteVirtual(constante), mostrada);
        T_canal_virtual v;
        v.Operador = OpConstante;
        v.Canal2 = constante;
        QCOMPARE(DescricaoCanalVirtual(v, "Raiz Quadrada de: ", " : Contador"), mostrada);
        QCOMPARE(ExibicaoCanalVirtual(v).constante2, mostrada);
    }

    void exibicaoVirtual() {
        T_canal_virtual v;
        v.Operador = 14;  // a damaged file
        v.ValorErro = -1.5f;
        v.CasasDecimais = 3;
        T_exibicao_canal_virtual e = ExibicaoCanalVirtual(v);
        // An operator outside the list shows no item (-1).
        QCOMPARE(e.operador, -1);
        // The error value is shown with a comma, and the decimals as text.
        QCOMPARE(e.valorErro, QString("-1,5"));
        QCOMPARE(e.casasDecimais, QString("3"));
        v.Operador = OpContagem;
        e = ExibicaoCanalVirtual(v);
        QVERIFY(e.contagem && !e.constante);
        // The count operator shows as item 12, matching the OpContagem - 1 the form uses when
        // storing, with the count flag set and the constant flag clear.
        QCOMPARE(e.operador, 12);
    }

    // --- Alarms ---

    void condicoes() {
        // Codes 1 to 6 name conditions. 0 and 7 lie outside and give empty text.
        QCOMPARE((QStringList{CondicaoParaTexto(1), CondicaoParaTexto(4), CondicaoParaTexto(6)}),
                 (QStringList{">", "<=", "!="}));
        QVERIFY(CondicaoParaTexto(0).isEmpty() && CondicaoParaTexto(7).isEmpty());
        // Alarm values are shown with three decimals and a comma, and the count is shown against
        // 32.
        QCOMPARE(TextoValorAlarme(12.5f), QString("12,500"));
        QCOMPARE(TextoContagemAlarmes(3), QString("3/32"));
    }

    void numeracaoAposRemocao() {
        T_configuracao c = Fixture();
        // Starts with no alarms, so the three below take entries 0 to 2.
        RemoverTodosAlarmes(c.Alarmes);
        const T_mapa_tipos tipos = MapaTiposCanais(c);
        int i = 0;
        for (const char* canal : {"A0", "R1", "V2"}) {
            T_form_alarme f = FormAlarme(canal, 1, "1");
            // Only the third alarm ticks relay box 1, which is stored as EventoRele2.
            f.reles[1] = i == 2;
            // AdicionarAlarme returns the index of the entry it used.
            QCOMPARE(AdicionarAlarme(c, f, 1.0f, 0.5f, tipos), i++);
        }
        QCOMPARE(c.Alarmes.Alarmes[2].Tag, QString("Alarm: 3"));
        // V2 sits in virtual slot 3: 384 + 2·3 = 390.
        QCOMPARE(c.Alarmes.Alarmes[2].Canal, int16_t(390));
        QCOMPARE(c.Alarmes.Alarmes[2].TipoCanal, tcVirtual);
        // Removing entry 1 shifts entry 2 down and renumbers the tags from 1, so the V2 alarm
        // becomes "Alarm: 2" and keeps its event.
        QVERIFY(RemoverAlarme(c.Alarmes, 1));
        QCOMPARE(c.Alarmes.NoAlarmesConfigurados, 2);
        QCOMPARE(c.Alarmes.Alarmes[0].Tag, QString("Alarm: 1"));
        QCOMPARE(c.Alarmes.Alarmes[1].Tag, QString("Alarm: 2"));
        QCOMPARE(c.Alarmes.Alarmes[1].NomeCanal, QString("V2"));
        QCOMPARE(c.Alarmes.Alarmes[1].EventoAssociado, int16_t(EventoRele2));
        // The freed last entry is blanked.
        QVERIFY(c.Alarmes.Alarmes[2].Tag.isEmpty() && c.Alarmes.Alarmes[2].NomeCanal.isEmpty());
        // With two alarms in use, index 2 is past the end and is refused.
        QVERIFY(!RemoverAlarme(c.Alarmes, 2));
        QVERIFY(RemoverAlarme(c.Alarmes, 1));
        QVERIFY(RemoverAlarme(c.Alarmes, 0));
        QCOMPARE(c.Alarmes.NoAlarmesConfigurados, 0);
        QVERIFY(c.Alarmes.Alarmes[0].Tag.isEmpty());
    }

    void contagemDeArquivoLimitada() {
        T_configuracao c;
        // A count above the 32 entries, as a file may hold, so adding refuses with -1.
        c.Alarmes.NoAlarmesConfigurados = 40;
        QCOMPARE(AdicionarAlarme(c, FormAlarme("A", 0, "1"), 1, 0, {}), -1);
        // Removal treats the count as 32, so removing the last entry leaves 31. Index 31 is then
        // past the end for ModificarAlarme.
        QVERIFY(RemoverAlarme(c.Alarmes, 31));
        QCOMPARE(c.Alarmes.NoAlarmesConfigurados, 31);
        QVERIFY(!ModificarAlarme(c, 31, FormAlarme("A", 0, "1"), 1, 0, {}));
        // A negative count is taken as no alarms, leaving nothing to remove or check.
        c.Alarmes.NoAlarmesConfigurados = -3;
        QVERIFY(!RemoverAlarme(c.Alarmes, 0));
        QVERIFY(CanaisAlarmeInexistentes(c).isEmpty());
    }

    void camposAlarme_data() {
        QTest::addColumn<QString>("canal");
        QTest::addColumn<int>("condicao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("histerese");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("sinal");
        // clang-format off
        QTest::newRow("sem canal") << "" << 0 << "1" << "0" << "msgHelp21" << "Image63";
        QTest::newRow("sem condição") << "A0" << -1 << "1" << "0" << "msgHelp22" << "Image64";
        QTest::newRow("setpoint vazio") << "A0" << 0 << "" << "0" << "msgHelp23" << "Image68";
        QTest::newRow("setpoint ilegível") << "A0" << 0 << "-" << "0" << "msgHelp23" << "Image68";
        QTest::newRow("histerese vazia") << "A0" << 0 << "1" << "" << "msgHelp24" << "Image69";
        QTest::newRow("histerese ilegível") << "A0" << 0 << "1" << "1,2,3" << "msgHelp24" << "Image69";
        // Setpoint and hysteresis may each use either separator.
        QTest::newRow("com ponto") << "A0" << 0 << "1.5" << "0,25" << "" << "";
        // clang-format on
    }
    void camposAlarme() {
        QFETCH(QString, canal);
        QFETCH(int, condicao);
        QFETCH(QString, valor);
        QFETCH(QString, histerese);
        QFETCH(QString, chave);
        QFETCH(QString, sinal);
        T_form_alarme f = FormAlarme(canal, condicao, valor);
        f.histerese = histerese;
        // Preset to -7, so the comparison below shows that both outputs were written on
        // acceptance.
        float v = -7, h = -7;
        const T_resultado_pagina r = VerificarCamposAlarme(f, v, h);
        QCOMPARE(r.chave, chave);
        QCOMPARE(r.sinal, sinal);
        if (r.aceito) QCOMPARE((QList<float>{v, h}), (QList<float>{1.5f, 0.25f}));
    }

    void condicaoDuplicada_data() {
        QTest::addColumn<QString>("canal");
        QTest::addColumn<int>("condicao");
        QTest::addColumn<float>("valor");
        QTest::addColumn<int>("ignorar");
        QTest::addColumn<bool>("duplicada");
        // The form condition is one below the stored code: form 0 matches the alarm stored with 1,
        // and form 1 the one stored with 2.
        QTest::newRow("igual 0,5") << "A0" << 0 << 0.5f << -1 << true;
        // The second alarm's setpoint comes from the parser reading "0,1". Comparing with 0.1f
        // therefore finds equal values, even though 0.1 has no exact binary form.
        QTest::newRow("igual 0,1 (sem forma exata)") << "A0" << 1 << 0.1f << -1 << true;
        QTest::newRow("outro setpoint") << "A0" << 0 << 0.6f << -1 << false;
        QTest::newRow("outra condição") << "A0" << 2 << 0.5f << -1 << false;
        QTest::newRow("outro canal") << "R1" << 0 << 0.5f << -1 << false;
        // Leaving out entry 0, as when modifying it, removes the only match.
        QTest::newRow("modificar o próprio") << "A0" << 0 << 0.5f << 0 << false;
    }
    void condicaoDuplicada() {
        QFETCH(QString, canal);
        QFETCH(int, condicao);
        QFETCH(float, valor);
        QFETCH(int, ignorar);
        QFETCH(bool, duplicada);
        T_configuracao c = Fixture();
        RemoverTodosAlarmes(c.Alarmes);
        // Entry 0: A0, stored condition 1, setpoint 0.5.
        Alarme(c, "A0", 1, 0.5f);
        float lido = 0, histerese = 0;
        // The setpoint is read from text the way the page reads it, then stored as entry 1 with
        // stored condition 2.
        T_form_alarme f = FormAlarme("A0", 1, "0,1");
        QVERIFY(VerificarCamposAlarme(f, lido, histerese).aceito);
        Alarme(c, "A0", 2, lido);
        QCOMPARE(VerificarCondicaoDuplicada(FormAlarme(canal, condicao, ""), valor, c.Alarmes, ignorar), duplicada);
    }

    void exclusividadeRegistros_data() {
        QTest::addColumn<int>("outro");  // the logging bits another alarm in use has
        QTest::addColumn<int>("caixa");  // 0 start, 1 stop, 2 while
        QTest::addColumn<QString>("sinal");
        // Start conflicts with another alarm's start or while, and stop with another's stop or
        // while. While conflicts with another's start or stop. A start next to another's stop
        // passes, as does a while next to a relay-only alarm.
        QTest::newRow("segundo início") << int(EventoIniciarRegistro) << 0 << "Image62";
        QTest::newRow("início com um enquanto") << int(EventoRegistrarDuranteAlarme) << 0 << "Image62";
        QTest::newRow("início com um fim") << int(EventoFinalizarRegistro) << 0 << "";
        QTest::newRow("segundo fim") << int(EventoFinalizarRegistro) << 1 << "Image78";
        QTest::newRow("fim com um enquanto") << int(EventoRegistrarDuranteAlarme) << 1 << "Image78";
        QTest::newRow("enquanto com um início") << int(EventoIniciarRegistro) << 2 << "Image79";
        QTest::newRow("enquanto com um fim") << int(EventoFinalizarRegistro) << 2 << "Image79";
        QTest::newRow("enquanto sem outros") << int(EventoRele1) << 2 << "";
    }
    void exclusividadeRegistros() {
        QFETCH(int, outro);
        QFETCH(int, caixa);
        QFETCH(QString, sinal);
        T_configuracao c = Fixture();
        RemoverTodosAlarmes(c.Alarmes);
        Alarme(c, "A0", 1, 1, int16_t(outro));
        T_form_alarme f = FormAlarme("R1", 1, "1");
        (caixa == 0 ? f.inicio : caixa == 1 ? f.fim : f.enquanto) = true;
        // -1 leaves no entry out, as when adding.
        const T_resultado_pagina r = VerificarRegistrosAlarme(f, c.Alarmes, -1);
        QCOMPARE(r.sinal, sinal);
        if (!sinal.isEmpty()) QCOMPARE(r.chave, QString("msgAlarmesAvisoReg"));
        // The alarm itself, when modified, is left out; entries past those in use do not count.
        QVERIFY(VerificarRegistrosAlarme(f, c.Alarmes, 0).aceito);
        // With the count at 0, the entry on A0 is past those in use and is not counted.
        c.Alarmes.NoAlarmesConfigurados = 0;
        QVERIFY(VerificarRegistrosAlarme(f, c.Alarmes, -1).aceito);
    }

    void regrasDasCaixasDeRegistro() {
        T_caixas_registro c;
        c.inicio = true;
        // With start ticked, the while box is disabled.
        RegraInicioRegistros(c);
        QVERIFY(!c.enquantoHabilitado);
        c.fim = true;
        // Ticking stop while start is ticked clears start, so one alarm holds only one of the two;
        // while stays disabled.
        RegraFimRegistros(c);
        QVERIFY(!c.inicio && c.fim && !c.enquantoHabilitado);
        c.fim = false;
        // With neither ticked, while is enabled again.
        RegraFimRegistros(c);
        QVERIFY(c.enquantoHabilitado);
        c.inicio = true;
        RegraInicioRegistros(c);
        c.enquanto = true;
        // While clears and disables both start and stop. Unticking it below enables both again.
        RegraEnquantoRegistros(c);
        QVERIFY(!c.inicio && !c.fim && !c.inicioHabilitado && !c.fimHabilitado);
        c.enquanto = false;
        RegraEnquantoRegistros(c);
        QVERIFY(c.inicioHabilitado && c.fimHabilitado);
    }

    void mostrarAlarme() {
        T_configuracao c = Fixture();
        RemoverTodosAlarmes(c.Alarmes);
        // Entry 0 on A0 with start logging, e-mail, trap and digital output 2. The recipient mask
        // 0b101 ticks e-mail boxes 0 and 2.
        Alarme(c, "A0", 2, 1.25f,
               int16_t(EventoIniciarRegistro | EventoEmail | EventoTrapSNMP | EventoSaidaDigital(2)));
        c.Alarmes.Alarmes[0].EmailsDestino = 0b101;
        // Entry 1 on R1 with stop logging and relay 1.
        Alarme(c, "R1", 1, 0, int16_t(EventoFinalizarRegistro | EventoRele1));
        T_visibilidade_alarmes v;
        v.email = v.traps = true;
        T_caixas_registro caixas;
        // Reads entry 0 into a form and sets the logging boxes from all alarms in use.
        T_form_alarme f = FormAlarme(c.Alarmes, 0, v, caixas);
        QCOMPARE(f.canal, QString("A0"));
        // Stored condition 2 is form item 1.
        QCOMPARE(f.condicao, 1);
        QCOMPARE(f.valorReferencia, QString("1,250"));
        QVERIFY(f.emails[0] && !f.emails[1] && f.emails[2] && f.trap && f.digitais[2] && !f.reles[0]);
        // Its own start box ticked and open; the stop box belongs to alarm 2; nothing else logs while active.
        QVERIFY(caixas.inicio && caixas.inicioHabilitado);
        QVERIFY(!caixas.fim && !caixas.fimHabilitado);
        QVERIFY(!caixas.enquanto && !caixas.enquantoHabilitado);
        // Tabs not offered: their boxes stay unticked.
        f = FormAlarme(c.Alarmes, 0, T_visibilidade_alarmes{}, caixas);
        QVERIFY(!f.emails[0] && !f.trap);
        // Entry 1 has its stop box ticked and open, while entry 0 holds the start box closed.
        // Relay 1 is reles[0].
        f = FormAlarme(c.Alarmes, 1, v, caixas);
        QVERIFY(caixas.fim && caixas.fimHabilitado && !caixas.inicio && !caixas.inicioHabilitado && f.reles[0]);

        // What the editor stores: bit 10 exactly with a recipient.
        T_form_alarme novo = FormAlarme("A0", 0, "1");
        novo.trap = true;
        QCOMPARE(EventoAlarme(novo), int16_t(EventoTrapSNMP));
        novo.emails[9] = true;
        // E-mail box 9 is bit 1 << 9.
        QCOMPARE(EmailsAlarme(novo), int16_t(0x200));
        QCOMPARE(EventoAlarme(novo), int16_t(EventoTrapSNMP | EventoEmail));
    }

    void visibilidade_data() {
        QTest::addColumn<bool>("desligados");
        QTest::addColumn<bool>("smtp");
        QTest::addColumn<int>("destinatarios");
        QTest::addColumn<bool>("snmp");
        QTest::addColumn<bool>("traps");
        QTest::addColumn<bool>("abaEmail");
        QTest::addColumn<bool>("abaTraps");
        // The e-mail tab needs SMTP on, services not all off and at least one recipient. The traps
        // tab needs both SNMP and trap sending on, with services not all off.
        QTest::newRow("smtp com três") << false << true << 3 << true << true << true << true;
        QTest::newRow("smtp sem destinatários") << false << true << 0 << true << false << false << false;
        QTest::newRow("smtp desligado") << false << false << 3 << false << true << false << false;
        QTest::newRow("serviços desligados") << true << true << 3 << true << true << false << false;
        // With eleven recipients the tab is offered and the list is capped at 10.
        QTest::newRow("onze destinatários") << false << true << 11 << true << true << true << true;
    }
    void visibilidade() {
        QFETCH(bool, desligados);
        QFETCH(bool, smtp);
        QFETCH(int, destinatarios);
        QFETCH(bool, snmp);
        QFETCH(bool, traps);
        QFETCH(bool, abaEmail);
        QFETCH(bool, abaTraps);
        T_interf_ethernet e;
        e.DesabilitarTodosServicos = desligados;
        e.HabilitarSMTP = smtp;
        for (int i = 0; i < destinatarios; ++i) e.Destinatarios << QString("a%1@b.c").arg(i);
        e.HabilitarSNMP = snmp;
        e.HabilitarEnvioTraps = traps;
        T_canais_digitais d;
        // Digital boxes are offered only for outputs under internal control. Relay 0 is left as
        // constructed and is not offered.
        d.Canais[0].ControleInterno = true;                            // output driven by alarms
        d.Canais[1].ModoEntrada = d.Canais[1].ControleInterno = true;  // an input
        d.Canais[2].ControleInterno = false;                           // driven by Modbus
        d.Reles[1].ControleInterno = true;
        const T_visibilidade_alarmes v = VisibilidadeAlarmes(e, d);
        QCOMPARE(v.email, abaEmail);
        QCOMPARE(v.traps, abaTraps);
        // The recipient list is filled only when the e-mail tab is offered.
        QCOMPARE(int(v.destinatarios.size()), abaEmail ? std::min(destinatarios, 10) : 0);
        QCOMPARE((QList<bool>{v.digitais[0], v.digitais[1], v.digitais[2], v.reles[0], v.reles[1]}),
                 (QList<bool>{true, false, false, false, true}));
    }
};

// QTEST_MAIN builds the test entry point. The .moc include follows because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TstRegrasCanais)
#include "tst_regrascanaisexternos.moc"
