#include "dxf/defaults.h"

namespace qrv::dxf {

namespace {

struct DefaultRecord {
    const char* table;
    const char* name;
    GroupList groups;
};

// In the order of their tables, so that a table made for one of them stands
// where readers expect it; the layer's linetype comes before the layer.
const DefaultRecord kDefaults[] = {
    {"LTYPE", "Continuous",
     {{0, "LTYPE"}, {2, "Continuous"}, {70, "0"}, {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0.0"}}},
    {"LAYER", "0", {{0, "LAYER"}, {2, "0"}, {70, "0"}, {62, "7"}, {6, "Continuous"}}},
    {"STYLE", "Standard",
     {{0, "STYLE"}, {2, "Standard"}, {70, "0"}, {40, "0.0"}, {41, "1.0"}, {50, "0.0"}, {71, "0"}, {42, "2.5"},
      {3, "txt"}, {4, ""}}},
    {"APPID", "ACAD", {{0, "APPID"}, {2, "ACAD"}, {70, "0"}}},
};

}  // namespace

void supply_defaults(Drawing& drawing) {
    try {
        for (const DefaultRecord& record : kDefaults)
            if (!drawing.find_table_record(record.table, record.name)) drawing.append_table_record(record.table, record.groups);
    } catch (const OutOfHandles&) {
        // A drawing whose handles are all taken still opens (and saves
        // unchanged); it is only what is added to it that must fail.
    }
}

}  // namespace qrv::dxf
