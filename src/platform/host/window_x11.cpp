// SPDX-License-Identifier: GPL-2.0-or-later
// The two questions of window_x11.h, asked of the X library that SDL loaded: the game does
// not link it, so its functions are looked up there, and nothing is asked without it.
#include "platform/host/window_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>

namespace {

struct XLibrary {
  Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
  int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                           unsigned long*, unsigned char**) = nullptr;
  int (*free)(void*) = nullptr;
  Window (*defaultRootWindow)(Display*) = nullptr;
  bool loaded = false;
};

const XLibrary* Library() {
  static XLibrary x;
  static bool tried = false;
  if (!tried) {
    tried = true;
    void* handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (handle) {
      x.internAtom = reinterpret_cast<decltype(x.internAtom)>(dlsym(handle, "XInternAtom"));
      x.getWindowProperty =
          reinterpret_cast<decltype(x.getWindowProperty)>(dlsym(handle, "XGetWindowProperty"));
      x.free = reinterpret_cast<decltype(x.free)>(dlsym(handle, "XFree"));
      x.defaultRootWindow =
          reinterpret_cast<decltype(x.defaultRootWindow)>(dlsym(handle, "XDefaultRootWindow"));
      x.loaded = x.internAtom && x.getWindowProperty && x.free && x.defaultRootWindow;
      dlclose(handle);   // SDL still holds the library
    }
  }
  return x.loaded ? &x : nullptr;
}

bool XOf(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display != nullptr;
}

// The atoms of a window's property of atoms (or of windows), at most 32 of them; false when
// the window has no such property.
bool AtomsOf(const XLibrary& x, Display* display, Window w, const char* property, Atom type, Atom* atoms,
             unsigned long& count) {
  Atom name = x.internAtom(display, property, True);
  if (name == 0) return false;   // never named on this display: no window has it
  Atom got = 0;
  int format = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  count = 0;
  if (x.getWindowProperty(display, w, name, 0, 32, False, type, &got, &format, &count, &after, &data) != 0)
    return false;
  const bool found = got == type && format == 32 && data;
  if (found)
    for (unsigned long i = 0; i < count; ++i) atoms[i] = reinterpret_cast<const long*>(data)[i];
  if (data) x.free(data);
  if (!found) count = 0;
  return found;
}

}   // namespace

XAnswer XWindowManagerRuns(SDL_Window* window) {
  const XLibrary* x = Library();
  Display* display;
  Window xwindow;
  if (!x || !XOf(window, display, xwindow)) return XAnswer::Unknown;
  // A manager that follows the desktops' conventions names its own window on the root.
  Atom check[32];
  unsigned long count;
  return AtomsOf(*x, display, x->defaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, check,
                 count) &&
                 count > 0
             ? XAnswer::Yes
             : XAnswer::No;
}

XAnswer XWindowInFullScreen(SDL_Window* window) {
  const XLibrary* x = Library();
  Display* display;
  Window xwindow;
  if (!x || !XOf(window, display, xwindow)) return XAnswer::Unknown;
  Atom fullScreen = x->internAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  Atom states[32];
  unsigned long count;
  if (fullScreen == 0 || !AtomsOf(*x, display, xwindow, "_NET_WM_STATE", XA_ATOM, states, count))
    return XAnswer::No;
  for (unsigned long i = 0; i < count; ++i)
    if (states[i] == fullScreen) return XAnswer::Yes;
  return XAnswer::No;
}

#else

XAnswer XWindowManagerRuns(SDL_Window*) { return XAnswer::Unknown; }
XAnswer XWindowInFullScreen(SDL_Window*) { return XAnswer::Unknown; }

#endif
