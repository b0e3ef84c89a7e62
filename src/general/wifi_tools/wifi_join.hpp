#pragma once
// The platform's Wi-Fi join facility: joins one named interface to a network by name
// and password. On macOS the system's networksetup tool performs the join.
#include <string>

#include "general/result.hpp"

namespace app::general::wifi_tools {

// A failure of the facility itself (the join could not be carried out).
struct WifiJoinError {
  std::string message;  // never holds the password
  // Debug form, e.g. FailedToConnect("...").
  std::string debug() const;
};

// Ok(true): the join was confirmed; Ok(false): the facility ran but did not confirm it
// (for example a wrong password or a network out of reach).
using JoinOutcome = Result<bool, WifiJoinError>;

class WifiJoiner {
 public:
  virtual ~WifiJoiner() = default;
  virtual JoinOutcome join(const std::string& ssid, const std::string& password) = 0;
};

// networksetup -setairportnetwork <port> <ssid> <password>, started directly.
class NetworksetupJoiner final : public WifiJoiner {
 public:
  explicit NetworksetupJoiner(std::string port) : port_(std::move(port)) {}
  JoinOutcome join(const std::string& ssid, const std::string& password) override;

 private:
  std::string port_;
};

}  // namespace app::general::wifi_tools
