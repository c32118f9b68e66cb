// PlayerData over the engine's persistent store.
#include "foundation/player_data.h"

#include <algorithm>
#include <limits>

#include "engine/store/store.h"

// Turns the header's key lists into getters and setters that go straight to the engine's store,
// and holds the arithmetic and list handling for the stored values. The same lists drive the
// declarations, so a key added there gets both at once. appendToList checks through listContains,
// which uses splitList, so they agree on what an entry is.
#define PLAYER_DATA_DEFINE_INT(Name, Key)                                        \
  int32_t PlayerData::get##Name() { return engine::Store::instance().getInt(Key); } \
  void PlayerData::set##Name(int32_t value) { engine::Store::instance().setInt(Key, value); }
#define PLAYER_DATA_DEFINE_TEXT(Name, Key)                                              \
  std::string PlayerData::get##Name() { return engine::Store::instance().getString(Key); } \
  void PlayerData::set##Name(const std::string& value) { engine::Store::instance().setString(Key, value); }
#define PLAYER_DATA_DEFINE_FLOAT(Name, Key)                                        \
  float PlayerData::get##Name() { return engine::Store::instance().getFloat(Key); } \
  void PlayerData::set##Name(float value) { engine::Store::instance().setFloat(Key, value); }

PLAYER_DATA_INT_KEYS(PLAYER_DATA_DEFINE_INT)
PLAYER_DATA_TEXT_KEYS(PLAYER_DATA_DEFINE_TEXT)
PLAYER_DATA_FLOAT_KEYS(PLAYER_DATA_DEFINE_FLOAT)

bool PlayerData::hasNewGame() { return engine::Store::instance().hasKey("pp_newGame"); }

int32_t PlayerData::saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t PlayerData::addJinBi(int32_t amount) {
  // The sum is widened to 64 bits before it is clamped: 2147483000 + 1000 gives 2147484000, which
  // is stored as 2147483647.
  const int32_t balance = saturate(static_cast<int64_t>(getJinBi()) + amount);
  setJinBi(balance);
  return balance;
}

std::vector<std::string> PlayerData::splitList(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    // Empty entries are kept: "a,,b" gives three entries, and "a," gives "a" and "".
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// Entries must not contain a comma, or they split differently when read back. A list holding one
// empty entry joins to "", which reads back as an empty list.
std::string PlayerData::joinList(const std::vector<std::string>& entries) {
  std::string out;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ',';
    out += entries[i];
  }
  return out;
}

bool PlayerData::listContains(const std::string& text, const std::string& entry) {
  for (auto& e : splitList(text))
    if (e == entry) return true;
  return false;
}

std::string PlayerData::appendToList(const std::string& text, const std::string& entry) {
  // Whole entries are compared, so "12" is not found in "112,3".
  if (listContains(text, entry)) return text;
  return text.empty() ? entry : text + "," + entry;
}

std::optional<int32_t> PlayerData::listNumber(const std::string& entry) {
  // A lone sign is not skipped here, so it fails the digit test below.
  size_t i = entry.size() > 1 && (entry[0] == '-' || entry[0] == '+') ? 1 : 0;
  if (i == entry.size()) return std::nullopt;
  int64_t value = 0;
  for (size_t k = i; k < entry.size(); ++k) {
    if (entry[k] < '0' || entry[k] > '9') return std::nullopt;
    value = value * 10 + (entry[k] - '0');
    // The limit is one above the largest int32_t so that "-2147483648" gets through; the last
    // check then rejects 2147483648 without a minus. Testing after each digit also keeps value
    // from overflowing on long texts.
    if (value > INT32_MAX + int64_t(1)) return std::nullopt;
  }
  if (entry[0] == '-') value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}
