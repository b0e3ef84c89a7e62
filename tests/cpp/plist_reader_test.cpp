/*
 * Checks the path from property list text to typed records and on to their printed form. The
 * readers turn XML or binary input into a tree of nodes, parse_plist maps such input onto records
 * through their field tables, and the dumps print records and results for the log. The small
 * records and builders below stand in for real profiler documents. Malformed and hostile input
 * must come back as an error value, with limits on nesting and expansion.
 */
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
// Contains a list of its own type, which lets one record describe nested "_items" of any depth.
// The fields are optional, so a key missing from the input leaves them empty.
struct Item {
  KELVRA_RECORD(Item)
  std::optional<std::string> name;
  std::optional<std::string> serial_number;
  std::optional<std::vector<Item>> items;
  // Ties each member to its key in the property list. A key without an entry here, such as
  // number_processors, is skipped when reading.
  static constexpr auto fields() {
    return std::tuple{KELVRA_FIELD(name, "_name"), KELVRA_FIELD(serial_number, "serial_number"),
                      KELVRA_FIELD(items, "_items")};
  }
};
// The enum is not optional, so a value that cannot be read as EnumHealth has to fail the whole
// parse.
struct Health {
  KELVRA_RECORD(Health)
  enumeration::EnumHealth health = enumeration::EnumHealth::Unknown;
  static constexpr auto fields() { return std::tuple{KELVRA_FIELD(health, "health")}; }
};

// Wraps a body in the usual header and plist element. The header is part of the input, so it
// counts in the size that the error log lines report.
std::string doc(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n" +
         body + "\n</plist>\n";
}

// The kind is checked first so that a wrong one is named in the test output; std::get would then
// throw on it.
std::string custom_text(const general::VornError& e) {
  EXPECT_EQ(e.kind_name(), "CustomError");
  return std::get<general::CustomError>(e.kind()).message;
}

using Doc = std::vector<XMLModel<Item>>;

// A binary property list of already encoded objects (at most 255 objects and bytes of
// objects: one-byte offsets and references), the first object being the root.
std::string binary_plist(const std::vector<std::string>& objects) {
  std::string body = "bplist00";
  std::string offsets;
  for (const auto& object : objects) {
    // An object's offset is the body length before it is appended, counted from the start of the
    // file. The 8-byte "bplist00" puts the first object at 8; if that takes two bytes, the second
    // is at 10.
    offsets += static_cast<char>(body.size());
    body += object;
  }
  const auto table = body.size();
  // The last 32 bytes tell the reader how to find the rest. Counts are 8-byte big-endian numbers,
  // so a small value goes in the last byte: 15 for the object count, 31 for the offset table's
  // position. The root index stays zero and names the first object.
  std::string trailer(32, '\0');
  trailer[6] = 1;  // offset size
  trailer[7] = 1;  // reference size
  trailer[15] = static_cast<char>(objects.size());
  trailer[31] = static_cast<char>(table);
  return body + offsets + trailer;
}
}  // namespace

// Unknown keys are skipped at both levels, whatever their type: text, dictionary, date or integer.
// The inner "_items" shows the record reading itself recursively.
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

// A parse failure is returned as an error and also logged, at INFO level, with the size of the
// input.
TEST(ParsePlist, FailuresGiveCustomErrorsAndLogLines) {
  struct Case {
    std::string label;
    std::string input;
    std::string error_contains;
  };
  // An empty "_items" array satisfies the required field; leaving the key out does not, even if
  // just the second dictionary lacks it. A repeated key is an error rather than the last one
  // winning.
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
    // Seven characters drop the leading "error: ", which the returned message has and the log line
    // replaces with "Plist error: ".
    EXPECT_TRUE(log.contains("INFO  app::mac::utils::plist_utils] - Plist error: " + text.substr(7) +
                             ", size: " + std::to_string(c.input.size())))
        << c.label << ": " << log.text();
  }
  kelvra_test::LogCapture log;
  // Empty input has its own message and log text, without the usual size suffix.
  auto empty = parse_plist<Doc>("");
  ASSERT_FALSE(empty);
  EXPECT_EQ(custom_text(empty.error()), "error: Plist error: size is 0");
  EXPECT_TRUE(log.contains("] - Plist error: size is 0\n"));
}

// In the markers the high half is the type and the low half the count: A1 is an array of one, D1 a
// dictionary of one, 56 a text of six. "BIN123" is a separate literal because its B would
// otherwise be read as part of the hex escape.
TEST(ParsePlist, ReadsBinaryPropertyLists) {
  // [ { "_items": [ { "serial_number": "BIN123" } ] } ], objects numbered as listed.
  const auto bin = binary_plist({
      "\xA1\x01",                    // 0: array [1]
      "\xD1\x02\x03",                // 1: dict {2: 3}
      "\x56_items",                  // 2: ASCII string of 6
      "\xA1\x04",                    // 3: array [4]
      "\xD1\x05\x06",                // 4: dict {5: 6}
      "\x5Dserial_number",           // 5: ASCII string of 13
      "\x56" "BIN123",               // 6: ASCII string of 6
  });
  auto parsed = parse_plist<Doc>(bin);
  ASSERT_TRUE(parsed) << parsed.error().debug();
  EXPECT_EQ(parsed->at(0).items.at(0).serial_number, "BIN123");
}

// A text must equal the enumerator's name and an integer is its position, so 2 gives Healthy.
// Position 5 and the name "Good" match no value and fail instead of falling back to Unknown.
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
    if (c.expected) {
      EXPECT_EQ(parsed->health, *c.expected);
    }
  }
}

// A present optional opens a nested block while an empty one stays on its line as None. Quotes
// inside texts are escaped, nested values end with a comma, and the dump ends without a line feed.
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

TEST(XmlPlistReader, TextForms) {
  using mac::utils::PlistNode;
  using mac::utils::read_xml_plist;
  // The input starts with a byte order mark and a comment. Decimal and hexadecimal character
  // references are mixed, and the CDATA part keeps "<raw>&" literally.
  auto node = read_xml_plist(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --><plist version=\"1.0\"><dict>"
      "<key>a&amp;b</key><string>&lt;&#x4E2D;&#25991;&gt; <![CDATA[<raw>&]]></string>"
      "<key>empty</key><string/><key>n</key><integer> -42 </integer><key>h</key><integer>0x1F</integer>"
      "<key>big</key><integer>18446744073709551615</integer><key>r</key><real>2.5</real>"
      "<key>t</key><true/><key>f</key><false></false><key>d</key><data> AAEC </data>"
      "<key>arr</key><array><!-- inside --></array></dict></plist>");
  ASSERT_TRUE(node) << node.error();
  ASSERT_EQ(node->kind, PlistNode::Kind::Dict);
  const std::vector<std::string> keys = {"a&b", "empty", "n", "h", "big", "r", "t", "f", "d", "arr"};
  // Keys and children run in parallel in document order, so the indexes below follow this list.
  EXPECT_EQ(node->keys, keys);
  EXPECT_EQ(node->children[0].text, "<中文> <raw>&");
  EXPECT_EQ(node->children[1].text, "");
  EXPECT_EQ(node->children[2].integer, -42);
  EXPECT_EQ(node->children[3].integer, 31);
  // 18446744073709551615 is the largest unsigned 64-bit number and does not fit a signed one,
  // hence the separate flag.
  EXPECT_TRUE(node->children[4].integer_is_large_unsigned);
  EXPECT_EQ(node->children[5].real, 2.5);
  EXPECT_TRUE(node->children[6].boolean);
  EXPECT_FALSE(node->children[7].boolean);
  // The base64 text is trimmed but not decoded.
  EXPECT_EQ(node->children[8].text, "AAEC");
  EXPECT_TRUE(node->children[9].children.empty());
}

TEST(XmlPlistReader, MalformedInputIsAnErrorWithItsLine) {
  struct Case {
    std::string input;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"<plist>\n<dict>\n<key>a</key>\n</plist>", "<key> a has no value at line 4"},
      {"<plist><string>x</plist>", "expected </string>"},
      {"<plist><integer>12a</integer></plist>", "invalid <integer> 12a"},
      {"<plist><integer>99999999999999999999</integer></plist>", "<integer> out of range"},
      {"<plist><string>&bogus;</string></plist>", "unknown entity &bogus;"},
      {"<plist><key>k</key></plist>", "<key> outside a <dict>"},
      {"<plist><foo/></plist>", "unknown element <foo>"},
      {"<plist><true/></plist><plist/>", "unexpected content after the property list"},
      {"<plist><dict><key>a</key><string>x</string>", "unexpected end of document"},
      {std::string(2000, '[') , "expected an element"},
  };
  for (const auto& c : cases) {
    auto node = mac::utils::read_xml_plist(c.input);
    ASSERT_FALSE(node) << c.input;
    EXPECT_NE(node.error().find(c.error), std::string::npos) << node.error();
  }
  // None of these arrays is closed, so the depth limit must stop the reader before the end of the
  // text does. Recursing this far could exhaust the stack.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<array>";
  auto node = mac::utils::read_xml_plist(deep);
  ASSERT_FALSE(node);
  EXPECT_NE(node.error().find("nested too deeply"), std::string::npos);
}

TEST(BinaryPlistReader, SharedObjectsCannotExplode) {
  // 40 arrays, each holding the next one twice: 2^40 paths through 41 objects.
  const int n = 40;
  std::vector<std::string> objects;
  for (int i = 0; i < n; ++i) {
    // The casts are needed: 0xA2 does not fit a signed char, and a braced list does not allow
    // narrowing.
    objects.push_back({static_cast<char>(0xA2), static_cast<char>(i + 1), static_cast<char>(i + 1)});
  }
  objects.push_back("\x08");  // false
  // The file takes under 300 bytes, so a limit on input size would not help; the reader has to
  // bound what it expands.
  auto node = mac::utils::read_binary_plist(binary_plist(objects));
  ASSERT_FALSE(node);
  EXPECT_EQ(node.error(), "property list expands too far");
}
