/*
 * Runs a table of command lines through the update feed option and checks whether each yields a
 * feed address or a refusal. QCommandLineParser reads the arguments, then chooseUpdateFeed turns
 * the parser's state into an address and an error text.
 */
#include "app/UpdateFeedOption.h"

#include <QCommandLineParser>
#include <gtest/gtest.h>

using namespace tuckbay;

TEST(UpdateFeedOption, TheCommandLineMayNameAnotherHttpsFeed)
{
    // Without the option the built-in address applies. An https address with a host replaces it,
    // while http, a missing scheme, a missing host or a file address is refused.
    const struct {
        QStringList arguments;
        QString feed;
        bool refused;
    } cases[] = {
        { {}, "https://tuckbay.quaywright.com/updates.json", false },
        { { "--update-feed", "https://127.0.0.1:8443/updates.json" }, "https://127.0.0.1:8443/updates.json",
            false },
        { { "--update-feed=https://mirror.example.org/tuckbay/updates.json" },
            "https://mirror.example.org/tuckbay/updates.json", false },
        { { "--update-feed", "http://mirror.example.org/updates.json" }, "", true },
        { { "--update-feed", "mirror.example.org/updates.json" }, "", true },
        { { "--update-feed", "https://" }, "", true },
        { { "--update-feed", "file:///tmp/updates.json" }, "", true },
        { { "--update-feed", "" }, "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QCommandLineParser parser;
        parser.addOption(updateFeedOption());
        // The parser takes the first argument for the program's name. Parsing succeeds for refused
        // addresses too, as only chooseUpdateFeed judges them.
        ASSERT_TRUE(parser.parse(QStringList { "tuckbay" } + c.arguments));

        const UpdateFeedChoice choice = chooseUpdateFeed(parser);

        EXPECT_EQ(choice.feedURL, QUrl(c.feed));
        EXPECT_EQ(choice.error.isEmpty(), !c.refused);
        if (c.refused) {
            EXPECT_TRUE(choice.error.contains(c.arguments.last()));
        }
    }
}
