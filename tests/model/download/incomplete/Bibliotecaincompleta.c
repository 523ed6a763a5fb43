/* A download library that lacks one entry (the one named by SEM_ENTRADA, none when it is not defined):
 * the adapter must refuse it as a whole. The entries do nothing; only their names matter here. */

#define ENTRADA(nome) __attribute__((visibility("default"))) void nome(void) {}

#define SEM_ConnectSerial 1
#define SEM_GatherData 2
#define SEM_GetBlockSize 3
#define SEM_GetDllVersion 4
#define SEM_Init 5

#ifndef SEM_ENTRADA
#define SEM_ENTRADA 0
#endif

#if SEM_ENTRADA != SEM_ConnectSerial
ENTRADA(ConnectSerial)
#endif
ENTRADA(ConnectEthernet)
ENTRADA(Disconnect)
ENTRADA(GetDeviceTag)
ENTRADA(GetDeviceSerialNumber)
ENTRADA(GetDeviceFirmwareVersion)
ENTRADA(IsSDCardAvailable)
ENTRADA(DownloadFlash)
ENTRADA(DownloadWholeSD)
ENTRADA(DownloadSD)
ENTRADA(DownloadFromFolder)
#if SEM_ENTRADA != SEM_Init
ENTRADA(Init)
#endif
ENTRADA(Destroy)
ENTRADA(LookForAvailableChannels)
#if SEM_ENTRADA != SEM_GatherData
ENTRADA(GatherData)
#endif
ENTRADA(GetChannelIndex)
ENTRADA(GetAmountOfData)
ENTRADA(GetValue)
ENTRADA(GetInterval)
ENTRADA(GetProgressPercentage)
ENTRADA(SetPointerPercentage)
#if SEM_ENTRADA != SEM_GetDllVersion
ENTRADA(GetDllVersion)
#endif
ENTRADA(GetAmountBlocks)
#if SEM_ENTRADA != SEM_GetBlockSize
ENTRADA(GetBlockSize)
#endif
