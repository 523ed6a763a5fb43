#pragma once
// What a screen works with, handed to it when it is created: the program's managers, its data folder and
// the connection dialog the editor, the diagnostics and the download screens share. A screen keeps its
// copy and reaches nothing else of the program, so a test builds one screen with its managers alone.
//
// The connection dialog comes through a getter, so it is only built when a screen first asks for it.

#include <QString>

#include <functional>

class CGerenciadorComunicacao;
class CGerenciadorConfiguracao;
class CGerenciadorIdioma;
class CGerenciadorPreferencias;
class TTelaConectar;

struct T_servicos_telas {
    CGerenciadorIdioma* Idioma = nullptr;
    CGerenciadorPreferencias* Preferencias = nullptr;
    CGerenciadorConfiguracao* Configuracao = nullptr;
    CGerenciadorComunicacao* Comunicacao = nullptr;
    QString PastaDados;  // ends with "/"
    std::function<TTelaConectar*()> Conectar;

    // Null when no getter was given (a screen built without one simply does not offer to connect).
    TTelaConectar* ObterConectar() const { return Conectar ? Conectar() : nullptr; }
};
