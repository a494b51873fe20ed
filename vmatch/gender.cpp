// Gender forms: the fixed male and female pairs, the "ess" forms and the man, men and male forms.
#include "vmatch/vmatch.h"

using sv = std::string_view;

struct TGenderPair {
  sv Male;
  sv Female;
};

static const TGenderPair GENDER_PAIRS[] = {
    {"actor", "actress"}, {"waiter", "waitress"}, {"host", "hostess"}, {"husband", "wife"},
    {"man", "woman"},     {"boy", "girl"},        {"father", "mother"}, {"son", "daughter"},
    {"uncle", "aunt"},    {"nephew", "niece"},    {"sir", "madam"},
};
static_assert(std::size(GENDER_PAIRS) == 11);

// Male parts of words and the female parts that take their place.
static const TGenderPair GENDER_PARTS[] = {{"man", "woman"}, {"men", "women"}, {"male", "female"}};

// The shortest base word that the "ess" forms accept.
static constexpr std::size_t SHORTEST_ESS_BASE = 4;

// AWord2 is AWord1 with one occurrence of AFrom replaced by ATo.
static bool IsReplacedOnce(sv AWord1, sv AFrom, sv ATo, sv AWord2) {
  if (AWord2.size() + AFrom.size() != AWord1.size() + ATo.size()) return false;
  for (std::size_t p = AWord1.find(AFrom); p != sv::npos; p = AWord1.find(AFrom, p + 1)) {
    if (AWord2.substr(0, p) == AWord1.substr(0, p) && AWord2.substr(p, ATo.size()) == ATo &&
        AWord2.substr(p + ATo.size()) == AWord1.substr(p + AFrom.size()))
      return true;
  }
  return false;
}

bool IsGenderVariant(sv AWord1, sv AWord2) {
  if (AWord1.size() < 3 || AWord2.size() < 3) return false;
  for (const TGenderPair &p : GENDER_PAIRS) {
    if ((AWord1 == p.Male && AWord2 == p.Female) || (AWord1 == p.Female && AWord2 == p.Male))
      return true;
  }
  if (AWord1.size() >= SHORTEST_ESS_BASE &&
      (MatchIsFollowedBy(AWord1, "ess", AWord2) || MatchIsFollowedBy(AWord1, "esses", AWord2)))
    return true;
  for (const TGenderPair &p : GENDER_PARTS)
    if (IsReplacedOnce(AWord1, p.Male, p.Female, AWord2)) return true;
  return false;
}
