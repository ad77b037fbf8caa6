// Groups of objects (type UF_group_type): the members of one part, kept by their local ids so
// a group survives saving; a group may hold groups.
#pragma once

#include "uf_defs.h"

#include <string>
#include <vector>

namespace nxstandin {

class sessionC;

/* A new group of the members (all objects of one part; none: an empty group of part). An
   object of another part throws NX_ERR_INVALID_ARGUMENT. */
tag_t makeGroup(sessionC& session, tag_t part, const std::vector<tag_t>& members,
                const std::string& name = {});
/* Adds members (objects of the group's part) that the group does not hold yet. */
void addToGroup(sessionC& session, tag_t group, const std::vector<tag_t>& members);

} // namespace nxstandin
