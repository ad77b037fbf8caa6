// nxhost convert --export: the exports the catalogue asks of a converted part, by name only
// (the plug-in's root "iface.ugnx", OpenDocument, GetRootModelDefinition,
// GetDefaultRepresentation, ExportToFiles).
#pragma once

#include <string>
#include <vector>

/// The formats of a comma list such as "stl,step,jpg", each one the representation exports;
/// false with *unknown set to the first word that is none (an empty word included).
bool parseExportFormats(const std::string& list, std::vector<std::string>* formats,
                        std::string* unknown);

/// What the exports of one part gave: the names of the files written (in the order of the
/// formats; only those really written, also when one failed) and the reason of a failure (each
/// obstacle on a line of its own).
struct exportOutcomeS {
    bool ok = false;
    std::vector<std::string> files;
    std::string error;
};

/// Opens the part file through the plug-in's root and exports its default representation into
/// folder as <stem> with each format's extension (".stl", ".bmp", ".jpg" for jpg and jpeg,
/// ".step", ".stp", ".jt" for jt and jtfile, ".x_t" for xt, x_t and xtfile), with "UnitBase" 1
/// for STL and no parameters otherwise. A format that answers success but writes no file fails.
exportOutcomeS exportPart(const std::string& partFile, const std::string& folder,
                          const std::vector<std::string>& formats);
