#pragma once
// The unattended collection that an outside scheduler starts with four argument groups on the command
// line: it connects, downloads and exports without a window and reports its own failures.

#include <QString>

#include <memory>

class DeviceInterface;

class CColetaAutomatizada {
public:
    CColetaAutomatizada();
    ~CColetaAutomatizada();
    CColetaAutomatizada(const CColetaAutomatizada&) = delete;
    CColetaAutomatizada& operator=(const CColetaAutomatizada&) = delete;

    // The operation, connection, download and export groups, each a ";"-separated list of fields.
    // False on any failure.
    bool Executar(QString operacao, QString conexao, QString coleta, QString exportacao);

private:
    std::unique_ptr<DeviceInterface> m_Adaptador;
};
