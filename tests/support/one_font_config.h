#pragma once

#include <filesystem>
#include <fstream>

namespace beam::testing {

// Where the DejaVu fonts the one-font cases copy are installed.
inline const std::filesystem::path kDejaVuFonts = "/usr/share/fonts/truetype/dejavu";

// A fontconfig configuration, written into directory, that knows only a copy of the one
// font file (and keeps its cache there too); its path, for FONTCONFIG_FILE.
inline std::filesystem::path writeOneFontConfig(const std::filesystem::path& directory,
                                                const std::filesystem::path& font) {
  std::filesystem::create_directory(directory / "fonts");
  std::filesystem::copy_file(font, directory / "fonts" / font.filename());
  const std::filesystem::path config = directory / "fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>"
                        << (directory / "fonts").string() << "</dir><cachedir>"
                        << (directory / "cache").string() << "</cachedir></fontconfig>\n";
  return config;
}

}  // namespace beam::testing
