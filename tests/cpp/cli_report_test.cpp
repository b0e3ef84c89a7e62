// kelvra-cli report: the information panel's lines in the terminal and every fact reply
// with its time. Goldens per sample machine live in expected/report/ (times masked).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "invoke/fact_commands.hpp"
#include "report/display_lines.hpp"
#include "report/report_json.hpp"
#include "report/terminal_text.hpp"
#include "test_support.hpp"

using namespace app;

namespace {

// Every time in the report set to 0, so that the rest can be compared exactly.
nlohmann::ordered_json masked(nlohmann::ordered_json report) {
  // The parameter is a copy, so the caller's report keeps its real times for the checks made after
  // the golden comparison.
  report["totalMs"] = 0;
  for (auto& [command, entry] : report["replies"].items()) entry["timeMs"] = 0;
  return report;
}

// Builds a reply that came back: no rejection, and a time of 1 that the panel tests never look at.
report::FactReply answered(std::string command, std::string reply) {
  return {std::move(command), std::move(reply), std::nullopt, 1};
}

std::string_view colour_name(report::Colour colour) {
  switch (colour) {
    case report::Colour::Success: return "success";
    case report::Colour::Warning: return "warning";
    case report::Colour::Error: return "error";
    // Plain leaves the switch and shares the final return, so the function still answers for a
    // value outside the enumerators.
    case report::Colour::Plain: break;
  }
  return "plain";
}

nlohmann::json coloured(const report::ColouredText& text) { return {{"text", text.text}, {"colour", colour_name(text.colour)}}; }

// The panel's lines in the form of the shared golden (the main window's copy of the panel
// rules answers to the same file: web/src/features/inspection/goldens.test.ts).
nlohmann::json shared_panel_lines(const std::vector<report::DisplayLine>& lines) {
  // Created as an array from the start because a default json value is null: a panel with no lines
  // must compare as [], and so must the texts and tags below.
  nlohmann::json out = nlohmann::json::array();
  for (const auto& line : lines) {
    nlohmann::json texts = nlohmann::json::array();
    for (const auto& row : line.texts) {
      nlohmann::json text = coloured(row.main);
      // The suffix key is absent when the row has none, while tags is present even when empty. The
      // comparison with the golden depends on this difference.
      if (row.suffix) text["suffix"] = coloured(*row.suffix);
      text["tags"] = nlohmann::json::array();
      for (const auto& tag : row.tags) text["tags"].push_back(coloured(tag));
      texts.push_back(std::move(text));
    }
    out.push_back({{"card", line.card}, {"label", line.label}, {"texts", std::move(texts)}});
  }
  return out;
}

// Returns a reference into the caller's vector, so the vector must be a named variable that
// outlives it. A missing label throws and fails the test, which keeps "no such line" apart from "a
// line with no texts".
const report::DisplayLine& line(const std::vector<report::DisplayLine>& lines, std::string_view label) {
  for (const auto& l : lines)
    if (l.label == label) return l;
  throw std::runtime_error("no line " + std::string(label));
}

}  // namespace

TEST(CliReport, MatchesTheGoldensOfEveryMachine) {
  int machines = 0;
  for (const auto& machine : kelvra_test::fs::directory_iterator(kelvra_test::source_dir() / "samples" / "machines")) {
    const auto golden = machine.path() / "expected" / "report";
    // Machines without a report golden are skipped, so the count checked after the loop is what
    // stops the test from passing with nothing compared.
    if (!kelvra_test::fs::is_directory(golden)) continue;
    ++machines;
    const std::string name = machine.path().filename().string();
    kelvra_test::TempDir resources;
    const auto text = kelvra_test::run_cli({"report"}, kelvra_test::machine_env(name, resources.path()));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, kelvra_test::read_file(golden / "summary.txt")) << name;
    EXPECT_EQ(text.out.find("\x1b["), std::string::npos) << "no colours when not on a terminal";

    const auto json = kelvra_test::run_cli({"report", "--json"}, kelvra_test::machine_env(name, resources.path()));
    ASSERT_EQ(json.status, 0) << json.err;
    // Parsed as ordered_json because its comparison also covers the order of the keys: replies in
    // another order than the golden's fail.
    const auto report = nlohmann::ordered_json::parse(json.out);
    EXPECT_EQ(masked(report), nlohmann::ordered_json::parse(kelvra_test::read_file(golden / "summary.json"))) << name;
    ASSERT_EQ(report["replies"].size(), invoke::kFactCatalogue.size());
    for (const auto& fact : invoke::kFactCatalogue) {
      const std::string_view command = fact.command;
      const auto& entry = report["replies"][std::string(command)];
      EXPECT_TRUE(entry["reply"].is_object()) << command;
      EXPECT_GE(entry["timeMs"].get<double>(), 0) << command;
      // Each time is held against the total on its own and not summed, so the check is right
      // whether the calls ran in turn or side by side.
      EXPECT_LE(entry["timeMs"].get<double>(), report["totalMs"].get<double>()) << command;
    }
  }
  EXPECT_EQ(machines, 4);
  // A format flag other than --json ends with its own status instead of falling back to the text
  // form.
  EXPECT_EQ(kelvra_test::run_cli({"report", "--yaml"}).status, 64);
}

// The recorded replies of each machine give the panel lines of its shared golden.
TEST(CliReport, PanelLinesAnswerToTheSharedGoldenOfEveryMachine) {
  int machines = 0;
  for (const auto& machine : kelvra_test::fs::directory_iterator(kelvra_test::source_dir() / "samples" / "machines")) {
    const auto golden = machine.path() / "expected" / "report" / "panel-lines.json";
    if (!kelvra_test::fs::exists(golden)) continue;
    ++machines;
    std::vector<report::FactReply> replies;
    // No process runs here: the replies come from the machine's expected files, so a difference
    // points at the panel rules and not at how the facts were read.
    for (const auto& fact : invoke::kFactCatalogue) {
      const std::string command(fact.command);
      replies.push_back(answered(command, kelvra_test::read_file(machine.path() / "expected" / (command + ".json"))));
    }
    EXPECT_EQ(shared_panel_lines(report::build_display_lines(report::Facts(replies))),
              nlohmann::json::parse(kelvra_test::read_file(golden)))
        << machine.path().filename();
  }
  EXPECT_EQ(machines, 4);
}

TEST(CliReport, PanelRulesAtTheirEdges) {
  // Health and loss are text because they are pasted unquoted into the reply: "0" and "30.01"
  // become "health":0,"loss":30.01. The first two cases fix the limit as inclusive, with 30 still
  // Success and 30.01 already Error.
  struct WearCase {
    std::string health, loss, text;
    report::Colour colour;
  };
  // Health -1 with a wear of 0: the power profile could not be read, so the wear is unknown.
  for (const auto& c : std::vector<WearCase>{{"0", "30", "30.00%", report::Colour::Success},
                                             {"0", "30.01", "30.01%", report::Colour::Error},
                                             {"0", "0", "0.00%", report::Colour::Success},
                                             {"-1", "0", "未知", report::Colour::Warning}}) {
    const report::Facts facts({answered("get_battery_info", R"({"data":{"capacity":5000,"health":)" + c.health +
                                                                  R"(,"loss":)" + c.loss +
                                                                  R"(},"code":200,"resultMessage":""})")});
    const auto lines = report::build_display_lines(facts);
    ASSERT_EQ(line(lines, "电池损耗").texts.size(), 1u);
    EXPECT_EQ(line(lines, "电池损耗").texts[0].main.text, c.text);
    EXPECT_EQ(line(lines, "电池损耗").texts[0].main.colour, c.colour);
    // The repair tag is expected at health 0 for all three wears, even 0.00%, so it does not
    // depend on the wear's colour.
    if (c.health == "0") {
      EXPECT_EQ(line(lines, "电池容量").texts[0].tags[0].text, "建议维修");
    }
    // The battery returned but the charging reading did not: not detected.
    EXPECT_EQ(line(lines, "充电状态").texts[0].main.text, "未检测到");
  }

  // Failed calls still count as returned; list facts with failures stay blank.
  const report::Facts failed({answered("get_sd_card_is_removed", R"({"data":null,"code":500,"resultMessage":"x"})"),
                              answered("get_cpu_info", R"({"data":null,"code":500,"resultMessage":"x"})"),
                              answered("get_memory_info", R"({"data":[{"size":8},{"size":8.5,"speed":0}],"code":200,"resultMessage":""})"),
                              answered("get_monitor_info", R"({"data":{"name":"LCD","size":"0.0","horizontalDisplaySize":30,"verticalDisplaySize":0},"code":200,"resultMessage":""})"),
                              answered("get_disk_info", R"({"data":[{"size":500,"diskType":0,"name":"ST500","health":2,"powerHours":12}],"code":200,"resultMessage":""})")});
  const auto lines = report::build_display_lines(failed);
  EXPECT_EQ(line(lines, "内存卡").texts[0].main.text, "SD卡未拔出");
  EXPECT_TRUE(line(lines, "处理器").texts.empty());
  // The total adds up the modules, 8 + 8.5 = 16.5, and keeps the fraction. The second module's row
  // below shows its size alone, as a speed of 0 is left out.
  EXPECT_EQ(line(lines, "总内存").texts[0].main.text, "16.5GB");
  EXPECT_EQ(line(lines, "内存明细").texts[1].main.text, "8.5GB");
  EXPECT_EQ(line(lines, "显示器").texts[0].main.text, "LCD 0.0英寸");
  // One row carries three separate parts: type 0 reads as 机械硬盘 inside the main text, the
  // third-party note is the suffix, and health 2 becomes the 警告 tag.
  const auto& disk = line(lines, "硬盘").texts[0];
  EXPECT_EQ(disk.main.text, "500GB 机械硬盘 ST500 通电时间：12小时");
  EXPECT_EQ(disk.suffix->text, "（第三方硬盘）");
  EXPECT_EQ(disk.tags[0].text, "警告");
  // Neither the battery nor the charging reading was given here, so the line exists but is blank.
  // With the battery alone, as in the loop above, it says 未检测到.
  EXPECT_TRUE(line(lines, "充电状态").texts.empty());
  EXPECT_TRUE(line(lines, "激活锁/远程管理").texts.empty());
}

TEST(CliReport, LockStatusRows) {
  struct Case {
    std::string data;
    std::string activation, management;
    report::Colour activation_colour, management_colour;
  };
  // The management row joins both enrolment fields: no with yes gives 已注册, no with no gives 未注册,
  // and unknown with no stays 未知, since one "no" does not settle the other. For either row, the
  // state that is switched on is the Error colour.
  const Case cases[] = {
      {R"({"activationLock":"enabled","mdmEnrollment":"no","depEnrollment":"no"})", "激活锁：已开启", "远程管理：未注册",
       report::Colour::Error, report::Colour::Success},
      {R"({"activationLock":"disabled","mdmEnrollment":"no","depEnrollment":"yes"})", "激活锁：已关闭", "远程管理：已注册",
       report::Colour::Success, report::Colour::Error},
      {R"({"activationLock":"unknown","mdmEnrollment":"unknown","depEnrollment":"no"})", "激活锁：未知", "远程管理：未知",
       report::Colour::Warning, report::Colour::Warning},
  };
  for (const auto& c : cases) {
    const report::Facts facts({answered("get_lock_status", R"({"data":)" + c.data + R"(,"code":200,"resultMessage":""})")});
    const auto lines = report::build_display_lines(facts);
    const auto& rows = line(lines, "激活锁/远程管理").texts;
    // Stops the case here if a row is missing, because the checks below index both rows:
    // activation first, management second.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].main.text, c.activation);
    EXPECT_EQ(rows[0].main.colour, c.activation_colour);
    EXPECT_EQ(rows[1].main.text, c.management);
    EXPECT_EQ(rows[1].main.colour, c.management_colour);
  }
}

TEST(CliReport, TerminalLayoutAndColours) {
  using report::Colour;
  // Labels align right by display width, two columns per Chinese character: 序列号 takes 6, so 硬盘 (4)
  // and WIFI (4) get two spaces. Texts start at column 8, after a gap of two, and further rows of
  // a line are indented to there. The change of card from 1 to 2 gives the blank line.
  const std::vector<report::DisplayLine> lines = {
      {"序列号", {{{"C02", Colour::Plain}, {}, {}}}, 1},
      {"硬盘", {{{"500GB", Colour::Plain}, report::ColouredText{"（第三方硬盘）", Colour::Warning}, {{"损坏", Colour::Error}}},
                {{"256GB", Colour::Plain}, {}, {}}}, 1},
      {"WIFI", {}, 2},
  };
  EXPECT_EQ(report::terminal_text(lines, false),
            "序列号  C02\n"
            "  硬盘  500GB（第三方硬盘） [损坏]\n"
            "        256GB\n"
            "\n"
            "  WIFI\n");
  // Colour codes add no width, so the layout matches the plain form. Each coloured part closes
  // with its own reset, the space before a tag stays outside the codes, and Plain text gets none.
  EXPECT_EQ(report::terminal_text(lines, true),
            "序列号  C02\n"
            "  硬盘  500GB\x1b[33m（第三方硬盘）\x1b[0m \x1b[31m[损坏]\x1b[0m\n"
            "        256GB\n"
            "\n"
            "  WIFI\n");
}

// The machine's own texts reach the terminal escaped: a serial number holding ESC sequences or
// line feeds cannot colour, move or clear the terminal, nor add lines to the panel.
TEST(CliReport, MachineTextsReachTheTerminalEscaped) {
  // The JSON parser turns these escapes into real control characters, so the panel receives an
  // actual ESC, BEL, line feed and carriage return, plus U+009B, the single-character form of ESC
  // [.
  const report::Facts facts({answered("get_device_info",
                                      R"({"data":{"serialNumber":"C02\u001b[2J\u001b]0;x\u0007\nFAKE\r\u009b31m"},"code":200,"resultMessage":""})")});
  for (const bool colour : {false, true}) {
    const std::string text = report::terminal_text(report::build_display_lines(facts), colour);
    // The last \n in the expected text is the real end of the line, which proves that the whole
    // serial number stayed on one line.
    EXPECT_NE(text.find("序列号  C02\\u{1b}[2J\\u{1b}]0;x\\u{7}\\nFAKE\\r\\u{9b}31m\n"), std::string::npos) << text;
    // Looks for the serial number's own clear sequence and not for any ESC [, because the coloured
    // pass may add codes of its own.
    EXPECT_EQ(text.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(text.find("\nFAKE"), std::string::npos);
  }
}

TEST(CliReport, JsonKeepsARefusedOrUnreadableReply) {
  // Times are rounded to one decimal: 2.345 gives 2.3, 4.06 gives 4.1 and 3 is written 3.0. An
  // entry holds either "reply" or "rejection", never both.
  const auto json = report::report_json({{"get_os_info", std::string(""), std::nullopt, 2.345},
                                         {"get_cpu_info", std::nullopt, std::string("command get_cpu_info not found"), 3}},
                                        4.06);
  EXPECT_EQ(json.dump(), R"({"totalMs":4.1,"replies":{"get_os_info":{"timeMs":2.3,"reply":""},)"
                         R"("get_cpu_info":{"timeMs":3.0,"rejection":"command get_cpu_info not found"}}})");
}

TEST(CliReport, FinishesWhenAToolHangs) {
  // `profiles` never answers (MDM checks that wait on a network that is not there): the
  // report still ends, with the enrolment unknown.
  kelvra_test::TempDir resources;
  const auto hung = resources.write("hung-bin/profiles", "#!/bin/sh\nexec sleep 1000\n", true);
  auto env = kelvra_test::machine_env("intel-t2-mbp16", resources.path());
  // Relies on PATH being the first entry of the machine's environment: substr(5) drops "PATH=" and
  // the hanging tool's directory goes in front, so it is found before the machine's own
  // `profiles`.
  env[0] = "PATH=" + hung.parent_path().string() + ":" + env[0].substr(5);
  env.push_back("KELVRA_TOOL_TIME_LIMIT_MS=500");
  const auto run = kelvra_test::run_cli({"report"}, env);
  // A tool that ran out of time is no failure of the report: the status stays 0, the fact reads as
  // unknown on stdout and the reason goes to stderr.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("远程管理：未知"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("`profiles` did not finish within its time limit of 500 ms: ended its process group"),
            std::string::npos)
      << run.err;
}
