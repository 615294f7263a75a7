// The settings a drawing stores, through qrv: what is read from a drawing,
// what the dialogs take, and that labels always carry their distance.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace qrv::e2e {
namespace {

using qrv::test::line_groups;
using Strings = std::vector<std::string>;

class Settings : public QrvTest {
protected:
    // Layer and text of every TEXT of a saved drawing.
    static Strings layers_and_texts(const std::filesystem::path& file) {
        Strings found;
        for (const auto& text : texts_in(file)) found.push_back(value(text, 8) + ": " + value(text, 1));
        return found;
    }

    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

const char* const kDefaults = "1000.000,1.300,1.000,METER,0.500,3,1,0,1.983,0,0.000,0.000,1,9,0,";

// Chosen as the label layer, the marker layer would get the settings text
// and then the marker's own text over it (the next run read text height 0).
TEST_F(Settings, BothDialogsRefuseTheMarkerLayerAsLabelLayer) {
    drawing_with("plan.dxf", {line_groups(10, -5, 10, 5), line_groups(25, -5, 25, 5)});
    script("both.scr", {"(c_selqrv \"Auto\")", "t_layer=Velmora_temp", "yes", "ALL", "",  //
                        "(c_autodist)", "t_layer=velmora_TEMP", "yes", "0,0", "100,0", "50,10", "ALL", ""});
    const auto run = run_qrv({"run", "plan.dxf", "both.scr", "-o", "out.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_EQ(count(run.out, "keeps the settings marker and cannot be the label layer"), 2u) << run.out;

    const auto out = dir() / "out.dxf";
    EXPECT_EQ(layers_and_texts(out), (Strings{"Qrv: 0%%d00'00\"", "Qrv: 10.000", "Qrv: 0%%d00'00\"", "Qrv: 10.000",
                                              "Qrv: 15.000"}));
    EXPECT_EQ(stored_text(out, "Velmora_temp"), "Qrv");
    EXPECT_EQ(stored_text(out, "Qrv"), kDefaults);
}

// One shared settings record, several open drawings: a command that last
// ran in A must not label A with what was read from B since, nor store it
// there.
TEST_F(Settings, EachDrawingIsLabelledWithItsOwnSettings) {
    drawing_with_settings("A.dxf", {line_groups(0, 0, 0, 100)}, "A_labels", "A_labels",
                          "1000.000,2.000,1.000,METER,0.500,3,1,0,1.983,1,0.000,0.000,1,9,0,");
    drawing_with_settings("B.dxf", {}, "B_labels", "B_labels",
                          "1000.000,5.000,1.000,METER,0.500,1,1,0,1.983,1,50.000,50.000,7,9,0,");
    script("ab.scr", {"(c_selqrv \"Auto\")", "yes", "ALL", "",                   // A, first run: the dialog
                      "OPEN B.dxf", "(c_pickqrv \"Auto\")", "yes", "0,0", "0,100", "x",  // B, its own settings
                      "OPEN A.dxf", "(c_selqrv \"Auto\")", "ALL", ""});          // A again: no dialog
    const auto run = run_qrv({"run", "A.dxf", "ab.scr", "-o", "out.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;

    const auto out = dir() / "out.dxf";
    const auto texts = texts_in(out);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(value(texts[0], 8), "A_labels");
    EXPECT_EQ(value(texts[0], 1), "0%%d00'00\" 100.000");
    EXPECT_EQ(std::stod(value(texts[0], 40)), 2.0);
    EXPECT_EQ(stored_text(out, "Velmora_temp"), "A_labels");
    EXPECT_EQ(stored_text(out, "A_labels"), "1000.000,2.000,1.000,METER,0.500,3,1,0,1.983,1,0.000,0.000,1,9,0,");
    EXPECT_EQ(stored_text(out, "B_labels"), "<none>");
}

// A marker that names no label layer, or one that no typed name could be,
// counts as one that names none: the labels go to Qrv (never layer 0 or a
// layer with a name other readers call invalid), and the settings are
// stored there.
TEST_F(Settings, AMarkerWithoutAUsableLayerNameMeansTheDefaultLabelLayer) {
    const struct {
        const char* name;
        std::optional<std::string> marker;
        const char* message;
    } cases[] = {
        {"empty", "", "The settings marker names no label layer: Qrv is used."},
        {"missing", std::nullopt, "The settings marker names no label layer: Qrv is used."},
        {"invalid", "a<b>*?", "The settings marker names \"a<b>*?\", which is no valid label layer: Qrv is used."},
        {"the marker itself", "Velmora_temp", "which is no valid label layer: Qrv is used."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawing_with_settings("plan.dxf", {line_groups(0, 0, 0, 100)}, c.marker, "", "");
        const auto run = run_qrv({"label", "plan.dxf", "-o", "out.dxf"}, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Failed save cfg"), std::string::npos) << run.out;

        const auto out = dir() / "out.dxf";
        EXPECT_EQ(layers_and_texts(out), (Strings{"Qrv: 0%%d00'00\" 100.000"}));
        EXPECT_EQ(stored_text(out, "Velmora_temp"), "Qrv");
        EXPECT_EQ(stored_text(out, "Qrv"), kDefaults);
        if (c.marker && !c.marker->empty()) {
            EXPECT_EQ(dxf::Drawing::read(out)->find_table_record("LAYER", *c.marker).has_value(),
                      *c.marker == "Velmora_temp");
        }
    }
}

// Switches stored as 7, -3, 5 and 2 are on, for the dialog, the engine and
// what is stored again: the short line goes to the line table with its
// coordinates.
TEST_F(Settings, AnyStoredNonZeroSwitchIsOnAndIsStoredAsOne) {
    drawing_with_settings("plan.dxf", {line_groups(0, 0, 0, 5)}, "Qrv", "Qrv",
                          "1000.000,1.300,1.000,METER,0.500,3,7,-3,1.983,5,100.000,200.000,1,9,2,");
    const auto run = run_qrv({"label", "plan.dxf", "-o", "out.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;

    const auto out = dir() / "out.dxf";
    EXPECT_EQ(layers_and_texts(out), (Strings{"table: 1", "table: 1", "table: 0%%d00'00\"", "table: 5.000",
                                              "table: 5.000", "table: 0.000"}));
    EXPECT_EQ(stored_text(out, "Qrv"), "1000.000,1.300,1.000,METER,0.500,3,1,1,1.983,1,100.000,197.400,2,9,1,");
}

// Decimals outside 0 to 16 cannot be written: the dialogs refuse them, a
// drawing's stored ones give way to the default, and a distance that still
// cannot be written (a length of 1e55 in a 49-character distance) gives no
// label at all rather than a bearing alone or a cut number.
TEST_F(Settings, NoLabelIsEverWrittenWithoutItsDistance) {
    {
        SCOPED_TRACE("typed into the label settings dialog");
        drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
        const auto run = run_qrv({"label", "plan.dxf", "-o", "out.dxf", "--tile", "t_decimal=17"}, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
        EXPECT_NE(run.out.find("Decimal places of distances: a whole number from 0 to 16."), std::string::npos)
            << run.out;
        EXPECT_EQ(text_values(dir() / "out.dxf"), (Strings{"0%%d00'00\" 100.000"}));
    }
    {
        SCOPED_TRACE("typed into the auto-distance dialog");
        drawing_with("plan.dxf", {line_groups(10, -5, 10, 5), line_groups(25, -5, 25, 5)});
        script("dist.scr", {"(c_autodist)", "t_decimal=-2", "yes", "0,0", "100,0", "50,10", "ALL", ""});
        const auto run = run_qrv({"run", "plan.dxf", "dist.scr", "-o", "out.dxf"}, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
        EXPECT_NE(run.out.find("Decimal places of distances: a whole number from 0 to 16."), std::string::npos)
            << run.out;
        EXPECT_EQ(text_values(dir() / "out.dxf"), (Strings{"15.000"}));
    }
    {
        SCOPED_TRACE("stored in the drawing");
        drawing_with_settings("plan.dxf", {line_groups(0, 0, 0, 100)}, "Qrv", "Qrv",
                              "1000.000,1.300,1.000,METER,0.500,17,1,0,1.983,0,0.000,0.000,1,9,0,");
        const auto run = run_qrv({"label", "plan.dxf", "-o", "out.dxf"}, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
        EXPECT_NE(run.out.find("The stored decimal places (17) are outside 0 to 16: 3 are used."), std::string::npos)
            << run.out;
        EXPECT_EQ(text_values(dir() / "out.dxf"), (Strings{"0%%d00'00\" 100.000"}));
        EXPECT_EQ(stored_text(dir() / "out.dxf", "Qrv"), kDefaults);
    }
    {
        SCOPED_TRACE("a length too long to write");
        drawing_with("plan.dxf", {line_groups(0, 0, 0, 1e55), line_groups(5, 0, 5, 100), line_groups(1e70, -5, 1e70, 5),
                                  line_groups(10, -5, 10, 5)});
        script("both.scr", {"(c_selqrv \"Auto\")", "yes", "ALL", "",  //
                            "(c_autodist)", "yes", "0,0", "100,0", "50,10", "ALL", ""});
        const auto run = run_qrv({"run", "plan.dxf", "both.scr", "-o", "out.dxf"}, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
        EXPECT_NE(run.out.find("Segment of length 1e+55 not labelled: its distance cannot be written with 3 decimals."),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("Distance 1e+70 not written"), std::string::npos) << run.out;
        // Labels for every line but the long one; along the reference line
        // the crossings at 0, 5, 10 and 1e70 give 5, 5 and no third distance.
        EXPECT_EQ(text_values(dir() / "out.dxf"),
                  (Strings{"0%%d00'00\" 100.000", "0%%d00'00\"", "10.000", "0%%d00'00\"", "10.000", "5.000", "5.000"}));
    }
}

// A stored text is never read cut: one longer than any settings text ever
// written (here 300 characters) is refused whole, with a message.
TEST_F(Settings, ASettingsTextLongerThanAnyWrittenIsNotReadCut) {
    std::string text = "1000.000,2.000,1.000,FEET,0.500,2,1,0,1.983,0,0.000,0.000,1,9,1,";
    text.insert(0, 300 - text.size(), ' ');
    drawing_with_settings("plan.dxf", {line_groups(0, 0, 0, 100)}, "Qrv", "Qrv", text);
    const auto run = run_qrv({"label", "plan.dxf", "-o", "out.dxf"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("The settings text on layer Qrv is longer than 254 characters and is not read: defaults "
                           "are used."),
              std::string::npos)
        << run.out;
    const auto out = dir() / "out.dxf";
    const auto texts = texts_in(out);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(value(texts[0], 1), "0%%d00'00\" 100.000");
    EXPECT_EQ(std::stod(value(texts[0], 40)), 1.3);
    EXPECT_EQ(stored_text(out, "Qrv"), kDefaults);
}

}  // namespace
}  // namespace qrv::e2e
