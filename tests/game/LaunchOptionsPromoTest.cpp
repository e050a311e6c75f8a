// The command line's download options: the promotion addresses and the trusted
// certificates, empty unless given.
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(LaunchOptionsPromoTest, AddressesAndCaFileAreTakenAsGiven) {
    LaunchOptions options;
    std::string error;
    // Each address option takes the argument after it, while --headless takes none. Placing it
    // last shows that parsing goes on correctly after the values.
    ASSERT_TRUE(parseLaunchOptions({"--promo-flag-url", "https://h/flag", "--promo-link-url",
                                    "https://h/link", "--promo-image-url", "http://h/img",
                                    "--ca-file", "/tmp/ca.pem", "--headless"},
                                   options, error))
        << error;
    EXPECT_EQ(options.promoFlagUrl, "https://h/flag");
    EXPECT_EQ(options.promoLinkUrl, "https://h/link");
    EXPECT_EQ(options.promoImageUrl, "http://h/img") << "refused later, by the client";
    EXPECT_EQ(options.caFile, "/tmp/ca.pem");
    EXPECT_TRUE(options.headless);

    LaunchOptions defaults;
    ASSERT_TRUE(parseLaunchOptions({}, defaults, error));
    // The joined string is empty only if all four values are, so one comparison covers them.
    EXPECT_EQ(defaults.promoFlagUrl + defaults.promoLinkUrl + defaults.promoImageUrl +
                  defaults.caFile,
              "");
}

TEST(LaunchOptionsPromoTest, MissingValueIsAnError) {
    // Each option stands alone as the last argument, so there is nothing left for it to take. The
    // error has to name the option concerned, which is why the expected text is built from it.
    for (const char* option :
         {"--promo-flag-url", "--promo-link-url", "--promo-image-url", "--ca-file"}) {
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(parseLaunchOptions({option}, options, error));
        EXPECT_EQ(error, std::string("option '") + option + "' needs a value");
    }
}

} // namespace
