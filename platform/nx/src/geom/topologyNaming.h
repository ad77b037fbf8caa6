// Topology identity: every face of a body carries a name that says which feature made it and
// from what ("F12.end" the end cap of feature 12, "F12.c40" the side swept from curve 40).
// Names follow faces through booleans and clean-ups by the operations' history, so a face that
// survives a rebuild keeps its name, and with it the tag of its record. Edges are named by the
// faces they separate (bodyDataC.h).
#pragma once

#include "geom/bodyDataC.h"

#include <BRepTools_History.hxx>

#include <string>
#include <vector>

namespace nxstandin {

/* The names of result's faces after an operation with that history: a named input face gives
   its name to the face it became (the further pieces of a split face get "#1", "#2" ... in
   result order); a face merged from several named faces takes the smallest name; a face no
   input names gets fallback + ".n<k>". */
faceNamesT namesThrough(const std::vector<const faceNamesT*>& inputs,
                        const BRepTools_History& history, const TopoDS_Shape& result,
                        const std::string& fallback);

/* The name a feature gives to a face it makes: "F<feature>.<role>". */
std::string faceName(uint32_t feature, const std::string& role);

} // namespace nxstandin
