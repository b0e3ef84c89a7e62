// get_lock_status: reading `profiles status -type enrollment`, mapping each source on its
// own (a failed source is "unknown"), and the command on a machine whose tools fail.
#include <gtest/gtest.h>

#include "bridge/lock_status_bridge.hpp"
#include "command_call.hpp"
#include "mac/services/lock/enrollment_status.hpp"
#include "probe_machine.hpp"

using namespace app;
using mac::services::lock::ActivationLockModel;
using mac::services::lock::EnrollmentModel;

// The two answers are read independently, and one that is missing or not understood stays empty
// without spoiling the other. Leading spaces and a carriage return are tolerated.
TEST(EnrollmentStatus, ReadsYesAndNoLines) {
  struct Case {
    std::string text;
    std::optional<bool> dep, mdm;
  };
  // The answer must be a whole word: "Yes (User Approved)" counts as yes, "Yesterday" does not.
  const Case cases[] = {
      {"Enrolled via DEP: No\nMDM enrollment: No", false, false},
      {"Enrolled via DEP: Yes\nMDM enrollment: Yes (User Approved)\nMDM server: https://mdm.example/server", true, true},
      {"MDM enrollment: Yes\n", std::nullopt, true},
      {"  Enrolled via DEP: No\r\nMDM enrollment: maybe", false, std::nullopt},
      {"Enrolled via DEP: Yesterday\nMDM enrollment: No", std::nullopt, false},
  };
  for (const auto& c : cases) {
    const auto model = mac::services::lock::parse_enrollment_status(c.text);
    ASSERT_TRUE(model) << c.text;
    EXPECT_EQ(model->enrolled_via_dep, c.dep) << c.text;
    EXPECT_EQ(model->mdm_enrollment, c.mdm) << c.text;
  }
  // When neither line gives an answer the whole text is an error, so the parser does not return a
  // model with both fields empty.
  for (const char* unreadable : {"", "profiles: unknown verb 'status'", "Enrolled via DEP: \nMDM enrollment:"}) {
    const auto model = mac::services::lock::parse_enrollment_status(unreadable);
    ASSERT_FALSE(model) << unreadable;
    EXPECT_EQ(model.error(), general::VornError::custom("no enrollment status"));
  }
}

// A failed result and a value that is not recognised both end as "unknown", and one source failing
// leaves the other's answer intact.
TEST(LockStatusBridge, EachSourceMapsOnItsOwn) {
  using bridge::lock_status_bridge::to_lock_status;
  const general::VResult<EnrollmentModel> failed_profiles = Err{general::VornError::io("profiles failed")};
  const general::VResult<ActivationLockModel> failed_profiler = Err{general::VornError::custom("No data found")};
  struct Case {
    general::VResult<ActivationLockModel> activation;
    general::VResult<EnrollmentModel> enrollment;
    std::string lock, mdm, dep;
  };
  // Mind the order: EnrollmentModel takes DEP first and MDM second, while the expected texts list
  // MDM before DEP. In the first row {true, false} therefore reads "no", "yes".
  const Case cases[] = {
      {ActivationLockModel{"activation_lock_enabled"}, EnrollmentModel{true, false}, "enabled", "no", "yes"},
      {ActivationLockModel{"activation_lock_disabled"}, EnrollmentModel{false, true}, "disabled", "yes", "no"},
      {ActivationLockModel{std::nullopt}, failed_profiles, "unknown", "unknown", "unknown"},
      {ActivationLockModel{"activation_lock_pending"}, EnrollmentModel{std::nullopt, false}, "unknown", "no", "unknown"},
      {failed_profiler, EnrollmentModel{false, false}, "unknown", "no", "no"},
  };
  for (const auto& c : cases) {
    const auto status = to_lock_status(c.activation, c.enrollment);
    EXPECT_EQ(status.activation_lock, c.lock);
    EXPECT_EQ(status.mdm_enrollment, c.mdm);
    EXPECT_EQ(status.dep_enrollment, c.dep);
  }
}

// Both sources fail here, each in its own way, and the page still gets code 200 with three
// "unknown" texts. The failure itself is visible in the log alone.
TEST(LockStatusCommand, FailingToolsGiveUnknownNotAFailure) {
  kelvra_test::ProbeMachine machine;
  machine.profiler("SPHardwareDataType", "");                       // empty document
  machine.output("profiles__status__-type__enrollment", "", 1);     // the tool fails
  kelvra_test::LogCapture log;
  kelvra_test::CommandHarness commands;
  const auto outcome = commands.call("get_lock_status");
  // The dispatcher is joined before the outcome, the recorded calls and the log are examined.
  commands.dispatcher.join();
  // The outcome is wrapped twice, so both layers are checked before the reply text is read.
  ASSERT_TRUE(outcome && *outcome);
  EXPECT_EQ(**outcome,
            R"({"data":{"activationLock":"unknown","mdmEnrollment":"unknown","depEnrollment":"unknown"},"code":200,"resultMessage":""})");
  // The tool gets its arguments one by one, never through a shell.
  EXPECT_NE(machine.calls().find("profiles status -type enrollment\n"), std::string::npos) << machine.calls();
  EXPECT_TRUE(log.contains("app::bridge::lock_status_bridge] - service result: Err(\n    IoError("));
  EXPECT_TRUE(log.contains("app::invoke::commands] - get_lock_status: response success"));
}
