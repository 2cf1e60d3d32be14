// The URL opener stand-in: what it records and what it refuses.
#include <gtest/gtest.h>

#include "platform/UrlOpener.h"

namespace {

// Puts five addresses through the opener's static interface and checks that the record holds just
// the two accepted http and https ones, in call order.
TEST(UrlOpenerTest, RecordsHttpAddressesInOrderAndRefusesOthers) {
    platform::UrlOpener::Clear();
    ASSERT_FALSE(platform::UrlOpener::OpenInBrowser());
    EXPECT_TRUE(platform::UrlOpener::OpenURL("https://a.example/1"));
    EXPECT_FALSE(platform::UrlOpener::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(platform::UrlOpener::OpenURL("https://a.example/x y"));
    EXPECT_FALSE(platform::UrlOpener::OpenURL("-e https://a.example"));
    EXPECT_TRUE(platform::UrlOpener::OpenURL("http://b.example/2"));
    EXPECT_EQ(platform::UrlOpener::OpenedUrls(), (std::vector<std::string>{"https://a.example/1", "http://b.example/2"}));
    // The record is static, so it is emptied again to keep these addresses out of other tests.
    platform::UrlOpener::Clear();
}

}  // namespace
