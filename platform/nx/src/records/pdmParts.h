// Parts made under Teamcenter or from templates: the template's content copied into a new part
// file, and the item revision (or dataset) a new vault part is stored under.
#pragma once

#include "records/pdmDatabase.h"

#include "uf_defs.h"

#include <map>
#include <string>

namespace nxstandin {

class sessionC;

/* The file a part name stands for: a loaded part's path, a vault dataset's file (encoded or
   command-line name), else the name as a path. */
std::string partFileOfName(sessionC& session, const std::string& name);

/* Writes a copy of the template (a loaded part or a part file, by name) to path, with an
   identity of its own, and loads it. An existing file or loaded part at path is refused
   (NX_ERR_FILE_EXISTS / NX_ERR_PART_ALREADY_LOADED); a missing template NX_ERR_FILE_NOT_FOUND.
   units 0 keeps the template's, else UF_PART_METRIC / UF_PART_ENGLISH. */
tag_t copyTemplatePart(sessionC& session, const std::string& templateName, const std::string& path,
                       int units = 0);

/* A new dataset for target (a master: a new item or a new revision of one; another type: a new
   dataset of an existing revision) whose part is a copy of the template, saved into the vault
   and loaded. attributes are the item's DB_PART_NAME, DB_PART_DESC ... A dataset that exists
   (or an altrep of a revision that does not) is refused with NX_ERR_PDM_ITEM_EXISTS /
   NX_ERR_PDM_NOT_FOUND, and nothing is made. */
tag_t newVaultPart(sessionC& session, const encodedNameC& target, const std::string& itemType,
                   const std::string& templateName,
                   const std::map<std::string, std::string>& attributes, int units = 0);

} // namespace nxstandin
