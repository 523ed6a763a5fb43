#pragma once
// What the diagnostics reads take from a running device. The configuration manager keeps one of each;
// they start empty and each read overwrites the fields it reaches, so after a failed read a record holds
// a mixture of the new and the previous values.

#include "config/Dadosconfiguracao.h"

#include <QMap>
#include <QString>

#include <array>
#include <cstdint>

// Device identity.
struct T_TDIAGINFOGERAL {
    QString TagEquipamento;
    QString NumeroSerie;  // eight digits
    double VersaoFirmware = 0.0;
    QString Modelo;
    int32_t ModoSerial = 0;
    int32_t EnderecoSerial = 0;
    int32_t BaudRateSerial = 0;
    int32_t ParidadeSerial = 0;
    int32_t BitsParadaSerial = 0;
    int32_t EthernetHabilitada = 0;
    QString IPEquipamento;  // dotted
    QString EnderecoMAC;
};

// Periodic device status.
struct T_TDIAGVALRGERAL {
    int32_t ModoSerial = 0;
    int32_t EnderecoSerial = 0;
    int32_t BaudRateSerial = 0;
    int32_t ParidadeSerial = 0;
    int32_t BitsParadaSerial = 0;
    double Relogio = 0.0;  // the device clock
    QString IPEquipamento;
    int32_t StatusIHM = 0;
    int32_t StatusPenDrive = 0;
    uint32_t CapacidadeFlash = 0;
    uint32_t LivreFlash = 0;
    int32_t CartaoSDPresente = 0;
    uint64_t CapacidadeCartaoSD = 0;  // kept from the last read that found a card
    uint64_t LivreCartaoSD = 0;
    int32_t StatusAquisicao = 0;
    int32_t StatusEthernet = 0;
};

// The device's channel configuration as the diagnostics screen shows it.
struct T_TDIAGINFOCANAL {
    int32_t ModoSerial = 0;
    T_canais_analogicos SecaoAnalogica;
    T_canais_digitais SecaoDigital;
    T_canais_remotos SecaoRemota;
    T_canais_virtuais SecaoVirtual;
};

// The device's alarm table.
struct T_TDIAGINFOALARM {
    int32_t NumeroAlarmes = 0;
    std::array<T_alarme, NumAlarmes> TabelaAlarmes{};
};

// States of the device's alarms: 1 active, 0 not; entry i is alarm i counted from 0.
using T_status_alarmes = std::array<int32_t, NumAlarmes>;

// Last live value of each watched channel, by channel tag.
using T_mapa_valores = QMap<QString, float>;

// Channels by tag, with their kind: the channels a live-value read is asked for, and the channels the
// trend offers.
using T_mapa_canais = QMap<QString, TiposCanais>;

// How the trend draws one channel: the unit written after the value, the decimals the value is brought to,
// the channel's error value and its kind (a digital channel is never in error).
struct T_DADO_CANAL {
    QString UnidadePena;
    int32_t CasasDecimaisPena = 0;
    float ValorErroPena = 0.0f;
    int32_t TipoPena = tcDigital;
};
