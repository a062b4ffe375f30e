// A dxgi.dll that makes no factory, as DXGI answers where it cannot start (a
// session or driver without it). The editor tests run once more beside it.
#include <windows.h>

__declspec (dllexport) HRESULT WINAPI CreateDXGIFactory (const IID* interfaceId, void** factory)
{
    (void) interfaceId;
    *factory = NULL;
    return DXGI_ERROR_UNSUPPORTED;
}

// Tells a test that this is the dxgi.dll of its process.
__declspec (dllexport) void WINAPI StrevikDxgiStub (void)
{
}
