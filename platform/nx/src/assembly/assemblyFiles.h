// Assemblies and their files: the child files of instances relative to the assembly's folder in
// the part file and absolute in the session, and loading the children of an opened assembly.
#pragma once

#include "session/sessionC.h"

#include <string>
#include <vector>

namespace nxstandin {

/* Makes the child files of a part just read absolute (relative ones are in its folder). */
void resolveInstanceFiles(sessionC& session, tag_t part);
/* Writes the child files of the content to be saved at path relative to path's folder. */
void relativeInstanceFiles(const std::string& path, partStateC& written);
/* Loads every child of the part that is not loaded, noting the ones that cannot be. */
void loadChildren(sessionC& session, tag_t part, std::vector<loadProblemC>& problems);
/* Loads the part of an instance (and its children); NULL_TAG and a problem entry when its file
   is missing or cannot be read. */
tag_t loadChild(sessionC& session, tag_t instance, std::vector<loadProblemC>& problems);

} // namespace nxstandin
