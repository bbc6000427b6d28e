/*
 * Runs isOpenableUrl over one table of addresses it must accept and one it must refuse, printing
 * the address whose check fails. What passes has an http or https scheme in either letter case, a
 * host right after it, and valid UTF-8 without spaces or line breaks.
 */
#include <gtest/gtest.h>

#include "engine/platform/platform.h"

namespace {

TEST(OpenableUrl, OnlyWebAddressesAreOpened) {
  const char* accepted[] = {"https://example.org/privacy", "http://example.org", "HTTPS://Example.org/a?b=c#d",
                            "https://b\u00fccher.example/\u20ac/\U0001F484"};
  // The last bytes are chosen at the limits: \xf4\x90\x80\x80 would decode to U+110000, one past
  // the end.
  const char* refused[] = {
      "javascript:alert(1)",
      "file:///etc/passwd",
      "example.org",
      "mailto:someone@example.org",
      "https://",
      "https:///path",
      "https://example.org/a b",
      "https://example.org/\n--flag",
      "ftp://example.org",
      "",
      " https://example.org",
      // Not UTF-8: a stray continuation byte, a cut sequence, overlong forms, a surrogate, past U+10FFFF.
      "https://example.org/\x80",
      "https://example.org/\xc3",
      "https://example.org/\xe2\x82",
      "https://example.org/\xc0\xaf",
      "https://example.org/\xe0\x80\xaf",
      "https://example.org/\xed\xa0\x80",
      "https://example.org/\xf4\x90\x80\x80",
      "https://example.org/\xff",
  };
  for (const char* url : accepted) EXPECT_TRUE(engine::isOpenableUrl(url)) << url;
  for (const char* url : refused) EXPECT_FALSE(engine::isOpenableUrl(url)) << url;
}

}  // namespace
