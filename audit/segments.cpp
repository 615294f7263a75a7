/*
 * Reads lines and both sorts of polyline into paths of vertices, keeping each coordinate both as a
 * number and as the text it came from. The entity's type picks the reader; each reader pairs x and
 * y groups through VertexReader, and the polylines then settle whether a closing side exists. An
 * entity that yields fewer than two vertices ends up with none, which is how read_paths knows to
 * drop it.
 */
#include "audit/segments.h"

#include "dxf/parallel.h"
#include "render/groups.h"

namespace qrv::audit {

namespace {

// Ties each x group to the y group after it.
class VertexReader {
public:
    // A vertex is handed over only when its y arrives. A second x before that replaces the first,
    // and a y without an x is ignored. A coordinate that does not parse counts as 0 but keeps its
    // text.
    void take(const dxf::Group& group, std::vector<Vertex>& out) {
        if (group.code == x_code_) {
            pending_ = Vertex{};
            pending_.x_text = group.value;
            pending_.x = render::parse_number(group.value).value_or(0.0);
            have_x_ = true;
        } else if (group.code == x_code_ + 10 && have_x_) {
            pending_.y_text = group.value;
            pending_.y = render::parse_number(group.value).value_or(0.0);
            out.push_back(std::move(pending_));
            have_x_ = false;
        }
    }
    // Forgets a waiting x, which could otherwise pair with a y of the new code.
    void set_code(int x_code) { x_code_ = x_code, have_x_ = false; }
    // A bulge belongs to the vertex read last.
    static void take_bulge(const dxf::Group& group, std::vector<Vertex>& out) {
        if (group.code == 42 && !out.empty()) out.back().bulge = render::parse_number(group.value).value_or(0.0);
    }

private:
    int x_code_ = 10;
    Vertex pending_;
    bool have_x_ = false;
};

bool same_place(const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; }

// A square of four vertices with the flag set has a closing side. One of five whose last vertex
// lies exactly on the first is closed without it, since that side is already among its segments.
// Going out and back over three vertices does not make a lot, nor does the flag on two.
void note_closing(Path& path, bool closed) {
    const bool returns = path.vertices.size() >= 4 && same_place(path.vertices.front(), path.vertices.back());
    path.closing = closed && path.vertices.size() >= 3 && !returns;
    path.closed = path.closing || returns;
}

void read_lwpolyline(const dxf::GroupList& groups, Path& path) {
    VertexReader reader;
    int flags = 0;
    for (const dxf::Group& group : groups) {
        if (group.code == 70) flags = int(render::parse_number(group.value).value_or(0));
        else if (group.code == 42) VertexReader::take_bulge(group, path.vertices);
        else reader.take(group, path.vertices);
    }
    note_closing(path, flags & 1);
}

// Two passes put the start before the end whatever the order of the groups. A line lacking either
// end gives nothing.
void read_line(const dxf::GroupList& groups, Path& path) {
    VertexReader reader;
    for (const dxf::Group& group : groups) reader.take(group, path.vertices);
    reader.set_code(11);
    for (const dxf::Group& group : groups) reader.take(group, path.vertices);
    if (path.vertices.size() != 2) path.vertices.clear();
}

// Flags 0 on the first vertex: every vertex; 16: the spline-fitted ones
// (flags 8) after it; anything else gives nothing.
void read_polyline(const dxf::Drawing& drawing, dxf::RecordId header, Path& path) {
    const dxf::GroupList head = drawing.groups(header);
    const render::EntityGroups header_groups(head);
    int first_flags = -1;
    std::vector<Vertex> vertices;
    for (auto next = drawing.next_entity(header); next; next = drawing.next_entity(*next)) {
        const std::string type = render::folded_name(drawing.type(*next));
        // The vertices follow their header directly, so the first record of another type ends the
        // polyline.
        if (type != "vertex") break;
        const dxf::GroupList list = drawing.groups(*next);
        const render::EntityGroups groups(list);
        const int flags = groups.integer(70, 0);
        std::vector<Vertex> one;
        VertexReader reader;
        for (const dxf::Group& group : list) reader.take(group, one);
        // A vertex without a location is passed over before its flags count, so it cannot decide
        // which vertices are taken.
        if (one.empty()) continue;
        one.front().bulge = groups.number(42, 0.0);
        if (first_flags < 0) {
            first_flags = flags;
            if (first_flags == 0) vertices.push_back(std::move(one.front()));
            // When the first vertex has flags 16 it only sets the mode and is not part of the path
            // itself.
            continue;
        }
        if (first_flags == 0 || (first_flags == 16 && flags == 8)) vertices.push_back(std::move(one.front()));
    }
    if (first_flags == 0 || first_flags == 16) path.vertices = std::move(vertices);
    note_closing(path, header_groups.integer(70, 0) & 1);
}

}  // namespace

Path path_of(const dxf::Drawing& drawing, dxf::RecordId entity) {
    Path path;
    path.entity = entity;
    const std::string type = render::folded_name(drawing.type(entity));
    if (type == "polyline") read_polyline(drawing, entity, path);
    else if (type == "lwpolyline") read_lwpolyline(drawing.groups(entity), path);
    else if (type == "line") read_line(drawing.groups(entity), path);
    // The handle is filled in only for a path that has segments.
    if (path.vertices.size() < 2) path.vertices.clear();
    else path.handle = drawing.handle(entity);
    return path;
}

std::vector<dxf::RecordId> entity_ids(const dxf::Drawing& drawing) {
    std::vector<dxf::RecordId> ids;
    for (auto id = drawing.first_entity(); id; id = drawing.next_entity(*id)) ids.push_back(*id);
    return ids;
}

std::vector<Path> read_paths(const dxf::Drawing& drawing) {
    // The records are listed first because the chunks need to reach them by index.
    const std::vector<dxf::RecordId> ids = entity_ids(drawing);
    std::vector<std::vector<Path>> parts(dxf::fine_chunk_count(ids.size()));
    dxf::in_fine_chunks(ids.size(), [&](std::size_t chunk, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            Path path = path_of(drawing, ids[i]);
            if (!path.vertices.empty()) parts[chunk].push_back(std::move(path));
        }
    });
    // Joining the parts in chunk order restores database order.
    std::vector<Path> paths;
    for (auto& part : parts) std::move(part.begin(), part.end(), std::back_inserter(paths));
    return paths;
}

}  // namespace qrv::audit
