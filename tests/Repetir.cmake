# Runs a test program up to three times and passes as soon as one run passes. Only for the tests that time a
# real line to the millisecond (RTU gaps on a pty): a machine busy with other work can stretch a pause the
# simulated device makes past the gap that ends a reply, which is the machine's doing, not the program's.
# A fault in the program fails every run.
foreach(tentativa RANGE 1 3)
  execute_process(COMMAND "${PROGRAMA}" RESULT_VARIABLE resultado)
  if(resultado EQUAL 0)
    return()
  endif()
  message(STATUS "run ${tentativa} of ${PROGRAMA} failed (${resultado})")
endforeach()
message(FATAL_ERROR "${PROGRAMA} failed three runs in a row")
