#include "audit/module_texts.h"

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "dxf/parallel.h"

namespace qrv::audit {

namespace {

// Settings fields of the spreading switch and of the line table switch.
constexpr int kSpreadField = 8;
constexpr int kTableField = 10;

// Each scratch drawing has a name of its own: the module reads the settings
// again (and asks its settings dialog again) only in a drawing whose name it
// has not just seen.
std::filesystem::path scratch_path() {
    static std::atomic<int> serial{0};
    return std::filesystem::temp_directory_path() / ("qrv-audit-scratch-" + std::to_string(++serial) + ".dwg");
}

dxf::GroupList layer_with_text(std::string_view name, std::string_view text) {
    return {{0, "LAYER"},       {2, std::string(name)},         {70, "0"},           {62, "7"},
            {6, "CONTINUOUS"}, {1001, std::string(kSettingsApp)}, {1000, std::string(text)}};
}

std::string module_messages(const Session& session, std::size_t alerts_before) {
    std::string messages;
    for (std::size_t i = alerts_before; i < session.alerts().size(); ++i) messages += " " + session.alerts()[i];
    return messages;
}

}  // namespace

ScratchLabelling::ScratchLabelling(const StoredSettings& stored) : scratch_(dxf::Drawing::make_new(scratch_path())) {
    if (!stored.stored) return;  // the module's defaults spread nothing and keep no table
    scratch_->append_table_record("APPID", {{0, "APPID"}, {2, std::string(kSettingsApp)}, {70, "0"}});
    scratch_->append_table_record("LAYER", layer_with_text(kMarkerLayer, stored.label_layer));
    const std::string text = settings_text_with(stored.text, {{kSpreadField, "0"}, {kTableField, "0"}});
    scratch_->append_table_record("LAYER", layer_with_text(stored.label_layer, text));
}

void ScratchLabelling::add(const Path& path) {
    // Views of the path's own texts: a copy of every polyline of the drawing
    // is made, and copying their texts once more cost as much as labelling.
    const std::size_t count = path.vertices.size() + (path.closing ? 1 : 0);
    const std::string vertices = std::to_string(count);
    std::vector<dxf::GroupView>& groups = views_;
    groups.assign({{0, "LWPOLYLINE"}, {8, "0"}, {90, vertices}, {70, "0"}});
    const auto add_vertex = [&groups](const Vertex& vertex) {
        groups.push_back({10, vertex.x_text});
        groups.push_back({20, vertex.y_text});
    };
    for (const Vertex& vertex : path.vertices) add_vertex(vertex);
    if (path.closing) add_vertex(path.vertices.front());
    segments_ += count - 1;
    scratch_->append_entity_view(groups);
}

ModuleTexts ScratchLabelling::run(Session& session) {
    if (!scratch_) throw std::logic_error("the scratch drawing was labelled already");
    const std::size_t home = session.current_index();
    const std::optional<dxf::RecordId> last_copy = scratch_->last_entity();
    dxf::Drawing& scratch = *scratch_;
    const std::size_t index = session.open_drawing(std::move(scratch_));
    const std::size_t alerts_before = session.alerts().size();

    // The settings dialog (shown on the first run in a drawing) is answered
    // with OK, then everything is selected.
    const std::vector<std::string> answers{"", "ALL", ""};
    session.set_answers(answers_from_list(answers, "audit"));
    session.run_command_line("(c_selqrv \"BD/\")");
    if (session.failed()) throw std::runtime_error("labelling the copies failed: " + session.failure());
    if (session.answer_line() < static_cast<long>(answers.size()))
        throw std::runtime_error("the module stopped before it labelled the copies:" +
                                 module_messages(session, alerts_before));

    std::vector<dxf::RecordId> made;
    made.reserve(segments_);
    for (auto id = last_copy ? scratch.next_entity(*last_copy) : scratch.first_entity(); id;
         id = scratch.next_entity(*id))
        made.push_back(*id);
    ModuleTexts texts;
    texts.segments.resize(made.size());
    std::vector<char> is_text(made.size(), 0);
    // Read on several threads below: the texts the module made are spelt
    // first, as reading one would spell them while another thread reads.
    scratch.settle();
    dxf::in_chunks(made.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k) {
            if (scratch.type(made[k]) != "TEXT") continue;
            for (const dxf::Group& group : scratch.groups(made[k])) {
                if (group.code != 1) continue;
                const std::size_t blank = group.value.find(' ');
                SegmentTexts& segment = texts.segments[k];
                segment.bearing = group.value.substr(0, blank);
                if (blank != std::string::npos) segment.distance = group.value.substr(blank + 1);
                is_text[k] = 1;
                break;
            }
        }
    });
    std::size_t kept = 0;
    for (std::size_t k = 0; k < made.size(); ++k) {
        if (!is_text[k]) continue;
        if (kept != k) texts.segments[kept] = std::move(texts.segments[k]);
        ++kept;
    }
    texts.segments.resize(kept);
    texts.settings = read_stored_settings(scratch);
    session.close_drawing(index);
    if (session.has_drawing() && session.current_index() != home) session.make_current(home);
    if (texts.segments.size() != segments_)
        throw std::runtime_error("the module labelled " + std::to_string(texts.segments.size()) + " of " +
                                 std::to_string(segments_) + " segments:" + module_messages(session, alerts_before));
    return texts;
}

}  // namespace qrv::audit
