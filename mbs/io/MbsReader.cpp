/*
 * Holds a whole MBS file in memory and answers reads from it. readData checks the version and the
 * typedef hash, then sets up the string table, then the typecode table, either from the typedef
 * set or from the types stored in the file. String and typecode reads depend on those tables, so
 * readData has to come first; scalar reads go straight to the bytes. When the file brings its own
 * types, reconfigureComposition can afterwards move a schema type's fields to the file's offsets.
 * canRead borrows the same buffer for its checks and empties it again, so it discards data loaded
 * earlier.
 */
#include "mbs/io/MbsReader.h"

#include <cstdio>
#include <iterator>

#include "mbs/core/MbsError.h"
#include "mbs/core/header/MbsFieldInfo.h"
#include "mbs/core/header/MbsTypeInfo.h"
#include "mbs/core/reflect/SubstituteType.h"
#include "mbs/io/ByteOrder.h"
#include "zorvane/lang/ReadFile.h"

namespace mbs::io {

using core::MbsError;

MbsReader::MbsReader(const core::MbsTypedefSet& typedefSet, bool readStoredTypeInformation, bool initStringList)
    : initStringList(initStringList),
      readStoredTypeInformation(readStoredTypeInformation),
      typedefSet(&typedefSet),
      header(*this)
{
    // The header lies at the start of the file. The view reads through this reader, so it can be
    // set up before any data is loaded and serves each file in turn.
    header.setAddress(0);
}

MbsReader::~MbsReader() = default;

void MbsReader::refuseWrite()
{
    throw MbsError("Can't write on an MBS reader");
}

int32_t MbsReader::allocate(int32_t)
{
    throw MbsError("Can't allocate on an MBS reader");
}

void MbsReader::readData(std::vector<uint8_t> bytes)
{
    data = std::move(bytes);
    // The move replaced the buffer, so the new bytes must be exposed before the header is read
    // below.
    exposeBytes(data.data(), static_cast<int64_t>(data.size()));
    // This ends the life of the strings that readString returned by reference for the previous
    // data.
    stringTable.clear();
    if (header.getVersion() != MbsInternalVersion::VERSION) throw MbsError("Can't read mbs. Wrong version.");
    if (header.getTypeTableHash() != typedefSet->getHash()) throw MbsError("Can't read mbs. Wrong typedef info.");
    stringTableAddress = header.getStringTablePointer();
    int32_t count = readInt(stringTableAddress);
    // Each entry needs its 4-byte address in the table, so a larger count cannot be genuine.
    if (count < 0 || (count > 0 && int64_t{count} * 4 > byteLength() - (int64_t{stringTableAddress} + 4))) {
        throw MbsError("Can't read mbs. Bad string count " + std::to_string(count));
    }
    // An empty entry means not decoded yet; readString fills it on first use.
    stringTable.assign(static_cast<size_t>(count), std::nullopt);
    // Decoding up front makes a damaged string entry fail here, during loading, and not at some
    // later read.
    if (initStringList) {
        for (int32_t i = 0; i < count; ++i) stringTable[static_cast<size_t>(i)] = decodeString(i);
    }
    if (!readStoredTypeInformation) {
        const auto& types = typedefSet->getTypes();
        // readTypecode uses the typecode as an index into this table, so each type goes to the
        // slot of its own typecode.
        typeTable.assign(types.size(), nullptr);
        for (const core::MbsType* type : types) typeTable[static_cast<size_t>(typedefSet->getTypecode(type))] = type;
        return;
    }
    readStoredTypes();
}

std::string MbsReader::decodeString(int32_t index)
{
    // The addresses follow the table's count word: with the table at 1000, the address of string 2
    // is read at 1012. It leads to the string's length, and the text comes right after that.
    int32_t entry = readInt(stringTableAddress + 4 * (index + 1));
    int32_t length = readInt(entry);
    // In 64 bits neither sum can overflow. An entry at 500 with length 20 starts its text at 504
    // and needs at least 524 bytes of data.
    int64_t start = int64_t{entry} + 4;
    if (entry < 0 || length < 0 || start + length > byteLength()) {
        throw MbsError("Can't read mbs. String entry " + std::to_string(index) + " lies outside the data");
    }
    return std::string(reinterpret_cast<const char*>(data.data()) + start, static_cast<size_t>(length));
}

const std::string& MbsReader::readString(int32_t address)
{
    // A string field holds an index into the string table, not an address.
    int32_t index = readInt(address);
    if (index < 0 || static_cast<size_t>(index) >= stringTable.size()) {
        throw MbsError("Can't read mbs. String index " + std::to_string(index) + " out of range at " +
                       std::to_string(address));
    }
    std::optional<std::string>& slot = stringTable[static_cast<size_t>(index)];
    // The table is not resized until the next readData, so the returned reference stays good while
    // other strings are decoded.
    if (!slot) slot = decodeString(index);
    return *slot;
}

void MbsReader::readStoredTypes()
{
    // The type table is built like the string table: a count, then one 4-byte address per type.
    int32_t tablePointer = header.getTypeTablePointer();
    int32_t count = readInt(tablePointer);
    if (count < 0 || (count > 0 && int64_t{count} * 4 > byteLength() - (int64_t{tablePointer} + 4))) {
        throw MbsError("Can't read mbs. Bad type count " + std::to_string(count));
    }
    typeTable.assign(static_cast<size_t>(count), nullptr);
    // typeTable and subTypeMap hold plain pointers to the objects that storedTypes owns, so all
    // three start over together and none keeps a pointer to a freed type.
    subTypeMap.clear();
    storedTypes.clear();
    // Types compare by address, so a stored name found here must resolve to the shared built-in
    // object; a new object of the same name would match none of the comparisons.
    const std::unordered_map<std::string, const core::MbsType*> builtIns = {
        {"boolean", core::MbsTypes::BOOLEAN}, {"integer", core::MbsTypes::INTEGER}, {"float", core::MbsTypes::FLOAT},
        {"string", core::MbsTypes::STRING},   {"dynamic", core::MbsTypes::DYNAMIC}, {"list", core::MbsTypes::LIST}};
    core::header::MbsTypeInfo typeView(*this);
    core::header::MbsFieldInfo fieldView(*this);
    for (int32_t i = 0; i < count; ++i) {
        typeView.setAddress(readInt(tablePointer + 4 * (i + 1)));
        std::string name = typeView.getName();
        std::vector<core::reflect::SubstituteField> fields;
        int32_t fieldsPointer = typeView.getFieldsPointer();
        // Without the test for 0, the file's first word would be taken for a field count.
        int32_t fieldCount = fieldsPointer == 0 ? 0 : readInt(fieldsPointer);
        if (fieldCount < 0 || (fieldCount > 0 && int64_t{fieldCount} * 12 > byteLength() - (int64_t{fieldsPointer} + 4))) {
            throw MbsError("Can't read mbs. Bad field count " + std::to_string(fieldCount) + " for " + name);
        }
        for (int32_t j = 0; j < fieldCount; ++j) {
            // Field records are 12 bytes apart after the count word: with the fields at 2000,
            // field 2 is at 2028.
            fieldView.setAddress(fieldsPointer + 4 + 12 * j);
            fields.emplace_back(fieldView.getName(), fieldView.getType(), fieldView.getFieldAddress());
        }
        auto builtIn = builtIns.find(name);
        if (builtIn != builtIns.end()) {
            typeTable[static_cast<size_t>(i)] = builtIn->second;
        } else {
            storedTypes.push_back(std::make_unique<core::reflect::SubstituteType>(name, typeView.getParent(),
                                                                                  std::move(fields), typeView.getSize()));
            // Each type is a separate heap object, so this pointer holds while storedTypes grows.
            typeTable[static_cast<size_t>(i)] = storedTypes.back().get();
        }
        // If a name occurs twice, the later type wins in the map, while typeTable keeps both under
        // their own typecodes.
        subTypeMap[name] = typeTable[static_cast<size_t>(i)];
    }
    // Linking waits for the whole table, because a parent or field type may be stored after the
    // type that names it.
    for (auto& stored : storedTypes) stored->mapTypes(subTypeMap);
}

void MbsReader::reconfigureComposition(core::ComposedType& type)
{
    auto found = subTypeMap.find(type.getName());
    // Types are matched by name. One the file does not store keeps its layout, as does every type
    // when no stored types were read.
    if (found == subTypeMap.end()) return;
    const auto* stored = dynamic_cast<const core::reflect::SubstituteType*>(found->second);
    if (!stored) return;
    for (core::MbsField* field : type.getFields()) {
        // A field the file does not store keeps its own offset: the file's layout says nothing of it.
        for (const auto& storedField : stored->getSubstituteFields()) {
            // Only the offset is taken over: a field at 8 in the schema and at 12 in the file
            // moves to 12. The type's own field object changes, so this affects everyone who uses
            // the type, not just this reader.
            if (storedField.getName() == field->getName()) field->setAddress(storedField.getAddress());
        }
    }
}

MbsDynamic MbsReader::getRoot()
{
    return header.getRoot();
}

bool MbsReader::readBoolAt(int32_t address)
{
    // MbsIO calls the three virtual reads only while no bytes are exposed, which here means the
    // buffer is empty, so they give false or 0.
    return byteAt(data, address) != 0;
}

double MbsReader::readFloatAt(int32_t address)
{
    return readBigEndianFloat(data, address);
}

int32_t MbsReader::readIntAt(int32_t address)
{
    return readBigEndianInt(data, address);
}

const core::MbsType* MbsReader::readTypecode(int32_t address)
{
    int32_t typecode = readInt(address);
    // Null leaves the error to the caller, which can name the slot or list concerned.
    if (typecode < 0 || static_cast<size_t>(typecode) >= typeTable.size()) return nullptr;
    return typeTable[static_cast<size_t>(typecode)];
}

std::optional<std::string> MbsReader::canRead(const std::vector<uint8_t>* bytes)
{
    std::optional<std::string> result;
    // Short input is still checked further, as absent bytes read as zeros. Later checks overwrite
    // the result, so the last one to fail supplies the message.
    if (!bytes || static_cast<int64_t>(bytes->size()) < core::header::MbsHeader::MBS_HEADER->getSize()) {
        result = "Missing header";
        if (!bytes) return result;
    }
    // The header view reads through this reader, so the bytes have to be placed here for the
    // checks.
    data = *bytes;
    exposeBytes(data.data(), static_cast<int64_t>(data.size()));
    if (header.getVersion() != MbsInternalVersion::VERSION) {
        result = "Mismatched version -- " + std::to_string(header.getVersion());
    }
    if (header.getTypeTableHash() != typedefSet->getHash()) result = "Mismatched typetable";
    if (readStoredTypeInformation && header.getTypeTablePointer() == 0) result = "Missing required type information";
    data.clear();
    // The exposed pointer goes together with the data; otherwise later reads would still look at
    // the discarded bytes.
    exposeBytes(nullptr, 0);
    return result;
}

std::optional<std::string> MbsReader::canReadFile(const std::string& path)
{
    std::string error;
    const zorvane::lang::FileHandle in = zorvane::lang::openRegularFile(path, error);
    if (!in) return "Missing header";
    // The header alone is enough: canRead compares the type table pointer with 0 but does not
    // follow it.
    std::vector<uint8_t> head(static_cast<size_t>(core::header::MbsHeader::MBS_HEADER->getSize()));
    // Shrinking to the bytes really read lets canRead see a short file as short, not as a full
    // header padded with zeros.
    head.resize(std::fread(head.data(), 1, head.size(), in.get()));
    return canRead(&head);
}

} // namespace mbs::io
