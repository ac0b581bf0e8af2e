#pragma once
#include "mbs/core/MbsType.h"

namespace mbs::io {
class MbsList;
}

namespace mbs::core {

// A record type: an optional parent whose fields come first, then the own fields packed in
// creation order with no padding. Record types live for the whole run in a store owned by
// this class, so views and readers keep plain pointers to them and to their fields.
class ComposedType : public MbsType {
public:
    using Instantiator = std::function<std::unique_ptr<MbsObject>(io::MbsIO&)>;

    explicit ComposedType(std::string name) : MbsType(std::move(name), 0) {}

    // Makes a record type that lives until the program ends.
    static ComposedType* make(std::string name);

    // Must precede every createField; the parent must be complete.
    void inherit(const ComposedType* parentType);
    MbsField* createField(std::string fieldName, const MbsType* fieldType);

    const ComposedType* getParent() const { return parent; }
    std::vector<MbsField*> getFields() const;
    void setInstantiator(Instantiator function) { instantiator = std::move(function); }
    std::unique_ptr<MbsObject> createInstance(io::MbsIO& data) const override;
    // A new list view of records of this type over the data, its one element view made by
    // createInstance (which raises for a type that makes no views).
    std::unique_ptr<io::MbsList> createList(io::MbsIO& data) const;

protected:
    const ComposedType* parent = nullptr; // owned by the type store
    std::vector<std::unique_ptr<MbsField>> fields;
    Instantiator instantiator;
};

} // namespace mbs::core
