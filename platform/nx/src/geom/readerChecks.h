// What the kernel's STEP and IGES readers found wrong in a file, in words that name the entity:
// the model's check list looked at before anything is translated, a cycle of references (which
// the translation would follow without end), and the translation's own check list after it.
#pragma once

#include <Standard_Handle.hxx>
#include <TopoDS_Shape.hxx>

#include <string>

class XSControl_Reader;
class XSControl_WorkSession;

namespace nxstandin {

/* The first fault of the model the reader loaded, "" when there is none: the first failure of
   its check list, named by its entity's label ("#11" in STEP, "D5" in IGES; "the file" for a
   failure of the whole file), with the first entity of a type the reader does not know the
   file holds ("#12 is a CARTESIAN_PT, which the reader does not know"); else the first cycle
   of references ("#26 refers back to itself through #900"). */
std::string loadedModelProblem(const Handle(XSControl_WorkSession) & session);

/* The first failure the translation recorded, named by its entity's label (with the first
   entity of a type the reader does not know, as above); "" when none. */
std::string translationProblem(const Handle(XSControl_WorkSession) & session);

/* The entities the reader translates as roots, by their labels: "its root #3", "its roots #3,
   #344 and #400" (the first three of more: "its 5 roots #3, #344, #400, ..."); "" when none. */
std::string rootLabels(XSControl_Reader& reader);

/* The label of the entity the translation made the shape from ("#15", "D3"), "" when it
   recorded none for it. */
std::string sourceEntityOf(const Handle(XSControl_WorkSession) & session,
                           const TopoDS_Shape& shape);

} // namespace nxstandin
