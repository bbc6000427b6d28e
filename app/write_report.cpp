/*
 * Turns a store's write notifications into JSON lines on a file descriptor. The store calls the
 * installed observer with a phase and its batch of writes; the observer builds one object, dumps
 * it on a single line and pushes it out in full. After the first failed output it stays silent.
 */
#include "app/write_report.h"

#include <unistd.h>

#include <cerrno>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace app {
namespace {

using Phase = engine::PreferencesStore::WritePhase;

const char* phaseName(Phase phase) {
  switch (phase) {
    case Phase::Landing: return "landing";
    case Phase::Landed: return "landed";
    case Phase::Failed: return "failed";
  }
  return "?";
}

// Text values may hold bytes that are not valid UTF-8, which JSON cannot carry; hex keeps them
// exact. The unsigned loop variable keeps the index in range: byte 0xE9 gives 14 and 9, so "e9".
std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

bool writeAll(int fd, const std::string& line) {
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    // A signal before any byte went out is retried; a zero return counts as failure, so the loop
    // cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void reportWrites(engine::PreferencesStore& store, int fd) {
  // Shared, so copies of the observer see the same flag.
  auto broken = std::make_shared<bool>(false);
  store.setWriteObserver([fd, broken, &store](Phase phase, const std::vector<engine::PreferencesStore::Write>& writes) {
    if (*broken) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& w : writes) {
      nlohmann::json entry{{"key", w.key}};
      if (const int* i = std::get_if<int>(&w.value)) entry["int"] = *i;
      else entry["text_hex"] = hex(std::get<std::string>(w.value));
      list.push_back(std::move(entry));
    }
    const nlohmann::json line{{"phase", phaseName(phase)},
                              {"kept_in", store.isPersistent() ? "file" : "memory"},
                              {"writes", std::move(list)}};
    // Replacement stops an invalid UTF-8 key from throwing here.
    if (!writeAll(fd, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n")) {
      *broken = true;
      engine::logError("write report: descriptor {} cannot be written; no more writes are reported", fd);
    }
  });
}

}  // namespace app
