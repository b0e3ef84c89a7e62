/*
 * Turns a request target and an optional Range value into a response without reading any file
 * content. The target is cut down to the tail after /audio, the tail is resolved to a real path
 * inside the served folder, and the file is opened before the range is examined, so a missing file
 * gives 404 even when the Range value is bad. The size taken at opening serves the range check,
 * the Content-Range header and the body length alike, and the open descriptor moves into the
 * response.
 */
#include "general/web_server/audio_request.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include "general/mime_types.hpp"
#include "general/path_inside.hpp"
#include "general/web_server/range_parser.hpp"

namespace app::general::web_server {

namespace fs = std::filesystem;

namespace {

AudioResponse plain_text(unsigned status, std::string body) {
  return AudioResponse{status, {{"Content-Type", "text/plain; charset=utf-8"}}, std::move(body), std::nullopt};
}

// Visible ASCII and tabs: what a header value may hold to be read as text.
bool is_header_text(std::string_view value) {
  for (unsigned char c : value)
    if (c != '\t' && (c < 0x20 || c > 0x7e)) return false;
  return true;
}

// "/audio/<tail>" (the query left off) gives the tail; any other path gives nothing.
std::optional<std::string_view> audio_tail(std::string_view target) {
  if (const auto query = target.find('?'); query != std::string_view::npos) target = target.substr(0, query);
  constexpr std::string_view kRoute = "/audio";
  if (!target.starts_with(kRoute)) return std::nullopt;
  target.remove_prefix(kRoute.size());
  // "/audio" and "/audio/" both give an empty tail, which is_plain_relative refuses later, so both
  // end as 404; "/audiox" already fails the slash test below.
  if (target.empty()) return std::string_view{};
  if (target.front() != '/') return std::nullopt;
  return target.substr(1);
}

// Every segment must be a plain name: no empty segment (a doubled or leading slash, an
// absolute tail), no "..", no NUL.
bool is_plain_relative(std::string_view tail) {
  // A NUL would end the path early at c_str(), so the name checked and the name opened could
  // differ.
  if (tail.empty() || tail.find('\0') != std::string_view::npos) return false;
  std::size_t from = 0;
  for (;;) {
    const auto slash = tail.find('/', from);
    const auto segment = tail.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
    // "a//b" fails on its second pass and "a/" on its last, both with an empty segment. A "."
    // segment passes and is resolved by canonical later.
    if (segment.empty() || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    from = slash + 1;
  }
}

struct OpenedFile {
  general::UniqueFd file;
  std::uint64_t size = 0;
};

// The file opened for reading with its size at that moment; nothing when it cannot be
// opened or is no longer a regular file.
std::optional<OpenedFile> open_regular(const fs::path& path) {
  general::UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return std::nullopt;
  struct stat status {};
  // fstat asks the open descriptor, not the path, so type and size belong to the very file that
  // will be sent, even if the path has been replaced since the lookup.
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return OpenedFile{std::move(file), static_cast<std::uint64_t>(status.st_size)};
}

}  // namespace

AudioResponse handle_rejection(Rejection rejection) {
  if (rejection == Rejection::InvalidHeader) return plain_text(400, "BAD_REQUEST");
  return plain_text(404, "NOT_FOUND");
}

AudioResponse range_not_satisfiable(std::uint64_t size) {
  AudioResponse response = plain_text(416, "RANGE_NOT_SATISFIABLE");
  response.headers.insert(response.headers.begin(), {"Content-Range", "bytes */" + std::to_string(size)});
  return response;
}

std::optional<fs::path> locate_audio_file(const fs::path& served_folder, std::string_view tail) {
  if (!is_plain_relative(tail)) return std::nullopt;
  std::error_code ec;
  const fs::path folder = fs::canonical(served_folder, ec);
  if (ec) return std::nullopt;
  // canonical resolves links and fails for a name that does not exist. Both paths are canonical,
  // so the inside test compares real locations.
  const fs::path file = fs::canonical(folder / fs::path(std::string(tail)), ec);
  if (ec || !general::is_strictly_inside(folder, file)) return std::nullopt;
  if (!fs::is_regular_file(file, ec) || ec) return std::nullopt;
  return file;
}

AudioResponse answer_audio_request(const fs::path& served_folder, std::string_view target,
                                   const std::optional<std::string_view>& range) {
  const auto tail = audio_tail(target);
  if (!tail) return handle_rejection(Rejection::NotFound);
  const auto file = locate_audio_file(served_folder, *tail);
  if (!file) return handle_rejection(Rejection::NotFound);
  const std::string content_type(general::content_type_for(file->filename().string()));
  auto opened = open_regular(*file);
  if (!opened) return handle_rejection(Rejection::NotFound);
  if (range && !is_header_text(*range)) return handle_rejection(Rejection::InvalidHeader);

  const std::uint64_t size = opened->size;
  // An empty file is answered here with length 0, while a readable Range value for it ends in 416,
  // since no start lies below size 0.
  if (!range)
    return AudioResponse{200, {{"Accept-Ranges", "bytes"}, {"Content-Type", content_type}}, {},
                         FileBody{std::move(opened->file), 0, size}};

  const auto wanted = parse_range(*range, size);
  if (!wanted) return range_not_satisfiable(size);
  // Both bounds are inclusive: 0-99 of a 1000-byte file gives "bytes 0-99/1000" and a length of 99
  // - 0 + 1 = 100.
  return AudioResponse{206,
                       {{"Content-Range", "bytes " + std::to_string(wanted->start) + "-" + std::to_string(wanted->end) +
                                              "/" + std::to_string(size)},
                        {"Accept-Ranges", "bytes"},
                        {"Content-Type", content_type}},
                       {},
                       FileBody{std::move(opened->file), wanted->start, wanted->end - wanted->start + 1}};
}

}  // namespace app::general::web_server
