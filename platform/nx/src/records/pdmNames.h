// Teamcenter's names of part files: "@DB/<number>/<revision>" for an item revision's master,
// "@DB/<number>/<revision>/<type>/<name>" for another dataset, the command-line form
// "<number>/<revision>" and "@DB//<display name>" for a part known only by its display name.
#pragma once

#include <optional>
#include <string>

namespace nxstandin {

struct encodedNameC {
    std::string number;
    std::string revision;
    std::string type; // "" for the master
    std::string name; // "" for the master
};

/* The parts of an encoded name; nullopt for any other text (no "@DB/" prefix, an empty or
   missing number or revision, a type without a name, more parts, "." or ".."). */
std::optional<encodedNameC> decodeEncodedName(const std::string& text);
/* The encoded name of the parts; throws NX_ERR_INVALID_ENCODED_NAME when they do not make one
   (an empty number or revision, a type without a name, a part holding "/"). */
std::string encodeName(const encodedNameC& name);
/* "<number>/<revision>" (a master's) of the command-line form; nullopt for other texts. */
std::optional<encodedNameC> decodeCliName(const std::string& text);

} // namespace nxstandin
