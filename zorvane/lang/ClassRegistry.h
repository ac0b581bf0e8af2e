#pragma once

#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"
#include "zorvane/lang/ValueConvert.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace zorvane::lang {

struct MemberInfo {
    enum class Kind { Data, Operation };

    std::string name;
    Kind kind = Kind::Data;
    Value::Kind declaredType = Value::Kind::Null; // Null: any value
    std::function<Value(Object&)> get;                        // data members
    std::function<void(Object&, const Value&)> set;           // data members; empty when read-only
    std::function<Value(Object&, const Args&)> invoke;        // member operations
};

// A class known by its full name ("scripts.Design_214_214_SnowBallBehavior"): how to create
// one, its base class, and its members by name.
class ClassInfo {
public:
    using Factory = std::function<ObjectPtr(const Args&)>;

    ClassInfo(std::string name, const ClassInfo* base) : className(std::move(name)), baseClass(base) {}

    const std::string& name() const { return className; }
    // Not owned; registered classes live as long as the registry.
    const ClassInfo* base() const { return baseClass; }
    bool isSubclassOf(std::string_view fullName) const;

    // This class's member, or its nearest base's; null when none of them has it.
    const MemberInfo* findMember(std::string_view member) const;
    // The instance member names, data and operations, of this class and its bases.
    std::vector<std::string> memberNames() const;

    bool canCreate() const { return static_cast<bool>(factory); }
    // A new instance, or null when the class has no factory.
    ObjectPtr create(const Args& args) const;

    void addMember(MemberInfo member);
    void setFactory(Factory f) { factory = std::move(f); }

private:
    std::string className;
    const ClassInfo* baseClass;
    Factory factory;
    std::vector<MemberInfo> members;
    std::unordered_map<std::string, std::size_t> memberIndex;
};

// Every class that is created or reached by name. Filled by explicit registration calls
// at start-up; afterwards it is read only.
class ClassRegistry {
public:
    static ClassRegistry& get();

    // Adds (or replaces) a class. `base` names an already registered class, or is empty.
    ClassInfo& add(std::string fullName, std::type_index type, std::string_view base = {});

    const ClassInfo* find(std::string_view fullName) const;
    const ClassInfo* find(std::type_index type) const;

private:
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
    std::vector<std::unique_ptr<ClassInfo>> retired;
};

// Reflection over live objects.

// A data member's value, an operation bound to the object, or null when there is no such member.
Value getMember(const ObjectPtr& object, std::string_view member);
// Writes a data member, converting to its declared type; anything that is not a writable
// data member raises the TextError "Invalid field:" + member.
void setMember(Object& object, std::string_view member, const Value& value);
// A new instance of the named class; null when the class is unknown or cannot be created.
ObjectPtr createInstance(std::string_view fullName, const Args& args);
// Member names of the named class with its bases; empty when the class is unknown.
std::vector<std::string> classMemberNames(std::string_view fullName);

void traceRefusal(std::string_view operation, const RefusedArgument& refusal);

// Every operation called by name goes through here: an argument that the operation refused
// (RefusedArgument) is traced with the operation's name, the call does nothing and answers null.
// Any other error passes on to the caller.
template <class F>
Value callRefusingBadArguments(std::string_view operation, F&& call)
{
    try {
        return call();
    } catch (const RefusedArgument& refusal) {
        traceRefusal(operation, refusal);
        return Value();
    }
}

// Registers a C++ class T under a full name, one line per member:
//
//   ClassBuilder<SnowBall>("scripts.Design_214_214_SnowBallBehavior", "com.zorvane.behavior.ActorScript")
//       .constructor<int, ActorPtr, Value>()
//       .field("_Speed", &SnowBall::_Speed)
//       .method("_customEvent_Hit", &SnowBall::_customEvent_Hit);
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(std::string fullName, std::string_view base = {}, ClassRegistry& registry = ClassRegistry::get())
        : info(registry.add(std::move(fullName), typeid(T), base))
    {
        static_assert(std::is_base_of_v<Object, T>, "registered classes derive from zorvane::lang::Object");
    }

    // From now on every bool field and bool property of this class takes a value written by name
    // by its truth under flagTruth rather than by Value::asBool (the rule of event scripts' flags).
    ClassBuilder& flagsTakeTruth()
    {
        truthFlags = true;
        return *this;
    }

    template <class M, class C>
    ClassBuilder& field(std::string name, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>);
        if constexpr (std::is_same_v<M, bool>) {
            if (truthFlags) return flagField(std::move(name), member);
        }
        MemberInfo m;
        m.name = std::move(name);
        m.kind = MemberInfo::Kind::Data;
        m.declaredType = ValueConvert<M>::kind;
        m.get = [member](Object& o) { return ValueConvert<M>::to(dynamic_cast<T&>(o).*member); };
        m.set = [member](Object& o, const Value& v) { dynamic_cast<T&>(o).*member = ValueConvert<M>::from(v); };
        info.addMember(std::move(m));
        return *this;
    }

    // A flag field of a script whose writes by name take the truth of the value by flagTruth
    // rather than by Value::asBool.
    template <class C>
    ClassBuilder& flagField(std::string name, bool C::*member)
    {
        static_assert(std::is_base_of_v<C, T>);
        MemberInfo m;
        m.name = std::move(name);
        m.kind = MemberInfo::Kind::Data;
        m.declaredType = Value::Kind::Bool;
        m.get = [member](Object& o) { return Value(dynamic_cast<T&>(o).*member); };
        m.set = [member](Object& o, const Value& v) { dynamic_cast<T&>(o).*member = flagTruth(v); };
        info.addMember(std::move(m));
        return *this;
    }

    // A data member seen through a getter (and a setter, when given).
    template <class M>
    ClassBuilder& property(std::string name, std::function<M(T&)> getter, std::function<void(T&, M)> setter = {})
    {
        MemberInfo m;
        m.name = std::move(name);
        m.kind = MemberInfo::Kind::Data;
        m.declaredType = ValueConvert<M>::kind;
        m.get = [getter](Object& o) { return ValueConvert<M>::to(getter(dynamic_cast<T&>(o))); };
        if constexpr (std::is_same_v<M, bool>) {
            if (setter && truthFlags) {
                m.set = [setter](Object& o, const Value& v) { setter(dynamic_cast<T&>(o), flagTruth(v)); };
            }
        }
        if (setter && !m.set) {
            m.set = [setter](Object& o, const Value& v) { setter(dynamic_cast<T&>(o), ValueConvert<M>::from(v)); };
        }
        info.addMember(std::move(m));
        return *this;
    }

    template <class R, class C, class... P>
    ClassBuilder& method(std::string name, R (C::*fn)(P...))
    {
        static_assert(std::is_base_of_v<C, T>);
        MemberInfo m;
        m.name = std::move(name);
        m.kind = MemberInfo::Kind::Operation;
        m.declaredType = Value::Kind::Function;
        m.invoke = [fn, name = m.name](Object& o, const Args& args) {
            return callRefusingBadArguments(name, [&] {
                return invokeWith<R>(
                    args, [&](auto&&... a) { return (dynamic_cast<T&>(o).*fn)(std::forward<decltype(a)>(a)...); },
                    std::index_sequence_for<P...>{}, static_cast<std::tuple<P...>*>(nullptr));
            });
        };
        info.addMember(std::move(m));
        return *this;
    }

    // An operation given as a callable on the object and the argument list.
    ClassBuilder& operation(std::string name, std::function<Value(T&, const Args&)> body)
    {
        MemberInfo m;
        m.name = std::move(name);
        m.kind = MemberInfo::Kind::Operation;
        m.declaredType = Value::Kind::Function;
        m.invoke = [body, name = m.name](Object& o, const Args& args) {
            return callRefusingBadArguments(name, [&] { return body(dynamic_cast<T&>(o), args); });
        };
        info.addMember(std::move(m));
        return *this;
    }

    // Creation by name passes the argument list converted to P...; missing arguments are null.
    template <class... P>
    ClassBuilder& constructor()
    {
        info.setFactory([](const Args& args) -> ObjectPtr {
            return constructWith(args, std::index_sequence_for<P...>{}, static_cast<std::tuple<P...>*>(nullptr));
        });
        return *this;
    }

    // The class being registered; it lives as long as the registry.
    const ClassInfo& registered() const { return info; }

    ClassBuilder& factory(ClassInfo::Factory f)
    {
        info.setFactory(std::move(f));
        return *this;
    }

private:
    static const Value& argAt(const Args& args, std::size_t i)
    {
        static const Value none;
        return i < args.size() ? args[i] : none;
    }

    // A parameter of an operation called by name: numbers must be finite, the rest converts as
    // fields do.
    template <class P>
    static P argument(const Args& args, std::size_t i)
    {
        if constexpr (std::is_floating_point_v<P>) {
            return static_cast<P>(finiteArgument(argAt(args, i), i));
        } else {
            return ValueConvert<P>::from(argAt(args, i));
        }
    }

    template <class R, class F, std::size_t... I, class... P>
    static Value invokeWith(const Args& args, F&& f, std::index_sequence<I...>, std::tuple<P...>*)
    {
        if constexpr (std::is_void_v<R>) {
            f(argument<std::decay_t<P>>(args, I)...);
            return Value();
        } else {
            return ValueConvert<std::decay_t<R>>::to(f(argument<std::decay_t<P>>(args, I)...));
        }
    }

    template <std::size_t... I, class... P>
    static ObjectPtr constructWith(const Args& args, std::index_sequence<I...>, std::tuple<P...>*)
    {
        return std::make_shared<T>(ValueConvert<std::decay_t<P>>::from(argAt(args, I))...);
    }

    ClassInfo& info;
    bool truthFlags = false;
};

} // namespace zorvane::lang

// One line per member when the member's name is its registered name.
#define ZV_FIELD(Class, member) .field(#member, &Class::member)
#define ZV_METHOD(Class, member) .method(#member, &Class::member)
