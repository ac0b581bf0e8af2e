/*
 * Checks the script calls that reach the web, against a local HTTP server, and the status post
 * that opens a browser. A test starts a request by name or through Script, then settle() waits in
 * real time and runs the posted work, which is where callbacks reach the Recorder. Game time moves
 * separately, through game->steps(), and is what the limit on posts counts. The two browser tests
 * need neither game nor server; they swap Config::data and put it back at the end.
 */
#include "platform/app/MainQueue.h"
#include "platform/display/Event.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/UrlLoader.h"
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/ScriptApiCall.h"
#include "support/net/LocalHttpServer.h"
#include "support/net/RecordingOpener.h"
#include "zorvane/Config.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace script_web_test {

using namespace zorvane;
using behavior::Script;
using lang::Value;
using testsupport::callApi;
using testsupport::Recorder;

class WebRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.started()) GTEST_SKIP() << "no loopback server: " << server.error();
        // Posted work is not tied to a fixture, so anything an earlier test left is dropped before
        // the game is built.
        platform::app::clearPostedWork();
        behavior::registerBehaviorClasses();
        game = std::make_unique<testsupport::EngineHarness>(testsupport::crateGame(), testsupport::HarnessOptions{.sceneID = 1});
    }
    void TearDown() override
    {
        // Requests are closed before the posted work is cleared, so that nothing they queued can
        // run later and write to a Recorder that is gone. This also runs after a skipped SetUp,
        // when game is still null.
        platform::net::closeAllRequests();
        platform::app::clearPostedWork();
    }

    // Lets the requests move on between frames until none is open (real time, bounded), then
    // hands out what they posted.
    static void settle()
    {
        // At most 1000 rounds of 5 ms, so a request that hangs costs about five seconds instead of
        // blocking the run. The game takes no steps here, so its own clock stands still.
        for (int i = 0; i < 1000 && platform::net::openRequests() > 0; ++i) {
            platform::app::runPostedWork();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The loop can end while the last request's completion is still queued; this call hands it
        // out.
        platform::app::runPostedWork();
    }

    // The answer text that a completion event carries.
    static std::string answerOf(const lang::Args& call)
    {
        return lang::getProperty(lang::getProperty(call.at(0), "target"), "data").toString();
    }

    testsupport::LocalHttpServer server;
    std::unique_ptr<testsupport::EngineHarness> game;
    Recorder done;
};

TEST_F(WebRequests, AGetHandsTheAnswerToTheCallbackBetweenFramesAndNeverDuringTheCall)
{
    callApi("visitURL", {server.url("/hello"), done.callback()});
    // Nothing has run the posted work yet, so a call recorded here would have come from inside
    // visitURL.
    EXPECT_TRUE(done.calls.empty());
    settle();
    ASSERT_EQ(done.calls.size(), 1u);
    EXPECT_EQ(answerOf(done.calls[0]), "hello");
}

TEST_F(WebRequests, AGetWithoutCallbackTracesTheAnswer)
{
    Script::visitURL(server.url("/hello"));
    settle();
    EXPECT_TRUE(game->traces.contains("Visited URL: hello"));
}

TEST_F(WebRequests, FailedRequestsNeverReachTheCallback)
{
    // Starting a second server and stopping it gives a well-formed address where nothing listens
    // any more.
    server.release(); // nothing is held in this test
    platform::net::setRequestTimeout(200);
    struct Case {
        const char* what;
        std::string url;
        std::string trace;
    };
    testsupport::LocalHttpServer gone;
    const std::string goneURL = gone.url("/hello");
    gone.stop();
    const Case cases[] = {
        {"an error status", server.url("/missing"), "HTTP status 404"},
        {"a server that is gone", goneURL, "Cannot load " + goneURL},
        {"an address that is no web address", "file:///etc/passwd", "only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script::visitURL(c.url, done.callback());
        settle();
        // The Recorder is shared by the three cases and must stay empty throughout. The traces are
        // not cleared in between, but each case looks for a different text.
        EXPECT_TRUE(done.calls.empty());
        EXPECT_TRUE(game->traces.contains(c.trace));
    }
}

TEST_F(WebRequests, ARequestWithoutAnswerEndsAtTheTimeLimitWithoutCallback)
{
    // Nothing answers /held until release(), so this limit has to end the request before settle()
    // runs out of rounds.
    platform::net::setRequestTimeout(200);
    Script::visitURL(server.url("/held"), done.callback());
    settle();
    EXPECT_EQ(platform::net::openRequests(), 0u);
    EXPECT_TRUE(done.calls.empty());
    EXPECT_TRUE(game->traces.contains("Cannot load " + server.url("/held")));
}

TEST_F(WebRequests, APostSendsItsVariablesAsAForm)
{
    callApi("postToURL", {server.url("/echo"), "name=Gloam Whirl&level=3", done.callback()});
    settle();
    ASSERT_EQ(done.calls.size(), 1u);
    // The echo shows the method and the body. The space in the value is sent as a plus sign, while
    // = and & stay as separators.
    EXPECT_EQ(answerOf(done.calls[0]), "POST name=Gloam+Whirl&level=3");

    // Null variables still make a POST, with an empty body.
    callApi("postToURL", {server.url("/echo"), Value(), done.callback()});
    settle();
    ASSERT_EQ(done.calls.size(), 2u);
    EXPECT_EQ(answerOf(done.calls[1]), "POST ");
}

TEST_F(WebRequests, APostUnansweredAfter500MsOfGameTimeIsDropped)
{
    Script::postToURL(server.url("/held"), Value(), done.callback());
    // 49 steps of 10 ms reach 490 ms and leave the request open; the 50th reaches 500 ms and
    // closes it.
    game->steps(49);
    EXPECT_EQ(platform::net::openRequests(), 1u);
    game->steps(1);
    EXPECT_EQ(platform::net::openRequests(), 0u);
    // The answer is let go after the drop, to show that it no longer finds the callback.
    server.release();
    settle();
    EXPECT_TRUE(done.calls.empty());
}

TEST_F(WebRequests, ThePostsTimeLimitStandsStillWhileTheGameIsPaused)
{
    Script::postToURL(server.url("/held"), Value(), done.callback());
    Script::pause();
    // A hundred steps would be 1000 ms, twice the limit, if paused steps counted.
    game->steps(100);
    EXPECT_EQ(platform::net::openRequests(), 1u);
    server.release();
    settle();
    ASSERT_EQ(done.calls.size(), 1u);
    EXPECT_EQ(answerOf(done.calls[0]), "late");
}

TEST_F(WebRequests, AnImageFromAnAddressReachesTheCallbackAndAnAnswerThatIsNoImageIsTraced)
{
    // Opaque red, with alpha in the top byte. PNG is lossless, so the exact pixel can be compared
    // after the round trip.
    auto red = platform::image::PixelImage::create(2, 1, true, 0xFFFF0000);
    auto png = platform::image::encodePng(*red);
    ASSERT_TRUE(png);
    server.setImage(std::string(png->begin(), png->end()));

    Script::loadImageFromURL(server.url("/image"), done.callback());
    settle();
    ASSERT_EQ(done.calls.size(), 1u);
    auto image = done.calls[0].at(0).as<platform::image::PixelImage>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->getPixel32(1, 0), 0xFFFF0000u);

    Script::loadImageFromURL(server.url("/hello"), done.callback());
    settle();
    EXPECT_EQ(done.calls.size(), 1u);
    EXPECT_TRUE(game->traces.contains("is not an image"));
}

TEST(ScriptBrowser, AStatusPostOpensTheEncodedMessageAndAddressInTheBrowser)
{
    const lang::MapPtr saved = Config::data;
    // Config::data is static, so the test works on a fresh map and restores the saved one at the
    // end.
    Config::data = lang::makeMap();
    Config::data->set("statusPostAddress", Value("https://status.test/post?status="));
    testsupport::RecordingOpener opener;
    callApi("simpleTweet", {"I won 3/3", "http://gloam.test/?level=2"});
    // Message and address are joined by a space and encoded as one value: a space becomes +, /
    // becomes %2F, : becomes %3A, ? becomes %3F and = becomes %3D. The address's own ? and =
    // therefore cannot be taken for parts of the outer query.
    EXPECT_EQ(opener.seen(), "1\nhttps://status.test/post?status=I+won+3%2F3+http%3A%2F%2Fgloam.test%2F%3Flevel%3D2\n");
    Config::data = saved;
}

TEST(ScriptBrowser, AStatusPostWithoutAConfiguredAddressOpensNothingAndSaysSo)
{
    const lang::MapPtr saved = Config::data;
    Config::data = lang::makeMap();
    lang::TraceCapture traces;
    testsupport::RecordingOpener opener;
    callApi("simpleTweet", {"I won", "http://gloam.test/"});
    EXPECT_TRUE(traces.contains("no status-posting address is configured"));
    EXPECT_FALSE(opener.seen(200).has_value());
    Config::data = saved;
}

} // namespace script_web_test
