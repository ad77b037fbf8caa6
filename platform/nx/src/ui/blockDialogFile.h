// The stand-in's block-styler dialog file: JSON with a top label and the blocks by name,
// {"label": "...", "blocks": {"enum0": {"type": "Enumeration", "members": ["A", "B"],
// "label": "..."}, "manip0": {"type": "SpecifyOrientation"}}}.
#pragma once

#include "NXOpen/BlockStyler/UIBlock.h"

#include <memory>
#include <string>

namespace nxstandin {

/* The top block of the dialog file at path; a file that is missing, is no JSON or describes a
   block wrongly throws NX_ERR_DIALOG_FILE naming the file and the place (line, block, key). */
std::unique_ptr<NXOpen::BlockStyler::CompositeBlock> readDialogFile(const std::string& path);

} // namespace nxstandin
