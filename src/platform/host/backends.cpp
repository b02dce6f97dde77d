// SPDX-License-Identifier: GPL-2.0-or-later
// The table of backends: a new backend is its file, its include and its line here (and
// its library in the build, where it needs one: docs/architecture.md, "How to make a
// change"). The desktop's build has the window, the web edition's the page.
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
