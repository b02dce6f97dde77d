// SPDX-License-Identifier: GPL-2.0-or-later
// The two award browsers, reached from the main menu.
#pragma once

void MusicBrowser();
void VideoBrowser();
void DrawMusicPage(int page);
void DrawVideoPage(int page);
