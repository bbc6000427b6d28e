/*
 * Builds the numbered chat keys and decides which names are taken by the game's own keys.
 */
#include "game/state/pref_keys.h"

namespace game::keys {
namespace {

constexpr std::string_view kFixedKeys[] = {TOTAL_GEMS,  UNLOCK_LEVELS, soundStatus,
                                           musicStatus, chat_number,   user_email_id};

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string userMessageKey(int n) { return std::string(user_messages_) + std::to_string(n); }

std::string companyMessageKey(int n) { return std::string(company_messages_) + std::to_string(n); }

bool isReservedKeyName(std::string_view name) {
  for (std::string_view key : kFixedKeys) {
    if (name == key) return true;
  }
  // The bare prefix is reserved too, whatever follows it.
  return startsWith(name, user_messages_) || startsWith(name, company_messages_);
}

}  // namespace game::keys
