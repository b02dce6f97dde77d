// SPDX-License-Identifier: GPL-2.0-or-later
// The table of backends: a new backend is one file and one line here. The desktop's
// build has the window, the web edition's the page.
#include "platform/host/backends.h"

#ifdef OVATIUM_HOST_WINDOW
#include "platform/host/window.h"
#endif
#ifdef OVATIUM_HOST_WEB
#include "platform/host/web.h"
#endif

const HostBackend* const HostBackends[] = {
#ifdef OVATIUM_HOST_WEB
    &WebBackend,
#endif
#ifdef OVATIUM_HOST_WINDOW
    &WindowBackend,
#endif
    &HeadlessBackend,
};

const size_t HostBackendCount = sizeof HostBackends / sizeof HostBackends[0];
