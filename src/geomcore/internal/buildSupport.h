// What the builders' files share of NX and of the neutral geometry: NX's work part and the text
// of an NX failure code, the values of NX calls several builders make, a template path in the
// path service's form, the rows of a 3D transform, and a vector as NX's point or vector.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzComStringC.h"

#include "NXOpen/NXMathTypes.h"

#include <cstdint>

namespace NXOpen {
class Part;
}
class mDocumentCreationOptionSettingsC;

/// UF_DISP_set_display: display on.
inline constexpr int kDisplayOn = 1;
/// queryFaceFromPart: a face of any type.
inline constexpr int32_t kAnyFaceType = -1;
/// The longest part description NX keeps.
inline constexpr int32_t kDescriptionLength = 131;
/// The part of a feature or pattern name a warning quotes.
inline constexpr int32_t kQuotedNameLength = 383;
/// PhysicalPropertiesMode: bit 0 asserts the catalogue's values, bit 1 sets the density.
inline constexpr int32_t kPhysicalAssertBit = 1;
inline constexpr int32_t kPhysicalDensityBit = 2;

/// NX's work part (GetSession, Parts, Work); null when there is none.
NXOpen::Part* workPart();
/// NX's text of the failure code (UF_get_fail_message; empty when NX knows none).
mzComStringC failMessage(int32_t code);
/// A template path in the path service's form: resolved when it exists, else as written; an
/// empty path stays empty.
mzComStringC normalisedPath(const mzComStringC& path);

/// Row index of the transform as a vector (0 to 2: the axes, 3: the origin).
vec3d matrixRow(const mat4x4d& matrix, int32_t index);
/// The transform's origin (row 3).
vec3d originOf(const mat4x4d& matrix);
NXOpen::Point3d toPoint3d(const vec3d& point);
NXOpen::Vector3d toVector3d(const vec3d& vector);

/// The code of UF_PART_set_description for the document's FileDescription: a description NX
/// refused is a loss told at its creation option (at the document when the catalogue completed
/// it), "The description \"<text>\" (FileDescription) is not set on the part file" with NX's
/// message; nothing for code 0 or an empty description.
void tellDescriptionRefused(int32_t code, const mzComStringC& description,
                            mDocumentCreationOptionSettingsC& settings, metaTreePtrT document);
