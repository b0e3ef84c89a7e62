#pragma once
// Readers of reply members and the panel's number formatting, as the front end does them:
// a member of the wrong kind, NaN or infinity counts as absent.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace app::report {

// A text member; a finite number counts as its decimal text.
std::optional<std::string> as_text(const nlohmann::json* object, std::string_view key);
std::optional<double> as_number(const nlohmann::json* object, std::string_view key);
std::optional<bool> as_boolean(const nlohmann::json* value);
std::optional<bool> as_boolean(const nlohmann::json* object, std::string_view key);

// A number in its shortest decimal form ("16", "2.5", "0.1").
std::string decimal_text(double value);

// The value directly followed by its unit; absent, empty or "NaN" text gives nothing, and
// a value that reads as zero gives nothing unless keep_zero. Texts are kept as written.
std::optional<std::string> add_unit(const std::optional<double>& value, std::string_view unit, bool keep_zero = false);
std::optional<std::string> add_unit(const std::optional<std::string>& value, std::string_view unit,
                                    bool keep_zero = false);

// Width of a text on a terminal: East Asian wide characters take two columns.
std::size_t display_width(std::string_view utf8);

}  // namespace app::report
