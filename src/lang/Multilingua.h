#pragma once
// The reader of one language file (.LNG).
//
// A language file is an XML document whose only top-level node is the root IDIOMA (a declaration or a
// comment beside it makes the file unreadable), with the optional MENSAGENS (message texts by key) and
// the required FORMS (per-window captions, hints and items by component name). Element and attribute
// names compare exactly; component names on a window compare ignoring ASCII case.
//
// The language manager makes one reader per translation: CarregarArquivo fills the message table,
// TraduzirForm applies the window's part, and the reader is deleted.

#include "core/Documentoxml.h"
#include "lang/Controlmultilingua.h"
#include "messages/Mapamensagens.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

class QWidget;

// A language file that cannot be applied to a window (a page index that is not a whole number).
class CErroIdioma : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CMultilingua {
public:
    enum ResultadoCarga : int16_t {
        CARGA_OK = 0,
        CARGA_PADRAO_OU_TOPO = 1,  // empty name (built-in texts loaded) or not exactly one top-level node
        CARGA_SEM_ESTRUTURA = 2,   // no IDIOMA or no FORMS
        CARGA_FORMS_VAZIO = 3,     // FORMS without children
        CARGA_ERRO = 4,            // the file could not be read
    };

    CMultilingua();
    ~CMultilingua();
    CMultilingua(const CMultilingua&) = delete;
    CMultilingua& operator=(const CMultilingua&) = delete;

    // Loads the file's messages into `mensagens` (added or replaced, never removed; nothing is rolled
    // back on a later failure). With an empty name it loads the built-in texts instead and returns 1.
    int16_t CarregarArquivo(const QString& arquivo, MapaMensagens& mensagens);
    // The same with the file already read into `documento` (CLeitorXML::LerDocumento).
    int16_t CarregarDocumento(CDocumentoXML documento, MapaMensagens& mensagens);
    bool VerificarCarregado() const { return m_carregado != 0; }
    // Why CarregarArquivo could not read the file (the XML reader's reason, the path first); empty after any
    // other result.
    const QString& ObterErro() const { return m_erro; }

    // Every built-in pair into `mensagens`, in table order; other keys keep their texts. Returns 0.
    int CarregarMensagensPadrao(MapaMensagens& mensagens);

    // `mensagensNo` none: there is no MENSAGENS.
    int16_t CarregarMensagens(const std::optional<T_no_xml>& mensagensNo, MapaMensagens& mensagens);
    int16_t CarregarGrupoMensagens(const T_no_xml& grupo, MapaMensagens& mensagens);

    // Readers of one group; each entry starts from empty texts.
    using ListaNos = CListaNosXML;
    void LerMensagem(const T_no_xml& msg, MapaTextos& textos);
    void LerEntradas(const ListaNos& entradas, MapaTextos& textos);
    void LerEntradasItens(const ListaNos& entradas, MapaTextos& textos);
    void LerMenu(const ListaNos& itens, MapaTextos& textos);
    void LerNotebooks(const ListaNos& entradas, MapaNotebooks& notebooks);
    void LerPaginas(const ListaNos& paginas, MapaPaginas& tabela);  // throws CErroIdioma on a bad index
    void LerCamposFixos(const ListaNos& filhos, QString& titulo);
    void LerTextos(const T_no_xml& entrada, _t_strc_fields& campos);
    void LerTextosItens(const T_no_xml& entrada, _t_strc_fields& campos);

    // Form translation. 0 when the window's groups were applied; 1 when the reader is not loaded, no
    // element under FORMS names the window (by objectName, exactly) or that element has no children.
    // A bad page index throws CErroIdioma and ends the window's translation.
    int16_t TraduzirForm(QWidget* janela);
    // `no` none when no element of `forms` names the window.
    int16_t LocalizarForm(const ListaNos& forms, const QString& nomeJanela, std::optional<T_no_xml>& no);
    int16_t TraduzirGrupo(QWidget* janela, const T_no_xml& grupo);

private:
    CDocumentoXML m_documento;
    ListaNos m_forms;  // children of FORMS
    int16_t m_carregado = 0;
    QString m_erro;
};
