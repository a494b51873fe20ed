// The built tables: counts, lengths, growth, the fixed rows and the order of their first words.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vmatch/vmatch.h"

namespace {

using TPair = std::pair<std::string, std::string>;

// The tables are globals that these tests empty, resize and extend, so they are rebuilt before
// each test and again after it. The second build leaves full tables to whatever test runs next in
// the same process.
class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override { InitSynonyms(); }
  void TearDown() override { InitSynonyms(); }

  // Copies only the first ACount rows, because the vectors are longer than the rows in use: the
  // built synonym table has 1030 slots for 1028 rows. ACount must not exceed the vector's length,
  // as the index is not checked.
  static std::vector<TPair> Rows(const std::vector<TSynonymPair> &AList, std::int32_t ACount) {
    std::vector<TPair> rows;
    for (std::int32_t i = 0; i < ACount; ++i) rows.emplace_back(AList[i].Word, AList[i].Synonym);
    return rows;
  }
  // Looks for an exact row in one direction only. A pair that may stand either way round needs two
  // calls with the words swapped.
  static bool HasSynonymRow(const std::string &AWord, const std::string &ASynonym) {
    for (std::int32_t i = 0; i < SynonymCount; ++i)
      if (SynonymList[i].Word == AWord && SynonymList[i].Synonym == ASynonym) return true;
    return false;
  }
};

TEST_F(TablesTest, CountsAndLengthsAfterTheBuild) {
  EXPECT_EQ(SynonymCount, 1028);
  // The length shows how the table grew, not how many rows it has. It fits a start of 250 slots
  // and a step to twice the length plus ten: 250, 510, 1030.
  EXPECT_EQ(SynonymList.size(), 1030u);
  EXPECT_EQ(HypernymCount, 82);
  EXPECT_EQ(HypernymList.size(), 100u);
  const std::vector<TPair> rows = Rows(SynonymList, SynonymCount);
  // A row counts once even when both of its sides are phrases. Only a space makes a phrase here,
  // so "male/female" with "gender" would not count.
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [](const TPair &r) {
                            return r.first.find(' ') != std::string::npos || r.second.find(' ') != std::string::npos;
                          }),
            441);  // rows with a phrase on at least one side
}

TEST_F(TablesTest, ASecondBuildGivesTheSameRows) {
  const std::vector<TPair> synonyms = Rows(SynonymList, SynonymCount);
  const std::vector<TPair> hypernyms = Rows(HypernymList, HypernymCount);
  // The extra rows make the tables differ from a fresh build, so a rebuild that appended to the
  // old rows, or kept them, would fail the comparisons below. The lengths are checked too, since a
  // build that went on from the grown vector could give the right rows in a longer table.
  AddSynonym("extra", "row");
  AddHypernym("extra", "row");
  InitSynonyms();
  EXPECT_EQ(Rows(SynonymList, SynonymCount), synonyms);
  EXPECT_EQ(Rows(HypernymList, HypernymCount), hypernyms);
  EXPECT_EQ(SynonymList.size(), 1030u);
  EXPECT_EQ(HypernymList.size(), 100u);
}

TEST_F(TablesTest, TheTablesGrowByTheirOwnRules) {
  // Resetting the count alone makes the next row go to slot 0, whatever the vector still holds.
  // With the length set to 250, the table is exactly full after 250 calls and the growth step
  // falls on the next one.
  SynonymCount = 0;
  SynonymList.resize(250);
  // The same pair is added each time, which also shows that duplicates are not refused: every call
  // takes a slot.
  for (int i = 0; i < 250; ++i) AddSynonym("a", "b");
  EXPECT_EQ(SynonymList.size(), 250u);
  AddSynonym("a", "b");
  // 2 * 250 + 10 = 510. Growth happens only when a row no longer fits, so the length was still 250
  // after the 250th row.
  EXPECT_EQ(SynonymList.size(), 510u);
  EXPECT_EQ(SynonymCount, 251);

  HypernymCount = 0;
  HypernymList.resize(100);
  for (int i = 0; i < 100; ++i) AddHypernym("a", "b");
  EXPECT_EQ(HypernymList.size(), 100u);
  // The hypernym table has a rule of its own: from 100 slots it goes to 150, where the synonym
  // rule would give 210.
  AddHypernym("a", "b");
  EXPECT_EQ(HypernymList.size(), 150u);

  // After VMatchDone a row can still be added without a new build. The table then starts from
  // nothing, and 2 * 0 + 10 gives its 10 slots.
  VMatchDone();
  AddSynonym("a", "b");
  EXPECT_EQ(SynonymList.size(), 10u);
}

TEST_F(TablesTest, AddedWordsAreStoredLowerCasedAndOtherwiseAsGiven) {
  // The same row is added twice to show that both copies are kept. They take slots 1028 and 1029,
  // the last two of the 1030, so the table does not grow here.
  AddSynonym("ABC Def\xC3\x89", "");
  AddSynonym("ABC Def\xC3\x89", "");
  AddHypernym("Kind", " Some One ");
  // ASSERT rather than EXPECT, because the lines below index the new rows directly and must not
  // run when the count is wrong.
  ASSERT_EQ(SynonymCount, 1030);
  // Only ASCII letters are lowered; the two bytes above 127 come back unchanged. The same call
  // accepts an empty synonym, and the hypernym below keeps its outer blanks, so callers get no
  // trimming from the Add functions.
  EXPECT_EQ(SynonymList[1028].Word, "abc def\xC3\x89");
  EXPECT_EQ(SynonymList[1028].Synonym, "");
  EXPECT_EQ(SynonymList[1029].Word, "abc def\xC3\x89");
  EXPECT_EQ(HypernymList[82].Word, "kind");
  EXPECT_EQ(HypernymList[82].Synonym, " some one ");
}

TEST_F(TablesTest, TheCrossProductNeverPairsAWordWithItself) {
  // Both lists are in table order, with the guesses as the outer loop: all rows for "butt" come
  // first, then all rows for "ass", and so on. Reordering either list moves the expected rows.
  const char *const guesses[] = {"butt", "ass", "booty", "rear", "behind", "bottom"};
  const char *const answers[] = {"booty", "badonk", "badonkadonk", "rump", "derriere", "tush", "tushy",
                                 "caboose", "heinie", "hiney", "butt", "behind", "backside"};
  // Index of the first cross product row: 492 rows belong to the first 29 entries of TOPICS and 19
  // to the thirtieth. A row added to or taken from any of those topics moves this start.
  std::size_t row = 492 + 19;
  for (const char *g : guesses)
    for (const char *a : answers) {
      // A skipped pair takes no slot, so row must stay where it is. "butt", "booty" and "behind"
      // are in both lists, which leaves 6 * 13 - 3 = 75 rows.
      if (std::string(g) == a) continue;
      EXPECT_EQ(SynonymList[row].Word, g);
      EXPECT_EQ(SynonymList[row].Synonym, a);
      ++row;
    }
  EXPECT_EQ(row, 492u + 19 + 75);
  EXPECT_FALSE(HasSynonymRow("butt", "butt"));
  // Words found in both lists are paired in both directions, once from each side of the product.
  EXPECT_TRUE(HasSynonymRow("butt", "booty"));
  EXPECT_TRUE(HasSynonymRow("booty", "butt"));
}

TEST_F(TablesTest, TheHypernymRowsInTableOrder) {
  // Each group is one general word with its special ones, and the groups flatten to 82 rows. "12"
  // stands under both noon and midnight, and "roach" under both vermin and insect, so a special
  // word may have several general ones.
  const std::vector<std::pair<const char *, std::vector<const char *>>> groups = {
      {"noon", {"12", "12pm"}},
      {"midnight", {"12", "12am"}},
      {"weapon", {"gun", "knife", "pistol", "rifle", "firearm", "sword"}},
      {"weather", {"rain", "snow", "storm", "blizzard", "hurricane", "tornado", "lightning", "thunder"}},
      {"vehicle", {"car", "truck", "motorcycle", "bus", "van", "bike"}},
      {"animal", {"dog", "cat", "horse", "cow", "pig", "lion", "tiger", "bear", "snake"}},
      {"parent", {"mom", "mother", "dad", "father"}},
      {"sibling", {"brother", "sister"}},
      {"rodent", {"rat", "mouse", "mice", "squirrel", "gopher", "hamster", "gerbil"}},
      {"vermin", {"rat", "mouse", "roach"}},
      {"insect", {"mosquito", "ant", "bee", "roach", "cockroach", "wasp"}},
      {"bug", {"mosquito", "ant", "bee", "roach", "spider"}},
      {"jewelry", {"necklace", "bracelet", "earrings", "ring", "diamond"}},
      {"tool", {"hammer", "screwdriver", "wrench", "drill", "saw", "pliers"}},
      {"alcohol", {"beer", "wine", "whiskey", "vodka"}},
      {"booze", {"beer", "wine", "whiskey"}},
      {"dessert", {"cake", "pie", "cookies", "brownies"}},
  };
  std::vector<TPair> expected;
  for (const auto &g : groups)
    for (const char *s : g.second) expected.emplace_back(g.first, s);
  // Comparing the whole lists catches a missing, extra or moved row alike, so a new hypernym must
  // be entered above at the same place as in the table.
  EXPECT_EQ(Rows(HypernymList, HypernymCount), expected);
}

TEST_F(TablesTest, TheRowsThatShowTheTablesWays) {
  // One literal is written in two parts because a hex escape takes in as many hex digits as
  // follow: in "\xA9e" the e would become part of the escape. Joining the two parts would change
  // or break the string.
  const TPair fixed[] = {
      {"father", "dad"}, {"father", "daddy"}, {"mother", "mom"}, {"car", "automobile"},
      {"refrigerator", "fridge"}, {"significant other", "life partner"},
      {"significant other", "fianc\xC3\xA9"}, {"significant other", "fianc\xC3\xA9" "e"},
      {"go to bathroom", "relieve yourself"}, {"watching someone throw up", "somebody vomits"},
      {"atm", "cash machine"}, {"gas", "fuel"}, {"gas", "petrol"}, {"diaper", "nappy"},
      {"flashlight", "torch"}, {"sub sandwich", "hoagie"}, {"coffee", "joe"},
      {"gosh", "goodness"}, {"bull", "ox"}, {"water", "h2o"}, {"body odor", "b.o."},
      {"valentine's day", "valentine"}, {"email", "e mail"}, {"male/female", "man/woman"},
      {"male/female", "gender"}, {"parent", "mother/father"}, {"bathroom", "toilet"},
      {"toilet", "bathroom"}, {"noon", "midday"}, {"salesman", "solicitor"},
      {"salesperson", "solicitor"}, {"telemarketer", "solicitor"},
      {"microwave", "electromagnetic wave"}, {"butt", "behind"}, {"butt", "backside"},
  };
  // Each pair is checked in the direction given and nowhere in particular in the table. Bathroom
  // and toilet are listed twice because both directions must exist as rows.
  for (const TPair &p : fixed) EXPECT_TRUE(HasSynonymRow(p.first, p.second)) << p.first << "/" << p.second;

  const std::vector<TPair> rows = Rows(SynonymList, SynonymCount);
  // Gives the index of the first row equal to the pair, or 1028, the number of rows, when there is
  // none. A missing left-hand pair therefore fails each of the three checks below.
  const auto at = [&](const TPair &p) { return std::find(rows.begin(), rows.end(), p) - rows.begin(); };
  // These two rows must be direct neighbours, while the next two checks only ask which comes
  // first.
  EXPECT_EQ(at({"cell", "mobile"}) + 1, at({"cell phone", "mobile phone"}));
  EXPECT_LT(at({"chips", "french fries"}), at({"chips", "crisps"}));
  EXPECT_LT(at({"bathroom", "toilet"}), at({"toilet", "bathroom"}));
}

TEST_F(TablesTest, RepeatsAndReversedPairsAreOnlyTheKnownOnes) {
  const std::vector<TPair> rows = Rows(SynonymList, SynonymCount);
  std::multiset<TPair> repeats;
  std::set<TPair> seen, reversed;
  for (const TPair &r : rows) {
    // insert reports false when the pair was seen before, so the first copy is not recorded and
    // each later one is. In a multiset a row present three times would show up twice, and so would
    // not pass as a plain repeat.
    if (!seen.insert(r).second) repeats.insert(r);
    // Looks for the mirrored row among those read so far, so a mirrored pair is noticed when its
    // second half arrives. A row with the same word on both sides would be its own mirror and is
    // left out. The smaller order is stored: toilet/bathroom after bathroom/toilet goes in as
    // bathroom/toilet, and further copies change nothing.
    if (seen.count({r.second, r.first}) && r.first != r.second)
      reversed.insert(std::min(r, TPair(r.second, r.first)));
  }
  // Each entry stands for one extra copy, so these six rows are in the table exactly twice and the
  // 1028 rows hold 1022 different pairs. One copy each of butt/behind and butt/backside comes from
  // the cross product.
  const std::multiset<TPair> knownRepeats = {
      {"boss", "supervisor"}, {"eyes", "vision"}, {"online shopping", "e commerce"},
      {"fired", "let go"},    {"butt", "behind"}, {"butt", "backside"},
  };
  // The last three come from the cross product, whose two lists share "butt", "booty" and
  // "behind": three shared words give three mirrored pairs. Each pair is written with its smaller
  // word first, the form in which the loop stores it.
  const std::set<TPair> knownReversed = {
      {"bathroom", "toilet"}, {"church", "place of worship"}, {"exercise", "workout"},
      {"costume", "disguise"}, {"booty", "butt"}, {"behind", "butt"}, {"behind", "booty"},
  };
  EXPECT_EQ(repeats, knownRepeats);
  EXPECT_EQ(reversed, knownReversed);
}

TEST_F(TablesTest, NoSynonymRowJoinsWordsThatSurveysKeepApart) {
  // Some of these are related all the same, but as hypernyms: noon and midnight have "12" in that
  // table, and weapon has "gun". The test keeps them from also being synonyms.
  const TPair apart[] = {
      {"noon", "12"}, {"teacher", "teach"}, {"teacher", "teaching"}, {"dog", "cat"},
      {"ball", "basketball"}, {"gun", "weapon"}, {"card", "cake"}, {"midnight", "12"},
  };
  for (const TPair &p : apart) {
    for (std::int32_t i = 0; i < SynonymCount; ++i) {
      const TSynonymPair &r = SynonymList[i];
      // Loose equality in both directions makes this stricter than a search for the exact row: a
      // row "cats" with "dogs" would count as joining dog and cat.
      const bool joins = (WordsEqualLoose(p.first, r.Word) && WordsEqualLoose(p.second, r.Synonym)) ||
                         (WordsEqualLoose(p.second, r.Word) && WordsEqualLoose(p.first, r.Synonym));
      EXPECT_FALSE(joins) << p.first << "/" << p.second << " in row " << r.Word << "/" << r.Synonym;
    }
  }
  // Here the exact rows are ruled out, in either direction, with no loose comparison.
  for (const TPair &p : {TPair("yard", "front yard"), TPair("yard", "yard work")}) {
    EXPECT_FALSE(HasSynonymRow(p.first, p.second));
    EXPECT_FALSE(HasSynonymRow(p.second, p.first));
  }
  // "12" may stand only on the special side of a hypernym row, where noon and midnight both have
  // it.
  for (std::int32_t i = 0; i < HypernymCount; ++i) EXPECT_NE(HypernymList[i].Word, "12");
}

// The first words of each topic's rows, in the order they first appear, and its number of rows.
struct TTopic {
  // Number of consecutive rows in SynonymList. A topic stores no start of its own; it begins where
  // the counts before it end.
  std::size_t Rows;
  // Words to look for on the left side of the topic's rows, each given once, in order of first
  // appearance. The test passes over words that are not listed here.
  std::vector<const char *> FirstWords;
};

// The entries follow the table's order, and the same word may lead rows in several topics, as
// "pool" does. A new row in the first topic means 28 instead of 27 there, and it also moves the
// totals of 1028, the cross product's start of 492 + 19 and the indexes used for added rows. Left
// at 27, the count would make the second topic's range begin one row early, and so on to the end.
const TTopic TOPICS[] = {
    {27, {"father", "mother", "sister", "brother", "grandmother", "grandfather", "spouse", "husband",
          "significant other", "girlfriend", "boyfriend", "child", "children", "sibling"}},
    {8, {"car", "plane", "motorcycle", "subway", "cab", "highway"}},
    {25, {"tv", "refrigerator", "phone", "cell", "cell phone", "computer", "smartphone", "email", "tablet",
          "internet", "text", "call", "video call", "online", "social media", "message", "chat", "smart home",
          "voice assistant", "streaming device"}},
    {24, {"bird", "dog", "cat", "snake", "fish", "pig", "cow", "bull", "skunk", "bear", "lion", "giraffe",
          "elephant", "deer", "moose"}},
    {22, {"physician", "cop", "police officer", "teacher", "cook", "waiter", "waitress", "food server",
          "cleaner", "boss", "coworker", "scientist", "accountant", "computer programmer", "lawyer",
          "technical", "academic"}},
    {19, {"sofa", "bathroom", "living room", "bedroom", "kitchen", "dining room", "game room", "library",
          "garage", "yard", "porch", "basement", "house", "apartment", "nightstand"}},
    {12, {"money", "wallet", "atm", "bank account", "loan", "credit card", "bills", "tip", "earnings",
          "salary", "bonus"}},
    {45, {"soda", "liquor", "beer", "wine", "breakfast", "lunch", "dinner", "supper", "noodles", "pasta",
          "ground beef", "chips", "dessert", "cookie", "candy", "fast food", "hamburger", "french fries",
          "chicken nuggets", "milkshake", "soft serve", "tea", "alcohol", "water", "juice", "lemonade",
          "coffee", "appetizer", "main course", "barbecue", "grill", "sparkling water", "takeout",
          "vegetable"}},
    {15, {"angry", "happy", "sad", "scared", "tired", "embarrassed", "nervous", "lonely", "depressed",
          "confused", "excited"}},
    {18, {"buy", "sleep", "run", "shout", "cry", "laugh", "clean", "shop", "argue", "kiss", "hug", "smile",
          "exercise"}},
    {15, {"big", "small", "bad", "good", "fast", "slow", "swollen", "bruised", "in pain", "sore",
          "overweight", "underweight", "muscular", "toned", "injured"}},
    {22, {"pool", "school", "hospital", "restaurant", "beach", "mountain", "store", "market", "mall",
          "movie theater", "grocery store", "bar", "vacation", "hotel", "theater", "library",
          "place of worship", "dmv", "post office", "amusement park"}},
    {9, {"day", "night", "morning", "afternoon", "weekend", "year", "month", "week"}},
    {17, {"football", "basketball", "baseball", "hockey", "soccer", "ping pong", "pool", "running",
          "swimming", "skiing", "exercise", "biking", "hiking", "fishing", "bowling", "dancing"}},
    {23, {"better", "eat", "eat better", "get checkup", "see doctor", "diet", "get in shape", "sick",
          "sickness", "stomach bug", "stomach virus", "stomach flu", "food poisoning", "bad food", "heart",
          "back", "feet", "eyes", "kidneys", "blood pressure", "cholesterol", "weight"}},
    {10, {"go to bathroom", "shower", "brush teeth", "wash hands", "floss", "toilet", "pass gas", "pee"}},
    {27, {"pants", "sneakers", "sunglasses", "underwear", "dress", "jacket", "jewelry", "watch", "hat",
          "glasses", "shoes", "necklace", "earrings", "bracelet", "scarf", "hood", "helmet", "beanie",
          "headband", "ear covers", "bandana", "hoodie", "take off shoes", "remove", "formal wear",
          "casual clothes"}},
    {10, {"polyester", "silk", "wool", "nylon", "leather", "cotton", "denim", "linen", "spandex", "rayon"}},
    {15, {"rain", "snow", "cold", "hot", "sunny", "cloudy", "storm", "wind", "hail", "thunder", "lightning",
          "freezing", "heat"}},
    {5, {"purple", "red", "blue", "green", "yellow"}},
    {9, {"minister", "priest", "rabbi", "imam", "church", "ceremony", "shepherd"}},
    {13, {"holiday party", "christmas", "halloween", "wedding ceremony", "holiday season", "holiday",
          "valentine's day", "birthday party", "thanksgiving dinner", "presents", "new years eve",
          "mother's day"}},
    {17, {"speeding", "traffic jam", "parking", "road trip", "commute", "gas", "gps", "flat tire",
          "car accident", "break down", "run out of gas", "car wash", "speeding ticket", "driver license",
          "car trunk"}},
    {16, {"homework", "recess", "test", "first day of school", "report card", "field trip", "high school",
          "elementary school", "college", "semester", "grades", "principal", "class", "student",
          "detention", "study"}},
    {10, {"pet", "walk dog", "feed pet", "veterinarian", "pet food", "pet toys", "pet bed", "dog house",
          "leash"}},
    {25, {"movie", "concert", "tv show", "video games", "streaming", "binge watch", "play", "music", "band",
          "red carpet", "sitcom", "documentary", "reality tv", "graphic novel", "blockbuster",
          "streaming service", "vinyl", "video chat"}},
    {15, {"dating", "date", "break up", "love life", "getting married", "propose", "affair", "ex",
          "mother in law", "father in law", "blind date"}},
    {10, {"sale", "shopping", "online shopping", "grocery shopping", "checkout", "price", "bargain",
          "shopping cart", "grocery cart"}},
    {9, {"hair", "face", "eyes", "teeth", "weight", "height", "short", "belly"}},
    {19, {"eat", "pig out", "noon", "club", "artwork", "salesman", "salesperson", "telemarketer", "butt"}},
    {75, {"butt", "ass", "booty", "rear", "behind", "bottom"}},
    {1, {"skin"}},
    {18, {"alter ego", "superhero", "disguise", "mask", "dual identity"}},
    {10, {"foreign language", "japanese", "chinese", "german", "russian", "goodbye", "see you later",
          "so long", "adios", "ciao"}},
    {21, {"war", "legislation", "law", "election", "taxes", "budget", "recession", "constitution", "term",
          "white house", "president", "politics"}},
    {7, {"sub sandwich", "water fountain", "sneakers", "yard sale"}},
    {24, {"job", "office", "meeting", "quit", "fired", "promotion", "deadline", "interview", "resume",
          "telemarketer", "appointments", "calls", "boss", "secretary", "reminder", "calendar", "agenda",
          "remote work", "freelance"}},
    {10, {"duct tape", "repair", "broken", "tools", "hammer", "screwdriver", "wrench", "pliers", "nails",
          "screws"}},
    {18, {"plumber", "electrician", "mechanic", "specialist", "consultant", "dentist", "surgeon",
          "architect", "gloves", "magazine", "pen", "medicine", "doctor's office", "waiting room",
          "prescription pad", "thermometer", "stethoscope"}},
    {12, {"memory", "memory loss", "hair loss", "eyesight", "hearing loss", "energy", "outgoing", "shy",
          "geek"}},
    {10, {"olive", "cherry", "umbrella", "lemon", "lime", "cocktail", "fancy drink", "toothpick", "fruit",
          "paper umbrella"}},
    {14, {"hunt", "camp", "cut down trees", "litter", "woods", "animals", "ecosystem", "campfire",
          "start fire", "rockies", "swiss alps", "appalachian", "trail", "campground"}},
    {13, {"throw up", "throwing up", "someone", "watching someone throw up", "seeing someone throw up",
          "tipsy", "intoxicated", "parent", "sober", "designated driver", "intimate", "making love"}},
    {9, {"baseball", "flag", "jeans", "apple pie", "football", "hot dog", "liberty", "cowboys"}},
    {10, {"darn", "fudge", "gosh", "jeez", "heck", "crud", "freaking", "dang it"}},
    {10, {"popcorn", "corn bread", "tortillas", "corn chips", "cornflakes", "corn syrup", "grits",
          "corn on the cob", "ethanol", "cornmeal"}},
    {10, {"team sports", "music lessons", "dance class", "theatre", "martial arts", "extracurricular",
          "tutoring", "club", "scouting", "hobby"}},
    {13, {"diaper", "pacifier", "crib", "tantrum", "timeout", "baby bottle", "baby food", "stroller",
          "baby sitter", "daycare", "if they have kids"}},
    {12, {"vacuum cleaner", "cosmetics", "encyclopedia", "bible", "knives", "door to door", "salesman",
          "demonstration", "sales pitch", "door to door sales"}},
    {10, {"skunk smell", "rotten eggs", "ammonia", "onion", "garlic", "body odor", "fart", "spoiled food",
          "mildew", "perfume"}},
    {9, {"diary", "bank account", "password", "mail", "snoop", "privacy", "personal information",
         "security", "hack"}},
    {18, {"wolf", "ogre", "dragon", "witch", "monster", "fairy tale", "villain", "hero", "princess", "magic",
          "lamb"}},
    {10, {"heard a noise", "in the mood", "snoring", "sick", "nightmare", "emergency", "phone call",
          "bathroom", "thirsty", "child crying"}},
    {11, {"flashlight", "searching", "dark", "bright", "spotlight", "lamp", "glasses", "eyeglasses",
          "reading glasses", "contact lenses", "blind"}},
    {9, {"black hood", "cape", "sickle", "skeleton", "mask", "makeup", "costume", "spooky"}},
    {10, {"real estate agent", "homes for sale", "advertisement", "clients", "home buyer", "home seller",
          "property", "commission", "mortgage", "escrow"}},
    {22, {"text message", "instant message", "direct message", "video conference", "emoji", "gif",
          "screenshot", "group chat", "notification", "cryptocurrency", "digital payment", "mobile banking",
          "contactless payment", "bluetooth", "smartphone", "charging", "app", "smart home", "wifi"}},
    {10, {"postcard", "address", "with love", "miss you", "letter", "mail", "stamp", "envelope", "package",
          "message"}},
    {10, {"tidal wave", "sound wave", "radio wave", "heat wave", "hand wave", "wave hello", "ocean wave",
          "microwave", "light wave", "signal"}},
    {19, {"staycation", "road trip", "travel bucket list", "all inclusive", "tourist trap",
          "off the beaten path", "layover", "jet lag", "travel insurance", "rideshare", "carpool",
          "public transit", "bike share", "electric car", "hybrid", "scooter", "train", "bus stop"}},
    {9, {"workout", "meditation", "vegetarian", "allergy", "prescription", "vitamins", "therapy",
         "psychiatrist", "gym"}},
    {14, {"online shopping", "video streaming", "influencer", "selfie", "filter", "meme", "viral", "tweet",
          "like", "follow", "dating app", "online dating", "friend zone", "ghosting"}},
    {10, {"reusable", "climate change", "renewable energy", "compost", "recycling", "plastic free",
          "organic", "biodegradable", "carbon footprint", "eco friendly"}},
    {10, {"binge watching", "streaming service", "podcast", "audiobook", "esports", "cosplay", "fandom",
          "spoiler", "reboot", "sequel"}},
    {12, {"tiny house", "air purifier", "roommate", "tenant", "landlord", "coffee maker", "blender",
          "toaster", "mixer", "dishwasher", "washer", "dryer"}},
    {6, {"male/female"}},
    {10, {"fake news", "fact check", "identity theft", "cybersecurity", "data privacy", "cancel culture",
          "social justice", "diversity", "mental health", "self care"}},
    {11, {"roulette", "skating", "bungee jumping", "paragliding", "roller coaster", "ferris wheel",
          "community service", "first aid", "float", "hold breath", "doggy paddle"}},
};

TEST_F(TablesTest, EveryTopicHasItsRowsAndFirstWordsInOrder) {
  std::size_t start = 0;
  for (std::size_t t = 0; t < std::size(TOPICS); ++t) {
    const TTopic &topic = TOPICS[t];
    // Used as a filter: a row whose first word is not listed is skipped instead of failing the
    // topic. A new unlisted word therefore shows up through the shifted ranges and the total, not
    // through its name.
    const std::set<std::string> listed(topic.FirstWords.begin(), topic.FirstWords.end());
    std::vector<std::string> appearing;
    // The second bound keeps the index inside the vector if the counts add up to too much. It is
    // the vector's length, 1030, and not SynonymCount, so the two unused slots would be read as
    // well.
    for (std::size_t i = start; i < start + topic.Rows && i < SynonymList.size(); ++i) {
      const std::string &w = SynonymList[i].Word;
      // Keeps a word's first appearance only. "butt" leads twelve rows of the cross product but is
      // pushed once; a set would drop the repeats too, but would lose the order that is being
      // tested.
      if (listed.count(w) && std::find(appearing.begin(), appearing.end(), w) == appearing.end())
        appearing.push_back(w);
    }
    // EXPECT lets the loop go on after a mismatch, so one run names each failing topic, counted
    // from 1. When a row count is wrong, the topics after it may fail as well, so the first one
    // named is the place to look.
    EXPECT_EQ(appearing, std::vector<std::string>(topic.FirstWords.begin(), topic.FirstWords.end()))
        << "topic " << t + 1;
    // Moves by the expected count, not by the rows that matched, so a wrong word in one topic does
    // not shift the ranges of those after it.
    start += topic.Rows;
  }
  // The counts must cover the table exactly, so a row appended after the last topic cannot go
  // unnoticed as long as the fixed total is kept up with the table.
  EXPECT_EQ(start, 1028u);
}

}  // namespace
