#pragma once
// Placeholder: the simulated device (a libmodbus server holding the device's registers).
class CDispositivoSimulado {
public:
    CDispositivoSimulado();
};
