// The address check: the original pattern with .NET's \w (letters, non-spacing marks, decimal
// digits and connector punctuation of UTF-16 code units), by the Unicode tables of PCRE2 10.42.
#include <gtest/gtest.h>

#include <string>

#include "game/services/email_address.h"

namespace {

struct Case {
  std::string address;
  bool valid;
  const char* why;
};

const Case kCases[] = {
    // The pattern's own shape.
    {"john.doe-99@my-site.co.uk", true, "letters, digits, dots, hyphens; two labels of two letters"},
    {"a@b.com", true, "the plainest address"},
    {"a@b.c", false, "last label of one letter"},
    {"a@b.abcd", false, "last label of four letters"},
    {"a@bcom", false, "no dot after the at sign"},
    {"a@@b.com", false, "two at signs together"},
    {"a@b@c.com", false, "two at signs apart"},
    {"", false, "empty"},
    {"@b.com", false, "nothing before the at sign"},
    {"a@.com", false, "nothing between the at sign and the dot"},
    {".-.@b.com", true, "the local part may be only dots and hyphens"},
    {"a+b@c.com", false, "plus is not in the local part's class"},
    {"a b@c.com", false, "space"},
    {"a@b.co.uk.de.fr", true, "several short labels"},
    {"a@b-c.d-e", false, "a hyphen is allowed in the domain label only, not in the short labels"},
    {"a@b.c-", false, "{2,3} counts word characters only: a hyphen is not one"},
    {"a@b..de", false, "two dots"},
    {"a@b.d.e", false, "short labels of one character"},
    {"a@b_c.d_e", true, "underscore is a word character everywhere"},
    {"a@b.123", true, "digits are word characters"},
    {"a.b@c.d.e.fg", false, "one-letter label before the last"},
    // \w as .NET has it.
    {"\xc3\xbc"
     "ber@stra\xc3\x9f"
     "e.de",
     true, "Latin letters with diacritics (L)"},
    {"\xe5\x90\x8d\xe5\x89\x8d@\xe4\xbe\x8b.\xe6\x97\xa5\xe6\x9c\xac", true, "CJK letters (Lo), in the labels too"},
    {"e\xcc\x81"
     "t\xc3\xa9@x.com",
     true, "a combining acute accent (Mn)"},
    {"a\xe2\x80\xbf"
     "b@x.com",
     true, "undertie U+203F (Pc), which PCRE2's own \\w refuses"},
    {"\xd9\xa3@x.com", true, "Arabic-Indic digit three (Nd)"},
    {"a\xc2\xb2@x.com", false, "superscript two (No), which PCRE2's own \\w would take"},
    {"\xe2\x85\xab@x.com", false, "Roman numeral twelve (Nl)"},
    {"a\xe0\xa4\x83@x.com", false, "Devanagari visarga (Mc): a spacing mark is not a word character"},
    {"a\xe2\x80\x8d"
     "b@x.com",
     false, "zero-width joiner (Cf)"},
    {"\xe0\xa1\xb0@x.com", true, "U+0870, a letter since Unicode 14: PCRE2 10.42's tables decide"},
    // UTF-16: anything beyond the Basic Multilingual Plane is a surrogate pair, never a word character.
    {"\xf0\x9f\x98\x80@x.com", false, "an emoji"},
    {"\xf0\x9d\x90\x80@x.com", false, "mathematical bold A U+1D400, a letter outside the BMP"},
    {"a@x.c\xf0\xa0\x80\x80", false, "a CJK letter U+20000 in a short label"},
    // Line ends: .NET's $ takes a final line feed; ours does not.
    {"a@b.com\n", false, "final line feed"},
    {"a@b.com\r\n", false, "final CR LF"},
    {"a@b.com\r", false, "final CR"},
    {"a\n@b.com", false, "line feed inside"},
    {"a@b.com\nBcc: c@d.com", false, "a header smuggled after a line feed"},
    // Bytes that are not UTF-8.
    {"a\xff@b.com", false, "a byte that never occurs in UTF-8"},
    {"\xc0\xaf@b.com", false, "an overlong encoding"},
    {"\xed\xa0\x80@b.com", false, "a lone surrogate encoded in UTF-8"},
    {"a\xc3@b.com", false, "a truncated sequence"},
    {std::string("a\0b@c.com", 9), false, "NUL inside"},
};

TEST(EmailAddressCheck, MatchesTheOriginalPatternCaseByCase) {
  for (const Case& c : kCases) EXPECT_EQ(game::matchesEmailPattern(c.address), c.valid) << c.why;
}

// The standard's bounds, in bytes: 254 for the whole address, 64 for the part before the at sign.
TEST(EmailAddressCheck, AddressesBeyondTheStandardsLengthsAreRefused) {
  const auto address = [](std::size_t local, std::size_t total) {
    const std::string head = std::string(local, 'a') + "@";
    return head + std::string(total - head.size() - 4, 'b') + ".com";
  };
  struct Length {
    std::string address;
    bool valid;
  };
  const Length cases[] = {
      {address(64, 254), true},
      {address(64, 255), false},
      {address(65, 100), false},
      {address(10, 1212), false},
      {address(1, 254), true},
      {address(63, 255), false},
      // Counted in bytes: 127 two-byte letters are 254 bytes, one more letter is too many.
      {[] {
         std::string s;
         for (int i = 0; i < 32; ++i) s += "\xc3\xbc";
         return s + "@" + std::string(185, 'b') + ".com";
       }(),
       true},
      {[] {
         std::string s;
         for (int i = 0; i < 33; ++i) s += "\xc3\xbc";
         return s + "@b.com";
       }(),
       false},
  };
  for (const Length& c : cases)
    EXPECT_EQ(game::matchesEmailPattern(c.address), c.valid) << c.address.size() << " bytes: " << c.address;
}

}  // namespace
