#pragma once
// The audio server's request handling, apart from the network: route, file lookup
// inside the served folder, content type, whole-file or single-range answer, and the
// mapping of rejections to statuses and bodies.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "general/unique_fd.hpp"

namespace app::general::web_server {

// A part of an open file, sent from the file itself (no copy through the program's memory
// where the platform allows it).
struct FileBody {
  general::UniqueFd file;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

struct AudioResponse {
  unsigned status = 200;
  // In sending order; Content-Length (the body's size) is sent after them.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;               // a text body (the rejections)
  std::optional<FileBody> file;   // or a file body (the answers with audio)

  std::uint64_t content_length() const { return file ? file->length : body.size(); }
};

enum class Rejection {
  NotFound,       // 404 "NOT_FOUND"
  InvalidHeader,  // 400 "BAD_REQUEST"
};

// The response of a rejection.
AudioResponse handle_rejection(Rejection rejection);

// The answer to a Range header that asks for no single part of the file's `size` bytes
// (several ranges, a reversed one, a suffix, a start past the end, another unit): 416
// "RANGE_NOT_SATISFIABLE" with "Content-Range: bytes */<size>".
AudioResponse range_not_satisfiable(std::uint64_t size);

// The file below `served_folder` that the tail of "/audio/<tail>" names, or nothing when
// the tail leaves the folder (a ".." or empty segment, or a link that points outside),
// or names something that is not a regular file.
std::optional<std::filesystem::path> locate_audio_file(const std::filesystem::path& served_folder,
                                                       std::string_view tail);

// Answers one request. `target` is the request target as received; `range` the raw
// bytes of the first Range header, when there is one. The file is opened, not read: the
// answer carries it open with the part to send.
AudioResponse answer_audio_request(const std::filesystem::path& served_folder, std::string_view target,
                                   const std::optional<std::string_view>& range);

}  // namespace app::general::web_server
