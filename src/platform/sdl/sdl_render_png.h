#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes straight RGBA pixels, rows top to bottom, as a PNG file. The file is written under a
// temporary name and then moved into place, so a failure leaves an earlier file of that name whole.
bool SavePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height,
             std::string& error);

}  // namespace engine
