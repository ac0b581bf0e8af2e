#pragma once
#include "zorvane/io/AbstractReader.h"

namespace zorvane::io {

// Image backgrounds; a record with a velocity makes a scrolling one.
class BackgroundReader : public AbstractReader {
public:
    bool accepts(std::string_view recordTypeName) const override { return recordTypeName == "MbsBackground"; }
    models::ResourcePtr read(::mbs::core::MbsObject& record) const override;
};

class SoundReader : public AbstractReader {
public:
    bool accepts(std::string_view recordTypeName) const override { return recordTypeName == "MbsMusic"; }
    models::ResourcePtr read(::mbs::core::MbsObject& record) const override;
};

// The glyphs come from the font's description file, not from the record.
class FontReader : public AbstractReader {
public:
    bool accepts(std::string_view recordTypeName) const override { return recordTypeName == "MbsFont"; }
    models::ResourcePtr read(::mbs::core::MbsObject& record) const override;
};

} // namespace zorvane::io
