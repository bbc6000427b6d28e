#pragma once
// Every key the game keeps in the preferences store, and the one fixed value it compares against.
// Item names share this key space: each catalogue item's unlock state is stored under its name.
#include <string>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view TOTAL_GEMS = "TOTAL_GEMS";
inline constexpr std::string_view UNLOCK_LEVELS = "UNLOCK_LEVELS";
inline constexpr std::string_view soundStatus = "soundStatus";
inline constexpr std::string_view musicStatus = "musicStatus";
inline constexpr std::string_view chat_number = "chat_number";
inline constexpr std::string_view user_messages_ = "user_messages_";
inline constexpr std::string_view company_messages_ = "company_messages_";
inline constexpr std::string_view user_email_id = "user_email_id";

// The value of an item key once the item is bought for good.
inline constexpr std::string_view HAS_BUYED = "HAS_BUYED";

// "user_messages_" / "company_messages_" followed by n in plain decimal (n = 1 for the first).
std::string userMessageKey(int n);
std::string companyMessageKey(int n);

// True for a fixed key or a name beginning with one of the numbered prefixes: no item may bear it.
bool isReservedKeyName(std::string_view name);

}  // namespace game::keys
