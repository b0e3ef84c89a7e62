#include <gtest/gtest.h>

#include "enumeration/enum_health.hpp"
#include "mac/utils/plist_utils.hpp"
#include "record/record_dump.hpp"
#include "record/result_dump.hpp"
#include "test_support.hpp"

using namespace app;
using mac::utils::parse_plist;
using mac::utils::XMLModel;

namespace {
struct Item {
  KELVRA_RECORD(Item)
  std::optional<std::string> name;
  std::optional<std::string> serial_number;
  std::optional<std::vector<Item>> items;
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"), KELVRA_FIELD(serial_number, "serial_number"),
                      KELVRA_FIELD(items, "_items")};
  }
};
struct Health {
  KELVRA_RECORD(Health)
  enumeration::EnumHealth health = enumeration::EnumHealth::Unknown;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(health, "health")}; }
};

std::string doc(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n" +
         body + "\n</plist>\n";
}

std::string custom_text(const general::VornError& e) {
  EXPECT_EQ(e.kind_name(), "CustomError");
  return std::get<general::CustomError>(e.kind()).message;
}

using Doc = std::vector<XMLModel<Item>>;
}  // namespace

TEST(ParsePlist, ReadsProfilerDocumentSkippingUnknownKeys) {
  const auto text = doc(R"(<array><dict>
    <key>_dataType</key><string>SPHardwareDataType</string>
    <key>_properties</key><dict><key>x</key><integer>1</integer></dict>
    <key>_items</key><array>
      <dict><key>_name</key><string>hardware_overview</string><key>serial_number</key><string>C02&amp;Z</string>
            <key>number_processors</key><integer>8</integer>
            <key>_items</key><array><dict><key>_name</key><string>inner</string></dict></array></dict>
    </array>
    <key>_timeStamp</key><date>2026-01-01T00:00:00Z</date>
  </dict></array>)");
  auto parsed = parse_plist<Doc>(text);
  ASSERT_TRUE(parsed) << parsed.error().debug();
  ASSERT_EQ(parsed->size(), 1u);
  const Item& item = parsed->front().items.at(0);
  EXPECT_EQ(item.name, "hardware_overview");
  EXPECT_EQ(item.serial_number, "C02&Z");
  ASSERT_TRUE(item.items);
  EXPECT_EQ(item.items->at(0).name, "inner");
}

TEST(ParsePlist, FailuresGiveCustomErrorsAndLogLines) {
  struct Case {
    std::string label;
    std::string input;
    std::string error_contains;
  };
  const std::vector<Case> cases = {
      {"not a plist", "hello world", "error: "},
      {"truncated", doc("<array><dict><key>_items</key><array>").substr(0, 180), "error: "},
      {"no _items", doc("<array><dict><key>_items</key><array/></dict><dict><key>x</key><string>y</string></dict></array>"),
       "error: missing field `_items`"},
      {"duplicate _items", doc("<array><dict><key>_items</key><array/><key>_items</key><array/></dict></array>"),
       "error: duplicate field `_items`"},
      {"integer for text",
       doc("<array><dict><key>_items</key><array><dict><key>serial_number</key><integer>5</integer></dict></array></dict></array>"),
       "error: invalid type: integer `5`, expected a string"},
      {"root not array", doc("<dict/>"), "error: invalid type: map, expected a sequence"},
  };
  for (const auto& c : cases) {
    kelvra_test::LogCapture log;
    auto parsed = parse_plist<Doc>(c.input);
    ASSERT_FALSE(parsed) << c.label;
    const auto text = custom_text(parsed.error());
    EXPECT_EQ(text.rfind(c.error_contains, 0), 0u) << c.label << ": " << text;
    EXPECT_TRUE(log.contains("INFO  app::mac::utils::plist_utils] - Plist error: " + text.substr(7) +
                             ", size: " + std::to_string(c.input.size())))
        << c.label << ": " << log.text();
  }
  kelvra_test::LogCapture log;
  auto empty = parse_plist<Doc>("");
  ASSERT_FALSE(empty);
  EXPECT_EQ(custom_text(empty.error()), "error: Plist error: size is 0");
  EXPECT_TRUE(log.contains("] - Plist error: size is 0\n"));
}

TEST(ParsePlist, ReadsBinaryPropertyLists) {
  plist_t root = plist_new_array();
  plist_t model = plist_new_dict();
  plist_t items = plist_new_array();
  plist_t item = plist_new_dict();
  plist_dict_set_item(item, "serial_number", plist_new_string("BIN123"));
  plist_array_append_item(items, item);
  plist_dict_set_item(model, "_items", items);
  plist_array_append_item(root, model);
  char* bin = nullptr;
  uint32_t len = 0;
  plist_to_bin(root, &bin, &len);
  plist_free(root);
  auto parsed = parse_plist<Doc>(std::string_view(bin, len));
  free(bin);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->at(0).items.at(0).serial_number, "BIN123");
}

TEST(ParsePlist, EnumReadFromNameOrPosition) {
  struct Case {
    std::string value;
    std::optional<enumeration::EnumHealth> expected;
  };
  for (const auto& c : std::vector<Case>{{"<string>Warning</string>", enumeration::EnumHealth::Warning},
                                         {"<integer>2</integer>", enumeration::EnumHealth::Healthy},
                                         {"<integer>0</integer>", enumeration::EnumHealth::Unknown},
                                         {"<integer>5</integer>", std::nullopt},
                                         {"<string>Good</string>", std::nullopt}}) {
    kelvra_test::LogCapture log;
    auto parsed = parse_plist<Health>(doc("<dict><key>health</key>" + c.value + "</dict>"));
    ASSERT_EQ(parsed.ok(), c.expected.has_value()) << c.value;
    if (c.expected) EXPECT_EQ(parsed->health, *c.expected);
  }
}

TEST(RecordDump, MultiLineDetailedForm) {
  Item item;
  item.name = "a\"b";
  item.items = std::vector<Item>{};
  EXPECT_EQ(record::dump(item),
            "Item {\n    name: Some(\n        \"a\\\"b\",\n    ),\n    serial_number: None,\n    items: Some(\n        [],\n    ),\n}");
  general::VResult<Health> err = Err{general::VornError::custom("No data found")};
  EXPECT_EQ(record::dump_result(err), "Err(\n    CustomError(\n        \"No data found\",\n    ),\n)");
  general::VResult<Health> ok = Health{enumeration::EnumHealth::Healthy};
  EXPECT_EQ(record::dump_result(ok), "Ok(\n    Health {\n        health: Healthy,\n    },\n)");
}
