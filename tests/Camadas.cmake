# Fails when a file of a screen's folder includes a header of the program's shell (src/app): the shell builds
# the screens, so a screen reaching back up would make each one need every other to be built, a test's
# included. Given: RAIZ, the source root, and AREAS, the screens' folders below it (comma-separated).
set(violacoes)
string(REPLACE "," ";" areas "${AREAS}")
foreach(area ${areas})
  file(GLOB_RECURSE arquivos "${RAIZ}/${area}/*.cpp" "${RAIZ}/${area}/*.h")
  foreach(arquivo ${arquivos})
    file(STRINGS "${arquivo}" linhas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]app/")
    foreach(linha ${linhas})
      file(RELATIVE_PATH relativo "${RAIZ}" "${arquivo}")
      list(APPEND violacoes "${relativo}: ${linha}")
    endforeach()
  endforeach()
endforeach()
if(violacoes)
  list(JOIN violacoes "\n  " texto)
  message(FATAL_ERROR "screens include the shell:\n  ${texto}")
endif()
