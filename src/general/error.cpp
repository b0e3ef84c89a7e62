/*
 * Gives each error kind its name, its nested debug form and its display text, by visiting the
 * variant or using its index. The debug form is built from the inside out: the message is quoted,
 * wrapped in braces where the kind has an inner type, then indented under the kind's name.
 * Producing a display text also logs for all kinds but one, so asking twice for the same error
 * writes two records.
 */
#include "general/error.hpp"

#include "general/debug_text.hpp"
#include "general/log.hpp"

namespace app::general {
namespace {
constexpr std::string_view kModule = "app::general::error";

// Builds the inner value over three lines, each ending in a line feed except the last; the caller
// must indent it when nesting it.
std::string wrapped(std::string_view type, std::string_view message) {
  return std::string(type) + " {\n    message: " + quoted(message) + ",\n}";
}
}  // namespace

bool operator==(const IoError& a, const IoError& b) { return a.message == b.message; }
bool operator==(const ParseError& a, const ParseError& b) { return a.message == b.message; }
bool operator==(const ParseFloatError& a, const ParseFloatError& b) { return a.message == b.message; }
bool operator==(const CustomError& a, const CustomError& b) { return a.message == b.message; }
bool operator==(const XMLReaderError& a, const XMLReaderError& b) { return a.message == b.message; }
// It has no fields, so two of them are always equal.
bool operator==(const BadRequest&, const BadRequest&) { return true; }

std::string_view VornError::kind_name() const {
  // Indexed by the variant's position, so the order must match the alternatives of Kind: a
  // CustomError has index 3 and picks the fourth name. A new kind needs its name at the same
  // place.
  static constexpr std::string_view names[] = {"IoError",    "ParseError",     "ParseFloatError",
                                               "CustomError", "XMLReaderError", "BadRequest"};
  return names[kind_.index()];
}

std::string VornError::debug() const {
  struct Visitor {
    // For the message "x" the inner value's field line ends up eight spaces deep and its closing
    // brace four, since the first line is indented here and the later ones by indent_continuation.
    std::string operator()(const IoError& e) const { return "IoError(\n    " + indent_continuation(wrapped("Error", e.message)) + ",\n)"; }
    std::string operator()(const ParseError& e) const { return "ParseError(\n    " + indent_continuation(wrapped("ParseIntError", e.message)) + ",\n)"; }
    std::string operator()(const ParseFloatError& e) const { return "ParseFloatError(\n    " + indent_continuation(wrapped("ParseFloatError", e.message)) + ",\n)"; }
    std::string operator()(const CustomError& e) const { return "CustomError(\n    " + quoted(e.message) + ",\n)"; }
    std::string operator()(const XMLReaderError& e) const { return "XMLReaderError(\n    " + indent_continuation(wrapped("Error", e.message)) + ",\n)"; }
    std::string operator()(const BadRequest&) const { return "BadRequest"; }
  };
  return std::visit(Visitor{}, kind_);
}

std::string VornError::display() const {
  struct Visitor {
    // The one kind that is not logged here; a caller that wants a record of it must write one.
    std::string operator()(const IoError& e) const { return "IO error: " + e.message; }
    std::string operator()(const ParseError& e) const {
      // The log gets the quoted form while the returned text carries the message as it is.
      log::error(kModule, "Parse error: " + wrapped("ParseIntError", e.message));
      return "Parse error: " + e.message;
    }
    std::string operator()(const ParseFloatError& e) const {
      log::error(kModule, "Parse Float error: " + wrapped("ParseFloatError", e.message));
      return "Parse Float error: " + e.message;
    }
    std::string operator()(const CustomError& e) const {
      log::error(kModule, "Custom error: " + quoted(e.message));
      return "Custom error: " + e.message;
    }
    std::string operator()(const XMLReaderError& e) const {
      log::error(kModule, "XML reader error: " + wrapped("Error", e.message));
      return "XML reader error: " + e.message;
    }
    std::string operator()(const BadRequest&) const {
      log::error(kModule, "BadRequest error");
      return "BadRequest error";
    }
  };
  return std::visit(Visitor{}, kind_);
}

}  // namespace app::general
