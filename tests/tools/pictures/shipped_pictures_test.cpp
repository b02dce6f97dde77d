// SPDX-License-Identifier: GPL-2.0-or-later
// The five pictures the build puts into the game's folder: what an independent PCX reader
// sees is what the game shows, they fit the loader's limit, and the areas the game draws
// over are laid out as its screens expect.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "base/picture.h"
#include "game/board.h"
#include "tools/pictures/netpbm_reader.h"
#include "platform/bgi.h"
#include "platform/screen.h"
#include "support/headless.h"

namespace {

using pictures_test::DecodedPicture;

const char* const PictureNames[] = {"neon2.pic", "kudo4.pic", "kudo1.pic", "kudo5.pic", "kudo6.pic"};

// ShowPicture never writes the last byte of a plane line: pixels 632-639 keep what the
// screen held before.
constexpr int DrawnWidth = 632;

std::string InGameFolder(const std::string& name) { return std::string(GAME_DIR) + "/" + name; }

DecodedPicture Decode(const std::string& name) {
  DecodedPicture picture;
  std::string error;
  EXPECT_TRUE(pictures_test::DecodeWithPcxtoppm(InGameFolder(name), picture, error)) << name << ": " << error;
  return picture;
}

// The screen after the game has shown the picture, from the game's folder as its
// current directory, as the game runs.
std::vector<uint8_t> Shown(const std::string& name) {
  StartHeadless();
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  setfillstyle(SOLID_FILL, CYAN);
  bar(0, 0, getmaxx(), getmaxy());
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(GAME_DIR);
  EXPECT_TRUE(base::ShowPicture(name)) << name;
  std::filesystem::current_path(before);
  const uint8_t* screen = ScreenPixels();
  return std::vector<uint8_t>(screen, screen + ScreenWidth * ScreenHeight);
}

TEST(ShippedPictures, EveryFileFitsTheLoadersLimit) {
  for (const char* name : PictureNames) {
    std::error_code error;
    auto size = std::filesystem::file_size(InGameFolder(name), error);
    ASSERT_FALSE(error) << name << " is missing from the game's folder";
    EXPECT_LE(size, 65535u) << name;
    EXPECT_GT(size, 128u) << name;
  }
}

TEST(ShippedPictures, PcxtoppmSeesWhatTheGameShows) {
  for (const char* name : PictureNames) {
    SCOPED_TRACE(name);
    DecodedPicture decoded = Decode(name);
    ASSERT_EQ(decoded.width, ScreenWidth);
    ASSERT_EQ(decoded.height, ScreenHeight);
    std::vector<uint8_t> shown = Shown(name);
    int foreign = 0, different = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < ScreenHeight; y++)
      for (int x = 0; x < ScreenWidth; x++) {
        uint8_t c = decoded.at(x, y);
        if (c > 15) foreign++;
        if (x < DrawnWidth && c != shown[size_t(y) * ScreenWidth + x] && different++ == 0) {
          firstX = x;
          firstY = y;
        }
      }
    EXPECT_EQ(foreign, 0) << "pixels in colours outside the standard palette";
    EXPECT_EQ(different, 0) << "first difference at (" << firstX << ", " << firstY << ")";
  }
}

// Areas the game paints over or writes into must be one flat colour in the picture.
TEST(ShippedPictures, AreasTheGameDrawsOnArePlain) {
  struct Area {
    const char* picture;
    const char* what;
    int left, top, right, bottom;
  };
  const Area areas[] = {
      {"neon2.pic", "welcome box", 140, 365, 500, 465},
      {"neon2.pic", "farewell prompt line", 100, 450, 540, 470},
      {"kudo4.pic", "menu button band", 0, 450, DrawnWidth - 1, 479},
      {"kudo1.pic", "centre panel", game::PanelLeft, game::PanelTop, game::PanelRight, game::PanelBottom},
      {"kudo5.pic", "button strip", 0, 440, DrawnWidth - 1, 479},
      {"kudo6.pic", "button strip", 0, 440, DrawnWidth - 1, 479},
  };
  for (const Area& a : areas) {
    DecodedPicture picture = Decode(a.picture);
    ASSERT_EQ(picture.width, ScreenWidth);
    uint8_t first = picture.at(a.left, a.top);
    int other = 0;
    for (int y = a.top; y <= a.bottom; y++)
      for (int x = a.left; x <= a.right; x++) other += picture.at(x, y) != first;
    EXPECT_EQ(other, 0) << a.picture << ", " << a.what;
    EXPECT_LE(first, DARKGRAY) << a.picture << ", " << a.what << ": plain, but dark";
  }
}

// Under each token place, the 31x31 block the token covers shows its square's colour, so
// the colour a player lands on is the colour the game asks about.
TEST(ShippedPictures, BoardSquaresShowTheirColoursUnderEveryTokenPlace) {
  StartHeadless();
  game::PrepareBoard();
  DecodedPicture board = Decode("kudo1.pic");
  ASSERT_EQ(board.width, ScreenWidth);
  for (int n = 1; n <= game::SquareCount; n++)
    for (int p = 1; p <= 4; p++) {
      const game::TokenPlace& at = game::BoardSquares[n].places[p];
      std::array<int, 16> count{};
      for (int y = at.y - 15; y <= at.y + 15; y++)
        for (int x = at.x - 15; x <= at.x + 15; x++) count[board.at(x, y) & 15]++;
      const int total = 31 * 31;
      int colour = game::BoardSquares[n].colour;
      SCOPED_TRACE("square " + std::to_string(n) + ", player " + std::to_string(p));
      if (colour >= 1 && colour <= game::ColourCount) {
        EXPECT_GE(count[game::PieceColourIndex[colour]] * 10, total * 9);
      } else if (colour == game::ChanceColour) {
        // Chance: all five piece colours, none of them ruling the block.
        int sum = 0;
        for (int c = 1; c <= game::ColourCount; c++) {
          EXPECT_GE(count[game::PieceColourIndex[c]] * 8, total) << "piece colour " << c;
          sum += count[game::PieceColourIndex[c]];
        }
        EXPECT_GE(sum * 10, total * 9);
      } else {
        // No question: a plain grey square, none of the piece colours.
        EXPECT_GE(count[DARKGRAY] * 10, total * 9);
      }
    }
}

}   // namespace
