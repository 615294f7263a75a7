// writer.h - writing a store back to a file.
#pragma once

#include <filesystem>
#include <string>

#include "dxf/store.h"

namespace qrv::dxf {

// One group in the file's spelling (ASCII line pair or binary tag).
void encode_group(const TagStyle& style, const Group& group, std::string& out);
void encode_group(const TagStyle& style, int code, std::string_view value, std::string& out);
// A group's ASCII spelling: its size, and the spelling written at `to`
// (which gives the end), for records spelt straight into place.
std::size_t ascii_group_size(const TagStyle& style, int code, std::string_view value);
char* spell_ascii_group(const TagStyle& style, int code, std::string_view value, char* to);

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void put(std::string_view bytes) = 0;
};

// The whole file: unchanged records as their source bytes, changed and new
// ones tag by tag.
void write_store(const Store& store, ByteSink& sink);
void write_store(const Store& store, std::string& out);

// Writes through a temporary file beside `path` that is renamed into place;
// throws std::runtime_error and leaves nothing behind on failure.  A link is
// saved through into the file it points to; a device or a pipe is written
// straight into; "-" is standard output.
void save_store(const Store& store, const std::filesystem::path& path);

}  // namespace qrv::dxf
