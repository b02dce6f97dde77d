// SPDX-License-Identifier: GPL-2.0-or-later
// Turns Hershey outlines (.jhf) into the compiled stroked-font table of the graphics
// library. Usage: fontgen OUTPUT.cpp FACE1.jhf ... FACE6.jhf, faces in font-number order
// (Triplex, Small, SansSerif, Gothic, Simplex, Triplex Script).
//
// A .jhf line is: a 5-column glyph number, a 3-column count of coordinate pairs, then
// the pairs as characters offset from 'R'. The first pair is the left and right edge;
// " R" lifts the pen. Long glyphs may continue on the next line. The glyphs come in
// character order from the space on.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int FirstChar = 32;
constexpr int GlyphCount = 95;
constexpr int PenUp = -128;
constexpr int SmallFaceIndex = 1;

struct Glyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;   // PenUp pairs lift the pen
};

struct Face {
  std::string name;
  std::vector<Glyph> glyphs;
};

bool ReadFace(const std::string& path, Face& face, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string all, line;
  std::vector<std::string> records;
  // Join continuation lines: a record is complete once it holds its declared pairs.
  std::string pending;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pending += line;
    if (pending.size() < 8) continue;
    int count = std::atoi(pending.substr(5, 3).c_str());
    if (pending.size() >= 8 + 2 * static_cast<size_t>(count)) {
      records.push_back(pending);
      pending.clear();
    }
  }
  for (const std::string& rec : records) {
    if (face.glyphs.size() == GlyphCount) break;
    int count = std::atoi(rec.substr(5, 3).c_str());
    if (count < 1) {
      error = path + ": glyph without edges";
      return false;
    }
    Glyph g;
    g.left = rec[8] - 'R';
    g.right = rec[9] - 'R';
    for (int k = 1; k < count; ++k) {
      char cx = rec[8 + 2 * k], cy = rec[9 + 2 * k];
      if (cx == ' ' && cy == 'R') g.points.push_back({PenUp, PenUp});
      else g.points.push_back({cx - 'R', cy - 'R'});
    }
    face.glyphs.push_back(std::move(g));
  }
  if (face.glyphs.size() != GlyphCount) {
    error = path + ": fewer glyphs than the printable characters";
    return false;
  }
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  face.name = base.substr(0, base.find('.'));
  return true;
}

// The Small face is the one for buttons and dense text; its arrows and dashes are as
// wide as a capital in the outlines, which would crowd "<- Prev" against the edges of
// its button. They are narrowed about their middle.
void NarrowSymbols(Face& face) {
  struct Narrowing {
    char c;
    double factor;
  };
  for (Narrowing n :
       {Narrowing{'<', 0.5}, {'>', 0.5}, {'-', 0.5}, {'=', 2.0 / 3}, {'+', 2.0 / 3}, {'~', 2.0 / 3}}) {
    Glyph& g = face.glyphs[n.c - FirstChar];
    const double centre = (g.left + g.right) / 2.0;
    auto squeeze = [&](int x) { return static_cast<int>(std::lround(centre + (x - centre) * n.factor)); };
    for (auto& p : g.points)
      if (p.first != PenUp) p.first = squeeze(p.first);
    g.left = squeeze(g.left);
    g.right = squeeze(g.right);
  }
}

// Some faces dot their i and j above the capitals; a text box reaching from the cap
// line to the descenders would leave the dots outside. Lower them onto the cap line.
void LowerDots(Face& face) {
  const Glyph& h = face.glyphs['H' - FirstChar];
  int capTop = 127;
  for (auto& p : h.points)
    if (p.first != PenUp) capTop = std::min(capTop, p.second);
  for (char c : std::string("ij")) {
    Glyph& g = face.glyphs[c - FirstChar];
    int top = 127;
    for (auto& p : g.points)
      if (p.first != PenUp) top = std::min(top, p.second);
    if (top >= capTop) continue;
    // The dot is the glyph's first stroke.
    for (auto& p : g.points) {
      if (p.first == PenUp) break;
      p.second += capTop - top;
    }
  }
}

// The Small face sets lines 15 pixels apart at size 6, so nothing may reach above its
// capitals: brackets, slashes and the like are fitted between the cap line and their
// own lowest point, and what sits wholly above (accents, quotes) is moved down to it.
void FitTallGlyphs(Face& face) {
  const Glyph& h = face.glyphs['H' - FirstChar];
  int capTop = 127;
  for (auto& p : h.points)
    if (p.first != PenUp) capTop = std::min(capTop, p.second);
  for (Glyph& g : face.glyphs) {
    int top = 127, bottom = -127;
    for (auto& p : g.points)
      if (p.first != PenUp) {
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
      }
    if (top >= capTop) continue;
    for (auto& p : g.points) {
      if (p.first == PenUp) continue;
      if (bottom <= capTop + (bottom - top) / 2) {
        p.second += capTop - top;
      } else {
        const double k = static_cast<double>(bottom - capTop) / (bottom - top);
        p.second = static_cast<int>(std::lround(bottom + (p.second - bottom) * k));
      }
    }
  }
}

struct Metrics {
  int capTop, baseline, top, bottom;
};

Metrics Measure(const Face& face) {
  Metrics m{0, 0, 127, -127};
  const Glyph& h = face.glyphs['H' - FirstChar];
  int hTop = 127, hBottom = -127;
  for (auto& p : h.points)
    if (p.first != PenUp) {
      hTop = std::min(hTop, p.second);
      hBottom = std::max(hBottom, p.second);
    }
  m.capTop = hTop;
  m.baseline = hBottom;
  for (const Glyph& g : face.glyphs)
    for (auto& p : g.points)
      if (p.first != PenUp) {
        m.top = std::min(m.top, p.second);
        m.bottom = std::max(m.bottom, p.second);
      }
  return m;
}

void WriteFace(std::ostream& out, const Face& face, int index) {
  out << "const int8_t Points" << index << "[] = {";
  int n = 0;
  for (const Glyph& g : face.glyphs)
    for (auto& p : g.points) {
      if (n++ % 12 == 0) out << "\n   ";
      out << ' ' << p.first << ", " << p.second << ',';
    }
  out << "\n};\n";
  out << "const StrokeGlyph Glyphs" << index << "[" << GlyphCount << "] = {\n";
  uint32_t first = 0;
  for (int c = 0; c < GlyphCount; ++c) {
    const Glyph& g = face.glyphs[c];
    out << "    {" << first << ", " << g.points.size() << ", " << g.left << ", " << g.right << "},   // "
        << (FirstChar + c == '\\' ? std::string("backslash") : std::string(1, FirstChar + c)) << "\n";
    first += static_cast<uint32_t>(g.points.size());
  }
  out << "};\n\n";
}

}   // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr << "usage: fontgen OUTPUT.cpp TRIPLEX SMALL SANSSERIF GOTHIC SIMPLEX SCRIPT\n";
    return 2;
  }
  std::vector<Face> faces(6);
  for (int i = 0; i < 6; ++i) {
    std::string error;
    if (!ReadFace(argv[2 + i], faces[i], error)) {
      std::cerr << "fontgen: " << error << "\n";
      return 1;
    }
  }
  NarrowSymbols(faces[SmallFaceIndex]);
  for (Face& face : faces) LowerDots(face);
  FitTallGlyphs(faces[SmallFaceIndex]);

  std::ostringstream out;
  out << "// Made by tools/fontgen from the Hershey outlines; rebuilt with the program.\n"
      << "#include \"platform/graphics/fonts.h\"\n\nnamespace {\n\n";
  for (int i = 0; i < 6; ++i) WriteFace(out, faces[i], i);
  out << "}  // namespace\n\nconst StrokeFace StrokeFaces[StrokeFaceCount] = {\n";
  for (int i = 0; i < 6; ++i) {
    Metrics m = Measure(faces[i]);
    out << "    {\"" << faces[i].name << "\", Glyphs" << i << ", Points" << i << ", " << m.capTop << ", "
        << m.baseline << ", " << m.top << ", " << m.bottom << "},\n";
  }
  out << "};\n";

  // Write through a temporary name so a failed run never leaves half a table behind.
  std::string path = argv[1], temp = path + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary);
    file << out.str();
    if (!file) {
      std::cerr << "fontgen: cannot write " << temp << "\n";
      return 1;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::cerr << "fontgen: cannot rename " << temp << "\n";
    return 1;
  }
  return 0;
}
