// Twin records are copied by field name: reordering a record's members or fields cannot
// swap values, and a rename is spelled out.
#include <gtest/gtest.h>

#include <string>

#include "record/copy_by_name.hpp"

namespace {

struct ServiceSide {
  KELVRA_RECORD(ServiceSide)
  std::string name;
  int size = 0;
  long hours = 0;
  bool smart = false;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "name"), KELVRA_FIELD(size, "size"), KELVRA_FIELD(hours, "hours"),
                      KELVRA_FIELD(smart, "smart")};
  }
};

// The same facts in another order, one of them under another name.
struct ReplySide {
  KELVRA_RECORD(ReplySide)
  bool smart = false;
  long power_hours = 0;
  int size = 0;
  std::string name;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(smart, "smart"), KELVRA_FIELD(power_hours, "powerHours"),
                      KELVRA_FIELD(size, "size"), KELVRA_FIELD(name, "name")};
  }
};

// The field list has one entry for two members, so a copy by name would silently leave the second
// one out.
struct MissesAMember {
  KELVRA_RECORD(MissesAMember)
  int listed = 0;
  int forgotten = 0;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(listed, "listed")}; }
};

// Two entries for two members, so comparing counts would not be enough: a is listed twice and b is
// never reached.
struct NamesOneTwice {
  KELVRA_RECORD(NamesOneTwice)
  int a = 0;
  int b = 0;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(a, "a"), KELVRA_FIELD(a, "b")}; }
};

}  // namespace

TEST(RecordCopy, CopiesEachFieldByNameWhateverTheOrder) {
  // Aggregate initialisation follows declaration order: name, size, hours, smart. The two numbers
  // differ, so a swap would show.
  const ServiceSide from{"APPLE SSD", 1024, 873, true};
  // Rename takes the target's member first, then the source's. Both are member names, not the
  // quoted keys: it says power_hours, although that field's key is powerHours.
  const auto to = app::record::copy_by_name<ReplySide, app::record::Rename<"power_hours", "hours">>(from);
  EXPECT_EQ(to.name, "APPLE SSD");
  EXPECT_EQ(to.size, 1024);
  EXPECT_EQ(to.power_hours, 873);
  EXPECT_TRUE(to.smart);
}

// The checks run while compiling, so a wrong result breaks the build. member_count gives 2 for
// MissesAMember because it counts declared members, not listed fields.
TEST(RecordCopy, FieldListsMustNameEveryMemberOnce) {
  static_assert(app::record::fields_cover_members<ServiceSide>());
  static_assert(app::record::fields_cover_members<ReplySide>());
  static_assert(!app::record::fields_cover_members<MissesAMember>());
  static_assert(!app::record::fields_cover_members<NamesOneTwice>());
  static_assert(app::record::member_count<MissesAMember>() == 2);
  SUCCEED();
}
