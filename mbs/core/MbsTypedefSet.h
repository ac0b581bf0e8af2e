#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "mbs/core/MbsType.h"

namespace mbs::core {

// The ordered list of types that a reader and a writer agree on: a typecode is an index into it.
// It starts with the seven built-in types and the three header record types (typecodes 0 to 9);
// a subclass appends its record types in addTypes.
class MbsTypedefSet {
public:
    MbsTypedefSet();
    virtual ~MbsTypedefSet() = default;
    MbsTypedefSet(const MbsTypedefSet&) = delete;
    MbsTypedefSet& operator=(const MbsTypedefSet&) = delete;

    const std::vector<const MbsType*>& getTypes() const { return types; }
    virtual int32_t getHash() const { return 0; }
    // 0 for a type outside the set, as the format has always answered.
    int32_t getTypecode(const MbsType* type) const;
    // Null outside the list.
    const MbsType* getType(int32_t typecode) const;

    static const std::vector<const MbsType*>& basicTypes();

protected:
    // Runs from the subclass's constructor, since a base constructor cannot reach it.
    void build();
    virtual void addTypes() {}

    std::vector<const MbsType*> types; // every type lives for the whole run
    std::unordered_map<const MbsType*, int32_t> typecodes;
};

} // namespace mbs::core
