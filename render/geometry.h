// geometry.h - the plane geometry pictures are drawn with: the drawing
// library's points, extents, bulge arcs and plan view of an entity's plane.
#pragma once

#include "dxf/geometry.h"

namespace qrv::render {

using dxf::BulgeArc;
using dxf::bulge_arc;
using dxf::degrees;
using dxf::Extents;
using dxf::kPi;
using dxf::kStraightBulge;
using dxf::PlanOcs;
using dxf::Point2;
using dxf::radians;

}  // namespace qrv::render
