// iconpng: one picture of a Windows icon file as a PNG file, for the desktop's icon theme.
//
//   iconpng ICON.ico SIDE OUT.png   writes the icon at SIDE x SIDE pixels (1 to 1024)
#include <cstddef>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/png_file.h"
#include "icon_pictures.h"
#include "picture_of_side.h"

namespace {

constexpr int kLargestOutput = 1024;

int fail(const std::string& message) {
  std::fprintf(stderr, "iconpng: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: iconpng ICON.ico SIDE OUT.png\n");
    return 2;
  }
  const std::string iconPath = argv[1], outPath = argv[3];
  std::size_t used = 0;
  int side = 0;
  try {
    side = std::stoi(argv[2], &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || argv[2][used] != '\0' || side < 1 || side > kLargestOutput)
    return fail(std::string("SIDE must be a number of pixels from 1 to 1024, not \"") + argv[2] +
                "\"");

  std::ifstream in(iconPath, std::ios::binary);
  if (!in) return fail(iconPath + ": cannot open file");
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return fail(iconPath + ": cannot read file");

  const iconpng::IconPictures icon = iconpng::readIconPictures(bytes);
  if (!icon.error.empty()) return fail(iconPath + ": " + icon.error);
  const iconpng::Picture picture = iconpng::pictureOfSide(icon.pictures, side);
  const std::string error =
      base::writePng(outPath, side, side, base::PngFormat::kRgba, picture.rgba);
  if (!error.empty()) return fail(error);
  return 0;
}
