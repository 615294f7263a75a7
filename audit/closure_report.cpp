/*
 * Turns lot closures into text: one line per lot, a one-line summary and a JSON document. All
 * numbers with decimals go through one formatter, and the line and the summary share the same
 * wording of the precision, while the JSON keeps more decimals and the raw pass flag. Nothing is
 * judged again here; passing is taken from the closure as computed.
 */
#include "audit/closure_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audit/report.h"

namespace qrv::audit {

namespace {

std::string fixed(double value, int places) {
    // Values that would round to zero become plain zero first: with 4 places the limit is 0.00005,
    // so -0.00003 prints as 0.0000.
    if (std::abs(value) < 0.5 * std::pow(10.0, -places)) value = 0.0;  // no "-0.000"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

}  // namespace

std::string precision_text(const LotClosure& lot) {
    // Rounded down, so the text never overstates the closure: 9999.8 prints as 1:9999, where
    // rounding would show 1:10000 for a lot short of that.
    return lot.precision ? "1:" + fixed(std::floor(*lot.precision), 0) : "exact";
}

std::string closure_line(const LotClosure& lot) {
    std::string line = "lot " + lot.entity + ": " + std::to_string(lot.sides) + " sides, " +
                       std::to_string(lot.from_labels) + " from labels";
    // The geometry and stale counts are written only when they are not zero, so a line without
    // them means every side came from a label.
    if (lot.from_labels < lot.sides) line += ", " + std::to_string(lot.sides - lot.from_labels) + " from the geometry";
    if (lot.stale) line += ", " + std::to_string(lot.stale) + " from stale labels";
    line += "; departures " + fixed(lot.departures, 4) + ", latitudes " + fixed(lot.latitudes, 4) + "; misclosure " +
            fixed(lot.misclosure, 4) + " bearing " + fixed(lot.misclosure_bearing, 4) + "; perimeter " +
            fixed(lot.perimeter, 3) + "; " + precision_text(lot) + "; area " + fixed(lot.area_labels, 3) +
            " from labels, " + fixed(lot.area_drawing, 3) + " drawn; " + (lot.passes ? "passes" : "FAILS");
    return line;
}

std::string closure_summary(const std::vector<LotClosure>& lots) {
    const auto passed =
        std::size_t(std::count_if(lots.begin(), lots.end(), [](const LotClosure& l) { return l.passes; }));
    const LotClosure* worst = nullptr;
    for (const LotClosure& lot : lots) {
        // The smallest N is the worst, and a lot with a number displaces an exact one: exact,
        // 12000, 9000 ends at 9000. On a tie the earlier lot stays.
        if (lot.precision && (!worst || !worst->precision || *lot.precision < *worst->precision)) worst = &lot;
        // Reached with nothing chosen only when the first lot is exact; if all are exact, that lot
        // is the one named. An empty list leaves the pointer null and prints "none".
        if (!worst) worst = &lot;
    }
    return "closure: " + std::to_string(lots.size()) + " lots, " + std::to_string(passed) + " passed, " +
           std::to_string(lots.size() - passed) + " failed; worst precision " +
           (worst ? precision_text(*worst) + " (lot " + worst->entity + ")" : std::string("none"));
}

void write_closure_json(const std::filesystem::path& drawing, const ClosureRules& rules,
                        const std::vector<LotClosure>& lots, std::ostream& out) {
    out << "{\"drawing\": " << json_text(drawing.string()) << ", \"precision_required\": " << fixed(rules.precision, 3)
        << ", \"tolerance\": " << fixed(rules.tolerance, 6) << ", \"lots\": [";
    bool first = true;
    for (const LotClosure& lot : lots) {
        out << (first ? "\n" : ",\n") << "  {\"entity\": " << json_text(lot.entity) << ", \"sides\": " << lot.sides
            << ", \"sides_from_labels\": " << lot.from_labels << ", \"stale_sides\": " << lot.stale
            << ", \"perimeter\": " << fixed(lot.perimeter, 6) << ", \"misclosure\": " << fixed(lot.misclosure, 9)
            << ", \"misclosure_bearing\": " << fixed(lot.misclosure_bearing, 6)
            << ", \"precision\": " << (lot.precision ? fixed(*lot.precision, 1) : "null")
            << ", \"area_labels\": " << fixed(lot.area_labels, 6) << ", \"area_drawing\": " << fixed(lot.area_drawing, 6)
            << ", \"passes\": " << (lot.passes ? "true" : "false") << "}";
        first = false;
    }
    // Without lots the brackets close on the same line, as an empty array.
    out << (first ? "" : "\n") << "]}\n";
}

}  // namespace qrv::audit
