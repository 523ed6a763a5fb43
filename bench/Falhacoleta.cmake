# bench_coleta ends with an error when its download fails, and without one when it does not: its figures are of a
# download only when it ends well. Given: PROGRAMA, the benchmark; TRAVAS, a folder of device locks that does not
# exist (no download can take its lock there); PASTA, a folder of its own to make the locks' folder in.
set(ENV{VELTRACORDONG_PASTA_TRAVAS} "${TRAVAS}")
execute_process(COMMAND "${PROGRAMA}" 10 RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
if(NOT resultado EQUAL 1)
  message(FATAL_ERROR "with no folder for its lock the download failed, and the benchmark ended with ${resultado}:\n"
                      "${saida}${erros}")
endif()
file(REMOVE_RECURSE "${PASTA}")
file(MAKE_DIRECTORY "${PASTA}")
set(ENV{VELTRACORDONG_PASTA_TRAVAS} "${PASTA}")
execute_process(COMMAND "${PROGRAMA}" 10 RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "with a folder for its lock the benchmark ended with ${resultado}:\n${saida}${erros}")
endif()
