// command_fixture.h - a live host with the module, and what the labelling
// commands left in its drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/commands/entity_groups.h"
#include "tests/support/host_fixture.h"

namespace qrv::test {

class CommandTest : public HostFixture {
protected:
    // The TEXT entities on the layer, in database order.
    std::vector<dxf::GroupList> texts_on(std::string_view layer);
    // Their texts.
    std::vector<std::string> text_values_on(std::string_view layer);
    // The label texts, on the default label layer.
    std::vector<std::string> labels() { return text_values_on("Qrv"); }
    // Field n (from 1) of the settings text stored on the layer; "" when
    // the layer has none.
    std::string stored_field(int n, std::string_view layer = "Qrv");
    void add_entities(const std::vector<dxf::GroupList>& entities) {
        for (const auto& entity : entities) add_entity(entity);
    }
};

// The bearing of a one-line label (before its blank) and its distance (after the last blank).
std::string bearing_of(const std::string& label);
std::string distance_of(const std::string& label);

}  // namespace qrv::test
