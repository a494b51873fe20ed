/*
 * Checks how LoadConfig turns the text of vrak.cfg into the global Cfg settings. Each test writes
 * a file, or makes sure of its absence, calls LoadConfig and then reads the globals. Because those
 * globals outlive a test, every check has to follow a fresh load. Settings flattens them into a
 * map of texts, which lets one table of cases compare any setting by key and also confirm that
 * unrelated ones stayed at their defaults.
 */
#include <filesystem>
#include <map>

#include "vdata/tests/workdir.h"
#include "vdata/vdata.h"

namespace {

// Every setting as text, keyed by its vrak.cfg key.
std::map<std::string, std::string> Settings() {
  auto n = [](std::int32_t v) { return std::to_string(v); };
  auto f = [](bool v) { return std::string(v ? "on" : "off"); };
  // A setting missing from this map escapes the table test, both as an expected value and as a
  // bystander that must keep its default.
  return {{"BBSNAME", CfgBbsName},       {"ROUNDS", n(CfgRounds)},           {"STRIKES", n(CfgStrikes)},
          {"FASTMONEY", f(CfgFastMoney)}, {"SWEEPBONUS", n(CfgSweepBonus)},   {"PLAYAHEAD", n(CfgPlayAhead)},
          {"TIMER", f(CfgTimer)},         {"TIMERSECS", n(CfgTimerSecs)},     {"FMTIMER", f(CfgFmTimer)},
          {"FMTIMERSECS", n(CfgFmTimerSecs)}, {"MUSIC", f(CfgMusic)},         {"MUSICFMT", CfgMusicFmt},
          {"UPDATECHECK", f(CfgUpdateCheck)}, {"UPDATEURL", CfgUpdateUrl},    {"FMTARGET", n(CfgFmTarget)},
          {"FMBONUS", n(CfgFmBonus)}};
}

// The first call deletes vrak.cfg and reloads the globals, so make it before writing a test's own
// file. Later calls return the stored snapshot and touch neither.
const std::map<std::string, std::string> &Defaults() {
  static const std::map<std::string, std::string> d = [] {
    std::error_code ec;
    std::filesystem::remove("vrak.cfg", ec);
    LoadConfig();
    return Settings();
  }();
  return d;
}

}  // namespace

using ConfigTest = WorkDirTest;

TEST_F(ConfigTest, NoFileGivesEveryDefault) {
  LoadConfig();
  EXPECT_EQ(CfgBbsName, "UNCONFIGURED BBS");
  EXPECT_EQ(CfgRounds, 3);
  EXPECT_EQ(CfgStrikes, 3);
  EXPECT_TRUE(CfgFastMoney);
  EXPECT_EQ(CfgSweepBonus, 25);
  EXPECT_EQ(CfgPlayAhead, 23);
  EXPECT_TRUE(CfgTimer);
  EXPECT_EQ(CfgTimerSecs, 30);
  EXPECT_TRUE(CfgFmTimer);
  EXPECT_EQ(CfgFmTimerSecs, 20);
  EXPECT_TRUE(CfgMusic);
  EXPECT_EQ(CfgMusicFmt, "AUTO");
  EXPECT_TRUE(CfgUpdateCheck);
  EXPECT_EQ(CfgUpdateUrl.rfind("https://", 0), 0u);
  // 16 is the length of "/vrakversion.txt"; only the two ends of the address are pinned.
  EXPECT_EQ(CfgUpdateUrl.substr(CfgUpdateUrl.size() - 16), "/vrakversion.txt");
  EXPECT_EQ(CfgFmTarget, 200);
  EXPECT_EQ(CfgFmBonus, 100);
}

// One configuration file and the one setting it must leave as given.
struct TConfigCase {
  const char *File;
  // Must be spelled exactly as in Settings, in upper case, or the map's at() throws.
  const char *Key;
  const char *Expected;
};

// Numbers are clamped (ROUNDS 9 gives 5, 0 gives 1), but text that is no 32-bit number gives the
// default, even after a good line: 4 and then "four" ends at 3. A switch goes off for "0", while
// "00", "false" and an empty value leave it on. The first "=" splits key from value, so later ones
// belong to the value. Lone carriage returns, a leading UTF-8 byte order mark and a missing final
// line end are accepted.
const TConfigCase CONFIG_CASES[] = {
    {"rounds = 9\n", "ROUNDS", "5"},
    {"ROUNDS=0\n", "ROUNDS", "1"},
    {"ROUNDS=4\n", "ROUNDS", "4"},
    {"STRIKES=0\n", "STRIKES", "1"},
    {"STRIKES=-2\n", "STRIKES", "1"},
    {"STRIKES=7\n", "STRIKES", "3"},
    {"ROUNDS=4\nROUNDS=four\n", "ROUNDS", "3"},
    {"ROUNDS=4\nROUNDS=2\n", "ROUNDS", "2"},
    {"SWEEPBONUS=99999999999\n", "SWEEPBONUS", "25"},
    {"SWEEPBONUS=-40\n", "SWEEPBONUS", "-40"},
    {"SWEEPBONUS=+40\n", "SWEEPBONUS", "40"},
    {"SWEEPBONUS=2147483647\n", "SWEEPBONUS", "2147483647"},
    {"PLAYAHEAD=-2147483648\n", "PLAYAHEAD", "-2147483648"},
    {"PLAYAHEAD=1 5\n", "PLAYAHEAD", "23"},
    {"PLAYAHEAD=\n", "PLAYAHEAD", "23"},
    {"FASTMONEY=false\n", "FASTMONEY", "on"},
    {"FASTMONEY=\n", "FASTMONEY", "on"},
    {"FASTMONEY = 0\n", "FASTMONEY", "off"},
    {"FASTMONEY=00\n", "FASTMONEY", "on"},
    {"TIMER=0\r\nFMTIMER=0\r\n", "FMTIMER", "off"},
    {"BBSNAME = The Board = Best\n", "BBSNAME", "The Board = Best"},
    {"BBSNAME=\n", "BBSNAME", ""},
    {"BBSNAME=\tMixed Case \t\n", "BBSNAME", "Mixed Case"},
    {"musicfmt=sync\n", "MUSICFMT", "SYNC"},
    {"MusicFmt=Classic\n", "MUSICFMT", "CLASSIC"},
    {"UpdateUrl=https://Example.Org/v.txt\n", "UPDATEURL", "https://Example.Org/v.txt"},
    {"   \n; ROUNDS=5\n", "ROUNDS", "3"},
    {"#ROUNDS=5\n", "ROUNDS", "3"},
    {"BBS NAME=x\n", "BBSNAME", "UNCONFIGURED BBS"},
    {"=5\nROUNDS\n", "ROUNDS", "3"},
    {"FMTARGET=150\rFMBONUS=75\r", "FMBONUS", "75"},
    {"FMTARGET=150\rFMBONUS=75\r", "FMTARGET", "150"},
    {"\xEF\xBB\xBFROUNDS=2\n", "ROUNDS", "2"},
    {"TIMERSECS=45", "TIMERSECS", "45"},
};

// Each file gives its setting the expected value; keys it does not name keep their defaults.
TEST_F(ConfigTest, ValueRulesAndClamps) {
  const auto defaults = Defaults();
  for (const TConfigCase &c : CONFIG_CASES) {
    SCOPED_TRACE(c.File);
    WriteFileBytes("vrak.cfg", c.File);
    LoadConfig();
    const auto got = Settings();
    EXPECT_EQ(got.at(c.Key), c.Expected);
    // Keys in a file may be in any case, as "musicfmt" is, while the map's keys are upper case.
    const std::string file = UpperAscii(c.File);
    // The search is by substring, so "TIMERSECS=45" also exempts TIMER from the default check, and
    // a commented-out "; ROUNDS=5" exempts ROUNDS, which its Expected value covers.
    for (const auto &[key, value] : got)
      if (file.find(key) == std::string::npos) {
        EXPECT_EQ(value, defaults.at(key)) << key;
      }
  }
}

// A second load starts again from the defaults.
TEST_F(ConfigTest, ReloadStartsFromDefaults) {
  WriteFileBytes("vrak.cfg", "ROUNDS=5\nMUSIC=0\n");
  LoadConfig();
  EXPECT_EQ(CfgRounds, 5);
  // ROUNDS and MUSIC are now absent, so values kept from the first load would show up as 5 and
  // off.
  WriteFileBytes("vrak.cfg", "STRIKES=2\n");
  LoadConfig();
  EXPECT_EQ(CfgRounds, 3);
  EXPECT_TRUE(CfgMusic);
  EXPECT_EQ(CfgStrikes, 2);
}

// A configuration that exists but cannot be read gives the defaults, silently.
TEST_F(ConfigTest, UnreadableFileGivesDefaults) {
  // A directory under that name exists but cannot be read as a text file.
  std::filesystem::create_directory("vrak.cfg");
  // 99 lies outside the range a load can produce, so it reveals a load that returns without
  // resetting the globals.
  CfgRounds = 99;
  EXPECT_NO_THROW(LoadConfig());
  EXPECT_EQ(Settings(), Defaults());
}
