# Fails when a header's own include line names a header of a layer above its own. The sources are held by
# Camadasresolvidas.cmake, which reads every header the compiler found for them, however spelt; it sees a
# header only through the sources that include it, so a header's own lines are read here. Given: RAIZ, the
# source root; the headers, as AREAS (folders below RAIZ, comma-separated: every header in them) or LISTA (a
# file naming one path a line); PROIBIDO, a regular expression for what an include line of theirs may not
# name, from an include root or after "../" from the header's own folder; DESCRICAO, what the failure says;
# and INCLUSAO (optional, comma-separated), the include roots in the compiler's order. A line is judged by
# the header it reaches (beside the header, then in those roots) as a path below RAIZ, so two folders of
# one name in different places (model/download, download) are told apart; a header reached outside RAIZ
# is not this check's, and a line that reaches none of ours (Qt's, the system's) is judged as spelt.
#   The screens (src/editor, src/diagnostics, src/download) include nothing of the shell (src/app): the shell
# builds the screens, so a screen reaching back up would make each one need every other to be built, a
# test's included. The model (src/model) includes no window, widget or language file: it is what the screens
# show and change, and its tests run without a screen; the link (src/link) includes nothing of the model, and
# the core (src/core) nothing of either. Within the model, a folder includes only those below it, so the
# unattended collection, which downloads and exports, sits above both rather than inside one of them; within
# the window library likewise, so what several windows share cannot come to need a screen.
set(arquivos)
if(AREAS)
  string(REPLACE "," ";" areas "${AREAS}")
  foreach(area ${areas})
    file(GLOB_RECURSE daqui "${RAIZ}/${area}/*.h")
    list(APPEND arquivos ${daqui})
  endforeach()
endif()
if(LISTA)
  file(STRINGS "${LISTA}" daqui)
  list(APPEND arquivos ${daqui})
endif()
set(violacoes)
cmake_path(NORMAL_PATH RAIZ)
string(REGEX REPLACE "/$" "" RAIZ "${RAIZ}")
string(REPLACE "," ";" inclusao "${INCLUSAO}")
foreach(arquivo ${arquivos})
  get_filename_component(pasta_arquivo "${arquivo}" DIRECTORY)
  file(STRINGS "${arquivo}" linhas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(linha ${linhas})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" nome "${linha}")
    set(bases ${inclusao})
    if(linha MATCHES "^[ \t]*#[ \t]*include[ \t]*\"")
      list(PREPEND bases "${pasta_arquivo}")
    endif()
    set(alcancado "${nome}")
    foreach(base ${bases})
      set(caminho "${base}/${nome}")
      cmake_path(NORMAL_PATH caminho)
      if(EXISTS "${caminho}" AND NOT IS_DIRECTORY "${caminho}")
        string(FIND "${caminho}" "${RAIZ}/" inicio)
        if(inicio EQUAL 0)
          file(RELATIVE_PATH alcancado "${RAIZ}" "${caminho}")
        else()
          set(alcancado "")
        endif()
        break()
      endif()
    endforeach()
    if(alcancado MATCHES "^(\\.\\.?/)*(${PROIBIDO})")
      file(RELATIVE_PATH relativo "${RAIZ}" "${arquivo}")
      list(APPEND violacoes "${relativo}: ${linha}")
    endif()
  endforeach()
endforeach()
if(violacoes)
  list(JOIN violacoes "\n  " texto)
  message(FATAL_ERROR "${DESCRICAO}:\n  ${texto}")
endif()
