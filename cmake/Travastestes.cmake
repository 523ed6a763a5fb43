# Every test of the folder that calls it takes the download library's device locks in a folder of its own, given
# through the environment, and never in the machine's: a test that downloads the simulated device without a lock
# folder of its own would otherwise take the real lock of that serial number, and turn a real download away. A
# test's own environment (tests/common/Ambienteteste.h) may name another folder of its own over it. Called once
# the folder's tests are all added, after their own environment is set.
function(veltracordo_travas_testes)
  get_directory_property(testes TESTS)
  foreach(teste ${testes})
    set(pasta ${CMAKE_BINARY_DIR}/travas-testes/${teste})
    file(MAKE_DIRECTORY ${pasta})
    set_property(TEST ${teste} APPEND PROPERTY ENVIRONMENT "VELTRACORDONG_PASTA_TRAVAS=${pasta}")
  endforeach()
endfunction()
