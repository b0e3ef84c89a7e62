#pragma once
// The back end's error kinds and their display texts.
#include <string>
#include <variant>

#include "general/result.hpp"

namespace app::general {

struct IoError {
  std::string message;  // the operating system's or the runner's description
};
struct ParseError {
  std::string message;  // an integer parse failure
};
struct ParseFloatError {
  std::string message;  // a decimal-number parse failure
};
struct CustomError {
  std::string message;
};
struct XMLReaderError {
  std::string message;
};
struct BadRequest {};

class VornError {
 public:
  using Kind = std::variant<IoError, ParseError, ParseFloatError, CustomError, XMLReaderError, BadRequest>;

  VornError(Kind kind) : kind_(std::move(kind)) {}
  static VornError io(std::string message) { return VornError(IoError{std::move(message)}); }
  static VornError custom(std::string message) { return VornError(CustomError{std::move(message)}); }

  const Kind& kind() const { return kind_; }
  // Short kind name ("IoError", "CustomError", ...).
  std::string_view kind_name() const;
  // Detailed, multi-line debug form, e.g. CustomError(\n    "text",\n).
  std::string debug() const;
  // Display text. Every kind but IoError also writes one Error line under
  // app::general::error showing the wrapped value in its detailed form.
  std::string display() const;

  bool operator==(const VornError& other) const = default;

 private:
  Kind kind_;
};

bool operator==(const IoError&, const IoError&);
bool operator==(const ParseError&, const ParseError&);
bool operator==(const ParseFloatError&, const ParseFloatError&);
bool operator==(const CustomError&, const CustomError&);
bool operator==(const XMLReaderError&, const XMLReaderError&);
bool operator==(const BadRequest&, const BadRequest&);

template <class T>
using VResult = Result<T, VornError>;

}  // namespace app::general
