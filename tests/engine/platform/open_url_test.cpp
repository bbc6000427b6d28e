#include <gtest/gtest.h>

#include "engine/platform/platform.h"

namespace {

TEST(OpenableUrl, OnlyWebAddressesAreOpened) {
  const char* accepted[] = {"https://example.org/privacy", "http://example.org", "HTTPS://Example.org/a?b=c#d"};
  const char* refused[] = {
      "javascript:alert(1)", "file:///etc/passwd", "example.org", "mailto:someone@example.org",
      "https://", "https:///path", "https://example.org/a b", "https://example.org/\n--flag",
      "ftp://example.org", "", " https://example.org",
  };
  for (const char* url : accepted) EXPECT_TRUE(engine::isOpenableUrl(url)) << url;
  for (const char* url : refused) EXPECT_FALSE(engine::isOpenableUrl(url)) << url;
}

}  // namespace
