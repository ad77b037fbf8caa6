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

/// What the exports of one part gave: the file names written (in the order of the formats) or
/// the reason they failed.
struct exportOutcomeS {
    bool ok = false;
    std::vector<std::string> files;
    std::string error;
};

/// Opens the part file through the plug-in's root and exports its default representation into
/// folder as <stem>.<format> per format, with "UnitBase" 1 for STL and no parameters otherwise.
exportOutcomeS exportPart(const std::string& partFile, const std::string& folder,
                          const std::vector<std::string>& formats);
