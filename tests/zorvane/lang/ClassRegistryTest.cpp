/*
 * Exercises the registry that lets scripts create objects and reach their members by name. The
 * fixture registers three small classes through ClassBuilder; the tests then go through
 * createInstance, getMember, setMember and getProperty, so values pass the conversions a script
 * would meet. Failures take different routes: a missing member reads as null, a refused write
 * throws TextError, and a refused argument leaves a trace and a null result.
 */
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace class_registry_test {

using namespace zorvane::lang;

namespace {

class BaseScript : public Object {
public:
    bool scriptInit = false;
    void init() { scriptInit = true; }
};

// Takes its constructor arguments as int and Value, the form the registration names, and ignores
// the int. The starting values matter to the tests: _Hits counts up from 0, and _Speed must still
// be 1.5 after a refused call.
class SnowBall : public BaseScript {
public:
    SnowBall(int, Value owner) : owner(std::move(owner)) {}

    Value owner;
    int _Hits = 0;
    double _Speed = 1.5;
    std::string _Animation = "idle";
    ListPtr _Path;

    int _customEvent_Hit(int amount)
    {
        _Hits += amount;
        return _Hits;
    }
    void _customEvent_Roll(double speed) { _Speed = speed; }
};

// An event script with a flag that scripts write by name.
class CoinEvents : public Object {
public:
    bool _Started = false;
    bool inBox = false;
};

} // namespace

class SnowBallRegistry : public testing::Test {
protected:
    // Runs before each test, so the same names are registered repeatedly within one process. The
    // base class is named by text in the second builder, which is how SnowBall comes to answer for
    // scriptInit and init.
    void SetUp() override
    {
        ClassBuilder<BaseScript>("test.BaseScript").field("scriptInit", &BaseScript::scriptInit).method("init", &BaseScript::init);
        ClassBuilder<SnowBall>("test.Design_214_214_SnowBallBehavior", "test.BaseScript")
            .constructor<int, Value>()
            ZV_FIELD(SnowBall, _Hits)
            ZV_FIELD(SnowBall, _Speed)
            ZV_FIELD(SnowBall, _Animation)
            ZV_FIELD(SnowBall, _Path)
            ZV_METHOD(SnowBall, _customEvent_Hit)
            ZV_METHOD(SnowBall, _customEvent_Roll)
            .operation("_customEvent_Stop", [](SnowBall& ball, const Args& a) {
                // finiteArgument throws before the assignment, so a refused value leaves _Speed
                // alone. With no argument the null Value reads as 0, and the ball stops.
                ball._Speed = finiteArgument(a.empty() ? Value() : a[0], 0);
                return Value(true);
            });
        // Registered after flagsTakeTruth, a bool field and a bool property both take the flag rule.
        ClassBuilder<CoinEvents>("test.ActorEvents_167")
            .constructor<>()
            .flagsTakeTruth()
            ZV_FIELD(CoinEvents, _Started)
            .property<bool>("_InBox", [](CoinEvents& c) { return c.inBox; }, [](CoinEvents& c, bool on) { c.inBox = on; });
    }

    ObjectPtr create() { return createInstance("test.Design_214_214_SnowBallBehavior", {0, "actor"}); }
};

TEST_F(SnowBallRegistry, CreatesAClassByItsFullName)
{
    ObjectPtr object = create();
    auto ball = std::dynamic_pointer_cast<SnowBall>(object);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->owner, Value("actor"));
    EXPECT_TRUE(object->classInfo()->isSubclassOf("test.BaseScript"));
    // An unknown class name gives a null object, not an exception, so callers have to check the
    // result.
    EXPECT_EQ(createInstance("test.NoSuchBehavior", {}), nullptr);
}

TEST_F(SnowBallRegistry, ReadsAndWritesMembersByNameWithConversion)
{
    ObjectPtr ball = create();
    EXPECT_EQ(getMember(ball, "_Speed"), Value(1.5));
    EXPECT_EQ(getMember(ball, "scriptInit"), Value(false));

    setMember(*ball, "_Hits", 4.7);       // converted to the declared int
    setMember(*ball, "_Speed", 3);        // converted to the declared double
    setMember(*ball, "_Animation", Value()); // null text becomes empty
    EXPECT_TRUE(getMember(ball, "_Hits").isInt());
    EXPECT_EQ(getMember(ball, "_Hits"), Value(4));
    EXPECT_TRUE(getMember(ball, "_Speed").isDouble());
    EXPECT_EQ(getMember(ball, "_Animation"), Value(""));

    ListPtr path = makeList({1, 2});
    // The list is shared, not copied: the member hands back the same pointer that was written.
    setMember(*ball, "_Path", path);
    EXPECT_EQ(getMember(ball, "_Path").list(), path);
}

TEST_F(SnowBallRegistry, AnswersNothingForMissingMembersAndRefusesToWriteThem)
{
    ObjectPtr ball = create();
    EXPECT_TRUE(getMember(ball, "_NoSuchField").isNull());
    // Reading through a null object is allowed and gives null as well.
    EXPECT_TRUE(getMember(nullptr, "_Hits").isNull());

    struct Case {
        const char* member;
    };
    // A field that does not exist, an own method and an inherited method are refused alike:
    // operations can be read by name but not overwritten.
    const Case refused[] = {{"_NoSuchField"}, {"_customEvent_Hit"}, {"init"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.member);
        try {
            setMember(*ball, c.member, 1);
            FAIL() << "expected a text error";
        } catch (const TextError& error) {
            EXPECT_EQ(error.text(), std::string("Invalid field:") + c.member);
        }
    }
}

TEST_F(SnowBallRegistry, HandsOutOperationsAsBoundFunctionsThatCompareByObjectAndMember)
{
    ObjectPtr ball = create();
    ObjectPtr other = create();
    Value hit = getMember(ball, "_customEvent_Hit");
    ASSERT_TRUE(hit.isFunction());
    // The count lives in the ball, not in the function value: 0 + 2 gives 2, and the next call
    // gives 2 + 3 = 5.
    EXPECT_EQ(hit.call({2}), Value(2));
    EXPECT_EQ(hit.call({3}), Value(5));

    // Each getMember may build a new function value, so equality has to rest on the object and the
    // member name. A different ball or a different member makes the values unequal.
    EXPECT_EQ(hit, getMember(ball, "_customEvent_Hit"));
    EXPECT_FALSE(hit == getMember(other, "_customEvent_Hit"));
    EXPECT_FALSE(hit == getMember(ball, "init"));

    getMember(ball, "init").call(); // inherited operation
    EXPECT_EQ(getMember(ball, "scriptInit"), Value(true));
}

TEST_F(SnowBallRegistry, BoundFunctionsDoNotKeepTheirObjectAlive)
{
    ObjectPtr ball = create();
    Value hit = getMember(ball, "_customEvent_Hit");
    // The weak pointer shows whether hit holds a share of the ball. Once the only strong pointer
    // is reset the ball must be gone, and calling the function left behind gives null instead of
    // touching a dead object.
    std::weak_ptr<Object> watch = ball;
    ball.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(hit.call({1}).isNull());
}

TEST_F(SnowBallRegistry, ListsMemberNamesWithThoseOfTheBaseClasses)
{
    std::vector<std::string> names = classMemberNames("test.Design_214_214_SnowBallBehavior");
    for (const char* expected : {"_Hits", "_Speed", "_Animation", "_Path", "_customEvent_Hit", "scriptInit", "init"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    EXPECT_TRUE(classMemberNames("test.Unknown").empty());
}

TEST_F(SnowBallRegistry, ReachesMapEntriesAndObjectMembersThroughOneProperty)
{
    Value map = makeMap();
    setProperty(map, "x", 5);
    EXPECT_EQ(getProperty(map, "x"), Value(5));

    Value ball = create();
    setProperty(ball, "_Hits", 9);
    EXPECT_EQ(getProperty(ball, "_Hits"), Value(9));
    // A number has no properties to write, and the attempt throws instead of being dropped
    // silently.
    EXPECT_THROW(setProperty(Value(3), "x", 1), TextError);
}

TEST_F(SnowBallRegistry, ANumberThatIsNotFiniteIsRefusedWithATraceAndTheCallDoesNothing)
{
    ObjectPtr ball = create();
    // One member was registered through ZV_METHOD and the other through a hand-written operation,
    // so both ways of reading arguments must refuse alike.
    for (const char* member : {"_customEvent_Roll", "_customEvent_Stop"}) {
        SCOPED_TRACE(member);
        // Made anew for each member, so the count of one line below covers a single refusal.
        TraceCapture traces;
        EXPECT_TRUE(getMember(ball, member).call({std::nan("")}).isNull());
        EXPECT_EQ(getMember(ball, "_Speed"), Value(1.5));
        ASSERT_EQ(traces.lines().size(), 1u);
        // The text names the member and counts arguments from 1, so index 0 appears as "argument
        // 1".
        EXPECT_EQ(traces.lines()[0], std::string(member) +
                                         " refused: argument 1 is not a finite number (NaN) (Run in Debug mode to see "
                                         "the call stack.)");
    }
    // Text that holds a number is converted, not refused.
    getMember(ball, "_customEvent_Roll").call({"4.5"});
    EXPECT_EQ(getMember(ball, "_Speed"), Value(4.5));
}

TEST_F(SnowBallRegistry, AFlagFieldTakesTheTruthOfAWrittenValueByItsOwnTable)
{
    struct Case {
        Value written;
        bool flag;
    };
    // Numbers act as if cut to a 32-bit integer and compared with 0: 0.5 becomes 0, -1.5 becomes
    // -1, and 4294967296 (2 to the power 32) wraps to 0. Text goes by its leading number, so "  -7
    // apples" is true while "true" and "yes", which have none, are false.
    const Case cases[] = {
        {Value(true), true},         {Value(false), false},        {Value(2), true},
        {Value(0), false},           {Value(0.5), false},          {Value(-1.5), true},
        {Value(4294967296.0), false}, {Value(std::nan("")), false}, {Value("1"), true},
        {Value("  -7 apples"), true}, {Value("0"), false},         {Value("true"), false},
        {Value("yes"), false},       {Value(), false},             {Value(makeList({1})), false},
        {Value(makeMap()), false},
    };
    ObjectPtr coin = createInstance("test.ActorEvents_167", {});
    for (const char* flag : {"_Started", "_InBox"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(flag) + " = " + c.written.toString());
            // Sets the opposite first, so the check below fails if the second write is ignored.
            setMember(*coin, flag, Value(!c.flag));
            setMember(*coin, flag, c.written);
            EXPECT_EQ(getMember(coin, flag), Value(c.flag));
        }
    }
    // Any other object is false too, where the looser data reading would say true.
    setMember(*coin, "_Started", Value(true));
    setMember(*coin, "_Started", Value(coin));
    EXPECT_EQ(getMember(coin, "_Started"), Value(false));
    EXPECT_TRUE(Value(coin).asBool());
    EXPECT_TRUE(Value(-1.5).asBool());
}

} // namespace class_registry_test
