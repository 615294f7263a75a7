// Reading back what a label text says, in every form the module writes, and
// the settings text split the way the module splits it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audit/labels.h"
#include "audit/settings.h"

namespace qrv::audit {
namespace {

TEST(LabelReading, EveryFormTheModuleWrites) {
    struct Case {
        const char* text;
        const char* bearing;
        const char* distance;
        bool distance_first;
        bool readable;
    };
    const std::vector<Case> cases{
        {"45%%d30'50\" 100.000", "45%%d30'50\"", "100.000", false, true},
        {"100.000 45%%d30'50\"", "45%%d30'50\"", "100.000", true, true},
        // spread along the segment: blanks after each symbol
        {"45%%d   30'   50\"   100.000", "45%%d30'50\"", "100.000", false, true},
        {"45%%d    30'    50\"", "45%%d30'50\"", "", false, true},
        {"359%%D05'00\"", "359%%D05'00\"", "", false, true},
        {"12.5", "", "12.5", false, true},
        {"-0.250", "", "-0.250", false, true},
        // not a label of the module
        {"LOT 5", "", "", false, false},
        {"45%%d30'", "", "", false, false},
        {"%%d30'50\"", "", "", false, false},
        {"45%%d30'50\" 100.000 m", "45%%d30'50\"", "", false, false},
        {"1.0 45%%d30'50\" 2.0", "45%%d30'50\"", "", false, false},
    };
    for (const Case& c : cases) {
        const LabelReading r = read_label_text(c.text);
        EXPECT_EQ(r.readable, c.readable) << c.text;
        if (!c.readable) continue;
        EXPECT_EQ(r.bearing, c.bearing) << c.text;
        EXPECT_EQ(r.distance, c.distance) << c.text;
        EXPECT_EQ(r.distance_first, c.distance_first) << c.text;
    }
}

TEST(LabelReading, CodesCountOnceInTheDrawnLength) {
    EXPECT_EQ(drawn_length("45%%d30'50\""), 9u);
    EXPECT_EQ(drawn_length("100%"), 4u);
}

TEST(StoredSettings, FieldsPastTheLastReadAsTheLast) {
    StoredSettings settings;
    settings.text = "500.000,2.000,1.000,LINK,1.000,";
    EXPECT_EQ(settings.field(4), "LINK");
    EXPECT_EQ(settings.field(9), "");
    // plotted millimetres at 1:500
    EXPECT_DOUBLE_EQ(settings.text_height(), 1.0);
    EXPECT_DOUBLE_EQ(settings.label_offset(), 1.0);
    EXPECT_EQ(settings_text_with("1,2,3", {{8, "0"}}), "1,2,3,3,3,3,3,0,3,3,3,3,3,3,3,");
}

}  // namespace
}  // namespace qrv::audit
