#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mbs/core/ComposedType.h"
#include "mbs/core/MbsTypedefSet.h"
#include "mbs/core/header/MbsHeader.h"
#include "mbs/io/MbsDynamic.h"
#include "mbs/io/MbsIO.h"

namespace mbs::core::reflect { class SubstituteType; }

namespace mbs::io {

// Read access to one whole MBS file held in memory. Usage:
//   MbsReader reader(zorvane::io::mbs::Typedefs::get(), false, true);
//   reader.readData(std::move(bytes));      // throws MbsError for another version or schema
//   MbsDynamic root = reader.getRoot();
// Views read through the reader in place, so it must outlive them. Every write fails.
// Damaged data (a string index, typecode or list length out of range, a string entry outside
// the file) raises MbsError from the read that meets it; nothing reads outside the bytes.
class MbsReader : public MbsIO {
public:
    MbsReader(const core::MbsTypedefSet& typedefSet, bool readStoredTypeInformation, bool initStringList);
    ~MbsReader() override;

    void readData(std::vector<uint8_t> bytes);
    MbsDynamic getRoot();
    const std::vector<const core::MbsType*>& getTypeTable() const { return typeTable; }
    // Null when the bytes could be read, else the reason. Leaves the reader without data.
    std::optional<std::string> canRead(const std::vector<uint8_t>* bytes);
    std::optional<std::string> canReadFile(const std::string& path);
    // Points the type's own fields at the offsets that the file's stored type of that name gives.
    void reconfigureComposition(core::ComposedType& type);

    const std::string& readString(int32_t address) override;
    void writeInt(int32_t, int32_t) override { refuseWrite(); }
    void writeBool(int32_t, bool) override { refuseWrite(); }
    void writeFloat(int32_t, double) override { refuseWrite(); }
    void writeString(int32_t, const std::string&) override { refuseWrite(); }
    bool isReader() const override { return true; }
    bool isWriter() const override { return false; }
    int32_t allocate(int32_t size) override;
    void writeTypecode(int32_t, const core::MbsType*) override { refuseWrite(); }
    const core::MbsType* readTypecode(int32_t address) override;
    int64_t byteLength() const override { return static_cast<int64_t>(data.size()); }

protected:
    bool readBoolAt(int32_t address) override;
    double readFloatAt(int32_t address) override;
    int32_t readIntAt(int32_t address) override;

private:
    [[noreturn]] static void refuseWrite();
    std::string decodeString(int32_t index);
    void readStoredTypes();

    std::vector<uint8_t> data;
    std::vector<std::optional<std::string>> stringTable;
    std::vector<const core::MbsType*> typeTable; // types live for the run or in storedTypes
    std::unordered_map<std::string, const core::MbsType*> subTypeMap;
    std::vector<std::unique_ptr<core::reflect::SubstituteType>> storedTypes;
    bool initStringList;
    int32_t stringTableAddress = 0;
    bool readStoredTypeInformation;
    const core::MbsTypedefSet* typedefSet; // the schema; lives for the whole run
    core::header::MbsHeader header;
};

} // namespace mbs::io
