#include "Dispositivosimulado.h"

#include <modbus.h>

CDispositivoSimulado::CDispositivoSimulado() = default;
