// Pictures laid side by side into one PNG: contact sheets of screenshots for reviewing by eye.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct SheetLayout {
  int columns = 5;
  int tileWidth = 324;   // pixels; each picture is scaled to its tile
  int tileHeight = 576;
  int gap = 8;           // pixels between tiles and round the edge
  unsigned background = 0x202020;  // 0xRRGGBB
};

// Tiles the PNG files row by row. A file that cannot be read leaves its tile blank (and a log
// line); false (and a log line) when the sheet cannot be written.
bool tilePictures(const std::vector<std::string>& files, const SheetLayout& layout, const std::string& outPng);

}  // namespace engine
