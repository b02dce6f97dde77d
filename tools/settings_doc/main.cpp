// SPDX-License-Identifier: GPL-2.0-or-later
// settings_doc --manual | --markdown [FILE]: the run-time settings as the manual page's
// ENVIRONMENT entries or as the table of docs/architecture.md, into FILE or on standard
// output.
#include <cstdio>
#include <cstring>
#include <string>

#include "settings_doc.h"

int main(int argc, char** argv) {
  const bool manual = argc >= 2 && std::strcmp(argv[1], "--manual") == 0;
  const bool markdown = argc >= 2 && std::strcmp(argv[1], "--markdown") == 0;
  if ((!manual && !markdown) || argc > 3) {
    std::fprintf(stderr, "usage: settings_doc --manual | --markdown [FILE]\n");
    return 2;
  }
  const auto& rows = HostSettingsTable();
  const std::string text = manual ? settings_doc::ManualEntries(rows) : settings_doc::MarkdownTable(rows);
  FILE* out = argc == 3 ? std::fopen(argv[2], "wb") : stdout;
  if (!out || std::fputs(text.c_str(), out) < 0 || (out != stdout && std::fclose(out) != 0)) {
    std::fprintf(stderr, "settings_doc: cannot write %s\n", argc == 3 ? argv[2] : "the output");
    return 1;
  }
  return 0;
}
