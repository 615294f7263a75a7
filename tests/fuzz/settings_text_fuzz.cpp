// libFuzzer target: the label settings a drawing carries, as the module
// reads them and labels with them.
//
// Line 1 is the text of the marker layer (the name of the label layer),
// line 2 the settings text on that layer; any further lines are changes
// made in the settings dialog before its OK.  Then every object is
// selected and labelled, as `qrv label` does.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "dxf/drawing.h"
#include "settings/settings_storage.h"
#include "tests/fuzz/fuzz_host.h"

namespace {

void add_layer(qrv::dxf::Drawing& drawing, const std::string& name, const std::string& text) {
    drawing.append_table_record("LAYER", {{0, "LAYER"}, {2, name}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
                                          {1001, kSettingsApp}, {1000, text}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines = qrv::fuzz::lines_of({reinterpret_cast<const char*>(data), size});
    if (lines.size() < 2) return 0;
    qrv::fuzz::FuzzHost host;
    qrv::dxf::Drawing& drawing = host.session().drawing();
    try {
        drawing.append_table_record("APPID", {{0, "APPID"}, {2, kSettingsApp}, {70, "0"}});
        add_layer(drawing, kMarkerLayer, lines[0]);
        if (!lines[0].empty()) add_layer(drawing, lines[0], lines[1]);
    } catch (const std::invalid_argument&) {
        return 0;  // texts no drawing file can hold
    }
    std::vector<std::string> answers(lines.begin() + 2, lines.end());
    answers.insert(answers.end(), {"", "ALL", ""});
    host.answers(std::move(answers));
    host.session().run_command_line("(c_selqrv \"Auto\")");
    return 0;
}
