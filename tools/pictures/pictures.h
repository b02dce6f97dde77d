// SPDX-License-Identifier: GPL-2.0-or-later
// One drawing routine a picture; each starts from a black screen and the library's
// default state, with the whole screen as viewport.
#pragma once

void DrawTitlePicture();          // neon2.pic: title and farewell
void DrawMenuPicture();           // kudo4.pic: main menu
void DrawBoardPicture();          // kudo1.pic: the board game's ring of squares
void DrawMusicBrowserPicture();   // kudo5.pic: the Kudora award browser
void DrawVideoBrowserPicture();   // kudo6.pic: the music-video award browser
