// Test support for the Windows build: redirects a loaded module's imports of
// the kernel's device functions to the platform's device emulation.
#pragma once

// Patches hModule's imports of DeviceIoControl, GetOverlappedResult,
// CancelIoEx and GetDevicePowerState; returns how many were patched, -1 on
// failure.
int YDeviceEmulationPatchImports(void* hModule);
