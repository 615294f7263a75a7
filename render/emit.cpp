/*
 * Turns a picture into SVG text: the head opens the svg element and a group that flips y, each
 * shape becomes one element inside that group, and the tail closes both. The three parts must
 * therefore be written in this order and with the same view, whose origin is subtracted from the
 * shapes' positions. Output gathers in a string; the document writer passes its file along, so
 * that large output leaves in pieces, while callers without one keep all the text.
 */
#include "render/emit.h"

#include <cmath>

#include "render/text_place.h"
#include "render/xml.h"

namespace qrv::render {
namespace {

// Visitor with one overload per shape type. It outlives the single shape: the colour is set before
// each visit and the path buffer is cleared by the overloads that use it.
class ShapeWriter {
public:
    ShapeWriter(XmlWriter& xml, const View& view) : xml_(xml), origin_(view.origin), places_(view.places) {}

    void operator()(const LineShape& line) {
        xml_.open("line");
        xml_.attribute("x1", line.from.x - origin_.x, places_);
        xml_.attribute("y1", line.from.y - origin_.y, places_);
        xml_.attribute("x2", line.to.x - origin_.x, places_);
        xml_.attribute("y2", line.to.y - origin_.y, places_);
        stroke();
    }

    void operator()(const PolylineShape& polyline) {
        path_.clear();
        // Needs at least one vertex, as does count - 1 below, which would wrap round at zero;
        // add_polyline lets none through with fewer than two.
        move_to(polyline.vertices.front().at);
        const std::size_t count = polyline.vertices.size();
        // A closed polyline has one segment more, from the last vertex to the first: with 4
        // vertices, i = 3 leads to vertex (3 + 1) % 4 = 0.
        const std::size_t segments = polyline.closed ? count : count - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const PolylineVertex& from = polyline.vertices[i];
            const Point2 to = polyline.vertices[(i + 1) % count].at;
            // The same threshold as in add_polyline, so that the extents and the drawn path agree
            // on which segments are arcs.
            if (std::fabs(from.bulge) > kStraightBulge) {
                const BulgeArc arc = bulge_arc(from.at, to, from.bulge);
                // The sign of the sweep gives the direction and its size the large-arc flag: -270
                // degrees is a large clockwise arc.
                arc_to(arc.radius, std::fabs(arc.sweep) > 180.0, arc.sweep > 0.0, to);
            } else {
                path_ += " L";
                point(to);
            }
        }
        // Z makes the ends meet in a line join instead of two separate caps.
        if (polyline.closed) path_ += " Z";
        write_path();
    }

    void operator()(const CircleShape& circle) {
        xml_.open("circle");
        xml_.attribute("cx", circle.centre.x - origin_.x, places_);
        xml_.attribute("cy", circle.centre.y - origin_.y, places_);
        xml_.attribute("r", circle.radius, places_);
        stroke();
    }

    void operator()(const ArcShape& arc) {
        auto at = [&](double angle) {
            return Point2{arc.centre.x + arc.radius * std::cos(radians(angle)),
                          arc.centre.y + arc.radius * std::sin(radians(angle))};
        };
        path_.clear();
        move_to(at(arc.start));
        if (arc.sweep >= 360.0) {
            // An SVG arc cannot end where it starts: a whole circle is two halves.
            arc_to(arc.radius, false, true, at(arc.start + 180.0));
            arc_to(arc.radius, false, true, at(arc.start));
        } else {
            arc_to(arc.radius, arc.sweep > 180.0, true, at(arc.start + arc.sweep));
        }
        write_path();
    }

    void operator()(const TextShape& text) {
        path_.clear();  // the transform, built in the same reused buffer
        // SVG applies the list from right to left: glyphs are scaled along their own axes, then
        // rotated, then moved into place.
        path_ += "translate(";
        append_number(path_, text.at.x - origin_.x, places_);
        path_ += ' ';
        append_number(path_, text.at.y - origin_.y, places_);
        path_ += ") rotate(";
        append_number(path_, text.rotation, kAnglePlaces);
        // The second -1 turns the glyphs upright again inside the flipped drawing.
        path_ += ") scale(";
        // A negative x scale mirrors the glyphs: a backward text of width factor 0.8 gets
        // "scale(-0.8 -1)".
        append_number(path_, text.backward ? -text.width_factor : text.width_factor, kAnglePlaces);
        path_ += text.upside_down ? " 1)" : " -1)";

        xml_.open("text");
        xml_.raw_attribute("transform", path_);
        xml_.attribute("font-size", text.height * kFontSizePerHeight, places_);
        if (text.baseline_drop != 0.0) xml_.attribute("y", text.baseline_drop, places_);
        if (text.anchor == TextAnchor::Middle) xml_.raw_attribute("text-anchor", "middle");
        if (text.anchor == TextAnchor::End) xml_.raw_attribute("text-anchor", "end");
        // With a fit length of 8 and a width factor of 0.8, textLength is 10, which the scale
        // above brings back to 8.
        if (text.fit_length > 0.0) {
            // Text lengths count before the width factor's stretch.
            xml_.attribute("textLength", text.fit_length / text.width_factor, places_);
            xml_.raw_attribute("lengthAdjust", "spacingAndGlyphs");
        }
        // The surrounding group sets fill to none for the outlines, so a text without its own fill
        // would be invisible.
        xml_.raw_attribute("fill", css_colour(colour_));
        xml_.text_content("text", text.text);
    }

    void set_colour(Rgb colour) { colour_ = colour; }

private:
    void stroke() {
        xml_.raw_attribute("stroke", css_colour(colour_));
        xml_.close_empty();
    }

    // Starts with a blank, so it can follow a command letter or another number directly.
    void point(Point2 p) {
        path_ += ' ';
        append_number(path_, p.x - origin_.x, places_);
        path_ += ' ';
        append_number(path_, p.y - origin_.y, places_);
    }

    void move_to(Point2 p) {
        path_ += 'M';
        point(p);
    }

    // Sweeping counter-clockwise in the drawing is SVG's positive direction
    // inside the flipped group.
    void arc_to(double radius, bool large, bool counter_clockwise, Point2 to) {
        path_ += " A ";
        append_number(path_, radius, places_);
        path_ += ' ';
        append_number(path_, radius, places_);
        // The first 0 is the ellipse's axis rotation, which makes no difference with two equal
        // radii; the large-arc flag follows.
        path_ += large ? " 0 1 " : " 0 0 ";
        path_ += counter_clockwise ? '1' : '0';
        point(to);
    }

    void write_path() {
        xml_.open("path");
        xml_.raw_attribute("d", path_);
        stroke();
    }

    XmlWriter& xml_;
    Point2 origin_;
    int places_;
    Rgb colour_ = 0;
    std::string path_;  // reused, so that a shape costs no allocation
};

void append_numbers(std::string& out, std::initializer_list<double> values, int places) {
    bool first = true;
    for (double value : values) {
        if (!first) out += ' ';
        append_number(out, value, places);
        first = false;
    }
}

}  // namespace

void write_svg_head(const View& view, std::string& out) {
    XmlWriter xml(out);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml.open("svg");
    xml.raw_attribute("xmlns", "http://www.w3.org/2000/svg");
    xml.raw_attribute("version", "1.1");
    xml.attribute("width", view.pixel_width, 0);
    xml.attribute("height", view.pixel_height, 0);
    std::string box;
    append_numbers(box, {view.x, view.y, view.width, view.height}, view.places);
    xml.raw_attribute("viewBox", box);
    xml.close_start();

    // The background lies outside the flipped group, so it takes the same box as viewBox, and it
    // comes first to be painted beneath the shapes.
    xml.open("rect");
    xml.attribute("x", view.x, view.places);
    xml.attribute("y", view.y, view.places);
    xml.attribute("width", view.width, view.places);
    xml.attribute("height", view.height, view.places);
    xml.raw_attribute("fill", "#ffffff");
    xml.close_empty();

    xml.open("g");
    std::string origin;
    // Adding this origin to a written position gives the drawing's coordinates back.
    append_numbers(origin, {view.origin.x, view.origin.y}, 0);
    xml.raw_attribute("data-origin", origin);
    xml.raw_attribute("transform", "scale(1 -1)");
    xml.raw_attribute("fill", "none");
    xml.attribute("stroke-width", view.pixel, view.places + 2);
    xml.raw_attribute("stroke-linecap", "round");
    xml.raw_attribute("stroke-linejoin", "round");
    xml.raw_attribute("font-family", "sans-serif");
    // Keeps runs of blanks inside texts, which SVG would otherwise collapse.
    xml.raw_attribute("xml:space", "preserve");
    xml.close_start();
}

void write_svg_shapes(const Picture& picture, const View& view, std::string& out, std::ostream* file) {
    constexpr std::size_t kPiece = 1 << 20;
    XmlWriter xml(out);
    ShapeWriter writer(xml, view);
    for (const Shape& shape : picture.shapes) {
        writer.set_colour(shape.colour);
        std::visit(writer, shape.geometry);
        // Checked after a whole shape, so a piece may exceed the megabyte by that shape's length;
        // whatever is left in the string at the end is the caller's to write.
        if (file != nullptr && out.size() >= kPiece) {
            file->write(out.data(), static_cast<std::streamsize>(out.size()));
            out.clear();
        }
    }
}

void write_svg_tail(std::string& out) {
    XmlWriter xml(out);
    xml.end("g");
    xml.end("svg");
}

void write_svg_document(const Picture& picture, const View& view, std::ostream& file) {
    std::string out;
    out.reserve((1 << 20) + 4096);
    write_svg_head(view, out);
    write_svg_shapes(picture, view, out, &file);
    write_svg_tail(out);
    // Writes what has gathered since the last full piece, together with the tail; a small picture
    // is written only here.
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
}

}  // namespace qrv::render
