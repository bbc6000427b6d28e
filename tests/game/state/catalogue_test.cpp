/*
 * Checks how catalogue JSON becomes ItemData records and how lookups read them back, first from
 * inline text and then through a resource on disk. The parsing tests go through parse(), which
 * turns a refused document into a failure plus an empty list, while the loading tests write
 * text/GameData.json under a temporary root and hand that root to loadCatalogue. The last fixture
 * loads the repository's own assets and holds them against the category table and the reserved
 * preference keys. The fixtures share one log capture, so complaints are asserted beside results.
 */
#include "game/state/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/state/catalogue_categories.h"
#include "game/state/pref_keys.h"
#include "tests/engine/storage/store_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using game::ItemData;
using storage_test::LogCapture;
using storage_test::TempDir;
using storage_test::writeFile;

// EXPECT is used because a fatal assertion cannot sit in a function that returns a value. A
// refused document therefore gives back an empty list, and callers that index the result assert
// its size first.
std::vector<ItemData> parse(std::string_view json) {
  std::optional<std::vector<ItemData>> items = game::parseCatalogue(json);
  EXPECT_TRUE(items.has_value()) << json;
  return items.value_or(std::vector<ItemData>{});
}

class CatalogueTest : public ::testing::Test {
 protected:
  // As a base-class member it exists before SetUp runs, which lets CarriedCatalogueTest check what
  // was logged while its catalogue loaded.
  LogCapture log;
};

TEST_F(CatalogueTest, ElementsBecomeRecordsInArrayOrder) {
  const auto items = parse(R"([
    {"ItemName": "Pearl Clutch", "IsLock": true, "score": 12, "requiredGems": 40},
    {"ItemName": "Canvas Tote", "IsLock": false, "score": -3, "requiredGems": 0}
  ])");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].ItemName, "Pearl Clutch");
  EXPECT_TRUE(items[0].IsLock);
  EXPECT_EQ(items[0].score, 12);
  EXPECT_EQ(items[0].requiredGems, 40);
  EXPECT_EQ(items[1].ItemName, "Canvas Tote");
  // A negative score is valid input: the record stays and, as checked below, nothing is logged.
  EXPECT_EQ(items[1].score, -3);
  EXPECT_FALSE(log.hasLevel(LogLevel::Warning));
  EXPECT_FALSE(log.hasLevel(LogLevel::Error));
}

TEST_F(CatalogueTest, AbsentMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
  const auto items = parse(R"([{"ItemName": "Hair Bow", "colour": "red", "Score": 99, "tags": [1, {}]},
                                {"IsLock": true}])");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].ItemName, "Hair Bow");
  EXPECT_FALSE(items[0].IsLock);
  EXPECT_EQ(items[0].score, 0) << "member names are case-sensitive";
  EXPECT_EQ(items[0].requiredGems, 0);
  // An absent name stays an empty optional rather than an empty string, so looking up "" does not
  // match this record. The record itself is still kept.
  EXPECT_FALSE(items[1].ItemName.has_value());
  EXPECT_TRUE(items[1].IsLock);
  EXPECT_FALSE(game::findItem(items, "")) << "a record without a name is never found";
}

TEST_F(CatalogueTest, LookupTakesTheFirstExactCaseSensitiveMatch) {
  const auto items = parse(R"([{"ItemName": "Red Pumps", "score": 1},
                                {"ItemName": "Red Pumps", "score": 2},
                                {"ItemName": "red pumps", "score": 3}])");
  // Asserting first keeps the dereference below from touching an empty optional.
  ASSERT_TRUE(game::findItem(items, "Red Pumps"));
  EXPECT_EQ(game::findItem(items, "Red Pumps")->score, 1);
  EXPECT_EQ(game::findItem(items, "red pumps")->score, 3);
  EXPECT_FALSE(game::findItem(items, "RED PUMPS"));
  // Names are compared as they stand: a trailing space is not trimmed, and the prefix "Red" does
  // not match.
  EXPECT_FALSE(game::findItem(items, "Red Pumps "));
  EXPECT_FALSE(game::findItem(items, "Red"));
  // The repeated name is reported as a warning but does not make the document fail; the record
  // with score 1 wins.
  EXPECT_TRUE(log->contains(LogLevel::Warning, "Red Pumps"));
}

TEST_F(CatalogueTest, ALookupIsACopyThatOutlivesAReload) {
  std::vector<ItemData> items = parse(R"([{"ItemName": "Red Pumps", "score": 4}])");
  const std::optional<ItemData> found = game::findItem(items, "Red Pumps");
  // Replacing the vector destroys the record the lookup came from. A result that pointed or viewed
  // into it would dangle at the checks below.
  items = parse(R"([{"ItemName": "Other"}])");
  items.shrink_to_fit();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->ItemName, "Red Pumps");
  EXPECT_EQ(found->score, 4);
}

TEST_F(CatalogueTest, EmptyArrayIsAnEmptyCatalogue) {
  const auto items = parse("[]");
  EXPECT_TRUE(items.empty());
  EXPECT_FALSE(game::findItem(items, "Hair Bow"));
}

TEST_F(CatalogueTest, ABadElementIsSkippedWithAnErrorNamingItsIndex) {
  struct Case {
    const char* element;
    const char* reason;
  };
  // 2147483648 and -2147483649 lie one past either end of the 32-bit range. 18446744073709551615
  // must be refused as too large, not wrapped to -1 and reported as negative. The last two
  // elements are well formed, but their names collide with keys of the preferences store.
  const Case cases[] = {
      {R"("Hair Bow")", "not an object"},
      {R"([1, 2])", "not an object"},
      {R"(null)", "not an object"},
      {R"({"ItemName": 5})", "ItemName"},
      {R"({"ItemName": "A", "IsLock": 1})", "IsLock"},
      {R"({"ItemName": "A", "IsLock": "true"})", "IsLock"},
      {R"({"ItemName": "A", "score": "5"})", "score"},
      {R"({"ItemName": "A", "score": 5.5})", "score"},
      {R"({"ItemName": "A", "score": 2147483648})", "outside 32 bits"},
      {R"({"ItemName": "A", "requiredGems": -2147483649})", "outside 32 bits"},
      {R"({"ItemName": "A", "requiredGems": -1})", "requiredGems\" is negative"},
      {R"({"ItemName": "A", "requiredGems": 18446744073709551615})", "outside 32 bits"},
      {R"({"ItemName": "A", "score": 1e40})", "score"},
      {R"({"ItemName": "TOTAL_GEMS"})", "TOTAL_GEMS"},
      {R"({"ItemName": "company_messages_7"})", "company_messages_7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    // Without clearing, "element 1" logged for an earlier case would satisfy this one.
    log->clear();
    // The bad element sits between two good ones, so its zero-based index is 1 and the test shows
    // that parsing carries on after it.
    const std::string json = std::string(R"([{"ItemName": "Before", "score": 1}, )") + c.element +
                             R"(, {"ItemName": "After", "score": 2147483647}])";
    const auto items = parse(json);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ItemName, "Before");
    EXPECT_EQ(items[1].ItemName, "After");
    EXPECT_EQ(items[1].score, 2147483647);
    EXPECT_TRUE(log->contains(LogLevel::Error, "element 1"));
    EXPECT_TRUE(log->contains(LogLevel::Error, c.reason));
  }
}

TEST_F(CatalogueTest, ThirtyTwoBitLimitsAreAccepted) {
  const auto items = parse(R"([{"ItemName": "A", "score": -2147483648, "requiredGems": 2147483647}])");
  // A negative score stays: judging counts it as nothing.
  ASSERT_EQ(items.size(), 1u);
  // Both ends of the range are inclusive, one step inside the values refused above.
  EXPECT_EQ(items[0].score, INT32_MIN);
  EXPECT_EQ(items[0].requiredGems, INT32_MAX);
}

class CatalogueLoadTest : public CatalogueTest {
 protected:
  // The folder is made but not the file, so a test that writes nothing meets a missing resource.
  CatalogueLoadTest() { fs::create_directories(dir.path() / "text"); }
  void writeResource(const std::string& text) { writeFile(dir.path() / "text" / "GameData.json", text); }
  engine::Assets assets() const { return engine::Assets({dir.path()}); }

  TempDir dir;
  // A recognisable earlier record: it must vanish after a good load and survive a failed one.
  std::vector<ItemData> catalogue = {ItemData{"Previous", true, 7, 70}};
};

TEST_F(CatalogueLoadTest, ReplacesTheListWholeWithFreshRecords) {
  writeResource(R"([{"ItemName": "Hair Bow", "score": 5}, {"ItemName": "Silk Scarf", "score": 8}])");
  ASSERT_TRUE(game::loadCatalogue(assets(), catalogue));
  ASSERT_EQ(catalogue.size(), 2u);
  // The old record is gone, so loading replaces the list rather than appending to it.
  EXPECT_FALSE(game::findItem(catalogue, "Previous"));
  EXPECT_EQ(game::findItem(catalogue, "Silk Scarf")->score, 8);

  // Loading again gives the same content.
  std::vector<ItemData> again;
  ASSERT_TRUE(game::loadCatalogue(assets(), again));
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].ItemName, catalogue[1].ItemName);
}

TEST_F(CatalogueLoadTest, AMissingOrUnusableResourceKeepsThePreviousList) {
  struct Case {
    const char* name;
    std::optional<std::string> resource;
    const char* reason;
  };
  // nullopt means no file at all, while "" is a file without content; they fail for different
  // reasons. The object and the number are valid JSON of the wrong shape.
  const Case cases[] = {
      {"missing", std::nullopt, "not found"},    {"object", R"({"ItemName": "Hair Bow"})", "expected a JSON array"},
      {"number", "42", "expected a JSON array"}, {"broken JSON", R"([{"ItemName": "Hair Bow")", "not valid JSON"},
      {"empty text", "", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->clear();
    // Removing a file that does not exist is not an error, so the first round passes here too.
    fs::remove(dir.path() / "text" / "GameData.json");
    if (c.resource) writeResource(*c.resource);
    EXPECT_FALSE(game::loadCatalogue(assets(), catalogue));
    // The same list goes through every case, so damage done by one failed load would also show in
    // the next.
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].ItemName, "Previous");
    EXPECT_EQ(catalogue[0].requiredGems, 70);
    EXPECT_TRUE(log->contains(LogLevel::Error, c.reason));
  }
}

// --- The catalogue the game carries.

// The repository's assets folder, found from this file's own place in the tree.
fs::path carriedAssets() {
  // The four steps up drop the file name, state, game and tests. If the compiler was given a
  // relative path, the result is relative to the working directory.
  return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
}

class CarriedCatalogueTest : public CatalogueTest {
 protected:
  // A fatal failure here makes the framework skip the test body, so the tests do not run on an
  // unloaded catalogue.
  void SetUp() override { ASSERT_TRUE(game::loadCatalogue(engine::Assets({carriedAssets()}), catalogue)); }
  std::vector<ItemData> catalogue;
};

TEST_F(CarriedCatalogueTest, ParsesWithoutAnyComplaint) {
  EXPECT_FALSE(log.hasLevel(LogLevel::Warning));
  EXPECT_FALSE(log.hasLevel(LogLevel::Error));
}

TEST_F(CarriedCatalogueTest, MatchesTheCategoryTableOneToOneInOrder) {
  // Counts records by name, so both a missing record (0) and a repeated one (2 or more) differ
  // from the expected 1.
  std::map<std::string, int> records;
  for (const ItemData& item : catalogue) {
    ASSERT_TRUE(item.ItemName.has_value());
    ++records[*item.ItemName];
  }
  std::set<std::string> tableNames;
  size_t position = 0;
  EXPECT_EQ(std::size(game::kCatalogueCategories), 17u);
  for (const game::CatalogueCategory& category : game::kCatalogueCategories) {
    SCOPED_TRACE(std::string(category.id));
    EXPECT_GE(category.items.size(), 5u);
    for (std::string_view name : category.items) {
      EXPECT_TRUE(tableNames.insert(std::string(name)).second) << name << " is listed twice";
      // operator[] adds a zero entry for a name without a record. The reverse check below would
      // then accept that name, so this line is the one that reports it.
      EXPECT_EQ(records[std::string(name)], 1) << name;
      // The catalogue is ordered like the table, category by category.
      if (position < catalogue.size()) {
        // Guarded because the table may be longer than the catalogue; the final comparison of
        // position with the size reports such a difference.
        EXPECT_EQ(catalogue[position].ItemName, std::string(name));
      }
      ++position;
    }
  }
  for (const auto& [name, count] : records) {
    EXPECT_EQ(tableNames.count(name), 1u) << name << " has a record but no place on the dress-up screen";
  }
  EXPECT_EQ(position, catalogue.size());
}

TEST_F(CarriedCatalogueTest, EveryLockedItemHasAPriceAndEveryPriceCanBePaid) {
  for (const ItemData& item : catalogue) {
    SCOPED_TRACE(*item.ItemName);
    // An unlock is stored under the item's own name, so an item named like a fixed key would
    // overwrite that key's value.
    EXPECT_FALSE(game::keys::isReservedKeyName(*item.ItemName));
    if (item.IsLock) {
      EXPECT_GT(item.requiredGems, 0);
    }
    EXPECT_GE(item.requiredGems, 0);
    EXPECT_GE(item.score, 0) << "a negative score would count as nothing";
  }
}

}  // namespace
