#pragma once
// Scaling and JPEG encoding of captured pictures.
#include <string>

#include "general/screencapture/display_capture.hpp"

namespace app::general::screencapture {

// Half width and half height (each rounded down) by nearest-neighbour sampling: the
// output pixel (x, y) takes the source pixel nearest to its centre,
// floor((x + 0.5) * source / target), likewise for y.
RgbImage half_size_nearest(const RgbImage& source);

// JPEG bytes of the picture at the given quality (libjpeg-turbo).
VResult<std::string> encode_jpeg(const RgbImage& image, int quality);

}  // namespace app::general::screencapture
