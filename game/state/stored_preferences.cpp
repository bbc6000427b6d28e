#include "game/state/stored_preferences.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "game/state/pref_keys.h"

namespace game {
namespace {

// Far beyond what a player can send; guards against a damaged count allocating without end.
constexpr int kMaxChatEntries = 10000;

// Counters saturate instead of wrapping: a balance that jumps negative would lock the player out.
int saturatingAdd(int value, int delta) {
  // Widened before adding, because overflow in int is undefined. For example, 2147483600 + 100
  // gives 2147483700, which is stored as 2147483647.
  const int64_t sum = static_cast<int64_t>(value) + delta;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(sum);
}

bool addTo(engine::PreferencesStore& store, std::string_view key, int delta) {
  // The read belongs inside the transaction together with the write, so the sum is based on the
  // value it replaces.
  const bool stored = store.transaction([&] {
    const int before = store.getInt(key, 0);
    const int after = saturatingAdd(before, delta);
    if (after != static_cast<int64_t>(before) + delta) {
      engine::logWarning("\"{}\" would leave 32 bits ({} + {}); stored {}", key, before, delta, after);
    }
    return store.setInt(key, after);
  });
  if (!stored) engine::logError("\"{}\" could not be stored; it keeps {}", key, store.getInt(key, 0));
  return stored;
}

}  // namespace

bool isSwitchOn(const engine::PreferencesStore& store, std::string_view key) { return store.getInt(key, 1) == 1; }

bool toggleSwitch(engine::PreferencesStore& store, std::string_view key) {
  if (store.setInt(key, store.getInt(key, 1) == 1 ? 0 : 1)) return true;
  engine::logError("\"{}\" could not be stored; the switch stays as it was", key);
  return false;
}

int totalGems(const engine::PreferencesStore& store) { return store.getInt(keys::TOTAL_GEMS, 0); }

bool spendAndUnlock(engine::PreferencesStore& store, const std::string& itemName, int requiredGems) {
  if (keys::isReservedKeyName(itemName)) {
    engine::logError("Refused to unlock \"{}\": the name is one of the game's own keys", itemName);
    return false;
  }
  if (requiredGems < 0) {
    engine::logError("Refused to unlock \"{}\": price {} is negative", itemName, requiredGems);
    return false;
  }
  // One transaction: a crash between the two writes must never take the gems and leave the item locked.
  return store.transaction([&] {
    const int balance = totalGems(store);
    if (balance < requiredGems) return false;
    const int64_t left = static_cast<int64_t>(balance) - requiredGems;
    if (left > std::numeric_limits<int32_t>::max()) {
      engine::logError("Refused to unlock \"{}\": price {} is out of range", itemName, requiredGems);
      return false;
    }
    return store.setInt(keys::TOTAL_GEMS, static_cast<int>(left)) && store.setString(itemName, keys::HAS_BUYED);
  });
}

bool addReward(engine::PreferencesStore& store, int gems) { return addTo(store, keys::TOTAL_GEMS, gems); }

bool recordWin(engine::PreferencesStore& store) { return addTo(store, keys::UNLOCK_LEVELS, 1); }

int recordChatExchange(engine::PreferencesStore& store, std::string_view userMessage, std::string_view companyAnswer) {
  int n = 0;
  // One transaction: a crash must never leave a message count without its message and answer.
  const bool stored = store.transaction([&] {
    n = saturatingAdd(store.getInt(keys::chat_number, 0), 1);
    return store.setInt(keys::chat_number, n) && store.setString(keys::userMessageKey(n), userMessage) &&
           store.setString(keys::companyMessageKey(n), companyAnswer);
  });
  if (!stored) {
    engine::logError("The support message could not be stored");
    return 0;
  }
  return n;
}

namespace {
// n of a numbered key's tail as the keys are written (plain decimal, no leading zero), 0 otherwise.
int chatNumberOf(std::string_view digits) {
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}
}  // namespace

ChatSpan storedChatSpan(const engine::PreferencesStore& store) {
  const int count = store.getInt(keys::chat_number, 0);
  if (count > kMaxChatEntries) {
    // The newest: the player's latest sends are the ones they come back to read.
    engine::logWarning("\"{}\" holds {}; showing the last {} messages only", keys::chat_number, count, kMaxChatEntries);
    return {count - kMaxChatEntries + 1, kMaxChatEntries};
  }
  return {1, std::max(0, count)};
}

void readChat(const engine::PreferencesStore& store, ChatSpan span, const ChatVisitor& fn) {
  if (span.length <= 0) return;
  // One read for the whole history: a look-up per key made a long chat open in seconds.
  store.forEachString(
      {keys::user_messages_, keys::company_messages_}, [&](std::string_view key, std::string_view value) {
        const bool player = key.starts_with(keys::user_messages_);
        const int n = chatNumberOf(key.substr(player ? keys::user_messages_.size() : keys::company_messages_.size()));
        if (n >= span.first && n - span.first < span.length) fn(n - span.first + 1, player, value);
      });
}

std::vector<ChatEntry> loadChat(const engine::PreferencesStore& store) {
  const ChatSpan span = storedChatSpan(store);
  std::vector<ChatEntry> chat(static_cast<std::size_t>(span.length));
  readChat(store, span, [&](int n, bool player, std::string_view text) {
    ChatEntry& e = chat[static_cast<std::size_t>(n - 1)];
    (player ? e.user : e.company).assign(text);
  });
  return chat;
}

bool rememberEmail(engine::PreferencesStore& store, std::string_view address) {
  if (store.setString(keys::user_email_id, address)) return true;
  engine::logError("\"{}\" could not be stored", keys::user_email_id);
  return false;
}

}  // namespace game
