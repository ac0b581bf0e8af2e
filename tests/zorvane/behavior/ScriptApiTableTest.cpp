// The whole script API by name: every member answers a well-formed call, and no member crashes,
// hangs or reaches undefined behaviour whatever a script hands it.
#include "support/ScriptApiGame.h"
#include "support/ScriptApiMembers.h"
#include "support/TemporaryFolder.h"
#include "support/native/NativeServices.h"

#include "platform/app/MainQueue.h"
#include "platform/display/Bitmap.h"
#include "platform/image/PixelImage.h"
#include "platform/net/Browser.h"
#include "platform/net/UrlLoader.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/ColorMatrix.h"
#include "zorvane/utils/SharedObject.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace zorvane::testsupport::apigame {
namespace {

using apimembers::Answer;
using apimembers::Arg;
using behavior::Script;
using lang::Value;

// The API level running, with the objects that calls take, made afresh for each member: a
// member may kill the crate, remove the region or switch the scene.
class ScriptApiTable : public ApiTest {
protected:
    // The order matters: saves, browser and program exit are redirected before start, so that
    // nothing the level or a member does reaches the real ones.
    void SetUp() override
    {
        ApiTest::SetUp();
        utils::SharedObject::setStorageFolder(folder.path() / "saves");
        // The command `true` does nothing and reports success, so a member that opens a page
        // starts no browser.
        platform::net::setBrowserOpener("true");
        // Counts the request instead of ending the test process. The lambda holds `this`, so
        // TearDown has to clear it before the fixture is gone.
        Script::exitProgram = [this](int) { ++exits; };
        start();
        script = std::make_shared<behavior::Script>();
    }
    void TearDown() override
    {
        // Requests are closed and posted work is dropped first, so that no late callback runs into
        // a level or folder that is being taken down.
        platform::net::closeAllRequests();
        platform::app::clearPostedWork();
        platform::net::resetBrowserOpener();
        Script::exitProgram = nullptr;
        utils::SharedObject::reset();
        ApiTest::TearDown();
    }

    // Holds the objects as Values ready to be passed as arguments; the actor keeps its own type
    // because tests also ask it directly.
    struct World {
        models::ActorPtr actor;
        Value type, layer, region, shown, image, filter, group;
    };

    World makeWorld()
    {
        World w;
        w.actor = actorgame::make(*harness, actorgame::CRATE, 100, 100);
        w.type = Value(actorgame::typeOf(actorgame::CRATE));
        w.layer = Value(layer());
        w.region = Value(engine().createBoxRegion(50, 50, 100, 100));
        // One small picture serves twice: bare as the image, and inside a Bitmap wrapper as
        // something shown on screen.
        auto picture = platform::image::PixelImage::create(8, 8, true, 0xFF336699);
        w.image = Value(picture);
        w.shown = Value(std::make_shared<graphics::BitmapWrapper>(std::make_shared<platform::display::Bitmap>(picture)));
        w.filter = Value(Script::createSepiaFilter());
        w.group = Value(engine().getGroup(3));
        return w;
    }

    // Turns a slot of the member table into an actual argument. Filling a task slot has an effect
    // of its own, since it schedules a new delayed task.
    Value fill(const Arg& arg, const World& w)
    {
        switch (arg.slot) {
        case Arg::Literal: return arg.value;
        case Arg::Actor: return Value(w.actor);
        case Arg::Type: return w.type;
        case Arg::Layer: return w.layer;
        case Arg::Region: return w.region;
        case Arg::Shown: return w.shown;
        case Arg::Image: return w.image;
        case Arg::Callback: return lang::Function::closure([](const lang::Args&) { return Value(); });
        case Arg::Group: return w.group;
        case Arg::Filter: return w.filter;
        case Arg::List: return Value(lang::makeList({1, "two"}));
        case Arg::Map: return Value(lang::makeMap());
        case Arg::Task: return Value(Script::runLater(10, Value()));
        }
        // Reached for a slot value with no case above. Having no default label lets the compiler
        // warn when a new slot is left out.
        return Value();
    }

    lang::Args argsOf(const apimembers::Member& m, const World& w)
    {
        lang::Args args;
        for (const Arg& arg : m.args) args.push_back(fill(arg, w));
        return args;
    }

    // Members that are not functions answer with their value, so the arguments are ignored for
    // them. This lets one table cover both kinds.
    Value callMember(const std::string& name, const lang::Args& args)
    {
        return lang::getMember(script, name).isFunction() ? lang::getMember(script, name).call(args)
                                                            : lang::getMember(script, name);
    }

    // Puts back what a member may have changed for the next one.
    void settle()
    {
        // The step comes before the resets, so the engine first meets the state the member left.
        // Pause and time scale are static and would otherwise carry over to the next member;
        // posted work runs last, at normal speed.
        harness->steps(1);
        Engine::paused = false;
        Engine::timeScale = 1;
        engine().stopShakingScreen();
        platform::app::runPostedWork();
    }

    TemporaryFolder folder;
    NativeServices natives;
    std::shared_ptr<behavior::Script> script;
    int exits = 0;
};

// The kind has to match exactly for an Integer, and a Number must also be finite, so NaN or
// infinity fails even though its kind is right.
bool answers(Answer expected, const Value& v)
{
    switch (expected) {
    case Answer::Nothing: return v.isNull();
    case Answer::Flag: return v.isBool();
    case Answer::Integer: return v.isInt();
    case Answer::Number: return v.isNumber() && std::isfinite(v.asDouble());
    case Answer::Text: return v.isString();
    case Answer::Object: return v.isObject();
    case Answer::ListOf: return v.isList();
    case Answer::MapOf: return v.isMap();
    case Answer::Function: return v.isFunction();
    case Answer::Anything: return true;
    }
    return false;
}

TEST_F(ScriptApiTable, EveryMemberIsReachableByNameAndAnswersAWellFormedCall)
{
    // Works in both directions: insert exposes a member listed twice, and the loop at the end
    // finds registered names that the table lacks.
    std::set<std::string> listed;
    for (const auto& m : apimembers::members()) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(listed.insert(m.name).second) << "listed twice";
        EXPECT_TRUE(lang::ClassRegistry::get().find("com.zorvane.behavior.Script")->findMember(m.name))
            << "not registered";
        // Made anew for each member, because the one before may have killed the crate or removed
        // the region.
        const World w = makeWorld();
        Value answer;
        try {
            answer = callMember(m.name, argsOf(m, w));
        } catch (const std::exception& error) {
            ADD_FAILURE() << "raised " << error.what();
        }
        EXPECT_TRUE(answers(m.answer, answer)) << "answered " << answer.toString();
        settle();
    }
    // Exactly one call in the whole table may reach the exit hook, so a second member ending the
    // program would fail here too.
    EXPECT_EQ(exits, 1) << "exitGame ends the program through its hook";
    // A member registered but missing from the table would go untested by both tests here.
    for (const std::string& name : lang::classMemberNames("com.zorvane.behavior.Script")) {
        EXPECT_TRUE(listed.contains(name)) << name << " is registered but not in the table";
    }
}

TEST_F(ScriptApiTable, SpotChecksOfWhatWellFormedCallsAnswer)
{
    const World w = makeWorld();
    EXPECT_EQ(callMember("getSceneWidth", {}), Value(640));
    EXPECT_EQ(callMember("getGameAttribute", {"Coins"}), Value(3));
    EXPECT_EQ(callMember("getStepSize", {}), Value(10));
    EXPECT_EQ(callMember("getValueForScene", {"LevelBehavior", "Minimum Speed"}), Value(2.5));
    EXPECT_EQ(callMember("getTilesetIDByName", {"Ground"}), Value(TILESET));
    EXPECT_EQ(callMember("getTileIDAt", {FLOOR_ROW, 0, w.layer}), Value(SOLID));
    EXPECT_EQ(callMember("charFromCharCode", {65}), Value("A"));
    // The two bytes of "Hi" give three base64 digits and one padding sign.
    EXPECT_EQ(callMember("toBase64", {"Hi"}), Value("SGk="));
    EXPECT_EQ(callMember("getActorType", {actorgame::CRATE}), w.type);
    // Reads the number at the front and drops the rest of the text.
    EXPECT_EQ(callMember("asNumber", {"12.5abc"}), Value(12.5));
    EXPECT_EQ(callMember("createActor", {w.type, 100, 50, actorgame::LAYER}).as<models::Actor>()->getType(),
              w.type.as<models::actor::ActorType>());
}

// Values that scripts may hand where something else belongs.
std::vector<Value> badValues()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Covers the edges of number conversion and the wrong kinds. 4294967296 x 3 + 7 would become a
    // believable 7 if cut to 32 bits. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int. The throwing callback matters as well: its runtime_error
    // must not come out of a member, since the tests accept a TextError alone.
    return {Value(std::nan("")),
            Value(inf),
            Value(-inf),
            Value(1e300),
            Value(-1e300),
            Value(-2147483648.0),
            Value(4294967296.0 * 3 + 7),
            Value(-1),
            Value(0),
            Value(int32_t{-2147483647 - 1}),
            Value(int32_t{2147483647}),
            Value("not a number"),
            Value(""),
            Value(),
            Value(true),
            Value(lang::makeList({Value(std::nan(""))})),
            Value(lang::makeMap()),
            Value(lang::Function::closure([](const lang::Args&) -> Value { throw std::runtime_error("callback fails"); })),
            Value(std::make_shared<behavior::Script>())};
}

// One process runs every part, each part a share of the members (every sixth one), so that the
// parts can also run side by side.
constexpr int PARTS = 6;
// Reuses the table fixture and adds the number of the part as the parameter.
class ScriptApiFuzz : public ScriptApiTable, public testing::WithParamInterface<int> {};

TEST_P(ScriptApiFuzz, NoMemberCrashesOnBadArgumentsAndTheGameGoesOn)
{
    const std::vector<Value> bad = badValues();
    const auto& table = apimembers::members();
    // Part 2, for example, takes indexes 2, 8, 14 and so on. The starts 0 to 5 with a step of 6
    // reach each member exactly once.
    for (std::size_t index = std::size_t(GetParam()); index < table.size(); index += PARTS) {
        const apimembers::Member& m = table[index];
        SCOPED_TRACE(m.name);
        const World w = makeWorld();
        const lang::Args good = argsOf(m, w);
        // One place more than the member takes, and at least two, so members without arguments are
        // also handed some. With two arguments there are 3 places and 19 bad values: 2 shortened
        // calls, 57 with one spoiled place and 19 with all spoiled, 78 in total.
        const std::size_t places = std::max<std::size_t>(good.size() + 1, 2);
        std::vector<lang::Args> calls;
        // Arguments left out from the end.
        for (std::size_t n = 0; n < good.size(); ++n) calls.emplace_back(good.begin(), good.begin() + long(n));
        // Each place spoiled in turn, one past the end included.
        for (std::size_t at = 0; at < places; ++at) {
            for (const Value& b : bad) {
                lang::Args args = good;
                // Places between the good arguments and the spoiled one are filled with null.
                if (args.size() <= at) args.resize(at + 1);
                args[at] = b;
                calls.push_back(std::move(args));
            }
        }
        // Every place spoiled at once.
        for (const Value& b : bad) calls.push_back(lang::Args(places, b));
        // All calls share the same world, so later ones also meet a crate or region that an
        // earlier call has already killed or removed.
        for (const lang::Args& args : calls) {
            try {
                callMember(m.name, args);
            } catch (const lang::TextError&) {
                // A text error is the script API's own answer; the listener or task that made
                // the call traces it.
            } catch (const std::exception& error) {
                ADD_FAILURE() << "raised " << error.what();
            }
        }
        // The spoiled values now run through the engine's tweens, tasks and steps.
        settle();
        // A second round, because work that ran in the first may have started more.
        settle();
    }
    // After the last member the game itself must still be able to run.
    harness->steps(5);
}

// The range ends before PARTS, so the parameters are 0 to 5 and the names run from Part1Of6 to
// Part6Of6.
INSTANTIATE_TEST_SUITE_P(EveryMember, ScriptApiFuzz, testing::Range(0, PARTS), [](const testing::TestParamInfo<int>& info) {
    return "Part" + std::to_string(info.param + 1) + "Of" + std::to_string(PARTS);
});

TEST_F(ScriptApiTable, NoActorMemberCrashesOnBadArgumentsAndTheGameGoesOn)
{
    registerEngineClasses();
    const std::vector<Value> bad = badValues();
    const std::vector<std::string> names = lang::classMemberNames("com.zorvane.models.Actor");
    // Guards against an empty or nearly empty name list, with which the loop would pass without
    // testing anything.
    EXPECT_GT(names.size(), 100u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const World w = makeWorld();
        const Value member = lang::getMember(w.actor, name);
        // Reading a data member was already the test for it; there is nothing to call.
        if (!member.isFunction()) continue;
        for (std::size_t at = 0; at < 5; ++at) {
            for (const Value& b : bad) {
                // No table describes these members, so the places before the bad value hold a
                // plain 1: at = 3 gives 1, 1, 1, bad. Five lengths and 19 values make 95 calls per
                // member.
                lang::Args args(at + 1, Value(1));
                args[at] = b;
                try {
                    member.call(args);
                } catch (const lang::TextError&) {
                } catch (const std::exception& error) {
                    ADD_FAILURE() << "raised " << error.what();
                }
            }
        }
        settle();
        // Afterwards the actor has to answer a simple question, even if one of the calls killed
        // it.
        settle();
        (void)w.actor->getAngleInDegrees();
    }
}

} // namespace
} // namespace zorvane::testsupport::apigame
