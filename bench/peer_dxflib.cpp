// peer_dxflib IN.dxf OUT.dxf: the labelling job as a C++ programmer would
// write it with dxflib, the DXF library Debian packages.
//
// It reads the lines and lightweight polylines through dxflib's read
// callbacks, computes the same bearing and distance texts as `qrv label`
// with the default settings (the arithmetic of bench/peer_ezdxf.py, step for
// step), and writes the drawing again with DL_WriterA: the layers, the lines
// and polylines read, and the new middle-justified TEXT entities on the
// layer "Qrv".  dxflib writes a drawing of its own making, not the file it
// read: see the README for what that loses.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the whole input into a Reader, turns each stored segment into one or two Label records,
// and only then opens the output, so a failed read leaves the output file untouched. The bearing
// and distance code rounds through decimal text and parses it back, which makes the printed
// digits, not the raw doubles, decide where a label goes. Lines are labelled before polylines,
// each in reading order, and the labels are written after both.
constexpr double kSurveyPi = 3.1415926535;
constexpr double kTextHeight = 1.3;
constexpr double kTextWidth = 1.0;
constexpr double kSpacing = 0.5;
constexpr int kDecimals = 3;
constexpr bool kRoundTens = true;
const char* const kLayer = "Qrv";

// A plan position; heights are dropped. Bearings run clockwise from +y, in degrees.
struct Point {
    double x = 0, y = 0;
};

// ---- decimal text, as Python's Decimal.quantize with ROUND_HALF_UP ----

std::string fixed(double magnitude, int places) {
    // Has to hold the 1100 places that rtos may ask for as well as the digits before the point.
    std::vector<char> text(1200);
    const int n = std::snprintf(text.data(), text.size(), "%.*f", places, magnitude);
    return std::string(text.data(), std::size_t(n));
}

// Text of value with exactly `places` places, rounded half away from zero
// on the exact binary value.
std::string rtos(double value, int places) {
    // Six extra digits settle most roundings cheaply. Only a guard of exactly 500000 is ambiguous,
    // since snprintf may itself have rounded to it.
    constexpr int kGuard = 6;
    std::string text = fixed(std::fabs(value), places + kGuard);
    std::string guard = text.substr(text.size() - kGuard);
    if (guard == "500000") {
        // A tie at these places, or not: the whole expansion decides.
        text = fixed(std::fabs(value), 1100);
        guard = text.substr(text.size() - (1100 - places));
    }
    std::string kept = text.substr(0, text.size() - guard.size());
    // Half or more (a 5 and anything after it) goes away from zero.
    const bool up = guard[0] >= '5';
    // With places = 0 the cut leaves a trailing point, as in "12.", which must go before the
    // carry.
    if (!kept.empty() && kept.back() == '.') kept.pop_back();
    if (up) {
        // Adds one to the last kept digit and carries leftwards over nines, skipping the point:
        // 9.9996 at 3 places keeps 9.999, becomes 0.000, and gets its leading 1 below to read
        // 10.000.
        int i = int(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[std::size_t(i)] == '.') continue;
            if (kept[std::size_t(i)] == '9') {
                kept[std::size_t(i)] = '0';
                continue;
            }
            ++kept[std::size_t(i)];
            break;
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    // A value that rounds to zero loses its sign: -0.0004 at 3 places gives 0.000.
    const bool zero = kept.find_first_not_of("0.") == std::string::npos;
    return value < 0 && !zero ? "-" + kept : kept;
}

// ---- the survey arithmetic of the module ----

double seg_bearing(Point a, Point b) {
    // dx / dy, not dy / dx, measures the angle from +y. atan covers only half a turn, so segments
    // heading down get 180 added: dx = 1, dy = -1 gives -45 + 180 = 135. Coincident points give 0.
    const double dx = b.x - a.x, dy = b.y - a.y;
    double r;
    if (dy > 0 && dx > 0) r = std::atan(dx / dy) / kSurveyPi * 180 + 360;
    else if (dy < 0 && dx > 0) r = std::atan(dx / dy) / kSurveyPi * 180 + 180;
    else if (dy < 0 && dx < 0) r = std::atan(dx / dy) / kSurveyPi * 180 + 180;
    else if (dy == 0 && dx < 0) r = 270.0;
    else if (dy == 0 && dx > 0) r = 90.0;
    else if (dx == 0 && dy > 0) r = 0.0;
    else if (dx == 0 && dy < 0) r = 180.0;
    else if (dx == 0 && dy == 0) r = 0.0;
    else r = std::atan(dx / dy) / kSurveyPi * 180 + 360;
    // The first quadrant was given a full turn too many: 45 arrives here as 405.
    if (r >= 360) r -= 360;
    if (r < 0) r += 360;
    return r;
}

// The inverse of seg_bearing, with sine on x and cosine on y, so bearing 90 moves along +x. Both
// must use the same pi to cancel out.
Point polar_point(double bearing, double distance, Point origin) {
    const double rad = bearing / 180 * kSurveyPi;
    return {origin.x + distance * std::sin(rad), origin.y + distance * std::cos(rad)};
}

// Cuts without rounding; text with no point comes back whole, because find then returns npos.
std::string before_point(const std::string& text) { return text.substr(0, text.find('.')); }

// Degrees are unpadded; minutes and seconds have at least two digits.
struct Dms {
    std::string degrees, minutes, seconds;
};

// Splits a bearing by cutting degrees and minutes and rounding only the seconds. 123.4567 gives
// 123, then 27.402 minutes, then 24.12 seconds, which become 20: 123 27 20.
Dms format_dms(double bearing) {
    std::string w = rtos(bearing, 10);
    // A bearing just under a full turn can round up to 360 and must restart at 0.
    if (std::stod(w) == 360) {
        bearing = 0.0;
        w = rtos(bearing, 10);
    }
    const double b = std::stod(w);
    if (b == 0.0 || b == 90.0 || b == 180.0 || b == 270.0) return {std::to_string(int(b)), "00", "00"};
    std::string degrees = before_point(w);
    int d = std::stoi(degrees);
    const double m = (b - d) * 60;
    // Rounding to 10 places before the cut keeps a product like 29.99999999999 from losing a whole
    // minute.
    std::string minutes = before_point(rtos(m, 10));
    int mm = std::stoi(minutes);
    // m may lie a hair below the rounded-up mm, hence the absolute value.
    const double s = std::fabs(m - mm) * 60;
    std::string seconds = rtos(s, 0);
    int ss = std::stoi(seconds);
    if (kRoundTens) {
        // Nearest ten, halves up: 44 gives 40, 45 gives 50, and 55 or more becomes 60 for the
        // carry below.
        if (ss >= 55) {
            ss = 60;
        } else {
            char tens[16];
            std::snprintf(tens, sizeof tens, "%02d", (ss + 5) / 10 * 10);
            seconds = tens;
        }
    }
    // The carry can run all the way: 359 59 56 becomes 60 seconds, then 60 minutes, then 360
    // degrees, written as 0 00 00.
    if (ss >= 60) {
        seconds = "00";
        mm += 1;
        minutes = std::to_string(mm);
        if (mm >= 60) {
            minutes = "00";
            d += 1;
            degrees = d == 360 ? "0" : std::to_string(d);
        }
    }
    // Padding comes last because the carry writes minutes afresh without a leading zero.
    if (minutes.size() == 1) minutes = "0" + minutes;
    if (seconds.size() == 1) seconds = "0" + seconds;
    return {degrees, minutes, seconds};
}

// Bearing of the perpendicular that points up the page: 45 gives 315, 100 gives 10, 200 gives 290.
// A vertical segment has no upper side and takes 270, the left.
double upper_direction(double b4) {
    double u;
    if (b4 == 0) u = 270.0;
    else if (b4 == 90 || b4 == 270) u = 0.0;
    else if (b4 < 90) u = b4 + 270;
    else if (b4 < 180) u = b4 - 90;
    else if (b4 < 270) u = b4 + 90;
    else u = b4 - 270;
    return std::fmod(u, 360.0);
}

struct Label {
    std::string text;
    Point at;
    double rotation;  // degrees, as the entity keeps it
};

// Turns a bearing into a counter-clockwise angle from +x: 90 becomes 0, and 120 becomes -30, then
// 330.
void add_text(std::vector<Label>& labels, std::string text, Point at, double rotation) {
    double r = 90 - rotation;
    if (r < 0) r += 360;
    // The way to radians uses kSurveyPi and the way back M_PI, so the stored angle differs from r
    // by about 3 parts in 10^11.
    const double radians = r / 180 * kSurveyPi;
    labels.push_back({std::move(text), at, radians * (180.0 / M_PI)});
}

void label_segment(std::vector<Label>& labels, Point a, Point p2) {
    const double length = std::hypot(p2.x - a.x, p2.y - a.y);
    const std::string distance = rtos(length, kDecimals);
    const Dms dms = format_dms(seg_bearing(a, p2));
    const std::string bearing = dms.degrees + "%%d" + dms.minutes + "'" + dms.seconds + "\"";
    // b is the end point laid out again from the rounded bearing, so the text follows the bearing
    // it states and not the exact segment to p2.
    const Point b = polar_point(std::stoi(dms.degrees) + std::stoi(dms.minutes) / 60.0 + std::stoi(dms.seconds) / 3600.0,
                                length, a);

    // 1.3 * 30 / 1.6 = 24.375: from this length on, both values share one text.
    const double limit = ((kTextHeight * 30) / 1.6) * kTextWidth;
    // Four places let the exact comparisons here and in upper_direction hit the quarter turns
    // despite noise in the arithmetic.
    double b4 = std::stod(rtos(seg_bearing(a, b), 4));
    if (b4 == 360.0 || b4 == 180.0) b4 = 0.0;
    const double u = upper_direction(b4);
    // Half the text height plus the gap: 0.65 + 0.5 = 1.15 from the segment to the middle of the
    // text.
    const double offset = kTextHeight / 2 + kSpacing;
    const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    Point first = polar_point(u, offset, mid);
    Point second = polar_point(std::fmod(u + 180, 360.0), offset, mid);
    // Half a turn comes off so that text never stands upside down: 200 is written at 20.
    const double rotation = b4 > 180.00001 ? b4 - 180 : b4;
    // Puts the bearing text on the left of the direction of travel: at 200 the upper side is 290,
    // and the swap picks 110.
    if (b4 > 180) std::swap(first, second);
    if (length >= limit) {
        add_text(labels, bearing + " " + distance, first, rotation);
    } else {
        add_text(labels, bearing, first, rotation);
        add_text(labels, distance, second, rotation);
    }
}

// ---- reading ----

struct Layer {
    DL_LayerData data;
    DL_Attributes attributes;
};

struct Polyline {
    DL_PolylineData data{0, 0, 0, 0};
    DL_Attributes attributes;
    std::vector<DL_VertexData> vertices;
};

// Keeps layers, lines and polylines; the adapter's empty callbacks drop every other entity.
// Attributes are fetched inside each callback, while they still belong to the entity being
// reported.
class Reader : public DL_CreationAdapter {
public:
    std::vector<Layer> layers;
    std::vector<std::pair<DL_LineData, DL_Attributes>> lines;
    std::vector<Polyline> polylines;

    void addLayer(const DL_LayerData& data) override { layers.push_back({data, getAttributes()}); }
    void addLine(const DL_LineData& data) override { lines.emplace_back(data, getAttributes()); }
    void addPolyline(const DL_PolylineData& data) override {
        polylines.push_back({data, getAttributes(), {}});
        in_polyline_ = true;
    }
    void addVertex(const DL_VertexData& data) override {
        // A vertex belongs to the polyline added last; the flag also keeps back() from being
        // called on an empty list.
        if (in_polyline_) polylines.back().vertices.push_back(data);
    }
    void endSequence() override { in_polyline_ = false; }
    void endEntity() override {}

private:
    bool in_polyline_ = false;
};

// ---- writing ----

void write_drawing(const char* path, const Reader& in, const std::vector<Label>& labels) {
    DL_Dxf dxf;
    // The caller owns the writer that out() returns, and gets null when the file cannot be opened.
    std::unique_ptr<DL_WriterA> dw(dxf.out(path, DL_Codes::AC1015));
    if (!dw) throw std::runtime_error(std::string("cannot write ") + path);
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionTables();
    dxf.writeVPort(*dw);
    // The count announces the entries that follow, so it must change along with the writeLinetype
    // calls.
    dw->tableLinetypes(3);
    dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw->tableEnd();
    // An input that already has the label layer keeps its own definition; a second entry would
    // duplicate the name in the table.
    bool has_label_layer = false;
    for (const Layer& layer : in.layers) has_label_layer = has_label_layer || layer.data.name == kLayer;
    dw->tableLayers(int(in.layers.size()) + (has_label_layer ? 0 : 1));
    for (const Layer& layer : in.layers) dxf.writeLayer(*dw, layer.data, layer.attributes);
    if (!has_label_layer) {
        dxf.writeLayer(*dw, DL_LayerData(kLayer, 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
    }
    dw->tableEnd();
    dw->tableStyle(1);
    dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw->tableEnd();
    dxf.writeView(*dw);
    dxf.writeUcs(*dw);
    dw->tableAppid(1);
    dxf.writeAppid(*dw, "ACAD");
    dw->tableEnd();
    dxf.writeDimStyle(*dw, 2.5, 0.625, 0.625, 0.625, 2.5);
    // The block record table stays open after this call, so it needs the tableEnd below, unlike
    // the dimension styles.
    dxf.writeBlockRecord(*dw);
    dw->tableEnd();
    dw->sectionEnd();
    dw->sectionBlocks();
    dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Model_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Paper_Space");
    dw->sectionEnd();
    dw->sectionEntities();
    for (const auto& [line, attributes] : in.lines) dxf.writeLine(*dw, line, attributes);
    for (const Polyline& polyline : in.polylines) {
        dxf.writePolyline(*dw, polyline.data, polyline.attributes);
        for (const DL_VertexData& vertex : polyline.vertices) dxf.writeVertex(*dw, vertex);
        dxf.writePolylineEnd(*dw);
    }
    // Colour 256 means by layer, so the labels follow the layer's colour.
    const DL_Attributes on_layer(kLayer, 256, 0, "BYLAYER", 1.0);
    for (const Label& label : labels) {
        // Middle (72 = 4): the alignment point is the one that counts.
        dxf.writeText(*dw,
                      DL_TextData(label.at.x, label.at.y, 0.0, label.at.x, label.at.y, 0.0, kTextHeight, kTextWidth, 0,
                                  4, 0, label.text, "Standard", label.rotation * M_PI / 180.0),
                      on_layer);
    }
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: peer_dxflib IN.dxf OUT.dxf\n");
        return 2;
    }
    // Failed number conversions in the label arithmetic end here too, as does an output that
    // cannot be opened.
    try {
        Reader in;
        DL_Dxf dxf;
        if (!dxf.in(argv[1], &in)) {
            std::fprintf(stderr, "%s: cannot read\n", argv[1]);
            return 1;
        }
        std::vector<Label> labels;
        for (const auto& [line, attributes] : in.lines) label_segment(labels, {line.x1, line.y1}, {line.x2, line.y2});
        for (const Polyline& polyline : in.polylines) {
            // Starting at 1 pairs each vertex with the one before it; fewer than two vertices give
            // no label.
            for (std::size_t i = 1; i < polyline.vertices.size(); ++i) {
                const DL_VertexData& p = polyline.vertices[i - 1];
                const DL_VertexData& q = polyline.vertices[i];
                label_segment(labels, {p.x, p.y}, {q.x, q.y});
            }
        }
        write_drawing(argv[2], in, labels);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
