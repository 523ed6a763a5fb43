// Every field of every section, from the sections' own tables: one field at a time set to a value no new
// configuration has, the configuration written to a file and read back into a new one. The field must
// come back, and the records' comparison must see it (a row missing from the writer, the reader or the
// comparison shows here as that field's case).
#include "common/Ambienteteste.h"
#include "common/Camposconfiguracao.h"

#include "config/Camposarquivo.h"
#include "config/Gerenciadorconfiguracao.h"
#include "core/Espera.h"

#include <QtTest>

#include <functional>

namespace {

// A value of the member's kind that differs from `atual` and that every screen and file keeps as it is.
template <typename M>
M OutroValor(const M& atual) {
    if constexpr (std::is_same_v<M, QString>)
        return atual == "v1" ? QStringLiteral("v2") : QStringLiteral("v1");
    else if constexpr (std::is_same_v<M, bool>)
        return !atual;
    else if constexpr (std::is_same_v<M, TiposCanais>)
        return atual == tcVirtual ? tcRemoto : tcVirtual;
    else if constexpr (std::is_same_v<M, double>)
        return atual == 1.25 ? 2.5 : 1.25;
    else
        return static_cast<M>(atual == M(7) ? 5 : 7);
}

struct Caso {
    QString nome;
    std::function<void(T_configuracao&)> alterar;
    std::function<bool(const T_configuracao&, const T_configuracao&)> igual;
};

// One case per value row of `tabela`, the record reached in a configuration through `registro`.
template <typename R, typename Tabela>
void AdicionarCasos(QList<Caso>& casos, const QString& secao, const Tabela& tabela,
                    std::function<R&(T_configuracao&)> registro) {
    const auto adicionar = [&]<typename Campo>(const Campo& campo) {
        if constexpr (!std::is_same_v<Campo, TListaArquivo<R>>) {
            const auto membro = campo.membro;
            casos.append({secao + "." + QString::fromLatin1(campo.elemento),
                          [=](T_configuracao& c) {
                              auto& valor = registro(c).*membro;
                              valor = OutroValor(valor);
                          },
                          [=](const T_configuracao& a, const T_configuracao& b) {
                              auto& ra = registro(const_cast<T_configuracao&>(a));
                              auto& rb = registro(const_cast<T_configuracao&>(b));
                              return ra.*membro == rb.*membro;
                          }});
        }
    };
    std::apply([&](const auto&... campo) { (adicionar(campo), ...); }, tabela);
}

QList<Caso> Casos() {
    namespace T = CamposArquivo;
    using C = T_configuracao;
    QList<Caso> casos;
    // Channel tables: the last entry, so a writer or reader that stops short is caught.
    AdicionarCasos<T_config_gerais>(
        casos, "ConfigGerais", T::ConfigGerais, [](C & c) -> auto& { return c.ConfigGerais; });
    AdicionarCasos<T_interf_serial>(
        casos, "InterfaceSerial", T::InterfaceSerial, [](C & c) -> auto& { return c.InterfaceSerial; });
    AdicionarCasos<T_interf_ethernet>(
        casos, "InterfaceEthernet", T::InterfaceEthernet, [](C & c) -> auto& { return c.InterfaceEthernet; });
    AdicionarCasos<T_canais_analogicos>(
        casos, "CanaisAnalogicos", T::CanaisAnalogicos, [](C & c) -> auto& { return c.CanaisAnalogicos; });
    AdicionarCasos<T_canal_analogico>(
        casos, "CanaisAnalogicos.Canal", T::CanalAnalogico,
        [](C & c) -> auto& { return c.CanaisAnalogicos.Canais.back(); });
    AdicionarCasos<T_canal_digital>(
        casos, "CanaisDigitais.Canal", T::CanalDigital, [](C & c) -> auto& { return c.CanaisDigitais.Canais.back(); });
    AdicionarCasos<T_rele>(
        casos, "CanaisDigitais.Rele", T::Rele, [](C & c) -> auto& { return c.CanaisDigitais.Reles.back(); });
    AdicionarCasos<T_canais_remotos>(
        casos, "CanaisRemotos", T::CanaisRemotos, [](C & c) -> auto& { return c.CanaisRemotos; });
    AdicionarCasos<T_canal_remoto>(
        casos, "CanaisRemotos.Canal", T::CanalRemoto, [](C & c) -> auto& { return c.CanaisRemotos.Canais.back(); });
    AdicionarCasos<T_canal_virtual>(
        casos, "CanaisVirtuais.Canal", T::CanalVirtual, [](C & c) -> auto& { return c.CanaisVirtuais.Canais.back(); });
    AdicionarCasos<T_registros>(
        casos, "Registros", T::Registros, [](C & c) -> auto& { return c.Registros; });
    AdicionarCasos<T_alarmes>(
        casos, "Alarmes", T::Alarmes, [](C & c) -> auto& { return c.Alarmes; });
    AdicionarCasos<T_alarme>(
        casos, "Alarmes.Alarme", T::Alarme, [](C & c) -> auto& { return c.Alarmes.Alarmes.back(); });
    return casos;
}

}  // namespace

class TstIdaEVoltaCampos : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    QList<Caso> m_casos = Casos();

private slots:
    void initTestCase() {
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2012, 4, 20), QTime(10, 30)); });
    }
    void cleanupTestCase() { CRelogio::DefinirFonte({}); }

    void arquivo_data() {
        QTest::addColumn<int>("caso");
        for (int i = 0; i < m_casos.size(); ++i) QTest::newRow(qPrintable(m_casos[i].nome)) << i;
    }
    void arquivo() {
        QFETCH(int, caso);
        const Caso& c = m_casos[caso];
        T_configuracao padrao = ObterConfiguracaoPadrao();
        // The default 01:00 comes back within the file's fifteen digits only; 03:00 exactly.
        padrao.InterfaceEthernet.Horario = 0.125;
        T_configuracao alterada = padrao;
        c.alterar(alterada);
        QVERIFY2(!c.igual(alterada, padrao), "the value chosen is the default's");
        QVERIFY2(!VerificarIgual(alterada, padrao), "the comparison does not see the field");

        CGerenciadorConfiguracao g;
        g.DefinirNomeArquivo(m_ambiente.caminho("ida.KVZ"));
        QVERIFY(g.SalvarArquivo(alterada));
        CGerenciadorConfiguracao lida;
        lida.DefinirNomeArquivo(g.ObterNomeArquivo());
        QVERIFY(lida.CarregarArquivo());
        const T_configuracao volta = ObterTudo(lida);
        QVERIFY2(c.igual(volta, alterada), "the file does not carry the field");
        const QStringList diferencas = ListarDiferencas(volta, alterada);
        QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join("; ")));
    }
};

QTEST_MAIN(TstIdaEVoltaCampos)
#include "tst_idaevoltacampos.moc"
