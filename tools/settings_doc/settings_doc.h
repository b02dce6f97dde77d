// SPDX-License-Identifier: GPL-2.0-or-later
// The run-time settings' table (platform/host.h) written out for the manual page and for
// docs/architecture.md, so that neither keeps a copy of its own.
#pragma once
#include <string>
#include <vector>

#include "platform/settings.h"

namespace settings_doc {

// "on | off" as its alternatives.
inline std::vector<std::string> Alternatives(const std::string& values) {
  std::vector<std::string> all;
  size_t from = 0;
  for (;;) {
    size_t bar = values.find(" | ", from);
    all.push_back(values.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return all;
    from = bar + 3;
  }
}

// A sentence from a help line: its first letter a capital, a full stop at the end.
inline std::string Sentence(std::string line) {
  if (line.empty()) return line;
  if (line[0] >= 'a' && line[0] <= 'z') line[0] = char(line[0] - 'a' + 'A');
  if (line.back() != '.') line += '.';
  return line;
}

// Text for troff: a backslash is \e, and a line may not start with a control character.
inline std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\e") : std::string(1, c);
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

// The entries of the manual page's ENVIRONMENT section, one .TP paragraph a setting.
inline std::string ManualEntries(const std::vector<HostSettingInfo>& rows) {
  std::string out;
  for (const HostSettingInfo& s : rows) {
    out += ".TP\n\\fB" + Roff(s.name) + "\\fR=";
    const std::vector<std::string> values = Alternatives(s.values);
    for (size_t i = 0; i < values.size(); ++i) out += (i ? " | " : "") + ("\\fI" + Roff(values[i]) + "\\fR");
    out += "\n" + Roff(Sentence(s.help)) + "\n";
    if (*s.detail) out += Roff(s.detail) + "\n";
    if (*s.fallback) out += Roff(Sentence(std::string("Default: ") + s.fallback)) + "\n";
    if (s.page) out += "The web page takes it as a query parameter of the same name.\n";
  }
  return out;
}

// The settings table of docs/architecture.md, in Markdown.
inline std::string MarkdownTable(const std::vector<HostSettingInfo>& rows) {
  std::string out = "| variable | values | what it does | default | page |\n|---|---|---|---|---|\n";
  for (const HostSettingInfo& s : rows) {
    out += std::string("| `") + s.name + "` | ";
    const std::vector<std::string> values = Alternatives(s.values);
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + ("`" + values[i] + "`");
    out += std::string(" | ") + s.help + " | " + s.fallback + " | " + (s.page ? "yes" : "") + " |\n";
  }
  return out;
}

}   // namespace settings_doc
