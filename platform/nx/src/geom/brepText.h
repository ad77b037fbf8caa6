// Shapes as the kernel's BREP text with a check sum: how the part file stores bodies and how
// features that cannot be rebuilt from parameters (imported bodies) keep their shape.
#pragma once

#include <TopoDS_Shape.hxx>

#include <string>

namespace nxstandin {

std::string brepTextOf(const TopoDS_Shape& shape);

/* The check sum of a BREP text (16 hexadecimal digits). */
std::string brepSumOf(const std::string& text);

/* The shape of a BREP text whose sum matches. The kernel's reader is not made for damaged
   input (it can loop or crash), so a text is read only when its sum is right; on any failure
   the shape is null and why says what was wrong. */
TopoDS_Shape shapeOfBrepText(const std::string& text, const std::string& sum, std::string& why);

class featureDataC;

/* Puts the shape into a feature that keeps its solid as BREP text ("brep" and "brepSum"). */
void putBrep(featureDataC& feature, const TopoDS_Shape& shape);
/* The shape a BREP feature keeps; a damaged text throws NX_ERR_FEATURE_PARAMETER. */
TopoDS_Shape brepOf(const featureDataC& feature);

} // namespace nxstandin
