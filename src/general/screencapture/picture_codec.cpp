/*
 * Shrinks an RGB picture by picking single source pixels, and compresses a picture into JPEG
 * bytes. Both expect rows without padding, so the buffer must hold width * height * 3 bytes.
 */
#include "general/screencapture/picture_codec.hpp"

#include <turbojpeg.h>

#include <memory>

namespace app::general::screencapture {

RgbImage half_size_nearest(const RgbImage& source) {
  // A source one pixel wide or high gives an empty picture, which encode_jpeg refuses.
  RgbImage out{source.width / 2, source.height / 2, {}};
  out.pixels.resize(std::size_t(out.width) * out.height * 3);
  std::size_t at = 0;
  for (std::uint32_t y = 0; y < out.height; ++y) {
    // The centre formula with both sides doubled to stay in integers: from height 5 to 2, the rows
    // are 1 * 5 / 4 = 1 and 3 * 5 / 4 = 3. The 64-bit product cannot overflow.
    const auto sy = static_cast<std::uint32_t>((2 * std::uint64_t(y) + 1) * source.height / (2 * std::uint64_t(out.height)));
    for (std::uint32_t x = 0; x < out.width; ++x) {
      const auto sx = static_cast<std::uint32_t>((2 * std::uint64_t(x) + 1) * source.width / (2 * std::uint64_t(out.width)));
      const std::uint8_t* pixel = &source.pixels[(std::size_t(sy) * source.width + sx) * 3];
      out.pixels[at++] = pixel[0];
      out.pixels[at++] = pixel[1];
      out.pixels[at++] = pixel[2];
    }
  }
  return out;
}

VResult<std::string> encode_jpeg(const RgbImage& image, int quality) {
  if (image.width == 0 || image.height == 0) return Err{VornError::custom("the picture is empty")};
  std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
  if (!encoder) return Err{VornError::custom("the JPEG encoder could not start")};
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // The 0 after the width means tightly packed rows. With a null buffer the library allocates the
  // output, which therefore has to go back through tjFree.
  if (tjCompress2(encoder.get(), image.pixels.data(), static_cast<int>(image.width), 0, static_cast<int>(image.height),
                  TJPF_RGB, &jpeg, &size, TJSAMP_420, quality, 0) != 0) {
    const std::string why = tjGetErrorStr2(encoder.get());
    if (jpeg) tjFree(jpeg);
    return Err{VornError::custom("JPEG encoding failed: " + why)};
  }
  std::string bytes(reinterpret_cast<const char*>(jpeg), size);
  tjFree(jpeg);
  return bytes;
}

}  // namespace app::general::screencapture
