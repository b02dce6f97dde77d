// SPDX-License-Identifier: GPL-2.0-or-later
// What the window needs to know of the X window system that SDL does not say
// (platform-internal): whether a window manager runs, which is what full screen through
// SDL relies on, and whether the window is in full screen now, which a window manager
// may change by itself (its own full-screen key). Elsewhere than on X: Unknown.
#pragma once

struct SDL_Window;

enum class XAnswer { No, Yes, Unknown };
XAnswer XWindowManagerRuns(SDL_Window* window);
XAnswer XWindowInFullScreen(SDL_Window* window);
