/*
 * Reads the activation lock and the enrollment from two separate sources and folds both into one
 * reply of state texts. Errors end here: a failed source is logged and its fields become unknown,
 * while the other source still counts.
 */
#include "bridge/lock_status_bridge.hpp"

#include <optional>
#include <string>

#include "bridge/service_result_log.hpp"
#include "mac/services/lock/lock_status_service.hpp"

namespace app::bridge::lock_status_bridge {
namespace {

namespace state = business_object::lock_state;

// An empty optional equals neither text, so an absent status ends as unknown, as does any other
// wording.
std::string activation_state(const std::optional<std::string>& status) {
  if (status == "activation_lock_enabled") return std::string(state::kEnabled);
  if (status == "activation_lock_disabled") return std::string(state::kDisabled);
  return std::string(state::kUnknown);
}

// Three outcomes: an absent answer must not be reported as a no.
std::string yes_no_state(const std::optional<bool>& answer) {
  if (!answer) return std::string(state::kUnknown);
  return std::string(*answer ? state::kYes : state::kNo);
}

}  // namespace

business_object::LockStatusBOModel to_lock_status(
    const general::VResult<mac::services::lock::ActivationLockModel>& activation,
    const general::VResult<mac::services::lock::EnrollmentModel>& enrollment) {
  business_object::LockStatusBOModel status;
  // A failed result is turned into an empty optional here, so the helpers need only one rule for
  // both a failure and a missing field.
  status.activation_lock = activation_state(activation ? activation->activation_lock_status : std::nullopt);
  status.mdm_enrollment = yes_no_state(enrollment ? enrollment->mdm_enrollment : std::nullopt);
  status.dep_enrollment = yes_no_state(enrollment ? enrollment->enrolled_via_dep : std::nullopt);
  return status;
}

business_object::LockStatusBOModel LockStatusBridge::get_lock_status() {
  const auto activation = mac::services::lock::LockStatusService::get_activation_lock();
  // Logging both results is what keeps the error text, since the reply does not carry it.
  log_service_result(kModule, activation);
  const auto enrollment = mac::services::lock::LockStatusService::get_enrollment();
  log_service_result(kModule, enrollment);
  return to_lock_status(activation, enrollment);
}

}  // namespace app::bridge::lock_status_bridge
