// The dialog files shipped with the module: the names, keys and kinds of
// tile that the dialog code binds to.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/dialog/dcl_model.h"
#include "host/dialog/dcl_resolver.h"

namespace {

// Loads each listed dialog file and compares what it defines with a table of expected keys and
// tile kinds. collect_keys walks the dialog's tile tree into a map from key to tile, the test
// reduces that map to key and kind, and the result has to equal the contract, so a tile missing
// from the file and a tile nobody listed both fail. The map holds pointers into the loaded file,
// which therefore has to outlive it.
void collect_keys(const qrv::DclTile &tile, std::map<std::string, const qrv::DclTile *> &keys) {
    if (tile.has("key")) {
        EXPECT_TRUE(keys.emplace(tile.text("key"), &tile).second) << "key " << tile.text("key") << " twice";
    }
    for (const qrv::DclTile &child : tile.children) {
        collect_keys(child, keys);
    }
}

struct DialogContract {
    const char *file;
    const char *dialog;
    std::map<std::string, std::string> kinds;  // every key and its kind, nothing else
};

const std::map<std::string, std::string> kSharedTiles = {
    {"t_scale", "edit_box"},   {"t_txt_h", "edit_box"},   {"t_txtwidth", "edit_box"}, {"t_layer", "edit_box"},
    {"t_spacing", "edit_box"}, {"t_decimal", "edit_box"}, {"s_unit", "popup_list"},   {"yes", "button"},
    {"cancel", "button"},
};

std::map<std::string, std::string> with_shared(std::map<std::string, std::string> own) {
    // insert keeps an entry that is already there, so a dialog's own kind for a key wins over the
    // shared one.
    own.insert(kSharedTiles.begin(), kSharedTiles.end());
    return own;
}

TEST(DclFiles, EachDialogHasExactlyTheTilesItsCodeBinds) {
    const DialogContract contracts[] = {
        {"label_qrv.dcl", "label_qrv_dlg",
         with_shared({{"round_tg", "toggle"},
                      {"auto_spc_tg", "toggle"},
                      {"t_auto_spc", "edit_box"},
                      {"table_tg", "toggle"},
                      {"s_layer", "edit_box"},
                      {"t_x", "edit_box"},
                      {"t_y", "edit_box"},
                      {"p_pickxy", "button"},
                      {"t_linenum", "edit_box"},
                      {"t_max", "edit_box"},
                      {"kord_tg", "toggle"}})},
        {"autolabel.dcl", "autolabel_dlg", with_shared({{"select_line_tg", "toggle"}})},
    };
    for (const DialogContract &contract : contracts) {
        SCOPED_TRACE(contract.file);
        const qrv::DclFile file = qrv::load_dcl_file(std::string(QRV_SOURCE_DIR) + "/dcl/" + contract.file);
        const qrv::DclTile *dialog = file.dialog(contract.dialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->text("label").empty());

        std::map<std::string, const qrv::DclTile *> keys;
        collect_keys(*dialog, keys);
        std::map<std::string, std::string> kinds;
        for (const auto &[key, tile] : keys) {
            kinds[key] = tile->kind;
            // Buttons are let off the label check, and the dialog's own label was checked before
            // the walk.
            if (tile->kind != "button" && tile->kind != "dialog") {
                EXPECT_FALSE(tile->text("label").empty()) << key << " has no label";
            }
        }
        EXPECT_EQ(kinds, contract.kinds);
        // The checks below use operator[], which would insert a null pointer for an absent key and
        // then dereference it, so both keys have to be there first.
        ASSERT_TRUE(keys.count("yes") && keys.count("cancel"));
        EXPECT_TRUE(keys["yes"]->flag("is_default"));
        EXPECT_FALSE(keys["yes"]->flag("is_cancel"));
        EXPECT_TRUE(keys["cancel"]->flag("is_cancel"));
    }
}

}  // namespace
