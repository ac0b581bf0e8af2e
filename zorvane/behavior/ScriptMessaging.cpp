// The script API's messages to the scene's behaviours, the game attributes, and the value
// tests and conversions of the generated scripts' blocks.
#include "zorvane/behavior/Script.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/ScriptArgs.h"
#include "zorvane/lang/ClassRegistry.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace zorvane::behavior {

namespace {

// Tests and converts script values, and forwards scene and game requests. The scene methods fetch
// the behaviour manager afresh on each call through sceneBehaviors, which gives null without an
// engine or without a manager; they then do nothing, or return false or an empty value. The game
// attribute methods ask the engine directly and treat its absence the same way.
// registerMessagingMembers publishes the methods by name, with lambdas that unpack the argument
// list and ignore the Script they are called on.
BehaviorManager* sceneBehaviors()
{
    Engine* game = args::engine();
    return game ? game->behaviors.get() : nullptr;
}

// A null list becomes empty arguments. The result is a separate Args, so a called behaviour cannot
// lengthen or shorten the script's own list.
lang::Args listArgs(const lang::ListPtr& list) { return list ? *list : lang::Args{}; }

// A plain range test, which needs no locale and accepts negative char values, unlike std::isdigit.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the digits starting at i.
std::size_t skipDigits(const std::string& s, std::size_t i)
{
    while (i < s.size() && isDigit(s[i])) ++i;
    // Equal to the i passed in when no digit stands there; leadingNumber relies on that to notice
    // an empty run.
    return i;
}

// The longest leading decimal number (sign, digits, fraction, exponent) after blanks; hex,
// "inf" and "nan" are not decimal numbers.
double leadingNumber(const std::string& s)
{
    std::size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
    std::size_t i = start;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t intStart = i;
    i = skipDigits(s, i);
    // Digits on either side of the point are enough: "5." and ".5" are numbers, while ".", "-" and
    // an empty text end as NaN.
    bool digits = i > intStart;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fracEnd = skipDigits(s, i + 1);
        digits = digits || fracEnd > i + 1;
        i = fracEnd;
    }
    if (!digits) return std::numeric_limits<double>::quiet_NaN();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        const std::size_t expEnd = skipDigits(s, e);
        // The exponent counts only if it has digits. "2e3" is taken whole and gives 2000; "2e" and
        // "2e+" stop before the e and give 2.
        if (expEnd > e) i = expEnd;
    }
    // strtod sees only the accepted slice, so its own wider rules cannot apply: " 12.5px" passes
    // "12.5", and "0x10" passes "0".
    return std::strtod(s.substr(start, i - start).c_str(), nullptr);
}

} // namespace

bool Script::sameAs(const lang::Value& one, const lang::Value& two) { return one == two; }

bool Script::sameAsAny(const lang::Value& value, const lang::Value& first, const lang::Value& second)
{
    return value == first || value == second;
}

// Strict: only the bool true and the exact string "true" count. 1, "TRUE" and null all give false.
bool Script::asBoolean(const lang::Value& value)
{
    if (value.isBool()) return value.asBool();
    return value.isString() && value.string() == "true";
}

bool Script::strCompare(const lang::Value& one, const lang::Value& two, int32_t whichWay)
{
    // Both sides are compared as text, even numbers, so 10 sorts before 9. Equal texts give false
    // in either direction.
    const int order = one.toString().compare(two.toString());
    return whichWay < 0 ? order < 0 : order > 0;
}

bool Script::strCompareBefore(const lang::Value& one, const lang::Value& two) { return strCompare(one, two, -1); }

// 0 is enough for "after": only a negative whichWay selects "before".
bool Script::strCompareAfter(const lang::Value& one, const lang::Value& two) { return strCompare(one, two, 0); }

double Script::asNumber(const lang::Value& value)
{
    switch (value.kind()) {
    case lang::Value::Kind::Null: return 0;
    case lang::Value::Kind::Int:
    case lang::Value::Kind::Double: return value.asDouble();
    case lang::Value::Kind::Bool: return value.asBool() ? 1 : 0;
    // Strings and the remaining kinds go through their text: "12abc" gives 12, and an empty string
    // gives NaN, not the 0 that null gives.
    default: return leadingNumber(value.toString());
    }
}

// Presence, not truth: false and 0 count as values, an empty string does not, and other kinds
// count unless null.
bool Script::hasValue(const lang::Value& value)
{
    if (value.isBool() || value.isNumber()) return true;
    if (value.isString()) return !value.string().empty();
    return !value.isNull();
}

bool Script::isPrimitive(const lang::Value& value) { return value.isBool() || value.isNumber(); }

// The neutral value of the same broad kind: 7.5 gives 0, while null, lists and other objects give
// an empty value.
lang::Value Script::getDefaultValue(const lang::Value& value)
{
    if (value.isBool()) return false;
    if (value.isNumber()) return 0;
    if (value.isString()) return "";
    return {};
}

bool Script::sceneHasBehavior(const std::string& behaviorName)
{
    BehaviorManager* manager = sceneBehaviors();
    // False also means that there is no manager, so the answer cannot tell that from a missing
    // behaviour.
    return manager && manager->hasBehavior(behaviorName);
}

void Script::enableBehaviorForScene(const std::string& behaviorName)
{
    if (BehaviorManager* manager = sceneBehaviors()) manager->enableBehavior(behaviorName);
}

void Script::disableBehaviorForScene(const std::string& behaviorName)
{
    if (BehaviorManager* manager = sceneBehaviors()) manager->disableBehavior(behaviorName);
}

bool Script::isBehaviorEnabledForScene(const std::string& behaviorName)
{
    BehaviorManager* manager = sceneBehaviors();
    return manager && manager->isBehaviorEnabled(behaviorName);
}

lang::Value Script::getValueForScene(const std::string& behaviorName, const std::string& attributeName)
{
    BehaviorManager* manager = sceneBehaviors();
    return manager ? manager->getAttribute(behaviorName, attributeName) : lang::Value();
}

void Script::setValueForScene(const std::string& behaviorName, const std::string& attributeName, const lang::Value& value)
{
    if (BehaviorManager* manager = sceneBehaviors()) manager->setAttribute(behaviorName, attributeName, value);
}

lang::Value Script::shoutToScene(const std::string& message, const lang::ListPtr& args)
{
    BehaviorManager* manager = sceneBehaviors();
    // No behaviour name is passed, in contrast to sayToScene, which goes through call2 with one.
    return manager ? manager->call(message, listArgs(args)) : lang::Value();
}

lang::Value Script::sayToScene(const std::string& behaviorName, const std::string& message, const lang::ListPtr& args)
{
    BehaviorManager* manager = sceneBehaviors();
    return manager ? manager->call2(behaviorName, message, listArgs(args)) : lang::Value();
}

void Script::setGameAttribute(const std::string& name, const lang::Value& value)
{
    if (Engine* game = args::engine()) game->setGameAttribute(name, value);
}

lang::Value Script::getGameAttribute(const std::string& name)
{
    Engine* game = args::engine();
    return game ? game->getGameAttribute(name) : lang::Value();
}

void Script::setSavable(const std::string& name, bool savable)
{
    // An entry is written for false too, replacing an earlier choice instead of erasing the name.
    if (Engine* game = args::engine()) game->savableAttributes[name] = savable;
}

void Script::registerMessagingMembers(lang::ClassBuilder<Script>& builder)
{
    using lang::Args;
    using lang::Value;
    using namespace args;
    // The indexes in each lambda must follow the parameter order of the method it calls. Methods
    // that return nothing answer with an empty Value.
    builder.operation("sameAs", [](Script&, const Args& a) { return Value(sameAs(at(a, 0), at(a, 1))); })
        .operation("sameAsAny", [](Script&, const Args& a) { return Value(sameAsAny(at(a, 0), at(a, 1), at(a, 2))); })
        .operation("asBoolean", [](Script&, const Args& a) { return Value(asBoolean(at(a, 0))); })
        .operation("strCompare",
                   [](Script&, const Args& a) { return Value(strCompare(at(a, 0), at(a, 1), integer(a, 2))); })
        .operation("strCompareBefore", [](Script&, const Args& a) { return Value(strCompareBefore(at(a, 0), at(a, 1))); })
        .operation("strCompareAfter", [](Script&, const Args& a) { return Value(strCompareAfter(at(a, 0), at(a, 1))); })
        .operation("asNumber", [](Script&, const Args& a) { return Value(asNumber(at(a, 0))); })
        .operation("hasValue", [](Script&, const Args& a) { return Value(hasValue(at(a, 0))); })
        .operation("isPrimitive", [](Script&, const Args& a) { return Value(isPrimitive(at(a, 0))); })
        .operation("getDefaultValue", [](Script&, const Args& a) { return getDefaultValue(at(a, 0)); })
        .operation("sceneHasBehavior", [](Script&, const Args& a) { return Value(sceneHasBehavior(text(a, 0))); })
        .operation("enableBehaviorForScene",
                   [](Script&, const Args& a) {
                       enableBehaviorForScene(text(a, 0));
                       return Value();
                   })
        .operation("disableBehaviorForScene",
                   [](Script&, const Args& a) {
                       disableBehaviorForScene(text(a, 0));
                       return Value();
                   })
        .operation("isBehaviorEnabledForScene",
                   [](Script&, const Args& a) { return Value(isBehaviorEnabledForScene(text(a, 0))); })
        .operation("getValueForScene", [](Script&, const Args& a) { return getValueForScene(text(a, 0), text(a, 1)); })
        .operation("setValueForScene",
                   [](Script&, const Args& a) {
                       setValueForScene(text(a, 0), text(a, 1), at(a, 2));
                       return Value();
                   })
        .operation("shoutToScene", [](Script&, const Args& a) { return shoutToScene(text(a, 0), at(a, 1).list()); })
        .operation("sayToScene",
                   [](Script&, const Args& a) { return sayToScene(text(a, 0), text(a, 1), at(a, 2).list()); })
        .operation("setGameAttribute",
                   [](Script&, const Args& a) {
                       setGameAttribute(text(a, 0), at(a, 1));
                       return Value();
                   })
        .operation("getGameAttribute", [](Script&, const Args& a) { return getGameAttribute(text(a, 0)); })
        .operation("setSavable", [](Script&, const Args& a) {
            // Only a real bool true makes the name savable; the string "true" counts as false
            // here, unlike in asBoolean.
            setSavable(text(a, 0), at(a, 1).isBool() && at(a, 1).asBool());
            return Value();
        });
}

} // namespace zorvane::behavior
