#pragma once

#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace zorvane {
class Engine;
}

namespace zorvane::behavior::api {

// Scripts pass every argument of a static API operation as a value of any kind; these are the
// conversions each operation applies before it acts, the same as ScriptArgs.h (lang::Arguments.h
// holds the one rule): a missing or null number is 0, a number that is not finite is refused,
// integers are truncated toward zero and wrap around the 32-bit range (an id of 2^32 + 5 is 5), a
// text is the value's text form (null is empty), and an object of the wrong kind is null.
// The plain conversion, without refusal (NaN gives 0).
int32_t toInt32(const lang::Value& value);

// The arguments of one by-name call. A default applies only to an argument that is absent: a
// null that the script passed is converted like any other value.
class ApiArgs {
public:
    explicit ApiArgs(const lang::Args& args) : args(args) {}

    bool has(std::size_t i) const { return i < args.size(); }
    const lang::Value& value(std::size_t i) const;
    double number(std::size_t i, double fallback = 0) const { return has(i) ? lang::finiteArgument(args[i], i) : fallback; }
    int32_t integer(std::size_t i, int32_t fallback = 0) const
    {
        return has(i) ? lang::integerArgument(args[i], i) : fallback;
    }
    bool flag(std::size_t i, bool fallback = false) const { return has(i) ? args[i].asBool() : fallback; }
    std::string text(std::size_t i) const { return has(i) ? lang::textArgument(args[i]) : std::string(); }
    template <class T>
    std::shared_ptr<T> object(std::size_t i) const
    {
        return has(i) ? args[i].as<T>() : nullptr;
    }

private:
    const lang::Args& args;
};

// One argument converted to a C++ parameter type.
template <class T>
T argumentAs(const ApiArgs& a, std::size_t i)
{
    if constexpr (std::is_same_v<T, lang::Value>) {
        return a.value(i);
    } else if constexpr (std::is_same_v<T, bool>) {
        return a.flag(i);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(a.integer(i));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(a.number(i));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return a.text(i);
    } else {
        return a.object<typename T::element_type>(i);
    }
}

template <class R>
lang::Value resultOf(R&& result)
{
    using D = std::decay_t<R>;
    if constexpr (std::is_same_v<D, lang::Value>) {
        return std::forward<R>(result);
    } else {
        return lang::ValueConvert<D>::to(std::forward<R>(result));
    }
}

template <class R, class... P, std::size_t... I>
lang::Value callStatic(R (*fn)(P...), const ApiArgs& a, std::index_sequence<I...>)
{
    if constexpr (std::is_void_v<R>) {
        fn(argumentAs<std::decay_t<P>>(a, I)...);
        return lang::Value();
    } else {
        return resultOf(fn(argumentAs<std::decay_t<P>>(a, I)...));
    }
}

// Registers a static operation whose parameters take no defaults: every argument is converted
// by its parameter type, absent ones as null.
template <class Class, class R, class... P>
void addStatic(lang::ClassBuilder<Class>& builder, std::string name, R (*fn)(P...))
{
    builder.operation(std::move(name), [fn](Class&, const lang::Args& args) {
        return callStatic(fn, ApiArgs(args), std::index_sequence_for<P...>{});
    });
}

// Registers a static operation with its own argument handling (defaults, several forms).
template <class Class>
void addStaticWith(lang::ClassBuilder<Class>& builder, std::string name, lang::Value (*body)(const ApiArgs&))
{
    builder.operation(std::move(name), [body](Class&, const lang::Args& args) { return body(ApiArgs(args)); });
}

// A size or position of the image operations in device pixels: times Engine::SCALE, truncated,
// while Script::imageApiAutoscale is on; unchanged otherwise.
int32_t autoscaled(int32_t gamePixels);

// The running engine object, or null when there is none (no scene has started).
Engine* runningEngine();

} // namespace zorvane::behavior::api
