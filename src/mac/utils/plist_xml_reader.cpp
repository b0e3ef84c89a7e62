// A strict, non-validating reader for XML property lists: the elements of the
// property-list format, comments, processing instructions, DOCTYPE, CDATA and the
// XML character references. Nesting depth is bounded.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "general/text.hpp"
#include "general/utf8.hpp"
#include "mac/utils/plist_node.hpp"

namespace app::mac::utils {
namespace {

// The root is depth 0 and depth 512 is still accepted. value() recurses once per level, so this
// limit also bounds the call stack.
constexpr int kMaxDepth = 512;

// A recursive-descent parser over one forward cursor, pos_. The bool methods return false only
// after set_error has filled error_, so callers just pass the false upwards and read() turns it
// into the result. The text is held as a view and must outlive the reader; an object serves one
// read.
class XmlPlistReader {
 public:
  explicit XmlPlistReader(std::string_view text) : s_(text) {}

  Result<PlistNode, std::string> read() {
    // Skips a UTF-8 byte order mark, which is three bytes long.
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    if (!skip_misc()) return fail_result();
    PlistNode root;
    // The wrapper is optional. The name-end check keeps a longer name such as <plistx> from being
    // taken for it; 6 is the length of "<plist".
    if (at("<plist") && is_name_end(pos_ + 6)) {
      bool empty = false;
      if (!open_tag_rest(pos_ + 6, empty)) return fail_result();
      if (empty) return fail_at("empty <plist> element");
      if (!skip_misc()) return fail_result();
      if (!value(root, 0)) return fail_result();
      if (!skip_misc()) return fail_result();
      if (!consume("</plist>")) return fail_at("expected </plist>");
    } else {
      if (!value(root, 0)) return fail_result();
    }
    if (!skip_misc()) return fail_result();
    // Trailing blanks and comments have been skipped by now, so whatever is left is a second value
    // or stray text.
    if (pos_ != s_.size()) return fail_at("unexpected content after the property list");
    return root;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  std::string error_;

  // compare throws if pos_ lies beyond the end, so every advance must keep pos_ at or below
  // s_.size(). At the end itself this is simply no match.
  bool at(std::string_view lit) const { return s_.compare(pos_, lit.size(), lit) == 0; }
  bool consume(std::string_view lit) {
    if (!at(lit)) return false;
    pos_ += lit.size();
    return true;
  }
  // The slash is included so that <true/> gives the name "true"; the end of the text counts as an
  // end as well.
  bool is_name_end(std::size_t p) const {
    return p >= s_.size() || s_[p] == '>' || s_[p] == '/' || s_[p] == ' ' || s_[p] == '\t' || s_[p] == '\n' ||
           s_[p] == '\r';
  }
  static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void skip_space() {
    while (pos_ < s_.size() && is_space(s_[pos_])) ++pos_;
  }

  // The line is counted from the start up to pos_, so the cursor must stand at the place to report
  // when this is called. The false it returns lets callers write "return set_error(...)".
  bool set_error(std::string message) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < pos_ && i < s_.size(); ++i)
      if (s_[i] == '\n') ++line;
    error_ = message + " at line " + std::to_string(line);
    return false;
  }
  Result<PlistNode, std::string> fail_at(std::string message) {
    set_error(std::move(message));
    return Err{error_};
  }
  Result<PlistNode, std::string> fail_result() { return Err{error_}; }

  // On failure pos_ stays at the opening mark, so the error names the line where the construct
  // began.
  bool skip_until(std::string_view end, std::string_view what) {
    const std::size_t found = s_.find(end, pos_);
    if (found == std::string_view::npos) return set_error("unterminated " + std::string(what));
    pos_ = found + end.size();
    return true;
  }

  // Whitespace, comments, processing instructions and DOCTYPE between elements.
  bool skip_misc() {
    for (;;) {
      skip_space();
      if (at("<!--")) {
        if (!skip_until("-->", "comment")) return false;
      } else if (at("<?")) {
        if (!skip_until("?>", "processing instruction")) return false;
      } else if (at("<!DOCTYPE")) {
        // An internal subset is not used by property lists; a bracketed one is skipped.
        std::size_t depth = 0;
        // Only a '>' outside brackets ends the declaration. In <!DOCTYPE plist [<!ENTITY a "b">]>
        // the first '>' is met at depth 1 and passed over, and the last one at depth 0 stops the
        // loop.
        for (; pos_ < s_.size(); ++pos_) {
          if (s_[pos_] == '[') ++depth;
          else if (s_[pos_] == ']' && depth > 0) --depth;
          else if (s_[pos_] == '>' && depth == 0) break;
        }
        if (pos_ >= s_.size()) return set_error("unterminated DOCTYPE");
        ++pos_;
      } else {
        return true;
      }
    }
  }

  // After "<name": skips attributes up to '>' or "/>".
  bool open_tag_rest(std::size_t p, bool& empty) {
    // Holds the open quote character, or 0 outside quotes, so that a '>' inside an attribute value
    // does not end the tag. Attributes are neither checked nor kept.
    char quote = 0;
    for (; p < s_.size(); ++p) {
      const char c = s_[p];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        // The tag is self-closing when the character just before '>' is a slash. Callers must then
        // not look for a closing tag.
        empty = p > 0 && s_[p - 1] == '/';
        pos_ = p + 1;
        return true;
      } else if (c == '<') {
        break;
      }
    }
    pos_ = p;
    return set_error("unterminated start tag");
  }

  bool read_tag_name(std::string_view& name, bool& empty) {
    if (pos_ >= s_.size()) return set_error("unexpected end of document");
    if (s_[pos_] != '<') return set_error("expected an element");
    const std::size_t start = ++pos_;
    while (pos_ < s_.size() && !is_name_end(pos_)) ++pos_;
    name = s_.substr(start, pos_ - start);
    // A closing tag ends up here with an empty name, since '/' ends a name at once.
    if (name.empty() || name[0] == '/') return set_error("expected an element");
    return open_tag_rest(pos_, empty);
  }


  // Expects pos_ on the '&' and leaves it just after the ';' on success.
  bool entity(std::string& out) {
    const std::size_t semi = s_.find(';', pos_);
    // At most 11 characters may stand between '&' and ';', so a bare ampersand does not pair up
    // with a semicolon far away.
    if (semi == std::string_view::npos || semi - pos_ > 12) return set_error("malformed character reference");
    const std::string_view ref = s_.substr(pos_ + 1, semi - pos_ - 1);
    if (ref == "lt") out.push_back('<');
    else if (ref == "gt") out.push_back('>');
    else if (ref == "amp") out.push_back('&');
    else if (ref == "quot") out.push_back('"');
    else if (ref == "apos") out.push_back('\'');
    else if (ref.size() >= 2 && ref[0] == '#') {
      const bool hex = ref[1] == 'x' || ref[1] == 'X';
      const std::string digits(ref.substr(hex ? 2 : 1));
      // The digits are checked first because strtoul would accept a sign or leading blanks and
      // stop quietly at a bad character.
      if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return set_error("malformed character reference");
      const unsigned long cp = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
      // Refuses zero, surrogates and values past the Unicode range; more than eight digits fail
      // even if they are leading zeros. For "&#x41;" the digits are "41", cp is 65 and "A" is
      // appended.
      if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || digits.size() > 8)
        return set_error("invalid character reference");
      general::append_utf8(out, cp);
    } else {
      return set_error("unknown entity &" + std::string(ref) + ";");
    }
    pos_ = semi + 1;
    return true;
  }

  // Character data up to the closing tag </name>.
  bool text_content(std::string_view name, std::string& out) {
    for (;;) {
      // Text is gathered in pieces between markup, so "a<!-- x -->b" yields "ab". A '<' that
      // starts neither CDATA nor a comment must be the closing tag, which makes a nested element
      // an error.
      const std::size_t next = s_.find_first_of("<&", pos_);
      if (next == std::string_view::npos) {
        pos_ = s_.size();
        return set_error("unexpected end of document inside <" + std::string(name) + ">");
      }
      out.append(s_.substr(pos_, next - pos_));
      pos_ = next;
      if (s_[pos_] == '&') {
        if (!entity(out)) return false;
      } else if (at("<![CDATA[")) {
        // The 9 is the length of "<![CDATA[". The content is copied as it stands, with no
        // references decoded.
        const std::size_t end = s_.find("]]>", pos_ + 9);
        if (end == std::string_view::npos) return set_error("unterminated CDATA section");
        out.append(s_.substr(pos_ + 9, end - pos_ - 9));
        pos_ = end + 3;
      } else if (at("<!--")) {
        if (!skip_until("-->", "comment")) return false;
      } else {
        return close_tag(name);
      }
    }
  }

  bool close_tag(std::string_view name) {
    // Blanks are allowed only between the name and '>'. A longer name such as </strings> matches
    // "string" and then fails at the 's'.
    if (!consume("</") || !consume(name)) return set_error("expected </" + std::string(name) + ">");
    skip_space();
    if (!consume(">")) return set_error("expected </" + std::string(name) + ">");
    return true;
  }

  bool simple_text(std::string_view name, bool empty, std::string& out) {
    return empty || text_content(name, out);
  }


  bool parse_integer(std::string_view raw, PlistNode& node) {
    const std::string t(general::trim_blanks(raw));
    if (t.empty()) return set_error("empty <integer>");
    const bool negative = t[0] == '-';
    // The sign is taken off here and the rest parsed as an unsigned magnitude, which covers both
    // the signed and the unsigned 64-bit range. A second sign fails the digit check.
    const std::size_t digits_at = (negative || t[0] == '+') ? 1 : 0;
    const bool hex = t.compare(digits_at, 2, "0x") == 0 || t.compare(digits_at, 2, "0X") == 0;
    const std::string digits = t.substr(digits_at + (hex ? 2 : 0));
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
      return set_error("invalid <integer> " + t);
    // strtoull sets errno on overflow but does not clear it, so an old ERANGE would be mistaken
    // for a new one.
    errno = 0;
    const unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
    if (errno == ERANGE) return set_error("<integer> out of range: " + t);
    if (negative) {
      // A negative magnitude may reach 2^63, which is INT64_MIN. The negation is done unsigned,
      // where it wraps without overflow: for 5, 0 - 5 is 2^64 - 5, and the cast gives -5.
      if (magnitude > 9223372036854775808ULL) return set_error("<integer> out of range: " + t);
      node.integer = static_cast<std::int64_t>(0 - magnitude);
    } else {
      node.integer = static_cast<std::int64_t>(magnitude);
      // From 2^63 upwards the stored integer looks negative; readers such as decode_plist must
      // test this flag before using it.
      node.integer_is_large_unsigned = magnitude > 9223372036854775807ULL;
    }
    return true;
  }

  bool parse_real(std::string_view raw, PlistNode& node) {
    const std::string t(general::trim_blanks(raw));
    if (t.empty()) return set_error("empty <real>");
    char* end = nullptr;
    node.real = std::strtod(t.c_str(), &end);
    // The whole text must have been consumed, so "1.5x" is refused.
    if (end != t.c_str() + t.size()) return set_error("invalid <real> " + t);
    return true;
  }

  // Reads one element into a freshly constructed node and calls itself for dictionary values and
  // array items.
  bool value(PlistNode& node, int depth) {
    if (depth > kMaxDepth) return set_error("property list nested too deeply");
    if (!skip_misc()) return false;
    std::string_view name;
    bool empty = false;
    if (!read_tag_name(name, empty)) return false;
    using K = PlistNode::Kind;
    if (name == "dict") {
      node.kind = K::Dict;
      if (empty) return true;
      for (;;) {
        if (!skip_misc()) return false;
        // Tested before reading a tag, because read_tag_name treats a closing tag as an error.
        if (at("</")) return close_tag("dict");
        std::string_view key_name;
        bool key_empty = false;
        if (!read_tag_name(key_name, key_empty)) return false;
        if (key_name != "key") return set_error("expected <key> in <dict>, found <" + std::string(key_name) + ">");
        std::string key;
        if (!simple_text("key", key_empty, key)) return false;
        if (!skip_misc()) return false;
        if (at("</")) return set_error("<key> " + key + " has no value");
        // Key and value slot are added together to keep keys and children parallel, duplicates
        // included. The recursion grows only the child's own vectors, so the reference to back()
        // stays valid.
        node.keys.push_back(std::move(key));
        node.children.emplace_back();
        if (!value(node.children.back(), depth + 1)) return false;
      }
    }
    if (name == "array") {
      node.kind = K::Array;
      if (empty) return true;
      for (;;) {
        if (!skip_misc()) return false;
        if (at("</")) return close_tag("array");
        node.children.emplace_back();
        if (!value(node.children.back(), depth + 1)) return false;
      }
    }
    if (name == "string") {
      node.kind = K::String;
      // Blanks in a string are part of its value and are kept, unlike those around numbers, dates
      // and data.
      return simple_text(name, empty, node.text);
    }
    if (name == "true" || name == "false") {
      node.kind = K::Boolean;
      node.boolean = name == "true";
      if (empty) return true;
      // <true></true> is accepted too, with nothing but blanks between the tags.
      skip_space();
      return close_tag(name);
    }
    if (name == "integer" || name == "real") {
      std::string raw;
      // A self-closing number leaves raw empty and is then refused by the parser as empty.
      if (!simple_text(name, empty, raw)) return false;
      node.kind = name == "integer" ? K::Integer : K::Real;
      return name == "integer" ? parse_integer(raw, node) : parse_real(raw, node);
    }
    if (name == "date" || name == "data") {
      node.kind = name == "date" ? K::Date : K::Data;
      if (!simple_text(name, empty, node.text)) return false;
      node.text = std::string(general::trim_blanks(node.text));
      return true;
    }
    if (name == "key") return set_error("<key> outside a <dict>");
    return set_error("unknown element <" + std::string(name) + ">");
  }
};

}  // namespace

Result<PlistNode, std::string> read_xml_plist(std::string_view text) { return XmlPlistReader(text).read(); }

}  // namespace app::mac::utils
