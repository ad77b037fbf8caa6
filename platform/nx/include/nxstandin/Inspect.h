// Inspectors of the NX stand-in's state for tests: captures of the user interface, undo marks,
// allocations and the call journal. Used only by tests and the host program.
#pragma once

#include "../uf_defs.h"

#include <string>
#include <vector>

namespace nxstandin::inspect {

struct undoMarkInfoC {
    int id = 0;
    bool visible = false;
    std::string name;
};

std::vector<std::string> syslog();
std::string listing();
std::string statusLine();
std::string cueLine();
bool stoplight();
/* Locks taken minus locks released; 0 when every lock was balanced. */
int lockDepth();
/* Every unlock request, also of an unlocked UI. */
int unlockCount();
std::vector<undoMarkInfoC> undoMarks();
/* NX-allocated blocks not yet freed by the caller. */
size_t liveAllocations();
/* Lists made by UF_MODL_create_list not yet deleted. */
size_t liveLists();
/* Builders created and not yet destroyed. */
int liveBuilders();
std::vector<std::string> callJournal();
/* The part file text the part would be saved as now. */
std::string partFileText(tag_t part);

} // namespace nxstandin::inspect
