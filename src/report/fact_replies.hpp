#pragma once
// The replies of the fact commands, as a page receives them, with the time each took.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::report {

struct FactReply {
  std::string command;
  std::optional<std::string> reply;      // the envelope text, when the call was answered
  std::optional<std::string> rejection;  // the rejection text, when the call was refused
  double ms = 0;                         // from the start of the run until this answer
};

// The facts as the model holds them: the data of every successful reply, and which
// commands answered at all (a failed call still counts as returned).
class Facts {
 public:
  explicit Facts(const std::vector<FactReply>& replies);

  // The data of a code-200 envelope; nullptr when the call failed or is missing.
  const nlohmann::json* data(std::string_view command) const;
  bool returned(std::string_view command) const;

 private:
  struct Entry {
    std::string command;
    bool returned = false;
    std::optional<nlohmann::json> data;
  };
  const Entry* find(std::string_view command) const;
  std::vector<Entry> entries_;
};

}  // namespace app::report
