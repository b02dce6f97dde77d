// Stand-in until the browsers are written: each returns to the menu at once.
#include "awards/browsers.h"
void MusicBrowser() {}
void VideoBrowser() {}
void DrawMusicPage(int) {}
void DrawVideoPage(int) {}
