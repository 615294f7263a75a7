// e2e_fixture.h - a temporary folder per test, drawings written into it, and
// what qrv saved read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dxf/drawing.h"
#include "tests/commands/entity_groups.h"
#include "qrv_process.h"

namespace qrv::e2e {

// DXF text from "code value" lines, codes right-aligned as most writers do:
// for drawings in the forms other programs write.
std::string dxf_text(std::initializer_list<std::string_view> lines);

// Runs Debian's Python (the one that has ezdxf) on a script with arguments.
ProcessResult run_python(const std::string& script, const std::vector<std::string>& args,
                         const std::filesystem::path& dir);

class QrvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& dir() const { return dir_; }
    // Saves a new drawing holding the entities as dir()/name.
    std::filesystem::path drawing_with(const std::string& name, const std::vector<dxf::GroupList>& entities);
    // As drawing_with, with settings stored as the plug-in stores them: the
    // marker layer Velmora_temp naming `marker` (no text at all when
    // nullopt) and, unless `layer` is empty, `layer` carrying `settings`.
    std::filesystem::path drawing_with_settings(const std::string& name, const std::vector<dxf::GroupList>& entities,
                                                const std::optional<std::string>& marker, const std::string& layer,
                                                const std::string& settings);
    // Writes a script of answers, one line each, as dir()/name.
    std::filesystem::path script(const std::string& name, const std::vector<std::string>& lines);

    // The TEXT entities of a saved drawing, in database order.
    static std::vector<dxf::GroupList> texts_in(const std::filesystem::path& file);
    // Group 1 of each.
    static std::vector<std::string> text_values(const std::filesystem::path& file);
    // The text stored under LABEL_QRV on a layer of a saved drawing, or
    // "<none>" when the layer or the text is missing.
    static std::string stored_text(const std::filesystem::path& file, const std::string& layer);
    // Value text of the first group with the code, or "".
    static std::string value(const dxf::GroupList& groups, int code);

private:
    std::filesystem::path dir_;
};

}  // namespace qrv::e2e
