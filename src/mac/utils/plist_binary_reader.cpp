// Reader for binary property lists ("bplist00"): trailer, offset table and the
// object kinds the format defines. Every offset and count is checked against the
// buffer; nesting depth is bounded so reference cycles cannot recurse forever.
#include <algorithm>
#include <cstring>

#include "general/utf8.hpp"
#include "mac/utils/plist_node.hpp"

namespace app::mac::utils {
namespace {

constexpr int kMaxDepth = 512;

class BinaryPlistReader {
 public:
  explicit BinaryPlistReader(std::string_view b) : b_(b) {}

  Result<PlistNode, std::string> read() {
    if (b_.size() < 8 + 32 || b_.substr(0, 6) != "bplist") return Err{std::string("not a binary property list")};
    const std::size_t t = b_.size() - 32;
    offset_size_ = static_cast<unsigned char>(b_[t + 6]);
    ref_size_ = static_cast<unsigned char>(b_[t + 7]);
    object_count_ = be(t + 8, 8);
    const std::uint64_t top = be(t + 16, 8);
    table_at_ = be(t + 24, 8);
    if (offset_size_ < 1 || offset_size_ > 8 || ref_size_ < 1 || ref_size_ > 8)
      return Err{std::string("malformed binary property list trailer")};
    if (object_count_ == 0 || top >= object_count_ || table_at_ < 8 || table_at_ > t ||
        object_count_ > (t - table_at_) / offset_size_)
      return Err{std::string("malformed binary property list trailer")};
    visits_left_ = std::min<std::uint64_t>(object_count_ * 16 + 1024, 4'000'000);
    PlistNode root;
    if (!object(top, root, 0)) return Err{error_};
    return root;
  }

 private:
  std::string_view b_;
  unsigned offset_size_ = 0, ref_size_ = 0;
  std::uint64_t object_count_ = 0, table_at_ = 0;
  std::uint64_t visits_left_ = 0;  // objects may be shared; bounds the work of shared sub-trees
  std::string error_;

  std::uint64_t be(std::size_t at, unsigned n) const {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b_[at + i]);
    return v;
  }
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  bool in_bounds(std::uint64_t at, std::uint64_t n) const { return at <= b_.size() && n <= b_.size() - at; }

  bool object_offset(std::uint64_t ref, std::uint64_t& at) {
    if (ref >= object_count_) return fail("object reference out of range");
    at = be(static_cast<std::size_t>(table_at_ + ref * offset_size_), offset_size_);
    if (at < 8 || at >= table_at_) return fail("object offset out of range");
    return true;
  }

  // The count that follows a marker: its low nibble, or an integer object after it.
  bool count(std::uint64_t& at, unsigned nibble, std::uint64_t& n) {
    if (nibble != 0xF) {
      n = nibble;
      return true;
    }
    if (!in_bounds(at, 1)) return fail("truncated object");
    const unsigned char marker = static_cast<unsigned char>(b_[at]);
    if ((marker >> 4) != 0x1) return fail("malformed object length");
    const unsigned size = 1u << (marker & 0xF);
    if (size > 8 || !in_bounds(at + 1, size)) return fail("malformed object length");
    n = be(static_cast<std::size_t>(at + 1), size);
    at += 1 + size;
    return true;
  }

  bool object(std::uint64_t ref, PlistNode& node, int depth) {
    if (depth > kMaxDepth) return fail("property list nested too deeply");
    if (visits_left_-- == 0) return fail("property list expands too far");
    std::uint64_t at = 0;
    if (!object_offset(ref, at)) return false;
    const unsigned char marker = static_cast<unsigned char>(b_[at++]);
    const unsigned high = marker >> 4, low = marker & 0xF;
    using K = PlistNode::Kind;
    switch (high) {
      case 0x0:
        if (marker == 0x08 || marker == 0x09) {
          node.kind = K::Boolean;
          node.boolean = marker == 0x09;
          return true;
        }
        return fail("unsupported object marker");
      case 0x1: {
        const unsigned size = 1u << low;
        if (size > 16 || !in_bounds(at, size)) return fail("malformed integer");
        node.kind = K::Integer;
        if (size == 16) {  // 128-bit: only values that fit 64 bits are kept
          node.integer = static_cast<std::int64_t>(be(static_cast<std::size_t>(at + 8), 8));
          node.integer_is_large_unsigned = be(static_cast<std::size_t>(at), 8) == 0 && node.integer < 0;
        } else {
          const std::uint64_t v = be(static_cast<std::size_t>(at), size);
          node.integer = static_cast<std::int64_t>(v);  // 8-byte values are signed
        }
        return true;
      }
      case 0x2: {
        const unsigned size = 1u << low;
        if ((size != 4 && size != 8) || !in_bounds(at, size)) return fail("malformed real");
        node.kind = K::Real;
        const std::uint64_t bits = be(static_cast<std::size_t>(at), size);
        if (size == 4) {
          float f;
          const auto b32 = static_cast<std::uint32_t>(bits);
          std::memcpy(&f, &b32, 4);
          node.real = f;
        } else {
          std::memcpy(&node.real, &bits, 8);
        }
        return true;
      }
      case 0x3: {
        if (marker != 0x33 || !in_bounds(at, 8)) return fail("malformed date");
        const std::uint64_t bits = be(static_cast<std::size_t>(at), 8);
        double seconds;
        std::memcpy(&seconds, &bits, 8);
        node.kind = K::Date;
        node.text = std::to_string(seconds);
        return true;
      }
      case 0x4:
      case 0x5:
      case 0x6:
      case 0x7: {
        std::uint64_t n = 0;
        if (!count(at, low, n)) return false;
        const std::uint64_t bytes = high == 0x6 ? n * 2 : n;
        if (n > b_.size() || !in_bounds(at, bytes)) return fail("object runs past the end");
        node.kind = high == 0x4 ? K::Data : K::String;
        if (high == 0x6) {
          node.text = *general::utf16_to_utf8(b_.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(bytes)),
                                              general::ByteOrder::BigEndian, general::LoneSurrogate::Replace);
          return true;
        }
        if (high != 0x4) node.text.assign(b_.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(n)));
        return true;
      }
      case 0x8: {
        const unsigned size = low + 1;
        if (size > 8 || !in_bounds(at, size)) return fail("malformed uid");
        node.kind = K::Integer;
        node.integer = static_cast<std::int64_t>(be(static_cast<std::size_t>(at), size));
        return true;
      }
      case 0xA:
      case 0xD: {
        std::uint64_t n = 0;
        if (!count(at, low, n)) return false;
        const std::uint64_t refs = high == 0xD ? 2 * n : n;
        if (n > object_count_ || !in_bounds(at, refs * ref_size_)) return fail("object runs past the end");
        node.kind = high == 0xD ? K::Dict : K::Array;
        node.children.resize(static_cast<std::size_t>(n));
        if (high == 0xD) node.keys.resize(static_cast<std::size_t>(n));
        for (std::uint64_t i = 0; i < n; ++i) {
          if (high == 0xD) {
            PlistNode key;
            if (!object(be(static_cast<std::size_t>(at + i * ref_size_), ref_size_), key, depth + 1)) return false;
            if (key.kind != K::String) return fail("dictionary key is not a string");
            node.keys[i] = std::move(key.text);
          }
          const std::uint64_t value_ref = be(static_cast<std::size_t>(at + (high == 0xD ? n + i : i) * ref_size_), ref_size_);
          if (!object(value_ref, node.children[i], depth + 1)) return false;
        }
        return true;
      }
      default:
        return fail("unsupported object marker");
    }
  }
};

}  // namespace

Result<PlistNode, std::string> read_binary_plist(std::string_view bytes) { return BinaryPlistReader(bytes).read(); }

Result<PlistNode, std::string> read_any_plist(std::string_view bytes) {
  if (bytes.substr(0, 6) == "bplist") return read_binary_plist(bytes);
  return read_xml_plist(bytes);
}

}  // namespace app::mac::utils
