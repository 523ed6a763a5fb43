# Fails when a test, benchmark or fuzz target names the machine's folder of device locks, or the download
# library's name for it: a download there would take the real lock of the simulated device's serial number, and
# turn away a real download of a device of that number on this machine meanwhile. Each keeps to a folder of its
# own (tests/common/Ambienteteste.h, CBancadaColeta, and the one CTest gives every test). Given: RAIZ, the source
# tree, and PASTAS, the folders to look through (comma-separated).
string(REPLACE "," ";" pastas "${PASTAS}")
set(arquivos)
foreach(pasta ${pastas})
  file(GLOB_RECURSE daqui "${RAIZ}/${pasta}/*.cpp" "${RAIZ}/${pasta}/*.h" "${RAIZ}/${pasta}/*.c" "${RAIZ}/${pasta}/*.py"
       "${RAIZ}/${pasta}/*.cmake" "${RAIZ}/${pasta}/CMakeLists.txt")
  list(APPEND arquivos ${daqui})
endforeach()
# The folder itself and the library's name for it (VeltracordoNG.h), spelt so that this file names neither.
set(proibido "/run/+lock|PASTA_TRAVAS_[P]ADRAO")
set(violacoes "")
foreach(arquivo ${arquivos})
  file(STRINGS "${arquivo}" linhas REGEX "${proibido}")
  file(RELATIVE_PATH nome "${RAIZ}" "${arquivo}")
  foreach(linha IN LISTS linhas)
    string(STRIP "${linha}" linha)
    string(APPEND violacoes "\n  ${nome}: ${linha}")
  endforeach()
endforeach()
if(NOT violacoes STREQUAL "")
  message(FATAL_ERROR "the machine's device locks named where a test or benchmark runs:${violacoes}")
endif()
