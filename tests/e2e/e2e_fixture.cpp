/*
 * Builds a test's input drawings in a folder of its own and turns saved drawings back into group
 * lists and strings to compare. SetUp sets dir_, which the drawing and script writers join with a
 * bare name; the static readers take a full path instead. The readers walk the saved file through
 * dxf::Drawing, and value() picks single groups out of what they return.
 */
#include "e2e_fixture.h"

#include <unistd.h>


namespace qrv::e2e {

std::string dxf_text(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view line : lines) {
        // Only the first blank splits, so a value may hold blanks itself. "0 SECTION" gives "  0"
        // and "SECTION"; a line without a blank gives its code and an empty value line, which
        // keeps the pairs in step.
        const auto blank = line.find(' ');
        std::string code(line.substr(0, blank));
        if (code.size() < 3) code.insert(0, 3 - code.size(), ' ');
        out += code + "\n";
        if (blank != std::string_view::npos) out += line.substr(blank + 1);
        out += "\n";
    }
    return out;
}

ProcessResult run_python(const std::string& script, const std::vector<std::string>& args,
                         const std::filesystem::path& dir) {
    // With -c, Python puts "-c" in sys.argv[0], so the first of args is sys.argv[1].
    std::vector<std::string> argv{"/usr/bin/python3", "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, dir);
}

void QrvTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // Parameterized tests have '/' in their names, which would split the folder name into nested
    // folders.
    for (char& c : name)
        if (c == '/') c = '-';
    dir_ = std::filesystem::temp_directory_path() / ("qrv-e2e-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

void QrvTest::TearDown() {
    // A failed test leaves its folder behind to be looked at.
    if (!HasFailure()) std::filesystem::remove_all(dir_);
}

std::filesystem::path QrvTest::drawing_with(const std::string& name, const std::vector<dxf::GroupList>& entities) {
    auto file = dir_ / name;
    auto drawing = dxf::Drawing::make_new(file);
    for (const auto& entity : entities) drawing->append_entity(entity);
    drawing->save(file);
    return file;
}

std::filesystem::path QrvTest::drawing_with_settings(const std::string& name, const std::vector<dxf::GroupList>& entities,
                                                     const std::optional<std::string>& marker, const std::string& layer,
                                                     const std::string& settings) {
    auto file = dir_ / name;
    auto drawing = dxf::Drawing::make_new(file);
    for (const auto& entity : entities) drawing->append_entity(entity);
    // Extended data may only name an application registered in APPID, so this record goes in
    // before the layers that use it.
    drawing->append_table_record("APPID", {{0, "APPID"}, {2, "LABEL_QRV"}, {70, "0"}});
    dxf::GroupList marker_layer{{0, "LAYER"}, {2, "Velmora_temp"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
                           {1001, "LABEL_QRV"}};
    // The 1000 string belongs to the 1001 name before it, so it must come last.
    if (marker) marker_layer.push_back({1000, *marker});
    drawing->append_table_record("LAYER", marker_layer);
    if (!layer.empty())
        drawing->append_table_record("LAYER", {{0, "LAYER"}, {2, layer}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
                                               {1001, "LABEL_QRV"}, {1000, settings}});
    drawing->save(file);
    return file;
}

std::string QrvTest::stored_text(const std::filesystem::path& file, const std::string& layer) {
    auto drawing = dxf::Drawing::read(file);
    const auto record = drawing->find_table_record("LAYER", layer);
    if (!record) return "<none>";
    bool ours = false;
    for (const auto& group : drawing->groups(*record)) {
        // Each 1001 starts another application's data, so the flag is set anew and strings under
        // other names are passed over.
        if (group.code == 1001) ours = group.value == "LABEL_QRV";
        if (ours && group.code == 1000) return group.value;
    }
    return "<none>";
}

std::filesystem::path QrvTest::script(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    auto file = dir_ / name;
    write_file(file, text);
    return file;
}

std::vector<dxf::GroupList> QrvTest::texts_in(const std::filesystem::path& file) {
    auto drawing = dxf::Drawing::read(file);
    std::vector<dxf::GroupList> texts;
    for (auto id = drawing->first_entity(); id; id = drawing->next_entity(*id))
        if (drawing->type(*id) == "TEXT") texts.push_back(drawing->groups(*id));
    return texts;
}

std::vector<std::string> QrvTest::text_values(const std::filesystem::path& file) {
    std::vector<std::string> values;
    // A TEXT without group 1 still adds "", so the indexes match those of texts_in.
    for (const auto& text : texts_in(file)) values.push_back(value(text, 1));
    return values;
}

std::string QrvTest::value(const dxf::GroupList& groups, int code) {
    for (const auto& group : groups)
        if (group.code == code) return group.value;
    return "";
}

}  // namespace qrv::e2e
