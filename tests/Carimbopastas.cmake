# The build's stamp (cmake/Carimbo.cmake) is the build's sources and settings, not the folders they are in: the
# build's own list of files and settings name neither its source nor its build folder; the files copied into two
# other folders give the build's own stamp in both; a change to the download library's contract header, to one
# source, or to the settings gives another. Given: RAIZ, the source tree; BINARIO, the build folder; TRABALHO, a
# folder of its own to copy into.
cmake_minimum_required(VERSION 3.25)
set(lista "${BINARIO}/carimbo/fontes.txt")
set(configuracao "${BINARIO}/carimbo/configuracao.txt")
foreach(arquivo "${lista}" "${configuracao}")
  file(READ "${arquivo}" texto)
  foreach(pasta "${RAIZ}" "${BINARIO}")
    string(FIND "${texto}" "${pasta}" lugar)
    if(NOT lugar EQUAL -1)
      message(FATAL_ERROR "${arquivo} names the folder ${pasta}")
    endif()
  endforeach()
endforeach()

# The stamp of the files under `raiz` with the settings in `settings`, into `saida`.
function(calcular_carimbo raiz settings saida)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DRAIZ=${raiz} -DLISTA=${lista} -DCONFIGURACAO=${settings}
                          -DSAIDA=${raiz}/Carimbocompilacao.h -P "${RAIZ}/cmake/Carimbo.cmake"
                  RESULT_VARIABLE resultado ERROR_VARIABLE erros)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "cmake/Carimbo.cmake failed under ${raiz}: ${erros}")
  endif()
  file(READ "${raiz}/Carimbocompilacao.h" texto)
  string(REGEX MATCH "VELTRACORDO_CARIMBO \"([0-9a-f]+)\"" achado "${texto}")
  set(${saida} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

file(READ "${BINARIO}/carimbo/Carimbocompilacao.h" texto)
string(REGEX MATCH "VELTRACORDO_CARIMBO \"([0-9a-f]+)\"" achado "${texto}")
set(da_compilacao "${CMAKE_MATCH_1}")

# The contract header is copied whether or not the list names it: its change must show.
file(STRINGS "${lista}" fontes)
set(contrato tools/veltracordo-ng/include/VeltracordoNG.h)
list(APPEND fontes ${contrato})
list(REMOVE_DUPLICATES fontes)
file(REMOVE_RECURSE "${TRABALHO}")
foreach(copia a b)
  foreach(fonte ${fontes})
    get_filename_component(destino "${TRABALHO}/${copia}/${fonte}" DIRECTORY)
    file(COPY "${RAIZ}/${fonte}" DESTINATION "${destino}")
  endforeach()
  calcular_carimbo("${TRABALHO}/${copia}" "${configuracao}" carimbo_${copia})
  if(NOT carimbo_${copia} STREQUAL da_compilacao)
    message(FATAL_ERROR "the files copied to ${TRABALHO}/${copia} give the stamp ${carimbo_${copia}}, the build "
                        "${da_compilacao} (a build older than its sources gives another too: build it)")
  endif()
endforeach()

# Each change in the second copy, one at a time and undone after, against the first.
file(READ "${configuracao}" settings)
file(WRITE "${TRABALHO}/outra-configuracao.txt" "${settings} -fno-inline\n")
list(GET fontes 0 fonte)
foreach(mudanca contrato fonte configuracao)
  set(settings_b "${configuracao}")
  if(mudanca STREQUAL "configuracao")
    set(settings_b "${TRABALHO}/outra-configuracao.txt")
  else()
    set(alterado "${TRABALHO}/b/${${mudanca}}")
    file(READ "${alterado}" original)
    file(APPEND "${alterado}" "\n// changed\n")
  endif()
  calcular_carimbo("${TRABALHO}/b" "${settings_b}" mudado)
  if(mudado STREQUAL carimbo_a)
    message(FATAL_ERROR "the stamp did not change with the ${mudanca} (${${mudanca}})")
  endif()
  if(NOT mudanca STREQUAL "configuracao")
    file(WRITE "${alterado}" "${original}")
  endif()
endforeach()
file(REMOVE_RECURSE "${TRABALHO}")
