#include "commands/entity_plane.h"

#include <cmath>

#include "commands/entity_lists.h"

namespace {

// Below this share of the normal's length in x and in y, the arbitrary-axis
// rule takes the plane's x axis from the world's y axis, else from its z axis.
constexpr double ARBITRARY_AXIS_LIMIT = 1.0 / 64.0;

void cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// False for a zero vector, which stays as it is.
bool normalise(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0) return false;
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
    return true;
}

}  // namespace

void entity_plane(const struct resbuf *list, double elevation, struct EntityPlane *plane) {
    static const double WORLD_Y[3] = {0.0, 1.0, 0.0};
    static const double WORLD_Z[3] = {0.0, 0.0, 1.0};
    plane->world = 1;
    plane->elevation = elevation;
    const struct resbuf *extrusion = find_group(list, 210);
    if (extrusion == nullptr) return;
    double n[3] = {extrusion->resval.rpoint[0], extrusion->resval.rpoint[1], extrusion->resval.rpoint[2]};
    if (n[0] == 0.0 && n[1] == 0.0 && n[2] > 0.0) return;
    if (!normalise(n)) return;  // no direction: taken as the world's plane
    plane->world = 0;
    const bool near_z = std::fabs(n[0]) < ARBITRARY_AXIS_LIMIT && std::fabs(n[1]) < ARBITRARY_AXIS_LIMIT;
    cross(near_z ? WORLD_Y : WORLD_Z, n, plane->ax);
    normalise(plane->ax);
    cross(n, plane->ax, plane->ay);
    normalise(plane->ay);
    for (int i = 0; i < 3; ++i) plane->az[i] = n[i];
}

void plane_to_world(const struct EntityPlane *plane, double x, double y, ads_point out) {
    if (plane->world) {
        out[0] = x;
        out[1] = y;
    } else {
        const double z = plane->elevation;
        out[0] = x * plane->ax[0] + y * plane->ay[0] + z * plane->az[0];
        out[1] = x * plane->ax[1] + y * plane->ay[1] + z * plane->az[1];
    }
    out[2] = 0.0;
}
