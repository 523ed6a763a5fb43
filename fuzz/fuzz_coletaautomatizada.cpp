// The unattended collection's four command-line groups, as a scheduler (or anyone who edits its entry)
// passes them.
//
// Properties, judged against the grammar read apart from the program's reader (unattended/Coletaautomatizada.h):
// - the groups are taken exactly when the grammar takes them: every group readable, each field a whole number
//   where one is due and within its range, the connection's place given, an address of four octets 0 to 255,
//   a Modbus address 1 to 247, an export name that stays in the export folder, a folder read without a device
//   and a device without a folder, and what the operation needs given;
// - taken, the parameters are the fields' values (pieces left empty between separators dropped, blanks around
//   a number allowed), a group "NULL;" leaving its own at their defaults; nothing is said;
// - refused, one message says why.
//
// Input: which groups' bytes were no text (one byte), then the four groups (each up to its first NUL, as a
// command line holds it).

#include "Apoiofuzz.h"

#include "export/Regrasexportacao.h"
#include "unattended/Coletaautomatizada.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// A whole number in decimal: a sign or none, then digits, blanks around it.
std::optional<int> Numero(const QString& texto) {
    const QString t = texto.trimmed();
    qsizetype i = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    qint64 valor = 0;
    for (qsizetype k = i; k < t.size(); ++k) {
        if (t[k] < u'0' || t[k] > u'9') return std::nullopt;
        valor = valor * 10 + (t[k].unicode() - u'0');
        if (valor > qint64(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (t[0] == u'-') valor = -valor;
    if (valor < std::numeric_limits<int>::min() || valor > std::numeric_limits<int>::max()) return std::nullopt;
    return int(valor);
}

bool Entre(const std::optional<int>& n, int minimo, int maximo) { return n && *n >= minimo && *n <= maximo; }

// The parameters the grammar gives the four groups; none when it refuses them.
std::optional<T_PARAMETROS_C> Esperados(const QString grupos[4]) {
    const QString nulo = QStringLiteral("NULL;");
    const auto campos = [&](int g) { return grupos[g].split(u';', Qt::SkipEmptyParts); };
    const auto campo = [&](int g, int i) { return campos(g).value(i); };
    T_PARAMETROS_C p;
    const std::optional<int> operacao = Numero(campo(0, 0));
    if (!Entre(operacao, 1, 3)) return std::nullopt;
    p.operacao = *operacao;

    if (grupos[1] != nulo) {
        T_PROP_CONEXAO& c = p.conexao;
        const std::optional<int> tipo = Numero(campo(1, 0));
        const QString lugar = campo(1, 1);
        if (!Entre(tipo, 1, 4) || lugar.isEmpty()) return std::nullopt;
        c.tipo = *tipo;
        if (c.tipo == 1) {
            const QStringList octetos = lugar.split(u'.', Qt::SkipEmptyParts);
            if (octetos.size() != 4) return std::nullopt;
            for (const QString& o : octetos)
                if (!Entre(Numero(o), 0, 255)) return std::nullopt;
            c.enderecoIP = lugar;
        } else if (c.tipo == 4) {
            c.pastaOrigem = lugar;
        } else {
            c.porta = lugar;
        }
        if (c.tipo == 3) {
            const std::optional<int> endereco = Numero(campo(1, 2));
            if (!Entre(endereco, 1, 247)) return std::nullopt;
            c.enderecoModbus = *endereco;
        }
    }

    if (grupos[2] != nulo) {
        T_PROP_COLETA& d = p.coleta;
        // Each operation's fields, in order.
        int serie = 0;
        const std::vector<int*> destinos = p.operacao == 1   ? std::vector<int*>{&d.memoria, &d.dias, &d.apagar, &serie}
                                           : p.operacao == 2 ? std::vector<int*>{&serie, &d.dias}
                                                             : std::vector<int*>{&d.memoria, &d.dias, &d.apagar};
        for (std::size_t i = 0; i < destinos.size(); ++i) {
            const std::optional<int> n = Numero(campo(2, int(i)));
            if (!n) return std::nullopt;
            *destinos[i] = *n;
        }
        if (!Entre(d.memoria, 0, 2) || d.dias < 0 || serie < 0) return std::nullopt;
        d.numeroSerie = QString::number(serie);
    }

    if (grupos[3] != nulo) {
        T_PROP_EXPORT& e = p.exportacao;
        const std::optional<int> tipo = Numero(campo(3, 1)), casas = Numero(campo(3, 2));
        e.nomeArquivo = campo(3, 0);
        if (!Entre(tipo, 1, 7) || !casas || !VerificarNomeArquivoExportacao(e.nomeArquivo)) return std::nullopt;
        e.tipo = *tipo;
        e.casasDecimais = *casas;
        if (e.tipo == 7) {
            e.extra1 = campo(3, 3);
            e.extra2 = campo(3, 4);
            e.extra3 = campo(3, 5);
        }
    }

    if (p.operacao != 2 && (p.conexao.tipo == 0 || (p.conexao.tipo == 4) != (p.coleta.memoria == 2)))
        return std::nullopt;
    if (p.operacao != 3 && p.exportacao.tipo == 0) return std::nullopt;
    return p;
}

QStringList Campos(const T_PARAMETROS_C& p) {
    const T_PROP_CONEXAO& c = p.conexao;
    const T_PROP_COLETA& d = p.coleta;
    const T_PROP_EXPORT& e = p.exportacao;
    return {QString::number(p.operacao),
            QString::number(c.tipo),
            c.enderecoIP,
            c.porta,
            QString::number(c.enderecoModbus),
            c.pastaOrigem,
            QString::number(d.memoria),
            QString::number(d.dias),
            QString::number(d.apagar),
            d.numeroSerie,
            e.nomeArquivo,
            QString::number(e.tipo),
            QString::number(e.casasDecimais),
            e.extra1,
            e.extra2,
            e.extra3};
}

std::string Mostrar(const QStringList& campos) { return Fuzz::Mostrar(campos.join(u'|').toStdString(), 400); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication aplicacao(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    const uint8_t ilegiveis = entrada.ConsumeIntegral<uint8_t>();
    QString grupos[4];
    QList<int> gruposIlegiveis;
    for (int g = 0; g < 4; ++g) {
        // A command-line argument ends at its first NUL.
        const std::string bytes = entrada.ConsumeRandomLengthString(300);
        grupos[g] = QString::fromUtf8(bytes.c_str());
        // A group's bytes that were no text (at most one byte in sixteen of the inputs says so).
        if ((ilegiveis & 0xF0) == 0xF0 && (ilegiveis >> g & 1)) gruposIlegiveis << g;
    }
    const QString argumentos = QStringList(std::begin(grupos), std::end(grupos)).join(QStringLiteral("  "));

    CColetaAutomatizada coleta;
    coleta.DefinirArgumentosIlegiveis(gruposIlegiveis);
    // Nothing unattended prints here: the run's messages go to standard error.
    const int codigo = coleta.Interpretar(grupos[0], grupos[1], grupos[2], grupos[3]);
    const std::optional<T_PARAMETROS_C> esperados = gruposIlegiveis.isEmpty() ? Esperados(grupos) : std::nullopt;
    FUZZ_EXIGIR(codigo == SaidaSucesso || codigo == SaidaArgumentos, "the groups are taken or refused as arguments",
                std::to_string(codigo));
    FUZZ_EXIGIR((codigo == SaidaSucesso) == esperados.has_value(),
                "the groups are taken exactly when the grammar takes them",
                Fuzz::Mostrar(argumentos.toStdString(), 400) +
                    (esperados ? ": refused" : ": taken as " + Mostrar(Campos(coleta.ObterParametros()))));
    if (!esperados) {
        FUZZ_EXIGIR(coleta.ObterMensagens().size() == 1, "refused groups are told in one message",
                    Fuzz::Mostrar(coleta.ObterMensagens().join(u'\n').toStdString(), 400));
        return 0;
    }
    FUZZ_EXIGIR(coleta.ObterMensagens().isEmpty(), "taken groups are told nothing", "");
    FUZZ_EXIGIR(Campos(coleta.ObterParametros()) == Campos(*esperados), "taken, the parameters are the fields' values",
                Fuzz::Mostrar(argumentos.toStdString(), 400) + ": " + Mostrar(Campos(coleta.ObterParametros())) +
                    " against " + Mostrar(Campos(*esperados)));
    return 0;
}
