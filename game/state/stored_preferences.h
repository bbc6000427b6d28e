#pragma once
// The game's reads and writes of the preferences store. Screens call these instead of assembling
// keys and multi-write updates themselves.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/preferences.h"

namespace game {

// A switch ("soundStatus", "musicStatus") is on while it holds 1 or has never been written; any
// other number turns it off.
bool isSwitchOn(const engine::PreferencesStore& store, std::string_view key);
// Writes 0 when the switch reads 1 (absent included), else 1.
// False, with the switch as it was, when the write did not land.
bool toggleSwitch(engine::PreferencesStore& store, std::string_view key);

int totalGems(const engine::PreferencesStore& store);
// Pays requiredGems and marks the item bought for good, both or neither. False, with nothing
// written, when the balance is short, the price negative (or the write fails).
bool spendAndUnlock(engine::PreferencesStore& store, const std::string& itemName, int requiredGems);
// Adds to "TOTAL_GEMS" in one transaction (read and write land together), stopping at the 32-bit
// limit. False, with the stored total unchanged, when the write did not land.
bool addReward(engine::PreferencesStore& store, int gems);
// One more won match in "UNLOCK_LEVELS"; false when the write did not land.
bool recordWin(engine::PreferencesStore& store);

// Stores one support exchange under the next number; returns that number (0 if nothing was stored).
int recordChatExchange(engine::PreferencesStore& store, std::string_view userMessage, std::string_view companyAnswer);
struct ChatEntry {
  std::string user;
  std::string company;
};
// Every stored exchange, the first sent first.
std::vector<ChatEntry> loadChat(const engine::PreferencesStore& store);
// The exchanges the chat shows: `first` to `first + length - 1`, the newest "chat_number" of them
// within bounds.
struct ChatSpan {
  int first = 1;
  int length = 0;
};
ChatSpan storedChatSpan(const engine::PreferencesStore& store);
// Every stored message (`player`) and answer of the exchanges in `span`, read at once, in no
// particular order; `n` counts from 1 at `span.first`; an entry never stored is not passed.
using ChatVisitor = std::function<void(int n, bool player, std::string_view text)>;
void readChat(const engine::PreferencesStore& store, ChatSpan span, const ChatVisitor& fn);
// False when the write did not land.
bool rememberEmail(engine::PreferencesStore& store, std::string_view address);

}  // namespace game
