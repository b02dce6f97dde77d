// SPDX-License-Identifier: GPL-2.0-or-later
// songs: writes the game's three CMF songs into the folder given on the command line.
#include "songs.h"

#include <cstdio>
#include <string>

#include "cmf_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: songs FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  struct {
    const char* name;
    std::vector<uint8_t> (*make)();
  } const songs[] = {{"kudo1.cmf", MenuSong}, {"kudo2.cmf", BoardSong}, {"kudo3.cmf", BrowserSong}};
  for (const auto& s : songs) {
    std::string path = dir + "/" + s.name;
    if (!WriteFile(path, s.make())) {
      std::fprintf(stderr, "songs: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
