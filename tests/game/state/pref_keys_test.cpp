/*
 * Pins the exact text of the numbered message keys and the line between names reserved for
 * preferences and names an item may carry.
 */
#include "game/state/pref_keys.h"

#include <gtest/gtest.h>

namespace {

namespace keys = game::keys;

TEST(PrefKeys, NumberedKeysAppendThePlainDecimalNumber) {
  EXPECT_EQ(keys::userMessageKey(1), "user_messages_1");
  EXPECT_EQ(keys::companyMessageKey(1), "company_messages_1");
  EXPECT_EQ(keys::userMessageKey(10), "user_messages_10");
  EXPECT_EQ(keys::companyMessageKey(205), "company_messages_205");
}

TEST(PrefKeys, ReservedNamesAreTheFixedKeysAndTheNumberedPrefixes) {
  struct Case {
    const char* name;
    bool reserved;
  };
  // Fixed keys match exactly, so another case or a trailing space frees the name. The message
  // prefixes match at the start, even with nothing after them. HAS_BUYED is free because it is a
  // stored value, not a key.
  const Case cases[] = {
      {"TOTAL_GEMS", true},
      {"UNLOCK_LEVELS", true},
      {"soundStatus", true},
      {"musicStatus", true},
      {"chat_number", true},
      {"user_email_id", true},
      {"user_messages_", true},
      {"user_messages_3", true},
      {"company_messages_x", true},
      {"total_gems", false},
      {"TOTAL_GEMS ", false},
      {"SoundStatus", false},
      {"user_messages", false},
      {"my user_messages_1", false},
      {"HAS_BUYED", false},
      {"Cat Eye Glasses", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(keys::isReservedKeyName(c.name), c.reserved) << c.name;
}

}  // namespace
