#pragma once
// The screens that show a device's data: the download screen with its table, chart and export windows, and
// the diagnostics screen. They are the only parts of the program that use Qt Charts and Qt Print Support
// (the charts, and printing a chart), so they live in a module of their own, libveltracordo-telasdados.so
// beside the program, loaded when one of them is first built: the program starts, and shows its main
// window, without loading either library. The module reaches the rest of the program through the
// program's own exported symbols. Tests link the screens in, and build them directly.

#include "connection/Servicostelas.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

class TTelaColeta;
class TTelaDiagnosticos;
class TTelaExportacao;
class TTelaGrafico;
class TTelaTabela;
struct T_janelas_coleta;

// The screens' constructors.
struct T_fabrica_telas_dados {
    TTelaColeta* (*Coleta)(const T_servicos_telas& servicos, const T_janelas_coleta& janelas);
    TTelaExportacao* (*Exportacao)(const T_servicos_telas& servicos);
    TTelaGrafico* (*Grafico)(const T_servicos_telas& servicos);
    TTelaTabela* (*Tabela)(const T_servicos_telas& servicos);
    TTelaDiagnosticos* (*Diagnosticos)(const T_servicos_telas& servicos);
};

// The module's one entry, looked up by this name.
extern "C" const T_fabrica_telas_dados* VeltracordoTelasDados();
inline constexpr char ENTRADA_TELAS_DADOS[] = "VeltracordoTelasDados";
inline constexpr char ARQUIVO_TELAS_DADOS[] = "libveltracordo-telasdados.so";
// The section of the module's file that holds the stamp of the build it comes from (cmake/Carimbo.cmake); the
// program loads only a module of its own build.
inline constexpr char SECAO_CARIMBO_TELAS_DADOS[] = ".veltracordo_carimbo";

// The module could not be loaded, and the next call tries again. `Recusado`: the file is not of this build, or
// its stamp cannot be read, and nothing of it was loaded; otherwise `Motivo` is the system's reason. The shell
// words it for the user.
class CErroModuloTelas : public std::runtime_error {
public:
    CErroModuloTelas(const QString& arquivo, bool recusado, const QString& motivo)
        : std::runtime_error(recusado ? "the screens module " + arquivo.toStdString() +
                                            " cannot be read or is not of this build of the program"
                                      : "cannot load the screens module " + arquivo.toStdString() + ": " +
                                            motivo.toStdString()),
          Arquivo(arquivo),
          Recusado(recusado),
          Motivo(motivo) {}

    QString Arquivo;
    bool Recusado;
    QString Motivo;
};

// The constructors: in the program, from the module, loaded by the first call (a failure to load it throws
// CErroModuloTelas; a module of another build is refused before any of its code runs); in the tests, the
// screens linked in.
const T_fabrica_telas_dados& FabricaTelasDados();
// The folder the program loads the module from: its own folder unless another is set (the start-up
// benchmark, which runs the program's start from another folder).
void DefinirPastaTelasDados(const QString& pasta);
// The stamp a module's file carries, read without loading it (empty when it has none), and the program's own:
// in the program only.
QByteArray LerCarimboModulo(const QString& caminho);
QByteArray ObterCarimboPrograma();
