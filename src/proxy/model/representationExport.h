// The exports of a model representation's part (the file formats, STL with its unit, JT,
// Parasolid, preview images and STEP), shared by the strategy's operations in
// representationExport.cpp and the format files beside it.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include "uf_defs.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace KivoCadProxies::UGNX {

/// The engine label of every export warning.
inline constexpr const char* kExportEngine = "Proxy engine";

/// The STL export: the file written from the part's solids in the part's own unit; "UnitBase"
/// of the parameters (0 when absent or unreadable) is the unit the caller wants (millimetres
/// per unit). Without one the part's unit is written back into the parameters; with another
/// unit than the part's the file is rescaled by the catalogue's format converter. 1 when the
/// file was written (and rescaled when asked), else 0; a failed rescale also logs a level-25
/// warning naming the target.
int32_t exportStl(tag_t part, const std::filesystem::path& target, const mzIDispatchC& parameters);

/// The preview image of the part's display (bmp, or jpg for "jpg" and "jpeg"): made under a
/// temporary name in the target's folder and moved over the target only when NX made it; NX's
/// display part and work occurrence are restored on every path. 1 when made or when previews
/// are turned off (level-90 warning), 0 after a level-25 warning when NX failed.
int32_t exportPreview(tag_t part, const std::filesystem::path& target, bool asBitmap);

/// The STEP export of the part's solids on its visible layers (or all with the option off)
/// through NX's STEP creator. 1 when the creator wrote a non-empty target file; otherwise the
/// level-0 warning and cadExceptionC {-1, "NX", the translated failure texts}. Never saves the
/// part and never removes anything at the target.
int32_t exportStep(tag_t part, const std::filesystem::path& target);

/// The layer mask of a layer list: ascending numbers as runs, "1-3,5,7-8"; "1-256" for none.
std::string layerMaskOf(const std::vector<int>& layers);

/// The file the export writes in folder for a stem and extension (extension with its dot, or
/// empty): refused with cadExceptionC {-1, "Proxies", "export target '<stem><extension>'
/// leaves the target folder '<folder>'"} when the stem names anything but a file directly in
/// the folder (a ".." component, a separator, a root or drive).
std::filesystem::path exportFileInFolder(const std::filesystem::path& folder,
                                         const std::string& stem, const std::string& extension);

/// The target as an absolute path with links and relative parts resolved as far as it exists.
/// A name that is a link whose destination lies outside its folder is refused with
/// cadExceptionC {-1, "Proxies", "export target '<name>' leaves the target folder '<folder>'"}:
/// an export never writes through a link out of the folder.
std::filesystem::path exportTargetPath(const mzComStringC& fileName);

/// The text of a path (UTF-8) as a string.
mzComStringC pathText(const std::filesystem::path& path);

} // namespace KivoCadProxies::UGNX
