/*
 * Splits text at newlines, then packs the words of each paragraph greedily into lines. layoutLines
 * cuts out the paragraphs and, when there is a width limit, passes each to wrapParagraph, which
 * asks fittingPrefix where to cut a word too wide for one line. Lines are appended to one shared
 * vector, so they come out in reading order.
 */
#include "engine/platform/sdl/text_layout.h"

namespace engine {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t nextCharacter(std::string_view s, std::size_t i) {
  ++i;
  while (i < s.size() && isContinuationByte(s[i])) ++i;
  return i;
}

// The longest prefix of `word` that fits, at least one character so progress is always made.
std::size_t fittingPrefix(std::string_view word, float maxWidth, const MeasureWidth& measure) {
  std::size_t end = nextCharacter(word, 0);
  while (end < word.size()) {
    const std::size_t next = nextCharacter(word, end);
    // Measures the whole prefix each time rather than adding up character widths, and stops at the
    // first one too wide.
    if (measure(word.substr(0, next)) > maxWidth) break;
    end = next;
  }
  return end;
}

void wrapParagraph(std::string_view paragraph, float maxWidth, const MeasureWidth& measure,
                   std::vector<std::string>& lines) {
  std::string current;
  bool any = false;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    while (i < paragraph.size() && paragraph[i] == ' ') ++i;
    if (i >= paragraph.size()) break;
    std::size_t end = paragraph.find(' ', i);
    if (end == std::string_view::npos) end = paragraph.size();
    std::string_view word = paragraph.substr(i, end - i);
    i = end;

    if (!current.empty()) {
      std::string candidate = current + ' ';
      candidate.append(word);
      if (measure(candidate) <= maxWidth) {
        current = std::move(candidate);
        continue;
      }
      lines.push_back(std::move(current));
      current.clear();
      any = true;
    }
    // With one unit per character and a limit of 5, "ab cdefghij k" gives "ab", "cdefg" and "hij
    // k": the rest of a split word stays open for the words after it.
    while (measure(word) > maxWidth) {
      const std::size_t cut = fittingPrefix(word, maxWidth, measure);
      if (cut >= word.size()) break;
      lines.emplace_back(word.substr(0, cut));
      any = true;
      word.remove_prefix(cut);
    }
    current.assign(word);
  }
  // An empty or all-space paragraph still gives one empty line, so blank lines keep their height.
  if (!current.empty() || !any) lines.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> layoutLines(std::string_view text, float maxWidth, const MeasureWidth& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Drops the carriage return of a CRLF line ending.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (maxWidth > 0) wrapParagraph(paragraph, maxWidth, measure, lines);
    else lines.emplace_back(paragraph);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace engine
