/*
 * Tests the use of a layer as a place to keep a text: the text is attached to the layer's record
 * as extended data under an application name. The parts are checked first, namely name validation,
 * making a layer, making it usable, and writing and reading the data. Then open_layer_store is
 * checked, which joins them and hands back either the stored text or the default. Attaching data
 * needs an existing layer and a registered application, so most tests set up both first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "output/layers.h"
#include "tests/output/text_fixture.h"

namespace qrv::test {
namespace {

const char* const kInvalidNameAlert =
    "Invalid characters in layer name.(R14)\nThe following characters are valid in layer names:\nA-Z\n0-9\n$-";

class Layers : public TextFixture {
protected:
    // The record's groups are read as floating-point numbers, so the flag and colour values are
    // turned back into integers here.
    int flags(const std::string& layer) { return static_cast<int>(number(layer_record(layer), 70)); }
    int colour(const std::string& layer) { return static_cast<int>(number(layer_record(layer), 62)); }

    // The members are fixed character arrays filled without a length check, so the texts given
    // here must fit them.
    LayerStore store(const char* layer, const char* app, const char* text) {
        LayerStore s{};
        std::strcpy(s.layer, layer);
        std::strcpy(s.app, app);
        std::strcpy(s.default_text, text);
        return s;
    }
};

// An empty name passes, and a byte outside ASCII does not. With the wildcard argument set, a
// closing star is accepted even after a blank, as in "A B*", but a star in the middle is still
// refused.
TEST_F(Layers, ValidateLayerNameAlphabet) {
    struct Case {
        const char* name;
        int wildcard;
        int valid;
    };
    const Case cases[] = {
        {"LABEL_1", 0, 1}, {"A-B", 0, 1}, {"$X", 0, 1},  {"Qrv", 0, 1},  {"", 0, 1},
        {"A B", 0, 0},     {"A.B", 0, 0}, {"A/B", 0, 0}, {"L\xe9", 0, 0}, {"AB*", 0, 0},
        {"AB*", 1, 1},     {"A B*", 1, 1}, {"A*B", 1, 0},
    };
    for (const Case& c : cases) {
        // Alerts pile up over the cases, so the count is compared before and after: one more for a
        // refused name, none for a valid one.
        const std::size_t before = alerts().size();
        EXPECT_EQ(validate_layer_name(c.name, c.wildcard), c.valid) << '"' << c.name << '"';
        if (c.valid) {
            EXPECT_EQ(alerts().size(), before) << '"' << c.name << '"';
        } else {
            ASSERT_EQ(alerts().size(), before + 1) << '"' << c.name << '"';
            EXPECT_EQ(alerts().back(), kInvalidNameAlert);
        }
    }
}

// Making a layer must not make it current, since new entities would then land on it. A colour
// above zero means that it is switched on.
TEST_F(Layers, MakeLayerLeavesTheCurrentLayer) {
    ASSERT_EQ(set_sysvar_text(drawing(), "CLAYER", "0"), RTNORM);
    make_layer("SURVEY");
    EXPECT_FALSE(layer_record("SURVEY").empty());
    EXPECT_EQ(sysvar_text(drawing(), "CLAYER"), "0");
    EXPECT_EQ(flags("SURVEY"), 0);
    EXPECT_GT(colour("SURVEY"), 0);
}

TEST_F(Layers, MakeLayerUsableThawsUnlocksAndTurnsOn) {
    struct Case {
        int flags;
        int colour;
        int flags_after;
        int colour_after;
    };
    const Case cases[] = {
        {1, 7, 0, 7},    // frozen
        {4, 3, 0, 3},    // locked
        {0, -5, 0, 5},   // off
        // Frozen and locked at once, or with other flag bits beside them:
        // every state bit that stops the layer being used is cleared.
        {5, -2, 0, 2},
        {65, 7, 64, 7},
        {0, 7, 0, 7},
    };
    make_layer("STORE");
    // The same layer is put into a new state for each case. In the case with flags 65, which is 64
    // + 1, just the frozen bit goes and 64 remains.
    for (const Case& c : cases) {
        set_layer_state("STORE", c.flags, c.colour);
        make_layer_usable("STORE");
        EXPECT_EQ(flags("STORE"), c.flags_after) << "flags " << c.flags << " colour " << c.colour;
        EXPECT_EQ(colour("STORE"), c.colour_after) << "flags " << c.flags << " colour " << c.colour;
    }
    // A layer that does not exist is passed over and must not be created on the way.
    make_layer_usable("NO_SUCH_LAYER");
    EXPECT_TRUE(layer_record("NO_SUCH_LAYER").empty());
}

TEST_F(Layers, XdataTextIsReplacedAndReadBack) {
    ASSERT_EQ(acdbRegApp("LABEL_QRV"), RTNORM);
    make_layer("Qrv");
    EXPECT_EQ(add_layer_xdata("Qrv", "LABEL_QRV", "first"), RTNORM);
    EXPECT_EQ(add_layer_xdata("Qrv", "LABEL_QRV", "second"), RTNORM);
    char text[255] = "";
    EXPECT_EQ(read_layer_xdata_text("LABEL_QRV", "Qrv", text, sizeof text), 1);
    EXPECT_STREQ(text, "second");
    // Group 1000 holds an xdata string. Counting them shows that the second write replaced the
    // first and did not add a string after it.
    int strings = 0;
    for (const dxf::Group& g : layer_record("Qrv")) strings += g.code == 1000;
    EXPECT_EQ(strings, 1);

    // Four bytes hold "sec" and the terminator. A shortened text still counts as found, so the
    // result stays 1.
    char small[4];
    EXPECT_EQ(read_layer_xdata_text("LABEL_QRV", "Qrv", small, sizeof small), 1);
    EXPECT_STREQ(small, "sec");
}

// The second write changes the same layer record, so it must carry the other application's data
// along while adding its own.
TEST_F(Layers, XdataOfOtherApplicationsStays) {
    ASSERT_EQ(acdbRegApp("LABEL_QRV"), RTNORM);
    ASSERT_EQ(acdbRegApp("OTHER_APP"), RTNORM);
    make_layer("Qrv");
    ASSERT_EQ(add_layer_xdata("Qrv", "OTHER_APP", "theirs"), RTNORM);
    ASSERT_EQ(add_layer_xdata("Qrv", "LABEL_QRV", "ours"), RTNORM);
    char text[255] = "";
    EXPECT_EQ(read_layer_xdata_text("OTHER_APP", "Qrv", text, sizeof text), 1);
    EXPECT_STREQ(text, "theirs");
    EXPECT_EQ(read_layer_xdata_text("LABEL_QRV", "Qrv", text, sizeof text), 1);
    EXPECT_STREQ(text, "ours");
}

// A missing layer is reported by status alone, while a refused attachment also prints a message.
// Failed reads return -1 and leave the caller's buffer as it was, so a default placed there
// beforehand survives.
TEST_F(Layers, XdataErrors) {
    EXPECT_EQ(add_layer_xdata("MISSING", "LABEL_QRV", "x"), RTERROR);
    EXPECT_EQ(output(), "");

    make_layer("Qrv");
    // The host refuses xdata of an application that is not registered.
    EXPECT_EQ(add_layer_xdata("Qrv", "UNREGISTERED", "x"), RTERROR);
    EXPECT_EQ(output(), "\nFailed adding xdata.");

    char text[16] = "untouched";
    EXPECT_EQ(read_layer_xdata_text("LABEL_QRV", "MISSING", text, sizeof text), -1);
    EXPECT_EQ(read_layer_xdata_text("LABEL_QRV", "Qrv", text, sizeof text), -1);
    EXPECT_STREQ(text, "untouched");
}

TEST_F(Layers, XdataWithoutAStringReadsAsNothing) {
    ASSERT_EQ(acdbRegApp("LABEL_QRV"), RTNORM);
    make_layer("Qrv");
    // The data is attached by hand here, because add_layer_xdata writes a string. This list holds
    // an integer (1070) under the application name (1001).
    ads_name layer;
    ASSERT_EQ(acdbTblObjName("LAYER", "Qrv", layer), RTNORM);
    resbuf* record = acdbEntGet(layer);
    resbuf* last = record;
    while (last->rbnext != nullptr) last = last->rbnext;
    // Once linked behind the last group, the new list is part of the record's chain, and the one
    // acutRelRb call below frees both.
    last->rbnext = acutBuildList(-3, 1001, "LABEL_QRV", 1070, 5, 0);
    ASSERT_EQ(acdbEntMod(record), RTNORM);
    acutRelRb(record);
    // Having data and having a text are separate questions: the application is found on the layer,
    // yet reading its text gives -1.
    EXPECT_EQ(has_app_xdata(layer, "LABEL_QRV"), 1);
    EXPECT_EQ(has_app_xdata(layer, "OTHER_APP"), 0);
    char text[16] = "untouched";
    EXPECT_EQ(read_layer_xdata_text("LABEL_QRV", "Qrv", text, sizeof text), -1);
    EXPECT_STREQ(text, "untouched");
}

// The first call registers the application, makes the layer and hands back the default text. The
// second finds stored data, so the default "Qrv" must not replace "SURVEY".
TEST_F(Layers, OpenLayerStoreOnANewDrawing) {
    char text[255] = "";
    ASSERT_EQ(open_layer_store(store("Velmora_temp", "LABEL_QRV", "Qrv"), text, sizeof text), RTNORM);
    EXPECT_STREQ(text, "Qrv");
    EXPECT_FALSE(layer_record("Velmora_temp").empty());
    EXPECT_EQ(output(), "");

    // Later uses hand back what was stored last; the application is known by now.
    ASSERT_EQ(add_layer_xdata("Velmora_temp", "LABEL_QRV", "SURVEY"), RTNORM);
    std::strcpy(text, "");
    ASSERT_EQ(open_layer_store(store("Velmora_temp", "LABEL_QRV", "Qrv"), text, sizeof text), RTNORM);
    EXPECT_STREQ(text, "SURVEY");
    EXPECT_EQ(output(), "\nLABEL_QRV already registered");
}

// The layer exists but is frozen, locked and off, and holds no text yet. Opening it must clear
// those states and also store the default on the layer, which the separate read at the end
// confirms.
TEST_F(Layers, OpenLayerStoreFillsAndFreesAnExistingLayer) {
    make_layer("Velmora_temp");
    set_layer_state("Velmora_temp", 5, -7);
    char text[255] = "";
    ASSERT_EQ(open_layer_store(store("Velmora_temp", "LABEL_QRV", "Qrv"), text, sizeof text), RTNORM);
    EXPECT_STREQ(text, "Qrv");
    EXPECT_EQ(flags("Velmora_temp"), 0);
    EXPECT_EQ(colour("Velmora_temp"), 7);
    char stored[255] = "";
    EXPECT_EQ(read_layer_xdata_text("LABEL_QRV", "Velmora_temp", stored, sizeof stored), 1);
    EXPECT_STREQ(stored, "Qrv");
}

// The layer command does not report a bad name as an error, so the failure has to be noticed from
// the layer itself. The caller's buffer is not written.
TEST_F(Layers, OpenLayerStoreFailsWhenTheLayerCannotBeMade) {
    char text[255] = "untouched";
    EXPECT_EQ(open_layer_store(store("BAD<NAME", "LABEL_QRV", "Qrv"), text, sizeof text), RTERROR);
    EXPECT_STREQ(text, "untouched");
}

}  // namespace
}  // namespace qrv::test
