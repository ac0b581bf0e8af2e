#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mbs::io { class MbsIO; }

namespace mbs::core {

class MbsObject;

// A type of the format: a name and the bytes one value takes inside a record, a list element
// or a slot. There is exactly one object per type, so types compare by address.
class MbsType {
public:
    MbsType(std::string name, int32_t size) : name(std::move(name)), size(size) {}
    virtual ~MbsType() = default;
    MbsType(const MbsType&) = delete;
    MbsType& operator=(const MbsType&) = delete;

    const std::string& getName() const { return name; }
    int32_t getSize() const { return size; }
    std::string toString() const { return "MbsType [name=" + name + "]"; }

    // Built-in types make no views: raises "Can't create an instance of type <name>".
    virtual std::unique_ptr<MbsObject> createInstance(io::MbsIO& data) const;

protected:
    std::string name;
    int32_t size;
};

// One field of a record type. `address` is the byte offset from the record's first byte,
// inherited fields included.
class MbsField {
public:
    MbsField(std::string name, const MbsType* type, int32_t address)
        : name(std::move(name)), type(type), address(address) {}
    virtual ~MbsField() = default;

    const std::string& getName() const { return name; }
    const MbsType* getType() const { return type; }
    int32_t getAddress() const { return address; }
    void setAddress(int32_t offset) { address = offset; }

protected:
    std::string name;
    const MbsType* type; // a type of the type store or a built-in; both live for the whole run
    int32_t address;
};

// The seven built-in types, made once and never freed (they are constants of the format).
struct MbsTypes {
    static MbsType* const BOOLEAN;
    static MbsType* const INTEGER;
    static MbsType* const FLOAT;
    static MbsType* const STRING;
    static MbsType* const LIST;
    static MbsType* const DYNAMIC;
    static MbsType* const NULL_; // "null"; the trailing underscore keeps clear of the C macro
};

} // namespace mbs::core
