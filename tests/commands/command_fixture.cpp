/*
 * Reads back what a labelling command left in the drawing: label texts filtered by layer, and
 * single fields of the settings string kept in the layer record's extended data. The free
 * functions split a one-line label into its bearing and distance.
 */
#include "command_fixture.h"

#include "output/string_helpers.h"

namespace qrv::test {

std::vector<dxf::GroupList> CommandTest::texts_on(std::string_view layer) {
    std::vector<dxf::GroupList> found;
    for (auto& text : entities("TEXT"))
        if (str_equal_nocase(group(text, 8).c_str(), std::string(layer).c_str())) found.push_back(text);
    return found;
}

std::vector<std::string> CommandTest::text_values_on(std::string_view layer) {
    std::vector<std::string> values;
    for (const auto& text : texts_on(layer)) values.push_back(group(text, 1));
    return values;
}

std::string CommandTest::stored_field(int n, std::string_view layer) {
    auto record = drawing().find_table_record("LAYER", layer);
    if (!record) return "";
    std::string settings;
    bool in_app = false;
    for (const auto& g : drawing().groups(*record)) {
        // A 1001 group opens the data of one application, so the flag also drops again when
        // another application's section begins.
        if (g.code == 1001) in_app = g.value == "LABEL_QRV";
        if (in_app && g.code == 1000) {
            settings = g.value;
            break;
        }
    }
    // For n = 2 in "1000.000,2.500,1.000" the walk moves start from 0 to 9, and the text up to the
    // next comma is 2.500.
    std::size_t start = 0;
    for (int field = 1; field < n && start != std::string::npos; ++field) {
        start = settings.find(',', start);
        if (start != std::string::npos) ++start;
    }
    // Too few fields, or a start just past a trailing comma, both give "".
    if (start == std::string::npos || start >= settings.size()) return "";
    return settings.substr(start, settings.find(',', start) - start);
}

std::string bearing_of(const std::string& label) { return label.substr(0, label.find(' ')); }

std::string distance_of(const std::string& label) {
    auto blank = label.rfind(' ');
    return blank == std::string::npos ? label : label.substr(blank + 1);
}

}  // namespace qrv::test
