// The table of backends: a new backend is one file and one line here. A build without
// SDL leaves the window out (OVATIUM_WINDOW=OFF).
#include "platform/host/backends.h"

#ifdef OVATIUM_HOST_WINDOW
#include "platform/host/window.h"
#endif

const HostBackend* const HostBackends[] = {
#ifdef OVATIUM_HOST_WINDOW
    &WindowBackend,
#endif
    &HeadlessBackend,
};

const size_t HostBackendCount = sizeof HostBackends / sizeof HostBackends[0];
