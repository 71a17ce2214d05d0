// SPDX-License-Identifier: MIT
// Which addresses may ever reach a browser.
#include <gtest/gtest.h>

#include "engine/services.h"

namespace skyshot {
namespace {

// The scheme is matched in lower case only, and a host must follow it directly: a port is accepted
// after a host, as in example.com:8443, but not in place of one, as in :80.
TEST(WebAddress, OnlyHttpAndHttpsWithAHostAndNoSpacesOrControls) {
  struct Case {
    const char* url;
    bool safe;
  };
  // The refused characters appear both in the host and in the path, so a check of the host alone
  // would not pass.
  const Case cases[] = {
      {"http://www.example.com/android.html", true},
      {"https://play.example.com/store/apps/details?id=com.example.skyshot", true},
      {"https://example.com:8443/x", true},
      {"ftp://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"HTTP://example.com", false},
      {"http://", false},
      {"http:///path", false},
      {"http://:80/", false},
      {"http://?x", false},
      {"http://#x", false},
      {"http://@evil", false},
      {"http://exa mple.com", false},
      {"http://example.com/\t", false},
      {"http://example.com/\n", false},
      {"http://example.com/\"", false},
      {"http://example.com/<script>", false},
      {"http://example.com/`x`", false},
      {"http://example.com/\x7f", false},
      {"", false},
  };
  // EXPECT rather than ASSERT, so one wrong verdict does not hide the rest.
  for (const Case& c : cases) EXPECT_EQ(isSafeWebAddress(c.url), c.safe) << c.url;
}

}  // namespace
}  // namespace skyshot
