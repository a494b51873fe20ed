/*
 * Checks how a user's music preference is read from PREF_FILE and saved back to it. Read tests
 * plant raw bytes and look at the answer through Pref. Save tests compare the whole file
 * afterwards, so the text and order of the other lines count too. For reading, the last matching
 * line decides, while saving replaces the first match or appends a new line.
 */
#include <filesystem>

#include "vdata/tests/workdir.h"
#include "vdata/vdata.h"

namespace {

const std::string EOL(LINE_END);

// The stored choice as "has/on" text: "yes on", "yes off" or "no off".
std::string Pref(const std::string &AAlias) {
  // Both start as true, so "no off" shows that the call cleared them.
  bool has = true, on = true;
  GetUserMusicPref(AAlias, has, on);
  return std::string(has ? "yes" : "no") + (on ? " on" : " off");
}

}  // namespace

using PrefsTest = WorkDirTest;

TEST_F(PrefsTest, NoFile) {
  EXPECT_EQ(Pref("Ann"), "no off");
  EXPECT_FALSE(std::filesystem::exists(PREF_LOCK_FILE));
}

TEST_F(PrefsTest, ReadRules) {
  struct TCase {
    const char *File;
    const char *Alias;
    const char *Expected;
  };
  // Just the first character after "|" counts: "10" is on and " 1" is off. An empty alias is a
  // valid name here, unlike in the ledger.
  const TCase cases[] = {
      {"Ann|1\n", "ANN", "yes on"},
      {"Ann|0\n", "Ann", "yes off"},
      {"Ann|10\n", "Ann", "yes on"},
      {"Ann| 1\n", "Ann", "yes off"},
      {"Ann|\n", "Ann", "yes off"},
      {"Ann|yes\n", "Ann", "yes off"},
      {"Ann|1\nann|0\n", "Ann", "yes off"},
      {"Ann |1\n", "Ann", "no off"},
      {"Ann\nBob|1\n", "Ann", "no off"},
      {"|1\n", "", "yes on"},
      {"Bob|0\rAnn|1\rCy|0", "ann", "yes on"},
      {"\xEF\xBB\xBF" "Ann|1\r\n", "Ann", "yes on"},
      {"Al_ice|1\n", "Al|ice", "yes on"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.File);
    WriteFileBytes(PREF_FILE, c.File);
    EXPECT_EQ(Pref(c.Alias), c.Expected);
  }
}

TEST_F(PrefsTest, SaveCreatesTheFile) {
  SaveUserMusicPref("Ann", true);
  EXPECT_EQ(ReadFileBytes(PREF_FILE), "Ann|1" + EOL);
  EXPECT_FALSE(std::filesystem::exists(PREF_TEMP_FILE));
  EXPECT_EQ(Pref("ann"), "yes on");
}

// Only the first matching line is rewritten; every other line keeps its text and order.
TEST_F(PrefsTest, SaveRewritesTheFirstMatchOnly) {
  WriteFileBytes(PREF_FILE, "Ann|1\nann|0\n");
  SaveUserMusicPref("Ann", true);
  EXPECT_EQ(ReadFileBytes(PREF_FILE), "Ann|1" + EOL + "ann|0" + EOL);
  // The later ann|0 line was left alone and decides the answer.
  EXPECT_EQ(Pref("Ann"), "yes off");

  WriteFileBytes(PREF_FILE, "junk line\r\n\r\nAnn|1\r\nBob|0");
  SaveUserMusicPref("ANN", false);
  // Lines come out with the build's line end, even the last one that had none, and the name takes
  // the new spelling.
  EXPECT_EQ(ReadFileBytes(PREF_FILE), "junk line" + EOL + EOL + "ANN|0" + EOL + "Bob|0" + EOL);

  SaveUserMusicPref("Cy", true);
  EXPECT_EQ(ReadFileBytes(PREF_FILE), "junk line" + EOL + EOL + "ANN|0" + EOL + "Bob|0" + EOL + "Cy|1" + EOL);
  EXPECT_EQ(Pref("bob"), "yes off");
  EXPECT_EQ(Pref("cy"), "yes on");
}

// A name that would break the line format is saved in its safe form and found again.
TEST_F(PrefsTest, UnsafeNameIsStoredSafely) {
  WriteFileBytes(PREF_FILE, "Al|0\n");
  SaveUserMusicPref("Al|ice", true);
  SaveUserMusicPref("Eve\r\nMallory|1", false);
  EXPECT_EQ(ReadFileBytes(PREF_FILE), "Al|0" + EOL + "Al_ice|1" + EOL + "Eve__Mallory_1|0" + EOL);
  EXPECT_EQ(Pref("Al|ice"), "yes on");
  EXPECT_EQ(Pref("Al"), "yes off");
  EXPECT_EQ(Pref("Eve\r\nMallory|1"), "yes off");
}

TEST_F(PrefsTest, UnwritableFileThrows) {
  // A directory under the file's name makes the save fail.
  std::filesystem::create_directory(PREF_FILE);
  EXPECT_THROW(SaveUserMusicPref("Ann", true), std::runtime_error);
}
