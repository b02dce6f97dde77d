// SPDX-License-Identifier: GPL-2.0-or-later
// The two award browsers, reached from the main menu.
#pragma once

namespace awards {

void MusicBrowser();
void VideoBrowser();
// A browser's whole screen: its picture, the page of that year and the button strip.
void DrawMusicBrowserScreen(int page);
void DrawVideoBrowserScreen(int page);
void DrawMusicPage(int page);
void DrawVideoPage(int page);

}   // namespace awards
