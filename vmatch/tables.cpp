// The built-in rows of the synonym and hypernym tables, and the build that adds them in order.
// Hyphens inside row words are written as blanks, the form in which the judgement sees them.
#include "vmatch/vmatch.h"

// Holds the word pairs as constant arrays of this type and copies them at run time into the global
// tables that the synonym checks search. InitSynonyms drives it all: it restarts both row counts,
// sets both lists to a starting length, then feeds the arrays one row at a time to AddSynonym or
// AddHypernym, which lower-case the words and count the rows. The arrays are only read, so a build
// can be repeated. Until the first build has run, the look-ups have none of these rows to find. A
// full build gives 1028 synonym rows and 82 hypernym rows.
struct TRow {
  // For a synonym row the side hardly matters, since the checks try each row in both directions:
  // {"car", "auto"} can fit a guess of "auto" for "car" and a guess of "car" for "auto". For a
  // hypernym row it decides the outcome, because this word is looked for in the answer only. A row
  // word that holds a blank is looked for as a phrase. It can't fit in the word-by-word stage,
  // where both texts have been split at blanks.
  const char *Word;
  // Both pointers must be set. A row written with one string would leave this one null, and
  // turning a null pointer into the std::string that the add operations take is undefined. The
  // text is raw bytes, so an accented letter is spelled out as its two UTF-8 bytes. Where a plain
  // letter follows such an escape, the literal is split in two, as in "\xA9" "e": a hex escape
  // takes in every hex digit after it, and "e" is one.
  const char *Synonym;
};

// Everyday topics, added first.
static const TRow EVERYDAY_SYNONYMS[] = {
    // Relatives and partners (27)
    {"father", "dad"}, {"father", "daddy"}, {"mother", "mom"}, {"mother", "mommy"},
    {"mother", "mum"}, {"mother", "mama"}, {"sister", "sis"}, {"brother", "bro"},
    {"grandmother", "grandma"}, {"grandmother", "granny"}, {"grandmother", "nana"},
    {"grandfather", "grandpa"}, {"grandfather", "granddad"}, {"spouse", "partner"},
    {"spouse", "wife"}, {"spouse", "better half"}, {"husband", "hubby"},
    {"significant other", "life partner"}, {"significant other", "fianc\xC3\xA9"},
    {"significant other", "fianc\xC3\xA9" "e"}, {"girlfriend", "gf"}, {"girlfriend", "sweetheart"},
    {"boyfriend", "bf"}, {"boyfriend", "beau"}, {"child", "kid"}, {"children", "kids"},
    {"sibling", "brother or sister"},
    // Vehicles and roads (8)
    {"car", "automobile"}, {"car", "auto"}, {"plane", "airplane"}, {"plane", "jet"},
    {"motorcycle", "motorbike"}, {"subway", "metro"}, {"cab", "taxi"}, {"highway", "freeway"},
    // Devices, phones and the internet (25)
    {"tv", "television"}, {"tv", "telly"}, {"refrigerator", "fridge"}, {"phone", "telephone"},
    {"phone", "handset"}, {"cell", "mobile"}, {"cell phone", "mobile phone"}, {"computer", "pc"},
    {"computer", "laptop"}, {"smartphone", "smart phone"}, {"email", "e mail"},
    {"tablet", "tablet computer"}, {"internet", "web"}, {"internet", "world wide web"},
    {"text", "sms"}, {"text", "texting"}, {"call", "phone call"}, {"video call", "video chat"},
    {"online", "on the web"}, {"social media", "social network"}, {"message", "msg"},
    {"chat", "instant messaging"}, {"smart home", "home automation"},
    {"voice assistant", "digital assistant"}, {"streaming device", "streaming stick"},
    // Animals (24)
    {"bird", "birdie"}, {"bird", "fowl"}, {"dog", "puppy"}, {"dog", "canine"}, {"dog", "hound"},
    {"cat", "kitty"}, {"cat", "kitten"}, {"cat", "feline"}, {"snake", "serpent"},
    {"fish", "goldfish"}, {"pig", "hog"}, {"pig", "swine"}, {"cow", "cattle"}, {"cow", "heifer"},
    {"bull", "ox"}, {"skunk", "polecat"}, {"bear", "grizzly"}, {"bear", "cub"},
    {"lion", "king of the jungle"}, {"giraffe", "long neck"}, {"elephant", "pachyderm"},
    {"deer", "doe"}, {"deer", "fawn"}, {"moose", "elk"},
    // Jobs (22)
    {"physician", "doctor"}, {"physician", "doc"}, {"cop", "police"}, {"cop", "policeman"},
    {"police officer", "patrolman"}, {"teacher", "educator"}, {"teacher", "instructor"},
    {"cook", "chef"}, {"waiter", "server"}, {"waitress", "server"}, {"food server", "waitstaff"},
    {"cleaner", "janitor"}, {"cleaner", "housekeeper"}, {"boss", "supervisor"}, {"boss", "manager"},
    {"coworker", "colleague"}, {"scientist", "researcher"}, {"accountant", "bookkeeper"},
    {"computer programmer", "software developer"}, {"lawyer", "attorney"},
    {"technical", "tech support"}, {"academic", "professor"},
    // Furniture, rooms and home (19)
    {"sofa", "couch"}, {"sofa", "settee"}, {"bathroom", "toilet"}, {"bathroom", "restroom"},
    {"living room", "lounge"}, {"bedroom", "sleeping room"}, {"kitchen", "kitchenette"},
    {"dining room", "dining area"}, {"game room", "rec room"}, {"library", "study"},
    {"garage", "carport"}, {"yard", "lawn"}, {"porch", "veranda"}, {"porch", "deck"},
    {"basement", "cellar"}, {"house", "home"}, {"apartment", "flat"}, {"apartment", "condo"},
    {"nightstand", "bedside table"},
    // Money (12)
    {"money", "cash"}, {"money", "bucks"}, {"wallet", "billfold"}, {"atm", "cash machine"},
    {"bank account", "checking account"}, {"loan", "borrowed money"}, {"credit card", "plastic"},
    {"bills", "utilities"}, {"tip", "gratuity"}, {"earnings", "income"}, {"salary", "wages"},
    {"bonus", "incentive"},
    // Food and drink (45)
    {"soda", "pop"}, {"soda", "soft drink"}, {"soda", "cola"}, {"liquor", "spirits"},
    {"liquor", "booze"}, {"beer", "brew"}, {"beer", "ale"}, {"wine", "vino"},
    {"breakfast", "morning meal"}, {"lunch", "luncheon"}, {"lunch", "midday meal"},
    {"dinner", "evening meal"}, {"supper", "late meal"}, {"noodles", "ramen"},
    {"pasta", "spaghetti"}, {"pasta", "macaroni"}, {"ground beef", "minced beef"},
    {"ground beef", "mince"}, {"chips", "french fries"}, {"dessert", "pudding"},
    {"cookie", "biscuit"}, {"candy", "sweets"}, {"fast food", "junk food"},
    {"hamburger", "burger"}, {"hamburger", "cheeseburger"}, {"french fries", "fries"},
    {"chicken nuggets", "nuggets"}, {"milkshake", "shake"}, {"soft serve", "soft ice cream"},
    {"tea", "chai"}, {"alcohol", "liquor"}, {"water", "h2o"}, {"water", "tap water"},
    {"juice", "fruit juice"}, {"lemonade", "lemon squash"}, {"coffee", "joe"}, {"coffee", "java"},
    {"chips", "crisps"}, {"appetizer", "starter"}, {"main course", "entree"},
    {"barbecue", "bbq"}, {"grill", "barbecue"}, {"sparkling water", "seltzer"},
    {"takeout", "takeaway"}, {"vegetable", "veggie"},
    // Feelings (15)
    {"angry", "mad"}, {"angry", "upset"}, {"happy", "glad"}, {"sad", "unhappy"},
    {"sad", "sorrowful"}, {"scared", "afraid"}, {"scared", "frightened"}, {"tired", "sleepy"},
    {"tired", "exhausted"}, {"embarrassed", "ashamed"}, {"nervous", "anxious"},
    {"lonely", "alone"}, {"depressed", "gloomy"}, {"confused", "puzzled"}, {"excited", "thrilled"},
    // Everyday actions (18)
    {"buy", "purchase"}, {"sleep", "nap"}, {"sleep", "rest"}, {"run", "jog"}, {"run", "sprint"},
    {"shout", "yell"}, {"shout", "scream"}, {"cry", "weep"}, {"cry", "sob"}, {"laugh", "giggle"},
    {"laugh", "chuckle"}, {"clean", "tidy"}, {"shop", "go shopping"}, {"argue", "fight"},
    {"kiss", "smooch"}, {"hug", "embrace"}, {"smile", "grin"}, {"exercise", "workout"},
    // Size, quality and body condition (15)
    {"big", "large"}, {"small", "little"}, {"bad", "awful"}, {"good", "great"}, {"fast", "quick"},
    {"slow", "sluggish"}, {"swollen", "puffy"}, {"bruised", "black and blue"},
    {"in pain", "hurting"}, {"sore", "aching"}, {"overweight", "heavy"},
    {"underweight", "skinny"}, {"muscular", "buff"}, {"toned", "fit"}, {"injured", "hurt"},
    // Places (22)
    {"pool", "swimming pool"}, {"school", "schoolhouse"}, {"hospital", "emergency room"},
    {"restaurant", "diner"}, {"restaurant", "eatery"}, {"beach", "seashore"}, {"beach", "shore"},
    {"mountain", "peak"}, {"store", "shop"}, {"market", "bazaar"}, {"mall", "shopping center"},
    {"movie theater", "cinema"}, {"grocery store", "supermarket"}, {"bar", "pub"},
    {"vacation", "holiday"}, {"hotel", "motel"}, {"theater", "playhouse"},
    {"library", "public library"}, {"place of worship", "church"},
    {"dmv", "department of motor vehicles"}, {"post office", "po"},
    {"amusement park", "theme park"},
    // Times of day and calendar (9)
    {"day", "daytime"}, {"night", "nighttime"}, {"night", "evening"}, {"morning", "sunrise"},
    {"afternoon", "after lunch"}, {"weekend", "saturday and sunday"}, {"year", "twelve months"},
    {"month", "thirty days"}, {"week", "seven days"},
    // Sports (17)
    {"football", "gridiron"}, {"football", "pigskin"}, {"basketball", "hoops"},
    {"baseball", "hardball"}, {"hockey", "ice hockey"}, {"soccer", "futbol"},
    {"ping pong", "table tennis"}, {"pool", "billiards"}, {"running", "jogging"},
    {"swimming", "doing laps"}, {"skiing", "downhill"}, {"exercise", "working out"},
    {"biking", "cycling"}, {"hiking", "trekking"}, {"fishing", "angling"}, {"bowling", "tenpins"},
    {"dancing", "ballroom"},
    // Health and diet (23)
    {"better", "healthier"}, {"eat", "consume"}, {"eat better", "eat healthy"},
    {"get checkup", "physical"}, {"see doctor", "doctor visit"}, {"diet", "lose weight"},
    {"get in shape", "get fit"}, {"sick", "ill"}, {"sick", "unwell"}, {"sickness", "illness"},
    {"stomach bug", "tummy bug"}, {"stomach virus", "gastroenteritis"},
    {"stomach flu", "upset stomach"}, {"food poisoning", "salmonella"},
    {"bad food", "spoiled food"}, {"heart", "ticker"}, {"back", "spine"}, {"feet", "tootsies"},
    {"eyes", "vision"}, {"kidneys", "renal"}, {"blood pressure", "hypertension"},
    {"cholesterol", "lipids"}, {"weight", "pounds"},
    // Bathroom and hygiene (10)
    {"go to bathroom", "relieve yourself"}, {"go to bathroom", "use the restroom"},
    {"shower", "bathe"}, {"brush teeth", "clean teeth"}, {"wash hands", "hand washing"},
    {"floss", "dental floss"}, {"toilet", "bathroom"}, {"toilet", "loo"}, {"pass gas", "fart"},
    {"pee", "urinate"},
    // Clothing and accessories (27)
    {"pants", "trousers"}, {"pants", "slacks"}, {"sneakers", "trainers"},
    {"sunglasses", "shades"}, {"underwear", "undies"}, {"dress", "gown"}, {"jacket", "coat"},
    {"jewelry", "jewellery"}, {"watch", "wristwatch"}, {"hat", "cap"}, {"glasses", "spectacles"},
    {"shoes", "footwear"}, {"necklace", "chain"}, {"earrings", "studs"}, {"bracelet", "bangle"},
    {"scarf", "muffler"}, {"hood", "cowl"}, {"helmet", "hard hat"}, {"beanie", "toque"},
    {"headband", "sweatband"}, {"ear covers", "earmuffs"}, {"bandana", "kerchief"},
    {"hoodie", "hooded sweatshirt"}, {"take off shoes", "remove shoes"}, {"remove", "take off"},
    {"formal wear", "black tie"}, {"casual clothes", "casual wear"},
    // Fabrics (10)
    {"polyester", "poly"}, {"silk", "satin"}, {"wool", "fleece"}, {"nylon", "synthetic"},
    {"leather", "hide"}, {"cotton", "muslin"}, {"denim", "dungaree"}, {"linen", "flax"},
    {"spandex", "elastane"}, {"rayon", "viscose"},
    // Weather (15)
    {"rain", "rainfall"}, {"rain", "drizzle"}, {"snow", "snowfall"}, {"cold", "chilly"},
    {"hot", "sweltering"}, {"sunny", "sunshine"}, {"cloudy", "overcast"},
    {"storm", "thunderstorm"}, {"wind", "breeze"}, {"wind", "gust"}, {"hail", "hailstones"},
    {"thunder", "thunderclap"}, {"lightning", "lightning strike"}, {"freezing", "frigid"},
    {"heat", "hot weather"},
    // Colours (5)
    {"purple", "violet"}, {"red", "crimson"}, {"blue", "navy"}, {"green", "emerald"},
    {"yellow", "gold"},
    // Clergy and worship (9)
    {"minister", "pastor"}, {"minister", "reverend"}, {"priest", "clergyman"},
    {"rabbi", "religious teacher"}, {"imam", "prayer leader"}, {"church", "place of worship"},
    {"church", "chapel"}, {"ceremony", "service"}, {"shepherd", "pastor"},
    // Holidays and celebrations (13)
    {"holiday party", "office party"}, {"christmas", "xmas"}, {"christmas", "yule"},
    {"halloween", "trick or treat"}, {"wedding ceremony", "wedding"},
    {"holiday season", "the holidays"}, {"holiday", "day off"}, {"valentine's day", "valentine"},
    {"birthday party", "birthday bash"}, {"thanksgiving dinner", "turkey dinner"},
    {"presents", "gifts"}, {"new years eve", "new year's eve"}, {"mother's day", "mothering sunday"},
    // Driving (17)
    {"speeding", "driving too fast"}, {"traffic jam", "gridlock"},
    {"traffic jam", "bumper to bumper"}, {"parking", "finding a spot"}, {"road trip", "long drive"},
    {"commute", "drive to work"}, {"gas", "fuel"}, {"gas", "petrol"}, {"gps", "sat nav"},
    {"flat tire", "flat"}, {"car accident", "car crash"}, {"break down", "breakdown"},
    {"run out of gas", "empty tank"}, {"car wash", "wash the car"},
    {"speeding ticket", "traffic ticket"}, {"driver license", "drivers license"},
    {"car trunk", "boot"},
    // School (16)
    {"homework", "assignment"}, {"recess", "playtime"}, {"test", "exam"},
    {"first day of school", "back to school"}, {"report card", "progress report"},
    {"field trip", "excursion"}, {"high school", "secondary school"},
    {"elementary school", "primary school"}, {"college", "university"}, {"semester", "term"},
    {"grades", "marks"}, {"principal", "headmaster"}, {"class", "lesson"}, {"student", "pupil"},
    {"detention", "kept after school"}, {"study", "hit the books"},
    // Pets (10)
    {"pet", "companion animal"}, {"walk dog", "take the dog out"}, {"feed pet", "feeding time"},
    {"veterinarian", "vet"}, {"veterinarian", "animal doctor"}, {"pet food", "kibble"},
    {"pet toys", "chew toy"}, {"pet bed", "dog bed"}, {"dog house", "kennel"}, {"leash", "lead"},
    // Entertainment and media (25)
    {"movie", "film"}, {"movie", "flick"}, {"movie", "motion picture"}, {"concert", "gig"},
    {"concert", "live music"}, {"tv show", "television show"}, {"tv show", "series"},
    {"video games", "gaming"}, {"video games", "computer games"}, {"streaming", "streaming video"},
    {"binge watch", "binge"}, {"play", "stage play"}, {"music", "tunes"}, {"music", "songs"},
    {"band", "rock band"}, {"red carpet", "premiere"}, {"sitcom", "situation comedy"},
    {"documentary", "factual film"}, {"reality tv", "reality show"},
    {"graphic novel", "comic book"}, {"blockbuster", "hit movie"},
    {"streaming service", "streaming platform"}, {"vinyl", "records"}, {"vinyl", "lp"},
    {"video chat", "webcam chat"},
    // Dating and marriage (15)
    {"dating", "going out"}, {"dating", "seeing someone"}, {"date", "date night"},
    {"break up", "split up"}, {"break up", "breakup"}, {"love life", "romance"},
    {"getting married", "tying the knot"}, {"getting married", "wedding"},
    {"propose", "pop the question"}, {"affair", "cheating"}, {"affair", "fling"},
    {"ex", "former spouse"}, {"mother in law", "spouse's mother"},
    {"father in law", "spouse's father"}, {"blind date", "setup"},
    // Shopping (10)
    {"sale", "discount"}, {"shopping", "retail therapy"}, {"online shopping", "e commerce"},
    {"grocery shopping", "food shopping"}, {"checkout", "cash register"}, {"price", "cost"},
    {"bargain", "deal"}, {"bargain", "steal"}, {"shopping cart", "trolley"},
    {"grocery cart", "shopping trolley"},
    // Appearance (9)
    {"hair", "hairstyle"}, {"hair", "hairdo"}, {"face", "features"}, {"eyes", "vision"},
    {"teeth", "smile"}, {"weight", "size"}, {"height", "stature"}, {"short", "petite"},
    {"belly", "tummy"},
};

// The hypernym rows: a general word, then a specific word that counts as an instance of it.
static const TRow HYPERNYMS[] = {
    {"noon", "12"}, {"noon", "12pm"}, {"midnight", "12"}, {"midnight", "12am"},
    {"weapon", "gun"}, {"weapon", "knife"}, {"weapon", "pistol"}, {"weapon", "rifle"},
    {"weapon", "firearm"}, {"weapon", "sword"},
    {"weather", "rain"}, {"weather", "snow"}, {"weather", "storm"}, {"weather", "blizzard"},
    {"weather", "hurricane"}, {"weather", "tornado"}, {"weather", "lightning"},
    {"weather", "thunder"},
    {"vehicle", "car"}, {"vehicle", "truck"}, {"vehicle", "motorcycle"}, {"vehicle", "bus"},
    {"vehicle", "van"}, {"vehicle", "bike"},
    {"animal", "dog"}, {"animal", "cat"}, {"animal", "horse"}, {"animal", "cow"},
    {"animal", "pig"}, {"animal", "lion"}, {"animal", "tiger"}, {"animal", "bear"},
    {"animal", "snake"},
    {"parent", "mom"}, {"parent", "mother"}, {"parent", "dad"}, {"parent", "father"},
    {"sibling", "brother"}, {"sibling", "sister"},
    {"rodent", "rat"}, {"rodent", "mouse"}, {"rodent", "mice"}, {"rodent", "squirrel"},
    {"rodent", "gopher"}, {"rodent", "hamster"}, {"rodent", "gerbil"},
    {"vermin", "rat"}, {"vermin", "mouse"}, {"vermin", "roach"},
    {"insect", "mosquito"}, {"insect", "ant"}, {"insect", "bee"}, {"insect", "roach"},
    {"insect", "cockroach"}, {"insect", "wasp"},
    {"bug", "mosquito"}, {"bug", "ant"}, {"bug", "bee"}, {"bug", "roach"}, {"bug", "spider"},
    {"jewelry", "necklace"}, {"jewelry", "bracelet"}, {"jewelry", "earrings"},
    {"jewelry", "ring"}, {"jewelry", "diamond"},
    {"tool", "hammer"}, {"tool", "screwdriver"}, {"tool", "wrench"}, {"tool", "drill"},
    {"tool", "saw"}, {"tool", "pliers"},
    {"alcohol", "beer"}, {"alcohol", "wine"}, {"alcohol", "whiskey"}, {"alcohol", "vodka"},
    {"booze", "beer"}, {"booze", "wine"}, {"booze", "whiskey"},
    {"dessert", "cake"}, {"dessert", "pie"}, {"dessert", "cookies"}, {"dessert", "brownies"},
};

// Overeating, art, sales callers and the behind, added after the hypernyms.
static const TRow SLANG_SYNONYMS[] = {
    {"eat", "chow down"}, {"eat", "gorge"}, {"eat", "stuff your face"}, {"pig out", "overeat"},
    {"pig out", "eat too much"}, {"noon", "midday"}, {"noon", "noontime"}, {"club", "nightclub"},
    {"club", "disco"}, {"artwork", "painting"}, {"artwork", "art"}, {"salesman", "solicitor"},
    {"salesman", "sales rep"}, {"salesperson", "solicitor"}, {"telemarketer", "solicitor"},
    {"telemarketer", "cold caller"}, {"butt", "behind"}, {"butt", "backside"}, {"butt", "bum"},
};

// Words a caller types for the behind, crossed with the words an answer may use for it.
static const char *const BUTT_GUESSES[] = {"butt", "ass", "booty", "rear", "behind", "bottom"};
// A word may stand in both lists, as "booty", "butt" and "behind" do; AddButtRows then skips the
// one pair that would join the word to itself. The 6 guess words and 13 answer words make 78
// pairs, less those 3, so 75 rows. One more answer word adds 6 rows, or 5 if it is a guess word
// too; one more guess word adds 13, or 12 if it is also an answer word.
static const char *const BUTT_ANSWERS[] = {
    "booty", "badonk", "badonkadonk", "rump", "derriere", "tush", "tushy",
    "caboose", "heinie", "hiney", "butt", "behind", "backside",
};

// The remaining topics, added last.
static const TRow MORE_SYNONYMS[] = {
    // Skin (1)
    {"skin", "complexion"},
    // Superheroes and secret identities (18)
    {"alter ego", "secret identity"}, {"alter ego", "other self"}, {"superhero", "costumed hero"},
    {"superhero", "crime fighter"}, {"superhero", "comic book hero"}, {"disguise", "costume"},
    {"disguise", "cover"}, {"mask", "face covering"}, {"mask", "domino mask"},
    {"dual identity", "double life"}, {"sidekick", "helper"}, {"archenemy", "nemesis"},
    {"superpower", "special power"}, {"secret lair", "hideout"}, {"utility belt", "gadget belt"},
    {"super strength", "superhuman strength"}, {"x ray vision", "see through walls"},
    {"flying", "flight"},
    // Languages and farewells (10)
    {"foreign language", "second language"}, {"japanese", "nihongo"}, {"chinese", "mandarin"},
    {"german", "deutsch"}, {"russian", "russkiy"}, {"goodbye", "bye"}, {"see you later", "see ya"},
    {"so long", "farewell"}, {"adios", "goodbye in spanish"}, {"ciao", "arrivederci"},
    // Politics and government (21)
    {"war", "conflict"}, {"war", "combat"}, {"legislation", "lawmaking"},
    {"legislation", "statute"}, {"law", "rules"}, {"law", "rule of law"}, {"election", "vote"},
    {"election", "voting"}, {"election", "ballot"}, {"taxes", "tax"}, {"taxes", "income tax"},
    {"budget", "spending plan"}, {"recession", "downturn"}, {"recession", "economic slump"},
    {"constitution", "bill of rights"}, {"term", "term of office"},
    {"white house", "executive residence"}, {"president", "commander in chief"},
    {"president", "head of state"}, {"politics", "government"}, {"politics", "political"},
    // Regional words (7)
    {"sub sandwich", "hoagie"}, {"sub sandwich", "grinder"}, {"water fountain", "bubbler"},
    {"water fountain", "drinking fountain"}, {"sneakers", "tennis shoes"}, {"sneakers", "runners"},
    {"yard sale", "garage sale"},
    // Work and office (24)
    {"job", "work"}, {"job", "occupation"}, {"job", "career"}, {"office", "workplace"},
    {"meeting", "staff meeting"}, {"quit", "resign"}, {"quit", "hand in notice"},
    {"fired", "let go"}, {"fired", "let go"}, {"promotion", "moving up"},
    {"deadline", "due date"}, {"interview", "job interview"}, {"resume", "cv"},
    {"telemarketer", "phone salesman"}, {"appointments", "schedule"}, {"calls", "phone calls"},
    {"boss", "supervisor"}, {"secretary", "assistant"}, {"reminder", "note to self"},
    {"calendar", "planner"}, {"agenda", "itinerary"}, {"remote work", "working from home"},
    {"remote work", "telecommuting"}, {"freelance", "self employed"},
    // Repairs and tools (10)
    {"duct tape", "gaffer tape"}, {"repair", "fix"}, {"broken", "busted"}, {"tools", "toolbox"},
    {"hammer", "mallet"}, {"screwdriver", "flathead"}, {"wrench", "spanner"},
    {"pliers", "pincers"}, {"nails", "tacks"}, {"screws", "bolts"},
    // Professionals and the doctor's office (18)
    {"plumber", "pipe fitter"}, {"electrician", "sparky"}, {"mechanic", "grease monkey"},
    {"specialist", "expert"}, {"consultant", "adviser"}, {"dentist", "tooth doctor"},
    {"surgeon", "sawbones"}, {"architect", "designer"}, {"gloves", "latex gloves"},
    {"magazine", "periodical"}, {"pen", "ballpoint"}, {"medicine", "medication"},
    {"medicine", "meds"}, {"doctor's office", "clinic"}, {"waiting room", "lobby"},
    {"prescription pad", "script pad"}, {"thermometer", "temperature"},
    {"stethoscope", "listening device"},
    // Memory, senses and personality (12)
    {"memory", "recall"}, {"memory", "remembering"}, {"memory loss", "forgetfulness"},
    {"hair loss", "balding"}, {"eyesight", "vision"}, {"hearing loss", "deafness"},
    {"energy", "stamina"}, {"energy", "pep"}, {"outgoing", "extroverted"}, {"shy", "timid"},
    {"shy", "introverted"}, {"geek", "nerd"},
    // Cocktail garnishes (10)
    {"olive", "green olive"}, {"cherry", "cocktail cherry"}, {"umbrella", "parasol"},
    {"lemon", "lemon twist"}, {"lime", "lime wedge"}, {"cocktail", "mixed drink"},
    {"fancy drink", "cocktail"}, {"toothpick", "cocktail stick"}, {"fruit", "fruit slice"},
    {"paper umbrella", "drink umbrella"},
    // Outdoors and nature (14)
    {"hunt", "go hunting"}, {"camp", "pitch a tent"}, {"cut down trees", "logging"},
    {"litter", "trash"}, {"woods", "forest"}, {"animals", "wildlife"}, {"ecosystem", "habitat"},
    {"campfire", "bonfire"}, {"start fire", "light a fire"}, {"rockies", "rocky mountains"},
    {"swiss alps", "alps"}, {"appalachian", "appalachians"}, {"trail", "path"},
    {"campground", "campsite"},
    // Sickness, drinking and intimacy (13)
    {"throw up", "vomit"}, {"throw up", "puke"}, {"throwing up", "vomiting"},
    {"someone", "somebody"}, {"watching someone throw up", "somebody vomits"},
    {"seeing someone throw up", "someone vomiting"}, {"tipsy", "buzzed"},
    {"intoxicated", "drunk"}, {"parent", "mother/father"}, {"sober", "not drinking"},
    {"designated driver", "sober driver"}, {"intimate", "close"}, {"making love", "having sex"},
    // American symbols (9)
    {"baseball", "national pastime"}, {"flag", "stars and stripes"}, {"jeans", "blue jeans"},
    {"apple pie", "apple tart"}, {"football", "touchdown"}, {"hot dog", "frankfurter"},
    {"hot dog", "wiener"}, {"liberty", "freedom"}, {"cowboys", "cattle herders"},
    // Mild oaths (10)
    {"darn", "dang"}, {"darn", "drat"}, {"fudge", "shoot"}, {"gosh", "goodness"},
    {"gosh", "golly"}, {"jeez", "geez"}, {"heck", "what the heck"}, {"crud", "crap"},
    {"freaking", "frigging"}, {"dang it", "darn it"},
    // Corn products (10)
    {"popcorn", "popped corn"}, {"corn bread", "cornbread"}, {"tortillas", "taco shells"},
    {"corn chips", "tortilla chips"}, {"cornflakes", "corn flakes"}, {"corn syrup", "glucose syrup"},
    {"grits", "hominy"}, {"corn on the cob", "sweet corn"}, {"ethanol", "biofuel"},
    {"cornmeal", "polenta"},
    // Children's activities (10)
    {"team sports", "youth sports"}, {"music lessons", "piano lessons"}, {"dance class", "ballet"},
    {"theatre", "drama"}, {"martial arts", "karate"},
    {"extracurricular", "after school activities"}, {"tutoring", "private lessons"},
    {"club", "after school club"}, {"scouting", "scouts"}, {"hobby", "pastime"},
    // Babies and childcare (13)
    {"diaper", "nappy"}, {"pacifier", "dummy"}, {"pacifier", "soother"}, {"crib", "cot"},
    {"tantrum", "meltdown"}, {"timeout", "time out"}, {"baby bottle", "bottle"},
    {"baby food", "pureed food"}, {"stroller", "pram"}, {"stroller", "buggy"},
    {"baby sitter", "nanny"}, {"daycare", "childcare"}, {"if they have kids", "parents"},
    // Door-to-door sales (12)
    {"vacuum cleaner", "vacuum"}, {"vacuum cleaner", "carpet cleaner"},
    {"cosmetics", "beauty products"}, {"cosmetics", "makeup"}, {"encyclopedia", "reference books"},
    {"bible", "holy book"}, {"knives", "cutlery"}, {"door to door", "house to house"},
    {"salesman", "peddler"}, {"demonstration", "demo"}, {"sales pitch", "spiel"},
    {"door to door sales", "canvassing"},
    // Smells (10)
    {"skunk smell", "skunk spray"}, {"rotten eggs", "sulfur"}, {"ammonia", "smelling salts"},
    {"onion", "onion breath"}, {"garlic", "garlic breath"}, {"body odor", "b.o."},
    {"fart", "flatulence"}, {"spoiled food", "rotten food"}, {"mildew", "mold"},
    {"perfume", "fragrance"},
    // Privacy and security (9)
    {"diary", "journal"}, {"bank account", "bank details"}, {"password", "pin"},
    {"mail", "letters"}, {"snoop", "pry"}, {"privacy", "personal space"},
    {"personal information", "personal data"}, {"security", "safety"}, {"hack", "break in"},
    // Fairy tales and nursery rhymes (18)
    {"wolf", "big bad wolf"}, {"ogre", "giant"}, {"dragon", "fire breathing lizard"},
    {"witch", "sorceress"}, {"witch", "hag"}, {"monster", "beast"},
    {"fairy tale", "bedtime story"}, {"fairy tale", "fable"}, {"villain", "bad guy"},
    {"hero", "good guy"}, {"princess", "damsel"}, {"magic", "spell"}, {"magic", "wizardry"},
    {"lamb", "little lamb"}, {"knight", "knight in shining armor"}, {"castle", "palace"},
    {"wizard", "sorcerer"}, {"troll", "bridge troll"},
    // Things that wake you at night (10)
    {"heard a noise", "strange noise"}, {"in the mood", "frisky"}, {"snoring", "partner snoring"},
    {"sick", "nauseous"}, {"nightmare", "bad dream"}, {"emergency", "crisis"},
    {"phone call", "phone ringing"}, {"bathroom", "need to pee"}, {"thirsty", "need a drink"},
    {"child crying", "baby crying"},
    // Light and sight (11)
    {"flashlight", "torch"}, {"searching", "looking"}, {"dark", "darkness"},
    {"bright", "well lit"}, {"spotlight", "floodlight"}, {"lamp", "light"}, {"glasses", "specs"},
    {"eyeglasses", "spectacles"}, {"reading glasses", "readers"},
    {"contact lenses", "contacts"}, {"blind", "sightless"},
    // Spooky costumes (9)
    {"black hood", "hooded robe"}, {"cape", "cloak"}, {"sickle", "scythe"},
    {"skeleton", "bones"}, {"mask", "scary mask"}, {"makeup", "face paint"},
    {"costume", "disguise"}, {"costume", "outfit"}, {"spooky", "creepy"},
    // Real estate (10)
    {"real estate agent", "estate agent"}, {"homes for sale", "listings"},
    {"advertisement", "ad"}, {"clients", "customers"}, {"home buyer", "purchaser"},
    {"home seller", "vendor"}, {"property", "real estate"}, {"commission", "fee"},
    {"mortgage", "home loan"}, {"escrow", "deposit"},
    // Modern communication and payments (22)
    {"text message", "text"}, {"instant message", "im"}, {"direct message", "dm"},
    {"video conference", "video meeting"}, {"emoji", "emoticon"}, {"emoji", "smiley"},
    {"gif", "animated image"}, {"screenshot", "screen capture"}, {"group chat", "group text"},
    {"notification", "alert"}, {"cryptocurrency", "crypto"},
    {"cryptocurrency", "digital currency"}, {"digital payment", "online payment"},
    {"mobile banking", "banking app"}, {"contactless payment", "tap to pay"},
    {"bluetooth", "wireless"}, {"smartphone", "mobile"}, {"charging", "charger"},
    {"app", "application"}, {"app", "mobile app"}, {"smart home", "connected home"},
    {"wifi", "wireless internet"},
    // Letters and mail (10)
    {"postcard", "post card"}, {"address", "mailing address"}, {"with love", "xoxo"},
    {"miss you", "thinking of you"}, {"letter", "note"}, {"mail", "post"}, {"stamp", "postage"},
    {"envelope", "sealed letter"}, {"package", "parcel"}, {"message", "written message"},
    // Kinds of waves (10)
    {"tidal wave", "tsunami"}, {"sound wave", "acoustic wave"}, {"radio wave", "radio signal"},
    {"heat wave", "hot spell"}, {"hand wave", "waving"}, {"wave hello", "greeting"},
    {"ocean wave", "breaker"}, {"microwave", "electromagnetic wave"}, {"light wave", "light beam"},
    {"signal", "transmission"},
    // Travel and transport (19)
    {"staycation", "home vacation"}, {"road trip", "driving holiday"},
    {"travel bucket list", "dream destinations"}, {"all inclusive", "resort package"},
    {"tourist trap", "overpriced attraction"}, {"off the beaten path", "off the beaten track"},
    {"layover", "stopover"}, {"jet lag", "jetlag"}, {"travel insurance", "trip insurance"},
    {"rideshare", "ride hailing"}, {"carpool", "shared ride"}, {"public transit", "public transport"},
    {"public transit", "mass transit"}, {"bike share", "bike rental"}, {"electric car", "ev"},
    {"hybrid", "hybrid car"}, {"scooter", "moped"}, {"train", "railway"}, {"bus stop", "bus shelter"},
    // Wellness (9)
    {"workout", "exercise"}, {"meditation", "mindfulness"}, {"vegetarian", "meat free"},
    {"allergy", "hay fever"}, {"prescription", "rx"}, {"vitamins", "supplements"},
    {"therapy", "counseling"}, {"psychiatrist", "shrink"}, {"gym", "fitness center"},
    // Internet culture (14)
    {"online shopping", "e commerce"}, {"video streaming", "online video"},
    {"influencer", "content creator"}, {"selfie", "self portrait"}, {"filter", "photo filter"},
    {"meme", "internet joke"}, {"viral", "trending"}, {"tweet", "short post"},
    {"like", "thumbs up"}, {"follow", "subscribe"}, {"dating app", "matchmaking app"},
    {"online dating", "internet dating"}, {"friend zone", "just friends"},
    {"ghosting", "cutting off contact"},
    // Environment (10)
    {"reusable", "reuse"}, {"climate change", "global warming"},
    {"renewable energy", "clean energy"}, {"compost", "composting"}, {"recycling", "recycle"},
    {"plastic free", "no plastic"}, {"organic", "natural"}, {"biodegradable", "compostable"},
    {"carbon footprint", "emissions"}, {"eco friendly", "green"},
    // Media and fandom (10)
    {"binge watching", "marathon viewing"}, {"streaming service", "on demand service"},
    {"podcast", "audio show"}, {"audiobook", "audio book"}, {"esports", "competitive gaming"},
    {"cosplay", "costume play"}, {"fandom", "fans"}, {"spoiler", "plot reveal"},
    {"reboot", "remake"}, {"sequel", "follow up"},
    // Home and appliances (12)
    {"tiny house", "small home"}, {"air purifier", "air filter"}, {"roommate", "flatmate"},
    {"tenant", "renter"}, {"landlord", "lessor"}, {"coffee maker", "coffee machine"},
    {"blender", "smoothie maker"}, {"toaster", "toaster oven"}, {"mixer", "stand mixer"},
    {"dishwasher", "dish washer"}, {"washer", "washing machine"}, {"dryer", "tumble dryer"},
    // Gender (6)
    {"male/female", "man/woman"}, {"male/female", "gender"}, {"male/female", "sex"},
    {"male/female", "boy/girl"}, {"male/female", "men/women"}, {"male/female", "masculine/feminine"},
    // Current affairs (10)
    {"fake news", "misinformation"}, {"fact check", "verify"}, {"identity theft", "fraud"},
    {"cybersecurity", "online security"}, {"data privacy", "data protection"},
    {"cancel culture", "call out culture"}, {"social justice", "equality"},
    {"diversity", "inclusion"}, {"mental health", "wellbeing"}, {"self care", "me time"},
    // Leisure and swimming (11)
    {"roulette", "gambling"}, {"skating", "ice skating"}, {"bungee jumping", "bungee"},
    {"paragliding", "hang gliding"}, {"roller coaster", "coaster"}, {"ferris wheel", "big wheel"},
    {"community service", "volunteering"}, {"first aid", "cpr"}, {"float", "lie on your back"},
    {"hold breath", "hold your breath"}, {"doggy paddle", "dog paddle"},
};

// The number is the sum of the counts in brackets after the topic headings: 27 + 8 + 25 and so on
// down to 9 for the last topic. A row added or removed must therefore change both its heading's
// count and this number, or the build stops here. Only the number of rows is checked. A changed
// spelling, or a row moved to another topic, passes unnoticed.
static_assert(std::size(EVERYDAY_SYNONYMS) == 492);
// At 82 rows the array stays below HYPERNYM_START_LENGTH, so the hypernym list never has to grow
// during a build. Up to 18 more rows would still fit. Beyond that AddHypernym lengthens the list
// by itself, so the starting length is a matter of cost and not a limit.
static_assert(std::size(HYPERNYMS) == 82);
// These 19 rows follow the 492 everyday ones and so take places 492 to 510 in the synonym table. A
// row added to either array shifts every later synonym row by one place. Code that kept a row
// number from one build would then point at a different pair after the change.
static_assert(std::size(SLANG_SYNONYMS) == 19);
// Repeated rows count like the others: {"fired", "let go"} stands twice in this array, and
// {"boss", "supervisor"} is also among the everyday rows. Taking out a repeat means lowering the
// number by one, along with the count in the topic's heading. With this array the synonym total is
// 492 + 19 + 75 + 442 = 1028, where 75 is the number of rows that AddButtRows makes from its two
// word lists.
static_assert(std::size(MORE_SYNONYMS) == 442);

// Length of the synonym table when a build starts.
static constexpr std::size_t SYNONYM_START_LENGTH = 250;
// Length of the hypernym table when its rows are added.
static constexpr std::size_t HYPERNYM_START_LENGTH = 100;

// Takes the array by reference so that its length N is deduced from the argument and the loop
// knows where to stop. Passed as a plain pointer, the array would lose its length, and each caller
// would have to hand over a count that could drift from the data. It serves the three synonym
// arrays of 492, 19 and 442 rows. The hypernyms have their own loop because their rows must go
// through AddHypernym.
template <std::size_t N>
static void AddSynonymRows(const TRow (&ARows)[N]) {
  // Each literal becomes a temporary std::string for the call, and the table keeps its own
  // lower-cased text, so no row depends on this array afterwards. AddSynonym writes at
  // SynonymCount, then raises it, so the rows land in array order right after those already there.
  // Nothing looks for an equal row first: a pair given twice is stored twice. When the list is
  // full, AddSynonym sets its length to twice the old one plus 10, which can move all the rows in
  // memory.
  for (const TRow &r : ARows) AddSynonym(r.Word, r.Synonym);
}

// Every guess word with every answer word, a word never paired with itself.
static void AddButtRows() {
  // With the guess words in the outer loop, the rows come out grouped by guess: 12 for "butt",
  // then 13 for "ass", and so on. The test in the inner loop turns one side into a string_view so
  // that the characters are compared. Two plain pointers would compare addresses, and whether
  // equal literals share an address is left open by the language. The words common to both lists
  // meet in both orders, so "butt" with "booty" and "booty" with "butt" are both stored, though
  // the checks would need only one of them.
  for (const char *guess : BUTT_GUESSES)
    for (const char *answer : BUTT_ANSWERS)
      if (std::string_view(guess) != answer) AddSynonym(guess, answer);
}

// Rebuilds both tables from nothing, so a second call gives the same rows again and drops whatever
// other code had added through AddSynonym or AddHypernym. Such extra rows must be added after this
// call. No look-up index is touched here: the 1110 add calls each raise TablesGeneration, and the
// next check sees the new value and makes its index afresh. The tables are plain globals without a
// lock, so a build must not overlap with a check on another thread.
void InitSynonyms() {
  // The count has to restart together with the shortening of the list below. AddSynonym grows the
  // list once per call and then writes at the count. With 1028 left over from an earlier build and
  // a list cut to 250, it would grow to 510 and write at 1028, far past the end. Starting from 0,
  // the count is never above the length, and one growth step is enough for each new row.
  SynonymCount = 0;
  // On a first build this makes 250 unfilled entries; on a later one it cuts the list back and
  // leaves 250 old rows in place until they are overwritten. The length thus says nothing about
  // how many rows are valid, and readers must go by SynonymCount. Cutting a vector keeps its
  // memory, so after a rebuild the rows can sit at the same address and in the same number as
  // before. The generation number is then what tells the index that they were written anew.
  SynonymList.resize(SYNONYM_START_LENGTH);
  // Fills places 0 to 491. The list is too short for that: when the count reaches 250, the next
  // add sets the length to 2 * 250 + 10 = 510, which leaves 18 places for what follows. The checks
  // ask only whether some row fits, not which one, so the order of the arrays settles the row
  // numbers and not the answers.
  AddSynonymRows(EVERYDAY_SYNONYMS);
  // Restarts the second table, which shares only the generation number with the first. If this
  // were left out, a repeated build would append instead of replacing: from a count of 82 the rows
  // would go on to 164, with the list growing from 100 to 150 and then to 200. HypernymRowFits
  // walks the rows one after another, so a failed look-up would then take twice as many steps.
  HypernymCount = 0;
  // One allocation here replaces growth in steps. From an empty list AddHypernym would reach the
  // same length in two, from 0 to 50 and then, at 50 rows, to 100. The 18 entries behind the last
  // row stay unfilled, and the index leaves them out because RowsInUse takes the smaller of count
  // and length, here 82 of 100.
  HypernymList.resize(HYPERNYM_START_LENGTH);
  // The order of the two arguments carries the meaning, as HypernymRowFits looks for the first in
  // the answer and for the second in the guess. {"weapon", "gun"} can therefore accept the guess
  // "gun" for the answer "weapon", but not "weapon" for "gun". With the arguments swapped, the
  // vague guess would pass for the specific answer. For the same reason these rows can't simply be
  // moved to a synonym array, where they would fit both ways.
  for (const TRow &r : HYPERNYMS) AddHypernym(r.Word, r.Synonym);
  // The first 18 of these rows use up the places left at length 510. The last one finds the count
  // equal to the length and makes the list grow to 2 * 510 + 10 = 1030, enough for the rest of the
  // build. Working on the synonyms again after the hypernyms is harmless, because each table has
  // its own list and count.
  AddSynonymRows(SLANG_SYNONYMS);
  // Adds 75 rows at places 511 to 585. Two of them, "butt" with "behind" and "butt" with
  // "backside", were already added by the slang rows and are now stored a second time. A look-up
  // stops at the first row that fits, so the repeat takes up a place but changes no answer. It
  // still belongs in any sum of the table's size.
  AddButtRows();
  // Takes places 586 to 1027 and ends the build with a count of 1028 in a list of 1030. The two
  // entries left over hold no pair, so a loop that ran to the list's size instead of SynonymCount
  // would read them as rows. Two further AddSynonym calls would fill them, and a third would
  // lengthen the list to 2070.
  AddSynonymRows(MORE_SYNONYMS);
}
