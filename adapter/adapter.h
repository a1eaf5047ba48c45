/* The adapter's two exports, which the biometric service calls first: each
 * stores the address of its static operation table (the sensor adapter's
 * and the engine adapter's, laid out as adapter/service_abi.h gives them). */
#ifndef Y_ADAPTER_ADAPTER_H
#define Y_ADAPTER_ADAPTER_H

#include "adapter/service_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define Y_ADAPTER_EXPORT __declspec(dllexport)
#else
#define Y_ADAPTER_EXPORT __attribute__((visibility("default")))
#endif

/* E_POINTER for a NULL argument, else S_OK with the table's address. */
Y_ADAPTER_EXPORT YHResult WbioQuerySensorInterface(const WINBIO_SENSOR_INTERFACE** ppInterface);
Y_ADAPTER_EXPORT YHResult WbioQueryEngineInterface(const WINBIO_ENGINE_INTERFACE** ppInterface);

#ifdef __cplusplus
}
#endif

#endif
